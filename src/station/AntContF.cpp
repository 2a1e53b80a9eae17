#include "station/AntContF.h"

#include "core/Kestrion.h"
#include "core/Module.h"
#include "core/startup/PosFile.h"
#include "core/startup/SettingsFile.h"
#include "core/startup/StartupState.h"
#include "core/startup/StationSettings.h"
#include "lookup/LookupControls.h"
#include "platform/Convert.h"
#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/comms/CommPort.h"
#include "platform/comms/KeyerLibrary.h"
#include "rig/cat/RigState.h"
#include "rig/setup/PortConfig.h"
#include "rig/setup/PortWindows.h"
#include "rig/window/RIGform.h"
#include "speech/SpeechState.h"
#include "station/AntSpeedF.h"
#include "station/AccessoryWindows.h"
#include "ui/Dialogs.h"
#include "ui/MouseCodes.h"

#include <QEvent>
#include <QFileInfo>
#include <QMenuBar>
#include <QMouseEvent>
#include <cmath>

using lookupui::place;

namespace {

const QString kAntPos = QStringLiteral("AntContF.Pos");
constexpr int kCompactWidth = 3450;
constexpr int kWideWidth = 7710;

QString signedNumber(int n) { return n < 0 ? QString::number(n) : QStringLiteral(" ") + QString::number(n); }

int16_t number16(const QString& text)
{
    try {
        return conv::CInt(conv::Val(text));
    } catch (const std::exception&) {
        return 0;
    }
}

QString describe(const std::exception& e)
{
    if (const auto* r = dynamic_cast<const platform::RuntimeError*>(&e))
        return r->description();
    return QString::fromLocal8Bit(e.what());
}

} // namespace

platform::KeyerLibrary& antennactl::portBitKeyer()
{
    return PortBitKeyer ? *PortBitKeyer : platform::KeyerLibrary::instance();
}

