// The rig panel's small text-box handlers: saving the rig keys from the
// offset box, the offset VFO box written back, the function-key note boxes,
// the hint box, the band-plan text on the large display, the transmit
// speech and VFO B's tip.
#include "rig/window/RIGform.h"

#include "controls/CandyButton.h"
#include "core/Module.h"
#include "core/startup/StationSettings.h"
#include "platform/Convert.h"
#include "rig/window/LDisplay.h"
#include "rig/window/RigPanel.h"
#include "ui/Dialogs.h"
#include "ui/Pause.h"

#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPointer>

namespace {

// Keys and focus of a panel box.
class BoxEvents : public QObject
{
public:
    BoxEvents(QWidget* box, std::function<bool(int)> keyDown, std::function<void(bool)> focusOut)
        : QObject(box), keyDown_(std::move(keyDown)), focusOut_(std::move(focusOut))
    {
        setObjectName(QString(rigpanel::EventsName));
        box->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress && keyDown_) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            const int code = key == Qt::Key_Return || key == Qt::Key_Enter ? 13 : key;
            if (keyDown_(code))
                return true;
        } else if (event->type() == QEvent::FocusOut && focusOut_) {
            const Qt::FocusReason why = static_cast<QFocusEvent*>(event)->reason();
            focusOut_(why == Qt::TabFocusReason || why == Qt::BacktabFocusReason);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<bool(int)> keyDown_;
    std::function<void(bool)> focusOut_;
};

} // namespace

void RIGform::connectTextBoxes()
{
    new rigpanel::MouseEvents(Text2, [this](int b, double, double) { Text2_MouseDown(b); }, nullptr, nullptr);
    new BoxEvents(Text3, nullptr, [this](bool byTab) { Text3_LostFocus(byTab); });
    for (int i = 0; i < static_cast<int>(Text5.size()); ++i) {
        QLineEdit* box = Text5[static_cast<size_t>(i)];
        new BoxEvents(
            box,
            [this, i](int code) {
                Text5_KeyDown(i, code);
                return code == 13;
            },
            nullptr);
        new rigpanel::MouseEvents(box, [this, i](int b, double, double) { Text5_MouseDown(i, b); }, nullptr, nullptr);
    }
    new rigpanel::MouseEvents(Text6, nullptr, [this](int, double, double) { Text6_MouseMove(); }, nullptr);
    connect(MsgArea, &QLineEdit::textChanged, this, [this] { MsgArea_Change(); });
    connect(TuneIt, &CandyButton::MouseUp, this, [this] { TuneIt_MouseUp(); });
    new rigpanel::MouseEvents(VFOBText, nullptr, [this](int, double, double) { VFOBText_MouseMove(); }, nullptr);
}

void RIGform::Text2_MouseDown(int button)
{
    if (button != 2)
        return;
    // The operator hears of a save that failed from SaveRig itself.
    if (SaveRig(QString()))
        ui::msgBox(QStringLiteral("Setup Saved"));
}

void RIGform::Text3_LostFocus(bool byTab)
{
    VFO->setText(conv::Str(conv::Val(Text3->text()) - conv::Val(Text2->text())).trimmed());
    if (!byTab)
        rigpanel::focusIfPossible(Command1);
}

void RIGform::Text5_KeyDown(int index, int keyCode)
{
    if (keyCode != 13 || index < 0 || index >= static_cast<int>(Text5.size()))
        return;
    QLineEdit* box = Text5[static_cast<size_t>(index)];
    UpdateRig(QString());
    box->hide();
    EchoBack1(QStringLiteral("TEXT5") + QString::number(index), box->text().trimmed());
}

void RIGform::Text5_MouseDown(int index, int button)
{
    if (button == 2 && index >= 0 && index < static_cast<int>(Text5.size()))
        Text5[static_cast<size_t>(index)]->hide();
}

void RIGform::Text6_MouseMove() { Text6->hide(); }

void RIGform::MsgArea_Change()
{
    if (Module::IsFormVisible<LDisplay>())
        ui::form<LDisplay>()->Text3->setText(MsgArea->text());
}

void RIGform::TuneIt_MouseUp()
{
    QPointer<RIGform> self(this);
    ui::DoEvents();
    if (!self)
        return;
    // The click that follows keys or unkeys: the words name its result.
    if (rigpanel::speechOpen(*this))
        rigpanel::speak(XmitDot1->isHidden() ? QStringLiteral("Transmitting") : QStringLiteral("Transmitter off"));
}

void RIGform::VFOBText_MouseMove() { rigpanel::tip(VFOBText, QStringLiteral("VFO B Frequency")); }
