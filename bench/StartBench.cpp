// The whole start of the station program on a big log: the start-up the
// program's main runs (settings, the log, the contest, the score line, the
// main window, its first activation and the entry screen), with the shipped
// data, on a generated CQ WW log of 100,000 contacts, timed from the main
// window's load until the entry screen has taken a key typed into its call
// field (goal: under 1.5 s). The station has worked the log before: its
// settings, position files and the log's score file are those a start and
// shutdown left. Each start runs in a process of its own, this program started
// again, so that nothing is loaded yet, as at the operator's start, and no
// thread or window of an earlier figure comes along (a fork would carry
// their locks over, held for ever). Printed beside it: `empty_log_s`, the same start on a log
// without contacts, and `floor_scan_s`, one SQLite scan of every row and
// column of the log. `cpu_s` is the CPU time of the start (the
// process's own, from its beginning). `delay_s` is what the starts waited on
// average of the program's random start delay (5 to 500 ms from the
// program's beginning, whose beginning is spent on the start's work until
// then and on reading the prefix table), and `less_delay_s` their mean time
// without that wait: the range of the start comes mostly from the delay. `score` is the score line the start shows.
#include "BenchMain.h"
#include "CqWwBenchLog.h"
#include "ProcStatus.h"
#include "ProgramStart.h"
#include "SqliteFloors.h"
#include "core/Kestrion.h"
#include "core/startup/StartupState.h"
#include "entry/InpScreen.h"
#include "log/LogDatabase.h"
#include "platform/ProgramHome.h"
#include "platform/db/Database.h"
#include "ui/Dialogs.h"
#include "ui/Form.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <ctime>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// Every question is answered at once and counted (a start on a sound log
// asks none).
struct StartBenchAnswers : ui::DialogProvider
{
    ui::DialogAnswer show(const ui::DialogRequest& r) override
    {
        ++shown;
        ui::DialogAnswer a;
        a.button = (r.style & 0x7) == ui::vbYesNo ? ui::vbNo : ui::vbOK;
        return a;
    }
    int shown = 0;
};

struct StartBenchResult
{
    double seconds = -1;
    double cpuSeconds = 0;
    double score = 0;
    int dialogs = 0;
    // What the start waited of its random delay (5 to 500 ms, less the
    // prefix table's read that fills its beginning).
    double delaySeconds = 0;
    // The process's peak resident memory (VmHWM), in MB: the start's own
    // only in a process that began with it (startInFreshProcess).
    double peakRssMb = 0;
};

// The start as the program's main makes it, in this process (started again for it); with
// shutDown the program is closed afterwards as the operator closes it.
[[noreturn]] void startInChild(const QString& folder, int out, bool shutDown)
{
    static StartBenchAnswers answers;
    ui::setDialogProvider(&answers);
    StartBenchResult result;
    QElapsedTimer timer;
    timer.start();
    if (QLineEdit* call = benchstart::startProgram(folder)) {
        QTest::keyClick(call, Qt::Key_D);
        QApplication::processEvents();
        if (call->text().contains(u'D')) {
            result.seconds = timer.nsecsElapsed() / 1e9;
            timespec cpu{};
            ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
            result.cpuSeconds = cpu.tv_sec + cpu.tv_nsec / 1e9;
        }
        call->clear();
    }
    if (Kestrion* main = ui::ifLoaded<Kestrion>()) {
        result.score = main->TotalScore->Caption().toDouble();
        result.delaySeconds = main->StartDelayWaited;
    }
    result.dialogs = answers.shown;
    result.peakRssMb = benchproc::statusMb("VmHWM");
    [[maybe_unused]] ssize_t n = ::write(out, &result, sizeof result);
    if (shutDown)
        if (Kestrion* main = ui::ifLoaded<Kestrion>())
            ui::unload(main);
    platform::Database::closeAllConnections();
    ::_exit(0);
}

// The start in a process that begins with it (this program started again):
// its peak memory is the start's own and not that of the logs this process
// generated, and no thread of an earlier figure is along; with shutDown the
// program is closed afterwards as the operator closes it.
StartBenchResult startInFreshProcess(const QString& folder, bool shutDown = false)
{
    return benchstart::inFreshProcess<StartBenchResult>(folder, shutDown ? "start-shutdown" : "start");
}

