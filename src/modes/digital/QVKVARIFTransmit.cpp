// The digital-mode window's transmit side: the TX and TXOFF buttons, the
// transmit window whose text the modem takes one character at a time, the
// transmitter keyed by rig command while PttOnOff is 1, and the mirror of it
// all to the serving station when this station is a link client.
#include "core/Kestrion.h"
#include "core/startup/StationSettings.h"
#include "entry/EntryKeys.h"
#include "entry/InpScreen.h"
#include "interchange/Directory.h"
#include "modes/ModeWindows.h"
#include "modes/digital/Reported.h"
#include "rig/cat/RigState.h"
#include "platform/comms/Socket.h"
#include "rig/window/RIGform.h"
#include "ui/Pause.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTimer>
#include <QTextCursor>

using digitalui::linkedClient;

namespace {

void sendData(const QString& command)
{
    if (RIGform* rig = ui::ifLoaded<RIGform>())
        rig->SendData(command);
}

// The stop command every waiting sender watches.
void stopSenders()
{
    if (Kestrion* k = ui::ifLoaded<Kestrion>())
        k->SendBox->setText(QStringLiteral("ESC"));
}

void echoBack(const QString& command, const QString& value)
{
    if (linkedClient())
        ui::form<RIGform>()->EchoBack1(command, value);
}

// Waits the seconds while events run. Measured on the monotonic clock, so a
// wait that spans midnight ends like any other.
void waitSeconds(double seconds)
{
    const double end = ui::monotonicSeconds() + seconds;
    for (double now = ui::monotonicSeconds(); now < end; now = ui::monotonicSeconds())
        ui::clock().waitForEvents(end - now);
}

// The fixed waits of the transmit side, made only away from midnight.
void fixedWait(double seconds)
{
    if (ui::pauseAllowedAt(ui::secondsSinceMidnight()))
        waitSeconds(seconds);
}

void keyOffDelay()
{
    if (DelayKeyOff == 1 && DelayKeySeconds > 0)
        waitSeconds(DelayKeySeconds);
}

void closeChooser()
{
    if (ui::isLoaded<Directory>())
        ui::unload<Directory>();
}

} // namespace

void QVKVARIF::pttOff()
{
    if (PttOnOff != 1)
        return;
    keyOffDelay();
    sendData(QStringLiteral("XBR"));
    sendData(QStringLiteral("XSETBRAVO"));
    if (RfRelayCompensate) {
        InpScreen* s = ui::form<InpScreen>();
        s->Command29_C();
        fixedWait(0.5);
        s->Command29_C();
    }
}

void QVKVARIF::StopXMT()
{
    MMVARI.SetProperty(ModemControl::kTransmit, false);
    closeChooser();
    stopSenders();
    pttOff();
}

void QVKVARIF::BtnTX_Click()
{
    if (BtnTX->isChecked()) {
        Kestrion* k = ui::form<Kestrion>();
        if (k->RttyKeyer->Value() != 1)
            k->RttyKeyer->setValue(1);
        TxSentCount = 0;
        echoBack(QStringLiteral("bTX"), QStringLiteral("1"));
        MMVARI.SetProperty(ModemControl::kTransmit, true);
        if (PttOnOff == 1) {
            keyOffDelay();
            sendData(QStringLiteral("XSETALPHA"));
        }
    } else {
        echoBack(QStringLiteral("bReqRX"), QStringLiteral("1"));
        // The modem takes the typed text a character at a time as it asks
        // for more: what is typed and not yet taken goes to it first, so that
        // the end comes after the whole line.
        const int typed = static_cast<int>(TxWindow->toPlainText().size());
        while (TxSentCount >= 0 && TxSentCount < typed)
            MMVARI_TxTextRequest();
        MMVARI.SetProperty(ModemControl::kStopped, true);
        closeChooser();
        if (PttOnOff == 1) {
            stopSenders();
            pttOff();
        }
    }
}

void QVKVARIF::BtnTXOFF_Click()
{
    if (linkedClient()) {
        echoBack(QStringLiteral("bTX"), QStringLiteral("0"));
        MMVARI.SetProperty(ModemControl::kTransmit, false);
    }
    StopXMT();
}

void QVKVARIF::MMVARI_TxTextRequest()
{
    const QString text = TxWindow->toPlainText();
    if (TxSentCount < 0 || TxSentCount >= text.size())
        return;
    const QString c = text.mid(TxSentCount, 1);
    if (linkedClient())
        ui::form<RIGform>()->SendDigital(c);
    MMVARI.Invoke(ModemControl::kQueueText, c == QLatin1String("\n") ? QStringLiteral("\r") : c);
    ++TxSentCount;
}

