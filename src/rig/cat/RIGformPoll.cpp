// The rig window's poll tick, poll cycle and reply reader. The decoding
// itself is RigReplies.cpp; this file reads the ports and the panel and puts
// what the rig reported back into the controls.
#include "rig/window/RIGform.h"
#include "rig/scan/SMeter.h"

#include "cluster/CommForm.h"
#include "controls/CandyButton.h"
#include "controls/SLD60MDL.h"
#include "core/Kestrion.h"
#include "core/Module.h"
#include "core/startup/StationSettings.h"
#include "entry/EntryNeighbours.h"
#include "platform/comms/CommPort.h"
#include "platform/Convert.h"
#include "platform/Files.h"
#include "platform/comms/Socket.h"
#include "rig/setup/PortWindows.h"
#include "rig/cat/BandPlan.h"
#include "station/NetworkState.h"
#include "log/Modes.h"
#include "entry/EntryState.h"
#include "rig/cat/RigReplies.h"
#include "rig/cat/RigState.h"
#include "rig/window/RigWindowRules.h"
#include "speech/SpeechState.h"
#include "speech/TTSSetup.h"
#include "ui/Dialogs.h"
#include "ui/Pause.h"
#include "ui/Twips.h"

#include <QPointer>
#include <QProgressBar>
#include <QTimeZone>
#include <QTimer>

namespace {

void paint(CandyButton* b, double colour)
{
    if (b)
        b->setColorButtonUp(static_cast<ColorMath::OleColor>(static_cast<int64_t>(colour)));
}
bool ft2000rcClient() { return ClientMode && RemoteServerMode; }

// Clears the reader's busy flag on every way out.
struct BusyGuard
{
    ~BusyGuard() { GetDataBusy = 0; }
};

} // namespace

bool RIGform::freqDispInUse() const { return FreqDisp->hasFocus() || FreqDisp->isModified(); }

QString RIGform::rigContactMode() const
{
    if (!ModeFromRig || !MSComm1->isOpen() || !Module::IsFormVisible(this))
        return QString();
    const QString mode = bandplan::contactModeOf(Mode->Caption());
    Kestrion* k = ui::ifLoaded<Kestrion>();
    const QString digital = k ? logmodes::normal(k->DigiMode->text()) : QString();
    // A digital contact is logged in the digital mode the keyer sends.
    if (mode == QLatin1String("RY"))
        if (k && k->RttyKeyer->Value() == 1 && !digital.isEmpty())
            return k->DigiMode->text().trimmed();
    // A contact in the rig's data mode is logged in the mode WSJT-X reports
    // it is in, else in the digital mode the main window names, unless that
    // is RTTY (the rig's FSK is not in use).
    const bool data = bandplan::modeOfCaption(Mode->Caption()) == bandplan::RigMode::Data;
    if (data && !logmodes::normal(WsjtxMode).isEmpty())
        return logmodes::normal(WsjtxMode);
    if (data && !digital.isEmpty() && digital != QLatin1String("RY"))
        return digital;
    return mode;
}

bool RIGform::dialAwaitsRig() const
{
    return dialFromFile_ && !ClientMode && !rigwindow::noRigNamed(RigDef.RigName) &&
           Rport->text().trimmed() != QLatin1String("0") && !RigDef.GetFreq.trimmed().isEmpty();
}

QString RIGform::dialAwaitedNotice(const QString& kept) const
{
    return QStringLiteral("The rig has not reported its frequency yet: the rig window still shows ") +
           FreqDisp->text().trimmed() + QStringLiteral(" kHz from the last run. The contact was not logged; ") + kept +
           QStringLiteral(". Log it once the rig window shows the rig's frequency, or type the frequency into the rig "
                          "window.");
}

bool RIGform::bytesWaiting() const { return MSComm1->isOpen() && MSComm1->inBufferCount() > 0; }

// ---- the tick ----

