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
// from the rest. Each weekend runs in a process of its own (this program
// started again), so that neither an earlier figure nor an earlier
// repetition has filled a cache that the weekend would otherwise fill: run
// it with --benchmark_repetitions for several processes. Goal: the heap in
// use after the last save within 2 % of the heap after the first 100
// (`heap_growth`); `heap_500_mb`, `heap_1000_mb` and `heap_2500_mb` show
// whether what grows levels off.
#include "CqWwBenchLog.h"
#include "ProgramStart.h"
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
#include <unistd.h>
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

// What one weekend gives, written by the process that ran it.
struct WeekendResult
{
    bool ran = false;
    double first100Ms = 0, last100Ms = 0, first100CpuMs = 0, last100CpuMs = 0;
    double rssFirst100Mb = 0, rssLastMb = 0, heapFirst100Mb = 0, heapLastMb = 0;
    // The heap after 500, 1,000 and 2,500 saves: a cache that fills to its
    // limit levels off, growth per save does not.
    double heap500Mb = 0, heap1000Mb = 0, heap2500Mb = 0;
    double stored = 0, rigReads = 0, dialogs = 0;
};

WeekendResult runWeekend(const QString& logFile, int contacts, bool rateWindow)
{
    std::unique_ptr<benchlog::CqWwLog> log = benchlog::CqWwLog::copyOfFile(logFile);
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
    if (rateWindow) {
        QSORate* rate = ui::form<QSORate>();
        rate->Show();
        RateWindowShown = kTrue;
    }
    runEventsFor(50);

    QLineEdit* call = station.entry->ECall;
    std::vector<double> wall, cpu;
    wall.reserve(contacts);
    cpu.reserve(contacts);
    WeekendResult r;
    const double before = station.k->CCount->text().toDouble();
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
            r.rssFirst100Mb = benchproc::statusMb("VmRSS");
            r.heapFirst100Mb = benchproc::heapInUseMb();
        }
        if (n == 499)
            r.heap500Mb = benchproc::heapInUseMb();
        if (n == 999)
            r.heap1000Mb = benchproc::heapInUseMb();
        if (n == 2499)
            r.heap2500Mb = benchproc::heapInUseMb();
    }
    r.rssLastMb = benchproc::statusMb("VmRSS");
    r.heapLastMb = benchproc::heapInUseMb();
    const auto firstOf = [](const std::vector<double>& v) {
        return std::vector<double>(v.begin(), v.begin() + std::min<size_t>(100, v.size()));
    };
    const auto lastOf = [](const std::vector<double>& v) {
        return std::vector<double>(v.end() - std::min<size_t>(100, v.size()), v.end());
    };
    r.first100Ms = weekendMedian(firstOf(wall));
    r.last100Ms = weekendMedian(lastOf(wall));
    r.first100CpuMs = weekendMedian(firstOf(cpu));
    r.last100CpuMs = weekendMedian(lastOf(cpu));
    r.stored = station.k->CCount->text().toDouble() - before;
    r.rigReads = far.reads();
    r.dialogs = station.dialogs.shown;
    r.ran = true;
    return r;
}

void BM_WeekendOfSaves(benchmark::State& state)
{
    const int contacts = static_cast<int>(state.range(0));
    const QString log = benchlog::CqWwLog::of(100000).path();
    platform::Database::closeConnectionsTo(log);
    const QByteArray run = "weekend:" + QByteArray::number(contacts) + ':' + QByteArray::number(state.range(1));
    WeekendResult r;
    for (auto _ : state) {
        QTemporaryDir folder;
        QFile::copy(log, folder.filePath(QStringLiteral("CQWW.LG")));
        QElapsedTimer t;
        t.start();
        r = benchstart::inFreshProcess<WeekendResult>(folder.path(), run.constData());
        state.SetIterationTime(t.nsecsElapsed() / 1e9);
        if (!r.ran) {
            state.SkipWithError("the weekend's process wrote no result");
            return;
        }
    }
    state.counters["first100_ms"] = r.first100Ms;
    state.counters["last100_ms"] = r.last100Ms;
    state.counters["first100_cpu_ms"] = r.first100CpuMs;
    state.counters["last100_cpu_ms"] = r.last100CpuMs;
    state.counters["slowdown"] = r.last100Ms / std::max(1e-9, r.first100Ms);
    state.counters["rss_first100_mb"] = r.rssFirst100Mb;
    state.counters["rss_last_mb"] = r.rssLastMb;
    state.counters["memory_growth"] = r.rssLastMb / std::max(1e-9, r.rssFirst100Mb);
    state.counters["heap_first100_mb"] = r.heapFirst100Mb;
    state.counters["heap_last_mb"] = r.heapLastMb;
    state.counters["heap_growth"] = r.heapLastMb / std::max(1e-9, r.heapFirst100Mb);
    state.counters["heap_500_mb"] = r.heap500Mb;
    state.counters["heap_1000_mb"] = r.heap1000Mb;
    state.counters["heap_2500_mb"] = r.heap2500Mb;
    state.counters["stored"] = r.stored;
    state.counters["rig_reads"] = r.rigReads;
    state.counters["dialogs"] = r.dialogs;
}
BENCHMARK(BM_WeekendOfSaves)
    ->ArgNames({"contacts", "rate"})
    ->Args({5000, 1})
    ->Args({5000, 0})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

} // namespace

void benchstart::weekendInChild(const QString& folder, const QByteArray& run, int out)
{
    // run: weekend:<contacts>:<rate window open>
    const QList<QByteArray> parts = run.split(':');
    const WeekendResult result =
        runWeekend(folder + QStringLiteral("/CQWW.LG"), parts.value(1).toInt(), parts.value(2).toInt() != 0);
    [[maybe_unused]] ssize_t n = ::write(out, &result, sizeof result);
    RateWindowShown = kFalse;
    platform::CommPort::clearMappings();
    platform::Database::closeAllConnections();
    ::_exit(0);
}
