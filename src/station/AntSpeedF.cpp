#include "station/AntSpeedF.h"

#include "core/Kestrion.h"
#include "core/Module.h"
#include "core/startup/SettingsFile.h"
#include "core/startup/StartupState.h"
#include "lookup/LookupControls.h"
#include "platform/Convert.h"
#include "platform/Files.h"
#include "rig/setup/SerialDevices.h"
#include "speech/SpeechState.h"
#include "station/AntContF.h"
#include "ui/Dialogs.h"
#include "ui/MouseCodes.h"

#include <QButtonGroup>
#include <QEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>

using lookupui::place;

namespace {

struct OptionText
{
    int n;
    const char* caption;
    const char* field; // "speed", "port" or "lpt"
    const char* value;
    const char* spoken; // the selected sentence; the other reads "Set ... to ..."
    const char* other;
};

const OptionText kOptions[] = {
    {1, "1200", "speed", "1200", "Speed set to 1200", "Set speed to 1200"},
    {2, "2400", "speed", "2400", "Speed set to 2400", "Set speed to 2400"},
    {3, "4800", "speed", "4800", "Speed set to 4800", "Set speed to 4800"},
    {4, "9600", "speed", "9600", "Speed set to 9600", "Set speed to 9600"},
    {5, "14400", "speed", "14400", "Speed set to 14400", "Set speed to 14400"},
    {6, "19200", "speed", "19200", "Speed set to 19200", "Set speed to 19200"},
    {11, "None", "port", "0", "Comm port set to none", "Set comm port to none"},
    {7, "Port 1", "port", "1", "Comm port set to 1", "Set comm port to 1"},
    {8, "Port 2", "port", "2", "Comm port set to 2", "Set comm port to 2"},
    {9, "Port 3", "port", "3", "Comm port set to 3", "Set comm port to 3"},
    {10, "Port 4", "port", "4", "Comm port set to 4", "Set comm port to 4"},
    {12, "Port 5", "port", "5", "Comm port set to 5", "Set comm port to 5"},
    {13, "Port 6", "port", "6", "Comm port set to 6", "Set comm port to 6"},
    {14, "Port 7", "port", "7", "Comm port set to 7", "Set comm port to 7"},
    {15, "Port 8", "port", "8", "Comm port set to 8", "Set comm port to 8"},
    {16, "Lpt 1", "lpt", "1", "Parallel interface set to L P T 1", "Set parallel interface to L P T 1"},
    {17, "Lpt 2", "lpt", "2", "Parallel interface set to L P T 2", "Set parallel interface to L P T 2"},
};

const OptionText& textOf(int n)
{
    for (const OptionText& o : kOptions)
        if (o.n == n)
            return o;
    return kOptions[0];
}

AntContF* antennaWindow() { return ui::form<AntContF>(); }

QString trueFalse(bool on) { return on ? QStringLiteral("True") : QStringLiteral("False"); }

// The words True and False in any case, or a number (non-zero true).
bool truthOf(const QString& v)
{
    const QString t = v.trimmed().toUpper();
    if (t == QLatin1String("TRUE"))
        return true;
    if (t == QLatin1String("FALSE"))
        return false;
    return conv::IsNumeric(t) && conv::Val(t) != 0;
}

} // namespace