void RIGform::RIGGMT_Change()
{
    // 1. The knob's hold-off: polling resumes on the third tick after its release.
    if (PollBusyCountdown > 0) {
        if (PollBusyCountdown == 1)
            PollBusy = false;
        --PollBusyCountdown;
    }
    // 2. A client whose server link has dropped. The lamp goes dark before the
    // box is shown, so that the ticks that come while it is open do not
    // report the drop again.
    if (ClientMode && !Shape9->isHidden() && Winsock2->State() != platform::Socket::Connected) {
        linkLampOut();
        CandyButton2->setCaption(QStringLiteral("Connect"));
        Shape2->hide();
        paint(Command1, ButtonOffColor);
        QuietTicks = 40;
        DisplaySchemeActive = 0;
        SetBColor();
        ScreenC(QString());
        Winsock2->Close();
        ui::msgBox(QStringLiteral("Connection Lost with Server"));
    }
    // 3. The reply hold-off of the frequency senders.
    if (ReplyHoldTicks <= 0)
        ReplyHold = false;
    else
        --ReplyHoldTicks;
    // The rig port lost or waiting for its device.
    watchRigPort();
    // 4. A poll; an FT2000RC client polls only with Force Net Polling.
    if (!PollOn->isHidden() && (ForcePoll || !RemoteServerMode || !ClientMode)) {
        ++PollHoldOff;
        if (PollHoldOff >= 1) {
            QPointer<RIGform> self(this);
            PollRig(conv::Str(PollHoldOff));
            if (!self)
                return;
            if (PollHoldOff >= 1)
                PollHoldOff = 0;
        }
    }
    // 5. The "Add Spot" box keeps the cursor in its call.
    if (CallForm* add = ui::ifLoaded<CallForm>(); add && Module::IsFormVisible(add) && add->isVisible())
        add->Text1->setFocus();
}

void RIGform::PollingOF()
{
    const bool speak = Command58->ColorButtonUp() == static_cast<ColorMath::OleColor>(ButtonOnColor) && SpeechOn;
    const bool on = PollOn->isHidden();
    if (speak)
        ui::form<TTSSetup>()->SPKBX->setText(on ? QStringLiteral("Polling On") : QStringLiteral("Polling Off"));
    PollOn->setVisible(on);
    paint(Polling, on ? ButtonOnColor : ButtonOffColor);
}

// ---- the poll cycle ----

void RIGform::PollRig(const QString& text)
{
    if (PollBusy)
        return;
    QPointer<RIGform> watched(this);
    countUnansweredPoll();
    if (!watched)
        return;
    if (RigDef.RigType.toUpper() == QLatin1String("KENWOOD")) {
        if (!XmitDot1->isHidden()) {
            if (MSComm1->isOpen() && !ClientMode) {
                const QString read = QStringLiteral("RM") + MeterNumber + QStringLiteral(";RM;");
                MSComm1->output(read.toLatin1());
                if (debugShown())
                    ui::form<DebugFormF>()->DisplayTX(read);
            }
        } else {
            // Meter, mode and dial in one go: the answers end in ";" and are
            // read as they arrive, so the dial and mode follow the rig's own
            // knob and buttons whether or not it reports changes by itself.
            SendData(QStringLiteral("XGETSMETER"));
            SendData(QStringLiteral("XREADMODE"));
            if (!KnobMoving && !TuneButtonHeld)
                SendData(pollFrequencyRequest());
        }
        return;
    }
    QPointer<RIGform> self(this);
    auto tuning = [this] {
        if (!KnobMoving && !TuneButtonHeld)
            return false;
        PollHoldOff = -2;
        return true;
    };
    WaitTime = 0.15;
    if (tuning())
        return;
    if (bytesWaiting()) {
        GetData(text);
        return;
    }
    SendData(QStringLiteral("XGETSMETER"));
    PendingRequestTag = QStringLiteral("S");
    ui::PauseWithEvents(WaitTime);
    if (!self)
        return;
    if (bytesWaiting())
        GetData(text);
    ui::PauseWithEvents(WaitTime);
    if (!self || tuning())
        return;
    SendData(QStringLiteral("XREADMODE"));
    // An answer already there is read, and the dial is still asked for: a
    // cycle never ends without reading the frequency.
    if (bytesWaiting())
        GetData(text);
    ui::PauseWithEvents(WaitTime);
    if (!self || tuning())
        return;
    SendData(pollFrequencyRequest());
    SetPriv(text);
}

QString RIGform::pollFrequencyRequest() const
{
    // The dial is the VFO the rig transmits on: VFO B while its lamp is lit,
    // asked for by the rig's own VFO B request. A rig without one reads the
    // VFO in use with its frequency request (the Icom and binary rigs).
    if (!Shape30->isHidden() && !RigDef.ReadFreq.trimmed().isEmpty())
        return QStringLiteral("XGETFREQB");
    return QStringLiteral("XGETFREQ");
}

void RIGform::ClearRcvBuffer(const QString& text)
{
    (void)text;
    if (MSComm1->isOpen())
        MSComm1->input();
}

