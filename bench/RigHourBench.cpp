// An hour of rig polling, as fast as it goes: the main window with its
// entry screen on a CQ WW log, the rig window polling a Kenwood on a
// pseudo-terminal that answers at once, 3,600 polls (the rig window polls
// once a second, at each change of its clock) with the ten 100 ms upkeep
// ticks of each second between them, the rig tuned on between two polls.
// Each poll's reply is read before the next poll. `peak_rss_before_mb` /
// `peak_rss_after_mb` are the process's peak resident memory (VmHWM) before
// the first poll and after the last; `rss_100_mb` / `rss_last_mb` the
// resident memory after the first 100 polls and after the last (`heap_*_mb`
// the heap in use then, `heap_half_mb` after half the polls); goal: `memory_growth` (the last over the first
// 100) under 1.02, the heap no larger after the hour than after 100 polls.
#include "CqWwBenchLog.h"
#include "PolledRig.h"
#include "ProcStatus.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTime>
#include <benchmark/benchmark.h>

namespace {

// Runs events until the rig has been asked (its reads counter moved past
// `reads`) and the rig window has read every byte of the answer. False
// when that took longer than two seconds.
bool answerRead(const benchrig::PolledKenwood& far, RIGform* rig, int reads)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 2000) {
        QApplication::processEvents(QEventLoop::AllEvents);
        if (far.reads() > reads && rig->MSComm1->inBufferCount() == 0) {
            QApplication::processEvents(QEventLoop::AllEvents);
            return true;
        }
    }
    return false;
}

void BM_RigPollingHour(benchmark::State& state)
{
    const int polls = static_cast<int>(state.range(0));
    std::unique_ptr<benchlog::CqWwLog> log = benchlog::CqWwLog::copyOf(0);
    benchlog::EntryStation station(*log);
    benchrig::PolledKenwood far;
    if (!far.ok()) {
        state.SkipWithError("no pseudo-terminal");
        return;
    }
    RIGform* rig = benchrig::pollKenwood(far, 2);
    rig->Show();
    QApplication::processEvents();
    const double peakBefore = benchproc::statusMb("VmHWM");
    double rss100 = 0, heap100 = 0, heapHalf = 0;
    int unanswered = 0;
    for (auto _ : state) {
        for (int n = 0; n < polls; ++n) {
            far.tuneTo(14000000 + uint64_t(n % 500) * 100);
            const int reads = far.reads();
            rig->RIGGMT->setCaption(QTime(0, 0).addSecs(n).toString(QStringLiteral("hh:mm:ss")));
            if (!answerRead(far, rig, reads))
                ++unanswered;
            for (int tick = 0; tick < 10; ++tick)
                rig->Timer1_Timer();
            if (n == 99) {
                rss100 = benchproc::statusMb("VmRSS");
                heap100 = benchproc::heapInUseMb();
            } else if (n == polls / 2) {
                heapHalf = benchproc::heapInUseMb();
            }
        }
    }
    const double rssLast = benchproc::statusMb("VmRSS");
    state.counters["peak_rss_before_mb"] = peakBefore;
    state.counters["peak_rss_after_mb"] = benchproc::statusMb("VmHWM");
    state.counters["rss_100_mb"] = rss100;
    state.counters["rss_last_mb"] = rssLast;
    state.counters["memory_growth"] = rssLast / std::max(1e-9, rss100);
    state.counters["heap_100_mb"] = heap100;
    state.counters["heap_half_mb"] = heapHalf;
    state.counters["heap_last_mb"] = benchproc::heapInUseMb();
    state.counters["unanswered"] = unanswered;
    state.counters["rig_reads"] = far.reads();
    state.counters["freq_shown"] = rig->FreqDisp->text().toDouble();
    state.counters["dialogs"] = station.dialogs.shown;
    platform::CommPort::clearMappings();
}
BENCHMARK(BM_RigPollingHour)->Arg(3600)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
