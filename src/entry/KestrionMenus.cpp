// The main window's menu commands, look-ups and buttons that start-up, the
// main clock and shutdown call.
#include "core/Kestrion.h"
#include "log/RecordStore.h"

#include "log/LogState.h"
#include "platform/Files.h"
#include "rig/window/LDisplay.h"
#include "rig/window/RIGform.h"

#include <QFile>

void Kestrion::MinAllForms()
{
    for (ui::Form* f : ui::loadedForms()) {
        if (f->objectName() == QLatin1String("RIGform") || f->objectName() == QLatin1String("LDisplay"))
            continue;
        if (f->WindowState() != 1)
            f->setWindowStateValue(1);
    }
    MaxAll->setText(QStringLiteral("Show All"));
}

void Kestrion::MaxAllForms()
{
    for (ui::Form* f : ui::loadedForms())
        if (f->WindowState() != 0)
            f->setWindowStateValue(0);
    MaxAll->setText(QStringLiteral("Hide All"));
}

