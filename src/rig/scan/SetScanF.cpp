// The band scan window: layout, load and unload with SetScanF.txt, the
// scan and level meter buttons, the band preset and the sound-source menu.
#include "rig/scan/SetScanF.h"

#include "core/Module.h"
#include "core/startup/StartupState.h"
#include "lookup/LookupControls.h"
#include "maps/MapWindows.h"
#include "platform/sound/Audio.h"
#include "platform/Convert.h"
#include "platform/Files.h"
#include "platform/SecretStore.h"
#include "rig/window/RIGform.h"
#include "rig/cat/RigState.h"
#include "rig/scan/SendMailStuff.h"
#include "rig/scan/SoundMeter.h"
#include "ui/Dialogs.h"
#include "ui/Twips.h"

#include <QEvent>
#include <QFile>
#include <QMouseEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr ScanBand Bands[] = {
    {14000, 14300, 20, "14000", "14060"}, {21000, 21450, 15, "21000", "21060"}, {28000, 29700, 10, "28000", "28060"},
    {1800, 2000, 160, "1800", "1860"},    {3500, 4500, 80, "3500", "3560"},     {7000, 8500, 40, "7000", "7060"},
    {18068, 18168, 17, nullptr, nullptr}, {24890, 24990, 12, nullptr, nullptr}, {50000, 54000, 6, nullptr, nullptr},
};

// The secret store's name of the alert mail's password.
const QString PasswordSecret = QStringLiteral("SetScanF.EmailPassword");

QString settingsFile() { return platform::resolveCase(QStringLiteral("SetScanF.txt")); }

QString trueFalse(bool on) { return on ? QStringLiteral("True") : QStringLiteral("False"); }

void place(QWidget* w, int left, int top, int width, int height)
{
    w->setGeometry(ui::toPixels(left), ui::toPixels(top), ui::toPixels(width), ui::toPixels(height));
}

ui::Label* label(QWidget* parent, const QString& text, int left, int top, int width, int height)
{
    auto* l = new ui::Label(text, parent);
    place(l, left, top, width, height);
    return l;
}

QLineEdit* field(QWidget* parent, const QString& name, const QString& caption, int left, int top, int width, int height)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setAccessibleName(caption);
    place(e, left, top, width, height);
    return e;
}

QPushButton* button(QWidget* parent, const QString& name, const QString& caption, int left, int top, int width,
                    int height)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAccessibleName(caption);
    place(b, left, top, width, height);
    return b;
}

RIGform* rig() { return ui::ifLoaded<RIGform>(); }

} // namespace

std::span<const ScanBand> scanBands() { return Bands; }

double SetScanF::fieldValue(const QString& text) { return conv::Val(text); }

QString SetScanF::fieldText(double value) { return QString::number(value, 'g', 15); }

