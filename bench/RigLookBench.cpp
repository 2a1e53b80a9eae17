// Speed of the two panel repaints that run often: the band chart, after
// every band change and every spot click in other windows (20 m, 350
// ticks), and the full repaint from the colour set on every idle path.
// Goal: each under 10 ms on a shown window.
#include "core/StartupState.h"
#include "rig/RIGform.h"
#include "rig/RigState.h"
#include "ui/Dialogs.h"
#include "ui/Form.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

template <class Step> void onShownRig(benchmark::State& state, Step step)
{
    QTemporaryDir dir;
    const QString previous = QDir::currentPath();
    QDir::setCurrent(dir.path());
    {
        ui::ScriptedDialogs dialogs;
        ui::ScriptedDialogs::onUnexpected() = [](const QString&) {};
        RIGform* rig = ui::form<RIGform>();
        rig->Show();
        size_t i = 0;
        for (auto _ : state) {
            step(*rig, i++);
            // Let the window paint what changed.
            QCoreApplication::processEvents();
        }
        ui::resetForms();
    }
    QDir::setCurrent(previous);
}

void BM_ChartLines(benchmark::State& state)
{
    // Every call hides the whole chart and shows and places 350 ticks again.
    onShownRig(state, [](RIGform& rig, size_t) {
        rig.BandCode = 20;
        rig.ChartLines();
    });
}
BENCHMARK(BM_ChartLines)->Unit(benchmark::kMillisecond);

void BM_SetBColor(benchmark::State& state)
{
    // Alternating background, so every repaint changes the whole panel.
    onShownRig(state, [](RIGform& rig, size_t i) {
        PanelBackColor = i & 1 ? 0x404040 : 0x808080;
        rig.SetBColor();
    });
}
BENCHMARK(BM_SetBColor)->Unit(benchmark::kMillisecond);

} // namespace
