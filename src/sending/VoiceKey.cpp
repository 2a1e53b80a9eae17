#include "sending/VoiceKey.h"

#include "core/Kestrion.h"
#include "core/Module.h"
#include "core/startup/PosFile.h"
#include "core/startup/StartupState.h"
#include "core/startup/StationSettings.h"
#include "entry/InpScreen.h"
#include "interchange/Directory.h"
#include "platform/Convert.h"
#include "platform/Files.h"
#include "rig/window/RIGform.h"
#include "sending/SendingState.h"
#include "speech/SpeechState.h"
#include "ui/Dialogs.h"
#include "ui/MouseCodes.h"
#include "ui/Pause.h"
#include "ui/Twips.h"

#include <QFile>
#include <QMenuBar>
#include <QMouseEvent>

namespace {

class ReleaseBinding : public voicekey::ReleaseHost
{
public:
    double secondsSinceMidnight() override { return ui::secondsSinceMidnight(); }
    void wait(double seconds) override
    {
        // Measured on the monotonic clock, so the wait also ends across midnight.
        const double end = ui::monotonicSeconds() + seconds;
        for (double left = seconds; left > 0; left = end - ui::monotonicSeconds())
            ui::clock().waitForEvents(left);
    }
    void sendRig(const QString& command) override
    {
        if (RIGform* rig = ui::ifLoaded<RIGform>())
            rig->SendData(command, QString());
    }
    void toggleKey() override { ui::form<InpScreen>()->Command29_C(); }
};

// Clears the check mark of the main window's menu item that shows this
// window; the menus keep their items under their given names.
void clearMenuTick(const char* item)
{
    if (Kestrion* k = ui::ifLoaded<Kestrion>())
        if (auto* action = k->findChild<QAction*>(QString::fromLatin1(item)))
            action->setChecked(false);
}

void place(QWidget* w, int left, int top, int width, int height = 315)
{
    w->setGeometry(ui::toPixels(left), ui::toPixels(top), ui::toPixels(width), ui::toPixels(height));
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAccessibleName(caption);
    return b;
}

} // namespace

VoiceKey::VoiceKey()
{
    setObjectName(QStringLiteral("VoiceKey"));
    setWindowTitle(QStringLiteral("Voice Keyer"));
    setAccessibleName(QStringLiteral("Voice Keyer"));
    auto* bar = new QMenuBar(this);
    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    fopen = file->addAction(QStringLiteral("&Retrieve File"));
    exit = file->addAction(QStringLiteral("&Exit"));
    HLP = bar->addAction(QStringLiteral("Help"));
    const int menu = bar->sizeHint().height();
    PlayButton = button(this, "Play", QStringLiteral("Play"));
    RecordButton = button(this, "Record", QStringLiteral("Record"));
    StopButton = button(this, "Stop", QStringLiteral("Stop"));
    RecordFile = new QLineEdit(this);
    RecordFile->setObjectName(QStringLiteral("RecordFile"));
    RecordFile->setAccessibleName(QStringLiteral("WAV file"));
    RecordFile->setStyleSheet(QStringLiteral("background: lightgrey"));
    Command1 = button(this, "Command1", QStringLiteral("Open/Create File (Record)"));
    Command2 = button(this, "Command2", QStringLiteral("Open FIle (Read)"));
    Label1 = new QLabel(QStringLiteral("VoiceKey"), this);
    Label1->hide();
    const int top = ui::toTwips(menu);
    place(PlayButton, 480, top + 120, 1180, 330);
    place(RecordButton, 1660, top + 120, 1180, 330);
    place(StopButton, 2840, top + 120, 1180, 330);
    place(RecordFile, 0, top + 480, 4335);
    place(Command1, 120, top + 840, 2055);
    place(Command2, 2280, top + 840, 1815);
    resize(ui::toPixels(4380), ui::toPixels(top + 1200));

    connect(Command1, &QPushButton::clicked, this, &VoiceKey::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &VoiceKey::Command2_Click);
    connect(fopen, &QAction::triggered, this, &VoiceKey::fopen_Click);
    connect(exit, &QAction::triggered, this, &VoiceKey::exit_Click);
    connect(HLP, &QAction::triggered, this, &VoiceKey::HLP_Click);
    connect(PlayButton, &QPushButton::clicked, this, [this] { transport(QStringLiteral("Play")); });
    connect(RecordButton, &QPushButton::clicked, this, [this] { transport(QStringLiteral("record")); });
    connect(StopButton, &QPushButton::clicked, this, [this] { transport(QStringLiteral("stop")); });
    connect(RecordFile, &QLineEdit::editingFinished, this, &VoiceKey::RecordFile_LostFocus);
    MMControl1.RecordClick = [this](int& cancel) { MMControl1_RecordClick(cancel); };
    MMControl1.Done = [this] { MMControl1_Done(); };
    Command1->installEventFilter(this);
    Command2->installEventFilter(this);
    RecordFile->installEventFilter(this);
}

void VoiceKey::Form_Load()
{
    if (ShuttingDown)
        return;
    Module1::SetTopMost(this, kTrue);
    try {
        posfile::Reader pos(QStringLiteral("VoiceKey.Pos"));
        if (posfile::placeByRuleA(*this, pos) && !pos.atEnd())
            setHeight(std::max(1, conv::CLng(pos.number())));
    } catch (const std::exception&) {
    }
    MMControl1.Notify = false;
    MMControl1.Wait = true;
    MMControl1.Shareable = false;
    MMControl1.DeviceType = QStringLiteral("WaveAudio");
}

