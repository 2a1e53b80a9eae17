#include "cluster/PortSettings.h"

#include "cluster/ClusterState.h"
#include "cluster/CommForm.h"
#include "core/Kestrion.h"
#include "core/Module.h"
#include "core/startup/SettingsFile.h"
#include "core/startup/StartupState.h"
#include "core/startup/StationSettings.h"
#include "platform/comms/CommPort.h"
#include "platform/Convert.h"
#include "platform/Files.h"
#include "speech/SpeechState.h"
#include "ui/Dialogs.h"

#include <QButtonGroup>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
const char* const Speeds[7] = {"", "1200", "2400", "4800", "9600", "14400", "19200"};
} // namespace

PortSettingsForm::PortSettingsForm(const QString& name, const QString& speedKey, const QString& portKey,
                                   const QString& timeoutLabel)
    : speedKey_(speedKey), portKey_(portKey)
{
    setObjectName(name);
    setCaption(QStringLiteral("Port Settings"));
    setAccessibleName(Caption());
    auto* body = new QVBoxLayout(this);
    auto* frames = new QHBoxLayout;
    auto* frame1 = new QGroupBox(this);
    frame1->setObjectName(QStringLiteral("Frame1"));
    frame1->setAccessibleName(QStringLiteral("Speed"));
    auto* frame2 = new QGroupBox(this);
    frame2->setObjectName(QStringLiteral("Frame2"));
    frame2->setAccessibleName(QStringLiteral("Port"));
    auto* speeds = new QVBoxLayout(frame1);
    auto* ports = new QGridLayout(frame2);
    auto* speedGroup = new QButtonGroup(this);
    auto* portGroup = new QButtonGroup(this);
    for (int i = 1; i <= 14; ++i) {
        const QString caption = i <= 6 ? QString::fromLatin1(Speeds[i]) : QStringLiteral("Port %1").arg(i - 6);
        auto* o = new QRadioButton(caption, i <= 6 ? frame1 : frame2);
        o->setObjectName(QStringLiteral("Option%1").arg(i));
        o->setAccessibleName(caption);
        o->installEventFilter(this);
        if (i <= 6) {
            speeds->addWidget(o);
            speedGroup->addButton(o);
        } else {
            ports->addWidget(o, (i - 7) % 4, (i - 7) / 4);
            portGroup->addButton(o);
            connect(o, &QRadioButton::toggled, this, [this, i](bool on) {
                if (on && PortDevice)
                    PortDevice->setPort(i - 6);
            });
        }
        Option[static_cast<size_t>(i)] = o;
    }
    PortDevice = new serialdevices::DeviceBox(frame2);
    PortDevice->setObjectName(QStringLiteral("PortDevice"));
    ports->addWidget(PortDevice, 4, 0, 1, 2);
    Option[1]->setChecked(true);
    frames->addWidget(frame1);
    frames->addWidget(frame2);
    body->addLayout(frames);

    SendLF = new ui::CheckBox(QStringLiteral("Send CR only (no LF)"), this);
    SendLF->setObjectName(QStringLiteral("SendLF"));
    SendLF->setAccessibleName(SendLF->text());
    body->addWidget(SendLF);
    connect(SendLF, &QCheckBox::stateChanged, this, &PortSettingsForm::SendLF_Click);

    const QStringList words = timeoutLabel.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    auto* timeoutRow = new QHBoxLayout;
    Label3 = new QLabel(words.value(0) + QLatin1Char(' ') + words.value(1), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Text1 = new QLineEdit(QStringLiteral("2"), this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setAccessibleName(QStringLiteral("Connect Timeout seconds"));
    Text1->setMaximumWidth(60);
    Label3->setBuddy(Text1);
    timeoutRow->addWidget(Label3);
    timeoutRow->addWidget(Text1);
    timeoutRow->addWidget(new QLabel(words.value(2), this));
    timeoutRow->addStretch();
    body->addLayout(timeoutRow);
    connect(Text1, &QLineEdit::textChanged, this, &PortSettingsForm::Text1_Change);

    Label1 = new QLabel(QStringLiteral("Telnet Host Names"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    TelHostName = new QPlainTextEdit(this);
    TelHostName->setObjectName(QStringLiteral("TelHostName"));
    TelHostName->setAccessibleName(Label1->text());
    TelHostName->setLineWrapMode(QPlainTextEdit::NoWrap);
    Label1->setBuddy(TelHostName);
    body->addWidget(Label1);
    body->addWidget(TelHostName, 1);
    Label2 = new QLabel(
        QStringLiteral("You can list as many as you like for reference however only the first 20 are used in the drop down"),
        this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setWordWrap(true);
    body->addWidget(Label2);

    auto* buttons = new QHBoxLayout;
    Command2 = new QPushButton(QStringLiteral("Import from Clusters.csv"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setAccessibleName(Command2->text());
    // It keeps the settings and closes the window (so do F2 and Esc).
    Command1 = new QPushButton(QStringLiteral("Save and Close F2"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setAccessibleName(Command1->text());
    Command1->installEventFilter(this);
    buttons->addWidget(Command2);
    buttons->addStretch();
    buttons->addWidget(Command1);
    body->addLayout(buttons);
    connect(Command1, &QPushButton::clicked, this, &PortSettingsForm::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &PortSettingsForm::Command2_Click);

    UseRig = new ui::CheckBox(QStringLiteral("Use Rig Comm Port"), this);
    UseRig->setObjectName(QStringLiteral("UseRig"));
    UseRig->hide();
    connect(UseRig, &QCheckBox::stateChanged, this, &PortSettingsForm::UseRig_Click);
}

PortSettingsForm::~PortSettingsForm()
{
    for (QRadioButton* o : Option)
        if (o)
            o->removeEventFilter(this);
    Command1->removeEventFilter(this);
}

void PortSettingsForm::Form_Load()
{
    if (ShuttingDown)
        return;
    Module1::SetTopMost(this, -1);
}

void PortSettingsForm::Form_Activate()
{
    ClusterTerminal& t = terminal();
    const QString ini = platform::resolveCase(Kestrion::IniPath);
    std::vector<settings::Line> lines;
    if (QFile::exists(ini) && settings::readFile(ini, lines)) {
        for (const settings::Line& line : lines) {
            if (auto v = settings::valueOf(line, speedKey_))
                t.Cspeed->setText(*v);
            if (auto v = settings::valueOf(line, QStringLiteral("CTIMEOUT=")))
                Text1->setText(*v);
            if (auto v = settings::valueOf(line, QStringLiteral("SENDLF="), 10))
                SendLF->setValue(conv::CInt(conv::Val(*v)) > 0 ? 1 : 0);
            if (auto v = settings::valueOf(line, QStringLiteral("SPOTPATH=")))
                SpotPath = *v;
            if (auto v = settings::valueOf(line, portKey_))
                t.Cport->setText(*v);
            if (auto v = settings::valueOf(line, QStringLiteral("HOSTNAME="), 2255))
                TelHostName->setPlainText(QString(*v).replace(QLatin1Char(','), QLatin1Char('\n')));
            if (auto v = settings::valueOf(line, QStringLiteral("PACKETUSERIG=")))
                UseRig->setValue(conv::CInt(conv::Val(*v)) != 0 ? 1 : 0);
        }
    }
    for (int i = 1; i <= 6; ++i)
        if (Option[static_cast<size_t>(i)]->text() == t.Cspeed->text())
            Option[static_cast<size_t>(i)]->setChecked(true);
    for (int i = 7; i <= 14; ++i)
        if (QString::number(i - 6) == t.Cport->text())
            Option[static_cast<size_t>(i)]->setChecked(true);
}

void PortSettingsForm::Form_Unload(int& cancel)
{
    (void)cancel;
    ClusterTerminal& t = terminal();
    for (int i = 1; i <= 6; ++i)
        if (Option[static_cast<size_t>(i)]->isChecked())
            t.Cspeed->setText(Option[static_cast<size_t>(i)]->text());
    for (int i = 7; i <= 14; ++i)
        if (Option[static_cast<size_t>(i)]->isChecked())
            t.Cport->setText(QString::number(i - 6));
    const QString serial = t.Cspeed->text() + QStringLiteral(",N,8,1");

    QString hosts = TelHostName->toPlainText();
    hosts.replace(QLatin1Char('\r'), QString()).replace(QLatin1Char('\n'), QLatin1Char(','));
    const QString port = t.Cport->text(), speedText = t.Cspeed->text(), timeout = Text1->text();
    const QString crOnly = SendLF->Value() == 1 ? QStringLiteral("1") : QStringLiteral("0");
    const QString useRig = QStringLiteral(" ") + (UseRig->Value() == 1 ? QStringLiteral("1") : QStringLiteral("0"));
    const std::vector<std::pair<QString, QString>> keys{{portKey_, port},           {QStringLiteral("CTIMEOUT="), timeout},
                                                        {speedKey_, speedText},      {QStringLiteral("SENDLF="), crOnly},
                                                        {QStringLiteral("PACKETUSERIG="), useRig},
                                                        {QStringLiteral("HOSTNAME="), hosts}};
    std::vector<settings::LineRule> rules;
    for (const auto& [key, value] : keys) {
        const QString line = key + value;
        rules.push_back({{}, [line](const QString&) { return line; }, false, key, key});
    }
    std::vector<settings::AppendLine> appends;
    for (int i : {0, 1, 2, 4, 3, 5}) {
        const QString line = keys[static_cast<size_t>(i)].first + keys[static_cast<size_t>(i)].second;
        appends.push_back({keys[static_cast<size_t>(i)].first, [line] { return line; }});
    }
    if (auto failure = settings::SettingsRewriteExisting(Kestrion::IniPath, rules, appends)) {
        ui::msgBox(QStringLiteral("Error 34 ") + *failure);
        return;
    }
    platform::CommPort* p = t.MSComm1;
    p->close();
    p->setCommPort(static_cast<int>(conv::Val(t.Cport->text())));
    p->setSettings(serial);
    p->open();
}

void PortSettingsForm::UnloadMe() { ui::unload(this); }

void PortSettingsForm::Form_KeyDown(int keyCode)
{
    if (keyCode == 27 || keyCode == 113)
        UnloadMe();
}

bool PortSettingsForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        if (watched == Command1) {
            Option_MouseDown(0);
            return true;
        }
        for (int i = 1; i <= 14; ++i)
            if (watched == Option[static_cast<size_t>(i)]) {
                Option_MouseDown(i);
                return true;
            }
    }
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Escape || key == Qt::Key_F2) {
            Form_KeyDown(key == Qt::Key_Escape ? 27 : 113);
            return true;
        }
    }
    return ui::Form::eventFilter(watched, event);
}

void PortSettingsForm::Option_MouseDown(int index)
{
    if (index == 0) {
        SpeechEcho(QStringLiteral("Save and Close F2"));
        return;
    }
    const bool on = Option[static_cast<size_t>(index)]->isChecked();
    if (index <= 6) {
        const QString s = QString::fromLatin1(Speeds[index]);
        SpeechEcho(on ? QStringLiteral("Speed set to ") + s : QStringLiteral("Set speed to ") + s);
    } else {
        SpeechEcho(QStringLiteral("Comm %1 port set to %2").arg(index - 6).arg(on ? QStringLiteral("on") : QStringLiteral("off")));
    }
}

void PortSettingsForm::Command1_Click()
{
    if (terminalVisible()) {
        ClusterTerminal& t = terminal();
        // One host a line; the last one needs no line end after it.
        QString text = TelHostName->toPlainText().toUpper();
        text.replace(QLatin1Char('\r'), QString()).replace(QLatin1Char('\n'), QLatin1Char(','));
        t.setHosts(text.split(QLatin1Char(',')));
    }
    UnloadMe();
}

void PortSettingsForm::Command2_Click()
{
    if (ui::msgBox(QStringLiteral("If you continue the present list will be overwritten. Continue?"), ui::vbYesNo) != ui::vbYes)
        return;
    QFile f(platform::resolveCase(QStringLiteral("Clusters.csv")));
    if (!f.exists() || !f.open(QIODevice::ReadOnly)) {
        ui::msgBox(QStringLiteral("Can not find Clusters.csv"));
        return;
    }
    QString list;
    const QStringList lines = platform::fromFileText(f.readAll()).split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (i == lines.size() - 1 && line.isEmpty())
            break; // the file's last line end
        list += line.section(QLatin1Char(','), 0, 0) + QLatin1Char('\n');
    }
    TelHostName->setPlainText(list);
}

void PortSettingsForm::SendLF_Click() { SendCROnly = SendLF->Value() == 1 ? 1 : 0; }

void PortSettingsForm::Text1_Change()
{
    ConnectTimeout = static_cast<int16_t>(std::clamp(std::round(conv::Val(Text1->text())), 0.0, 32767.0));
}

void PortSettingsForm::UseRig_Click()
{
    if (terminalVisible())
        terminal().UseRig->setValue(UseRig->Value() == 1 ? 1 : 0);
}

SetSpeed::SetSpeed()
    : PortSettingsForm(QStringLiteral("SetSpeed"), QStringLiteral("COMMSPEED="), QStringLiteral("COMMPORT="),
                       QStringLiteral("Connect Timeout seconds"))
{
}
ClusterTerminal& SetSpeed::terminal() { return *ui::form<CommForm>(); }
bool SetSpeed::terminalVisible() { return Module::IsFormVisible<CommForm>(); }

setspeedx::setspeedx()
    : PortSettingsForm(QStringLiteral("setspeedx"), QStringLiteral("COMMSPEEDX="), QStringLiteral("COMMPORTX="),
                       QStringLiteral("Connection Timeout seconds"))
{
}
ClusterTerminal& setspeedx::terminal() { return *ui::form<commformxx>(); }
bool setspeedx::terminalVisible() { return Module::IsFormVisible<commformxx>(); }
