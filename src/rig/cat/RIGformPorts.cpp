// The rig port slots 0 to 8 and the rig window's three serial ports: the rig
// port MSComm1, the emulated rig port MSComm2 and the PTT port MSComm3.
#include "rig/window/RIGform.h"
#include "rig/window/RigWindowRules.h"

#include "controls/CandyButton.h"
#include "core/Kestrion.h"
#include "core/Module.h"
#include "core/startup/StartupState.h"
#include "core/startup/StationSettings.h"
#include "platform/comms/CommPort.h"
#include "platform/Convert.h"
#include "platform/Files.h"
#include "platform/comms/Socket.h"
#include "rig/setup/PortConfig.h"
#include "rig/setup/PortWindows.h"
#include "rig/window/RigPanel.h"
#include "rig/cat/RigState.h"
#include "sending/WinKey.h"
#include "speech/SpeechState.h"
#include "speech/TTSSetup.h"
#include "ui/Dialogs.h"
#include "ui/Pause.h"

#include <QFileInfo>
#include <QPointer>
#include <cmath>

namespace {

// The waits after the three frequency requests of a slot selection: long
// enough for a rig at 4800 baud to answer before the next request.
constexpr double FrequencyRequestPauses[] = {0.3, 0.3, 0.05};

const char* const SpokenDigits[] = {"zero", "one", "two", "three", "four", "five", "six", "seven", "eight"};

QColor slotColour(bool selected) { return selected ? QColor(255, 0, 0) : QColor(255, 255, 255); }

bool noRig() { return rigwindow::noRigNamed(RigDef.RigName); }

} // namespace

// ---- Slots ----

void RIGform::markSlot(int slot)
{
    for (int n = 1; n <= 8; ++n) {
        ui::Label* digit = xRig[static_cast<size_t>(n)];
        QPalette p = digit->palette();
        p.setColor(QPalette::WindowText, slotColour(n == slot));
        digit->setPalette(p);
    }
    for (int n = 0; n <= 8; ++n)
        xC[static_cast<size_t>(n)]->setVisible(n == slot);
}

void RIGform::say(const QString& text) { ui::form<TTSSetup>()->SPKBX->setText(text); }

void RIGform::SetC(const QString& slot)
{
    FirstFreqSent = false;
    GenCoverageOn = 0;
    GenDot->hide();
    Nar1->hide();
    VFOA->setColorButtonUp(static_cast<ColorMath::OleColor>(ButtonOnColor));
    VFOB->setColorButtonUp(static_cast<ColorMath::OleColor>(ButtonOffColor));
    Shape29->show();
    Shape30->hide();
    // Only an exact digit marks its slot; anything else (a blank before it,
    // "0") leaves every digit white and every lamp dark.
    int marked = -1;
    for (int n = 1; n <= 8; ++n)
        if (slot == QString::number(n))
            marked = n;
    markSlot(marked);
    for (int n = 0; n <= 8; ++n)
        xC[static_cast<size_t>(n)]->raise();
    Rport->setText(slot.trimmed());
    InitRig(slot.trimmed());
    InitComm(QString());
    // The window may be closed while the selection pauses: it ends then.
    QPointer<RIGform> self(this);
    for (double pause : FrequencyRequestPauses) {
        requestFrequency();
        ui::PauseWithEvents(pause);
        if (!self)
            return;
    }
    if (RigDef.RigType.toUpper() == QLatin1String("KENWOOD")) {
        ui::PauseWithEvents(1);
        if (!self)
            return;
        if (MSComm1->isOpen() && !ClientMode)
            MSComm1->output(QByteArrayLiteral("IF;"));
        ui::PauseWithEvents(1);
        if (!self)
            return;
    }
    SendData(QStringLiteral("XGENOFF"));
    Calculate(QString());
    SetPriv(QString());
    SetLimits(QString());
}

