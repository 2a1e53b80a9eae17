#pragma once
// The program started as its main starts it, for the figures that time the
// start itself or what an operator does right after it: a program folder
// with a station's settings beside a log, a runtime folder of its own (the
// single-copy lock and the local servers live there), and the start run in
// a process of its own (this program started again) so that nothing is
// loaded yet, as at the operator's start.
#include "core/Kestrion.h"
#include "core/startup/StartupState.h"
#include "entry/InpScreen.h"
#include "log/LogDatabase.h"
#include "platform/ProgramHome.h"
#include "platform/db/Database.h"
#include "ui/Form.h"
#include "ui/Pause.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTimer>
#include <sys/wait.h>
#include <unistd.h>

namespace benchstart {

// A program folder with the settings of a station on the CQ WW log:
// K1ABC's, or the station named.
inline void prepareFolder(const QString& folder, const QString& logSource, const QByteArray& ownCall = "K1ABC")
{
    QFile::copy(logSource, folder + QStringLiteral("/CQWW.LG"));
    {
        platform::Database db(folder + QStringLiteral("/CQWW.LG"));
        logdb::keepContestStamp(db, QStringLiteral("CQ World Wide DX Contest@"), false);
        db.close();
    }
    platform::Database::closeConnectionsTo(folder + QStringLiteral("/CQWW.LG"));
    QFile ini(folder + QStringLiteral("/KESTRION.INI"));
    ini.open(QIODevice::WriteOnly);
    // The logged-contact receiver on a free port: a copy of the program
    // running on this machine holds the usual one.
    ini.write("MYCALL=" + ownCall + "\r\nUSEDATABASE=CQWW.LG\r\nCWOFFSET= 1000\r\nPDOFFSET= 1000\r\nFT8PORT=0\r\n");
}

// The start's runtime folder: its own, and only its owner's, or the
// platform takes the shared one, where a running copy's lock stops the start.
inline void makeRuntimeFolder(const QString& folder)
{
    const QString run = folder + QStringLiteral("/run");
    QDir(folder).mkdir(QStringLiteral("run"));
    QFile::setPermissions(run, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// Runs `inChild` in a child process (forked, with the pipe's end to write
// its result into) and reads the result it wrote; a default one when it
// wrote none.
template <typename Result, typename InChild>
Result inChildProcess(const QString& folder, InChild inChild)
{
    makeRuntimeFolder(folder);
    int fds[2];
    Result result;
    if (::pipe(fds) != 0)
        return result;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        inChild(fds[1]);
        ::_exit(127);
    }
    ::close(fds[1]);
    if (pid > 0) {
        if (::read(fds[0], &result, sizeof result) != sizeof result)
            result = Result{};
        int status = 0;
        ::waitpid(pid, &status, 0);
    }
    ::close(fds[0]);
    return result;
}

// Runs this benchmark program again in a child process with
// QVK_BENCH_CHILD naming the folder and QVK_BENCH_CHILD_RUN what to run
// there (BenchMain.h), and reads the result it wrote: a process that begins
// with the program's start, which neither this process's memory nor its
// threads (a look-up thread of an earlier figure that a fork would leave
// waited for in vain) come along into.
template <typename Result>
Result inFreshProcess(const QString& folder, const char* run)
{
    const QByteArray exe = QFile::encodeName(QCoreApplication::applicationFilePath());
    const QByteArray folderName = QFile::encodeName(folder);
    return inChildProcess<Result>(folder, [&](int out) {
        ::setenv("QVK_BENCH_CHILD", folderName.constData(), 1);
        ::setenv("QVK_BENCH_CHILD_RUN", run, 1);
        ::setenv("QVK_BENCH_CHILD_FD", QByteArray::number(out).constData(), 1);
        ::execl(exe.constData(), exe.constData(), static_cast<char*>(nullptr));
    });
}

// The import window's figure in such a child (ImportWindowBench.cpp).
[[noreturn]] void importWindowInChild(const QString& folder, int out);

// The scored engine's import in such a child (AdifImportBench.cpp): its
// time as BM_AdifImport100kScored counts it, the process's CPU time in
// that time and its main thread's, and the records stored.
struct ScoredImportResult
{
    double seconds = -1;
    double cpuSeconds = 0;
    int stored = -1;
    double mainCpuSeconds = 0;
};
[[noreturn]] void scoredImportInChild(const QString& folder, int out);

// The program at rest after its start, in such a child (IdleBench.cpp).
[[noreturn]] void idleInChild(const QString& folder, int out);

// A weekend of saves in such a child (WeekendBench.cpp); run names the
// contacts and whether the rate window is open.
[[noreturn]] void weekendInChild(const QString& folder, const QByteArray& run, int out);

// The start as the program's main makes it, in this process (started again for it), on
// the program folder: the main window shown and activated, until the entry
// screen is up. Its call field, or nullptr when the start ended before.
inline QLineEdit* startProgram(const QString& folder)
{
    // The program's beginning, as its main marks it.
    ProgramBeganAt = ui::monotonicSeconds();
    qputenv("QVK_HOME", folder.toLocal8Bit());
    qputenv("XDG_RUNTIME_DIR", (folder + QStringLiteral("/run")).toLocal8Bit());
    qputenv("QVK_AUDIO", "null");
    if (!home::enter())
        return nullptr;
    Kestrion::ProcessEnder = [](int) {
        platform::Database::closeAllConnections();
        ::_exit(0);
    };
    Kestrion* main = ui::form<Kestrion>();
    if (Kestrion::ProgramEnded)
        return nullptr;
    main->Show();
    QTimer::singleShot(0, main, [main] { main->activate(); });
    while (true) {
        QApplication::processEvents(QEventLoop::AllEvents, 5);
        if (Kestrion::ProgramEnded)
            return nullptr;
        if (InpScreen* entry = ui::ifLoaded<InpScreen>(); entry && entry->isVisible() && FirstActivationDone)
            return entry->ECall;
    }
}

inline void copyFolder(const QString& from, const QString& to)
{
    QDirIterator it(from, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString target = to + u'/' + QDir(from).relativeFilePath(source);
        QDir().mkpath(QFileInfo(target).path());
        QFile::copy(source, target);
    }
}

} // namespace benchstart
