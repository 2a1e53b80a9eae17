#include "interchange/Directory.h"

#include "core/Kestrion.h"
#include "core/Module.h"
#include "entry/InpScreen.h"
#include "core/StartupState.h"
#include "entry/MainWindowState.h"
#include "interchange/MergeC.h"
#include "rig/RIGform.h"
#include "ui/Dialogs.h"

#include <QDir>
#include <QPointer>
#include <QShortcut>

Directory::Directory() : PlaceholderForm(QStringLiteral("Directory"), QStringLiteral("Directory"))
{
    PendingNote->setText(QStringLiteral("Choose a log"));
    File1 = new QListWidget(this);
    File1->setObjectName(QStringLiteral("File1"));
    File1->setAccessibleName(QStringLiteral("Logs"));
    Body->addWidget(File1);
    Command2 = new QPushButton(QStringLiteral("Go"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setAccessibleName(QStringLiteral("Go"));
    Body->addWidget(Command2);
    FSource = new QLineEdit(this);
    FSource->setObjectName(QStringLiteral("FSource"));
    FSource->setAccessibleName(QStringLiteral("File type"));
    FSource->hide();
    connect(Command2, &QPushButton::clicked, this, &Directory::Command2_Click);
    connect(FSource, &QLineEdit::textChanged, this, &Directory::fillList);
    auto* go = new QShortcut(QKeySequence(Qt::Key_F2), this);
    connect(go, &QShortcut::activated, this, &Directory::Command2_Click);
    connect(File1, &QListWidget::itemDoubleClicked, this, [this] { Command2_Click(); });
}

void Directory::Form_Load()
{
    if (ShuttingDown)
        return;
    fillList();
}

void Directory::fillList()
{
    File1->clear();
    const bool setups = FSource->text() == QLatin1String("SAVESET");
    const bool cabrillo = isMergeInput();
    Command2->setText(setups ? QStringLiteral("Go F2") : QStringLiteral("Go"));
    Command2->setAccessibleName(Command2->text());
    File1->setAccessibleName(setups     ? QStringLiteral("Rig setups")
                             : cabrillo ? QStringLiteral("Cabrillo files")
                                        : QStringLiteral("Logs"));
    for (const QString& name : QDir::current().entryList(QDir::Files, QDir::Name)) {
        if (cabrillo) {
            if (name.endsWith(QLatin1String(".cbr"), Qt::CaseInsensitive))
                File1->addItem(name);
            continue;
        }
        if (setups) {
            if (name.endsWith(QLatin1String(".ssu"), Qt::CaseInsensitive))
                File1->addItem(name);
            continue;
        }
        // The shipped blank log is the program's fall-back, never a log to
        // keep contacts in: it is not offered.
        if (name.endsWith(QLatin1String(".lg"), Qt::CaseInsensitive) && !Kestrion::NoOwnLog(name))
            File1->addItem(name);
    }
}

void Directory::GetSetup()
{
    QListWidgetItem* item = File1->currentItem();
    ui::form<RIGform>()->ReplaySetup(item ? item->text() : QString());
}

void Directory::Command2_Click()
{
    if (FSource->text() == QLatin1String("SAVESET")) {
        // The chooser closes when the replay returns; a replay asked for
        // while one runs is refused and the chooser stays.
        if (!ui::form<RIGform>()->SetupReplayRunning) {
            // The chooser may be closed while the replay pauses.
            QPointer<Directory> self(this);
            GetSetup();
            if (self)
                ui::unload(self.data());
        }
        return;
    }
    QListWidgetItem* item = File1->currentItem();
    if (item == nullptr)
        return;
    if (isMergeInput()) {
        // "CBR" and the merger's box: the full path goes into that box.
        const QString word = FSource->text();
        for (int n = 0; n < 10; ++n)
            if (word == QStringLiteral("CBR%1").arg(n)) {
                ui::form<MergeC>()->InputFile[size_t(n)]->setText(QDir::current().absoluteFilePath(item->text()));
                ui::unload(this);
                return;
            }
        return;
    }
    if (ChooserCopyMode || ChooserRepairMode || DeleteLogRequest) {
        ui::msgBox(QStringLiteral("Copying, repairing and deleting logs are not available yet."));
        return;
    }
    // Without a mode the chosen log becomes the log in use; the text-file
    // and sound-file purposes come with the log tools.
    if (!LogChoiceAtStart && !FSource->text().isEmpty())
        return;
    Kestrion* k = ui::form<Kestrion>();
    k->UsingDataBase->setText(item->text());
    if (LogChoiceAtStart) {
        // The start-up waits for the name and opens the log itself.
        LogChoiceAtStart = kFalse;
        ui::unload(this);
        return;
    }
    // The log is opened as when the operator leaves the log box: its
    // contest, count, score and grid are loaded before the next contact,
    // on the Contest Log page. (The chooser lists the program's folder, so
    // the name alone names the log.)
    hide();
    k->SSTab1->setCurrentIndex(2);
    k->UsingDataBase_GotFocus();
    k->UsingDataBase_LostFocus();
    ui::unload(this);
    // The next call is typed into the entry screen's call field.
    if (Module::IsFormVisible<InpScreen>()) {
        InpScreen* entry = ui::form<InpScreen>();
        entry->activateWindow();
        entry->raise();
        entry->ECall->setFocus();
    }
}

bool Directory::isMergeInput() const { return FSource->text().startsWith(QLatin1String("CBR")); }

void Directory::Form_Unload(int& cancel)
{
    (void)cancel;
    ChooserCopyMode = kFalse;
    ChooserRepairMode = kFalse;
    DeleteLogRequest = kFalse;
}
