#pragma once
// A termination request by signal (the desktop session ending, kill, Ctrl+C
// in a terminal) ends the program through the main window's shutdown, as
// File > Exit does: the signal handler only writes a byte to a socket pair,
// and the event loop that reads it closes the main window.
class QObject;

namespace endsignals {

// Installs the handlers of SIGTERM, SIGINT and SIGHUP; the reader lives as a
// child of `parent`. Returns false when the socket pair cannot be made (the
// signals then keep their default action).
bool install(QObject* parent);
// Gives the three signals their default action back and closes the pair
// (for tests, which install the handlers around one test).
void restore();

} // namespace endsignals
