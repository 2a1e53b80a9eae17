// The program at rest, as an operator leaves it between contacts on a
// battery at a field day: started as its main starts it on the
// 100,000-contact CQ WW log (a process of its own, this program started
// again), the entry screen up and a key taken, then three seconds with
// nothing happening. Goal: under 20 wake-ups a second and under 3 ms of CPU
// a second.
//
// `wakeups_per_s` are the times the process's threads went to sleep and
// were woken (their voluntary context switches), `main_wakeups_per_s` the
// main thread's, `cpu_ms_per_s` the process's CPU time, `timer_events_per_s`
// the timer events its event loop delivered. The floor is measured in the
// same process before the start: a bare window of the toolkit on the same
// platform, idle for a second (`floor_*`). The figure is the idle interval's
// length, a constant; read the counters.
#include "BenchMain.h"
#include "CqWwBenchLog.h"
#include "ProgramStart.h"
#include "platform/db/Database.h"
#include "ui/Dialogs.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <ctime>
#include <unistd.h>
#include <vector>

// Named, not anonymous: the figures are built together in one unit.
namespace idlebench {

struct IdleResult
{
    bool started = false;
    double cpuMsPerS = 0;
    double wakeupsPerS = 0;
    double mainWakeupsPerS = 0;
    double timerEventsPerS = 0;
    double floorCpuMsPerS = 0;
    double floorWakeupsPerS = 0;
};

// The voluntary context switches of one thread's status file.
double switchesOf(const QString& statusFile)
{
    QFile f(statusFile);
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("voluntary_ctxt_switches:"))
            return line.mid(24).trimmed().toDouble();
    return 0;
}

// The process's threads' switches, and the main thread's.
std::pair<double, double> switches()
{
    double all = 0;
    for (const QString& task : QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        all += switchesOf(QStringLiteral("/proc/self/task/%1/status").arg(task));
    return {all, switchesOf(QStringLiteral("/proc/self/task/%1/status").arg(::getpid()))};
}

double processCpuSeconds()
{
    timespec cpu{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
    return cpu.tv_sec + cpu.tv_nsec / 1e9;
}

// Counts the timer events delivered, by the class of their receiver.
class TimerEvents : public QObject
{
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Timer) {
            ++count;
            ++byClass[QByteArray(watched->metaObject()->className()) + ' ' + watched->objectName().toUtf8()];
        }
        return false;
    }
    qint64 count = 0;
    QHash<QByteArray, qint64> byClass;
};

struct Interval
{
    double cpuMsPerS = 0, wakeupsPerS = 0, mainWakeupsPerS = 0;
};

// The event loop left to itself for that long.
Interval idleFor(int ms)
{
    const auto [allBefore, mainBefore] = switches();
    const double cpuBefore = processCpuSeconds();
    QElapsedTimer clock;
    clock.start();
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
    const double seconds = clock.nsecsElapsed() / 1e9;
    const auto [allAfter, mainAfter] = switches();
    return {(processCpuSeconds() - cpuBefore) * 1000 / seconds, (allAfter - allBefore) / seconds,
            (mainAfter - mainBefore) / seconds};
}

// Every question of the start is answered at once (a start on a sound log
// asks none).
struct IdleAnswers : ui::DialogProvider
{
    ui::DialogAnswer show(const ui::DialogRequest& r) override
    {
        ui::DialogAnswer a;
        a.button = (r.style & 0x7) == ui::vbYesNo ? ui::vbNo : ui::vbOK;
        return a;
    }
};

IdleResult runIdle(const QString& folder)
{
    static IdleAnswers answers;
    ui::setDialogProvider(&answers);
    IdleResult result;
    {
        QWidget bare;
        bare.show();
        idleFor(300);
        const Interval floor = idleFor(1000);
        result.floorCpuMsPerS = floor.cpuMsPerS;
        result.floorWakeupsPerS = floor.wakeupsPerS;
    }
    QLineEdit* call = benchstart::startProgram(folder);
    if (!call)
        return result;
    QTest::keyClick(call, Qt::Key_D);
    QApplication::processEvents();
    call->clear();
    // What the start left to do (paints, the look-ups of the key) is over.
    idleFor(1500);
    TimerEvents timers;
    qApp->installEventFilter(&timers);
    constexpr int kIdleMs = 3000;
    const Interval idle = idleFor(kIdleMs);
    qApp->removeEventFilter(&timers);
    result.started = true;
    result.cpuMsPerS = idle.cpuMsPerS;
    result.wakeupsPerS = idle.wakeupsPerS;
    result.mainWakeupsPerS = idle.mainWakeupsPerS;
    result.timerEventsPerS = double(timers.count) * 1000 / kIdleMs;
    // The busiest timers, for finding who wakes the program.
    std::vector<std::pair<qint64, QByteArray>> busiest;
    for (auto it = timers.byClass.cbegin(); it != timers.byClass.cend(); ++it)
        busiest.emplace_back(it.value(), it.key());
    std::sort(busiest.rbegin(), busiest.rend());
    for (size_t i = 0; i < std::min<size_t>(busiest.size(), 5); ++i)
        std::fprintf(stderr, "idle timer events in %d s: %lld %s\n", kIdleMs / 1000,
                     static_cast<long long>(busiest[i].first), busiest[i].second.constData());
    return result;
}

void BM_IdleProgram(benchmark::State& state)
{
    const QString log = benchlog::CqWwLog::of(static_cast<int>(state.range(0))).path();
    IdleResult last;
    for (auto _ : state) {
        QTemporaryDir folder;
        benchstart::prepareFolder(folder.path(), log);
        last = benchstart::inFreshProcess<IdleResult>(folder.path(), "idle");
        if (!last.started) {
            state.SkipWithError("the start did not reach the entry screen");
            return;
        }
        state.SetIterationTime(3.0);
    }
    state.counters["cpu_ms_per_s"] = last.cpuMsPerS;
    state.counters["wakeups_per_s"] = last.wakeupsPerS;
    state.counters["main_wakeups_per_s"] = last.mainWakeupsPerS;
    state.counters["timer_events_per_s"] = last.timerEventsPerS;
    state.counters["floor_cpu_ms_per_s"] = last.floorCpuMsPerS;
    state.counters["floor_wakeups_per_s"] = last.floorWakeupsPerS;
}
BENCHMARK(BM_IdleProgram)->Arg(100000)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace idlebench

void benchstart::idleInChild(const QString& folder, int out)
{
    const idlebench::IdleResult result = idlebench::runIdle(folder);
    [[maybe_unused]] ssize_t n = ::write(out, &result, sizeof result);
    platform::Database::closeAllConnections();
    ::_exit(0);
}
