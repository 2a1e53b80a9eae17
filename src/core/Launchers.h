#pragma once
// The nine program launchers of the main window's Applications menu: each
// starts the outside program whose command line the station defaults name
// (settings keys F1= to F9=) and remembers its process, so that the senders,
// the spot painters and the band windows can bring that program to the
// front later. The command line is split into a program and its arguments
// and started directly, never through a shell.
#include <QString>
#include <QStringList>
#include <cstdint>

// The processes the launchers last started, 0 for none. The digital-mode
// program (every launch that names neither telnet nor the propagation
// program) is LaunchedTaskId (sending/SendingState.h).
inline qint64 TelnetTaskId = 0; // a command line holding "TELNET"
inline qint64 PropTaskId = 0;   // a command line holding PropMarker
// Four characters that mark the propagation program in a command line
// (compared case-sensitively); settings key PROPMARKER=.
inline QString PropMarker = QStringLiteral("voac");

namespace launch {

enum class Kind {
    Start,     // the "Start" item of launcher 1 or 2, or launchers 3 to 9
    AutoStart, // switching the "Auto Start" item of launcher 1 or 2 on
};

// What a launch does outside the rule.
class Host
{
public:
    virtual ~Host() = default;
    virtual bool speechOn() const = 0;
    virtual void speak(const QString& text) = 0;
    virtual void message(const QString& text) = 0;
    // The caption of menu item funf<n>.
    virtual QString caption(int n) const = 0;
    // Opens the station defaults window and re-reads the launcher keys.
    virtual void openDefaults() = 0;
    // Brings a window whose title is `title`, or begins with it, to the front.
    virtual bool activateWindow(const QString& title) = 0;
    // Starts the program; its process id, or 0 when it did not start.
    virtual qint64 start(const QString& program, const QStringList& arguments, const QString& folder) = 0;
};

// The command line split into program and arguments (quotes group words);
// the program's folder is where it starts.
struct CommandLine
{
    QString program;
    QStringList arguments;
    QString folder;
};
CommandLine splitCommandLine(const QString& commandLine);

// One launch of launcher n (1 to 9) with its command line `path` (AppPath[n],
// which the fldigi rule may lower-case). Records the process in the task ids
// and sets QVKRTTYRunning as the launcher's rules say.
void run(int n, Kind kind, QString& path, Host& host);

} // namespace launch
