// Speed of the world map: the read-out runs on every pointer move (the
// position, the bearing and distance and the sun times, under 50 us), and a
// repaint of a full map (246 markers with their labels, the grid overlay of
// a continent view and the gray-line bars) must stay under one frame
// (16 ms). The plots on a 10,000-contact log with the full prefix table:
// "Show Contacts" under 1 s, one grid-listing page under 500 ms, a spot plot
// of 1,000 spots under 300 ms; a repaint with 246 markers and their leader
// lines under 16 ms.
#include "BenchPrefixDb.h"
#include "contest/lookup/PrefixTable.h"
#include "contest/scoring/ScoringState.h"
#include "core/Kestrion.h"
#include "core/startup/StationSettings.h"
#include "log/LogDatabase.h"
#include "maps/MapState.h"
#include "maps/MapWindows.h"
#include "maps/world/GrayLineRules.h"
#include "platform/CurrentFolder.h"
#include "platform/db/Database.h"

#include <QDir>
#include <QTimeZone>
#include <QImage>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

struct MapHome
{
    QTemporaryDir dir;
    QString previous = QDir::currentPath();
    MapHome() { platform::setCurrentFolder(dir.path()); }
    ~MapHome()
    {
        ui::resetForms();
        platform::setCurrentFolder(previous);
    }
};

void BM_WorldMapFindLL(benchmark::State& state)
{
    MapHome home;
    OwnLatitude = QStringLiteral("41");
    OwnLongitudeWest = QStringLiteral("74");
    WorldMap* map = ui::form<WorldMap>();
    double x = 0, y = 0;
    for (auto _ : state) {
        map->FindLL(0, 0, x, y, 2);
        x = x > 11000 ? 0 : x + 37;
        y = y > 5700 ? 0 : y + 19;
        benchmark::DoNotOptimize(map->Sunrise->Caption());
    }
}
BENCHMARK(BM_WorldMapFindLL)->Unit(benchmark::kMicrosecond);

// The whole window drawn into an image, as a repaint draws it on the screen.
void BM_WorldMapRepaintFull(benchmark::State& state)
{
    MapHome home;
    WorldMap* map = ui::form<WorldMap>();
    map->Show();
    map->Label15_Click(); // Asia, whose grid overlay draws lines and letters
    map->ShowG->setValue(1);
    MarkerIndex = 0;
    for (int k = 0; k <= 245; ++k)
        map->PutIt(QStringLiteral("JA%1").arg(k), -5 + (k % 60), -40 - (k / 60) * 25 - (k % 7) * 3);
    map->DispGrid();
    // The gray line of a moment of the December solstice.
    const grayline::Drawing gray = grayline::draw(QDateTime(QDate(2026, 12, 21), QTime(9, 30), QTimeZone::utc()));
    map->GrayLine->setLines(gray.rowTop, {gray.sunrise, gray.sunset});
    map->GrayLine->show();
    QImage frame(map->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        map->render(&frame);
        benchmark::DoNotOptimize(frame.bits());
    }
}
BENCHMARK(BM_WorldMapRepaintFull)->Unit(benchmark::kMillisecond);

