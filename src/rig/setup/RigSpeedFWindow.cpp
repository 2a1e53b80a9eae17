// The configuration window's load and close, its buttons, the keyer port,
// WinKey output and paddle port choices, the switches and timing boxes, the
// tabs' focus walks, help texts, speech echo and tool tips.
#include "rig/setup/RigSpeedF.h"

#include <QSignalBlocker>

#include "cluster/CommForm.h"
#include "core/Kestrion.h"
#include "core/Module.h"
#include "core/startup/StartupState.h"
#include "core/startup/StationSettings.h"
#include "platform/Convert.h"
#include "platform/Files.h"
#include "platform/db/RigDatabase.h"
#include "rig/setup/PortConfig.h"
#include "rig/window/RIGform.h"
#include "rig/cat/RigState.h"
#include "speech/SpeechState.h"
#include "speech/TTSSetup.h"
#include "station/StationWindows.h"
#include "ui/Dialogs.h"
#include "ui/Pause.h"

#include <QButtonGroup>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QXmlStreamReader>
#include <cmath>
#include <exception>

namespace {

size_t at(int n) { return static_cast<size_t>(n); }

// The speed options in the order their captions are compared.
constexpr int SpeedOptions[] = {1, 2, 3, 4, 5, 6, 19, 20, 21, 26, 27, 28};
// The rig port option of COM n (index n), and "None" at 0.
constexpr int PortOptions[] = {11, 7, 8, 9, 10, 12, 13, 14, 15};

// The spoken word of each keyer port option.
const char* const KeyerWords[] = {"COM 1", "COM 2", "COM 3", "L P T 1", "L P T 2", "none",
                                  "Use Rig Port", "COM 4", "Com 5", "Com 6", "Com 7", "Com 8"};
// The COM number of each keyer port option, 0 for the others.
constexpr int KeyerComPort[] = {1, 2, 3, 0, 0, 0, 0, 4, 5, 6, 7, 8};

// The first text of each element of the answer file that is named `name`.
QString firstElementText(const QString& file, const QString& name, bool& found)
{
    found = false;
    QFile xml(platform::resolveCase(file));
    if (!xml.open(QIODevice::ReadOnly))
        return {};
    QXmlStreamReader reader(&xml);
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == name) {
            const QString text = reader.readElementText(QXmlStreamReader::IncludeChildElements);
            found = !reader.hasError();
            return text;
        }
    }
    return {};
}

// The COM number an entry such as "COM3" names; 0 for "NONE", "LPT1", an
// empty entry or anything else.
int comPortOf(const QString& entry)
{
    const QString e = entry.trimmed().toUpper();
    if (!e.startsWith(QLatin1String("COM")))
        return 0;
    const double n = conv::Val(e.mid(3, 2));
    return n >= 1 && n <= 99 && n == std::floor(n) ? static_cast<int>(n) : 0;
}

} // namespace

void RigSpeedF::speak(const QString& text) const
{
    if (SpeechOn)
        ui::form<TTSSetup>()->SPKBX->setText(text);
}

// ---- Load and close ----

