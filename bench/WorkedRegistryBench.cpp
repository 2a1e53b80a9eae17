// Membership in a worked registry as a whole-log pass asks it: a registry
// grows to 3,000 tokens (about 20,000 characters), each new token followed
// by a run of tests of tokens already worked and not worked, the way a
// rescan tests each record's zone, country and prefix. Against the same
// questions asked by searching the whole text each time.
#include "contest/scoring/MultRegistry.h"

#include <benchmark/benchmark.h>

namespace {

void BM_WorkedRegistryGrowAndAsk(benchmark::State& state)
{
    const bool whole = state.range(0) != 0;
    for (auto _ : state) {
        QString registry;
        int found = 0;
        for (int i = 0; i < 3000; ++i) {
            registry::record(registry, QStringLiteral("20CW%1").arg(i));
            for (int q = 0; q < 30; ++q) {
                const QString key = QStringLiteral("20CW%1").arg((i * 7 + q * 13) % (i + 40));
                found += whole ? registry.contains(registry::token(key)) : registry::isRecorded(registry, key);
            }
        }
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_WorkedRegistryGrowAndAsk)->Arg(0)->Arg(1)->ArgName("wholeText")->Unit(benchmark::kMillisecond);

} // namespace
