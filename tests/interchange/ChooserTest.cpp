// The shared file chooser: "Go F2" by purpose against the windows that ask
// for a file, the order of the purposes, the flags cleared when it closes, no
// action without a chosen file, the drive list, the log copy, delete and
// repair with their refusals, and a text file loaded into the send box or
// sent through the digital-mode modem.
#include "core/MainWindowSupport.h"

#include "contest/definitions/ContestState.h"
#include "core/Module.h"
#include "core/startup/StartupState.h"
#include "core/startup/StationSettings.h"
#include "entry/MainWindowState.h"
#include "interchange/Directory.h"
#include "interchange/adif/ImpADIF.h"
#include "interchange/LogToolWindows.h"
#include "interchange/cabrillo/MergeC.h"
#include "log/LogDatabase.h"
#include "log/LogView.h"
#include "modes/ModeWindows.h"
#include "platform/db/Database.h"
#include "platform/PgTestServer.h"
#include "rig/window/RIGform.h"
#include "sending/Phrases.h"
#include "sending/VoiceKey.h"
#include "ui/Dialogs.h"
#include "ui/Pause.h"

#include <QDir>
#include <QPlainTextEdit>
#include <memory>

namespace {

class ChooserTest : public qvktest::MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        ui::ScriptedDialogs::onUnexpected() = [](const QString& p) {
            ADD_FAILURE() << "unexpected dialog: " << p.toStdString();
        };
        dialogs_ = std::make_unique<ui::ScriptedDialogs>();
    }
    void TearDown() override
    {
        ui::resetForms();
        dialogs_.reset();
        ui::setClock(nullptr);
        MainWindowTest::TearDown();
    }
    // Opens the chooser as its callers do and picks the file.
    Directory* open(const QString& word, const QString& file)
    {
        Directory* d = ui::form<Directory>();
        d->Show();
        d->FSource->setText(word);
        auto found = d->File1->findItems(file, Qt::MatchFixedString);
        if (found.isEmpty() && !file.isEmpty()) {
            // A file the purpose's pattern does not list: the operator types one that does.
            d->Filetype->setText(QStringLiteral("*"));
            d->Filetype_LostFocus();
            found = d->File1->findItems(file, Qt::MatchFixedString);
        }
        if (!found.isEmpty())
            d->File1->setCurrentItem(found.first());
        return d;
    }
    // A new script in place of the old one (which goes first: each script
    // puts back the provider it found).
    void freshDialogs()
    {
        dialogs_.reset();
        dialogs_ = std::make_unique<ui::ScriptedDialogs>();
    }
    QString full(const QString& name) const { return QDir::currentPath() + u'/' + name; }
    void makeLog(const QString& name)
    {
        logdb::createLog(path(name));
    }
    std::unique_ptr<ui::ScriptedDialogs> dialogs_;
};

