// Speed of the short-wave list's Import: a swave.csv of 10,000 lines read
// and stored into an empty ShortW.MDB, and into one that holds every
// station already (each line then rewrites its row).
#include "dialogs/ShortWaveFiles.h"

#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

QString scheduleText(int n)
{
    QString text = QStringLiteral("* a broadcast schedule\r\n");
    for (int i = 0; i < n; ++i)
        text += QStringLiteral("Country %1,\"Station %2, relay\",%3,AM\r\n").arg(i % 180).arg(i).arg(2300 + i * 3);
    return text;
}

void importInto(benchmark::State& state, bool full)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("ShortW.MDB"));
    const QString text = scheduleText(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(file);
        shortwave::createDatabase(file);
        if (full) {
            platform::Database db(file);
            shortwave::importStations(db, shortwave::readImport(text));
        }
        state.ResumeTiming();
        platform::Database db(file);
        benchmark::DoNotOptimize(shortwave::importStations(db, shortwave::readImport(text)));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_ShortWaveImportIntoEmptyList(benchmark::State& state) { importInto(state, false); }
void BM_ShortWaveImportIntoFullList(benchmark::State& state) { importInto(state, true); }
BENCHMARK(BM_ShortWaveImportIntoEmptyList)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShortWaveImportIntoFullList)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
