// The entry screen's send box: every character typed into it is sent at once
// by the keyer route; Enter gives the cursor back to the entry field the
// operator came from; "ESC" in it is handed on as the program's stop request.
// On the digital route the characters go to the digital-mode window's modem,
// and leaving the box ends the transmission (SendBoxDigital).
#include "core/Kestrion.h"
#include "core/Module.h"
#include "core/PLWaitx.h"
#include "core/startup/StationSettings.h"
#include "entry/EntryNeighbours.h"
#include "entry/EntryState.h"
#include "entry/InpScreen.h"
#include "entry/SendBoxDigital.h"
#include "modes/SstvWindowCalls.h"
#include "modes/ModeWindows.h"
#include "modes/ModesState.h"
#include "platform/Convert.h"
#include "rig/window/RIGform.h"
#include "platform/comms/Socket.h"
#include "sending/SendingState.h"
#include "ui/Dialogs.h"
#include "ui/Pause.h"

#include <QElapsedTimer>

namespace {

bool ticked(const ui::CheckBox* box) { return box->Value() == 1; }

template <class F> void attempt(F&& f)
{
    try {
        f();
    } catch (const std::exception&) {
    }
}

double monotonic()
{
    static QElapsedTimer timer;
    if (!timer.isValid())
        timer.start();
    return static_cast<double>(timer.nsecsElapsed()) / 1e9;
}

class SendBoxBinding : public sstvsend::SstvWindowCalls<entry::SendBoxHost>
{
public:
    explicit SendBoxBinding(InpScreen& s) : s_(s) {}
    double secondsOfDay() override { return ui::secondsSinceMidnight(); }
    double monotonicSeconds() override { return monotonic(); }
    void doEvents() override { ui::DoEvents(); }
    QString boxText() override { return s_.SendBox->text(); }
    void setBoxText(const QString& text) override { s_.SendBox->setText(text); }
    void rigCommand(const QString& name) override
    {
        if (RIGform* rig = ui::ifLoaded<RIGform>())
            rig->SendData(name, QString());
    }
    void toggleKeyTransmitter() override { s_.Command29_C(); }
    void modemProperty(int dispId, const QVariant& value) override
    {
        ui::form<QVKVARIF>()->MMVARI.SetProperty(dispId, value);
    }
    void modemQueue(const QString& text) override
    {
        ui::form<QVKVARIF>()->MMVARI.Invoke(ModemControl::kQueueText, text);
    }
    bool remoteConnected() override
    {
        RIGform* rig = ui::ifLoaded<RIGform>();
        return rig && rig->Winsock2->State() == platform::Socket::Connected;
    }
    void remoteSendDigital(const QString& text) override
    {
        if (RIGform* rig = ui::ifLoaded<RIGform>())
            rig->SendDigital(text);
    }

private:
    InpScreen& s_;
};

} // namespace

void InpScreen::SendBox_GotFocus()
{
    SendBox->clear();
    Kestrion* k = ui::ifLoaded<Kestrion>();
    if (k && ticked(k->Practice) && ticked(k->QRN))
        SilenceIt();
}

void InpScreen::SendBox_KeyDown(int& keyCode, int shift)
{
    (void)shift;
    Kestrion* k = ui::ifLoaded<Kestrion>();
    if (k == nullptr)
        return;
    const int speed = k->HScroll1->Value();
    if (keyCode == 33 && speed < 50)
        k->HScroll1->setValue(speed + 1);
    else if (keyCode == 34 && speed > 1)
        k->HScroll1->setValue(speed - 1);
}

void InpScreen::SendBox_KeyPress(int& keyAscii)
{
    Kestrion* k = ui::ifLoaded<Kestrion>();
    if (keyAscii > 0 && keyAscii < 256)
        keyAscii = QChar(keyAscii).toUpper().unicode();
    if (keyAscii == 13) {
        attempt([&] {
            if (k && ticked(k->Practice) && ticked(k->QRN))
                MakeSound();
        });
        BackFromSendBox = kTrue;
        keyAscii = 0;
        QLineEdit* back = nullptr;
        switch (FieldInFocus) {
        case 1: back = ECall; break;
        case 2: back = HisRST; break;
        case 3: back = myRST; break;
        case 7: back = Col7; break;
        case 10: back = Col10; break;
        case 11: back = Col11; break;
        case 12: back = Col12; break;
        default: break;
        }
        if (back) {
            back->setFocus();
            if (FieldInFocus == 12 && Module::IsFormVisible<MemoF>())
                ui::form<MemoF>()->setFocus();
        }
        return;
    }
    if (SSTVWindowActive || k == nullptr)
        return;
    const int code = keyAscii;
    attempt([&] {
        if (ticked(k->RttyKeyer)) {
            SendBoxBinding host(*this);
            entry::typeDigital(QChar(code), host);
        } else if (k->VSynth->Value() != 0) {
            QString spoken = QString(QChar(code));
            k->SendSynth(spoken);
        } else if (k->QRN->Value() != 0) {
            k->sendwave(static_cast<int16_t>(code), conv::Val(k->CWspeed1->text()) / 2.5, 1, 0);
        } else {
            k->SendChar1(static_cast<int16_t>(conv::Val(k->CWspeed->text())), static_cast<int16_t>(code),
                         static_cast<int16_t>(conv::Val(k->SendTone->text())), KeyerOutputMode, 0, CwCalibration);
        }
    });
}

void InpScreen::SendBox_LostFocus()
{
    Kestrion* k = ui::ifLoaded<Kestrion>();
    if (k == nullptr || !ticked(k->RttyKeyer))
        return;
    try {
        SendBoxBinding host(*this);
        entry::leaveDigital(host);
    } catch (const std::exception& e) {
        ui::msgBox(QString::fromUtf8(e.what()));
    }
}

void InpScreen::SendBox_Change()
{
    if (SendBox->text() != QLatin1String("ESC"))
        return;
    if (Kestrion* k = ui::ifLoaded<Kestrion>())
        k->SendBox->setText(QStringLiteral("ESC"));
    attempt([] { ui::unload<PLWaitx>(); });
}

void InpScreen::SendBox_MouseMove()
{
    if (DisplayPrompts)
        SendBox->setToolTip(QStringLiteral("Click Ctrl K to get to this send box. Click enter to return"));
}
