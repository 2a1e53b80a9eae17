// The rig window's power button, the remote link's buttons and menu items,
// the polling button and the audio streamer items.
#include "rig/window/RIGform.h"

#include "controls/CandyButton.h"
#include "controls/SLD60MDL.h"
#include "core/Kestrion.h"
#include "core/Module.h"
#include "core/startup/StationSettings.h"
#include "modes/ModeWindows.h"
#include "platform/comms/CommPort.h"
#include "platform/Desktop.h"
#include "platform/Files.h"
#include "platform/comms/Socket.h"
#include "rig/window/PanelWindows.h"
#include "rig/setup/PortWindows.h"
#include "rig/window/RigPanel.h"
#include "rig/window/RigPanelRules.h"
#include "rig/cat/RigClient.h"
#include "rig/cat/RigState.h"
#include "station/Chatfrm.h"
#include "ui/Dialogs.h"
#include "ui/Pause.h"

#include <QFileInfo>
#include <QPointer>

namespace {

bool linkConnected(const RIGform& rig) { return rig.Winsock2->State() == platform::Socket::Connected; }

// Clears PowerSwitching however the power steps end.
struct SwitchingGuard
{
    SwitchingGuard() { PowerSwitching = true; }
    ~SwitchingGuard() { PowerSwitching = false; }
    SwitchingGuard(const SwitchingGuard&) = delete;
    SwitchingGuard& operator=(const SwitchingGuard&) = delete;
};

} // namespace

// ---- the power button ----

void RIGform::Command1_MouseDown(int button, int shift, double x, double y)
{
    (void)shift, (void)x, (void)y;
    QPointer<RIGform> self(this);
    PowerOnTicks = 0;
    if (Kestrion::CommandLine.isEmpty() && Shape9->isHidden() && IAAC->isChecked()) {
        ui::msgBox(QStringLiteral("In Setup you have 'I AM A CLIENT' selected but you are not connected to a server"));
        return;
    }
    // The state before the press acts.
    if (rigpanel::speechOpen(*this)) {
        if (rigpanel::isLit(Command1))
            rigpanel::speak(QStringLiteral("Power ON"));
        if (rigpanel::isUnlit(Command1))
            rigpanel::speak(QStringLiteral("Power Off"));
    }
    if (button == 1) {
        InitSent = 0;
        GetDataBusy = 0;
        ManualPowerOff = 0;
        if (ClientMode && !ClientNoticeShown) {
            ClientNoticeShown = true;
            if (Kestrion::CommandLine.isEmpty() && Shape2->isHidden()) {
                ui::msgBox(QStringLiteral("Remote IP is set to ") + LinkHost + u':' + LinkPort +
                           (RemoteServerMode ? QStringLiteral(" and setup is set for FT2000RC in default settings")
                                             : QStringLiteral(" and setup is NOT set for FT2000RC in default settings")));
                if (!self)
                    return;
            }
            for (size_t n = 1; n <= 15; ++n) {
                const QVariant& command = RigDef.SONOFF[n];
                CandyButton* key = CandyButton1[20 + n];
                if (!command.isNull() && command.toString().size() > 1)
                    rigpanel::light(key, true);
                else if (key)
                    key->setEnabled(false);
            }
        }
        if (ClientMode && !RemoteServerMode && !PowerReportReplay && Shape2->isHidden()) {
            // The server switches its rig; this window follows its report.
            if (Shape9->isHidden())
                return;
            if (linkConnected(*this))
                Winsock2->SendData(QStringLiteral("//Command1"));
            EnableEM();
            if (linkConnected(*this))
                EchoBack1(QStringLiteral("DIGITAL"),
                          Module::IsFormVisible<QVKVARIF>() ? QStringLiteral("1") : QStringLiteral("0"));
            return;
        }
        if (PowerOnReplySeen && !PowerButtonUsed)
            return;
        {
            SwitchingGuard switching;
            if (Shape2->isHidden())
                powerOn();
            else
                powerOff();
        }
        if (!self)
            return;
    } else {
        if (ClientMode)
            EchoBack1(QStringLiteral("RESET"), QStringLiteral("1"));
        InitSent = 0;
    }
    ui::DoEvents();
    PowerButtonUsed = true;
}

void RIGform::writePowerString(const QString& text)
{
    const QString family = RigDef.RigType.toUpper();
    const QByteArray bytes = RigPanelRules::powerCommand(text, RigNumber, RigDef.Add, RigDef.RigType);
    if (family == QLatin1String("ICOM")) {
        if (debugShown())
            ui::form<DebugFormF>()->DisplayTX(QString::fromLatin1(bytes));
        if (MSComm1->isOpen())
            MSComm1->output(bytes);
    } else if (MSComm1->isOpen() && !ClientMode) {
        MSComm1->output(bytes);
    }
}

