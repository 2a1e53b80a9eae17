// The master call list: the import of MASTER.CSV, Delete All, the window's
// questions and messages, and the list the build makes from MASTER.SCP.
#include "LookupWindowSupport.h"

#include "core/startup/StartupState.h"
#include "lookup/MasterF.h"
#include "lookup/MasterList.h"
#include "speech/SpeechState.h"
#include "speech/TTSSetup.h"
#include "ui/Dialogs.h"

#include <QFile>

namespace {

QStringList callsIn(const QString& path)
{
    platform::OpenOptions options;
    options.readOnly = true;
    platform::Database db(path, options);
    platform::Recordset rs = db.openDynaset(QStringLiteral("SELECT Call FROM Call ORDER BY Call"), {},
                                            platform::LockMode::ReadOnly);
    QStringList calls;
    for (int i = 0; i < rs.RecordCount(); ++i) {
        rs.setAbsolutePosition(i);
        calls << rs.field(0).toString();
    }
    return calls;
}

class MasterListTest : public qvktest::ProgramFolderTest
{
protected:
    void addCalls(const QStringList& calls) { lookuptest::addMasterCalls(calls); }
};

TEST_F(MasterListTest, ImportAddsEachNewCallOnceAndNoComment)
{
    addCalls({QStringLiteral("W1AW")});
    platform::Database db = masterlist::openForWriting(QStringLiteral("MASTER.MDB"));
    const int added = masterlist::importCalls(db, QStringLiteral("# Release 2023\r\n"
                                                                 "# by Someone, K6TU\r\n" // a comment, commas and all
                                                                 "dl1abc\r\n"
                                                                 "w1aw\r\n"               // held already, other case
                                                                 "\r\n"
                                                                 "   \r\n"
                                                                 "K1ABC,K2ABC\r\n"        // two on one line
                                                                 "\"VE3XYZ\"\r\n"
                                                                 "DL1ABC\r\n"             // twice in the file
                                                                 "G4ABC"));
    EXPECT_EQ(added, 5);
    db.close();
    EXPECT_EQ(callsIn(QStringLiteral("MASTER.MDB")),
              (QStringList{QStringLiteral("dl1abc"), QStringLiteral("G4ABC"), QStringLiteral("K1ABC"),
                           QStringLiteral("K2ABC"), QStringLiteral("VE3XYZ"), QStringLiteral("W1AW")}));
}

TEST_F(MasterListTest, DeleteAllLeavesOnlyWhatSortsAtOrBelowABlank)
{
    addCalls({QStringLiteral("W1AW"), QString(), QStringLiteral(" "), QStringLiteral("!X")});
    platform::Database db(QStringLiteral("MASTER.MDB"));
    EXPECT_EQ(masterlist::deleteAll(db), 2);
    db.close();
    EXPECT_EQ(callsIn(QStringLiteral("MASTER.MDB")), (QStringList{QString(), QStringLiteral(" ")}));
}

TEST(MasterListBuildTest, TheShippedListHoldsMasterScp)
{
    const QStringList calls = callsIn(QStringLiteral(QVK_DATA_DIR "/MASTER.MDB"));
    EXPECT_GT(calls.size(), 80000);
    for (const QString& c : calls)
        ASSERT_FALSE(c.startsWith(u'#') || c.contains(u' ') || c.isEmpty()) << c.toStdString();
    EXPECT_TRUE(calls.contains(QStringLiteral("2E0ACE")));
}

// ---- The window ----

class MasterFTest : public MasterListTest
{
protected:
    MasterF* open() { return ui::form<MasterF>(); }
};

TEST_F(MasterFTest, ImportAsksLooksForTheFileAndReloadsTheWindow)
{
    addCalls({QStringLiteral("W1AW")});
    MasterF* w = open();
    w->show();
    SpeechOn = kTrue;
    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbNo).answer(ui::vbYes).answer(ui::vbOK);
    w->Command1_Click();
    w->Command1_Click();
    ASSERT_EQ(dialogs.shown().size(), 3u);
    EXPECT_EQ(dialogs.shown()[0].prompt, QStringLiteral("Do you want to Import master.csv ?"));
    EXPECT_EQ(dialogs.shown()[0].title, QString()); // the program's own title
    EXPECT_EQ(dialogs.shown()[0].style, ui::vbYesNo | ui::vbCritical | ui::vbDefaultButton2);
    const QString missing =
        QStringLiteral("MASTER.CSV not found. The MASTER.CSV file can be optained from the QVK Website");
    EXPECT_EQ(dialogs.shown()[2].prompt, missing);
    EXPECT_EQ(ui::form<TTSSetup>()->SPKBX->text(), missing);

