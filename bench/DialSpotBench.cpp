// Speed of the look for a spot at the dial, which the rig window runs on
// every frequency change while spots fill the call field (CHGSKIM=YES), so
// once per tuning step: RIGform.FindSpot over a spot table of 10,000 spots
// spread over the HF bands, the dial stepping between a spotted and an
// unspotted frequency. Goal: at most 2 ms a call.
#include "core/startup/StationSettings.h"
#include "log/LogDatabase.h"
#include "platform/CurrentFolder.h"
#include "platform/db/Database.h"
#include "rig/window/RIGform.h"
#include "ui/Dialogs.h"
#include "ui/Form.h"

#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

void BM_FindSpot(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString previous = QDir::currentPath();
    platform::setCurrentFolder(dir.path());
    SpotPath.clear();
    logdb::createSpotDatabase(QStringLiteral("DXSPOT.MDB"));
    {
        platform::Database db(QStringLiteral("DXSPOT.MDB"));
        db.BeginTrans();
        const double bands[][2] = {{1800, 2000}, {3500, 4000}, {7000, 7300}, {14000, 14350}, {21000, 21450}, {28000, 29700}};
        for (int i = 0; i < 10000; ++i) {
            const auto& b = bands[i % 6];
            const double f = b[0] + (i * 37 % 1000) * (b[1] - b[0]) / 1000.0;
            db.execute(QStringLiteral("INSERT INTO DXspot (Call, Freq) VALUES (?, ?)"),
                       {QStringLiteral("K%1AB").arg(i), QString::number(f, 'f', 1)});
        }
        db.CommitTrans();
        db.close();
    }
    {
        ui::ScriptedDialogs dialogs;
        ui::ScriptedDialogs::onUnexpected() = [](const QString&) {};
        RIGform* rig = ui::form<RIGform>();
        const QString dials[] = {QStringLiteral("14025.90"), QStringLiteral("14026.33")};
        size_t i = 0;
        for (auto _ : state) {
            rig->FreqDisp->blockSignals(true);
            rig->FreqDisp->setText(dials[i++ & 1]);
            rig->FreqDisp->blockSignals(false);
            rig->FindSpot();
        }
        ui::resetForms();
    }
    platform::setCurrentFolder(previous);
}
BENCHMARK(BM_FindSpot)->Unit(benchmark::kMicrosecond);

} // namespace