AntContF::AntContF()
{
    setObjectName(QStringLiteral("AntContF"));
    setWindowTitle(QStringLiteral("Antenna Control"));
    setAccessibleName(windowTitle());
    lookupui::useDialogFont(this);

    auto* bar = new QMenuBar(this);
    PortSetup = bar->addAction(QStringLiteral("Port Setup"));
    setup = bar->addAction(QStringLiteral("Setup"));
    const int top = ui::toTwips(bar->sizeHint().height());

    auto* l1 = lookupui::label(this, "Label1", QStringLiteral("Last Bearing:"));
    LastBearing = lookupui::label(this, "LastBearing", QString());
    LastBearing->setAccessibleName(QStringLiteral("Last Bearing"));
    auto* l2 = lookupui::label(this, "Label2", QStringLiteral("Go To Bearing:"));
    IBearing = lookupui::textBox(this, "IBearing", QStringLiteral("Go To Bearing"));
    Command1 = lookupui::button(this, "Command1", QStringLiteral("Send"));
    auto* l4 = lookupui::label(this, "Label4", QStringLiteral("Beverage Antenna"));
    for (int n = 1; n <= 4; ++n) {
        const auto i = static_cast<size_t>(n - 1);
        const QByteArray name = "Command" + QByteArray::number(n + 1);
        AntButton[i] = lookupui::button(this, name.constData(), QString::number(n));
        AntButton[i]->setAccessibleName(QStringLiteral("Beverage %1").arg(n));
        const QByteArray dot = "Ant" + QByteArray::number(n) + "Dot";
        AntDot[i] = lookupui::label(this, dot.constData(), QString());
        AntDot[i]->setAccessibleName(QStringLiteral("Antenna %1 lamp").arg(n));
        place(AntButton[i], 120 + (n - 1) * 780, top + 1500, 495, 375);
        place(AntDot[i], 660 + (n - 1) * 780, top + 1560, 225, 225);
        setLamp(n, false);
        connect(AntButton[i], &QPushButton::clicked, this, [this, n] { antennaButton(n); });
    }
    Command6 = lookupui::button(this, "Command6", QStringLiteral("Quick Help"));
    Close = lookupui::button(this, "Close", QStringLiteral("Close"));
    Front = lookupui::checkBox(this, "Front", QStringLiteral("F"));
    Label3 = lookupui::label(this, "Label3", QStringLiteral("Using Rig Comm Port"));
    Label3->hide();
    Status = lookupui::label(this, "Status", QString());
    Status->setWordWrap(true);

    auto* l5 = lookupui::label(this, "Label5", QStringLiteral("Comm String:"));
    CommString = lookupui::textBox(this, "CommString", QStringLiteral("Comm String"));
    auto* l6 = lookupui::label(this, "Label6", QStringLiteral("Reserved Word: <BEARING>"));
    SNDHEX = lookupui::checkBox(this, "SNDHEX", QStringLiteral("Send Bearing in HEX"));
    for (int n = 1; n <= 4; ++n) {
        const auto i = static_cast<size_t>(n - 1);
        const int y = top + 1200 + (n - 1) * 360;
        const QByteArray a = "Ant" + QByteArray::number(n);
        auto* name = lookupui::label(this, (a + "Label").constData(), QStringLiteral("Ant %1").arg(n));
        AntFrom[i] = lookupui::textBox(this, (a + "From").constData(), QStringLiteral("Ant %1 from").arg(n));
        auto* toLabel = lookupui::label(this, (a + "ToLabel").constData(), QStringLiteral("To"));
        AntTo[i] = lookupui::textBox(this, (a + "To").constData(), QStringLiteral("Ant %1 to").arg(n));
        place(name, 3600, y + 30, 600, 255);
        place(AntFrom[i], 4200, y, 735, 315);
        place(toLabel, 5040, y + 30, 315, 255);
        place(AntTo[i], 5400, y, 735, 315);
    }
    MSec = lookupui::textBox(this, "MSec", QStringLiteral("Micro Seconds"));
    auto* l7 = lookupui::label(this, "Label7", QStringLiteral("Micro Seconds"));
    auto* l8 = lookupui::label(this, "Label8", QStringLiteral("Or set To Zero "));
    auto* l9 = lookupui::label(this, "Label9", QStringLiteral("to maintaine state"));

    auto hidden = [this](const char* name) {
        QLineEdit* e = lookupui::textBox(this, name, QString::fromLatin1(name));
        e->hide();
        return e;
    };
    Rport = hidden("Rport");
    Rspeed = hidden("Rspeed");
    Rstart = hidden("Rstart");
    Rstop = hidden("Rstop");
    PPort = hidden("PPort");
    UseRig = lookupui::checkBox(this, "UseRig", QStringLiteral("Use Rig"));
    UseRig->hide();
    MSComm1 = new platform::CommPort(this);
    connect(MSComm1, &platform::CommPort::lost, this, [this] { rotatorPortLost(true, MSComm1->lostReason()); });
    PortWatch = new QTimer(this);
    PortWatch->setObjectName(QStringLiteral("PortWatch"));
    PortWatch->setInterval(1000);
    connect(PortWatch, &QTimer::timeout, this, &AntContF::watchRotatorPort);

    place(l1, 120, top + 120, 1200, 255);
    place(LastBearing, 1380, top + 120, 1000, 255);
    place(l2, 120, top + 480, 1200, 255);
    place(IBearing, 1380, top + 450, 855, 315);
    place(Command1, 2340, top + 420, 975, 375);
    place(l4, 120, top + 1200, 2400, 255);
    place(Command6, 120, top + 2040, 1215, 375);
    place(Close, 1440, top + 2040, 975, 375);
    place(Front, 2640, top + 2100, 600, 255);
    place(Label3, 120, top + 840, 3200, 255);
    place(Status, 120, top + 2520, 3200, 495);
    place(l5, 3600, top + 120, 1200, 255);
    place(CommString, 4800, top + 90, 2760, 315);
    place(l6, 4800, top + 450, 2760, 255);
    place(SNDHEX, 4800, top + 780, 2760, 255);
    place(l7, 6300, top + 1230, 1300, 255);
    place(MSec, 6300, top + 1560, 735, 315);
    place(l8, 6300, top + 1920, 1400, 255);
    place(l9, 6300, top + 2160, 1400, 255);
    resize(ui::toPixels(kCompactWidth), ui::toPixels(top + 3120));

    connect(Command1, &QPushButton::clicked, this, &AntContF::Command1_Click);
    connect(Command6, &QPushButton::clicked, this, &AntContF::Command6_Click);
    connect(Close, &QPushButton::clicked, this, &AntContF::Close_Click);
    connect(Front, &ui::CheckBox::Click, this, &AntContF::Front_Click);
    connect(PortSetup, &QAction::triggered, this, &AntContF::PortSetup_Click);
    connect(setup, &QAction::triggered, this, &AntContF::setup_Click);
    connect(IBearing, &QLineEdit::returnPressed, this, &AntContF::Command1_Click);

    watched_ = {IBearing, Command1, Close, CommString, MSec, Front};
    for (size_t i = 0; i < 4; ++i)
        watched_.insert(watched_.end(), {AntButton[i], AntFrom[i], AntTo[i]});
    for (QWidget* w : watched_) {
        w->setMouseTracking(true);
        w->installEventFilter(this);
    }
}

