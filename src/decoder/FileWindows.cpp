#include "decoder/FileWindows.h"

#include "decoder/CopyPanel.h"
#include "decoder/MtrForm.h"
#include "decoder/SoundMeter.h"
#include "platform/FolderListing.h"
#include "platform/Files.h"
#include "ui/ChooseOnEnter.h"
#include "ui/Dialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>

namespace quenodel {

namespace {

void placeTwips(QWidget* w, int left, int top, int width, int height)
{
    w->setGeometry(ui::toPixels(left), ui::toPixels(top), ui::toPixels(width), ui::toPixels(height));
}

QPushButton* fileButton(QWidget* parent, const QString& name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAccessibleName(caption.trimmed());
    b->setAutoDefault(false);
    return b;
}

void smallFont(QWidget* w)
{
    QFont f = w->font();
    f.setPointSizeF(8);
    w->setFont(f);
}

} // namespace

Directory::Directory()
{
    setObjectName(QStringLiteral("Directory"));
    setCaption(QStringLiteral("Directory"));
    smallFont(this);
    DirLabel = new QLabel(this);
    DirLabel->setObjectName(QStringLiteral("DirLabel"));
    placeTwips(DirLabel, 75, 60, 7530, 255);
    Dir1 = new QListWidget(this);
    Dir1->setObjectName(QStringLiteral("Dir1"));
    Dir1->setAccessibleName(QStringLiteral("Folders"));
    placeTwips(Dir1, 75, 360, 4245, 3015);
    File1 = new QListWidget(this);
    File1->setObjectName(QStringLiteral("File1"));
    File1->setAccessibleName(QStringLiteral("Files"));
    placeTwips(File1, 4335, 420, 3270, 3015);
    Drive1 = new QComboBox(this);
    Drive1->setObjectName(QStringLiteral("Drive1"));
    Drive1->setAccessibleName(QStringLiteral("Drive"));
    placeTwips(Drive1, 1920, 3720, 2415, 315);
    Filetype = new QLineEdit(this);
    Filetype->setObjectName(QStringLiteral("Filetype"));
    Filetype->setAccessibleName(QStringLiteral("File type"));
    placeTwips(Filetype, 4320, 3720, 3255, 285);
    FSource = new QLineEdit(this);
    FSource->setObjectName(QStringLiteral("FSource"));
    FSource->setAccessibleName(QStringLiteral("Source"));
    placeTwips(FSource, 120, 120, 375, 285);
    FSource->hide();
    Command2 = fileButton(this, QStringLiteral("Command2"), QStringLiteral("Go F2"));
    placeTwips(Command2, 120, 3720, 1125, 225);
    Command1 = fileButton(this, QStringLiteral("Command1"), QStringLiteral("Close"));
    placeTwips(Command1, 120, 3960, 1095, 210);
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(File1, &QListWidget::itemDoubleClicked, this, [this] { File1_DblClick(); });
    ui::chooseOnEnter(File1, [this] { File1_DblClick(); });
    connect(Dir1, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        setFolder(QDir(folder_).filePath(item->text()));
    });
    connect(Drive1, &QComboBox::activated, this, [this] { Drive1_Change(); });
    for (QWidget* w : std::initializer_list<QWidget*>{Dir1, File1, Drive1, Filetype, Command2, Command1})
        w->installEventFilter(this);
    Move(4755, 2385);
    setWidth(7770);
    setHeight(4170);
    folder_ = QDir::currentPath();
}

Directory::~Directory()
{
    for (QWidget* w : std::initializer_list<QWidget*>{Dir1, File1, Drive1, Filetype, Command2, Command1})
        w->removeEventFilter(this);
}

void Directory::Form_Load()
{
    SoundMeter::SetTopMost(this, true);
    QApplication::restoreOverrideCursor();
    fillDrives();
    Dir1_Change();
}

void Directory::Form_Activate()
{
    if (FSource->text() == QLatin1String("txt"))
        Filetype->setText(QStringLiteral("*.txt"));
    Filetype->setFocus();
    // The file list follows the pattern at once.
    Filetype_LostFocus();
}

bool Directory::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Escape) {
            Form_KeyDown(27);
            return true;
        }
        if (key == Qt::Key_F2) {
            Form_KeyDown(113);
            return true;
        }
    } else if (event->type() == QEvent::FocusOut && watched == Filetype) {
        Filetype_LostFocus();
    }
    return ui::Form::eventFilter(watched, event);
}

void Directory::Form_KeyDown(int keyCode)
{
    if (keyCode == 27)
        UnloadMe();
}

void Directory::fillDrives()
{
    Drive1->clear();
    const QStringList roots = platform::mountedRoots();
    for (const QString& root : roots)
        Drive1->addItem(root, root);
    Drive1->setCurrentIndex(platform::rootIndexOf(folder_, roots));
}