void RigSpeedF::Form_Load()
{
    if (ShuttingDown)
        return;
    ConfigWindow.InitKeyerOnClose = false;
    Module1::SetTopMost(this, -1);

    bool found = false;
    if (platform::existsNoCase(QStringLiteral("QRZKEY.XML"))) {
        const QString key = firstElementText(QStringLiteral("QRZKEY.XML"), QStringLiteral("Key"), found);
        if (found)
            QRZKey1->setText(key);
        const QString sub = firstElementText(QStringLiteral("QRZKEY.XML"), QStringLiteral("SubExp"), found);
        if (found)
            QRZSub->setText(sub);
    }

    ConfigWindow.DiscardOnClose = true;
    InitCombo(QString());
    choose(Option18[0]);

    // The windows whose boxes the settings go into, loaded without showing them.
    ui::form<CommForm>();
    ui::form<AntContF>();
    RIGform* rig = ui::form<RIGform>();

    readKeys();

    for (int o : SpeedOptions)
        if (Option[at(o)]->text() == rig->Rspeed->text())
            choose(Option[at(o)]);
    for (int p = 0; p <= 8; ++p)
        if (rig->Rport->text() == QString::number(p))
            choose(Option[at(PortOptions[p])]);

    // The rig's row, the packet row and the rotator row.
    const int p = static_cast<int>(std::floor(conv::Val(rig->Rport->text())));
    if (p >= 1 && p <= 8) {
        setRow(p, xrigRead_);
        RigPortSlots.Speed[at(p)] = rig->Rspeed->text();
    }
    CommForm* packet = ui::form<CommForm>();
    const int k = static_cast<int>(std::floor(conv::Val(packet->Cport->text())));
    if (!packet->Cport->text().isEmpty() && k >= 1 && k <= 8) {
        ComPort[at(k - 1)]->setText(QStringLiteral("PACKET"));
        RigPortSlots.Speed[at(k)] = packet->Cspeed->text();
    }
    AntContF* antenna = ui::form<AntContF>();
    const int a = static_cast<int>(std::floor(conv::Val(antenna->Rport->text())));
    if (!antenna->Rport->text().isEmpty() && a >= 1 && a <= 8) {
        ComPort[at(a - 1)]->setText(QStringLiteral("ANTENNA"));
        RigPortSlots.Speed[at(a)] = antenna->Rspeed->text();
        RigPortSlots.StartBit[at(a)] = antenna->Rstart->text();
        RigPortSlots.StopBit[at(a)] = antenna->Rstop->text();
    }

    Speed_AdjX->setText(CwOffsetText);
    Paddle_AdjX->setText(PaddleOffsetText);

    if (Kestrion* main = ui::ifLoaded<Kestrion>()) {
        for (int i = 0; i <= 2; ++i)
            if (main->Option5[i]->isChecked())
                choose(Option41[at(i)]);
        USEQRZ->setValue(main->USEQRZ->Value() == 1 ? 1 : 0);
        UseP->setValue(main->UseP[0]->Value() == 1 ? 1 : 0);
    }
    XPser->setValue(KeyerInvert == 1 ? 1 : 0);
    ConfigWindow.Loaded = true;

    if (isVisible())
        walkFocus({KEYMODEx, SideToneF, HangTimex, Command3});
}

void RigSpeedF::Form_Activate()
{
    if (EmulatedRigPortNumber == 0 || EmulatedRigPortNumber == 19) {
        EmulatedRigPortNumber = 19;
        choose(Option24[10]);
    }
}

void RigSpeedF::Form_Unload(int& cancel)
{
    (void)cancel;
    if (!isVisible())
        return;
    if (ConfigWindow.DiscardOnClose) {
        ConfigWindow.DiscardOnClose = false;
        return;
    }
    ConfigWindow.Loaded = false;
    QPointer<RigSpeedF> self(this);
    // Every step goes on past a failing one.
    auto step = [](const std::function<void()>& work) {
        try {
            work();
        } catch (const std::exception&) {
        }
    };
    RIGform* rig = ui::form<RIGform>();
    step([&] {
        for (int p = 1; p <= 8; ++p)
            if (Option[at(PortOptions[p])]->isChecked())
                rig->Rport->setText(QString::number(p));
        ui::DoEvents();
    });
    step([&] {
        for (int o : SpeedOptions)
            if (Option[at(o)]->isChecked())
                rig->Rspeed->setText(Option[at(o)]->text());
    });
    const int p = static_cast<int>(std::floor(conv::Val(rig->Rport->text())));
    step([&] {
        if (p >= 1 && p <= 8 && self) {
            walking_ = true;
            ComPort[at(p - 1)]->setFocus();
            walking_ = false;
            ComPort_GotFocus(p - 1);
        }
        ConfigWindow.SelectedPort = static_cast<int16_t>(p >= 0 && p <= 8 ? p : 0);
        ui::DoEvents();
        if (p >= 1 && p <= 8 && self)
            RigDef.RigName = ComPort[at(p - 1)]->Text();
    });
    step([&] {
        rig->SetRig();
        ui::DoEvents();
    });
    if (self)
        step([&] { writeKeys(); });
    step([&] {
        rig->InitComm(QString());
        rig->RigChosen();
    });
    step([&] {
        // Only a COM port is a keyer port that can be opened; "NONE", an
        // empty entry or a parallel port opens nothing.
        const int keyer = p >= 0 && p <= 8 ? comPortOf(PortKeyerPort[at(p)]) : 0;
        if (ConfigWindow.InitKeyerOnClose && keyer > 0)
            if (Kestrion* main = ui::ifLoaded<Kestrion>())
                main->OpenPort(keyer);
    });
    ConfigWindow.ClosingFromSave = false;
}