AntSpeedF::AntSpeedF()
{
    setObjectName(QStringLiteral("AntSpeedF"));
    setWindowTitle(QStringLiteral("Antenna Port Settings"));
    setAccessibleName(windowTitle());
    lookupui::useDialogFont(this);
    auto* serial = lookupui::label(this, "Label1", QStringLiteral("Serial Interface"));
    auto* speedFrame = new QGroupBox(this);
    auto* portFrame = new QGroupBox(this);
    // The two frames have no caption; a screen reader names the groups.
    speedFrame->setAccessibleName(QStringLiteral("Speed"));
    portFrame->setAccessibleName(QStringLiteral("Port"));
    auto* parallel = lookupui::label(this, "Label2", QStringLiteral("Parallel Interface"));
    place(serial, 120, 60, 2400, 255);
    place(speedFrame, 120, 360, 1215, 2415);
    place(portFrame, 1440, 360, 1215, 2415);
    place(parallel, 2880, 1440, 1695, 255);
    auto* speeds = new QButtonGroup(this);
    auto* ports = new QButtonGroup(this);
    auto* lpts = new QButtonGroup(this);
    int speedRow = 0, portRow = 0, lptRow = 0;
    for (const OptionText& o : kOptions) {
        const QString field = QString::fromLatin1(o.field);
        QWidget* parent = field == QLatin1String("speed") ? static_cast<QWidget*>(speedFrame)
                          : field == QLatin1String("port") ? static_cast<QWidget*>(portFrame)
                                                           : static_cast<QWidget*>(this);
        auto* b = new QRadioButton(QString::fromLatin1(o.caption), parent);
        b->setObjectName(QStringLiteral("Option%1").arg(o.n));
        b->setAccessibleName(b->text());
        Option[static_cast<size_t>(o.n)] = b;
        if (field == QLatin1String("speed")) {
            speeds->addButton(b);
            place(b, 120, 240 + speedRow++ * 300, 975, 255);
        } else if (field == QLatin1String("port")) {
            ports->addButton(b);
            place(b, 120, 120 + portRow++ * 250, 975, 255);
        } else {
            lpts->addButton(b);
            place(b, 2880, 1740 + lptRow++ * 300, 1095, 255);
        }
        const int n = o.n;
        connect(b, &QRadioButton::toggled, this, [this, n](bool on) {
            if (on)
                Option_Click(n);
        });
    }
    StartBit = new QComboBox(this);
    StartBit->setObjectName(QStringLiteral("StartBit"));
    StopBits = new QComboBox(this);
    StopBits->setObjectName(QStringLiteral("StopBits"));
    for (QComboBox* c : {StartBit, StopBits}) {
        c->setEditable(true);
        c->addItems({QStringLiteral("1"), QStringLiteral("2")});
        c->setCurrentIndex(-1);
        c->setEditText(QStringLiteral("1"));
    }
    StartBit->setAccessibleName(QStringLiteral("Start Bits"));
    StopBits->setAccessibleName(QStringLiteral("Stop Bits"));
    auto* l3 = lookupui::label(this, "Label3", QStringLiteral("Start Bits"));
    auto* l4 = lookupui::label(this, "Label4", QStringLiteral("Stop Bits"));
    place(StartBit, 2880, 360, 735, 315);
    place(l3, 3720, 390, 1000, 255);
    place(StopBits, 2880, 780, 735, 315);
    place(l4, 3720, 810, 1000, 255);
    UseRig = lookupui::checkBox(this, "UseRig", QStringLiteral("Use Rig Comm Port"));
    place(UseRig, 2880, 2520, 2000, 255);
    Command1 = lookupui::button(this, "Command1", QStringLiteral("Go F2"));
    place(Command1, 120, 2880, 1215, 375);
    PortDevice = new serialdevices::DeviceBox(this);
    PortDevice->setObjectName(QStringLiteral("PortDevice"));
    PortDevice->setEnabled(false);
    place(PortDevice, 1440, 2900, 3340, 330);
    connect(PortDevice, &serialdevices::DeviceBox::deviceChanged, this, [](int port) {
        AntContF* ant = ui::ifLoaded<AntContF>();
        if (ant && ant->Rport->text().trimmed() == QString::number(port) && ant->UseRig->Value() != 1)
            ant->InitComm();
    });
    resize(ui::toPixels(4900), ui::toPixels(3400));

    connect(UseRig, &ui::CheckBox::Click, this, &AntSpeedF::UseRig_Click);
    connect(Command1, &QPushButton::clicked, this, &AntSpeedF::Command1_Click);

    for (QRadioButton* b : Option)
        if (b)
            watched_.push_back(b);
    watched_.insert(watched_.end(), {UseRig, Command1, StartBit, StopBits});
    for (QWidget* w : watched_)
        w->installEventFilter(this);
}

AntSpeedF::~AntSpeedF()
{
    for (QWidget* w : watched_)
        w->removeEventFilter(this);
}

void AntSpeedF::Form_Load()
{
    if (ShuttingDown)
        return;
    Module1::SetTopMost(this, -1);
}

void AntSpeedF::choose(int n) { Option[static_cast<size_t>(n)]->setChecked(true); }

void AntSpeedF::Form_Activate()
{
    AntContF* ant = antennaWindow();
    settings::Reader file(platform::resolveCase(Kestrion::IniPath));
    std::optional<bool> lpt1, lpt2;
    for (const settings::Line& line : file.lines()) {
        if (auto v = settings::valueOf(line, QStringLiteral("ANTSPEED=")))
            ant->Rspeed->setText(*v);
        if (auto v = settings::valueOf(line, QStringLiteral("ANTPORT=")))
            ant->Rport->setText(*v);
        if (auto v = settings::valueOf(line, QStringLiteral("ANTSTART=")))
            ant->Rstart->setText(*v);
        if (auto v = settings::valueOf(line, QStringLiteral("ANTSTOP=")))
            ant->Rstop->setText(*v);
        if (auto v = settings::valueOf(line, QStringLiteral("ANTUSERIG="), 3))
            UseRig->setValue(conv::Val(*v) == 1 ? 1 : 0);
        if (auto v = settings::valueOf(line, QStringLiteral("ANTLPT1="), 10))
            lpt1 = truthOf(*v);
        if (auto v = settings::valueOf(line, QStringLiteral("ANTLPT2="), 10))
            lpt2 = truthOf(*v);
    }
    if (lpt1 && *lpt1)
        choose(16);
    if (lpt2 && *lpt2)
        choose(17);
    const QString speed = ant->Rspeed->text();
    for (int n = 1; n <= 6; ++n)
        if (speed == QLatin1String(textOf(n).caption))
            choose(n);
    const QString port = ant->Rport->text();
    for (int n = 7; n <= 15; ++n)
        if (port == QLatin1String(textOf(n).value))
            choose(n);
    auto bits = [](QComboBox* box, const QString& v) {
        if (v == QLatin1String("1"))
            box->setCurrentIndex(0);
        else if (v == QLatin1String("2"))
            box->setCurrentIndex(1);
    };
    bits(StartBit, ant->Rstart->text());
    bits(StopBits, ant->Rstop->text());
}