SetScanF::SetScanF()
{
    setObjectName(QStringLiteral("SetScanF"));
    setCaption(QStringLiteral("Set Scan Parameters"));
    lookupui::useDialogFont(this);

    MenuBar = new QMenuBar(this);
    SSS = MenuBar->addMenu(QStringLiteral("Set Sound Source"));
    DF = SSS->addAction(QStringLiteral("DF"));
    DF->setCheckable(true);
    connect(DF, &QAction::triggered, this, [this] { DF_Click(); });
    for (int k = 0; k <= 8; ++k) {
        QAction* item = SSS->addAction(QStringLiteral("S%1").arg(k));
        item->setCheckable(true);
        connect(item, &QAction::triggered, this, [this, k] { S_Click(k); });
        S[static_cast<size_t>(k)] = item;
    }
    HP = MenuBar->addAction(QStringLiteral("Help"));
    connect(HP, &QAction::triggered, this, [this] { HP_Click(); });

    // The client area as laid out in twips, below the menu bar; the mail
    // server and sender boxes come below the subject.
    auto* area = new QWidget(this);
    area->setFixedSize(ui::toPixels(7770), ui::toPixels(4530));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->setMenuBar(MenuBar);
    layout->addWidget(area);

    label(area, QStringLiteral("Seconds :"), 60, 255, 1150, 255);
    Seconds = field(area, QStringLiteral("Seconds"), QStringLiteral("Seconds"), 1245, 210, 720, 300);
    label(area, QStringLiteral("Start Freq:"), 60, 795, 1100, 255);
    StartFreq = field(area, QStringLiteral("StartFreq"), QStringLiteral("Start Freq"), 1200, 750, 930, 300);
    label(area, QStringLiteral("End Freq:"), 60, 1350, 1100, 255);
    EndFreq = field(area, QStringLiteral("EndFreq"), QStringLiteral("End Freq"), 1200, 1305, 930, 300);
    label(area, QStringLiteral("Increment:"), 60, 1845, 1100, 255);
    Increment = field(area, QStringLiteral("Increment"), QStringLiteral("Increment"), 1215, 1800, 720, 300);

    Command2 = button(area, QStringLiteral("Command2"), QStringLiteral("Start VU"), 2160, 30, 780, 210);
    Slider1 = new QSlider(Qt::Vertical, area);
    Slider1->setObjectName(QStringLiteral("Slider1"));
    Slider1->setAccessibleName(QStringLiteral("Threshold"));
    Slider1->setRange(0, 100);
    Slider1->setPageStep(5);
    Slider1->setSingleStep(1);
    Slider1->setValue(90);
    place(Slider1, 2775, 135, 420, 2055);
    label(area, QStringLiteral("VU"), 3210, 100, 300, 240);
    ProgressBar1 = new QProgressBar(area);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setAccessibleName(QStringLiteral("VU"));
    ProgressBar1->setOrientation(Qt::Vertical);
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    place(ProgressBar1, 3210, 345, 255, 1965);
    label(area, QStringLiteral("VU Sensitivity"), 1500, 2130, 1500, 240);
    Slider2 = new QSlider(Qt::Horizontal, area);
    Slider2->setObjectName(QStringLiteral("Slider2"));
    Slider2->setAccessibleName(QStringLiteral("VU Sensitivity"));
    Slider2->setRange(0, 10);
    Slider2->setPageStep(5);
    Slider2->setSingleStep(1);
    place(Slider2, 1305, 2370, 1710, 210);

    Command3 = button(area, QStringLiteral("Command3"), QStringLiteral("Clear"), 15, 2325, 975, 345);
    Command3->setToolTip(QStringLiteral("Left click to clear. Right click to set new paramaters."));
    Command1 = button(area, QStringLiteral("Command1"), QStringLiteral("Close"), 15, 2745, 960, 360);
    Command4 = button(area, QStringLiteral("Command4"), QStringLiteral("Scan"), 1080, 2760, 975, 345);

    label(area, QStringLiteral("Send Alert Section"), 4605, 30, 1800, 255);
    StopScan = new ui::CheckBox(QStringLiteral("Stop Scan when signal is received"), area);
    StopScan->setObjectName(QStringLiteral("StopScan"));
    place(StopScan, 4050, 465, 2805, 240);
    SendAlert = new ui::CheckBox(QStringLiteral("Send Alert when signal is received"), area);
    SendAlert->setObjectName(QStringLiteral("SendAlert"));
    place(SendAlert, 4065, 855, 2805, 240);
    label(area, QStringLiteral("Email"), 3480, 1380, 580, 255);
    EmailAddress = field(area, QStringLiteral("EmailAddress"), QStringLiteral("Email"), 4080, 1320, 3540, 405);
    label(area, QStringLiteral("User"), 3480, 1815, 580, 255);
    EmailUser = field(area, QStringLiteral("EmailUser"), QStringLiteral("User"), 4095, 1755, 3540, 405);
    label(area, QStringLiteral("Password"), 3480, 2280, 600, 255);
    EmailPassword = field(area, QStringLiteral("EmailPassword"), QStringLiteral("Password"), 4095, 2220, 3540, 405);
    EmailPassword->setEchoMode(QLineEdit::Password);
    label(area, QStringLiteral("Subject"), 3480, 2715, 600, 255);
    EmailSubject = field(area, QStringLiteral("EmailSubject"), QStringLiteral("Subject"), 4110, 2655, 3540, 405);
    label(area, QStringLiteral("Mail server"), 3120, 3165, 960, 255);
    SmtpServerHost = field(area, QStringLiteral("SmtpServerHost"), QStringLiteral("Mail server"), 4110, 3105, 3540, 405);
    label(area, QStringLiteral("Sender"), 3120, 3615, 960, 255);
    AlertSenderAddress =
        field(area, QStringLiteral("AlertSenderAddress"), QStringLiteral("Sender"), 4110, 3555, 3540, 405);

    setTabOrder(Command1, Seconds);
    QWidget* order[] = {Seconds,  StartFreq, EndFreq,   Increment,    Slider1,       Slider2,        Command2,
                        Command3, Command4,  StopScan,  SendAlert,    EmailAddress,  EmailUser,      EmailPassword,
                        EmailSubject, SmtpServerHost, AlertSenderAddress};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    Command3->installEventFilter(this);
    // A change is a new scan value at once; a running scan takes it at its
    // next step.
    const std::pair<QLineEdit*, double BandScanValues::*> values[] = {
        {Seconds, &BandScanValues::ScanSeconds}, {StartFreq, &BandScanValues::ScanStart},
        {EndFreq, &BandScanValues::ScanEnd}, {Increment, &BandScanValues::ScanStep}};
    for (const auto& [e, value] : values) {
        connect(e, &QLineEdit::textChanged, this,
                [member = value](const QString& text) { BandScan.*member = fieldValue(text); });
        e->installEventFilter(this);
    }
}

