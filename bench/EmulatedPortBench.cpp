// Speed of the emulated Kenwood rig port's interpreter: outside programs
// poll it several times a second, and each query should be answered in
// under 50 µs. The host does no window work, so the figures are the
// interpreter's own.
#include "rig/cat/EmulatedPort.h"
#include "rig/cat/RigState.h"

#include <benchmark/benchmark.h>

namespace {

class NullHost : public emuport::Host
{
public:
    emuport::PanelState panel() const override { return {14025.5, QStringLiteral("  CW"), false, false}; }
    void answer(const QString& text) override { benchmark::DoNotOptimize(text.size()); }
    void monitor(const QString&) override {}
    void powerOnSeen() override {}
    void tune(const QString& khz) override { benchmark::DoNotOptimize(khz.size()); }
    void showDial(const QString&) override {}
    void setMode(const QString&) override {}
    void send(const QString&) override {}
    void sendStatusLine() override {}
    void applyPanel(const RigReplies::ReplyPanel&) override {}
};

void run(benchmark::State& state, const QString& input, int commands)
{
    NullHost host;
    emuport::RigTexts texts;
    texts.readBack[6] = QStringLiteral("AG0;");
    for (auto _ : state) {
        QString buffer = input;
        emuport::Interpreter(host, texts).run(buffer);
        benchmark::DoNotOptimize(buffer);
    }
    EmulatedPortTransmitting = false;
    state.SetItemsProcessed(state.iterations() * commands);
}

// One poll as hamlib sends it: a single query per arrival.
void BM_EmulatedPortQuery(benchmark::State& state) { run(state, QStringLiteral("IF;"), 1); }
BENCHMARK(BM_EmulatedPortQuery);

// A stream of mixed commands in one arrival: queries, sets, keying, mode,
// readings and commands the port does not take.
void BM_EmulatedPortMixedStream(benchmark::State& state)
{
    const QString stream = QStringLiteral(
        "ID;FA;IF;PS;MD;FR;FB;AI0;FL;FA00014025000;TX;IF;RX;MD02;SM0;KS;AG0128;FB00014030000;FT;"
        "IF00014025000     0000000000020000000;");
    run(state, stream, 20);
}
BENCHMARK(BM_EmulatedPortMixedStream);

} // namespace