TEST_F(ChooserTest, GoActsByThePurposeWord)
{
    for (const char* f : {"a.cbr", "b.adi", "v.wav", "CONTEST.XTX", "LOG1.LG"})
        writeFile(QString::fromLatin1(f), "");
    writeFile(QStringLiteral("other.txt"), "73\r\n");
    makeLog(QStringLiteral("LOG2.LG"));
    // Each purpose opened by its real caller.
    struct Case
    {
        const char* word;
        std::function<void()> opener;
        const char* file;
        const char* pattern;
        std::function<QString()> result;
        const char* expected; // "*" stands for the full path of the file
    } cases[] = {
        {"CBR3", [] { ui::form<MergeC>()->InputButton_Click(3); }, "a.cbr", "*.CBR",
         [] { return ui::form<MergeC>()->InputFile[3]->text(); }, "*"},
        {"ADI", [] { ui::form<ImpADIF>()->Command2_Click(); }, "b.adi", "*.ADI",
         [] { return ui::form<ImpADIF>()->FlName->text(); }, "*"},
        {"wav", [] { ui::form<VoiceKey>()->fopen_Click(); }, "v.wav", "*.WAV",
         [] { return ui::form<VoiceKey>()->RecordFile->text(); }, "*"},
        {"xtx", [] { ui::form<Phrases>()->Command26_Click(); }, "CONTEST.XTX", "*.xtx",
         [] { return ui::form<Phrases>()->FileName1->text(); }, "CONTEST"},
        {"txt", [this] { main_->Load_File_Click(); }, "other.txt", "*.txt",
         [this] { return main_->Send_Box->toPlainText(); }, "73\n"},
        // A word in another letter case matches nothing: the chooser only closes.
        {"cbr3", [this] { open(QStringLiteral("cbr3"), QString()); }, "a.cbr", "*",
         [] { return ui::form<MergeC>()->InputFile[3]->text(); }, ""},
    };
    for (const Case& c : cases) {
        if (ui::isLoaded<MergeC>())
            ui::unload<MergeC>();
        c.opener();
        Directory* d = ui::form<Directory>();
        EXPECT_EQ(d->FSource->text(), QString::fromLatin1(c.word));
        d->Form_Activate();
        if (QString::fromLatin1(c.pattern) != QLatin1String("*")) {
            EXPECT_EQ(d->Filetype->text(), QString::fromLatin1(c.pattern)) << c.word;
            EXPECT_EQ(d->File1->count(), 1) << c.word; // only the purpose's files
        }
        open(QString::fromLatin1(c.word), QString::fromLatin1(c.file));
        ASSERT_EQ(d->chosenName(), QString::fromLatin1(c.file));
        d->Command2_Click();
        QString expected = QString::fromLatin1(c.expected);
        if (expected == QLatin1String("*"))
            expected = full(QString::fromLatin1(c.file));
        EXPECT_EQ(c.result(), expected) << c.word;
        EXPECT_FALSE(ui::isLoaded<Directory>()) << c.word;
    }
    // Without a word the chosen log is opened (named alone: it lies in the
    // program's folder). The log switch's own reports of the missing contest
    // set-up are not this test's.
    ui::ScriptedDialogs::onUnexpected() = [](const QString&) {};
    Directory* d = open(QString(), QStringLiteral("LOG2.LG"));
    EXPECT_EQ(d->Filetype->text(), QStringLiteral("*.LG"));
    d->Command2_Click();
    EXPECT_EQ(main_->UsingDataBase->text(), QStringLiteral("LOG2.LG"));
    EXPECT_EQ(main_->SSTab1->currentIndex(), 2);
    EXPECT_FALSE(ui::isLoaded<Directory>());
}

