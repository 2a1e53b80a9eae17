// Speed of a band window's list, which is rebuilt after every stored spot
// of its band and by the main clock: the 20 m window over a spot table of
// 3,000 spots spread over the bands (about 400 on 20 m) and a log of 20,000
// contacts, in frequency order and in "Alpha" order. Goal: under 30 ms a
// rebuild.
#include "cluster/BandWindows.h"
#include "contest/scoring/ScoringState.h"
#include "core/Kestrion.h"
#include "core/startup/StartupState.h"
#include "core/startup/StationSettings.h"
#include "log/LogDatabase.h"
#include "platform/CurrentFolder.h"
#include "platform/db/Database.h"
#include "ui/Dialogs.h"
#include "ui/Form.h"

#include <QDate>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

void seed()
{
    logdb::createSpotDatabase(QStringLiteral("DXSPOT.MDB"));
    {
        platform::Database db(QStringLiteral("DXSPOT.MDB"));
        db.BeginTrans();
        const double bands[][2] = {{1800, 2000},   {3500, 4000},   {7000, 7300},   {10100, 10150}, {14000, 14350},
                                   {18068, 18168}, {21000, 21450}, {24890, 24990}, {28000, 29700}, {50000, 54000}};
        const char* const entities[] = {"K", "DL", "JA", "VK", "G", "F", "I", "UA", "PY", "ZS", ""};
        for (int i = 0; i < 3000; ++i) {
            // Every seventh spot on 20 m, the rest spread over the bands.
            const auto& b = i % 7 == 0 ? bands[4] : bands[i % 10];
            const double f = b[0] + (i * 37 % 1000) * (b[1] - b[0]) / 1000.0;
            db.execute(QStringLiteral("INSERT INTO DXspot (Call, Freq, SDate, STime, Entity, User1) "
                                      "VALUES (?, ?, ?, ?, ?, ?)"),
                       {QStringLiteral("K%1AB").arg(i), QString::number(f, 'f', 1), QDate(2026, 12, 18 - i % 3),
                        QStringLiteral("%1:%2:00").arg(i / 60 % 24, 2, 10, QLatin1Char('0')).arg(i % 60, 2, 10,
                                                                                                  QLatin1Char('0')),
                        QLatin1String(entities[i % 11]), QStringLiteral("CW 15 DB 22 WPM")});
        }
        db.CommitTrans();
    }
    logdb::createLog(QStringLiteral("BENCH.LG"));
    platform::Database log(QStringLiteral("BENCH.LG"));
    log.BeginTrans();
    const char* const bandNames[] = {"160", "80", "40", "20", "15", "10"};
    for (int i = 1; i <= 20000; ++i)
        log.execute(QStringLiteral("INSERT INTO LOG (NR, Call, Band, Freq, mode) VALUES (?, ?, ?, ?, ?)"),
                    {i, QStringLiteral("K%1AB").arg(i % 5000), QLatin1String(bandNames[i % 6]),
                     QStringLiteral("14000"), QStringLiteral("CW")});
    log.CommitTrans();
}

void BM_BandWindowRebuild(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString previous = QDir::currentPath();
    platform::setCurrentFolder(dir.path());
    SpotPath.clear();
    seed();
    {
        ui::ScriptedDialogs dialogs;
        ui::ScriptedDialogs::onUnexpected() = [](const QString&) {};
        ShuttingDown = kTrue;
        auto* main = ui::form<Kestrion>();
        ShuttingDown = kFalse;
        main->UsingDataBase->setText(QStringLiteral("BENCH.LG"));
        WorkedMults = QStringLiteral("@DL^@JA^@K^");
        auto* w = ui::form<DXDisp20>();
        w->Alpha->setValue(static_cast<int>(state.range(0)));
        for (auto _ : state) {
            PageStart = 0;
            w->DisplayDX(QString());
        }
        ui::resetForms();
        platform::Database::releaseKeptReader();
    }
    platform::setCurrentFolder(previous);
}
BENCHMARK(BM_BandWindowRebuild)->Arg(0)->Arg(1)->ArgName("alpha")->Unit(benchmark::kMillisecond);

} // namespace