SetScanF::~SetScanF()
{
    Command3->removeEventFilter(this);
    for (QLineEdit* e : {Seconds, StartFreq, EndFreq, Increment})
        e->removeEventFilter(this);
}

bool SetScanF::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Command3 && event->type() == QEvent::MouseButtonPress) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        Command3_MouseDown(mouse->button() == Qt::LeftButton ? 1 : 2);
        return true;
    }
    if (event->type() == QEvent::FocusIn)
        if (auto* e = qobject_cast<QLineEdit*>(watched))
            QTimer::singleShot(0, e, &QLineEdit::selectAll);
    return ui::Form::eventFilter(watched, event);
}

void SetScanF::Form_Load()
{
    if (!ScanWindowInit || ShuttingDown)
        return;
    ScanWindowInit = 0;
    setUp_ = true;
    Module1::SetTopMost(this, -1);
    ProgressBar1->setRange(0, 128);
    CaptureBufferSize = 800;
    Slider1->setValue(90);
    if (RIGform* r = rig()) {
        setLeft(r->Left() - Width() - 100);
        setTop(r->Top());
    }
    // The values of the run so far, whichever windows came and went.
    const BandScanValues kept = BandScan;
    Seconds->setText(fieldText(kept.ScanSeconds));
    StartFreq->setText(fieldText(kept.ScanStart));
    EndFreq->setText(fieldText(kept.ScanEnd));
    Increment->setText(fieldText(kept.ScanStep));
    // The sound-source menu: the default input, then the machine's first
    // nine inputs; items without a device stay, empty.
    const QList<platform::SoundDeviceEntry> inputs = platform::AudioDevice::instance().inputDevices();
    DF->setText(inputs.isEmpty() ? QStringLiteral("Default") : inputs.first().description);
    for (int k = 0; k <= 8; ++k)
        S[static_cast<size_t>(k)]->setText(k + 1 < inputs.size() ? inputs[k + 1].description.left(31) : QString());
    if (QFile::exists(settingsFile())) {
        readSettings();
        SetSound();
    }
}