void RIGform::RigChosen()
{
    if (noRig())
        return;
    // A rig is chosen to be followed: polling goes on.
    if (PollOn->isHidden())
        PollingOF();
    if (!MSComm1->isOpen() && !ClientMode)
        InitComm(QString());
    if (!MSComm1->isOpen() || ClientMode)
        return;
    // The dial and mode are read at once, not at the next start.
    SendData(QStringLiteral("XREADMODE"));
    requestFrequency();
}

void RIGform::requestFrequency()
{
    PendingRequestTag = QStringLiteral("F");
    SendData(Shape29->isHidden() ? QStringLiteral("XGETFREQB") : QStringLiteral("XGETFREQ"));
}

void RIGform::xRig_Click(int index)
{
    if (index < 1 || index > 8)
        return;
    if (ClientMode && !RemoteServerMode && Winsock2->State() == platform::Socket::Connected)
        Winsock2->SendData(QStringLiteral("//xRig%1").arg(index));
    ManualPowerOff = 0;
    PowerOnReplySeen = 0;
    // The panel's colours are applied again; the voice button keeps its
    // state, which is the operator's choice and not a colour.
    const bool voice = voiceLit();
    SetBColor();
    if (voice)
        Command58->setColorButtonUp(static_cast<ColorMath::OleColor>(ButtonOnColor));
    InitSent = 0;
    SetC(QString::number(index));
    if (voice)
        say(QStringLiteral("Calm port set to ") + QLatin1String(SpokenDigits[index]));
    if (RigDef.RigName.toUpper().contains(QLatin1String("FT-DX"))) {
        if (MSComm1->isOpen() && !ClientMode)
            MSComm1->output(QByteArrayLiteral("IF;AG0;RG0;MG;PC;SH0;"));
    } else if (MSComm1->isOpen()) {
        SendData(QStringLiteral("XGETFREQ"));
    }
}

void RIGform::xRig0_Click()
{
    if (voiceLit())
        say(QStringLiteral("Calm port set to zero"));
    markSlot(0);
}

void RIGform::Rport_Change()
{
    Kestrion* k = ui::ifLoaded<Kestrion>();
    if (!k || !k->MSComm1->isOpen() || ClientMode)
        return;
    const bool key1 = conv::Val(Rport->text()) == WinKeyKey1Port;
    k->MSComm1->output(sending::winkey::pinConfiguration(key1, WinKey2Sidetone != 0));
}

// ---- Serial ports ----

void RIGform::InitComm(const QString& text)
{
    (void)text;
    if (noRig())
        return;
    if (ClientMode) {
        // The rig is at the server: only the emulated rig is offered here.
        if (Module5::PortExists(EmulatedRigPortNumber))
            InitComm1(QString());
        return;
    }
    if (!Module::IsFormVisible(this) || Rport->text() == QLatin1String("0"))
        return;
    if (openRigPort()) {
        if (rigPortState_ != RigPortState::Fine)
            tellRigPort(QStringLiteral("Rig port ") + MSComm1->label() + QStringLiteral(" is open"), false);
        rigPortState_ = RigPortState::Fine;
    } else {
        rigPortLost(MSComm1->errorText(), false);
    }
    if (Module5::PortExists(EmulatedRigPortNumber))
        InitComm1(QString());
}

bool RIGform::openRigPort()
{
    const QString settings = Rspeed->text().trimmed() + QStringLiteral(",N,8,") + Rstop->text().trimmed();
    if (MSComm1->isOpen())
        MSComm1->close();
    const int port = static_cast<int>(conv::Val(Rport->text()));
    MSComm1->setCommPort(port);
    MSComm1->setSettings(settings);
    // What the rig reports on this port is learnt afresh.
    ModeFromRig = false;
    unansweredPolls_ = 0;
    answeredSincePoll_ = true;
    if (!MSComm1->open())
        return false;
    if (port >= 0 && port <= 8) {
        MSComm1->setRts(RigPortSlots.RtsOn[static_cast<size_t>(port)]);
        MSComm1->setDtr(RigPortSlots.DtrOn[static_cast<size_t>(port)]);
    }
    return true;
}

