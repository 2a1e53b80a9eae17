// The station program's process: the main window's load runs the whole
// start-up; closing it runs the shutdown, which ends the process.
#include "app/ProgramMain.h"

#include "core/Kestrion.h"
#include "core/startup/EndSignals.h"
#include "modes/FldigiModem.h"
#include "platform/ProgramHome.h"
#include "platform/db/Database.h"
#include "speech/SpeechEcho.h"
#include "ui/Dialogs.h"
#include "ui/Pause.h"

#include <QApplication>
#include <QEventLoop>
#include <QSocketNotifier>
#include <QTextStream>
#include <QTimer>
#include <cstdio>
#include <unistd.h>

namespace {

// With QVK_DIALOGS=stderr every message is written to the error output and
// answered at once (OK, No, Cancel; an input gets no text), so the program
// can run where nobody answers: scripted runs and tests.
//
// For tests of what happens while a question is open: with QVK_DIALOGS_HOLD
// set as well, a message whose text contains that text stays open, with
// events running as under a real dialog, until a line or the end of input
// arrives on the standard input (or, for a message that closes by itself,
// its time is up); then it is answered as above.
class StderrDialogs : public ui::DialogProvider
{
public:
    ui::DialogAnswer show(const ui::DialogRequest& r) override
    {
        QTextStream(stderr) << "QVK: " << QString(r.prompt).replace(u'\r', u' ').replace(u'\n', u' ') << Qt::endl;
        const QString hold = qEnvironmentVariable("QVK_DIALOGS_HOLD");
        if (!hold.isEmpty() && r.prompt.contains(hold))
            waitForInputLine(r.closeAfterSeconds);
        ui::DialogAnswer a;
        switch (r.style & 0x7) {
        case ui::vbYesNo:
        case ui::vbYesNoCancel: a.button = (r.style & 0x7) == ui::vbYesNo ? ui::vbNo : ui::vbCancel; break;
        case ui::vbOKCancel:
        case ui::vbRetryCancel: a.button = ui::vbCancel; break;
        case ui::vbAbortRetryIgnore: a.button = ui::vbIgnore; break;
        default: a.button = ui::vbOK; break;
        }
        return a;
    }

private:
    // A message that closes by itself also ends the wait when its time is up.
    static void waitForInputLine(double closeAfterSeconds)
    {
        QEventLoop loop;
        if (closeAfterSeconds > 0)
            QTimer::singleShot(static_cast<int>(closeAfterSeconds * 1000), &loop, &QEventLoop::quit);
        QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
        QObject::connect(&input, &QSocketNotifier::activated, &loop, [&loop, &input] {
            char c = 0;
            const ssize_t n = ::read(STDIN_FILENO, &c, 1);
            if (n <= 0 || c == '\n') {
                input.setEnabled(false);
                loop.quit();
            }
        });
        loop.exec();
    }
};

// The process ends without running destructors; every database
// connection is closed first, so that each log file alone holds its
// contacts (SQLite folds the write-ahead log back as the last connection
// to a file closes).
void endProcessAtOnce(int code)
{
    platform::Database::closeAllConnections();
    std::fflush(stdout);
    std::fflush(stderr);
    ::_exit(code);
}

} // namespace

namespace qvkapp {

int runProgram(int argc, char** argv)
{
    ProgramBeganAt = ui::monotonicSeconds();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("QVK"));
    QApplication::setApplicationVersion(QStringLiteral(QVK_VERSION));
    QApplication::setQuitOnLastWindowClosed(false);
    // While speech support is on, every message is also spoken.
    speech::InstallDialogEcho();

    static StderrDialogs stderrDialogs;
    if (qEnvironmentVariable("QVK_DIALOGS") == QLatin1String("stderr"))
        ui::setDialogProvider(&stderrDialogs);

    // A message that comes back by itself is held back for a minute.
    ui::setRepeatGuard(true);

    QString why;
    if (!home::enter(&why)) {
        // Said on the screen too: a program started from the desktop has no
        // error output anyone reads.
        const QString text = QStringLiteral("QVK cannot use its folder %1: %2. QVK keeps its logs, settings and "
                                            "files there, so it ends now. Make the folder writable, or start QVK with "
                                            "QVK_HOME set to a folder it may write.")
                                 .arg(home::programHome(), why);
        QTextStream(stderr) << text << "\n";
        ui::msgBox(text);
        return ExitNoProgramFolder;
    }

    QStringList args = QApplication::arguments();
    args.removeFirst();
    Kestrion::CommandLine = args.join(u' ');
    // Every end of the program goes through the shutdown sequence, whose
    // last step ends the process here.
    Kestrion::ProcessEnder = endProcessAtOnce;

    // A termination request (the desktop session ending, kill) closes the
    // main window, so the shutdown sequence runs as when the operator closes
    // it; one that comes while start-up still runs ends the start without
    // saving.
    endsignals::install(&app);

    // The digital-mode window's modem is fldigi, at QVK_FLDIGI=host:port
    // (127.0.0.1:7362 when unset).
    ModemControl::setBackendFactory([] {
        const auto [host, port] = fldigiAddress(qEnvironmentVariable("QVK_FLDIGI"));
        return std::make_unique<FldigiModem>(host, port);
    });

    Kestrion* main = ui::form<Kestrion>();
    if (Kestrion::ProgramEnded)
        return Kestrion::ExitCode;
    // The system shows the main window when its load returns; its first
    // activation finishes the start-up.
    main->Show();
    QTimer::singleShot(0, main, [main] { main->activate(); });
    int code = QApplication::exec();
    // The event loop ended some other way: shut down all the same.
    if (Kestrion* k = ui::ifLoaded<Kestrion>())
        ui::unload(k);
    return Kestrion::ProgramEnded ? Kestrion::ExitCode : code;
}

} // namespace qvkapp
