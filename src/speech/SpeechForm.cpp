#include "speech/SpeechForm.h"

#include "core/Kestrion.h"
#include "core/Module.h"
#include "core/startup/PosFile.h"
#include "core/startup/StartupState.h"
#include "platform/Convert.h"
#include "platform/Desktop.h"
#include "platform/Errors.h"
#include "platform/Files.h"
#include "speech/DebugForm.h"
#include "speech/PhraseListing.h"
#include "speech/SpeechState.h"
#include "speech/TTSSetup.h"
#include "speech/VoiceCommand.h"
#include "ui/Dialogs.h"
#include "ui/Pause.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPointer>
#include <QPrinter>
#include <QSqlRecord>
#include <QSqlTableModel>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace {

const QString WindowTitle = QStringLiteral("QVK Voice Interface for Computers");
const QString PhraseFile = QStringLiteral("selec.mdb");

QPushButton* button(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setAccessibleName(caption);
    return b;
}

// Lets events run until the speech window's voice is idle (its Stop button
// is enabled exactly while it speaks).
void waitForVoice()
{
    ui::DoEvents();
    QPointer<TTSSetup> tts = ui::ifLoaded<TTSSetup>();
    while (tts && tts->StopBtn->isEnabled()) {
        ui::clock().waitForEvents(0.1);
        ui::DoEvents();
    }
}

} // namespace

void endProgramByVoice()
{
    if (Kestrion* k = ui::ifLoaded<Kestrion>()) {
        // The main window's "Exit": its unload runs the closing sequence,
        // which unloads every other window and ends the program.
        k->XT_Click();
        return;
    }
    ui::unload<SpeechForm>();
}