void SetScanF::readSettings()
{
    QStringList lines;
    if (!platform::readLines(settingsFile(), lines))
        return;
    const auto checkIfTrue = [](QAction* item, const QString& line) {
        if (line.toUpper() == QLatin1String("TRUE"))
            item->setChecked(true);
    };
    QLineEdit* texts[] = {EmailAddress, EmailUser, EmailPassword, EmailSubject, SmtpServerHost, AlertSenderAddress};
    // A line that cannot be taken (a number too large) is named; the lines
    // after it are read all the same.
    QStringList refused;
    for (int i = 0; i < lines.size() && i < 20; ++i) {
        const QString& line = lines[i];
        try {
        if (i <= 1)
            (i == 0 ? Slider1 : Slider2)->setValue(conv::CInt(conv::Val(line)));
        else if (i == 2)
            checkIfTrue(DF, line);
        else if (i <= 11)
            checkIfTrue(S[static_cast<size_t>(i - 3)], line);
        else if (i <= 13)
            (i == 12 ? StopScan : SendAlert)->setValue(conv::Val(line) != 0 ? 1 : 0);
        else if (i == 16 && line == platform::secrets::marker())
            EmailPassword->setText(platform::secrets::get(PasswordSecret));
        else
            // A password line without the marker is a plain one from an
            // older file: it is used and protected at the next close.
            texts[i - 14]->setText(line);
        } catch (const std::exception&) {
            refused << QStringLiteral("line %1 (%2)").arg(i + 1).arg(line.left(40));
        }
    }
    if (!refused.isEmpty())
        ui::msgBox(QStringLiteral("SetScanF.txt holds a number too large for its setting in ") +
                   refused.join(QStringLiteral(", ")) + QStringLiteral("; it was left out and the rest of the file read."));
}

