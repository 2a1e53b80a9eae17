// Speed of the rig link's reader: one arrival of a busy server (slider
// bursts, lamp and echo reports, frequencies, a reconnect's panel state)
// taken apart into its messages. Target: 1,000 mixed messages arriving in
// 50 chunks in under 20 ms, the work growing linearly with the text (the
// /4000 run takes about four times the /1000 run).
#include "rig/cat/LinkInterpreter.h"

#include <benchmark/benchmark.h>

namespace {

QString mixedMessages(int count)
{
    QString text;
    for (int n = 0; n < count; ++n) {
        switch (n % 8) {
        case 0: text += QStringLiteral("//SliderSlider(%1)*%2@@").arg(n % 16 + 1).arg(n % 100); break;
        case 1: text += QStringLiteral("//Freq%1.00@@").arg(14000 + n % 300); break;
        case 2: text += QStringLiteral("//~Command%1,65280@@").arg(n % 6 + 2); break;
        case 3: text += QStringLiteral("//^xSliderOnOff(%1),1@@").arg(n % 15 + 1); break;
        case 4: text += QStringLiteral("//ModeUSB@@"); break;
        case 5: text += QStringLiteral("//Shape2ON"); break;
        case 6: text += QStringLiteral("//^Gauge1,%1@@").arg(n % 30); break;
        default: text += QStringLiteral("//~AGC,Fast@@"); break;
        }
    }
    return text;
}

void BM_LinkArrival(benchmark::State& state)
{
    const QString text = mixedMessages(static_cast<int>(state.range(0)));
    const qsizetype chunk = text.size() / 50 + 1;
    size_t applied = 0;
    for (auto _ : state) {
        riglink::Interpreter in;
        applied = 0;
        for (qsizetype at = 0; at < text.size(); at += chunk) {
            in.append(text.mid(at, chunk));
            applied += in.take().size();
        }
        benchmark::DoNotOptimize(applied);
    }
    state.counters["messages"] = static_cast<double>(applied);
}
BENCHMARK(BM_LinkArrival)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);

} // namespace
