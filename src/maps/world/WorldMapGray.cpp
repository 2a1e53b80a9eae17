// The world map's gray line and its buttons "Gray Line" and "Set".
#include "maps/world/WorldMap.h"

#include "core/Kestrion.h"
#include "core/Module.h"
#include "core/startup/StationSettings.h"
#include "maps/world/GrayLineRules.h"
#include "speech/SpeechState.h"
#include "station/ClockWindows.h"
#include "ui/Dialogs.h"
#include "ui/Pause.h"

void WorldMap::ShowGray1(const QVariant&)
{
    QString date, time;
    if (UTCForm* picker = ui::ifLoaded<UTCForm>(); picker && Module::IsFormVisible(picker)) {
        date = picker->DateText();
        time = picker->TimeText();
    } else if (Kestrion* k = ui::ifLoaded<Kestrion>()) {
        date = k->GMTdate->Caption();
        time = k->GMT->Caption();
    }
    const std::optional<grayline::Drawing> drawing = grayline::draw(date, time);
    if (!drawing) {
        const QString text = QStringLiteral("Invalid Date");
        if (SpeechOn)
            SpeechEcho(text);
        ui::msgBox(text);
        return;
    }
    GrayLine->setLines(drawing->rowTop, {drawing->sunrise, drawing->sunset});
    GrayLine->show();
}

void WorldMap::ShowGray_Click() { ShowGray1(); }

void WorldMap::ShowGray_MouseDown(int button)
{
    if (button == 2 && SpeechOn)
        SpeechEcho(QStringLiteral("Show Gray Line"));
}

void WorldMap::Command7_Click() { ui::form<UTCForm>()->Show(); }

void WorldMap::Command7_MouseDown(int button)
{
    if (button == 2 && SpeechOn)
        SpeechEcho(QStringLiteral("Set"));
}

void WorldMap::Command7_MouseMove()
{
    if (DisplayPrompts)
        Command7->setToolTip(QStringLiteral("Set the date and time of the gray line display"));
}
