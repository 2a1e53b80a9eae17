#pragma once
// Steps shared by the windows that write a file from the log (ADIF export,
// Cabrillo file, dupe sheet): the file name spelled for speech, the
// question before an existing file is replaced, the editor, and the main
// window's refresh of a shared log after writing.
#include <QString>

namespace filewindow {

// A file name spelled for speech: "." and the digits as words, every piece
// followed by ",".
QString spelledFileName(const QString& name);

// The path a typed file name is written to: an existing file matched
// without regard to case, else the name typed with its file name in upper
// case (the folder as typed).
QString outputPath(const QString& typed);

// The name a file written from the open log is offered under: the log's
// file name without its folder and extension ("WPX" for C:\LOGS\WPX.LG),
// and the extension given; the fallback (the station's call, or a fixed
// name) when no log file is open (none named, or a log on a server).
QString nameFromLog(const QString& extension, const QString& fallback);

// True when no file of the name exists, or the operator lets it be
// replaced; the question's default answer is No, so that Enter keeps the
// file. With speech on, the dialog echo says the question, once.
bool confirmOverwrite(const QString& name);

// Opens the named file in the text editor; tells the operator when the name
// is empty, the file is missing or the editor can not start.
void editFile(const QString& name);

// With a shared log, switches the main window to its fourth tab and back so
// that the page reloads.
void refreshSharedLog();

} // namespace filewindow