    writeFile(QStringLiteral("master.csv"), "# MASTER.SCP\nK1ABC\nW1AW\n");
    ui::ScriptedDialogs yes;
    yes.answer(ui::vbYes).answer(ui::vbOK);
    w->Command1_Click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(yes.prompts().value(1), QStringLiteral("DONE"));
    EXPECT_EQ(callsIn(QStringLiteral("MASTER.MDB")), (QStringList{QStringLiteral("K1ABC"), QStringLiteral("W1AW")}));
    // Loaded afresh, not shown.
    ASSERT_TRUE(ui::isLoaded<MasterF>());
    EXPECT_FALSE(ui::form<MasterF>()->isVisible());
    EXPECT_EQ(ui::form<MasterF>()->DBGrid1->model()->rowCount(), 2);
}

TEST_F(MasterFTest, ImportMakesAMissingListAndDeleteAllEmptiesIt)
{
    writeFile(QStringLiteral("MASTER.CSV"), "K1ABC,K2ABC\n");
    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbYes).answer(ui::vbOK).answer(ui::vbYes).answer(ui::vbOK);
    open()->Command1_Click();
    EXPECT_EQ(callsIn(QStringLiteral("MASTER.MDB")).size(), 2);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    open()->Command3_Click();
    EXPECT_EQ(dialogs.prompts().value(2), QStringLiteral("Do you want to delete all records?"));
    EXPECT_EQ(dialogs.prompts().value(3), QStringLiteral("Done"));
    EXPECT_TRUE(callsIn(QStringLiteral("MASTER.MDB")).isEmpty());
}

TEST_F(MasterFTest, EmptyListWarnsOncePerRunAndASecondRunIsRefused)
{
    addCalls({});
    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbOK);
    open()->Form_Activate();
    open()->Form_Activate();
    ui::unload<MasterF>();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    open()->Form_Activate();
    EXPECT_EQ(dialogs.prompts(), QStringList{QStringLiteral("It appears you have not downloaded master.zip from the website.")});
    // While a run is on, the window stays and another run is refused.
    MasterF::Busy = true;
    writeFile(QStringLiteral("MASTER.CSV"), "K1ABC\n");
    ui::ScriptedDialogs busy;
    busy.answer(ui::vbYes).answer(ui::vbOK);
    open()->Command1_Click();
    EXPECT_EQ(busy.prompts().value(1), QStringLiteral("The master call list is being changed already."));
    EXPECT_FALSE(ui::unload<MasterF>());
    MasterF::Busy = false;
    EXPECT_TRUE(callsIn(QStringLiteral("MASTER.MDB")).isEmpty());
}

TEST_F(MasterFTest, RightPressSpeaksTheButtonsAndTheCurrentCall)
{
    addCalls({QStringLiteral("W1AW"), QStringLiteral("K1ABC")});
    MasterF* w = open();
    SpeechOn = kTrue;
    w->Control_MouseDown(QStringLiteral("DBGrid1"), 2);
    EXPECT_EQ(ui::form<TTSSetup>()->SPKBX->text(), QStringLiteral("Call W1AW"));
    w->Control_MouseDown(QStringLiteral("Command3"), 2);
    EXPECT_EQ(ui::form<TTSSetup>()->SPKBX->text(), QStringLiteral("Delete all"));
}

} // namespace