// ---- the rig port's watch ----

void RIGform::tellRigPort(const QString& text, bool trouble)
{
    if (trouble && text == RigPortNotice)
        return;
    RigPortNotice = trouble ? text : QString();
    setCaption(trouble ? RigDef.RigName + QStringLiteral(" - ") + text : RigDef.RigName);
    // Red while the rig cannot be reached: the lamp still shows that polling is on.
    rigpanel::setLampColour(PollOn, trouble ? 0x0000FF : 0x00FF00);
    PollOn->setToolTip(trouble ? text : QString());
    PollOn->setAccessibleDescription(trouble ? text : QString());
    PortNotice->setText(trouble ? text : QString());
    PortNotice->setToolTip(trouble ? text : QString());
    PortNotice->setAccessibleDescription(trouble ? text : QString());
    PortNotice->setVisible(trouble);
    if (trouble)
        PortNotice->raise();
    if (SpeechOn || voiceLit())
        say(text);
}

void RIGform::rigPortLost(const QString& why, bool wasOpen)
{
    if (MSComm1->isOpen())
        MSComm1->close();
    const bool everOpen = wasOpen && rigPortState_ != RigPortState::Waiting;
    rigPortState_ = RigPortState::Waiting;
    // Why a port could not be opened helps (no such device, no permission);
    // the error of a device that went away says nothing more than that.
    const QString reason = why.trimmed().isEmpty() || everOpen ? QString() : QStringLiteral(" (") + why.trimmed() + u')';
    tellRigPort(QStringLiteral("Rig port ") + MSComm1->label() +
                    (everOpen ? QStringLiteral(" is lost; it is opened again when it is back")
                              : QStringLiteral(" could not be opened") + reason +
                                    QStringLiteral("; it is opened as soon as it is there")),
                true);
}

void RIGform::rigPortAnswered()
{
    answeredSincePoll_ = true;
    unansweredPolls_ = 0;
    if (rigPortState_ == RigPortState::Silent) {
        rigPortState_ = RigPortState::Fine;
        tellRigPort(QStringLiteral("The rig on ") + MSComm1->label() + QStringLiteral(" answers again"), false);
    }
}

void RIGform::countUnansweredPoll()
{
    if (ClientMode || !MSComm1->isOpen())
        return;
    if (!answeredSincePoll_)
        ++unansweredPolls_;
    answeredSincePoll_ = false;
    if (unansweredPolls_ < SilentPolls || rigPortState_ != RigPortState::Fine)
        return;
    // A device that is no longer the one opened is a lost port; the same
    // device with a quiet rig is a rig that does not answer.
    if (!MSComm1->deviceStillThere()) {
        rigPortLost(QStringLiteral("it no longer answers"), true);
        return;
    }
    rigPortState_ = RigPortState::Silent;
    tellRigPort(QStringLiteral("The rig on ") + MSComm1->label() + QStringLiteral(" does not answer"), true);
}

void RIGform::portDeviceChanged(int port)
{
    if (port <= 0)
        return;
    if (Rport->text().trimmed() == QString::number(port) && !ClientMode) {
        // The new device is told, whether it opens or not.
        rigPortState_ = RigPortState::Waiting;
        InitComm(QString());
    } else if (port == EmulatedRigPortNumber) {
        InitComm1(QString());
    }
    // The PTT port is opened afresh by its next use.
    if (MSComm3->isOpen() && MSComm3->commPort() == port) {
        MSComm3->close();
        PttOpenedFor = -1;
    }
}

