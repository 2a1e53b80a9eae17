#include "dialogs/LastDel.h"

#include "core/Kestrion.h"
#include "core/Module.h"
#include "core/startup/StartupState.h"
#include "entry/InpScreen.h"
#include "lookup/AddressF.h"
#include "lookup/LookupControls.h"
#include "rig/window/RIGform.h"

#include <QEvent>

using lookupui::place;

LastDel::LastDel()
{
    setObjectName(QStringLiteral("LastDel"));
    setWindowTitle(QStringLiteral("Last Deleted"));
    setAccessibleName(windowTitle());
    lookupui::useDialogFont(this);
    setAutoFillBackground(true);
    setStyleSheet(QStringLiteral("LastDel { background: #E0E0E0; }"));
    Label3 = lookupui::label(this, "Label3", QStringLiteral("Last Del:"));
    Label1 = lookupui::label(this, "Label1", QString());
    Label1->setAccessibleName(QStringLiteral("Deleted call"));
    Label2 = lookupui::label(this, "Label2", QString());
    Label2->setAccessibleName(QStringLiteral("Deleted frequency"));
    for (QLabel* value : {Label1, Label2}) {
        value->setStyleSheet(QStringLiteral("background: white;"));
        value->setCursor(Qt::PointingHandCursor);
        value->installEventFilter(this);
    }
    place(Label3, 90, 45, 750, 210);
    place(Label1, 900, 25, 1005, 240);
    place(Label2, 1965, 25, 990, 255);
    resize(ui::toPixels(2985), ui::toPixels(300));
}

LastDel::~LastDel()
{
    Label1->removeEventFilter(this);
    Label2->removeEventFilter(this);
}

void LastDel::Form_Load()
{
    if (ShuttingDown)
        return;
    Module1::SetTopMost(this, -1);
}

void LastDel::Label1_Click() { bringBack(); }

void LastDel::Label2_Click() { bringBack(); }

void LastDel::bringBack()
{
    InpScreen* entry = ui::form<InpScreen>();
    QString empty;
    entry->ClearIt(empty);
    if (Module::IsFormVisible<RIGform>()) {
        RIGform* rig = ui::form<RIGform>();
        rig->FreqDisp->setText(Label2->text());
        rig->FreqDisp->setFocus();
        rig->Command1->setFocus();
    }
    QString call = Label1->text();
    if (call.startsWith(QLatin1Char('#')))
        call = call.mid(1, 255);
    entry->ECall->setText(call);
    if (entry->isVisible()) {
        entry->activateWindow();
        entry->setFocus();
        entry->ECall->setFocus();
    }
    if (Module::IsFormVisible<AddressF>()) {
        QString text = call;
        ui::form<Kestrion>()->FindCl(text);
    }
}

bool LastDel::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == Label1)
            Label1_Click();
        else if (watched == Label2)
            Label2_Click();
    }
    return ui::Form::eventFilter(watched, event);
}
