// Speed of the whole-log rescan of the main window: a generated CQ WW log of
// 10,000 contacts (goal: under 2 s a pass) and one of 100,000 contacts (goal:
// under 20 s a pass), rescanned with the real rule steps. "Recalculate all
// Points" on logs of 3,004 and 10,000 contacts: its pass of the records and
// the rescan after it (goal: as fast as the rescan itself, so the pass adds
// no more than the rescan takes). The counter
// rss_growth_kB is how much the process grew from the end of a first, untimed
// pass to the end of the last timed one: it stays near 0 when memory does not
// grow with the number of passes.
#include "contest/definitions/ContestState.h"
#include "contest/lookup/LookupState.h"
#include "core/startup/StationSettings.h"
#include "contest/scoring/ScoringState.h"
#include "core/Kestrion.h"
#include "entry/InpScreen.h"
#include "entry/MainWindowState.h"
#include "CqWwBenchLog.h"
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

// Dialogs are counted, never shown.
class CountingDialogs : public ui::DialogProvider
{
public:
    ui::DialogAnswer show(const ui::DialogRequest&) override
    {
        ++shown;
        return {};
    }
    int shown = 0;
};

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
    const QString previousDir = QDir::currentPath();
    QDir::setCurrent(log.folder());
    CountingDialogs dialogs;
    ui::DialogProvider* previous = ui::setDialogProvider(&dialogs);

    auto* k = new Kestrion;
    ui::detail::add(typeid(Kestrion), k);
    k->UsingDataBase->setText(QStringLiteral("CQWW.LG"));
    k->ContestCombo->setText(QStringLiteral("CQ World Wide DX Contest"));
    k->PWM->setText(QStringLiteral("1"));
    // The contest's settings as its record gives them; the rescan keeps them.
    NewContestPending = -1;
    Each_Band = DXPrefixCB = CQZoneCB = UseEntity = -1;
    DAT = QStringLiteral("ALLPREF.DAT");
    NTMult = 1;
    MultColumnsOn = -1;
    // The station is set up.
    OwnCall = QStringLiteral("K1ABC");
    MyEntity = QStringLiteral("K");
    MyPrefix = QStringLiteral("K");

    // One pass before the timing: it loads the entry screen, whose rules the
    // rescan uses, as a running program has it loaded already.
    k->ContestInit(QString());
    const long afterFirst = residentKb();
    for (auto _ : state)
        k->ContestInit(QString());
    state.counters["rss_growth_kB"] = static_cast<double>(residentKb() - afterFirst);
    state.counters["dialogs"] = dialogs.shown;
    state.counters["score"] = k->TotalScore->Caption().trimmed().toDouble();

    ui::resetForms();
    ui::setDialogProvider(previous);
    NewContestPending = Each_Band = DXPrefixCB = CQZoneCB = UseEntity = MultColumnsOn = 0;
    OwnCall.clear();
    MyEntity.clear();
    MyPrefix.clear();
    QDir::setCurrent(previousDir);
}
void BM_RecalculateAllPointsCqWw(benchmark::State& state)
{
    benchlog::EntryStation station(CqWwLog::of(static_cast<int>(state.range(0))));
    Kestrion* k = station.k;
    for (auto _ : state)
        k->RePoints_Click();
    state.counters["score"] = k->TotalScore->Caption().trimmed().toDouble();
    state.counters["points"] = k->TotalPoints->Caption().trimmed().toDouble();
    state.counters["dialogs"] = station.dialogs.shown;
}
BENCHMARK(BM_RecalculateAllPointsCqWw)->Arg(3004)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RescanCqWw)->Arg(3004)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RescanCqWw)->Arg(10000)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RescanCqWw)->Arg(100000)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