void AntSpeedF::Option_Click(int n)
{
    const OptionText& o = textOf(n);
    const QString field = QString::fromLatin1(o.field);
    AntContF* ant = antennaWindow();
    QLineEdit* box = field == QLatin1String("speed") ? ant->Rspeed : field == QLatin1String("port") ? ant->Rport : ant->PPort;
    box->setText(QString::fromLatin1(o.value));
    if (field == QLatin1String("port")) {
        const int port = QString::fromLatin1(o.value).toInt();
        PortDevice->setPort(port);
        PortDevice->setEnabled(port > 0);
    }
}

void AntSpeedF::UseRig_Click()
{
    AntContF* ant = ui::ifLoaded<AntContF>();
    if (!ant || !Module::IsFormVisible(ant))
        return;
    const bool on = UseRig->Value() == 1;
    ant->Label3->setVisible(on);
    ant->UseRig->setValue(on ? 1 : 0);
}

void AntSpeedF::Command1_Click() { ui::unload(this); }
void AntSpeedF::UnloadMe() { ui::unload(this); }

void AntSpeedF::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_F2) {
        ui::unload(this);
        return;
    }
    ui::Form::keyPressEvent(event);
}

void AntSpeedF::Form_Unload(int& cancel)
{
    (void)cancel;
    AntContF* ant = antennaWindow();
    ant->Rstart->setText(StartBit->currentIndex() == 1 ? QStringLiteral("2") : QStringLiteral("1"));
    ant->Rstop->setText(StopBits->currentIndex() == 1 ? QStringLiteral("2") : QStringLiteral("1"));
    for (int n = 1; n <= 6; ++n)
        if (Option[static_cast<size_t>(n)]->isChecked())
            ant->Rspeed->setText(QString::fromLatin1(textOf(n).value));
    for (int n : {7, 8, 9, 10, 12, 13, 14, 15})
        if (Option[static_cast<size_t>(n)]->isChecked())
            ant->Rport->setText(QString::fromLatin1(textOf(n).value));

    const bool lpt1 = Option[16]->isChecked();
    const bool lpt2 = Option[17]->isChecked();
    const int useRig = UseRig->Value() == 1 ? 1 : 0;
    const std::vector<std::pair<QString, QString>> keys = {
        {QStringLiteral("ANTPORT="), ant->Rport->text()},
        {QStringLiteral("ANTSPEED="), ant->Rspeed->text()},
        {QStringLiteral("ANTSTART="), ant->Rstart->text()},
        {QStringLiteral("ANTSTOP="), ant->Rstop->text()},
        {QStringLiteral("ANTUSERIG="), QStringLiteral(" ") + QString::number(useRig)},
        {QStringLiteral("ANTLPT1="), trueFalse(lpt1)},
        {QStringLiteral("ANTLPT2="), trueFalse(lpt2)},
    };
    std::vector<settings::LineRule> rules;
    std::vector<settings::AppendLine> appends;
    for (const auto& [key, value] : keys) {
        const QString line = key + value;
        // The four serial keys are found without their equals sign.
        const QString match = rules.size() < 4 ? key.chopped(1) : key;
        rules.push_back({{}, [line](const QString&) { return line; }, false, key, match});
        appends.push_back({key, [line] { return line; }});
    }
    if (auto failure = settings::SettingsRewriteExisting(platform::resolveCase(Kestrion::IniPath), rules, appends)) {
        ui::msgBox(QStringLiteral("Error 47 ") + *failure);
        return;
    }
    try {
        ant->InitComm();
    } catch (const std::exception&) {
    }
}

bool AntSpeedF::eventFilter(QObject* watched, QEvent* event)
{
    if (!SpeechOn)
        return ui::Form::eventFilter(watched, event);
    if (event->type() == QEvent::MouseButtonPress && ui::buttonCode(static_cast<QMouseEvent*>(event)->button()) == 2) {
        for (const OptionText& o : kOptions)
            if (watched == Option[static_cast<size_t>(o.n)])
                SpeechEcho(QString::fromLatin1(Option[static_cast<size_t>(o.n)]->isChecked() ? o.spoken : o.other));
        if (watched == UseRig && UseRig->Value() != 2)
            SpeechEcho(UseRig->Value() == 1 ? QStringLiteral("Use rig comm port set to on")
                                            : QStringLiteral("Use rig comm prot set to off"));
        else if (watched == Command1)
            SpeechEcho(QStringLiteral("Save"));
    } else if (event->type() == QEvent::FocusIn) {
        if (watched == StartBit)
            SpeechEcho(QStringLiteral("Start bits set to ") + StartBit->currentText());
        else if (watched == StopBits)
            SpeechEcho(QStringLiteral("Stop bits set to ") + StopBits->currentText());
    }
    return ui::Form::eventFilter(watched, event);
}