AntContF::~AntContF()
{
    for (QWidget* w : watched_)
        w->removeEventFilter(this);
}

void AntContF::setLamp(int n, bool on)
{
    const auto i = static_cast<size_t>(n - 1);
    lit_[i] = on;
    AntDot[i]->setStyleSheet(on ? QStringLiteral("background: #00ff00; border: 1px solid black; border-radius: 7px;")
                                : QStringLiteral("background: #404040; border: 1px solid black; border-radius: 7px;"));
    AntDot[i]->setAccessibleDescription(on ? QStringLiteral("on") : QStringLiteral("off"));
}

void AntContF::lightOnly(int n)
{
    for (int k = 1; k <= 4; ++k)
        setLamp(k, k == n);
}

void AntContF::Form_Load()
{
    if (ShuttingDown)
        return;
    posfile::Reader pos(kAntPos);
    try {
        if (posfile::placeByRuleA(*this, pos)) {
            if (!pos.atEnd())
                if (const double h = pos.number(); h > 0)
                    setHeight(static_cast<int>(h));
            if (!pos.atEnd())
                Front->setValue(conv::CInt(pos.number()) == 1 ? 1 : 0);
        }
    } catch (const std::exception&) {
    }
    LastBearing->setText(LastBearingText);
    readSettings();
    if (UseRig->Value() == 1)
        Label3->show();
    else
        InitComm();
    if (Front->Value() == 1)
        Module1::SetTopMost(this, kTrue);
}

void AntContF::readSettings()
{
    settings::Reader file(platform::resolveCase(Kestrion::IniPath));
    struct Text
    {
        const char* key;
        QLineEdit* box;
    };
    const std::vector<Text> texts = {
        {"ANTPORT=", Rport},     {"ANTSPEED=", Rspeed},   {"ANTSTART=", Rstart},   {"ANTSTOP=", Rstop},
        {"ANTCOMMSTR=", CommString}, {"ANT1FROM=", AntFrom[0]}, {"ANT2FROM=", AntFrom[1]}, {"ANT3FROM=", AntFrom[2]},
        {"ANT4FROM=", AntFrom[3]}, {"ANT1TO=", AntTo[0]},   {"ANT2TO=", AntTo[1]},   {"ANT3TO=", AntTo[2]},
        {"ANT4TO=", AntTo[3]},   {"MICROSEC=", MSec}};
    for (const settings::Line& line : file.lines()) {
        for (const Text& t : texts)
            if (auto v = settings::valueOf(line, QString::fromLatin1(t.key)))
                t.box->setText(*v);
        if (auto v = settings::valueOf(line, QStringLiteral("ANTUSERIG="), 3))
            UseRig->setValue(conv::Val(*v) == 1 ? 1 : 0);
        if (auto v = settings::valueOf(line, QStringLiteral("XSNDHEX="), 3))
            SNDHEX->setValue(settings::isYes(*v) ? 1 : 0);
        if (line.upper.contains(QLatin1String("ANTLPT1")) && line.upper.contains(QLatin1String("TRUE")))
            PPort->setText(QStringLiteral("1"));
        if (line.upper.contains(QLatin1String("ANTLPT2")) && line.upper.contains(QLatin1String("TRUE")))
            PPort->setText(QStringLiteral("2"));
    }
}