// A station that has worked the log before: one start and shutdown have
// left the settings, the position files and the log's score file beside it,
// as every start but the first on a log finds them.
class StartBenchStation
{
public:
    explicit StartBenchStation(const QString& logSource)
    {
        benchstart::prepareFolder(dir_.path(), logSource);
        startInFreshProcess(dir_.path(), true);
        QDir(dir_.path() + QStringLiteral("/run")).removeRecursively();
    }
    void copyTo(const QString& folder) const { benchstart::copyFolder(dir_.path(), folder); }
    // withoutScoreFile: the log's score file removed first, as when the log
    // was copied in alone.
    StartBenchResult timedStart(bool withoutScoreFile = false) const
    {
        QTemporaryDir folder;
        benchstart::copyFolder(dir_.path(), folder.path());
        if (withoutScoreFile)
            QFile::remove(folder.filePath(QStringLiteral("CQWW.SCR")));
        return startInFreshProcess(folder.path());
    }
    StartBenchResult freshStart() const
    {
        QTemporaryDir folder;
        benchstart::copyFolder(dir_.path(), folder.path());
        return startInFreshProcess(folder.path());
    }

private:
    QTemporaryDir dir_;
};

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Times the benchmark's starts of the station, each its iteration; `cpu_s`
// their mean CPU time. False when a start did not reach the entry screen.
bool timeStarts(benchmark::State& state, const StartBenchStation& station, bool withoutScoreFile, StartBenchResult& last)
{
    double cpu = 0, delay = 0, own = 0;
    for (auto _ : state) {
        last = station.timedStart(withoutScoreFile);
        if (last.seconds < 0) {
            state.SkipWithError("the start did not reach the entry screen");
            return false;
        }
        state.SetIterationTime(last.seconds);
        cpu += last.cpuSeconds;
        delay += last.delaySeconds;
        own += last.seconds - last.delaySeconds;
    }
    state.counters["cpu_s"] = cpu / double(state.iterations());
    state.counters["delay_s"] = delay / double(state.iterations());
    state.counters["less_delay_s"] = own / double(state.iterations());
    return true;
}

void BM_StartWithCqWwLog(benchmark::State& state)
{
    const QString big = benchlog::CqWwLog::of(static_cast<int>(state.range(0))).path();
    const StartBenchStation station(big);
    // The station's folder, for starting the program itself on it by hand.
    if (const QString keep = qEnvironmentVariable("QVK_START_BENCH_FOLDER"); !keep.isEmpty())
        station.copyTo(keep);
    const StartBenchStation emptyStation(benchlog::CqWwLog::of(0).path());
    StartBenchResult last;
    if (!timeStarts(state, station, false, last))
        return;
    std::vector<double> emptyStarts;
    for (int i = 0; i < 3; ++i)
        emptyStarts.push_back(emptyStation.timedStart().seconds);
    state.counters["empty_log_s"] = median(emptyStarts);
    state.counters["floor_scan_s"] = benchfloor::scanFloorSeconds(big);
    state.counters["score"] = last.score;
    state.counters["dialogs"] = last.dialogs;
}
BENCHMARK(BM_StartWithCqWwLog)->Arg(100000)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

// The same start on a log whose score file is missing (the log copied in
// alone): the start scores the whole log before the entry screen takes a
// key (goal: under 1.5 s). `score` must equal BM_StartWithCqWwLog's.
void BM_StartWithoutScoreFile(benchmark::State& state)
{
    const StartBenchStation station(benchlog::CqWwLog::of(static_cast<int>(state.range(0))).path());
    StartBenchResult last;
    if (!timeStarts(state, station, true, last))
        return;
    state.counters["score"] = last.score;
    state.counters["dialogs"] = last.dialogs;
}
BENCHMARK(BM_StartWithoutScoreFile)->Arg(100000)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

// The peak resident memory of the start on an empty, a 10,000- and a
// 100,000-contact log, in a process that begins with the start (this
// program started again), until the entry screen has taken a key:
// `peak_rss_mb`. The time is that whole process's, loading included.
void BM_StartMemory(benchmark::State& state)
{
    const StartBenchStation station(benchlog::CqWwLog::of(static_cast<int>(state.range(0))).path());
    StartBenchResult last;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        last = station.freshStart();
        if (last.seconds < 0) {
            state.SkipWithError("the start did not reach the entry screen");
            return;
        }
        state.SetIterationTime(timer.nsecsElapsed() / 1e9);
    }
    state.counters["peak_rss_mb"] = last.peakRssMb;
    state.counters["dialogs"] = last.dialogs;
}
BENCHMARK(BM_StartMemory)->Arg(0)->Arg(10000)->Arg(100000)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int benchchild::runIfAsked()
{
    const QString folder = qEnvironmentVariable("QVK_BENCH_CHILD");
    if (folder.isEmpty())
        return -1;
    const int out = qEnvironmentVariableIntValue("QVK_BENCH_CHILD_FD");
    const QByteArray run = qgetenv("QVK_BENCH_CHILD_RUN");
    ::unsetenv("QVK_BENCH_CHILD");
    ::unsetenv("QVK_BENCH_CHILD_FD");
    ::unsetenv("QVK_BENCH_CHILD_RUN");
    if (run == "import")
        benchstart::importWindowInChild(folder, out);
    if (run == "scored")
        benchstart::scoredImportInChild(folder, out);
    if (run == "idle")
        benchstart::idleInChild(folder, out);
    if (run.startsWith("weekend:"))
        benchstart::weekendInChild(folder, run, out);
    startInChild(folder, out, run == "start-shutdown");
}
