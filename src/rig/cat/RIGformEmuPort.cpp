// The rig window's emulated Kenwood rig port MSComm2: its events and lamps,
// and the host through which the command interpreter (EmulatedPort.h) reads
// and drives the panel.
#include "rig/window/RIGform.h"

#include "controls/CandyButton.h"
#include "platform/comms/CommPort.h"
#include "platform/Convert.h"
#include "platform/Desktop.h"
#include "rig/cat/BandPlan.h"
#include "rig/cat/EmulatedPort.h"
#include "rig/setup/PortWindows.h"
#include "rig/window/RigPanel.h"
#include "rig/cat/RigState.h"

#include <QPointer>

namespace {

// Colours here keep red in the low byte, the OLE order, so 0x0000FF is red and not blue.
constexpr int kRed = 0x0000FF;
constexpr int kGreen = 0x00C000;

// Clears the reader's busy flag on every way out.
struct BusyGuard
{
    // GetDatax creates the guard only after it has set the flag itself. A nested call that finds
    // the port busy returns before that point, so it can't clear the outer call's flag.
    ~BusyGuard() { EmulatedPortBusy = 0; }
};

} // namespace

// Lives on the stack for one interpreter run. Calls into the form can run code that destroys it,
// so the form is held through a QPointer, which turns null by itself, and is tested again after
// such calls.
class RIGform::EmuPortHost : public emuport::Host
{
public:
    explicit EmuPortHost(RIGform& w) : w_(&w) {}

    emuport::PanelState panel() const override { return w_->emulatedPanel(); }
    void answer(const QString& text) override
    {
        if (w_)
            w_->writeEmulatedPort(text);
    }
    void monitor(const QString& buffer) override
    {
        if (w_ && w_->debugShown())
            ui::form<DebugFormF>()->DisplayRCVx(buffer);
    }
    void powerOnSeen() override
    {
        if (!w_)
            return;
        // The lamp and button change only while the debug window is shown and no power-off
        // hold-off is in force.
        if (!w_->debugShown() || PowerOffHoldOff)
            return;
        w_->Shape2->show();
        w_->Command1->setColorButtonUp(static_cast<ColorMath::OleColor>(static_cast<int64_t>(ButtonOnColor)));
    }
    void tune(const QString& khz) override
    {
        if (!w_)
            return;
        // With the flag at 0 the new text does not count as a reading from the rig; showDial sets
        // it to 1 for the opposite case.
        FreqFromRig = 0;
        w_->FreqDisp->setText(khz);
        if (w_)
            w_->VFOA->setFocus();
    }
    void showDial(const QString& khz) override
    {
        if (!w_)
            return;
        // Raised only around setText, so code that runs during the update sees 1 and later edits
        // see 0 again.
        FreqFromRig = 1;
        w_->FreqDisp->setText(khz);
        FreqFromRig = 0;
    }
    void setMode(const QString& caption) override
    {
        if (!w_)
            return;
        w_->LsbModeFlag = caption.contains(QLatin1String("LSB"));
        w_->UsbModeFlag = caption.contains(QLatin1String("USB"));
        // Whatever is neither LSB nor USB counts as a carrier mode: "CW" and "DATA" both set this
        // flag.
        w_->CarrierModeFlag = !w_->LsbModeFlag && !w_->UsbModeFlag;
        w_->Mode->setCaption(caption);
    }
    void selectMode(const QString& caption) override
    {
        if (!w_)
            return;
        // The rig window's own mode setter: caption, buttons and the rig's
        // mode command.
        const auto mode = bandplan::modeOfCaption(caption);
        // A caption the band plan doesn't know changes only the caption and the flags; none of the
        // window's mode setters runs.
        if (!mode) {
            setMode(caption);
            return;
        }
        switch (*mode) {
        case bandplan::RigMode::USB: w_->SetUpper(); break;
        case bandplan::RigMode::LSB: w_->SetLower(); break;
        case bandplan::RigMode::CW: w_->SetCW(); break;
        case bandplan::RigMode::FM: w_->SetFM(); break;
        case bandplan::RigMode::AM: w_->SetAM(); break;
        case bandplan::RigMode::RTTY: w_->SetRTTY(); break;
        case bandplan::RigMode::Data: w_->SpotMode(QStringLiteral("DATA")); break;
        }
        // Reads back the caption the setter left on the panel instead of reusing the requested
        // one, so the three flags agree with what is displayed.
        if (w_)
            setMode(w_->Mode->Caption());
    }
    void send(const QString& command) override
    {
        if (w_)
            w_->SendData(command);
    }
    void sendStatusLine() override
    {
        if (w_)
            w_->SendFreqx(QStringLiteral("AI"));
    }
    void applyPanel(const RigReplies::ReplyPanel& panel) override
    {
        if (w_)
            w_->applyReplyPanel(panel);
    }
    bool alive() const override { return !w_.isNull(); }

private:
    QPointer<RIGform> w_;
};

