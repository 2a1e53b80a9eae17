// The main window's send box: type-ahead keying of every key typed into it,
// and the program's stop mailbox (the exact text "ESC").
#include "core/Kestrion.h"

#include "core/Module.h"
#include "core/PLWaitx.h"
#include "platform/comms/CommPort.h"
#include "platform/Convert.h"
#include "platform/comms/Socket.h"
#include "rig/setup/PortConfig.h"
#include "rig/setup/PortWindows.h"
#include "rig/window/RIGform.h"
#include "rig/cat/RigState.h"
#include "sending/PttLine.h"
#include "sending/SendingState.h"

#include <QEvent>
#include <QKeyEvent>

namespace {

bool ticked(const ui::CheckBox* box) { return box->Value() == 1; }

// Runs one step of a handler; a step that fails is passed over.
template <class F> void attempt(F&& f)
{
    try {
        f();
    } catch (const std::exception&) {
    }
}

class SendBoxEvents : public QObject
{
public:
    explicit SendBoxEvents(Kestrion& k) : QObject(&k), k_(k) { setObjectName(QStringLiteral("mainEvents")); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != k_.SendBox)
            return false;
        if (event->type() == QEvent::FocusIn) {
            k_.SendBox_GotFocus();
        } else if (event->type() == QEvent::KeyPress) {
            const auto* e = static_cast<QKeyEvent*>(event);
            int code = 0;
            if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
                code = 13;
            else if (e->key() == Qt::Key_Backspace)
                code = 8;
            else if (e->text().size() == 1)
                code = e->text().front().unicode();
            if (code > 0 && code < 256)
                k_.SendBox_KeyPress(code);
        }
        return false;
    }

private:
    Kestrion& k_;
};

} // namespace

void Kestrion::wireSendBox()
{
    SendBox->installEventFilter(new SendBoxEvents(*this));
    connect(SendBox, &QLineEdit::textChanged, this, [this] { SendBox_Change(); });
}

void Kestrion::SendBox_Change()
{
    if (SendBox->text() != QLatin1String("ESC"))
        return;
    if (ClientMode) {
        attempt([] {
            RIGform* rig = ui::ifLoaded<RIGform>();
            if (rig && rig->Winsock2->State() == 7)
                rig->Winsock2->SendData(QStringLiteral("//^ESC") + QStringLiteral(",") + QStringLiteral("1@@"));
        });
        return;
    }
    attempt([] { ui::unload<PLWaitx>(); });
    attempt([] {
        if (Module::IsFormVisible<RIGform>())
            ui::form<RIGform>()->XmitDot1->hide();
    });
    attempt([this] {
        int port = 9;
        const int slot = sending::activeRigPort();
        if (slot >= 0 && slot <= 8) {
            const int n = static_cast<int>(conv::Val(conv::Mid(PortKeyerPort.at(size_t(slot)), 4, 2)));
            if (n > 0)
                port = n;
        }
        bool winKey = true;
        if (port >= 1 && port <= 9) {
            if (ui::ComboBox* device = ui::form<RigSpeedF>()->ComPort.at(size_t(port - 1)))
                winKey = device->Text().toUpper() == QLatin1String("WINKEY");
        }
        if (winKey && MSComm1->isOpen())
            MSComm1->output(ConvertHex(QStringLiteral("0A")));
    });
}

void Kestrion::SendBox_GotFocus()
{
    SendBox->clear();
    FirstKeySent = false;
}

void Kestrion::SendBox_KeyPress(int& keyAscii)
{
    const auto key = [this](int16_t code) {
        SendChar1(static_cast<int16_t>(conv::Val(CWspeed->text())), code,
                  static_cast<int16_t>(conv::Val(SendTone->text())), KeyerOutputMode, 0, CwCalibration);
    };
    attempt([&] {
        if (ticked(VSynth)) {
            QString spoken = QString(QChar(keyAscii)).toUpper();
            SendSynth(spoken);
        } else if (ticked(QRN)) {
            sendwave(static_cast<int16_t>(keyAscii), conv::Val(CWspeed1->text()) / 2.5, 1, 0);
        } else {
            if (XpAdjust && !FirstKeySent) {
                FirstKeySent = true;
                key(32);
            }
            key(static_cast<int16_t>(keyAscii));
        }
    });
}
