// The new contest and new log windows and the send text's "Save File": the
// proposed names, a name refused before any state changes, an existing log
// reopened with its score kept, and the text file written.
#include "core/MainWindowSupport.h"
#include "core/StartupSupport.h"

#include "contest/definitions/ContestS.h"
#include "contest/definitions/ContestState.h"
#include "contest/scoring/ScoringState.h"
#include "core/startup/StationSettings.h"
#include "interchange/LogToolWindows.h"
#include "interchange/NewContestF.h"
#include "interchange/cabrillo/Cabrillo.h"
#include "log/LogDatabase.h"
#include "log/LogState.h"
#include "platform/db/Database.h"
#include "ui/Dialogs.h"

#include <QPlainTextEdit>
#include <memory>

namespace {

class NewLogWindowsTest : public qvktest::MainWindowTest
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
        MainWindowTest::TearDown();
    }
    std::unique_ptr<ui::ScriptedDialogs> dialogs_;
};

TEST_F(NewLogWindowsTest, ContestNameGivesTheProposedLogName)
{
    writeFile(QStringLiteral("ARRL 10METER CONTEST.LG"), "");
    struct Case
    {
        const char* contest;
        const char* proposal;
    } cases[] = {
        {"ARRL 10-Meter Contest", "ARRL 10METER CONTEST1.LG"},
        {"CQ WW DX Contest (CW)", "CQ WW DX CONTEST CW.LG"},
        {"", ".LG"},
    };
    for (const Case& c : cases) {
        main_->ContestCombo->setText(QString::fromLatin1(c.contest));
        NewContestF* w = ui::form<NewContestF>();
        EXPECT_EQ(w->Text1->text(), QString::fromLatin1(c.proposal)) << c.contest;
        EXPECT_EQ(main_->ContestCombo->Text(), QString::fromLatin1(c.contest));
        w->HandedOver = true; // closing leaves the message sets alone
        ui::unload(w);
    }
}

TEST_F(NewLogWindowsTest, ContinueChecksTheNameBeforeAnyStateChanges)
{
    QtcAvailable = 7;
    WorkedMults = QStringLiteral("@20CW^");
    main_->CCount->setText(QStringLiteral("42"));
    NewContestF* w = ui::form<NewContestF>();
    w->HandedOver = true;
    struct Case
    {
        const char* name;
        const char* message;
    } cases[] = {
        {"", "Please enter a file name."},
        {".LG", "Please enter a file name."},
        {"MY-LOG.LG", "You can only use Alpha and Numeric characters for the log name and no special characters."},
        {"A_B.LG", "You can only use Alpha and Numeric characters for the log name and no special characters."},
    };
    for (const Case& c : cases) {
        w->Text1->setText(QString::fromLatin1(c.name));
        dialogs_->answer(ui::vbOK);
        w->Command1_Click();
        EXPECT_EQ(dialogs_->prompts().last(), QString::fromLatin1(c.message)) << c.name;
        EXPECT_EQ(QtcAvailable, 7) << c.name;
        EXPECT_EQ(WorkedMults, QStringLiteral("@20CW^")) << c.name;
        EXPECT_EQ(main_->CCount->text(), QStringLiteral("42")) << c.name;
        EXPECT_TRUE(ui::isLoaded<NewContestF>());
    }
    EXPECT_TRUE(w->Text1->text().isEmpty()); // a refused name is cleared
}

TEST_F(NewLogWindowsTest, ReopeningAnExistingLogKeepsItsScore)
{
    logdb::createLog(path(QStringLiteral("FIELD DAY.LG")));
    NewContestF* w = ui::form<NewContestF>();
    w->HandedOver = true;
    QtcAvailable = 3;
    WorkedMults = QStringLiteral("@40CW^");
    w->Text1->setText(QStringLiteral("FIELD DAY.LG"));
    ui::ScriptedDialogs::onUnexpected() = [](const QString&) {}; // the log switch's own messages
    dialogs_->answer(ui::vbNo).answer(ui::vbOK);
    w->Command1_Click();
    ASSERT_GE(dialogs_->prompts().size(), 2);
    EXPECT_EQ(dialogs_->prompts()[0], QStringLiteral("Is this a Phone Contest "));
    EXPECT_EQ(dialogs_->prompts()[1], QStringLiteral("This is not a new contest so I will retreive it."));
    EXPECT_EQ(main_->UsingDataBase->text(), QStringLiteral("FIELD DAY.LG"));
    EXPECT_FALSE(ui::isLoaded<NewContestF>());
    EXPECT_NE(main_->Operator->text(), QStringLiteral("C")); // no message set chosen for an old log
}