void QVKVARIF::MMVARI_TxState(int16_t state)
{
    if (state == 0) {
        TxSentCount = 0;
        TxWindow->clear();
    }
    static const char* const captions[] = {"TX", "RX", "ReqRX", "Wait"};
    BtnTX->setText(state >= 0 && state <= 3 ? QString::fromLatin1(captions[state]) : QStringLiteral("Tone"));
    BtnTX->setChecked(state != 0);
}

void QVKVARIF::TxWindow_KeyPress(int& keyAscii)
{
    if (linkedClient() && PttOnOff == 1)
        sendData(QStringLiteral("XSETALPHA"));
    if (keyAscii == 27) {
        keyAscii = 0;
        StopXMT();
        fixedWait(1);
        sendData(QStringLiteral("XBR"));
        setFocus();
        return;
    }
    if (PttOnOff == 1)
        sendData(QStringLiteral("XSETALPHA"));
    if (!BtnTX->isChecked()) {
        TxSentCount = 0;
        echoBack(QStringLiteral("bTX"), QStringLiteral("1"));
        MMVARI.SetProperty(ModemControl::kTransmit, true);
    }
    QTextCursor caret = TxWindow->textCursor();
    if (MMVARI.Property(ModemControl::kTransmit).toBool() && caret.position() < TxSentCount) {
        caret.movePosition(QTextCursor::End);
        TxWindow->setTextCursor(caret);
    }
    if (keyAscii == 8 && TxWindow->textCursor().position() <= TxSentCount) {
        MMVARI.Invoke(ModemControl::kQueueText, QStringLiteral("\b"));
        if (linkedClient() && ui::form<RIGform>()->Winsock2->State() == platform::Socket::Connected)
            ui::form<RIGform>()->SendDigital(QStringLiteral("\b"));
        TxSentCount = std::max(0, TxWindow->textCursor().position() - 1);
    }
}

void QVKVARIF::TxWindow_GotFocus()
{
    // The emptied window starts counting afresh: with the old count kept,
    // the next characters typed would lie before it and never be sent.
    TxWindow->clear();
    TxSentCount = 0;
}

bool QVKVARIF::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == TxWindow) {
        // Coming back from a menu or another window is not a new start: the
        // text typed and not yet sent stays.
        const auto reason = event->type() == QEvent::FocusIn ? static_cast<QFocusEvent*>(event)->reason() : Qt::OtherFocusReason;
        if (event->type() == QEvent::FocusIn && reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) {
            TxWindow_GotFocus();
        } else if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            int code = key->key() == Qt::Key_Escape      ? 27
                       : key->key() == Qt::Key_Backspace ? 8
                       : key->text().isEmpty()           ? -1
                                                         : key->text().at(0).unicode();
            if (code >= 0) {
                TxWindow_KeyPress(code);
                if (code == 0)
                    return true;
            }
        }
    }
    if (event->type() == QEvent::MouseButtonPress)
        for (size_t i = 0; i < Command7.size(); ++i)
            if (watched == Command7[i]) {
                const Qt::MouseButton button = static_cast<QMouseEvent*>(event)->button();
                if (button == Qt::LeftButton)
                    break; // the button's own press
                QPointer<QVKVARIF> self(this);
                QTimer::singleShot(0, this, [self, i, button] {
                    if (self)
                        self->Command7_MouseDown(static_cast<int>(i), button);
                });
                return true;
            }
    for (int i = 0; i < 2; ++i) {
        QPlainTextEdit* box = RxWindow[static_cast<size_t>(i)];
        if (watched == box->viewport()) {
            if (event->type() == QEvent::MouseButtonPress) {
                RxWindow_MouseDown(i);
            } else if (event->type() == QEvent::MouseButtonRelease) {
                RxWindow_MouseUp(i);
                // The click is handled once the box has placed its caret.
                QPointer<QVKVARIF> self(this);
                QTimer::singleShot(0, this, [self, i] {
                    if (self)
                        self->RxWindow_Click(i);
                });
            }
        } else if (watched == box && event->type() == QEvent::KeyPress) {
            // Tab moves on between the window's controls.
            const int qtKey = static_cast<QKeyEvent*>(event)->key();
            if (qtKey == Qt::Key_Tab || qtKey == Qt::Key_Backtab)
                break;
            int code = entrykeys::virtualKeyOf(qtKey);
            if (code != 0) {
                RxWindow_KeyDown(i, code, 0);
                if (code == 0)
                    return true;
            }
        }
    }
    return ui::Form::eventFilter(watched, event);
}