SpeechForm::SpeechForm()
{
    setObjectName(QStringLiteral("SpeechForm"));
    MenuBar = new QMenuBar(this);
    QMenu* file = MenuBar->addMenu(QStringLiteral("&File"));
    exi = file->addAction(QStringLiteral("E&xit"));
    TXTS = MenuBar->addAction(QStringLiteral("&Text To Speech"));
    setup = MenuBar->addAction(QStringLiteral("&Setup"));
    SPH = MenuBar->addAction(QStringLiteral("Speech"));
    ABT = MenuBar->addAction(QStringLiteral("About"));
    Help = MenuBar->addAction(QStringLiteral("&Help"));
    connect(exi, &QAction::triggered, this, [this] { exi_Click(); });
    connect(TXTS, &QAction::triggered, this, [this] { TXTS_Click(); });
    connect(setup, &QAction::triggered, this, [this] { setup_Click(); });
    connect(SPH, &QAction::triggered, this, [this] { SPH_Click(); });
    connect(ABT, &QAction::triggered, this, [this] { ABT_Click(); });
    connect(Help, &QAction::triggered, this, [this] { Help_Click(); });

    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setAccessibleName(QStringLiteral("Phrase table"));
    DBGrid1->setEnabled(false);
    BtnStart = button(this, "BtnStart", QStringLiteral("Start Recognition"));
    BtnStop = button(this, "BtnStop", QStringLiteral("Stop Recognition"));
    BtnStop->setEnabled(false);
    BtnPrnt = button(this, "BtnPrnt", QStringLiteral("Print Table"));
    LockTbl = button(this, "LockTbl", QStringLiteral("Unlock Table"));
    Command1 = button(this, "Command1", QStringLiteral("Delete Record"));
    Command2 = button(this, "Command2", QStringLiteral("Clear Startups"));
    BtnExit = button(this, "BtnExit", QStringLiteral("Close"));
    LblStatus = new QLabel(this);
    LblStatus->setObjectName(QStringLiteral("LblStatus"));
    Note = new QLabel(QStringLiteral("NOTE: This mode automatically switches to MIC input. If the system was set to  "
                                     "LINE input you will have to change it back manually"),
                      this);
    Note->setWordWrap(true);
    connect(BtnStart, &QPushButton::clicked, this, [this] { BtnStart_Click(); });
    connect(BtnStop, &QPushButton::clicked, this, [this] { BtnStop_Click(); });
    connect(BtnPrnt, &QPushButton::clicked, this, [this] { BtnPrnt_Click(); });
    connect(LockTbl, &QPushButton::clicked, this, [this] { LockTbl_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(BtnExit, &QPushButton::clicked, this, [this] { BtnExit_Click(); });

    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {BtnStart, BtnStop, BtnPrnt, LockTbl, Command1, Command2, BtnExit})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(MenuBar);
    layout->addWidget(DBGrid1);
    layout->addLayout(buttons);
    layout->addWidget(LblStatus);
    layout->addWidget(Note);
    clearStartups();
}

SpeechForm::~SpeechForm()
{
    // The grid's connection is closed with the window, so no file stays open.
    delete GridModel;
    GridModel = nullptr;
    QSqlDatabase::database(QStringLiteral("SpeechFormGrid"), false).close();
}

// ---------------------------------------------------------------------------
// Life cycle

void SpeechForm::Form_Load()
{
    if (ShuttingDown)
        return;
    Module1::SetTopMost(this, -1);
    // From here an error ends its own step only.
    bool failed = false;
    auto step = [&failed](auto&& work) {
        try {
            work();
        } catch (const std::exception&) {
            failed = true;
        }
    };
    step([] { ui::form<TTSSetup>()->LoadDat(); });
    // Another copy of this window (its title is set only below, so this one
    // is never found): this one goes, and the program ends at once.
    if (Desktop->activateWindow(WindowTitle) && !failed) {
        ui::unload(this);
        Kestrion::EndProgram(ExitSecondInstance);
        return;
    }
    setWindowTitle(WindowTitle);
    setAccessibleName(WindowTitle);
    // Left first, then Top: this window's own order.
    step([this] {
        posfile::Reader pos(QStringLiteral("SpeechForm.pos"));
        if (!pos.exists() || pos.atEnd())
            return;
        const double left = pos.number();
        if (left >= 0)
            setLeft(conv::CLng(left));
        if (!pos.atEnd()) {
            const double top = pos.number();
            if (top >= 0)
                setTop(conv::CLng(top));
        }
    });
    step([this] { openGrid(); });
    clearStartups();
    step([this] { StartListening(); });
}

void SpeechForm::Form_Activate() { SpeechFormShown = kTrue; }

void SpeechForm::Form_Unload(int& cancel)
{
    (void)cancel;
    StopListening();
    try {
        if (TTSSetup* tts = ui::ifLoaded<TTSSetup>())
            tts->SaveDat();
        posfile::write(QStringLiteral("SpeechForm.POS"), {posfile::singleText(Left()), posfile::singleText(Top())});
        if (Module::IsFormVisible<DebugForm>()) {
            ui::unload<DebugForm>();
            ui::PauseWithEvents(0.5);
        }
        if (Kestrion* k = ui::ifLoaded<Kestrion>())
            k->VCMD->setChecked(false);
        SpeechFormShown = kFalse;
    } catch (const platform::RuntimeError& e) {
        ui::msgBox(QStringLiteral("Error 61 ") + e.description());
    } catch (const std::exception& e) {
        ui::msgBox(QStringLiteral("Error 61 ") + QString::fromStdString(e.what()));
    }
}

void SpeechForm::UnloadMe() { ui::unload(this); }

void SpeechForm::openGrid()
{
    const QString file = platform::resolveCase(PhraseFile);
    if (!QFileInfo::exists(file))
        return;
    QSqlDatabase db = QSqlDatabase::database(QStringLiteral("SpeechFormGrid"), false);
    db.close();
    if (!db.isValid())
        db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("SpeechFormGrid"));
    db.setDatabaseName(file);
    if (!db.open())
        return;
    GridModel = new QSqlTableModel(this, db);
    GridModel->setTable(QStringLiteral("selections"));
    GridModel->setEditStrategy(QSqlTableModel::OnFieldChange);
    GridModel->select();
    const char* captions[] = {"Word or Phrase", "Type", "Action", "Parent"};
    for (int c = 0; c < 4; ++c)
        GridModel->setHeaderData(c, Qt::Horizontal, QString::fromLatin1(captions[c]));
    DBGrid1->setModel(GridModel);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    connect(GridModel, &QSqlTableModel::dataChanged, this, [this] { PhrasesChanged = true; });
}

