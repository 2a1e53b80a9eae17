// Speed of the two panel repaints that run often: the band chart, after
// every band change and every spot click in other windows (20 m, 350
// ticks, alternating with 40 m), and the full repaint from the colour set on every idle path.
// Goal: each under 10 ms on a shown window.
#include "controls/CandyButton.h"
#include "core/startup/StartupState.h"
#include "platform/CurrentFolder.h"
#include "rig/window/RIGform.h"
#include "rig/cat/RigState.h"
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
    platform::setCurrentFolder(dir.path());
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
    platform::setCurrentFolder(previous);
}

void BM_ChartLines(benchmark::State& state)
{
    // 20 m (350 ticks) after 40 m (300): every tick moves or shows.
    onShownRig(state, [](RIGform& rig, size_t i) {
        rig.BandCode = i & 1 ? 40 : 20;
        rig.ChartLines();
    });
}
BENCHMARK(BM_ChartLines)->Unit(benchmark::kMillisecond);

void BM_SetBColor(benchmark::State& state)
{
    // The idle paths' repaint: a lamp and a step button lit since the last
    // one, the colour set unchanged.
    onShownRig(state, [](RIGform& rig, size_t) {
        rig.Command2->setColorButtonUp(static_cast<uint32_t>(ButtonOnColor));
        rig.Command17->setColorButtonUp(static_cast<uint32_t>(ButtonOnColor));
        rig.SetBColor();
    });
}
BENCHMARK(BM_SetBColor)->Unit(benchmark::kMillisecond);

void BM_SetBColorNewSet(benchmark::State& state)
{
    // The chooser's Apply: background and button face both change, so
    // every control of the panel is painted again.
    onShownRig(state, [](RIGform& rig, size_t i) {
        PanelBackColor = i & 1 ? 0x404040 : 0x808080;
        ButtonUpColor = i & 1 ? 0x808080 : 0x606060;
        ButtonOffColor = ButtonUpColor;
        ButtonBrightColor = ButtonUpColor;
        rig.SetBColor();
    });
}
BENCHMARK(BM_SetBColorNewSet)->Unit(benchmark::kMillisecond);

} // namespace