void AntContF::showEvent(QShowEvent* event)
{
    ui::Form::showEvent(event);
    // The load runs before the window is first shown, when the port may not
    // open yet: open it now.
    if (!shownOnce_) {
        shownOnce_ = true;
        if (UseRig->Value() != 1)
            InitComm();
    }
}

void AntContF::InitComm()
{
    if (!Visible() || Rport->text() == QLatin1String("0"))
        return;
    MSComm1->close();
    const int port = static_cast<int>(conv::Val(Rport->text()));
    const QString frame = Rspeed->text().trimmed() + QStringLiteral(",N,8,") + Rstop->text().trimmed();
    if (port < 1) {
        Status->setText(QStringLiteral("No rotator port chosen (Port Setup)"));
        return;
    }
    MSComm1->setCommPort(port);
    portWaiting_ = false;
    if (!MSComm1->setSettings(frame)) {
        Status->setText(QStringLiteral("Rotator port %1 could not be opened: %2 is no port setting").arg(MSComm1->label(), frame));
    } else if (!MSComm1->open()) {
        rotatorPortLost(false, MSComm1->errorText());
    } else {
        Status->setText(QString());
    }
    PortWatch->start();
}

void AntContF::tellRotatorPort(const QString& text)
{
    Status->setText(text);
    Status->setAccessibleDescription(text);
    SpeechEcho(text);
}

void AntContF::rotatorPortLost(bool wasOpen, const QString& why)
{
    if (portWaiting_)
        return;
    if (MSComm1->isOpen())
        MSComm1->close();
    portWaiting_ = true;
    const QString frame = Rspeed->text().trimmed() + QStringLiteral(",N,8,") + Rstop->text().trimmed();
    tellRotatorPort(wasOpen ? QStringLiteral("Rotator port %1 is lost; it is opened again when it is back").arg(MSComm1->label())
                            : QStringLiteral("Rotator port %1 could not be opened at %2: %3; it is opened as soon as it is there")
                                  .arg(MSComm1->label(), frame, why.trimmed()));
}

void AntContF::watchRotatorPort()
{
    if (ShuttingDown || !Visible() || UseRig->Value() == 1 || conv::Val(Rport->text()) < 1)
        return;
    if (MSComm1->isOpen()) {
        if (!MSComm1->deviceStillThere())
            rotatorPortLost(true, QString());
        return;
    }
    if (!portWaiting_)
        return;
    // Tried only once the device is there.
    const QString device = platform::CommPort::deviceFor(static_cast<int>(conv::Val(Rport->text())));
    if (!QFileInfo::exists(platform::CommPort::systemPath(device)) || !MSComm1->open())
        return;
    portWaiting_ = false;
    QString told = QStringLiteral("Rotator port %1 is open again").arg(MSComm1->label());
    // The bearing sent meanwhile goes out now: the rotator turns where the
    // window says it was last sent.
    if (!waitingCommand_.isEmpty()) {
        MSComm1->output(waitingCommand_);
        told += QStringLiteral("; bearing %1 sent").arg(waitingBearing_.trimmed());
        waitingCommand_.clear();
        waitingBearing_.clear();
    }
    tellRotatorPort(told);
}

QByteArray AntContF::FormatIt(const QString& templ, const QString& bearing)
{
    const antennactl::Command c = antennactl::FormatIt(templ, bearing, SNDHEX->Value() == 1, RigDef.RigType.toUpper());
    if (!c.error.isEmpty())
        ui::msgBox(c.error);
    return c.bytes;
}