void VoiceKey::Form_Unload(int& cancel)
{
    (void)cancel;
    if (posfile::passesWriteTest(*this))
        posfile::write(QStringLiteral("VoiceKey.Pos"),
                       {posfile::singleText(Top()), posfile::singleText(Left()), posfile::singleText(Height())});
    clearMenuTick("VoiceK");
}

void VoiceKey::transport(const QString& command)
{
    if (command == QLatin1String("record")) {
        MMControl1.pressRecord();
        // A recording that could not start has nothing to save.
        if (MMControl1.Error != 0)
            RecordingArmed = false;
    } else
        MMControl1.Command(command);
    reportMediaError();
}

void VoiceKey::reportMediaError()
{
    if (MMControl1.Error != 0)
        ui::msgBox(MMControl1.ErrorMessage);
}

void VoiceKey::OpenRecord(const QString& msg)
{
    (void)msg;
    MMControl1.Command(QStringLiteral("close"));
    MMControl1.DeviceType = QStringLiteral("WaveAudio");
    MMControl1.FileName = RecordFile->text();
    MMControl1.Command(QStringLiteral("open"));
}

void VoiceKey::UnloadMe() { ui::unload(this); }

void VoiceKey::showChooser()
{
    // The chooser writes the chosen path into RecordFile and calls OpenRecord.
    Directory* chooser = ui::form<Directory>();
    chooser->FSource->setText(QStringLiteral("wav"));
    chooser->Show();
    RecordFile->setFocus();
}

void VoiceKey::Command1_Click()
{
    if (RecordFile->text().isEmpty()) {
        showChooser();
        return;
    }
    const QString path = platform::resolveCase(RecordFile->text());
    if (!QFile::exists(path)) {
        VoiceFileForPlay = 0;
    } else {
        const QString ask =
            QStringLiteral("File exists, it will be over written if you continue. Continue? Enter Y or N");
        SpeechEcho(ask);
        if (ui::msgBox(ask, ui::vbYesNo) != ui::vbYes)
            return;
        MMControl1.Command(QStringLiteral("Close"));
        QFile::remove(path);
    }
    MMControl1.RecordMode = true;
    OpenRecord();
}

void VoiceKey::Command2_Click()
{
    VoiceFileForPlay = kTrue;
    MMControl1.RecordMode = false;
    if (RecordFile->text().isEmpty()) {
        showChooser();
        return;
    }
    if (!platform::existsNoCase(RecordFile->text())) {
        const QString t = QStringLiteral("File does not exist. ");
        SpeechEcho(t);
        ui::msgBox(t);
        return;
    }
    OpenRecord();
}

void VoiceKey::fopen_Click()
{
    Directory* chooser = ui::form<Directory>();
    chooser->FSource->setText(QStringLiteral("wav"));
    chooser->Show();
    SpeechEcho(QStringLiteral("Retrieve File"));
}

void VoiceKey::exit_Click() { UnloadMe(); }

void VoiceKey::HLP_Click()
{
    ui::msgBox(QStringLiteral(
        "This is a simple wave recorder. Attach a microphone to the input of the computer. To record, enter a file "
        "name in the area provided then click on 'Open/Create File (Record)' and QVK will start recording. To stop "
        "the recording click on the round dot. To listen to a file simply type in the name of the file, click on the "
        "'Open File (Read)' button and then click the start arrow."));
}

void VoiceKey::RecordFile_LostFocus()
{
    const QString name = voicekey::recordFileName(RecordFile->text());
    if (name != RecordFile->text())
        RecordFile->setText(name);
}

void VoiceKey::MMControl1_RecordClick(int& cancel)
{
    if (VoiceFileForPlay) {
        if (ui::msgBox(QStringLiteral("You retrived this file to play are you sure you want to record over it."),
                       ui::vbYesNo) != ui::vbYes) {
            MMControl1.Command(QStringLiteral("Close"));
            cancel = 1;
            return;
        }
        VoiceFileForPlay = 0;
    }
    if (!RecordFile->text().isEmpty()) {
        RecordingArmed = true;
        return;
    }
    const QString t = QStringLiteral("Please enter a File Name for record. (Include path)");
    SpeechEcho(t);
    ui::msgBox(t);
    RecordFile->setFocus();
    cancel = 1;
}

void VoiceKey::MMControl1_Done()
{
    if (RecordingArmed) {
        RecordingArmed = false;
        MMControl1.Command(QStringLiteral("save"));
        reportMediaError();
        OpenRecord();
    }
    voicekey::ReleaseSettings s;
    s.pttOnOff = PttOnOff;
    s.delayKeyOff = DelayKeyOff;
    s.delaySeconds = DelayKeySeconds;
    s.relayCompensate = RfRelayCompensate != 0;
    ReleaseBinding host;
    voicekey::releaseTransmitter(s, host);
}

bool VoiceKey::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress && SpeechOn) {
        const int b = ui::buttonCode(static_cast<QMouseEvent*>(event)->button());
        if (b == 2) {
            if (watched == Command1)
                SpeechEcho(QStringLiteral("Open file for re cord"));
            else if (watched == Command2)
                SpeechEcho(QStringLiteral("Open file for read"));
            else if (watched == RecordFile && !RecordFile->text().isEmpty())
                SpeechEcho(RecordFile->text());
        }
    } else if (event->type() == QEvent::FocusOut && watched == RecordFile) {
        RecordFile_LostFocus();
    }
    return ui::Form::eventFilter(watched, event);
}