void RigSpeedF::Form_KeyDown(int keyCode)
{
    if (keyCode == 27 || keyCode == 113)
        UnloadMe();
}

void RigSpeedF::UnloadMe() { ui::unload(this); }

void RigSpeedF::refreshRigLists()
{
    const QStringList words{QStringLiteral("NONE"),   QStringLiteral("PADDLE"), QStringLiteral("ANTENNA"),
                            QStringLiteral("PACKET"), QStringLiteral("Winkey"), QStringLiteral("PTT")};
    QStringList rigs;
    try {
        platform::Database db = platform::rigdb::openRigDatabase(platform::rigdb::databaseName());
        rigs = platform::rigdb::rigNames(db);
    } catch (const std::exception&) {
        // Without the rig definitions the rows offer the device words alone.
    }
    for (size_t i = 0; i < 8; ++i) {
        const QSignalBlocker quiet(ComPort[i]);
        const QString text = ComPort[i]->Text();
        ComPort[i]->Clear();
        for (const QString& item : words + rigs)
            ComPort[i]->AddItem(item);
        ComPort[i]->setText(text);
    }
}

void RigSpeedF::InitCombo(const QString& text)
{
    (void)text;
    if (ConfigWindow.ClosingFromSave)
        return;
    refreshRigLists();
    for (int n = 1; n <= 8; ++n) {
        ComPort[at(n - 1)]->setText(QStringLiteral("NONE"));
        RigPortSlots.Rig[at(n)] = QStringLiteral("NONE");
        RigPortSlots.Speed[at(n)] = QStringLiteral("9600");
        RigPortSlots.StartBit[at(n)] = QStringLiteral("1");
        RigPortSlots.StopBit[at(n)] = QStringLiteral("1");
    }
}

void RigSpeedF::closeBySave(bool initKeyer, bool fromPortTab)
{
    ConfigWindow.DiscardOnClose = false;
    if (initKeyer)
        ConfigWindow.InitKeyerOnClose = true;
    if (fromPortTab)
        ConfigWindow.ClosingFromSave = true;
    UnloadMe();
}

void RigSpeedF::Command1_Click() { closeBySave(true, true); }
void RigSpeedF::Command3_Click() { UnloadMe(); }
void RigSpeedF::Command4_Click() { closeBySave(false, false); }
void RigSpeedF::Command5_Click() { closeBySave(false, false); }
void RigSpeedF::Command6_Click() { closeBySave(true, false); }
void RigSpeedF::Command9_Click() { closeBySave(false, false); }

void RigSpeedF::Command14_Click()
{
    ConfigWindow.DiscardOnClose = false;
    if (Kestrion* main = ui::ifLoaded<Kestrion>()) {
        const QString work;
        main->SaveSet(work);
    }
    UnloadMe();
}

void RigSpeedF::Command8_Click() { GetQRZS(); }

// ---- Keyer port, WinKey outputs, paddle port ----