void AntContF::SendIt()
{
    const QString text = IBearing->text();
    if (!antennactl::bearingAccepted(text)) {
        SpeechEcho(QStringLiteral("Please enter a bearing between 0 and 360 "));
        ui::msgBox(QStringLiteral("Please enter a bearing between 0 and 360"));
        return;
    }
    LastBearingText = text;
    LastBearing->setText(text);
    const QByteArray command = FormatIt(CommString->text(), text);
    if (!command.isEmpty()) {
        if (UseRig->Value() == 1) {
            if (Module::IsFormVisible<DebugFormF>())
                ui::form<DebugFormF>()->DisplayTX(QString::fromLatin1(command));
            if (RIGform* rig = ui::ifLoaded<RIGform>(); rig && rig->MSComm1->isOpen())
                rig->MSComm1->output(command);
        } else if (MSComm1->isOpen()) {
            MSComm1->output(command);
            waitingCommand_.clear();
        } else if (portWaiting_) {
            waitingCommand_ = command;
            waitingBearing_ = text;
        }
    }
    const double bearing = conv::Val(text);
    std::array<QString, 4> from, to;
    for (size_t i = 0; i < 4; ++i) {
        from[i] = AntFrom[i]->text();
        to[i] = AntTo[i]->text();
    }
    for (int n : antennactl::antennasFor(from, to, bearing)) {
        lightOnly(n);
        SendChar1(10, 255, 0, n + 3, 0);
    }
}

void AntContF::SendChar1(int CWSp, int Char, int FRQ, int SPKR, int Cmode)
{
    (void)CWSp;
    try {
        const double length = conv::Val(MSec->text());
        int port = static_cast<int>(conv::Val(PPort->text()));
        if (port == 0)
            port = 1;
        if (length > 0) {
            const int16_t result = antennactl::portBitKeyer().sendChar(
                static_cast<int16_t>(FRQ), conv::CInt(length), static_cast<int16_t>(Char), static_cast<int16_t>(port),
                static_cast<int16_t>(SPKR), number16(CwCalibrationText), static_cast<int16_t>(Cmode),
                KeyerInvert != 0 ? 1 : 0, PaddleComPort, KeyingPaddleFlag, 0);
            if (DirectPF* direct = ui::ifLoaded<DirectPF>(); direct && Module::IsFormVisible(direct) &&
                                                              direct->samePort(port))
                direct->SetLights(direct->HexToBin(QString::number(result & 0xFF, 16).toUpper()).rightJustified(8, u'0'));
        } else if (length == 0) {
            for (int n = 1; n <= 4; ++n)
                if (lampLit(n))
                    for (int bit = 2; bit <= 5; ++bit)
                        SetClearPort(bit, bit == n + 1 ? 1 : 2);
        }
    } catch (const std::exception& e) {
        ui::msgBox(describe(e));
    }
}

void AntContF::SetClearPort(int BIT, int STCLR)
{
    // An unset choice means LPT1, as for the pulses.
    int port = static_cast<int>(conv::Val(PPort->text()));
    if (port == 0)
        port = 1;
    const int16_t result = antennactl::portBitKeyer().sendChar(700, 10, 255, static_cast<int16_t>(port),
                                                            static_cast<int16_t>(BIT + 2), 5000,
                                                            static_cast<int16_t>(STCLR), 0, PaddleComPort,
                                                            KeyingPaddleFlag, 0);
    const QString bits = antennactl::bitsOfByte(result);
    SetLights(bits);
    if (DirectPF* direct = ui::ifLoaded<DirectPF>();
        direct && Module::IsFormVisible(direct) && conv::Val(MSec->text()) == 0 && direct->samePort(port))
        direct->SetLights(bits);
}

void AntContF::SetLights(const QString& BN)
{
    const std::array<bool, 4> on = antennactl::lampsOf(BN);
    for (int n = 1; n <= 4; ++n)
        setLamp(n, on[static_cast<size_t>(n - 1)]);
}