void SpeechForm::clearStartups()
{
    for (int i = 1; i <= SearchedSlots; ++i) {
        StartupPhrase[static_cast<size_t>(i)] = QStringLiteral("NULL");
        StartupAppId[static_cast<size_t>(i)] = 0;
    }
}

// ---------------------------------------------------------------------------
// Listening

void SpeechForm::StartListening()
{
    DebugForm* d = ui::form<DebugForm>();
    if (d->Recognition->text() != QLatin1String("Start Recognition"))
        return;
    // Phrases the operator edited are heard from now on.
    if (PhrasesChanged) {
        PhrasesChanged = false;
        d->LoadGrammar();
    }
    d->ClickIt();
    // Listening may not have started (no sound input): the buttons say
    // what is so.
    ShowListening(d->Listening);
}

void SpeechForm::StopListening()
{
    DebugForm* d = ui::form<DebugForm>();
    if (d->Recognition->text() != QLatin1String("Stop Recognition"))
        return;
    d->ClickIt();
    ShowListening(d->Listening);
}

void SpeechForm::ShowListening(bool listening)
{
    QPushButton* now = listening ? BtnStop : BtnStart;
    QPushButton* gone = listening ? BtnStart : BtnStop;
    // Enabled first, so that the focus goes to it, not on through the
    // window, when the other is disabled.
    const bool hadFocus = gone->hasFocus();
    now->setEnabled(true);
    if (hadFocus)
        now->setFocus(Qt::OtherFocusReason);
    gone->setEnabled(false);
}

// ---------------------------------------------------------------------------
// Operator commands

void SpeechForm::BtnStart_Click() { StartListening(); }
void SpeechForm::BtnStop_Click() { StopListening(); }

void SpeechForm::BtnPrnt_Click()
{
    // Nothing is heard while the printer dialog is up; listening goes on
    // afterwards, also when the print was cancelled or failed.
    const bool listening = BtnStop->isEnabled();
    StopListening();
    try {
        QPrinter printer(QPrinter::HighResolution);
        const int copies = ui::printerDialog(printer, 1);
        if (copies > 0) {
            QList<voicecmd::PhraseEntry> rows;
            if (GridModel) {
                GridModel->select();
                while (GridModel->canFetchMore())
                    GridModel->fetchMore();
                DBGrid1->setCurrentIndex(GridModel->index(0, 0));
                for (int r = 0; r < GridModel->rowCount(); ++r) {
                    const QSqlRecord record = GridModel->record(r);
                    rows.append({record.value(QStringLiteral("wordphrase")).toString(),
                                 record.value(QStringLiteral("Type")).toString(),
                                 record.value(QStringLiteral("Action")).toString(),
                                 record.value(QStringLiteral("Parent")).toString()});
                }
            }
            voicecmd::printListing(printer, voicecmd::phraseListing(rows, copies));
        }
    } catch (const std::exception&) {
    }
    if (listening)
        StartListening();
}

void SpeechForm::LockTbl_Click()
{
    if (LockTbl->text() == QLatin1String("Unlock Table")) {
        LockTbl->setText(QStringLiteral("Lock Table"));
        DBGrid1->setEnabled(true);
        StopListening();
    } else {
        LockTbl->setText(QStringLiteral("Unlock Table"));
        DBGrid1->setEnabled(false);
    }
    LockTbl->setAccessibleName(LockTbl->text());
}

void SpeechForm::Command1_Click()
{
    if (LockTbl->text() == QLatin1String("Unlock Table")) {
        ui::msgBox(QStringLiteral("Table is locked"));
        return;
    }
    if (ui::msgBox(QStringLiteral("Are you sure you want to delete this record"), ui::vbYesNo) != ui::vbYes)
        return;
    if (GridModel && DBGrid1->currentIndex().isValid()) {
        GridModel->removeRow(DBGrid1->currentIndex().row());
        GridModel->select();
        PhrasesChanged = true;
    }
}