void RigSpeedF::Option40_Click(int index)
{
    if (index < 0 || index > 11)
        return;
    speak(QStringLiteral("Keyer Port ") + QLatin1String(KeyerWords[index]) + QStringLiteral("ON"));
    const size_t s = at(ConfigWindow.SelectedPort >= 0 && ConfigWindow.SelectedPort <= 8 ? ConfigWindow.SelectedPort : 0);
    const int com = KeyerComPort[index];
    if (com > 0) {
        if (com == ConfigWindow.SelectedPort) {
            ui::msgBox(QStringLiteral("You can not set the keyer port the same as the rig port"));
            PortKeyerPort[s] = QStringLiteral("NONE");
            ui::clearGroup(keyerGroup_);
            return;
        }
        PortKeyerPort[s] = QStringLiteral("COM%1").arg(com);
    } else if (index == 3) {
        PortKeyerPort[s] = QStringLiteral("LPT1");
    } else if (index == 4) {
        PortKeyerPort[s] = QStringLiteral("LPT2");
    } else if (index == 5) {
        PortKeyerPort[s] = QStringLiteral("NONE");
    }
    // "Use Rig Port" stores nothing: the row keeps its keyer port.
    const int named = comPortOf(PortKeyerPort[s]);
    if (named >= 1 && named <= 8 && rowText(named) == QLatin1String("WINKEY") && !Option[22]->isChecked() &&
        !Option[23]->isChecked())
        ui::msgBox(QStringLiteral("Please select Winkey KEY1 or KEY2"));
}

void RigSpeedF::Option22_Click()
{
    WinKeyKey1Port = ConfigWindow.SelectedPort;
    if (WinKeyKey2Port == ConfigWindow.SelectedPort)
        WinKeyKey2Port = 0;
}

void RigSpeedF::Option23_Click()
{
    WinKeyKey2Port = ConfigWindow.SelectedPort;
    if (WinKeyKey1Port == ConfigWindow.SelectedPort)
        WinKeyKey1Port = 0;
}

void RigSpeedF::Option18_Click(int index)
{
    PaddleComPort = 0;
    PaddleKind = static_cast<int16_t>(index);
    if (index == 1 || index == 2)
        for (int n = 1; n <= 8; ++n)
            if (rowText(n) == QLatin1String("PADDLE"))
                setRow(n, QStringLiteral("NONE"));
}

// ---- Switches ----

void RigSpeedF::Option41_Click(int index)
{
    if (Kestrion* main = ui::ifLoaded<Kestrion>())
        choose(main->Option5[index]);
}

void RigSpeedF::Option25_Click(int index) { UseQrzXml = index == 1 ? kTrue : kFalse; }

void RigSpeedF::USEQRZ_Click()
{
    if (Kestrion* main = ui::ifLoaded<Kestrion>())
        main->USEQRZ->setValue(USEQRZ->Value());
}

void RigSpeedF::ADJCW_Click()
{
    const bool on = ADJCW->Value() == 1;
    XpAdjust = on ? kTrue : kFalse;
    KeyingPaddleFlag = on ? 1 : 0;
}

void RigSpeedF::XPser_Click() { KeyerInvert = static_cast<int16_t>(XPser->Value()); }

void RigSpeedF::TwoLeads_Click() { WinKeyPotTwoLeads = TwoLeads->Value() == 1 ? kTrue : kFalse; }

void RigSpeedF::UpCWS_Click()
{
    if (UpCWS->Value() != 1) {
        UpdateSkimmerOnClick = kFalse;
        return;
    }
    if (SkimmerHeader.isEmpty())
        ui::msgBox(QStringLiteral("CW Skimmer Header not set in the default setup"));
    else
        UpdateSkimmerOnClick = kTrue;
}

void RigSpeedF::UpCWS1_Click() { RigFollowsSkimmer = UpCWS1->Value() == 1 ? kTrue : kFalse; }

void RigSpeedF::UpCWS_MouseMove()
{
    if (DisplayPrompts)
        UpCWS->setToolTip(QStringLiteral("If Checked CW Skimmer will follow QVK freq no matter what other setting are set"));
}

