#include "rig/window/RigPanel.h"

#include "controls/CandyButton.h"
#include "controls/ColorMath.h"
#include "core/Module.h"
#include "core/startup/StartupState.h"
#include "platform/Errors.h"
#include "ui/Dialogs.h"
#include "entry/InpScreen.h"
#include "platform/comms/Socket.h"
#include "rig/window/LDisplay.h"
#include "rig/window/RIGform.h"
#include "rig/scan/SMeter.h"
#include "rig/cat/RigState.h"
#include "core/startup/StationSettings.h"
#include "speech/SpeechState.h"
#include "speech/TTSSetup.h"
#include "ui/Twips.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProgressBar>

namespace rigpanel {

namespace {
double face(const CandyButton* b) { return b ? static_cast<double>(b->ColorButtonUp()) : -1; }

int buttonMask(Qt::MouseButtons buttons)
{
    int mask = 0;
    if (buttons & Qt::LeftButton)
        mask |= 1;
    if (buttons & Qt::RightButton)
        mask |= 2;
    if (buttons & Qt::MiddleButton)
        mask |= 4;
    return mask;
}
} // namespace

bool isLit(const CandyButton* b) { return b && face(b) == ButtonOnColor; }
bool isUnlit(const CandyButton* b) { return b && face(b) == ButtonOffColor; }

void light(CandyButton* b, bool on)
{
    if (b)
        b->setColorButtonUp(static_cast<ColorMath::OleColor>(static_cast<int64_t>(on ? ButtonOnColor : ButtonOffColor)));
}

void setBackColor(QWidget* label, uint32_t colour)
{
    label->setProperty("BackColor", colour);
    label->setStyleSheet(QStringLiteral("background: %1; color: black;")
                             .arg(ColorMath::ToQColor(static_cast<ColorMath::OleColor>(colour)).name()));
}

uint32_t backColor(const QWidget* label) { return label->property("BackColor").toUInt(); }

void setLampColour(QWidget* lamp, uint32_t colour)
{
    lamp->setProperty("FillColor", colour);
    lamp->setStyleSheet(QStringLiteral("background: %1; border: 1px solid black; border-radius: %2px;")
                            .arg(ColorMath::ToQColor(static_cast<ColorMath::OleColor>(colour)).name())
                            .arg(lamp->width() / 2));
}

bool voiceLit(const RIGform& rig) { return isLit(rig.Command58); }
bool speechOpen(const RIGform& rig) { return SpeechOn || voiceLit(rig); }
void speak(const QString& text)
{
    // What the start sets on the panel by itself is not said.
    if (StartSpeechHeld == 0)
        ui::form<TTSSetup>()->SPKBX->setText(text);
}

void speakName(const RIGform& rig, int button, const QString& name)
{
    if (button < 7 && speechOpen(rig))
        speak(name);
}

void tip(QWidget* control, const QString& text)
{
    if (DisplayPrompts && control)
        control->setToolTip(text);
}

void mirror(RIGform& rig, const QString& text)
{
    if (!Module::IsFormVisible<LDisplay>())
        return;
    rig.Text6->move(rig.Gauge1->pos());
    rig.Text6->setPlainText(text);
    rig.Text6->show();
    rig.Text6->raise();
}

void hoverLabel(RIGform& rig, QWidget* label, const QString& hint)
{
    rig.SwitchColor(QString());
    if (!Module::IsFormVisible<LDisplay>())
        return;
    setBackColor(label, 0xFFFFFF);
    mirror(rig, hint);
}

void focusEntry()
{
    InpScreen* entry = ui::ifLoaded<InpScreen>();
    if (entry && entry->isVisible() && entry->WindowState() == 0) {
        entry->ReturnToTheEntry();
    }
}

void focusIfPossible(QWidget* control)
{
    if (control && control->isVisible() && control->isEnabled())
        control->setFocus();
}

bool clientLinkUp(const RIGform& rig)
{
    return ClientMode && !RemoteServerMode && rig.Winsock2->State() == platform::Socket::Connected;
}

void onDown(QObject* context, CandyButton* b, std::function<void(int)> handler)
{
    QObject::connect(b, &CandyButton::MouseDown, context, [h = std::move(handler)](qint16 button, qint16, float, float) { h(button); });
}

void onMove(QObject* context, CandyButton* b, std::function<void()> handler)
{
    QObject::connect(b, &CandyButton::MouseMove, context, [h = std::move(handler)](qint16, qint16, float, float) { h(); });
}

void onUp(QObject* context, CandyButton* b, std::function<void()> handler)
{
    QObject::connect(b, &CandyButton::MouseUp, context, [h = std::move(handler)](qint16, qint16, float, float) { h(); });
}

void onClick(QObject* context, CandyButton* b, std::function<void()> handler)
{
    QObject::connect(b, &CandyButton::Click, context, std::move(handler));
}

MouseEvents::MouseEvents(QWidget* control, Handler down, Handler move, Handler up)
    : QObject(control), down_(std::move(down)), move_(std::move(move)), up_(std::move(up))
{
    setObjectName(QString(EventsName));
    control->setMouseTracking(true);
    control->installEventFilter(this);
}

bool MouseEvents::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type t = event->type();
    if (t != QEvent::MouseButtonPress && t != QEvent::MouseMove && t != QEvent::MouseButtonRelease)
        return QObject::eventFilter(watched, event);
    auto* e = static_cast<QMouseEvent*>(event);
    const double x = ui::toTwips(static_cast<int>(e->position().x()));
    const double y = ui::toTwips(static_cast<int>(e->position().y()));
    if (t == QEvent::MouseButtonPress && down_)
        down_(buttonMask(e->button()), x, y);
    else if (t == QEvent::MouseMove && move_)
        move_(buttonMask(e->buttons()), x, y);
    else if (t == QEvent::MouseButtonRelease && up_)
        up_(buttonMask(e->button()), x, y);
    return false;
}