// A program folder with the full prefix table and a log of 10,000 contacts
// on 200 prefixes (a contest's multipliers), with their grid squares.
struct PlotHome : MapHome
{
    PlotHome()
    {
        benchdata::placePrefixDb(QStringLiteral("prefix.MDB"));
        prefix::PrefixTable table;
        table.open(QStringLiteral("prefix.MDB"));
        const auto rows = table.records();
        logdb::createLog(QStringLiteral("BENCH.LG"));
        logdb::createSpotDatabase(QStringLiteral("DXSPOT.MDB"));
        SpotPath.clear();
        platform::Database log(QStringLiteral("BENCH.LG"));
        static const char* const bands[] = {"20", "40", "15", "10", "80"};
        static const char* const freqs[] = {"14025", "7025", "21025", "28025", "3525"};
        QString registry;
        log.execute(QStringLiteral("BEGIN"));
        for (int k = 0; k < 10000; ++k) {
            const QString prefix = rows[static_cast<size_t>((k % 200) * (rows.size() / 200))].Prefix;
            const int b = k % 5;
            // 100 fields, so that one page walks the whole log.
            const QString grid = QString(QChar(u'A' + k % 10)) + QChar(u'A' + (k / 10) % 10) +
                                 QString::number((k / 100) % 10) + QString::number((k / 1000) % 10);
            log.execute(QStringLiteral("INSERT INTO LOG (Call, Band, freq, Mode, Grid, Entity, Prefix, qth) "
                                       "VALUES (?, ?, ?, 'CW', ?, ?, ?, 'Town')"),
                        {prefix + QString::number(k), QLatin1String(bands[b]), QLatin1String(freqs[b]), grid, prefix,
                         prefix});
            const QString token = u'@' + QLatin1String(bands[b]) + prefix + u'^';
            if (!registry.contains(token))
                registry += u'@' + prefix + u'^' + token;
        }
        log.execute(QStringLiteral("COMMIT"));
        log.close();
        WorkedMults = registry;
        main = new Kestrion;
        ui::detail::add(typeid(Kestrion), main);
        main->UsingDataBase->setText(QStringLiteral("BENCH.LG"));
    }
    ~PlotHome() { platform::Database::releaseKeptReader(); }
    void addSpots(int n)
    {
        platform::Database spots(QStringLiteral("DXSPOT.MDB"));
        spots.execute(QStringLiteral("BEGIN"));
        for (int k = 0; k < n; ++k)
            spots.execute(QStringLiteral("INSERT INTO DXspot (Call, Freq, SDate, STime, Entity) VALUES (?, ?, ?, ?, 'K')"),
                          {QStringLiteral("K%1ABC").arg(k), QStringLiteral("14%1").arg(k % 350, 3, 10, QLatin1Char('0')),
                           QDateTime(QDate(2026, 12, 19), QTime(0, 0)),
                           QTime(0, 0).addSecs(k * 7).toString(QStringLiteral("HH:mm:ss"))});
        spots.execute(QStringLiteral("COMMIT"));
    }
    Kestrion* main = nullptr;
};

void BM_WorldMapShowContacts(benchmark::State& state)
{
    PlotHome home;
    WorldMap* map = ui::form<WorldMap>();
    map->AllPref->setValue(1);
    map->Have->setValue(1);
    for (auto _ : state) {
        map->Command3_Click();
        benchmark::DoNotOptimize(MarkerIndex);
    }
    state.counters["markers"] = MarkerIndex;
}
BENCHMARK(BM_WorldMapShowContacts)->Unit(benchmark::kMillisecond);

void BM_WorldMapGridPage(benchmark::State& state)
{
    PlotHome home;
    WorldMap* map = ui::form<WorldMap>();
    map->ShowG->setValue(1);
    for (auto _ : state) {
        map->Command3->setText(QStringLiteral("Show Contacts"));
        map->PutGrid();
        benchmark::DoNotOptimize(MarkerIndex);
    }
    state.counters["marks"] = MarkerIndex - 1;
}
BENCHMARK(BM_WorldMapGridPage)->Unit(benchmark::kMillisecond);

void BM_WorldMapSpotPlot(benchmark::State& state)
{
    PlotHome home;
    home.addSpots(1000);
    WorldMap* map = ui::form<WorldMap>();
    map->Last1->setValue(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        map->Command5_Click();
        benchmark::DoNotOptimize(map->SpotCount);
    }
}
BENCHMARK(BM_WorldMapSpotPlot)->Arg(1)->Arg(0)->ArgName("page")->Unit(benchmark::kMillisecond);

// 246 markers, each with its leader line to a row at the right.
void BM_WorldMapRepaintMarkersAndLines(benchmark::State& state)
{
    MapHome home;
    WorldMap* map = ui::form<WorldMap>();
    map->Show();
    MarkerIndex = 0;
    for (int k = 0; k <= 245; ++k) {
        map->PutIt(QStringLiteral("K%1").arg(k), -50 + (k % 100), -170 + k * 1.4);
        mapui::MapShape* dot = map->Dot[static_cast<size_t>(k)];
        map->Line1[static_cast<size_t>(k)]->setEnds(mapui::left(dot) + 80, mapui::top(dot) + 100, 10550,
                                                     250 + 23 * k);
        map->Line1[static_cast<size_t>(k)]->show();
    }
    QImage frame(map->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        map->render(&frame);
        benchmark::DoNotOptimize(frame.bits());
    }
}
BENCHMARK(BM_WorldMapRepaintMarkersAndLines)->Unit(benchmark::kMillisecond);

} // namespace