void RIGform::switchOnByTraffic()
{
    if (!Shape2->isHidden() || ManualPowerOff)
        return;
    powerOnByTraffic_ = true;
    Command1_MouseDown(1, 0, 450, 450);
    powerOnByTraffic_ = false;
}

void RIGform::powerOn()
{
    QPointer<RIGform> self(this);
    auto pause = [&self](double seconds) {
        ui::PauseWithEvents(seconds);
        return !self.isNull();
    };
    // A rig that started talking is on already: it needs no time to come up,
    // and it is followed from its first answer.
    const bool talking = powerOnByTraffic_;
    if (PowerButtonUsed)
        SetRig();
    QuietTicks = 0;
    for (int n = 5; n <= 10; ++n) {
        SLD60MDL::Sliders[static_cast<size_t>(n)].Value = 0;
        SLD60MDL::UpdateSlider(n);
    }
    Shape2->show();
    lightDisplay();
    if (!MSComm1->isOpen())
        InitComm(QString());
    Label7[7]->setCaption(QStringLiteral("Auto"));
    if (talking) {
        if (PollOn->isHidden())
            PollingOF();
        SendData(QStringLiteral("XREADMODE"));
        requestFrequency();
    }
    if (!talking && !pause(1))
        return;
    const QString on = RigDef.PowerOn;
    if (MSComm1->isOpen() && !on.isEmpty() && !ClientMode) {
        writePowerString(on);
        if (RigDef.RigType.toUpper() == QLatin1String("ICOM") && !talking && !pause(3))
            return;
    }
    if (!on.isEmpty() && !ClientMode && !talking && !pause(5))
        return;
    if (linkConnected(*this) && ft2000rcClient())
        Winsock2->SendData(QStringLiteral("A0:PS1;\r\n"));
    rigpanel::light(Command1, true);
    // The mode lamps follow the mode caption; the first match wins.
    const QString mode = Mode->Caption();
    const std::pair<const char*, CandyButton*> lamps[] = {{"CW", CW},       {"USB", USB},
                                                          {"LSB", LSB},     {"FM", Command32},
                                                          {"AM", CandyButton1[3]}, {"RTTY", CandyButton1[2]}};
    for (const auto& [text, lamp] : lamps) {
        if (!mode.contains(QLatin1String(text)))
            continue;
        for (const auto& other : lamps)
            rigpanel::light(other.second, other.second == lamp);
        break;
    }
    SetPriv(QString());
    InitSlides();
    Label7[6]->setCaption(QStringLiteral("ALC"));
    if (!pause(0.5))
        return;
    if (RigDef.RigType.toUpper() == QLatin1String("YAESU")) {
        ExpectedReply = QStringLiteral("F");
        SendData(QStringLiteral("XGETFREQ"));
        if (!pause(0.5))
            return;
        ExpectedReply = QStringLiteral("M");
        SendData(QStringLiteral("XREADMODE"));
    }
    if (!pause(0.5))
        return;
    // A rig switched on is polled: polling goes on, and polling switched on
    // meanwhile stays on.
    if (PollOn->isHidden())
        Polling_MouseDown(1, 0, 1, 1);
    pause(0.5);
}

void RIGform::lightDisplay()
{
    // 0 is the dark look of a switched-off rig, which hides the power lamp
    // and shows black on black: a station that never chose a display colour
    // gets the white display the window starts with.
    DisplaySchemeActive = DisplaySchemeSetting != 0 ? DisplaySchemeSetting : 0xFFFFFF;
    ScreenC(QString());
}

bool RIGform::rigConnected() const
{
    if (ClientMode && !RemoteServerMode)
        return !Shape9->isHidden() && linkConnected(*this);
    return MSComm1->isOpen();
}

void RIGform::powerOff()
{
    QPointer<RIGform> self(this);
    ManualPowerOff = 1;
    PowerOffHoldOff = 150;
    DisplaySchemeActive = 0;
    ScreenC(QString());
    if (!RigDef.PowerOff.isEmpty())
        writePowerString(RigDef.PowerOff);
    Shape2->hide();
    rigpanel::light(Command1, false);
    QuietTicks = 40;
    SetBColor();
    if (MSComm1->isOpen())
        MSComm1->close();
    PowerOnReplySeen = 0;
    if (ClientMode && !RemoteServerMode && linkConnected(*this))
        Winsock2->SendData(QStringLiteral("//ShutDown"));
    // An FT2000RC server is told three times, a second apart, and once more.
    const QString off = QStringLiteral("A0:PS0;\r\n");
    if (linkConnected(*this) && ft2000rcClient()) {
        Winsock2->SendData(off);
        ui::PauseWithEvents(1);
        if (!self)
            return;
        Winsock2->SendData(off);
        ui::PauseWithEvents(1);
        if (!self)
            return;
        if (linkConnected(*this))
            Winsock2->SendData(off);
    }
    ui::PauseWithEvents(1);
    if (!self)
        return;
    if (linkConnected(*this) && ft2000rcClient())
        Winsock2->SendData(off);
}

