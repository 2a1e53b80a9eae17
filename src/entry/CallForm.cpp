#include "entry/CallForm.h"

#include "core/Module.h"
#include "core/startup/StartupState.h"
#include "core/startup/StationSettings.h"
#include "lookup/LookupControls.h"
#include "rig/window/RIGform.h"

#include <QEvent>
#include <QKeyEvent>

CallForm::CallForm()
{
    setObjectName(QStringLiteral("CallForm"));
    setWindowTitle(QStringLiteral("Add Spot"));
    setAccessibleName(windowTitle());
    lookupui::useDialogFont(this);
    Label1 = lookupui::label(this, "Label1", QStringLiteral("Enter Call Sign If Known and touch enter"));
    lookupui::place(Label1, 0, 120, 3015, 255);
    Text1 = lookupui::textBox(this, "Text1", QStringLiteral("Call"));
    lookupui::place(Text1, 105, 465, 2655, 495);
    Text1->setMouseTracking(true);
    Text1->installEventFilter(this);
    resize(ui::toPixels(3030), ui::toPixels(1110));
}

CallForm::~CallForm() { Text1->removeEventFilter(this); }

void CallForm::Form_Load()
{
    if (ShuttingDown)
        return;
    RIGform* rig = ui::form<RIGform>();
    setLeft(rig->Left() + 5000);
    setTop(rig->Top() + 2200);
    Module1::SetTopMost(this, -1);
}

void CallForm::UnloadMe() { ui::unload(this); }

void CallForm::Text1_Enter() { ui::form<RIGform>()->UpDateCall(); }

void CallForm::Text1_KeyDown(int keyCode, int shift)
{
    (void)shift;
    if (keyCode == 13)
        Text1_Enter();
}

void CallForm::Text1_MouseMove()
{
    if (DisplayPrompts)
        Text1->setToolTip(QStringLiteral("Can be left blank"));
}

bool CallForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Text1) {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                Text1_KeyDown(13, 0);
                return true;
            }
        } else if (event->type() == QEvent::MouseMove) {
            Text1_MouseMove();
        }
    }
    return ui::Form::eventFilter(watched, event);
}
