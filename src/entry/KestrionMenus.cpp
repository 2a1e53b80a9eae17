// The main window's menu commands, look-ups and buttons that start-up, the
// main clock and shutdown call.
#include "core/Kestrion.h"
#include "log/RecordStore.h"

#include "log/LogState.h"
#include "platform/Files.h"
#include "rig/LDisplay.h"
#include "rig/RIGform.h"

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

void Kestrion::Command11_MouseDown(int index, int button, int shift, double x, double y)
{
    (void)shift;
    (void)x;
    (void)y;
    if (index != 7 || button != 1)
        return;
    // "Clear Rec Lock": release this station's record-lock file.
    if (LockFileWritten && Text9->isVisibleTo(this))
        Text9->hide();
    // The notice is the lock folder's file, or for a log on a server this
    // machine's rows of the log's table.
    const QString log = UsingDataBase->text();
    if (LockFileWritten && logstore::recordCheckLine(log)) {
        logstore::clearRecordCheck(log);
        LockFileWritten = 0;
    }
    DispResults(QString());
}