void RIGform::watchRigPort()
{
    if (noRig() || ClientMode || !Module::IsFormVisible(this) || Rport->text() == QLatin1String("0"))
        return;
    if (MSComm1->isOpen()) {
        if (!MSComm1->deviceStillThere())
            rigPortLost(QStringLiteral("the device is gone"), true);
        return;
    }
    if (rigPortState_ != RigPortState::Waiting)
        return;
    // Tried only once the device is there, so that a missing adapter costs
    // nothing each second.
    const int port = static_cast<int>(conv::Val(Rport->text()));
    const QString device = port > 0 ? platform::CommPort::deviceFor(port) : MSComm1->device();
    if (!QFileInfo::exists(platform::CommPort::systemPath(device)) || !openRigPort())
        return;
    rigPortState_ = RigPortState::Fine;
    tellRigPort(QStringLiteral("Rig port ") + MSComm1->label() + QStringLiteral(" is open again"), false);
    // The conversation starts afresh: the rig's start-up string, then its
    // mode and dial at once.
    InitSent = 0;
    SendData(QStringLiteral("XREADMODE"));
    requestFrequency();
}

void RIGform::InitComm1(const QString& text)
{
    (void)text;
    if (noRig() || EmulatedRigPortNumber == 0 || EmulatedRigPortNumber == 19)
        return;
    if (!Module::IsFormVisible(this) || Rport->text() == QLatin1String("0"))
        return;
    if (MSComm2->isOpen()) {
        // The program on the port loses it: what it keyed is released.
        ReleaseEmulatedPtt();
        MSComm2->close();
    }
    MSComm2->setCommPort(EmulatedRigPortNumber);
    MSComm2->setSettings(QStringLiteral("9600,N,8,1"));
    if (MSComm2->open()) {
        MSComm2->setRts(true);
        MSComm2->setDtr(true);
        return;
    }
    const QString question = QStringLiteral("Unable to open port ") + QString::number(EmulatedRigPortNumber) +
                             QStringLiteral(" (") + MSComm2->device() + QStringLiteral(")") +
                             QStringLiteral(". Possible Conflict. Shall I turn it off?");
    if (ui::msgBox(question, ui::vbYesNo) == ui::vbYes)
        EmulatedRigPortNumber = 19;
}

void RIGform::InitComm3(const QString& text)
{
    (void)text;
    if (!Module::IsFormVisible(this))
        return;
    const int rigPort = static_cast<int>(std::floor(conv::Val(Rport->text())));
    if (rigPort == PttOpenedFor && MSComm3->isOpen())
        return;
    PttOpenedFor = static_cast<int16_t>(rigPort);
    if (rigPort < 0 || rigPort >= static_cast<int>(RigPttPort.size()))
        return;
    const QString entry = RigPttPort[static_cast<size_t>(rigPort)].trimmed();
    if (entry.isEmpty() || entry.toUpper() == QLatin1String("NONE"))
        return;
    if (MSComm3->isOpen())
        MSComm3->close();
    MSComm3->setCommPort(static_cast<int>(conv::Val(entry.right(1))));
    MSComm3->setSettings(QStringLiteral("9600,N,8,1"));
    if (!MSComm3->open()) {
        ui::msgBox(QStringLiteral("PTT port ") + MSComm3->label() + QStringLiteral(": ") + MSComm3->errorText());
        return;
    }
    // The transmitter stays unkeyed.
    MSComm3->setRts(false);
    MSComm3->setDtr(true);
    if (DebugFormF* monitor = ui::ifLoaded<DebugFormF>())
        monitor->setPttLamp(Module::IsFormVisible(monitor) && MSComm3->rts());
}

void RIGform::MSComm1_OnComm() { GetData(QString()); }

void RIGform::MSComm3_OnComm()
{
    // Only the port monitor shows what arrives on the PTT port.
    DebugFormF* monitor = ui::ifLoaded<DebugFormF>();
    if (monitor && Module::IsFormVisible(monitor))
        monitor->DisplayRCV(platform::fromFileText(MSComm3->input()));
}
