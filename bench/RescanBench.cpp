// Speed of the whole-log rescan of the main window: a generated CQ WW log of
// 10,000 contacts (the quick figure for profiles) and one of 100,000
// contacts (goal: under 3 s a pass), rescanned with the real rule steps. "Recalculate all
// Points" on logs of 3,004 contacts (three passes) and 100,000 contacts (one
// pass, to compare the stored log it leaves): its pass of the records and
// the rescan after it (goal: as fast as the rescan itself, so the pass adds
// no more than the rescan takes). The counter
// rss_growth_kB is how much the process grew from the end of a first, untimed
// pass to the end of the last timed one: it stays near 0 when memory does not
// grow with the number of passes. floor_scan_s is one read of every row and
// column of the log straight through SQLite.
#include "contest/definitions/ContestState.h"
#include "contest/lookup/LookupState.h"
#include "core/startup/StationSettings.h"
#include "contest/scoring/ScoringState.h"
#include "core/Kestrion.h"
#include "entry/InpScreen.h"
#include "entry/MainWindowState.h"
#include "CqWwBenchLog.h"
#include "SqliteFloors.h"
#include "log/LogDatabase.h"
#include "platform/db/Database.h"
#include "ui/Dialogs.h"
#include "ui/Form.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <map>
#include <unistd.h>

namespace {

using benchlog::CqWwLog;

long residentKb()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> parts = statm.readAll().split(' ');
    return parts.size() > 1 ? parts[1].toLong() * (sysconf(_SC_PAGESIZE) / 1024) : 0;
}

void BM_RescanCqWw(benchmark::State& state)
{
    CqWwLog& log = CqWwLog::of(static_cast<int>(state.range(0)));
    {
        // The station's own country, as its settings give it at start.
        MyEntity = QStringLiteral("K");
        MyPrefix = QStringLiteral("K");
        // The operator asked for the multiplier columns to be updated.
        MultColumnsOn = -1;
        // The contest is chosen as the operator chooses it, so that its whole
        // set-up (exchange columns, multiplier settings) is the one the rescan
        // works with, whatever figure ran before in the process. The
        // station's first rescan is the untimed first pass.
        benchlog::EntryStation station(log);
        Kestrion* k = station.k;
        const long afterFirst = residentKb();
        for (auto _ : state)
            k->ContestInit(QString());
        state.counters["rss_growth_kB"] = static_cast<double>(residentKb() - afterFirst);
        state.counters["dialogs"] = station.dialogs.shown;
        state.counters["score"] = k->TotalScore->Caption().trimmed().toDouble();
        state.counters["floor_scan_s"] = benchfloor::scanFloorSeconds(log.path());
        MyEntity.clear();
        MyPrefix.clear();
        MultColumnsOn = 0;
    }
    keepRescannedLog(log, "rescan", static_cast<int>(state.range(0)));
}
void BM_RecalculateAllPointsCqWw(benchmark::State& state)
{
    CqWwLog& log = CqWwLog::of(static_cast<int>(state.range(0)));
    {
        benchlog::EntryStation station(log);
        Kestrion* k = station.k;
        for (auto _ : state)
            k->RePoints_Click();
        state.counters["score"] = k->TotalScore->Caption().trimmed().toDouble();
        state.counters["points"] = k->TotalPoints->Caption().trimmed().toDouble();
        state.counters["dialogs"] = station.dialogs.shown;
    }
    keepRescannedLog(log, "recalculate", static_cast<int>(state.range(0)));
}
BENCHMARK(BM_RecalculateAllPointsCqWw)->Arg(3004)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecalculateAllPointsCqWw)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RescanCqWw)->Arg(3004)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RescanCqWw)->Arg(10000)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RescanCqWw)->Arg(100000)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