void RigSpeedF::UpCWS1_MouseMove()
{
    if (DisplayPrompts)
        UpCWS1->setToolTip(QStringLiteral("IF QVK Has a telenet session to CW Skimmer, when CW Skimmer is clicked the "
                                          "frequency in QVK will follow CW Skimmer"));
}

// ---- Timing boxes ----

namespace {

// An adjust value: a text above 32765 becomes "32765" (the change runs again
// and stores that); an empty text keeps the value.
void adjust(QLineEdit* box, QString& value)
{
    const QString text = box->text();
    if (text.isEmpty())
        return;
    value = text;
    if (conv::Val(text) > 32765)
        box->setText(QStringLiteral("32765"));
}

} // namespace

void RigSpeedF::Speed_AdjX_Change() { adjust(Speed_AdjX, CwOffsetText); }
void RigSpeedF::Paddle_AdjX_Change() { adjust(Paddle_AdjX, PaddleOffsetText); }
void RigSpeedF::PracSpeed_Change() { PracticeSpeedText = PracSpeed->text(); }

// ---- Init Com Port ----

void RigSpeedF::Command10_Click()
{
    const int p = static_cast<int>(std::floor(conv::Val(ui::form<RIGform>()->Rport->text())));
    const QString entry = p >= 0 && p <= 8 ? PortKeyerPort[at(p)] : QString();
    const int port = comPortOf(entry);
    // Only a serial keyer port can be opened and set up as a WinKey.
    if (port == 0) {
        ui::msgBox(QStringLiteral("The keyer port of the active rig is ") +
                   (entry.trimmed().isEmpty() ? QStringLiteral("not set") : entry.trimmed()) +
                   QStringLiteral(", not a COM port: no port was opened."));
        return;
    }
    if (Kestrion* main = ui::ifLoaded<Kestrion>())
        main->OpenPort(port);
    ui::msgBox(QStringLiteral("Port Reopened"));
}

// ---- Help ----

void RigSpeedF::Command2_Click()
{
    const char* const lines[] = {"You can determine what device is assigned to what com port by: ",
                                 "Clicking on the drop down list associated with the com port, ",
                                 "selecting the device that is on the port, for example 'rig name', ",
                                 "antenna, or packet and then setting the speed, start, and stop bits.",
                                 "To change the keyer port simply click on the device",
                                 "that has been selected in the drop down, ",
                                 "then click on the keyer port that you want to associate with that rig.",
                                 "To change the speed simply click on the device",
                                 "that has been selected in the drop down, ",
                                 "then change the speed or start and stop bits.",
                                 "You can also change the parallel port that is used by ",
                                 "the antenna control by selecting LPT1 or LPT2 on the right.",
                                 "If you are using the parallel port instead of a comm port for paddle input then ",
                                 "select LPT1 or LPT2.",
                                 "Each com port stands for a serial device of this computer: choose it in the box beside ",
                                 "the port (a USB adapter /dev/ttyUSB0, a rig's own USB port /dev/ttyACM0, or its ",
                                 "name under /dev/serial/by-id). Without a choice Com n is /dev/ttyS(n-1), Com 1 /dev/ttyS0."};
    QString text;
    for (size_t i = 0; i < std::size(lines); ++i) {
        text += QLatin1String(lines[i]);
        if (i + 1 < std::size(lines))
            text += QStringLiteral("\n\r");
    }
    speak(text);
    ui::msgBox(text);
}

void RigSpeedF::Command7_Click()
{
    ui::msgBox(QStringLiteral(
        "QVK can act as the rig for CW Skimmer, WSJT-X or N1MM Plus. First create a pair of virtual serial ports with "
        "a virtual port emulator such as com0com. Choose one port of the pair in the Virtual Port list of this window "
        "and the other one in the other program, with the rig type PowerSDR or Kenwood there rather than your real "
        "rig. CW Skimmer is reached over telnet on this computer, port 7300, once it is set up as a telnet server (see "
        "its documentation). Switch polling on in the rig window."));
}

