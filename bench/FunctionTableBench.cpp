// Speed of the function memories' file exchange and of the level meter:
// reading RigFunctions.csv into records, importing them into rigfn, and one
// level reading of the rig window's 100 ms tick (a 48 kHz input cut to the
// meter's 800 bytes).
#include "platform/CurrentFolder.h"
#include "platform/sound/AudioWav.h"
#include "platform/sound/MeterBytes.h"
#include "platform/db/RigDatabase.h"
#include "rig/scan/FunctionTableCsv.h"
#include "rig/scan/SoundMeter.h"

#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// n records of the full layout, each over one line.
QString fullText(int n)
{
    QString text;
    for (int i = 0; i < n; ++i) {
        QStringList f;
        for (int k = 1; k <= 9; ++k)
            f << (k == 1 ? QStringLiteral("00060000") : QStringLiteral("_"));
        for (int k = 1; k <= 9; ++k)
            f << (k == 1 ? QStringLiteral("True") : QStringLiteral("False"));
        f << QStringLiteral("Rig %1").arg(i % 7) << QString::number(7000 + i * 0.5, 'f', 2) << QStringLiteral("CW")
          << QStringLiteral("Y") << QStringLiteral("memory, \"%1\"").arg(i);
        for (int k = 1; k <= 5; ++k)
            f << QString::number(k * 10);
        f << fntable::DeleteMarker;
        for (QString& v : f)
            v = u'"' + v.replace(QLatin1String("\""), QLatin1String("\"\"")) + u'"';
        text += f.join(u',') + QStringLiteral("\r\n");
    }
    return text;
}

void BM_ReadFunctionFile(benchmark::State& state)
{
    const QString text = fullText(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const auto records = fntable::readRecords(text, fntable::Layout::Full);
        benchmark::DoNotOptimize(records.size());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ReadFunctionFile)->Arg(5000)->Unit(benchmark::kMillisecond);

void BM_ImportFunctionFile(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString previous = QDir::currentPath();
    platform::setCurrentFolder(dir.path());
    const auto records = fntable::readRecords(fullText(static_cast<int>(state.range(0))), fntable::Layout::Full);
    platform::Database db = platform::rigdb::openRigDatabase(platform::rigdb::databaseName(), true);
    // The first pass adds every row; the timed passes find and update them.
    fntable::importRecords(db, records, fntable::Layout::Full);
    for (auto _ : state)
        benchmark::DoNotOptimize(fntable::importRecords(db, records, fntable::Layout::Full));
    state.SetItemsProcessed(state.iterations() * state.range(0));
    db.close();
    platform::setCurrentFolder(previous);
}
BENCHMARK(BM_ImportFunctionFile)->Arg(500)->Unit(benchmark::kMillisecond);

void BM_MeterPeakOfABlock(benchmark::State& state)
{
    const std::vector<int16_t> block = platform::toneSamples(700, 4800, 48000, 0.4);
    for (auto _ : state)
        benchmark::DoNotOptimize(SoundMeter::peakOf(platform::toMeterBytes(block, 48000, 1, 800), 800));
}
BENCHMARK(BM_MeterPeakOfABlock)->Unit(benchmark::kMicrosecond);

} // namespace
