#pragma once
// The main window's side of the RTTY and digital routes (DigitalRoutes.h):
// the send box, the tags, the rig, the desktop, the digital-mode window's
// modem, the remote rig link and HamScope's DDE items. `Host` is a sender's
// host interface deriving from sending::DigitalHost, so that a sender with
// a few calls of its own (the keyer window) binds the shared ones here.
#include "core/Kestrion.h"
#include "core/Module.h"
#include "entry/InpScreen.h"
#include "modes/ModeWindows.h"
#include "modes/SstvWindowCalls.h"
#include "platform/Desktop.h"
#include "platform/comms/Dde.h"
#include "platform/comms/Socket.h"
#include "rig/window/RIGform.h"
#include "sending/DigitalRoutes.h"
#include "ui/Pause.h"

#include <QElapsedTimer>

namespace sending {

// Seconds on a clock of its own that only moves forward.
inline double bindingMonotonic()
{
    static QElapsedTimer timer;
    if (!timer.isValid())
        timer.start();
    return static_cast<double>(timer.nsecsElapsed()) / 1e9;
}

template <class Host = DigitalHost>
class DigitalBindingOn : public sstvsend::SstvWindowCalls<Host>
{
public:
    explicit DigitalBindingOn(Kestrion& k) : k_(k) {}
    double secondsOfDay() override { return ui::secondsSinceMidnight(); }
    double monotonicSeconds() override { return bindingMonotonic(); }
    void doEvents() override { ui::DoEvents(); }
    QString sendBoxText() override { return k_.SendBox->text(); }
    void setSendBoxText(const QString& text) override { k_.SendBox->setText(text); }
    bool practiceTicked() override { return k_.Practice->Value() == 1; }
    QString insertTag(const QString& text, const QString& call, bool keys) override
    {
        return k_.InsertTag(text, call, keys);
    }
    void rigCommand(const QString& name) override
    {
        if (RIGform* rig = ui::ifLoaded<RIGform>())
            rig->SendData(name, QString());
    }
    void toggleKeyTransmitter() override
    {
        if (InpScreen* e = ui::ifLoaded<InpScreen>())
            e->Command29_C();
    }
    void focusBack() override
    {
        if (InpScreen* e = ui::ifLoaded<InpScreen>(); e && Module::IsFormVisible(e))
            e->setFocus();
        else if (k_.SSTab1->currentIndex() == 2)
            k_.TDBgrids1->setFocus();
    }
    bool activateWindow(const QString& title) override { return platform::Desktop::activateWindow(title); }
    bool activateTask(qint64 id) override { return platform::Desktop::activateProcess(id); }
    bool typeKeys(const QString& keys) override { return platform::Desktop::typeKeys(keys); }
    void sstvShowTab2() override { ui::form<QVKSSTVF>()->TabStrip->setCurrentIndex(1); }
    void modemTransmit(bool on) override { ui::form<QVKVARIF>()->MMVARI.SetProperty(ModemControl::kTransmit, on); }
    void modemQueue(const QString& text) override
    {
        ui::form<QVKVARIF>()->MMVARI.Invoke(ModemControl::kQueueText, text);
    }
    int modemWaiting() override { return ui::form<QVKVARIF>()->MMVARI.Property(ModemControl::kQueueCount).toInt(); }
    void modemDrop() override { ui::form<QVKVARIF>()->MMVARI.SetProperty(ModemControl::kQueueCount, 0); }
    void modemPrepareStop() override { ui::form<QVKVARIF>()->MMVARI.SetProperty(ModemControl::kStopped, true); }
    // The window has no speed box yet: the modem's speed of channel 0.
    QString modemSpeedText() override
    {
        return ui::form<QVKVARIF>()->MMVARI.Property(ModemControl::kChannelSpeed, 0).toString();
    }
    QString modemModeText() override { return ui::form<QVKVARIF>()->CBMode[0]->currentText(); }
    bool remoteConnected() override
    {
        RIGform* rig = ui::ifLoaded<RIGform>();
        return rig && rig->Winsock2->State() == platform::Socket::Connected;
    }
    // The remote link's digital text and transmit echo.
    void remoteSendDigital(const QString& text) override
    {
        if (RIGform* rig = ui::ifLoaded<RIGform>())
            rig->SendDigital(text);
    }
    void echoBack(const QString& command, const QString& value) override
    {
        if (RIGform* rig = ui::ifLoaded<RIGform>())
            rig->EchoBack1(command, value);
    }
    std::optional<QString> ddeRequest(const QString& item) override
    {
        return platform::ddeRequest(QStringLiteral("HamScope"), QStringLiteral("LogData"), item);
    }
    bool ddePoke(const QString& item, const QString& value) override
    {
        return platform::ddePoke(QStringLiteral("HamScope"), QStringLiteral("LogData"), item, value);
    }

protected:
    Kestrion& k_;
};

using DigitalBinding = DigitalBindingOn<>;

} // namespace sending