void RigSpeedF::Label_Click(QLabel* label)
{
    if (label == Label3 || label == Label14 || label == Label15 || label == Label16 || label == Label17 ||
        label == Label18)
        speak(label->text());
}

void RigSpeedF::Control_MouseDown(QWidget* control, int button)
{
    if (button != 2 || !SpeechOn)
        return;
    auto onOff = [](const ui::CheckBox* c, const char* on, const char* off) {
        return QLatin1String(c->Value() == 1 ? on : off);
    };
    QString text;
    if (control == Command1 || control == Command4)
        text = QStringLiteral("Save");
    else if (control == Command3)
        text = QStringLiteral("Close");
    else if (control == Command2)
        text = QStringLiteral("Quick Help");
    else if (control == Command14)
        text = QStringLiteral("Save Setup");
    else if (control == ADJCW)
        text = onOff(ADJCW, "Adjust C W for X P on", "Adjust C W for X P off");
    else if (control == UseP)
        text = onOff(UseP, "Use phonetics with synth on", "Use phonetics with synth off");
    else if (control == USEQRZ)
        text = onOff(USEQRZ, "Use Q R Z data base on", "Use Q R Z data base off");
    else if (control == XPser)
        text = onOff(XPser, "Invert signal on", "Invert signal off");
    else if (control == Speed_AdjX || control == Paddle_AdjX)
        text = static_cast<QLineEdit*>(control)->text();
    const char* const paddleWords[] = {"Nun", "L P T 1", "L P T 2"};
    const char* const modeNames[] = {"CW/Synth", "Phone", "RTTY"};
    for (size_t k = 0; k < 3; ++k) {
        if (control == Option18[k])
            text = QStringLiteral("Paddle Port ") + QLatin1String(paddleWords[k]) +
                   (Option18[k]->isChecked() ? QStringLiteral("ON") : QStringLiteral("OFF"));
        if (control == Option41[k])
            text = QLatin1String(modeNames[k]) + QStringLiteral("Set to ") +
                   (Option41[k]->isChecked() ? QStringLiteral("ON") : QStringLiteral("OFF"));
    }
    for (size_t k = 0; k < Option40.size(); ++k)
        if (control == Option40[k])
            text = QStringLiteral("Keyer Port ") + QLatin1String(KeyerWords[k]) +
                   (Option40[k]->isChecked() ? QStringLiteral("ON") : QStringLiteral(" Off"));
    if (!text.isEmpty())
        speak(text);
}

// ---- Tabs ----

void RigSpeedF::walkFocus(const std::vector<QWidget*>& controls)
{
    QPointer<RigSpeedF> self(this);
    for (QWidget* w : controls) {
        if (!self)
            return;
        walking_ = true;
        w->setFocus();
        walking_ = false;
        // The focus handlers run as the focus reaches each control, also
        // while the window system holds the focus elsewhere.
        for (size_t i = 0; i < 8; ++i)
            if (w == ComPort[i])
                ComPort_GotFocus(static_cast<int>(i));
        if (w == StartBit)
            StartBit_GotFocus();
        else if (w == StopBits)
            StopBits_GotFocus();
    }
}

void RigSpeedF::SSTab1_Click(int tab)
{
    if (tab == 0) {
        std::vector<QWidget*> walk(ComPort.begin(), ComPort.begin() + 8);
        walk.push_back(StartBit);
        walk.push_back(StopBits);
        walk.push_back(Command2);
        walkFocus(walk);
    } else if (tab == 3) {
        walkFocus({KEYMODEx, SideToneF, HangTimex, KEYMODEx});
    }
}

// ---- Opening from the rig window ----

void RIGform::PSetting_Click()
{
    if (SpeechOn || voiceLit())
        say(QStringLiteral("Set Port configuration"));
    // A window left loaded but hidden (by a log-in for a look-up) saves nothing.
    ui::unload<RigSpeedF>();
    ui::form<RigSpeedF>()->Show();
}