// Choosing a log to open, and only then, the chooser has a box for the
// address of a log on a server. Enter in it, or Go F2 once the operator
// turned to it, opens the address typed; a file clicked in the list after it
// is what Go F2 opens. A text that is no address is said, without a password.
TEST_F(ChooserTest, TheServerBoxIsThereOnlyForALogAndOpensTheAddressTyped)
{
    const struct
    {
        const char* what;
        const char* word;
        int16_t* flag;
        bool shown;
    } purposes[] = {
        {"a log to open", "", nullptr, true},     {"an ADIF file", "ADI", nullptr, false},
        {"a rig set-up", "SAVESET", nullptr, false}, {"a text file", "txt", nullptr, false},
        {"a log to delete", "", &DeleteLogRequest, false}, {"a log to copy", "", &ChooserCopyMode, false},
        {"a log to repair", "", &ChooserRepairMode, false},
    };
    for (const auto& p : purposes) {
        SCOPED_TRACE(p.what);
        if (p.flag)
            *p.flag = kTrue;
        Directory* d = open(QLatin1String(p.word), QString());
        d->Form_Activate();
        EXPECT_EQ(d->ServerAddress->isVisible(), p.shown);
        EXPECT_EQ(d->ServerLabel->isVisible(), p.shown);
        ui::unload<Directory>();
        if (p.flag)
            *p.flag = kFalse;
    }

    makeLog(QStringLiteral("LOG2.LG"));
    Directory* d = open(QString(), QStringLiteral("LOG2.LG"));
    EXPECT_EQ(d->ServerAddress->text(), QString()) << "the log in use is a file";
    d->ServerAddress->setFocus();
    QTest::keyClicks(d->ServerAddress, QStringLiteral("postgresql://op:hunter2@db.example"));
    dialogs_->answer(ui::vbOK);
    QTest::keyClick(d->ServerAddress, Qt::Key_Return);
    ASSERT_EQ(dialogs_->prompts().size(), 1);
    EXPECT_TRUE(dialogs_->prompts().first().contains(QLatin1String("is no address of a log on a server")))
        << dialogs_->prompts().first().toStdString();
    EXPECT_FALSE(dialogs_->prompts().first().contains(QLatin1String("hunter2")));
    EXPECT_TRUE(Module::IsFormVisible(d));

    QVK_REQUIRE_PG_SERVER(pg);
    const QString address = pg->freshAddress();
    logdb::createLog(address);
    // The log switch's own reports of the missing contest set-up are not
    // this test's.
    ui::ScriptedDialogs::onUnexpected() = [](const QString&) {};
    // Typed, then a file clicked in the list: Go F2 opens the file.
    d->ServerAddress->selectAll();
    QTest::keyClicks(d->ServerAddress, address);
    const QRect logRow = d->File1->visualItemRect(d->File1->findItems(QStringLiteral("LOG2.LG"), Qt::MatchExactly).first());
    QTest::mouseClick(d->File1->viewport(), Qt::LeftButton, {}, logRow.center());
    QTest::mouseClick(d->Command2, Qt::LeftButton);
    EXPECT_EQ(main_->UsingDataBase->text(), QStringLiteral("LOG2.LG"));
    EXPECT_FALSE(ui::isLoaded<Directory>());
    // Typed into the box (a file chosen in the list meanwhile): Go F2 opens the address.
    d = open(QString(), QStringLiteral("LOG2.LG"));
    d->ServerAddress->setFocus();
    QTest::keyClicks(d->ServerAddress, address);
    QTest::mouseClick(d->Command2, Qt::LeftButton);
    EXPECT_EQ(main_->UsingDataBase->text(), address);
    EXPECT_EQ(main_->Data1->databaseName(), address);
    EXPECT_FALSE(ui::isLoaded<Directory>());
    // The chooser opened again offers the server log in use.
    d = open(QString(), QString());
    EXPECT_EQ(d->ServerAddress->text(), address);
}

TEST_F(ChooserTest, FlagsOutrankWordsAndSavesetOutranksFlags)
{
    makeLog(QStringLiteral("KEEP.LG"));
    writeFile(QStringLiteral("day.SSU"), "");
    // "SAVESET" with the delete flag set: the set-up is replayed, nothing deleted.
    DeleteLogRequest = kTrue;
    Directory* d = open(QStringLiteral("SAVESET"), QStringLiteral("day.SSU"));
    dialogs_->answer(ui::vbOK).answer(ui::vbOK).answer(ui::vbOK).answer(ui::vbOK);
    d->Command2_Click();
    EXPECT_TRUE(exists(QStringLiteral("KEEP.LG")));
    EXPECT_FALSE(ui::isLoaded<Directory>());
    EXPECT_EQ(DeleteLogRequest, kFalse); // cleared as the chooser closed
    freshDialogs();

    // The start-up's pick wins over a word and hands on the name alone.
    LogChoiceAtStart = kTrue;
    NewContestPending = kTrue;
    SetupKey = QStringLiteral("CQ WW@1");
    d = open(QStringLiteral("ADI"), QString());
    d->Filetype->setText(QStringLiteral("*.LG"));
    d->Filetype_LostFocus();
    d->File1->setCurrentRow(0);
    d->Command2_Click();
    EXPECT_EQ(main_->UsingDataBase->text(), QStringLiteral("KEEP.LG"));
    EXPECT_EQ(LogChoiceAtStart, kFalse);
    EXPECT_EQ(NewContestPending, kFalse);
    EXPECT_TRUE(SetupKey.isEmpty());
    EXPECT_TRUE(ui::form<ImpADIF>()->FlName->text().isEmpty());
}