emuport::PanelState RIGform::emulatedPanel() const
{
    // isHidden reports an explicit hide, so the state stays right while the whole window is out of
    // view. Transmit is true if the port keyed the rig or the panel's transmit dot is showing.
    return {conv::Val(FreqDisp->text()), Mode->Caption(), !Shape30->isHidden(),
            EmulatedPortTransmitting || !XmitDot1->isHidden()};
}

void RIGform::writeEmulatedPort(const QString& answer)
{
    if (MSComm2->isOpen() && EmulatedPortReady)
        MSComm2->output(answer.toLatin1());
    // The monitor shows the answer even when the port was closed or not ready and nothing was
    // sent.
    if (debugShown())
        ui::form<DebugFormF>()->DisplayTXx(answer);
}

void RIGform::GetDatax(const QString& text)
{
    (void)text;
    // Sending or painting during a run may bring in another receive event; it is turned away here
    // so two interpreters never work on the buffer at once.
    if (EmulatedPortBusy)
        return;
    EmulatedPortBusy = -1;
    BusyGuard guard;
    if (!RigDef.SendAsHex)
        PendingRequestTag.clear();
    // Appends, so a command split over two events can join up behind what is still in the buffer.
    // Latin-1 maps each byte to one character.
    if (MSComm2->isOpen() && MSComm2->inBufferCount() > 0)
        EmulatedPortRxBuffer += QString::fromLatin1(MSComm2->input());
    // Tested after the read, so bytes that arrive while emulation is off are drained and dropped,
    // not replayed when it is switched on.
    if (!EmulatedPortOn) {
        EmulatedPortRxBuffer.clear();
        return;
    }
    emuport::RigTexts texts;
    texts.powerOn = RigDef.PowerOn;
    texts.modeInColumn21 = RigDef.SetFreq.contains(QLatin1String("<FREQ7"));
    // Slots 5 to 10 keep their index on both sides.
    for (size_t n = 5; n <= 10; ++n)
        texts.readBack[n] = RigDef.GSLIDER[n];
    EmuPortHost host(*this);
    emuport::Interpreter(host, texts).run(EmulatedPortRxBuffer);
}

void RIGform::ReleaseEmulatedPtt()
{
    if (!EmulatedPortTransmitting)
        return;
    // Cleared before sending, so a repeated call during SendData returns at once and the command
    // goes out once per keying.
    EmulatedPortTransmitting = false;
    SendData(QStringLiteral("XSETBRAVO"));
}

void RIGform::MSComm2_OnComm()
{
    QPointer<RIGform> self(this);
    try {
        DebugFormF* monitor = ui::ifLoaded<DebugFormF>();
        auto paint = [&monitor](QFrame* DebugFormF::*lamp, double colour) {
            // Without a loaded debug window painting does nothing, while the port handling runs
            // unchanged.
            if (monitor)
                DebugFormF::setLampColor(monitor->*lamp, colour);
        };
        auto lineLamp = [&](QFrame* DebugFormF::*lamp, bool on) { paint(lamp, on ? kGreen : kRed); };
        auto ready = [&] {
            EmulatedPortReady = true;
            paint(&DebugFormF::Shape2, ButtonOnColor);
        };
        // The program on the far end went away: every lamp greys, a
        // transmitter it keyed is released and the port opens afresh.
        auto reopen = [&] {
            for (QFrame* DebugFormF::*lamp : {&DebugFormF::Shape2, &DebugFormF::CD, &DebugFormF::CTS, &DebugFormF::DTR,
                                              &DebugFormF::RTS, &DebugFormF::TD, &DebugFormF::RD, &DebugFormF::DSR})
                paint(lamp, ButtonOffColor);
            ReleaseEmulatedPtt();
            // Releasing the transmitter sends a command, during which the form may go away; the
            // port is opened again only if it survived.
            if (self)
                InitComm1(QString());
        };
        switch (MSComm2->commEvent()) {
        case platform::CommPort::EvReceive:
            ready();
            GetDatax(QString());
            break;
        case platform::CommPort::EvCd: {
            const bool cd = MSComm2->cdHolding();
            lineLamp(&DebugFormF::CD, cd);
            if (cd) {
                ready();
            } else {
                MSComm2->close();
                // Dropped before reopen, so answers are held back from the port until a later
                // event calls ready.
                EmulatedPortReady = false;
                reopen();
            }
            break;
        }
        case platform::CommPort::EvCts:
            lineLamp(&DebugFormF::CTS, MSComm2->ctsHolding());
            break;
        case platform::CommPort::EvDsr: {
            const bool dsr = MSComm2->dsrHolding();
            lineLamp(&DebugFormF::DSR, dsr);
            // fldigi holds its port without DSR: the port stays in use.
            if (dsr || platform::Desktop::isRunning(QStringLiteral("fldigi")))
                ready();
            else
                reopen();
            break;
        }
        default:
            break;
        }
    } catch (const std::exception&) {
        // Exceptions stop here and leave only this flag, so none reaches the code that raised the
        // event.
        EmulatedPortFailed = true;
    }
}