void AntContF::antennaButton(int n)
{
    lightOnly(n);
    SendChar1(10, 255, 0, n + 3, 0);
    static const char* const spoken[] = {"Button One. Light is ", "Button Two. Light is ", "Button Three. Light is ",
                                         "Button 4. Light is "};
    if (SpeechOn)
        SpeechEcho(QString::fromLatin1(spoken[n - 1]) + (lampLit(n) ? QStringLiteral("ON") : QStringLiteral("OFF")));
}

void AntContF::Command1_Click() { SendIt(); }

void AntContF::Command6_Click()
{
    ui::msgBox(QStringLiteral(
        "If you have an antenna that responds to ASCII commands you can set up "
        "the comm string in setup. I.E. with some systems the ASCII string 'AP1<BEARING>;AM1;' will move the antenna "
        "to the bearing. In setup the Ant 1 - Ant 4 are for beverage antennas "
        "look at parallel interface in help to see how to build the interface to the "
        "parallel port. I.E. if ant1 is setup from 0 to 90 then if the bearing is 82 then "
        "beverage switch 1 will actuate for the number of micro seconds as defined. "
        "Any time you click on a spot the bearing will be placed in the 'Go To Bearing' "
        "text field and the antenna will swing to that bearing and the appropriate beverage "
        "switch will actuate. \n\n"
        "NOTE: If the contact is a valid DX station QVK will have no problem finding the bearing. "
        "If the contact is a W or VE you will need the QRZ db downloaded from the website "
        "in order for QVK to be able to find the bearing."));
}

void AntContF::Close_Click() { ui::unload(this); }

void AntContF::UnloadMe() { ui::unload(this); }

void AntContF::Front_Click()
{
    if (Front->Value() == 1)
        Module1::SetTopMost(this, kTrue);
}

void AntContF::PortSetup_Click() { ui::form<AntSpeedF>()->Show(); }

void AntContF::setup_Click() { setWidth(Width() == kWideWidth ? kCompactWidth : kWideWidth); }

void AntContF::Form_Unload(int& cancel)
{
    (void)cancel;
    PortWatch->stop();
    try {
        if (posfile::passesWriteTest(*this))
            posfile::write(kAntPos, {posfile::singleText(Top()), posfile::singleText(Left()),
                                     posfile::singleText(Height()), posfile::wholeText(Front->Value())});
        writeSettings();
    } catch (const std::exception& e) {
        ui::msgBox(QStringLiteral("Error 46 ") + describe(e));
        return;
    }
    lookupui::setMenuTick("AntCont", false);
    ui::unload<AntSpeedF>();
}

void AntContF::writeSettings()
{
    using Value = std::function<QString()>;
    struct Key
    {
        QString match; // what a line must hold
        QString key;   // what is written
        Value value;
    };
    auto text = [](QLineEdit* box) { return Value([box] { return box->text(); }); };
    std::vector<Key> keys = {
        {QStringLiteral("ANTPORT"), QStringLiteral("ANTPORT="), text(Rport)},
        {QStringLiteral("ANTSPEED"), QStringLiteral("ANTSPEED="), text(Rspeed)},
        {QStringLiteral("ANTSTART"), QStringLiteral("ANTSTART="), text(Rstart)},
        {QStringLiteral("ANTSTOP"), QStringLiteral("ANTSTOP="), text(Rstop)},
        {QStringLiteral("ANTUSERIG="), QStringLiteral("ANTUSERIG="), [this] { return signedNumber(UseRig->Value() == 1 ? 1 : 0); }},
        {QStringLiteral("ANTCOMMSTR="), QStringLiteral("ANTCOMMSTR="), text(CommString)},
    };
    for (int n = 1; n <= 4; ++n)
        keys.push_back({QStringLiteral("ANT%1FROM=").arg(n), QStringLiteral("ANT%1FROM=").arg(n), text(AntFrom[static_cast<size_t>(n - 1)])});
    for (int n = 1; n <= 4; ++n)
        keys.push_back({QStringLiteral("ANT%1TO=").arg(n), QStringLiteral("ANT%1TO=").arg(n), text(AntTo[static_cast<size_t>(n - 1)])});
    keys.push_back({QStringLiteral("MICROSEC="), QStringLiteral("MICROSEC="), text(MSec)});
    keys.push_back({QStringLiteral("XSNDHEX="), QStringLiteral("XSNDHEX="),
                    [this] { return SNDHEX->Value() == 1 ? QStringLiteral("YES") : QStringLiteral("NO "); }});

    std::vector<settings::LineRule> rules;
    std::vector<settings::AppendLine> appends;
    for (const Key& k : keys) {
        const QString line = k.key;
        const Value v = k.value;
        rules.push_back({{}, [line, v](const QString&) { return line + v(); }, false, k.key, k.match});
        appends.push_back({k.key, [line, v] { return line + v(); }});
    }
    if (auto failure = settings::SettingsRewriteExisting(platform::resolveCase(Kestrion::IniPath), rules, appends))
        throw platform::RuntimeError(75, *failure);
}

