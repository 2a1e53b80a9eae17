// Two device events that reach the main window directly: what the keyer
// port sends back (status bytes, and the letters keyed on its paddle), and mouse-wheel turns over the window, which tune the rig
// one step through the rig window.
#include "core/Kestrion.h"

#include "core/Module.h"
#include "platform/comms/CommPort.h"
#include "rig/window/RIGform.h"
#include "sending/KeyerStatus.h"
#include "sending/SendingState.h"
#include "sending/WinKey.h"

#include <QWheelEvent>

void Kestrion::MSComm1_OnComm()
{
    const QByteArray received = MSComm1->input();
    KeyerReply = QString::fromLatin1(received);
    // Letters keyed on the WinKey's paddle come back as its echo.
    const QString keyed = sending::winkey::paddleEchoText(received);
    if (!keyed.isEmpty() && ui::isLoaded<RIGform>())
        ui::form<RIGform>()->GetWInkey(keyed, CWspeed->text());
    if (KeyerReplyScanning)
        return;
    KeyerReplyScanning = kTrue;
    const QString bytes = KeyerReply;
    KeyerBusy = keyerstatus::scan(bytes, KeyerBusy);
    KeyerReply = keyerstatus::trimmed(KeyerReply);
    KeyerReplyScanning = kFalse;
}

void Kestrion::MouseWheel1_MouseWheel(int rotation)
{
    // The rig window is only tuned when it is open; a turn never opens it.
    if (!Module::IsFormVisible<RIGform>())
        return;
    if (rotation <= 0)
        ui::form<RIGform>()->AdjRight();
    else
        ui::form<RIGform>()->AdjLeft();
}

namespace {

// Wheel turns that no control of the window used for itself.
class WheelEvents : public QObject
{
public:
    explicit WheelEvents(Kestrion& k) : QObject(&k), k_(k) { setObjectName(QStringLiteral("mainEvents")); }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &k_ && event->type() == QEvent::Wheel) {
            k_.MouseWheel1_MouseWheel(static_cast<QWheelEvent*>(event)->angleDelta().y());
            return true;
        }
        return false;
    }

private:
    Kestrion& k_;
};

} // namespace

void Kestrion::bindWheel() { installEventFilter(new WheelEvents(*this)); }
