// Speed of the statistics window's query on a 100,000-contact log: every
// pair of row key and column key, from Start Query to the grid's refresh
// (reading the log, grouping it, writing TMP). Each pair must finish in
// under 5 s, Prefix x Band and Call x Mode in under 3 s. The events of the
// window run during a run; the figure counts them too.
#include "core/Kestrion.h"
#include "log/LogDatabase.h"
#include "platform/CurrentFolder.h"
#include "platform/db/Database.h"
#include "reports/AwardsDb.h"
#include "reports/Stats.h"
#include "reports/TmpDb.h"

#include <QDate>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

const char* const kRowKeys[] = {"Band", "Call", "Prefix", "Time", "Zone", "CQZone",
                                "Grid", "WPX",  "Entity", "County", "Operator", "Cont"};
const char* const kColumnKeys[] = {"Mode", "Band", "Pts", "Operator"};

// The state of county c of the county list below.
QString stateOf(int county) { return awards::states()[county % 50].first; }

// A three-day log of 100,000 contacts: 1,550 prefixes (half of the contacts
// in a US county, their prefix its state), 340 entities, 3,240 grid
// squares, 40 zones, 200 counties, 8 operators, every band and mode.
void makeLog(const QString& path)
{
    logdb::createLog(path);
    platform::Database db(path);
    db.BeginTrans();
    static const char* const bands[] = {"160", "80", "40", "20", "15", "10", "6", "17", "2"};
    static const char* const modes[] = {"CW", "PH", "RY", "PSK", "FM", "SSB"};
    static const char* const conts[] = {"AF", "AS", "EU", "NA", "OC", "SA"};
    for (int i = 0; i < 100000; ++i) {
        const int minute = i * 3 * 24 * 60 / 100000;
        const QString grid = QStringLiteral("%1%2%3")
                                 .arg(QChar(u'A' + i % 18))
                                 .arg(QChar(u'A' + (i / 18) % 18))
                                 .arg(i % 100, 2, 10, QLatin1Char('0'));
        db.execute(QStringLiteral("INSERT INTO LOG (NR, Call, Prefix, Pref, Entity, Date, Time, Zone, CQzone, Grid, "
                                  "County, Operator, Cont, Band, mode, pts) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
                   {i + 1, QStringLiteral("K%1AB").arg(i), i % 2 ? QStringLiteral("P%1").arg(i % 3000) : stateOf(i % 200),
                    QStringLiteral("W%1").arg(i % 3000), QStringLiteral("E%1").arg(i % 340),
                    QDate(2024, 3, 1 + minute / 1440),
                    QStringLiteral("%1%2").arg(minute / 60 % 24, 2, 10, QLatin1Char('0')).arg(minute % 60, 2, 10, QLatin1Char('0')),
                    QStringLiteral("%1").arg(i % 40 + 1, 2, 10, QLatin1Char('0')),
                    QStringLiteral("%1").arg(i % 40 + 1, 2, 10, QLatin1Char('0')), grid.left(4),
                    QStringLiteral("County %1").arg(i % 200), QStringLiteral("OP%1").arg(i % 8),
                    QString::fromLatin1(conts[i % 6]), QString::fromLatin1(bands[i % 9]),
                    QString::fromLatin1(modes[i % 6]), double(i % 4)});
    }
    db.CommitTrans();
}

void makeAwards(const QString& path)
{
    QString csv = QStringLiteral("state,statefp,countyfp,countyname,classfp\n");
    for (int c = 0; c < 200; ++c)
        csv += QStringLiteral("%1,01,%2,County %3 County,H1\n").arg(stateOf(c)).arg(c, 3, 10, QLatin1Char('0')).arg(c);
    awards::create(path);
    awards::fill(path, awards::readCountyCsv(csv), {});
}

// The program folder with the log, TMP.MDB and AWARDS.MDB, made once.
const QTemporaryDir& folder()
{
    static QTemporaryDir dir;
    static const bool made = [] {
        makeLog(dir.filePath(QStringLiteral("BIG.LG")));
        tmpdb::create(dir.filePath(QStringLiteral("TMP.MDB")));
        makeAwards(dir.filePath(QStringLiteral("AWARDS.MDB")));
        return true;
    }();
    (void)made;
    return dir;
}

void BM_StatsQuery(benchmark::State& state)
{
    const QTemporaryDir& dir = folder();
    const QString previous = QDir::currentPath();
    platform::setCurrentFolder(dir.path());
    {
        auto* main = new Kestrion;
        ui::detail::add(typeid(Kestrion), main);
        main->UsingDataBase->setText(dir.filePath(QStringLiteral("BIG.LG")));
        Stats* window = ui::form<Stats>();
        window->Show();
        const int pair = int(state.range(0));
        window->Combo1->setText(QLatin1String(kRowKeys[pair / 4]));
        window->Combo2->setText(QLatin1String(kColumnKeys[pair % 4]));
        state.SetLabel(std::string(kRowKeys[pair / 4]) + " x " + kColumnKeys[pair % 4]);
        for (auto _ : state) {
            window->RunQuery();
            benchmark::DoNotOptimize(window->Data1);
        }
        // The rows written, to see that the pair found its rows.
        int rows = 0;
        platform::Database tmp(dir.filePath(QStringLiteral("TMP.MDB")));
        tmp.forEachRow(QStringLiteral("SELECT COUNT(*) FROM TMP"), {},
                       [&](const QVariantList& row) { rows = row[0].toInt(); });
        state.counters["rows"] = rows;
        ui::resetForms();
    }
    platform::setCurrentFolder(previous);
}
BENCHMARK(BM_StatsQuery)->DenseRange(0, 47)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