QDateTime RIGform::NowPlusTZBias() const
{
    // The bias is what is added to local time to give UTC.
    const QDateTime now = ui::clock().now();
    return now.addSecs(-QTimeZone::systemTimeZone().offsetFromUtc(now));
}

// ---- the reply reader ----

RigReplies::ReplyPanel RIGform::readReplyPanel() const
{
    RigReplies::ReplyPanel panel;
    const std::pair<const char*, QFrame*> lamps[] = {{"Shape2", Shape2},   {"Shape29", Shape29}, {"Shape30", Shape30},
                                                     {"XmitDot1", XmitDot1}, {"Shape23", Shape23}, {"Shape8", Shape8},
                                                     {"Nar1", Nar1}};
    for (const auto& [name, lamp] : lamps)
        panel.lamps[QLatin1String(name)] = !lamp->isHidden();
    const std::pair<const char*, ui::ScrollBar*> bars[] = {
        {"AFGain", AFGain}, {"RFGain", RFGain},     {"PGain", PGain},          {"Filter", Filter},        {"KNotch", KNotch},
        {"VOX", VOX},       {"VScroll4", VScroll4}, {"VScroll1(1)", VScroll1[1]}, {"VScroll1(2)", VScroll1[2]}};
    for (const auto& [name, bar] : bars)
        if (bar)
            panel.bars[QLatin1String(name)] = {bar->Min(), bar->Max(), bar->Value(), false};
    panel.lockEnabled = Command41->isEnabled();
    if (Label7[6])
        panel.meterChoice = Label7[6]->Caption();
    return panel;
}

void RIGform::applyReplyPanel(const RigReplies::ReplyPanel& panel)
{
    auto button = [this](const QString& name) -> CandyButton* {
        if (name.startsWith(QLatin1String("CandyButton1("))) {
            const int n = name.mid(13).chopped(1).toInt();
            return n >= 0 && n < static_cast<int>(CandyButton1.size()) ? CandyButton1[static_cast<size_t>(n)] : nullptr;
        }
        const std::pair<const char*, CandyButton*> named[] = {
            {"Command21", Command21}, {"Command54", Command54}, {"VFOA", VFOA},         {"VFOB", VFOB},
            {"TuneIt", TuneIt},       {"Command41", Command41}, {"Command15", Command15}, {"Command42", Command42},
            {"Command2", Command2},   {"Command3", Command3},   {"Command4", Command4}, {"Command5", Command5},
            {"Command6", Command6},   {"Command7", Command7},   {"Command19", Command19}, {"Command20", Command20}};
        for (const auto& [n, b] : named)
            if (name == QLatin1String(n))
                return b;
        return nullptr;
    };
    for (auto it = panel.buttons.cbegin(); it != panel.buttons.cend(); ++it)
        paint(button(it.key()), it.value() ? ButtonOnColor : ButtonOffColor);
    const std::pair<const char*, QFrame*> lamps[] = {{"Shape29", Shape29},   {"Shape30", Shape30}, {"XmitDot1", XmitDot1},
                                                     {"Shape23", Shape23},   {"Shape8", Shape8},   {"Nar1", Nar1}};
    for (const auto& [name, lamp] : lamps)
        if (panel.lamps.contains(QLatin1String(name)))
            lamp->setVisible(panel.lamps.value(QLatin1String(name)));
    if (panel.mode) {
        ModeFromRig = true;
        const bool changed = Mode->Caption() != *panel.mode;
        Mode->setCaption(*panel.mode);
        // The contact being entered takes the mode the rig is in.
        if (changed)
            if (const QString m = rigContactMode(); !m.isEmpty())
                QsoCols[3] = m;
    }
    if (panel.gauge)
        Gauge1->setValue(*panel.gauge);
    if (panel.clarifier)
        Text4->setText(*panel.clarifier);
    if (panel.antenna)
        Text7->setText(*panel.antenna);
    if (panel.barMarkerLeft) {
        Shape5->move(ui::toPixels(*panel.barMarkerLeft), Shape5->y());
        Shape5->show();
    }
    const std::pair<const char*, ui::ScrollBar*> bars[] = {
        {"AFGain", AFGain}, {"RFGain", RFGain},     {"PGain", PGain},          {"Filter", Filter},        {"KNotch", KNotch},
        {"VOX", VOX},       {"VScroll4", VScroll4}, {"VScroll1(1)", VScroll1[1]}, {"VScroll1(2)", VScroll1[2]}};
    for (const auto& [name, bar] : bars) {
        const RigReplies::ScrollValue v = panel.bars.value(QLatin1String(name));
        if (bar && v.written) {
            SlidersFromRig = true;
            bar->setValue(v.value);
            SlidersFromRig = false;
        }
    }
    for (int n : panel.sliderRedraws)
        SLD60MDL::UpdateSlider(n);
    for (const auto& [name, value] : panel.echoes)
        EchoBack(name, value);
    if (panel.vfoB)
        VFOBText->setText(bandplan::dialTextOf(*panel.vfoB).value_or(*panel.vfoB));
    // The dial last: its change runs the frequency chain (band, band plan,
    // entry screen, the contact being entered), which sends nothing back to
    // the rig. A frequency the operator is typing is never overwritten.
    if (panel.dial)
        dialFromFile_ = false;
    if (panel.dial && conv::Val(FreqDisp->text()) != conv::Val(*panel.dial) && !freqDispInUse()) {
        DialFromRig = true;
        FreqDisp->setText(bandplan::dialText(conv::Val(*panel.dial)));
        DialFromRig = false;
    }
    QPointer<RIGform> self(this);
    for (int i = 0; i < panel.powerPresses; ++i) {
        // The reader marks a power-on answer as seen; the press it asks for
        // runs as the press before that mark, or the button would refuse it.
        const bool onPress = panel.powerOnPress && i == 0;
        if (onPress)
            PowerOnReplySeen = 0;
        Command1_MouseDown(1, 0, 450, 450);
        if (onPress)
            PowerOnReplySeen = 1;
        if (!self)
            return;
    }
    for (const QString& command : panel.commands)
        SendData(command);
}