TEST_F(ChooserTest, ClosingClearsTheModesButNotTheStartupPick)
{
    for (int way = 0; way < 3; ++way) {
        DeleteLogRequest = kTrue;
        ChooserCopyMode = kTrue;
        ChooserRepairMode = kTrue;
        ChooserSendTarget = QStringLiteral("MMVARI");
        LogChoiceAtStart = kTrue;
        Directory* d = open(QString(), QString());
        if (way == 0)
            d->Command1_Click();
        else if (way == 1)
            d->Form_KeyDown(Qt::Key_Escape);
        else
            d->UnloadMe();
        EXPECT_FALSE(ui::isLoaded<Directory>()) << way;
        EXPECT_EQ(DeleteLogRequest, kFalse) << way;
        EXPECT_EQ(ChooserCopyMode, kFalse) << way;
        EXPECT_EQ(ChooserRepairMode, kFalse) << way;
        EXPECT_TRUE(ChooserSendTarget.isEmpty()) << way;
        EXPECT_EQ(LogChoiceAtStart, kTrue) << way;
    }
}

TEST_F(ChooserTest, NothingHappensWithoutAChosenFile)
{
    makeLog(QStringLiteral("A.LG"));
    DeleteLogRequest = kTrue;
    Directory* d = open(QString(), QString());
    d->File1->setCurrentItem(nullptr);
    dialogs_->answer(ui::vbOK);
    d->Command2_Click();
    EXPECT_EQ(dialogs_->prompts(), QStringList{QStringLiteral("Please choose a file first.")});
    EXPECT_TRUE(exists(QStringLiteral("A.LG")));
    EXPECT_TRUE(ui::isLoaded<Directory>());
    EXPECT_EQ(DeleteLogRequest, kTrue);
}

TEST_F(ChooserTest, FoldersDrivesAndPatterns)
{
    QDir().mkdir(QStringLiteral("sub"));
    writeFile(QStringLiteral("sub/x.LG"), "");
    writeFile(QStringLiteral("sub/y.txt"), "");
    writeFile(QStringLiteral("top.lg"), "");
    Directory* d = open(QString(), QString());
    EXPECT_EQ(d->File1->count(), 1); // top.lg, any case
    EXPECT_GT(d->Drive1->count(), 0);
    ASSERT_FALSE(d->Dir1->findItems(QStringLiteral("sub"), Qt::MatchExactly).isEmpty());
    d->setFolder(path(QStringLiteral("sub")));
    EXPECT_EQ(d->File1->count(), 1);
    d->Filetype->setText(QStringLiteral("*.txt;*.lg"));
    d->Filetype_LostFocus();
    EXPECT_EQ(d->File1->count(), 2);
    d->File1->setCurrentRow(0);
    EXPECT_EQ(d->fullPath(), path(QStringLiteral("sub")) + QStringLiteral("/x.LG"));
    // The purpose's pattern comes back when the window is active again.
    d->Form_Activate();
    EXPECT_EQ(d->Filetype->text(), QStringLiteral("*.LG"));
    // A drive that can not be read is reported; the lists stay.
    d->Drive1->addItem(QStringLiteral("/no-such-drive"), QStringLiteral("/no-such-drive"));
    d->Drive1->setCurrentIndex(d->Drive1->count() - 1);
    dialogs_->answer(ui::vbOK);
    d->Drive1_Change();
    EXPECT_EQ(dialogs_->prompts().size(), 1);
    EXPECT_EQ(d->folder(), path(QStringLiteral("sub")));
    EXPECT_NE(d->Drive1->currentIndex(), d->Drive1->count() - 1);
}

