// The launch steps of the Applications menu's nine program launchers.
#include "core/Launchers.h"

#include "sending/SendingState.h"

#include <QDir>
#include <QProcess>

namespace launch {

namespace {

const QString kOwnRtty = QStringLiteral("QVKRTTY.EXE");

QString digit(int n) { return QString::number(n); }

// The spoken and the shown text when the program did not start: launchers 1
// and 2 explain how paths are written, the others only name the command line.
void notFound(int n, const QString& path, Host& host)
{
    if (n <= 2) {
        if (host.speechOn())
            host.speak(QStringLiteral("Program ") + path + QStringLiteral(" not found . ") +
                       QStringLiteral("Enter paths and file names using the DOS 8 char convention . ") +
                       QStringLiteral("I.E. if the program is in C:\\PROGRAM FILES\\APP\\APPLICATION.EXE then ") +
                       QStringLiteral("enter C:\\PROGRA~1\\APP\\APPLIC~1.EXE as the path\\filename . "));
        host.message(QStringLiteral("Program ") + path + QStringLiteral(" not found.") + QStringLiteral("\n\n") +
                     QStringLiteral("Enter paths and file names using the DOS 8 char convention.") +
                     QStringLiteral("\n") +
                     QStringLiteral("I.E. if the program is in C:\\PROGRAM FILES\\APP\\APPLICATION.EXE then ") +
                     QStringLiteral("\n") +
                     QStringLiteral("enter C:\\PROGRA~1\\APP\\APPLIC~1.EXE as the path\\filename."));
        return;
    }
    const QString text = QStringLiteral("Program ") + path + QStringLiteral(" not found.");
    if (host.speechOn())
        host.speak(text);
    host.message(text);
}

// Whether this launch starts the command line in small letters: only the
// Start items, launcher 1 testing the command line in capitals, the others
// as it is stored.
bool lowerCaseFldigi(int n, Kind kind, const QString& path)
{
    if (kind == Kind::AutoStart)
        return false;
    const QString tested = n == 1 ? path.toUpper() : path;
    return tested.contains(QStringLiteral("FLDIGI.EXE"));
}

} // namespace

CommandLine splitCommandLine(const QString& commandLine)
{
    CommandLine c;
    QStringList words = QProcess::splitCommand(commandLine);
    if (words.isEmpty())
        return c;
    c.program = words.takeFirst();
    c.arguments = words;
    // The program starts in its own folder when the command line names one.
    const qsizetype cut = std::max(c.program.lastIndexOf(u'/'), c.program.lastIndexOf(u'\\'));
    if (cut >= 0)
        c.folder = c.program.left(cut + 1);
    return c;
}

void run(int n, Kind kind, QString& path, Host& host)
{
    if (kind == Kind::Start && host.speechOn())
        host.speak(QStringLiteral("Starting ") + host.caption(n));
    if (path.isEmpty()) {
        if (host.speechOn())
            host.speak(QStringLiteral("Function ") + digit(n) + QStringLiteral(" not defined . ") +
                       QStringLiteral("Please enter the program to ") + QStringLiteral("run. "));
        host.message(QStringLiteral("Function ") + digit(n) + QStringLiteral(" not defined. ") + QStringLiteral("\n") +
                     QStringLiteral("Please enter the program to ") + QStringLiteral("\n") + QStringLiteral("run. "));
        host.openDefaults();
        return;
    }

    qint64 task = 0;
    bool activated = false;
    if (path == kOwnRtty && host.activateWindow(QStringLiteral("QVKRTTY"))) {
        // The own RTTY program runs already: its window comes to the front
        // and no second copy starts.
        task = 1;
        activated = true;
    }
    if (!activated) {
        if (lowerCaseFldigi(n, kind, path))
            path = path.toLower();
        const CommandLine c = splitCommandLine(path);
        // The folder is the new program's own: this program's current
        // folder never changes.
        if (!c.program.isEmpty())
            task = host.start(c.program, c.arguments, QDir(c.folder).exists() ? c.folder : QString());
    }
    if (path == kOwnRtty && n != 3)
        QVKRTTYRunning = -1;
    if (task != 0) {
        if (path.contains(QStringLiteral("TELNET")))
            TelnetTaskId = task;
        else if (!PropMarker.isEmpty() && path.contains(PropMarker))
            PropTaskId = task;
        else
            LaunchedTaskId = task;
        return;
    }
    notFound(n, path, host);
}

} // namespace launch
