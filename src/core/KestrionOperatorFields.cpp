// The operator field and its log filter, the score panel's bonus and power
// multiplier, and the "Dupe Ignore Band" switch of the main window.
#include "core/Kestrion.h"

#include "contest/definitions/ContestState.h"
#include "core/Module.h"
#include "core/startup/StartupState.h"
#include "entry/InpScreen.h"
#include "log/LogState.h"
#include "platform/Convert.h"

#include <QEvent>
#include <QKeyEvent>
#include <QTimer>

namespace {

class OperatorFieldEvents : public QObject
{
public:
    explicit OperatorFieldEvents(Kestrion& k) : QObject(&k), k_(k) { setObjectName(QStringLiteral("mainEvents")); }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == k_.Op) {
            if (event->type() == QEvent::FocusIn)
                k_.Op_GotFocus();
            else if (event->type() == QEvent::FocusOut)
                k_.Op_LostFocus();
            else if (event->type() == QEvent::KeyPress) {
                const int key = static_cast<QKeyEvent*>(event)->key();
                if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                    k_.Op_KeyPress();
                    return true;
                }
            }
            return false;
        }
        if ((watched == k_.Bonus || watched == k_.PWM) && event->type() == QEvent::FocusOut)
            k_.Bonus_LostFocus();
        return false;
    }

private:
    Kestrion& k_;
};

} // namespace

void Kestrion::bindOperatorFields()
{
    auto* events = new OperatorFieldEvents(*this);
    for (QObject* o : {static_cast<QObject*>(Op), static_cast<QObject*>(Bonus), static_cast<QObject*>(PWM)})
        o->installEventFilter(events);
    connect(OpOnly, &ui::CheckBox::Click, this, [this] { OpOnly_Click(); });
    connect(DupIF, &ui::CheckBox::Click, this, [this] { DupIF_Click(); });
}

void Kestrion::Op_GotFocus()
{
    // Selected after the focus change, or the click that brought the focus
    // would put the cursor back.
    QTimer::singleShot(0, Op, [op = Op] { op->selectAll(); });
    OpOnly->setValue(0);
}

void Kestrion::Op_KeyPress()
{
    if (InpScreen* entry = ui::ifLoaded<InpScreen>(); entry && Module::IsFormVisible(entry))
        entry->ECall->setFocus();
}

void Kestrion::Op_LostFocus()
{
    Op->setText(Op->text().toUpper());
    const QString op = Op->text();
    if (LastOperator.isEmpty())
        LastOperator = op;
    if (LastOperator == op)
        return;
    // A new operator starts the hourly rate afresh.
    LastOperator = op;
    const QString clock = GMT->Caption();
    RateStartMinute = conv::CInt(conv::Val(clock.mid(3, 2)) + conv::Val(clock.mid(6, 2)) / 60.0);
    for (int i = 0; i <= 5; ++i)
        if (HrCnt.has(i))
            HrCnt[i]->clear();
    HrTot->clear();
}

void Kestrion::OpOnly_Click()
{
    // "Total Contacts" counts the log's contacts, whatever part of the log
    // the grid shows.
    ReFresh2(QString());
}

void Kestrion::Bonus_LostFocus()
{
    if (!NoMult)
        if (InpScreen* entry = ui::ifLoaded<InpScreen>())
        {
            QString empty, noKey;
            entry->CalcIt(empty, noKey);
        }
    SaveSt(QString());
}

void Kestrion::PWM_LostFocus() { Bonus_LostFocus(); }

void Kestrion::DupIF_Click() { DupeEachBand = DupIF->Value() == 1 ? kFalse : kTrue; }