TEST_F(ChooserTest, DeleteRefusesTheLogInUseAndOtherFiles)
{
    makeLog(QStringLiteral("USED.LG"));
    makeLog(QStringLiteral("OLD.LG"));
    writeFile(QStringLiteral("OLD.SCR"), "score");
    writeFile(QStringLiteral("NOTES.SCR"), "");
    main_->UsingDataBase->setText(QStringLiteral("used"));
    struct Case
    {
        const char* file;
        const char* refusal; // "" when it is deleted
    } cases[] = {
        {"USED.LG", "You can not delete the log that is acitve"},
        {"NOTES.SCR", "This feature can only delete QVK logs"},
        {"OLD.LG", ""},
    };
    for (const Case& c : cases) {
        DeleteLogRequest = kTrue;
        Directory* d = open(QString(), QString());
        d->Filetype->setText(QStringLiteral("*"));
        d->Filetype_LostFocus();
        d->File1->setCurrentItem(d->File1->findItems(QString::fromLatin1(c.file), Qt::MatchExactly).value(0));
        dialogs_->answer(ui::vbYes);
        if (*c.refusal)
            dialogs_->answer(ui::vbOK);
        d->Command2_Click();
        EXPECT_EQ(dialogs_->prompts().first(), QStringLiteral("Are you sure you want to delete ") + c.file);
        if (*c.refusal) {
            EXPECT_EQ(dialogs_->prompts().last(), QString::fromLatin1(c.refusal));
        }
        EXPECT_EQ(exists(QString::fromLatin1(c.file)), *c.refusal != 0) << c.file;
        EXPECT_FALSE(ui::isLoaded<Directory>());
        freshDialogs();
    }
    EXPECT_FALSE(exists(QStringLiteral("OLD.SCR")));
}

TEST_F(ChooserTest, CopyRefusesTheLogInUseAndAsksBeforeReplacing)
{
    makeLog(QStringLiteral("A.LG"));
    makeLog(QStringLiteral("USED.LG"));
    makeLog(QStringLiteral("B.LG"));
    {
        platform::Database db(path(QStringLiteral("A.LG")));
        db.execute(QStringLiteral("INSERT INTO LOG (NR, Call) VALUES (1, 'W1AW')"));
    }
    main_->UsingDataBase->setText(QStringLiteral("USED.LG"));
    const auto copyTo = [&](const QString& typed, std::initializer_list<int> answers) {
        ChooserCopyMode = kTrue;
        Directory* d = open(QString(), QStringLiteral("A.LG"));
        dialogs_->answer(ui::vbYes).answerText(typed);
        for (int a : answers)
            dialogs_->answer(a);
        d->Command2_Click();
        EXPECT_TRUE(dialogs_->allAnswered()) << typed.toStdString();
    };
    const auto calls = [&](const QString& log) {
        platform::Database db(path(log));
        return db.openSnapshot(QStringLiteral("SELECT count(*) FROM LOG")).field(0).toInt();
    };
    copyTo(QStringLiteral("used.bak"), {ui::vbOK});
    EXPECT_EQ(dialogs_->prompts().last(), QStringLiteral("You can not copy onto the log that is active."));
    EXPECT_EQ(calls(QStringLiteral("USED.LG")), 0);
    copyTo(QStringLiteral("b"), {ui::vbNo});
    EXPECT_EQ(dialogs_->prompts().last(), QStringLiteral("B.LG already exists. Continue"));
    EXPECT_EQ(calls(QStringLiteral("B.LG")), 0);
    copyTo(QStringLiteral("postgresql://qvk@localhost/field"), {ui::vbOK});
    EXPECT_TRUE(dialogs_->prompts().last().startsWith(QLatin1String("A log on a database server")));
    copyTo(QStringLiteral("b"), {ui::vbYes});
    EXPECT_EQ(calls(QStringLiteral("B.LG")), 1);
    // After a copy the chooser stays open, its copy mode over.
    EXPECT_TRUE(ui::isLoaded<Directory>());
    EXPECT_EQ(ChooserCopyMode, kFalse);
    copyTo(QStringLiteral("new log"), {});
    EXPECT_EQ(calls(QStringLiteral("NEW LOG.LG")), 1);
}

TEST_F(ChooserTest, RepairRefusesTheLogInUse)
{
    makeLog(QStringLiteral("USED.LG"));
    main_->UsingDataBase->setText(path(QStringLiteral("used.lg")));
    ChooserRepairMode = kTrue;
    Directory* d = open(QString(), QStringLiteral("USED.LG"));
    dialogs_->answer(ui::vbYes).answer(ui::vbOK);
    d->Command2_Click();
    EXPECT_EQ(dialogs_->prompts(),
              (QStringList{QStringLiteral("Are you sure you want to repair ") + full(QStringLiteral("USED.LG")),
                           QStringLiteral("You can not repair the log that is acitve")}));
    EXPECT_FALSE(Kestrion::ProgramEnded);
}

