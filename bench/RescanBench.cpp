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

struct Station
{
    const char* prefix;
    const char* entity;
    const char* cont;
    int cqZone;
};

const Station kStations[] = {
    {"DL", "DL", "EU", 14}, {"G", "G", "EU", 14},    {"F", "F", "EU", 14},     {"I", "I", "EU", 15},
    {"EA", "EA", "EU", 14}, {"OH", "OH", "EU", 15},  {"SM", "SM", "EU", 14},   {"UA", "UA", "EU", 16},
    {"UA9", "UA9", "AS", 17}, {"JA", "JA", "AS", 25}, {"BY", "BY", "AS", 24},  {"VK", "VK", "OC", 30},
    {"ZL", "ZL", "OC", 32}, {"PY", "PY", "SA", 11},  {"LU", "LU", "SA", 13},   {"ZS", "ZS", "AF", 38},
    {"W", "K", "NA", 5},    {"K", "K", "NA", 4},     {"VE", "VE", "NA", 4},    {"XE", "XE", "NA", 6},
    {"KP4", "KP4", "NA", 8}, {"HB", "HB", "EU", 14}, {"OK", "OK", "EU", 15},   {"SP", "SP", "EU", 15},
    {"YO", "YO", "EU", 20}, {"LZ", "LZ", "EU", 20},  {"4X", "4X", "AS", 20},   {"A6", "A6", "AS", 21},
    {"VU", "VU", "AS", 22}, {"HS", "HS", "AS", 26},  {"5B", "5B", "AS", 20},   {"CN", "CN", "AF", 33},
};

const char* const kBands[] = {"160", "80", "40", "20", "15", "10"};
const char* const kFreqs[] = {"1825", "3525", "7025", "14025", "21025", "28025"};

// A CQ WW log of n contacts in its own program folder, made once per size.
class CqWwLog
{
public:
    static CqWwLog& of(int contacts)
    {
        static std::map<int, std::unique_ptr<CqWwLog>> logs;
        auto& log = logs[contacts];
        if (!log)
            log.reset(new CqWwLog(contacts));
        return *log;
    }
    QString folder() const { return dir_.path(); }

private:
    explicit CqWwLog(int contacts)
    {
        const QString path = dir_.filePath(QStringLiteral("CQWW.LG"));
        logdb::createLog(path);
        platform::Database db(path);
        db.BeginTrans();
        const int stations = static_cast<int>(std::size(kStations));
        for (int i = 1; i <= contacts; ++i) {
            const Station& s = kStations[(i * 7) % stations];
            const int band = (i / 5) % 6;
            const QString call = QLatin1String(s.prefix) + QString::number(1 + i % 9) +
                                 QChar(u'A' + i % 26) + QChar(u'A' + (i / 26) % 26) + QChar(u'A' + (i / 676) % 26);
            db.execute(QStringLiteral("INSERT INTO LOG (NR, Call, Prefix, Entity, Cont, CQzone, Freq, Band, mode, "
                                      "pts, hisRST, invalid, dupe) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?)"),
                       {i, call, QLatin1String(s.prefix), QLatin1String(s.entity), QLatin1String(s.cont),
                        QString::number(s.cqZone), QLatin1String(kFreqs[band]), QLatin1String(kBands[band]),
                        QStringLiteral("CW"), QLatin1String(s.cont) == QLatin1String("EU") ? 1 : 3,
                        QStringLiteral("599"), false, false});
        }
        db.CommitTrans();
        db.close();
    }
    QTemporaryDir dir_;
};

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
    CqWwLog& log = CqWwLog::of(static_cast<int>(state.range(0)));
    const QString previousDir = QDir::currentPath();
    QDir::setCurrent(log.folder());
    for (const char* name : {"PREFIX.MDB", "CONTEST.MDB"})
        if (!QFile::exists(QLatin1String(name)))
            QFile::copy(QStringLiteral(QVK_DATA_DIR "/") + QLatin1String(name), QLatin1String(name));
    CountingDialogs dialogs;
    ui::DialogProvider* previous = ui::setDialogProvider(&dialogs);
    auto* k = new Kestrion;
    ui::detail::add(typeid(Kestrion), k);
    k->UsingDataBase->setText(QStringLiteral("CQWW.LG"));
    k->ContestCombo->setText(QStringLiteral("CQ World Wide DX Contest"));
    k->PWM->setText(QStringLiteral("1"));
    NewContestPending = -1;
    OwnCall = QStringLiteral("K1ABC");
    MyContinent = QStringLiteral("NA");
    // Every question is answered Yes; the rescan's first pass loads the
    // entry screen as a running program has it.
    struct Yes : ui::DialogProvider
    {
        ui::DialogAnswer show(const ui::DialogRequest& r) override
        {
            if (!r.prompt.startsWith(QLatin1String("Are you sure")))
                ++others;
            ui::DialogAnswer a;
            a.button = ui::vbYes;
            return a;
        }
        int others = 0;
    } yes;
    ui::setDialogProvider(&yes);
    // The contest chosen as the operator chooses it, with the entry screen
    // open.
    ui::form<InpScreen>()->Show();
    k->ContestCombo_LostFocus();
    k->ContestInit(QString());
    yes.others = 0;
    for (auto _ : state)
        k->RePoints_Click();
    state.counters["score"] = k->TotalScore->Caption().trimmed().toDouble();
    state.counters["points"] = k->TotalPoints->Caption().trimmed().toDouble();
    state.counters["dialogs"] = yes.others;
    ui::resetForms();
    ui::setDialogProvider(previous);
    NewContestPending = 0;
    OwnCall.clear();
    MyContinent.clear();
    QDir::setCurrent(previousDir);
}
BENCHMARK(BM_RecalculateAllPointsCqWw)->Arg(3004)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RescanCqWw)->Arg(3004)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RescanCqWw)->Arg(10000)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RescanCqWw)->Arg(100000)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
