#include "interchange/Directory.h"

#include "core/Kestrion.h"
#include "core/Module.h"
#include "core/startup/StartupState.h"
#include "entry/MainWindowState.h"
#include "rig/window/RIGform.h"
#include "speech/SpeechState.h"
#include "platform/FolderListing.h"
#include "platform/db/PostgresAddress.h"
#include "ui/ChooseOnEnter.h"
#include "ui/Dialogs.h"

#include <QDir>
#include <QKeyEvent>
#include <QPointer>
#include <QRegularExpression>
#include <QStorageInfo>

namespace {

// The pattern each purpose word lists; an unknown word keeps the box.
QString purposePattern(const QString& word, bool* known)
{
    *known = true;
    if (word.isEmpty())
        return QStringLiteral("*.LG");
    if (word == QLatin1String("SAVESET"))
        return QStringLiteral("*.SSU");
    if (word == QLatin1String("wav"))
        return QStringLiteral("*.WAV");
    if (word.startsWith(QLatin1String("CBR")))
        return QStringLiteral("*.CBR");
    if (word == QLatin1String("ADI"))
        return QStringLiteral("*.ADI");
    if (word == QLatin1String("txt"))
        return QStringLiteral("*.txt");
    if (word == QLatin1String("xtx"))
        return QStringLiteral("*.xtx");
    *known = false;
    return {};
}

QString withSlash(const QString& folder)
{
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

} // namespace

QString chooserErrorText(const QString& description)
{
    return QStringLiteral("Error 22 ") + description +
           QStringLiteral(". If the error is Permission Denied you might try closing QVK and starting over.");
}

Directory::Directory()
{
    setObjectName(QStringLiteral("Directory"));
    setCaption(QStringLiteral("Directory"));
    // The small dialog font the window's layout in twips was made for.
    QFont small = font();
    small.setPointSizeF(8);
    setFont(small);
    const auto place = [](QWidget* w, int left, int top, int width, int height) {
        w->setGeometry(ui::toPixels(left), ui::toPixels(top), ui::toPixels(width), ui::toPixels(height));
    };
    DirLabel = new QLabel(this);
    DirLabel->setObjectName(QStringLiteral("DirLabel"));
    place(DirLabel, 600, 120, 7000, 225);
    Dir1 = new QListWidget(this);
    Dir1->setObjectName(QStringLiteral("Dir1"));
    Dir1->setAccessibleName(QStringLiteral("Folders"));
    place(Dir1, 75, 360, 4245, 3015);
    File1 = new QListWidget(this);
    File1->setObjectName(QStringLiteral("File1"));
    File1->setAccessibleName(QStringLiteral("Files"));
    place(File1, 4335, 435, 3270, 3015);
    Command1 = new QPushButton(QStringLiteral("Close"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setAccessibleName(QStringLiteral("Close"));
    place(Command1, 120, 3960, 900, 210);
    Command2 = new QPushButton(QStringLiteral("Go F2"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setAccessibleName(QStringLiteral("Go F2"));
    place(Command2, 120, 3690, 900, 225);
    NewLog = new QPushButton(QStringLiteral("New Log"), this);
    NewLog->setObjectName(QStringLiteral("NewLog"));
    NewLog->setAccessibleName(QStringLiteral("New Log"));
    place(NewLog, 1065, 3960, 810, 210);
    NewLog->hide();
    Drive1 = new QComboBox(this);
    Drive1->setObjectName(QStringLiteral("Drive1"));
    Drive1->setAccessibleName(QStringLiteral("Drives"));
    place(Drive1, 1920, 3720, 2415, 315);
    Filetype = new QLineEdit(this);
    Filetype->setObjectName(QStringLiteral("Filetype"));
    Filetype->setAccessibleName(QStringLiteral("File type"));
    place(Filetype, 4320, 3720, 3255, 285);
    FSource = new QLineEdit(this);
    FSource->setObjectName(QStringLiteral("FSource"));
    FSource->setAccessibleName(QStringLiteral("Purpose"));
    place(FSource, 120, 120, 375, 285);
    FSource->hide();
    ServerLabel = new QLabel(QStringLiteral("Or the address of a log on a server "
                                            "(postgresql://user@host:port/database), then Enter:"),
                             this);
    ServerLabel->setObjectName(QStringLiteral("ServerLabel"));
    place(ServerLabel, 120, 4230, 7455, 225);
    ServerAddress = new QLineEdit(this);
    ServerAddress->setObjectName(QStringLiteral("ServerAddress"));
    ServerAddress->setAccessibleName(QStringLiteral("Address of a log on a server"));
    ServerLabel->setBuddy(ServerAddress);
    place(ServerAddress, 120, 4485, 7455, 285);
    resize(ui::toPixels(7770), ui::toPixels(4860));
    setTabOrder(Dir1, File1);
    setTabOrder(File1, Command1);
    setTabOrder(Command1, Command2);
    setTabOrder(Command2, NewLog);
    setTabOrder(NewLog, Drive1);
    setTabOrder(Drive1, Filetype);
    setTabOrder(Filetype, ServerAddress);

    connect(Command2, &QPushButton::clicked, this, &Directory::Command2_Click);
    connect(Command1, &QPushButton::clicked, this, &Directory::Command1_Click);
    connect(NewLog, &QPushButton::clicked, this, &Directory::NewLog_Click);
    // The caller writes the purpose right after showing the chooser; the
    // list follows at once.
    connect(FSource, &QLineEdit::textChanged, this, &Directory::applyPurposePattern);
    connect(File1, &QListWidget::itemDoubleClicked, this, [this] { File1_DblClick(); });
    ui::chooseOnEnter(File1, [this] { File1_DblClick(); });
    connect(Dir1, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        setFolder(QDir(folder_).absoluteFilePath(item->text()));
    });
    connect(Dir1, &QListWidget::itemClicked, this, [this] { Dir1_Click(); });
    connect(Drive1, &QComboBox::activated, this, [this] { Drive1_Change(); });
    connect(Filetype, &QLineEdit::editingFinished, this, &Directory::Filetype_LostFocus);
    connect(ServerAddress, &QLineEdit::returnPressed, this, &Directory::ServerAddress_Enter);
    connect(ServerAddress, &QLineEdit::textEdited, this, [this] { addressChosen_ = true; });
    // A file chosen in the list by the operator (not the list filled again).
    connect(File1, &QListWidget::itemClicked, this, [this] { addressChosen_ = false; });
    connect(File1, &QListWidget::currentItemChanged, this, [this] {
        if (File1->hasFocus())
            addressChosen_ = false;
    });

    watched_ = {this, Dir1, File1, Filetype, Drive1, Command1, Command2, NewLog, File1->viewport(), ServerAddress};
    for (QWidget* w : watched_)
        w->installEventFilter(this);

    folder_ = QDir::currentPath();
    pattern_ = QStringLiteral("*");
    fillDrives();
    fillFolders();
    fillFiles();
}

Directory::~Directory()
{
    for (QWidget* w : watched_)
        w->removeEventFilter(this);
}

void Directory::Form_Load()
{
    if (ShuttingDown)
        return;
    Module1::SetTopMost(this, -1);
    applyPurposePattern();
}

void Directory::Form_Activate()
{
    applyPurposePattern();
    if (isVisible()) {
        Filetype->setFocus();
        File1->setFocus();
    }
}

void Directory::applyPurposePattern()
{
    bool known = false;
    const QString pattern = purposePattern(FSource->text(), &known);
    if (known)
        Filetype->setText(pattern);
    Filetype_LostFocus();
    showServerBox();
}

bool Directory::choosesLogToOpen() const
{
    return FSource->text().isEmpty() && !DeleteLogRequest && !ChooserCopyMode && !ChooserRepairMode;
}

void Directory::showServerBox()
{
    const bool shown = choosesLogToOpen();
    ServerLabel->setVisible(shown);
    ServerAddress->setVisible(shown);
    // The log in use on a server, to mend or to open again (never with a
    // password).
    if (shown && ServerAddress->text().isEmpty())
        if (const Kestrion* k = ui::ifLoaded<Kestrion>())
            if (const auto address = platform::pg::parseAddress(k->UsingDataBase->text()))
                ServerAddress->setText(address->display());
}

void Directory::Form_Unload(int& cancel)
{
    (void)cancel;
    ChooserCopyMode = kFalse;
    ChooserRepairMode = kFalse;
    DeleteLogRequest = kFalse;
    ChooserSendTarget.clear();
}

void Directory::UnloadMe() { ui::unload(this); }

void Directory::Command1_Click() { ui::unload(this); }

void Directory::offerNewLog(bool offer) { NewLog->setVisible(offer); }

void Directory::NewLog_Click()
{
    ui::unload(this);
    if (Kestrion* k = ui::ifLoaded<Kestrion>())
        k->NewF_Click();
}

void Directory::fillDrives()
{
    Drive1->clear();
    const QStringList roots = platform::mountedRoots();
    for (const QString& root : roots) {
        const QString name = QStorageInfo(root).name();
        Drive1->addItem(name.isEmpty() ? root : root + QStringLiteral(" [") + name + u']', root);
    }
    // The drive of the folder shown is the one whose root is the longest
    // leading part of the folder's path.
    driveIndex_ = platform::rootIndexOf(folder_, roots);
    Drive1->setCurrentIndex(driveIndex_);
}

void Directory::Drive1_Change()
{
    const int index = Drive1->currentIndex();
    if (index < 0)
        return;
    const QString root = Drive1->itemData(index).toString();
    if (!platform::rootReadable(root)) {
        // No medium, or a drive that can not be read: the lists stay where
        // they were.
        ui::msgBox(QStringLiteral("The drive ") + root + QStringLiteral(" can not be read. Is there a disk in it?"));
        Drive1->setCurrentIndex(driveIndex_);
        return;
    }
    driveIndex_ = index;
    const QString here = QDir::currentPath();
    setFolder(withSlash(here).startsWith(withSlash(root)) ? here : root);
}

void Directory::setFolder(const QString& path)
{
    const QDir dir(path);
    if (!dir.exists() || !dir.isReadable()) {
        ui::msgBox(QStringLiteral("The folder ") + path + QStringLiteral(" can not be read."));
        return;
    }
    folder_ = QDir::cleanPath(dir.absolutePath());
    Dir1_Change();
}

void Directory::Dir1_Change()
{
    fillFolders();
    fillFiles();
}

void Directory::fillFolders()
{
    Dir1->clear();
    DirLabel->setText(folder_);
    Dir1->addItems(platform::subFolderNames(folder_));
}

void Directory::fillFiles()
{
    // Listed again in the same folder (each time the window becomes active,
    // or the pattern is confirmed), the file the operator chose stays chosen
    // while it is still listed: coming back to the window, or a click that
    // activates it, must not turn the choice into the first file.
    const QString chosen = listedFolder_ == folder_ ? chosenName() : QString();
    listedFolder_ = folder_;
    File1->clear();
    // The shipped blank log is the program's fall-back, never a log to keep
    // contacts in: it is not offered as a log.
    const bool logs = FSource->text().isEmpty();
    for (const QString& name : platform::fileNamesMatching(folder_, pattern_)) {
        if (logs && name.endsWith(QLatin1String(".lg"), Qt::CaseInsensitive) && Kestrion::NoOwnLog(name))
            continue;
        File1->addItem(name);
    }
    if (chosen.isEmpty())
        return;
    const auto kept = File1->findItems(chosen, Qt::MatchExactly);
    if (!kept.isEmpty())
        File1->setCurrentItem(kept.first());
}

void Directory::Filetype_LostFocus()
{
    pattern_ = Filetype->text().trimmed().isEmpty() ? QStringLiteral("*") : Filetype->text();
    fillFiles();
}

QString Directory::chosenName() const
{
    QListWidgetItem* item = File1->currentItem();
    return item ? item->text() : QString();
}

QString Directory::fullPath() const { return withSlash(folder_) + chosenName(); }

void Directory::GetSetup() { ui::form<RIGform>()->ReplaySetup(chosenName()); }

void Directory::Dir1_Click()
{
    if (SpeechOn)
        SpeechEcho(folder_);
}

void Directory::File1_MouseDown(int button)
{
    if (button != 2 || !SpeechOn)
        return;
    QString spelled;
    for (const QChar c : chosenName())
        spelled += c == u'.' ? QStringLiteral(" period ") : QString(c) + u' ';
    SpeechEcho(spelled);
}

void Directory::Command_MouseDown(QPushButton* button, int mouseButton)
{
    if (mouseButton == 2 && SpeechOn)
        SpeechEcho(button->accessibleName());
}

bool Directory::Form_KeyDown(int key)
{
    if (key == Qt::Key_Escape) {
        ui::unload(this);
        return true;
    }
    if (key == Qt::Key_F2) {
        Command2_Click();
        return true;
    }
    return false;
}

bool Directory::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Escape || key == Qt::Key_F2) {
            // The key acts once the event is over: its action may close
            // the window.
            QMetaObject::invokeMethod(this, [this, key] { Form_KeyDown(key); }, Qt::QueuedConnection);
            return true;
        }
    } else if (event->type() == QEvent::MouseButtonPress &&
               static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        if (watched == File1->viewport())
            File1_MouseDown(2);
        else if (watched == Command1 || watched == Command2 || watched == NewLog)
            Command_MouseDown(static_cast<QPushButton*>(watched), 2);
    } else if (event->type() == QEvent::FocusOut && watched == Filetype) {
        Filetype_LostFocus();
    } else if (event->type() == QEvent::FocusIn && watched == ServerAddress) {
        addressChosen_ = true;
    }
    return ui::Form::eventFilter(watched, event);
}
