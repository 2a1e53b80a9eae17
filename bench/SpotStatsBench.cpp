// Speed of the band-map launcher's counts, made at every opening and
// "Refresh" (5,000 spots against a log of 20,000 contacts; goal under
// 150 ms), and of opening the spot table window over 5,000 spots to its
// first painted rows (goal under 100 ms).
#include "cluster/SpotWindows.h"
#include "contest/definitions/ContestState.h"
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

void seedSpots()
{
    logdb::createSpotDatabase(QStringLiteral("DXSPOT.MDB"));
    platform::Database db(QStringLiteral("DXSPOT.MDB"));
    db.BeginTrans();
    const double bands[][2] = {{1800, 2000},   {3500, 4000},   {7000, 7300},   {10100, 10150}, {14000, 14350},
                               {18068, 18168}, {21000, 21450}, {24890, 24990}, {28000, 29700}, {50000, 54000}};
    const char* const entities[] = {"K", "DL", "JA", "VK", "G", "F", "I", "UA", "PY", "ZS", ""};
    for (int i = 0; i < 5000; ++i) {
        const auto& b = bands[i % 10];
        const double f = b[0] + (i * 37 % 1000) * (b[1] - b[0]) / 1000.0;
        db.execute(QStringLiteral("INSERT INTO DXspot (Call, Freq, SDate, STime, Entity) VALUES (?, ?, ?, ?, ?)"),
                   {QStringLiteral("K%1AB").arg(i), QString::number(f, 'f', 1), QDate(2026, 12, 18 - i % 3),
                    QStringLiteral("%1:%2:00").arg(i / 60 % 24, 2, 10, QLatin1Char('0')).arg(i % 60, 2, 10,
                                                                                              QLatin1Char('0')),
                    QLatin1String(entities[i % 11])});
    }
    db.CommitTrans();
}

void seedLog()
{
    logdb::createLog(QStringLiteral("BENCH.LG"));
    platform::Database log(QStringLiteral("BENCH.LG"));
    log.BeginTrans();
    const char* const bandNames[] = {"160", "80", "40", "20", "15", "10"};
    for (int i = 1; i <= 20000; ++i)
        log.execute(QStringLiteral("INSERT INTO LOG (NR, Call, Band, Freq, mode) VALUES (?, ?, ?, ?, ?)"),
                    {i, QStringLiteral("K%1AB").arg(i % 7000), QLatin1String(bandNames[i % 6]),
                     QStringLiteral("14000"), QStringLiteral("CW")});
    log.CommitTrans();
}

// A program folder with the spot table and the log, and the main window.
class Folder
{
public:
    Folder()
    {
        previous_ = QDir::currentPath();
        platform::setCurrentFolder(dir_.path());
        SpotPath.clear();
        seedSpots();
        seedLog();
        ui::ScriptedDialogs::onUnexpected() = [](const QString&) {};
        ShuttingDown = kTrue;
        main = ui::form<Kestrion>();
        ShuttingDown = kFalse;
        main->UsingDataBase->setText(QStringLiteral("BENCH.LG"));
        WorkedMults = QStringLiteral("@DL^@JA^@K^@20DL^@40K^");
    }
    ~Folder()
    {
        ui::resetForms();
        platform::Database::releaseKeptReader();
        platform::setCurrentFolder(previous_);
    }
    Kestrion* main = nullptr;

private:
    QTemporaryDir dir_;
    QString previous_;
    ui::ScriptedDialogs dialogs_;
};

void BM_LauncherCounts(benchmark::State& state)
{
    Folder folder;
    Each_Band = static_cast<int16_t>(state.range(0));
    auto* w = ui::form<ShowSpotsF>();
    for (auto _ : state)
        w->GetStats();
    benchmark::DoNotOptimize(w->TwentyMLabel->text());
    Each_Band = 0;
}
BENCHMARK(BM_LauncherCounts)->Arg(0)->Arg(1)->ArgName("each_band")->Unit(benchmark::kMillisecond);

void BM_SpotTableOpen(benchmark::State& state)
{
    Folder folder;
    for (auto _ : state) {
        auto* w = ui::form<SpotF>();
        w->show();
        // The first rows painted.
        benchmark::DoNotOptimize(w->DBGrid1->grab());
        ui::unload<SpotF>();
    }
}
BENCHMARK(BM_SpotTableOpen)->Unit(benchmark::kMillisecond);

} // namespace