void RIGform::Command1_MouseMove()
{
    rigpanel::tip(Command1, QStringLiteral("Left click to turn rig on and off. Right click to re-initialize rig"));
    rigpanel::mirror(*this, QStringLiteral("Power"));
}

void RIGform::Command1_MouseUp()
{
    QPointer<RIGform> self(this);
    ui::DoEvents();
    if (!self || !rigpanel::speechOpen(*this))
        return;
    rigpanel::speak(rigpanel::isLit(Command1) ? QStringLiteral("Power Button is on") : QStringLiteral("Power Button is off"));
}

// ---- the remote link ----

void RIGform::CandyButton2_Click()
{
    QPointer<RIGform> self(this);
    FT2000RCLoggedIn = false;
    ConnectIT();
    ui::DoEvents();
    if (self && rigpanel::speechOpen(*this))
        rigpanel::speak(Shape9->isHidden() ? QStringLiteral("You are not Connected") : QStringLiteral("You are Connected"));
}

void RIGform::CandyButton2_MouseMove()
{
    if (ServerMode)
        CandyButton2->setToolTip(QStringLiteral("Waiting for connections"));
    if (ClientMode)
        CandyButton2->setToolTip(RemoteServerMode
                                     ? QStringLiteral("Since FT is checked you are going to connect with the FT2000RC server")
                                     : QStringLiteral("Connect with remote server "));
    rigpanel::mirror(*this, QStringLiteral("Connect"));
}

void RIGform::IAAC_Click()
{
    FT2000RCLoggedIn = false;
    linkLampOut();
    if (IAAC->isChecked()) {
        ClientMode = 0;
        IAAC->setChecked(false);
        IAAC->setText(QStringLiteral("I Am A Client"));
        CandyButton2->setCaption(QStringLiteral("Connect"));
        return;
    }
    ui::form<SelectIPPort>()->Show();
}

// ---- polling ----

void RIGform::Polling_MouseDown(int button, int shift, double x, double y)
{
    (void)shift, (void)x, (void)y;
    rigpanel::speakName(*this, button, QStringLiteral("Turn Polling on or off"));
    if (button == 1) {
        PollingOF();
        if (PollOn->isHidden())
            InitSlides();
        return;
    }
    ui::form<AuditSMeter>()->Show();
    if (PollOn->isHidden())
        PollingOF();
}

void RIGform::Polling_Click()
{
    if (rigpanel::clientLinkUp(*this))
        Winsock2->SendData(QStringLiteral("//Polling"));
    if (!rigpanel::speechOpen(*this))
        return;
    if (rigpanel::isLit(Polling))
        rigpanel::speak(QStringLiteral("Polling ON"));
    else if (rigpanel::isUnlit(Polling))
        rigpanel::speak(QStringLiteral("Polling Off"));
}

void RIGform::Polling_MouseMove()
{
    rigpanel::tip(Polling, QStringLiteral("Poll the rig every second. Right click to create SMeter audit file. "));
    rigpanel::mirror(*this, QStringLiteral("Polling"));
}

// ---- chat and the audio streamers ----

void RIGform::Chat_Click()
{
    if (!ClientMode) {
        ui::msgBox(QStringLiteral("This feature is designed to work with Velkaron running on the server"));
        return;
    }
    Chatfrm* chat = ui::form<Chatfrm>();
    chat->Show();
    if (chat->isMinimized())
        chat->showNormal();
    chat->ConnectChat();
}

void RIGform::ADS_Click()
{
    // The program lies in the program folder, its name in any letter case;
    // it is started by its path with no shell.
    const QString program = platform::resolveCase(StreamerProgram);
    QString failure = QStringLiteral("File not found");
    if (QFileInfo(program).isFile()) {
        if (platform::Desktop::startProgram(QFileInfo(program).absoluteFilePath()) != 0)
            return;
        failure = QStringLiteral("Invalid procedure call or argument");
    }
    ui::msgBox(failure + QStringLiteral(" Please make sure quillbeam.exe is in the QVK folder."));
}

void RIGform::ASR_Click()
{
    if (ft2000rcClient()) {
        ui::msgBox(QStringLiteral("Not available in FT2000RC mode"));
        return;
    }
    if (!linkConnected(*this)) {
        ui::msgBox(QStringLiteral("Not Connected"));
        return;
    }
    EchoBack1(QStringLiteral("STARTSTREAMER"), QStringLiteral("1"));
    ui::msgBox(QStringLiteral("A Message has been sent to the server. Please wait for a few seconds before starting "
                              "the audio streamer on this computer."));
}
