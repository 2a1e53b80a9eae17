// A contest weekend in one process: 5,000 contacts saved through the main
// window into a 100,000-contact CQ WW log, one after another, while the rig
// is polled once a contact over a pseudo-terminal (a Kenwood rig that
// answers), a cluster sends spots over a loopback link and the QSO rate
// window is open. The save is timed as BM_SaveContactThroughMainWindow
// times it. Goals: the median of the last 100 saves within 1.2x of the
// first 100 (`slowdown`), and the resident memory after the last save
// within 10 % of the memory after the first 100 (`memory_growth`).
// `first100_ms` / `last100_ms` are the medians (wall), `first100_cpu_ms` /
// `last100_cpu_ms` their CPU time, `rss_first100_mb` / `rss_last_mb` the
// resident memory at those points (`heap_*_mb` the heap in use then).
// rate:0 is the same weekend without the rate window, to tell its share
// from the rest.
#include "CqWwBenchLog.h"
#include "ProcStatus.h"
#include "PolledRig.h"

#include "cluster/CommForm.h"
#include "core/startup/StartupState.h"
#include "platform/comms/CommPort.h"
#include "reports/RateWindows.h"
#include "rig/cat/RigState.h"
#include "rig/window/RIGform.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QSocketNotifier>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <ctime>
#include <fcntl.h>
#include <vector>

namespace {

double weekendThreadCpuMs()
{
    timespec t{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

double weekendMedian(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// A cluster on a loopback link: it takes the log-in and sends spot lines
// when asked.
class WeekendCluster
{
public:
    WeekendCluster()
    {
        server_.listen(QHostAddress::LocalHost);
        QObject::connect(&server_, &QTcpServer::newConnection, [this] { peer_ = server_.nextPendingConnection(); });
    }
    QString host() const { return QStringLiteral("127.0.0.1:%1").arg(server_.serverPort()); }
    bool connected() const { return peer_ != nullptr; }
    void sendSpots(int first, int count)
    {
        if (!peer_)
            return;
        static const char* const freqs[] = {"14025.0", "7023.5", "21030.0", "3525.0", "28025.0", "1830.0"};
        QByteArray lines;
        for (int i = first; i < first + count; ++i)
            lines += QStringLiteral("DX de W3LPL-#:  %1  %2  CW 24 dB 28 WPM CQ      %3Z\r\n")
                         .arg(QLatin1String(freqs[i % 6]), 8)
                         .arg(benchlog::cqWwCall(700000 + i % 3000), -12)
                         .arg(i % 24 * 100 + i % 60, 4, 10, QLatin1Char('0'))
                         .toLatin1();
        peer_->write(lines);
        peer_->flush();
    }

private:
    QTcpServer server_;
    QTcpSocket* peer_ = nullptr;
};

void runEventsFor(int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 1);
}

void BM_WeekendOfSaves(benchmark::State& state)
{
    const int contacts = static_cast<int>(state.range(0));
    std::unique_ptr<benchlog::CqWwLog> log = benchlog::CqWwLog::copyOf(100000);
    benchlog::EntryStation station(*log);
    benchrig::PolledKenwood far;
    WeekendCluster cluster;

    // The rig window, polling a Kenwood on port 2.
    RIGform* rig = benchrig::pollKenwood(far, 2);

    // The cluster terminal, logged in.
    CommForm* terminal = ui::form<CommForm>();
    QString host = cluster.host();
    terminal->Loginhost(host);
    for (int i = 0; i < 200 && !cluster.connected(); ++i)
        runEventsFor(5);

    // The rate window, open (rate:1).
    if (state.range(1) != 0) {
        QSORate* rate = ui::form<QSORate>();
        rate->Show();
        RateWindowShown = kTrue;
    }
    runEventsFor(50);

    QLineEdit* call = station.entry->ECall;
    std::vector<double> wall, cpu;
    wall.reserve(contacts);
    cpu.reserve(contacts);
    double rssFirst = 0, heapFirst = 0;
    const double before = station.k->CCount->text().toDouble();
    for (auto _ : state) {
        for (int n = 0; n < contacts; ++n) {
            // What happens between two contacts: a poll of the rig, a few
            // spots, the call typed.
            rig->RIGGMT_Change();
            cluster.sendSpots(n * 3, 3);
            runEventsFor(2);
            call->setFocus();
            call->clear();
            QTest::keyClicks(call, benchlog::cqWwCall(500000 + n));
            QApplication::processEvents();
            QElapsedTimer t;
            const double c0 = weekendThreadCpuMs();
            t.start();
            station.k->SaveIt(QString());
            wall.push_back(t.nsecsElapsed() / 1e6);
            cpu.push_back(weekendThreadCpuMs() - c0);
            if (n == 99) {
                rssFirst = benchproc::statusMb("VmRSS");
                heapFirst = benchproc::heapInUseMb();
            }
        }
    }
    const double rssLast = benchproc::statusMb("VmRSS");
    const auto firstOf = [](const std::vector<double>& v) {
        return std::vector<double>(v.begin(), v.begin() + std::min<size_t>(100, v.size()));
    };
    const auto lastOf = [](const std::vector<double>& v) {
        return std::vector<double>(v.end() - std::min<size_t>(100, v.size()), v.end());
    };
    state.counters["first100_ms"] = weekendMedian(firstOf(wall));
    state.counters["last100_ms"] = weekendMedian(lastOf(wall));
    state.counters["first100_cpu_ms"] = weekendMedian(firstOf(cpu));
    state.counters["last100_cpu_ms"] = weekendMedian(lastOf(cpu));
    state.counters["slowdown"] = weekendMedian(lastOf(wall)) / std::max(1e-9, weekendMedian(firstOf(wall)));
    state.counters["rss_first100_mb"] = rssFirst;
    state.counters["rss_last_mb"] = rssLast;
    state.counters["memory_growth"] = rssLast / std::max(1e-9, rssFirst);
    state.counters["heap_first100_mb"] = heapFirst;
    state.counters["heap_last_mb"] = benchproc::heapInUseMb();
    state.counters["stored"] = station.k->CCount->text().toDouble() - before;
    state.counters["rig_reads"] = far.reads();
    state.counters["dialogs"] = station.dialogs.shown;
    RateWindowShown = kFalse;
    platform::CommPort::clearMappings();
}
BENCHMARK(BM_WeekendOfSaves)
    ->ArgNames({"contacts", "rate"})
    ->Args({5000, 1})
    ->Args({5000, 0})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

} // namespace