void Directory::Drive1_Change()
{
    const int index = Drive1->currentIndex();
    if (index < 0)
        return;
    const QString root = Drive1->itemData(index).toString();
    if (!platform::rootReadable(root)) {
        ui::msgBox(QStringLiteral("The drive ") + root + QStringLiteral(" can not be read."));
        return;
    }
    setFolder(root);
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
    File1->clear();
    File1->addItems(platform::fileNamesMatching(folder_, pattern_));
    if (File1->count() > 0)
        File1->setCurrentRow(0);
}

void Directory::Filetype_LostFocus()
{
    pattern_ = Filetype->text().isEmpty() ? QStringLiteral("*.*") : Filetype->text();
    fillFiles();
}

void Directory::File1_DblClick() { loadChosen(1000, true); }

void Directory::Command2_Click() { loadChosen(2000, false); }

void Directory::loadChosen(int limit, bool tellFailure)
{
    if (FSource->text() != QLatin1String("txt")) {
        UnloadMe();
        return;
    }
    const QString name = File1->currentItem() ? File1->currentItem()->text() : QString();
    if (!isTextFileName(name)) {
        ui::msgBox(QStringLiteral("Can only retrieve files with an extent of '.txt'"));
        UnloadMe();
        return;
    }
    const LoadedLines loaded = loadTextLines(joinFolder(folder_, name), limit);
    if (loaded.result == LoadedLines::Failed) {
        if (tellFailure)
            ui::msgBox(QStringLiteral("Error ") + loaded.error +
                       QStringLiteral(". If the error is Permission Denied you might try closing QVK and starting over."));
        UnloadMe();
        return;
    }
    if (MtrForm* w = ui::ifLoaded<MtrForm>()) {
        QTextCursor end(w->Text1->document());
        end.movePosition(QTextCursor::End);
        end.insertText(loaded.text);
    }
    if (loaded.result == LoadedLines::Cut)
        ui::msgBox(QStringLiteral("File to large. All of the file was not loaded."));
    UnloadMe();
}

void Directory::Command1_Click() { UnloadMe(); }

void Directory::UnloadMe() { ui::unload(this); }

SaveAS::SaveAS()
{
    setObjectName(QStringLiteral("SaveAS"));
    setCaption(QStringLiteral("Save File"));
    smallFont(this);
    Label1 = new QLabel(QStringLiteral("File Name:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    placeTwips(Label1, 480, 550, 975, 255);
    Save_File = new QLineEdit(this);
    Save_File->setObjectName(QStringLiteral("Save_File"));
    Save_File->setAccessibleName(QStringLiteral("File Name:"));
    placeTwips(Save_File, 1320, 480, 4095, 375);
    Label1->setBuddy(Save_File);
    Command1 = fileButton(this, QStringLiteral("Command1"), QStringLiteral("Save "));
    placeTwips(Command1, 720, 1200, 1695, 255);
    Command2 = fileButton(this, QStringLiteral("Command2"), QStringLiteral("Close"));
    placeTwips(Command2, 4680, 1200, 1695, 255);
    Label2 = new QLabel(QStringLiteral("SaveAS"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    placeTwips(Label2, 7920, 720, 1095, 375);
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    Move(3705, 1980);
    setWidth(6465);
    setHeight(1815);
}

void SaveAS::Form_Load() { SoundMeter::SetTopMost(this, true); }

void SaveAS::Command1_Click()
{
    const QString name = Save_File->text();
    switch (saveNameProblem(name)) {
    case SaveNameProblem::Dot:
        ui::msgBox(QStringLiteral("Do not include an extent. the '.txt' extent is automatically added to the end of "
                                  "your file name."));
        return;
    case SaveNameProblem::Empty:
        ui::msgBox(QStringLiteral("Please enter a File Name."));
        return;
    case SaveNameProblem::None:
        break;
    }
    Save_File->setText(name + QStringLiteral(".txt"));
    const QString file = Save_File->text();
    if (platform::existsNoCase(file) &&
        ui::msgBox(QStringLiteral("File exists. Do you wish to continue?"),
                   ui::vbYesNo | ui::vbCritical | ui::vbDefaultButton2) == ui::vbNo)
        return;
    const MtrForm* w = ui::ifLoaded<MtrForm>();
    QString error;
    const QString target = platform::existsNoCase(file) ? platform::resolveCase(file) : file;
    if (!platform::writeFileAtomic(target, savedCopyText(w ? w->Text1->toPlainText() : QString()), &error)) {
        ui::msgBox(QStringLiteral("Error ") + error);
        return;
    }
    Hide();
    UnloadMe();
}

void SaveAS::Command2_Click() { UnloadMe(); }

void SaveAS::UnloadMe() { ui::unload(this); }

} // namespace quenodel
