// Speed of the world map: the read-out runs on every pointer move (the
// position, the bearing and distance and the sun times, under 50 us), and a
// repaint of a full map (246 markers with their labels, the grid overlay of
// a continent view and the gray-line bars) must stay under one frame
// (16 ms).
#include "core/startup/StationSettings.h"
#include "maps/MapState.h"
#include "maps/MapWindows.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

struct MapHome
{
    QTemporaryDir dir;
    QString previous = QDir::currentPath();
    MapHome() { QDir::setCurrent(dir.path()); }
    ~MapHome()
    {
        ui::resetForms();
        QDir::setCurrent(previous);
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
    MarkerIndex = 0;
    for (int k = 0; k <= 245; ++k)
        map->PutIt(QStringLiteral("JA%1").arg(k), -5 + (k % 60), -40 - (k / 60) * 25 - (k % 7) * 3);
    map->ShowG->setValue(1);
    map->DispGrid();
    for (size_t k = 0; k < map->GrayLine.size(); ++k) {
        mapui::place(map->GrayLine[k], 360 + 220 * double(k), 600 + 80 * double(k), 120, 220);
        map->GrayLine[k]->show();
    }
    QImage frame(map->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        map->render(&frame);
        benchmark::DoNotOptimize(frame.bits());
    }
}
BENCHMARK(BM_WorldMapRepaintFull)->Unit(benchmark::kMillisecond);

} // namespace