TEST_F(ChooserTest, RepairCompactsTheLogThenTheProgramEnds)
{
    makeLog(QStringLiteral("OLD.LG"));
    main_->UsingDataBase->setText(QStringLiteral("OTHER.LG"));
    main_->RPR_Click();
    Directory* d = open(QString(), QStringLiteral("OLD.LG"));
    dialogs_->answer(ui::vbYes).answer(ui::vbOK).answer(ui::vbOK);
    ui::ScriptedDialogs::onUnexpected() = [](const QString&) {}; // the shutdown's own questions
    d->Command2_Click();
    const QStringList prompts = dialogs_->prompts();
    ASSERT_GE(prompts.size(), 3);
    EXPECT_EQ(prompts[1], full(QStringLiteral("OLD.LG")) + QStringLiteral(" reapair is complete"));
    EXPECT_EQ(prompts[2], QStringLiteral("QVK must exit to complete the operation."));
    EXPECT_TRUE(Kestrion::ProgramEnded);
    EXPECT_EQ(ChooserRepairMode, kFalse);
    EXPECT_TRUE(platform::Database::integrityProblems(path(QStringLiteral("OLD.LG"))).isEmpty());
}

TEST_F(ChooserTest, TextFileIntoTheSendBox)
{
    QByteArray text;
    for (int i = 1; i <= 1001; ++i)
        text += "line " + QByteArray::number(i) + "\r\n";
    writeFile(QStringLiteral("long.txt"), text);
    writeFile(QStringLiteral("short.txt"), "CQ TEST\r\n\r\nDE W1AW\r\n");
    writeFile(QStringLiteral("notes.Txt"), "x");
    Directory* d = open(QStringLiteral("txt"), QStringLiteral("short.txt"));
    d->Command2_Click();
    EXPECT_EQ(main_->Send_Box->toPlainText(), QStringLiteral("CQ TEST\n\nDE W1AW\n"));
    EXPECT_FALSE(ui::isLoaded<Directory>());

    d = open(QStringLiteral("txt"), QStringLiteral("long.txt"));
    dialogs_->answer(ui::vbOK);
    d->Command2_Click();
    EXPECT_EQ(dialogs_->prompts(), QStringList{QStringLiteral("File to large. All of the file was not loaded.")});
    EXPECT_EQ(main_->Send_Box->toPlainText().count(u'\n'), 1000);

    d = open(QStringLiteral("txt"), QString());
    d->Filetype->setText(QStringLiteral("*"));
    d->Filetype_LostFocus();
    d->File1->setCurrentItem(d->File1->findItems(QStringLiteral("notes.Txt"), Qt::MatchExactly).value(0));
    dialogs_->answer(ui::vbOK);
    d->Command2_Click();
    EXPECT_EQ(dialogs_->prompts().last(), QStringLiteral("Can only retrieve files with an extent of '.txt'"));
    EXPECT_EQ(main_->Send_Box->toPlainText().count(u'\n'), 1000);
}

TEST_F(ChooserTest, TextFileThroughTheModemEndsWithTransmitOff)
{
    writeFile(QStringLiteral("macro.txt"), "CQ CQ\r\nDE W1AW\r\n");
    ui::FakeClock clock{QDateTime(QDate(2024, 3, 1), QTime(12, 0))};
    clock.setStep(0.25);
    ui::setClock(&clock);
    ChooserSendTarget = QStringLiteral("MMVARI");
    Directory* d = open(QStringLiteral("txt"), QStringLiteral("macro.txt"));
    main_->SendBox->setText(QStringLiteral("old"));
    d->Command2_Click();
    ModemControl& modem = ui::form<QVKVARIF>()->MMVARI;
    EXPECT_EQ(modem.Property(14), QVariant(false));
    EXPECT_EQ(modem.Property(20), QVariant(true));
    EXPECT_FALSE(ui::isLoaded<Directory>());
    EXPECT_TRUE(ChooserSendTarget.isEmpty());
    EXPECT_TRUE(main_->SendBox->text().isEmpty());
}

} // namespace
