#include "core/Kestrion.h"

#include "core/StartupState.h"
#include "platform/Convert.h"

Kestrion::Kestrion()
{
    setObjectName(QStringLiteral("Kestrion"));
    setWindowTitle(QStringLiteral("QVK"));
    setAccessibleName(QStringLiteral("QVK"));
    resize(ui::toPixels(9600), ui::toPixels(6495));
}

void Kestrion::Form_Load()
{
    if (ShuttingDown)
        return;
}

void Kestrion::ApplyPosMarks(bool complete)
{
    // The stay-on-top box and the tabs arrive with the main window's controls.
    (void)complete;
}

Kestrion::PosMarks Kestrion::CollectPosMarks() const
{
    // Windows record their open state here as they are built; until then
    // every mark is 0 (not open).
    PosMarks marks;
    marks.value[38] = static_cast<int16_t>(conv::Val(SavedTab));
    marks.value[40] = CmbDevicesIndex;
    marks.value[41] = CmbDevicesIndexDigital;
    marks.value[42] = Cmb1DevicesIndex;
    marks.value[43] = Cmb1DevicesIndexDigital;
    marks.linesRead = 43;
    return marks;
}