void SpeechForm::Command2_Click()
{
    clearStartups();
    ui::msgBox(QStringLiteral("Startups Cleared"));
}

void SpeechForm::BtnExit_Click()
{
    if (VoiceRecOn)
        Hide();
    else
        ui::unload(this);
}

// "Exit" ends the whole program the way the main window's "Exit" does, so
// that the closing sequence saves what it saves.
void SpeechForm::exi_Click() { endProgramByVoice(); }

void SpeechForm::TXTS_Click() { ui::form<TTSSetup>()->Show(); }
void SpeechForm::setup_Click() { ui::form<DebugForm>()->Show(); }

void SpeechForm::SPH_Click() { openHelp(QStringLiteral("SPEECH.html")); }
void SpeechForm::Help_Click() { openHelp(QStringLiteral("SPEECHREC.html")); }

void SpeechForm::openHelp(const QString& page)
{
    Module::OpenHelpPage(page, [this](const QString& program, const QStringList& arguments) {
        return Desktop->startProgram(program, arguments);
    });
}

void SpeechForm::ABT_Click()
{
    ui::msgBox(WindowTitle + QStringLiteral("\nVersion ") + ProgramVersion);
}

void SpeechForm::DBGrid1_BeforeColEdit(int row)
{
    TypeBeforeEdit = GridModel ? GridModel->data(GridModel->index(row, 1)).toString() : QString();
}

void SpeechForm::DBGrid1_AfterColUpdate(int row)
{
    if (!GridModel)
        return;
    const QModelIndex cell = GridModel->index(row, 1);
    const QString type = GridModel->data(cell).toString();
    static const QStringList valid{QStringLiteral("OPEN"), QStringLiteral("CLOSE"), QStringLiteral("TEXT"),
                                   QStringLiteral("FUNCTION")};
    if (type.isEmpty() || valid.contains(type.toUpper()))
        return;
    ui::msgBox(QStringLiteral("Valid Entries for the type column are: OPEN, CLOSE, FUNCTION, or TEXT"));
    GridModel->setData(cell, TypeBeforeEdit);
}

// ---------------------------------------------------------------------------
// Mouse helpers

void SpeechForm::leftclick(const QString& button) { Desktop->leftclick(button); }
void SpeechForm::MoveCursor(double x, double y) { Desktop->moveCursor(conv::CLng(x), conv::CLng(y)); }
void SpeechForm::SetWindow(int32_t x, int32_t y) { Desktop->setWindow(x, y); }

// ---------------------------------------------------------------------------
// Replies and look-up

void SpeechForm::SayReply(const QString& text, bool wait)
{
    TTSSetup* tts = ui::form<TTSSetup>();
    if (tts->ChkClipboard->Value() == 1) {
        tts->SPKBX->setText(text);
        ClipboardReread = kTrue;
    } else {
        tts->MainTxtBox->setPlainText(text);
        tts->SpeakIt();
    }
    if (wait)
        waitForVoice();
}

void SpeechForm::FindIt()
{
    WordFound = false;
    SelWordPhrase.clear();
    SelType.clear();
    SelAction.clear();
    SelParent.clear();
    try {
        WordPhrase = WordPhrase.toUpper();
        const QString key = voicecmd::lookupKey(WordPhrase);
        const auto entry = voicecmd::findPhrase(platform::resolveCase(PhraseFile), key);
        if (entry) {
            WordFound = true;
            SelWordPhrase = entry->wordPhrase;
            SelType = entry->type;
            SelAction = entry->action;
            SelParent = entry->parent;
        } else if (ui::form<DebugForm>()->NotFoundCB->Value() == 1) {
            SayReply(key + QStringLiteral(" not found"), false);
        }
    } catch (const platform::RuntimeError& e) {
        ui::msgBox(QStringLiteral("Error 36 ") + e.description());
    }
}