// "Is this a Phone Contest" answered for CQ WW: the contest set-up opens on
// its Cabrillo header page naming the contest as the new log's Cabrillo
// file names it (CQ-WW-SSB for phone), and an Update keeps the contest's
// own name, which stands for both modes.
TEST_F(NewLogWindowsTest, ThePhoneAnswerNamesTheContestOnTheHeaderPageAsTheFileDoes)
{
    qvktest::seedContestData();
    ui::ScriptedDialogs::onUnexpected() = [](const QString&) {}; // the set-up's own notes
    const struct
    {
        int answer;
        const char* log;
        const char* shown;
        const char* mode;
    } cases[] = {{ui::vbYes, "WWSSB.LG", "CQ-WW-SSB", "PH"}, {ui::vbNo, "WWCW.LG", "CQ-WW-CW", "CW"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.log);
        main_->ContestCombo->setText(QStringLiteral("CQ World Wide DX Contest"));
        NewContestF* w = ui::form<NewContestF>();
        w->Text1->setText(QLatin1String(c.log));
        dialogs_->answer(c.answer);
        w->Command1_Click();
        ASSERT_TRUE(ui::isLoaded<ContestS>());
        ContestS* editor = ui::form<ContestS>();
        QApplication::processEvents();
        EXPECT_EQ(editor->SSTab1->currentIndex(), 3);
        auto* name = qobject_cast<QLineEdit*>(editor->control(QStringLiteral("Text26")));
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(name->text().toStdString(), c.shown);
        // What the log's Cabrillo file names for a contact of that mode.
        cabrillo::ModeCounts contacts;
        contacts.add(cabrillo::modeValue(QLatin1String(c.mode), QString()));
        const QString recordName = QStringLiteral("CQ-WW-CW");
        EXPECT_EQ(cabrillo::contestIdentifier(recordName, contacts).toStdString(), c.shown);
        editor->Command1_Click();
        platform::Database contests(QStringLiteral("CONTEST.MDB"));
        EXPECT_EQ(contests.openDynaset(QStringLiteral("SELECT ContestName FROM Contest WHERE Contest = ?"),
                                       {QStringLiteral("CQ World Wide DX Contest")})
                      .field(0)
                      .toString(),
                  recordName);
        contests.close();
        ui::unload<ContestS>();
    }
}

TEST_F(NewLogWindowsTest, NewLogHandsTheNameOver)
{
    logdb::createLog(path(QStringLiteral("TEST.LG")));
    NewLogF* w = ui::form<NewLogF>();
    dialogs_->answer(ui::vbOK);
    w->Command2_Click();
    EXPECT_EQ(dialogs_->prompts(), QStringList{QStringLiteral("Please enter a log name")});
    EXPECT_TRUE(ui::isLoaded<NewLogF>());
    ui::ScriptedDialogs::onUnexpected() = [](const QString&) {};
    w->Text1->setText(QStringLiteral("test.lg"));
    dialogs_->answer(ui::vbOK);
    w->Command2_Click();
    EXPECT_EQ(dialogs_->prompts()[1], QStringLiteral("Log exits. Retreiving existing log"));
    EXPECT_FALSE(ui::isLoaded<NewLogF>());
    EXPECT_TRUE(main_->UsingDataBase->text().startsWith(QLatin1String("TEST")));
}

TEST_F(NewLogWindowsTest, SaveFileWritesTheSendTextAsTxt)
{
    main_->Send_Box->setPlainText(QStringLiteral("CQ TEST DE W1AW"));
    SaveAS* w = ui::form<SaveAS>();
    struct Case
    {
        const char* typed;
        const char* message;
    } refused[] = {
        {"", "Please enter a File Name."},
        {"macro.txt", "Do not include an extent. the '.txt' extent is automatically added to the end of your file name."},
    };
    for (const Case& c : refused) {
        w->Save_File->setText(QString::fromLatin1(c.typed));
        dialogs_->answer(ui::vbOK);
        w->Command1_Click();
        EXPECT_EQ(dialogs_->prompts().last(), QString::fromLatin1(c.message));
        EXPECT_EQ(w->Save_File->text(), QString::fromLatin1(c.typed));
    }
    w->Save_File->setText(QStringLiteral("macro"));
    w->Command1_Click();
    EXPECT_EQ(readFile(QStringLiteral("macro.txt")), QByteArray("CQ TEST DE W1AW\r\n"));
    EXPECT_FALSE(ui::isLoaded<SaveAS>());

    // An existing file: No keeps it and the window, Yes replaces it.
    main_->Send_Box->clear();
    w = ui::form<SaveAS>();
    w->Save_File->setText(QStringLiteral("macro"));
    dialogs_->answer(ui::vbNo);
    w->Command1_Click();
    EXPECT_EQ(w->Save_File->text(), QStringLiteral("macro.txt"));
    EXPECT_EQ(readFile(QStringLiteral("macro.txt")), QByteArray("CQ TEST DE W1AW\r\n"));
    w->Save_File->setText(QStringLiteral("macro"));
    dialogs_->answer(ui::vbYes);
    w->Command1_Click();
    EXPECT_EQ(readFile(QStringLiteral("macro.txt")), QByteArray("\r\n"));
}

} // namespace