void showError(const std::exception& e)
{
    if (!ShowErrorDetails)
        return;
    const auto* r = dynamic_cast<const platform::RuntimeError*>(&e);
    ui::msgBox(r ? r->description() : QString::fromLocal8Bit(e.what()));
}

uint32_t ole(double value) { return static_cast<uint32_t>(static_cast<int64_t>(value)); }

namespace {
// A panel text box draws through its style sheet, which its colours join.
void styleBox(QWidget* control)
{
    if (!qobject_cast<QLineEdit*>(control))
        return;
    const QVariant back = control->property("BackColor");
    const QVariant fore = control->property("ForeColor");
    QString sheet = QStringLiteral("QLineEdit { padding: 0px; border: 1px solid gray;");
    if (back.isValid())
        sheet += QStringLiteral(" background: %1;").arg(ColorMath::ToQColor(back.toUInt()).name());
    if (fore.isValid())
        sheet += QStringLiteral(" color: %1;").arg(ColorMath::ToQColor(fore.toUInt()).name());
    control->setStyleSheet(sheet + QStringLiteral(" }"));
}

// Keeps the colour in the property and gives it to the palette's roles.
void paint(QWidget* control, const char* property, std::initializer_list<QPalette::ColorRole> roles, double colour)
{
    const uint32_t c = ole(colour);
    const QColor q = ColorMath::ToQColor(c);
    const QVariant held = control->property(property);
    if (held.isValid() && held.toUInt() == c && control->palette().color(*roles.begin()) == q)
        return; // already painted: a repaint of the whole panel changes only what differs
    control->setProperty(property, c);
    QPalette p = control->palette();
    for (QPalette::ColorRole role : roles)
        p.setColor(role, q);
    control->setPalette(p);
    styleBox(control);
}
} // namespace

void setBack(QWidget* control, double colour)
{
    control->setAutoFillBackground(true);
    paint(control, "BackColor", {QPalette::Window, QPalette::Base, QPalette::Button}, colour);
}

void markSpot(QWidget* marker, int32_t fore, int32_t back)
{
    if (!marker->styleSheet().isEmpty())
        marker->setStyleSheet(QString());
    setFore(marker, fore);
    if (back >= 0)
        setBack(marker, back);
}

void setFore(QWidget* control, double colour)
{
    paint(control, "ForeColor", {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}, colour);
}

uint32_t foreColor(const QWidget* control) { return control->property("ForeColor").toUInt(); }

namespace {
constexpr const char* kRigDesignName = "qvkDesignName";
constexpr const char* kRigDesignCaption = "qvkDesignCaption";
} // namespace

void nameForDesignCaption(CandyButton* button, const QString& name)
{
    if (!button)
        return;
    button->setProperty(kRigDesignName, name);
    button->setProperty(kRigDesignCaption, button->Caption().trimmed());
    readByCaption(button);
}

void readByCaption(CandyButton* button)
{
    if (!button || !button->property(kRigDesignName).isValid())
        return;
    const QString caption = button->Caption().trimmed();
    button->setAccessibleName(caption == button->property(kRigDesignCaption).toString() || caption.isEmpty()
                                  ? button->property(kRigDesignName).toString()
                                  : caption);
}

} // namespace rigpanel
