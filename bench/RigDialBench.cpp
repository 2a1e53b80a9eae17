// Speed of one frequency change on the rig window, which the knob, the
// arrows and the wheel run once per tuning step: the whole chain from a
// write of the frequency box through band, edges, band plan, tuning bar and
// VFO box to the built frequency command (the port write excluded: no port
// is open). Goal: at most 1 ms a change.
#include "core/startup/StartupState.h"
#include "platform/CurrentFolder.h"
#include "rig/cat/DialState.h"
#include "rig/window/RIGform.h"
#include "rig/cat/RigState.h"
#include "ui/Dialogs.h"
#include "ui/Form.h"

#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

void BM_DialChange(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString previous = QDir::currentPath();
    platform::setCurrentFolder(dir.path());
    {
        ui::ScriptedDialogs dialogs;
        ui::ScriptedDialogs::onUnexpected() = [](const QString&) {};
        RIGform* rig = ui::form<RIGform>();
        rig->Show();
        RigWindowActivated = kTrue;
        DisplaySchemeActive = 1;
        RigDef.RigType = QStringLiteral("Kenwood");
        RigDef.SetFreq = QStringLiteral("FA<FREQ11>;");
        rig->Rport->setText(QStringLiteral("2"));
        const QString dials[] = {QStringLiteral("14025.05"), QStringLiteral("14025.10")};
        size_t i = 0;
        for (auto _ : state) {
            rig->FreqDisp->setText(dials[i++ & 1]);
            benchmark::DoNotOptimize(rig->CurFreq);
        }
        ui::resetForms();
    }
    platform::setCurrentFolder(previous);
}
BENCHMARK(BM_DialChange)->Unit(benchmark::kMicrosecond);

} // namespace