bool AntContF::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress &&
        ui::buttonCode(static_cast<QMouseEvent*>(event)->button()) == 2 && SpeechOn)
        speak(watched);
    else if (event->type() == QEvent::MouseMove && DisplayPrompts)
        tip(watched);
    return ui::Form::eventFilter(watched, event);
}

void AntContF::speak(QObject* control)
{
    for (int n = 1; n <= 4; ++n) {
        const auto i = static_cast<size_t>(n - 1);
        if (control == AntFrom[i])
            return SpeechEcho(QStringLiteral("Antenna %1 from ").arg(n) + AntFrom[i]->text());
        if (control == AntTo[i])
            return SpeechEcho(QStringLiteral("Antenna %1 to ").arg(n) + AntTo[i]->text());
        if (control == AntButton[i]) {
            static const char* const spoken[] = {"Button One. Light is ", "Button Two. Light is ",
                                                 "Button Three. Light is ", "Button 4. Light is "};
            return SpeechEcho(QString::fromLatin1(spoken[i]) + (lit_[i] ? QStringLiteral("ON") : QStringLiteral("OFF")));
        }
    }
    if (control == CommString)
        SpeechEcho(QStringLiteral("Comm String = ") + CommString->text());
    else if (control == IBearing)
        SpeechEcho(QStringLiteral("Go To Bearing = ") + IBearing->text());
    else if (control == MSec)
        SpeechEcho(QStringLiteral("Micro seconds = ") + MSec->text());
    else if (control == Command1)
        SpeechEcho(QStringLiteral("Send"));
    else if (control == Close)
        SpeechEcho(QStringLiteral("Close"));
}

void AntContF::tip(QObject* control)
{
    auto* w = qobject_cast<QWidget*>(control);
    if (!w)
        return;
    for (int n = 1; n <= 4; ++n) {
        const auto i = static_cast<size_t>(n - 1);
        if (control == AntFrom[i])
            return w->setToolTip(QStringLiteral("Enter start degrees for switch #%1").arg(n));
        if (control == AntTo[i])
            return w->setToolTip(QStringLiteral("Enter ending degrees for switch #%1").arg(n));
        if (control == AntButton[i])
            return w->setToolTip(QStringLiteral("Switch to beverage #%1").arg(n));
    }
    if (control == CommString)
        w->setToolTip(QStringLiteral("Enter string that is expected by the rotor. "));
    else if (control == IBearing)
        w->setToolTip(QStringLiteral("Can manually enter or will auto fill when spot is retrieved"));
    else if (control == MSec)
        w->setToolTip(QStringLiteral("Enter number of micro seconds that toggle stays on. Zero to stay on"));
    else if (control == Command1)
        w->setToolTip(QStringLiteral("Move rotor to direction defined above"));
    else if (control == Front)
        w->setToolTip(QStringLiteral("Bring to front (Always on top)"));
}