void RIGform::GetData(const QString& text)
{
    if (GetDataBusy)
        return;
    GetDataBusy = 1;
    BusyGuard guard;
    QPointer<RIGform> self(this);
    if (!RigDef.SendAsHex)
        PendingRequestTag.clear();

    QByteArray input;
    if (ft2000rcClient()) {
        QString serverText = text;
        QStringList passOn;
        input = RigReplies::ft2000rcInput(serverText, ForcePoll != 0, passOn).toLatin1();
        for (const QString& answer : passOn)
            writeEmulatedPort(answer);
    } else {
        // What the port holds, collected while more keeps coming; one call
        // takes at most MaxReplyBytes or about a second, the rest waits for
        // the next call.
        const double started = ui::monotonicSeconds();
        while (self && MSComm1->isOpen() && MSComm1->inBufferCount() > 0) {
            input += MSComm1->input();
            // Bytes that come while this reply is read bring no signal of
            // their own: they are the rig's answer to a poll all the same.
            rigPortAnswered();
            // A lone zero byte is line noise from a rig switched off; a whole
            // record of the length asked for is a rig that talks, whatever
            // its last byte (a Yaesu record ending in LSB's 0).
            const bool answer = !input.endsWith('\0') || RigReplies::binaryAnswerComplete(input, ReplyLength);
            if (Shape2->isHidden() && !input.isEmpty() && !input.contains("PS0;") && answer && !AutoPowerDone) {
                AutoPowerDone = 1;
                // The panel is switched on once this answer is read: the
                // dial shows what the rig said at once, not after the
                // switching's waits.
                if (!ManualPowerOff)
                    QTimer::singleShot(0, this, [this] { switchOnByTraffic(); });
            }
            if (input.endsWith(';') || RigReplies::binaryAnswerComplete(input, ReplyLength) ||
                input.size() >= MaxReplyBytes || ui::monotonicSeconds() - started >= MaxReplySeconds)
                break;
            ui::PauseWithEvents(0.05);
        }
        if (!self)
            return;
    }
    if (input.isEmpty() || ReplyHold)
        return;
    if (debugShown())
        ui::form<DebugFormF>()->DisplayRCV(QString::fromLatin1(input));
    // A cluster terminal whose TNC hangs on this port gets what it sent;
    // the port carries no rig then.
    bool tnc = false;
    for (ClusterTerminal* t : {static_cast<ClusterTerminal*>(ui::ifLoaded<CommForm>()),
                               static_cast<ClusterTerminal*>(ui::ifLoaded<commformxx>())}) {
        if (!t || t->UseRig->Value() != 1)
            continue;
        tnc = true;
        QString text = platform::fromFileText(input);
        t->DisplayRCV(text);
        if (!self)
            return;
    }
    if (tnc)
        return;

    RigReplies::ReplyPanel panel = readReplyPanel();
    RigReplies::readReply(input, panel);
    applyReplyPanel(panel);
}