void SetScanF::writeSettings()
{
    QStringList lines{QString::number(Slider1->value()), QString::number(Slider2->value()), trueFalse(DF->isChecked())};
    for (QAction* item : S)
        lines << trueFalse(item->isChecked());
    lines << QString::number(StopScan->Value() ? 1 : 0) << QString::number(SendAlert->Value() ? 1 : 0)
          << EmailAddress->text() << EmailUser->text();
    // The password never goes into the file: the line holds the marker.
    QString password;
    if (!platform::secrets::set(PasswordSecret, EmailPassword->text()))
        ui::msgBox(QStringLiteral("The mail password could not be kept in ") + platform::secrets::storeFile()
                   + QStringLiteral("; it was not saved."));
    else if (!EmailPassword->text().isEmpty())
        password = platform::secrets::marker();
    lines << password << EmailSubject->text() << SmtpServerHost->text() << AlertSenderAddress->text();
    // A file that cannot be written leaves the window to close all the same.
    platform::writeFileAtomic(settingsFile(),
                              platform::toFileText(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
}

void SetScanF::Form_Unload(int& cancel)
{
    (void)cancel;
    if (isVisible())
        writeSettings();
    VuOn = 0;
    SoundMeter::StopCapture();
    Command2->setText(QStringLiteral("Start VU"));
}

// ---- alerts ----

void SetScanF::SendBeaconMessage()
{
    ++BeaconAlertsSent;
    WorldMap* map = ui::form<WorldMap>();
    SendMailStuff::SendAlertMail(QStringLiteral("Signal received from ") + map->Label24->text());
}

void SetScanF::SendMessage()
{
    ++AlertsSent;
    RIGform* r = ui::form<RIGform>();
    SendMailStuff::SendAlertMail(QStringLiteral("Signal received on Freq ") + r->FreqDisp->text());
}

// ---- buttons ----

void SetScanF::Command1_Click()
{
    const QString end = EndFreq->text();
    const double upperEdge = rig() ? conv::Val(rig()->ToF->Caption()) : 0;
    if (!end.isEmpty() && (fieldValue(end) > upperEdge || fieldValue(StartFreq->text()) >= fieldValue(end))) {
        ui::msgBox(QStringLiteral("Invalid End Frequency"));
        return;
    }
    ui::unload(this);
}

void SetScanF::Command2_Click()
{
    if (VuOn) {
        VuOn = 0;
        SoundMeter::StopCapture();
        Command2->setText(QStringLiteral("Start VU"));
        return;
    }
    SoundMeter::StartCapture();
    VuOn = -1;
    Command2->setText(QStringLiteral("Stop VU"));
}

void SetScanF::Command3_MouseDown(int button)
{
    if (button == 1) {
        for (QLineEdit* e : {Seconds, StartFreq, EndFreq, Increment})
            e->clear();
        return;
    }
    const double f = rig() ? conv::Val(rig()->FreqDisp->text()) : 0;
    for (const ScanBand& b : Bands)
        if (f >= b.low && f <= b.high) {
            if (b.start) {
                StartFreq->setText(QLatin1String(b.start));
                EndFreq->setText(QLatin1String(b.end));
            }
            break;
        }
    Seconds->setText(QStringLiteral(".5"));
    Increment->setText(QStringLiteral(".5"));
    // A field whose text did not change still sets its value.
    BandScan.ScanSeconds = fieldValue(Seconds->text());
    BandScan.ScanStart = fieldValue(StartFreq->text());
    BandScan.ScanEnd = fieldValue(EndFreq->text());
    BandScan.ScanStep = fieldValue(Increment->text());
}

void SetScanF::Command4_Click()
{
    if (Command4->text() != QLatin1String("Scan")) {
        Command4->setText(QStringLiteral("Scan"));
        return;
    }
    Command4->setText(QStringLiteral("Stop"));
    // The scan starts from the rig's dial, not from the start frequency.
    if (RIGform* r = rig())
        r->ScanFreqText = r->FreqDisp->text();
    if (Command2->text() == QLatin1String("Start VU"))
        Command2_Click();
}

// ---- the sound-source menu ----

void SetScanF::SetSound()
{
    int device = -1;
    for (int k = 0; k <= 8; ++k)
        if (S[static_cast<size_t>(k)]->isChecked())
            device = k;
    CaptureDeviceId = static_cast<int16_t>(device);
}

// The menu items toggle their own check mark before these run.
void SetScanF::DF_Click()
{
    for (QAction* item : S)
        item->setChecked(false);
    SetSound();
    SoundMeter::StopCapture();
    SoundMeter::StartCapture();
}

void SetScanF::S_Click(int device)
{
    DF->setChecked(false);
    for (int k = 0; k <= 8; ++k)
        if (k != device)
            S[static_cast<size_t>(k)]->setChecked(false);
    SetSound();
    SoundMeter::StopCapture();
    SoundMeter::StartCapture();
}

void SetScanF::HP_Click()
{
    ui::msgBox(
        QStringLiteral("Connect the audio output of the rig to the input of the sound card and choose that input in "
                       "the 'Set Sound Source' menu. ")
        + QStringLiteral("Enter the seconds between scan steps, the start and end frequency and the increment in kHz, "
                         "then touch the SCAN button. ")
        + QStringLiteral("After 'Start VU' the VU reading should follow the signal of the rig: the horizontal slider "
                         "sets the sensitivity, and the vertical slider is to be set above the noise level. ")
        + QStringLiteral("Click on 'Stop Scan when signal is received' if you want that to occur. ")
        + QStringLiteral("'Send Alert when signal is received' works in the scan mode as well as in the beacon mode "
                         "of the world map, where a detected signal can send an e-mail. ")
        + QStringLiteral("Enter the user, password, and subject. ")
        + QStringLiteral("Then enter the address the message is sent to; a mail service can forward it to a phone as "
                         "a text message."));
}
