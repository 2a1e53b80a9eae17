// The main window's function buttons, log buttons and memo pad as the
// operator uses them: deleting contacts, the Daily Log page never writing
// emptied boxes over a stored record, and the button array's actions.
#include "core/StartupSupport.h"

#include "contest/definitions/ContestState.h"
#include "core/Kestrion.h"
#include "core/startup/StationSettings.h"
#include "dialogs/HelpForm.h"
#include "entry/EntryNeighbours.h"
#include "entry/EntryState.h"
#include "entry/InpScreen.h"
#include "entry/MainWindowState.h"
#include "interchange/NewContestF.h"
#include "log/LogDatabase.h"
#include "log/LogState.h"
#include "log/LogView.h"
#include "platform/Convert.h"
#include "rig/window/LDisplay.h"
#include "sending/SendingState.h"
#include "speech/SpeechState.h"
#include "ui/Dialogs.h"

#include <QApplication>
#include <QClipboard>

using platform::Database;

namespace {

class KestrionButtonsTest : public qvktest::ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        qvktest::resetProgramState();
        qvktest::seedContestData();
        savedTimeout_ = Database::defaultBusyTimeout();
        Database::setDefaultBusyTimeout(1);
        clock_ = std::make_unique<ui::FakeClock>(QDateTime(QDate(2024, 3, 7), QTime(12, 0, 0), Qt::UTC), 0.25);
        ui::setClock(clock_.get());
        logdb::createLog(QStringLiteral("TEST.LG"));
        for (int nr = 1; nr <= 3; ++nr)
            Database(QStringLiteral("TEST.LG"))
                .execute(QStringLiteral("INSERT INTO LOG (NR, Call, Operator, Freq, name) VALUES (?, ?, 'W1XYZ', "
                                        "'14025', ?)"),
                         {nr, QStringLiteral("DL%1ABC").arg(nr), QStringLiteral("name %1").arg(nr)});
        k = new Kestrion;
        ui::detail::add(typeid(Kestrion), k);
        PrevContest = QStringLiteral("TEST.LG");
        k->UsingDataBase->setText(QStringLiteral("TEST.LG"));
        k->GMTdate->setCaption(QStringLiteral("03/07/2024"));
        k->GMT->setCaption(QStringLiteral("12:00:00"));
    }
    void TearDown() override
    {
        ui::resetForms();
        k = nullptr;
        Database::setDefaultBusyTimeout(savedTimeout_);
        ProgramFolderTest::TearDown();
    }

    int records()
    {
        Database db(QStringLiteral("TEST.LG"));
        return db.openDynaset(QStringLiteral("SELECT count(*) FROM log")).field(0).toInt();
    }
    QString name(int nr)
    {
        Database db(QStringLiteral("TEST.LG"));
        auto rs = db.openDynaset(QStringLiteral("SELECT * FROM log WHERE NR = ?"), {nr});
        return rs.eof() ? QStringLiteral("<none>") : conv::Nz(rs.field(QStringLiteral("name")));
    }
    // The log grid standing on the row of that record.
    void standOn(int nr)
    {
        k->ReFresh2(QString());
        k->TDBgrids1->setCurrentIndex(k->Data1->index(nr - 1, 0));
    }
    // The Daily Log page showing record 2, found by its call.
    void lookUpRecord2()
    {
        k->CallSign->setText(QStringLiteral("DL2ABC"));
        LookupCall = QStringLiteral("DL2ABC");
        QString msg;
        k->RunCallQuery(msg);
        ASSERT_EQ(EditingRecord, kTrue);
        ASSERT_EQ(k->Handle->text(), QStringLiteral("name 2"));
    }

    std::unique_ptr<ui::FakeClock> clock_;
    Kestrion* k = nullptr;
    int savedTimeout_ = 0;
};

TEST_F(KestrionButtonsTest, DeletingAskAndCopiesThenDeletesTheRecordTheGridShows)
{
    struct Case
    {
        const char* mode;
        int answer;
        bool deleted;
        bool closingNotice;
    };
    const Case cases[] = {
        {"Contest", ui::vbNo, false, false},
        {"Contest", ui::vbYes, true, true},
        {"contest", ui::vbYes, true, false}, // the notice needs the exact mode
        {"", ui::vbYes, true, false},
    };
    int nr = 3;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        writeFile(QStringLiteral("LastDeletedRec.txt"), "earlier\r\n");
        standOn(nr);
        k->CallSign->setText(QStringLiteral("TYPED"));
        ui::ScriptedDialogs dialogs;
        dialogs.answer(c.answer);
        if (c.closingNotice)
            dialogs.answer(ui::vbOK);
        QString mode = QString::fromLatin1(c.mode);
        k->DELREC(mode);
        ASSERT_GE(dialogs.prompts().size(), 1);
        EXPECT_EQ(dialogs.prompts()[0], QStringLiteral("Are you sure you want to delete record %1 DL%1ABC?").arg(nr));
        EXPECT_EQ(dialogs.prompts().size(), c.closingNotice ? 2 : 1);
        EXPECT_EQ(name(nr) == QStringLiteral("<none>"), c.deleted);
        EXPECT_EQ(k->CallSign->text().isEmpty(), c.deleted);
        QFile f(path(QStringLiteral("LastDeletedRec.txt")));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray content = f.readAll();
        EXPECT_EQ(content == "earlier\r\n", !c.deleted);
        if (c.deleted) {
            EXPECT_TRUE(content.startsWith(QByteArray::number(nr) + "\r\nDL" + QByteArray::number(nr) + "ABC\r\n"));
            --nr;
        }
    }
    EXPECT_EQ(records(), 0);
}

TEST_F(KestrionButtonsTest, ClearingTheDailyLogPageNeverWritesOverTheRecordItShowed)
{
    struct Case
    {
        const char* action;
        std::function<void(Kestrion&)> run;
    };
    const Case cases[] = {
        {"Clear F4", [](Kestrion& w) { w.Command3_Click(); }},
        {"Memo Clear", [](Kestrion& w) { w.Command19_Click(); }},
        {"F4 in the notes box",
         [](Kestrion& w) {
             int key = 115;
             w.MemoRcv_KeyDown(key, 0);
         }},
        {"Delete F5 answered No",
         [](Kestrion& w) {
             ui::ScriptedDialogs dialogs;
             dialogs.answer(ui::vbNo);
             w.Command4_Click();
         }},
        {"New F3",
         [](Kestrion& w) {
             w.CallSign->setText(QStringLiteral("K1NEW"));
             w.Command2_Click();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        k->SSTab1->setCurrentIndex(0);
        lookUpRecord2();
        c.run(*k);
        EXPECT_EQ(EditingRecord, kFalse);
        // The next contact typed and saved with F2 is a new record.
        const int before = records();
        k->SSTab1->setCurrentIndex(0);
        k->CallSign->setText(QStringLiteral("K9NEXT"));
        k->Handle->setText(QStringLiteral("next"));
        QString msg;
        k->F2(msg);
        EXPECT_EQ(name(2), QStringLiteral("name 2"));
        EXPECT_EQ(records(), before + 1);
    }
}

TEST_F(KestrionButtonsTest, DeleteF5OnTheDailyPagesEmptiesTheEntryWhateverTheAnswer)
{
    for (int page : {0, 1}) {
        k->SSTab1->setCurrentIndex(0);
        lookUpRecord2();
        k->SSTab1->setCurrentIndex(page);
        ui::ScriptedDialogs dialogs;
        dialogs.answer(ui::vbNo);
        k->Command4_Click();
        EXPECT_EQ(dialogs.prompts().size(), 1);
        EXPECT_EQ(records(), 3);
        EXPECT_EQ(k->SSTab1->currentIndex(), 0);
        EXPECT_TRUE(k->CallSign->text().isEmpty());
        EXPECT_TRUE(k->Handle->text().isEmpty());
    }
}

TEST_F(KestrionButtonsTest, OffHoursRecordIsDeletedOnlyAfterYes)
{
    Database(QStringLiteral("TEST.LG"))
        .execute(QStringLiteral("INSERT INTO Offtime (Operator, StartTime, EndTime) VALUES ('W1XYZ', '10:00', '11:00')"));
    k->ReFresh2(QString());
    auto offTimes = [] {
        Database db(QStringLiteral("TEST.LG"));
        return db.openDynaset(QStringLiteral("SELECT count(*) FROM Offtime")).field(0).toInt();
    };
    for (int answer : {ui::vbNo, ui::vbYes}) {
        ui::ScriptedDialogs dialogs;
        dialogs.answer(answer);
        k->Data3->recordset().MoveFirst();
        k->Command24_Click();
        EXPECT_EQ(dialogs.prompts(), QStringList{QStringLiteral("Are you sure you want to delete this record")});
        EXPECT_EQ(offTimes(), answer == ui::vbYes ? 0 : 1);
    }
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("LastDeletedRec.txt"))));
}

TEST_F(KestrionButtonsTest, ButtonArrayActions)
{
    // "List" needs the cursor in a user-defined field of the Daily Log page.
    for (int field : {0, 1, 20, 25, 21, 24}) {
        ui::unload<SelectListF>();
        FieldInFocus = static_cast<int16_t>(field);
        ui::ScriptedDialogs dialogs;
        const bool inUserField = field >= 21 && field <= 24;
        if (!inUserField)
            dialogs.answer(ui::vbOK);
        k->Command11_Click(16);
        EXPECT_EQ(dialogs.prompts().size(), inUserField ? 0u : 1u) << field;
        EXPECT_EQ(ui::isLoaded<SelectListF>(), inUserField) << field;
    }

    // "Stop" and the practice "Clear" raise the stop request.
    SCOPED_TRACE("stop");
    k->Command11_Click(12);
    EXPECT_EQ(StopSend, kTrue);
    EXPECT_EQ(k->QRN->Value(), 0);
    EXPECT_EQ(k->Practice->Value(), 0);
    StopSend = kFalse;
    k->Send_Box->setPlainText(QStringLiteral("CQ"));
    k->Command11_Click(15);
    EXPECT_EQ(StopSend, kTrue);
    EXPECT_TRUE(k->Send_Box->toPlainText().isEmpty());
    StopSend = kFalse;

    SCOPED_TRACE("new contest");
    // "Start New Contest" empties the set codes and marks the new contest.
    k->Text1->setText(QStringLiteral("C"));
    k->Text6->setText(QStringLiteral("W"));
    k->Operator->setText(QStringLiteral("C"));
    k->Command11_Click(5);
    EXPECT_TRUE(ui::isLoaded<NewContestF>());
    EXPECT_EQ(NewContestPending, kTrue);
    EXPECT_TRUE(k->Text1->text().isEmpty() && k->Text6->text().isEmpty() && k->Operator->text().isEmpty());

    SCOPED_TRACE("edit");
    // "Edit Log" toggles the marker and the grid's editing.
    EXPECT_TRUE(k->Shape2->isHidden());
    k->Command11_Click(6);
    EXPECT_FALSE(k->Shape2->isHidden());
    EXPECT_NE(k->TDBgrids1->editTriggers(), QAbstractItemView::NoEditTriggers);
    k->Command11_Click(6);
    EXPECT_TRUE(k->Shape2->isHidden());
    EXPECT_EQ(k->TDBgrids1->editTriggers(), QAbstractItemView::NoEditTriggers);

    SCOPED_TRACE("help");
    // The two help texts.
    k->Command11_Click(4);
    QStringList lines = ui::form<HelpForm>()->HelpText->toPlainText().remove(u'\r').split(u'\n');
    EXPECT_EQ(lines.size(), 12);
    EXPECT_EQ(lines.first(), QStringLiteral("To start a new contest click on 'Start New Contest' "));
    k->Command11_Click(8);
    lines = ui::form<HelpForm>()->HelpText->toPlainText().remove(u'\r').split(u'\n');
    EXPECT_EQ(lines.size(), 31); // 30 lines, each followed by a line break
    EXPECT_EQ(lines.first(), QStringLiteral("On this tab"));

    SCOPED_TRACE("qrz");
    // "Force QRZ Find" takes the clipboard only for an empty call.
    QApplication::clipboard()->setText(QStringLiteral("G4CLIP"));
    k->CallSign->setText(QStringLiteral("DL1ABC"));
    k->Command11_Click(17);
    EXPECT_EQ(k->CallSign->text(), QStringLiteral("DL1ABC"));
    k->CallSign->clear();
    k->Command11_Click(17);
    EXPECT_EQ(k->CallSign->text(), QStringLiteral("G4CLIP"));
    QApplication::clipboard()->clear();
}

TEST_F(KestrionButtonsTest, SaveSetupAsksWhenTheRunSetIsSavedWithoutAnSandPCode)
{
    k->Text1->setText(QStringLiteral("C"));
    k->Operator->setText(QStringLiteral("C"));
    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbNo);
    k->Command11_Click(2);
    ASSERT_EQ(dialogs.prompts().size(), 1);
    EXPECT_TRUE(dialogs.prompts()[0].startsWith(QStringLiteral("Even though you are saving the RUN setup")));
    EXPECT_EQ(SkipContSetup, kFalse);
    EXPECT_EQ(SavingSetup, kFalse);
}

TEST_F(KestrionButtonsTest, HintsFollowThePromptSettingAndTheLargeDisplayEchoesTheCaption)
{
    for (bool prompts : {false, true}) {
        DisplayPrompts = prompts ? kTrue : kFalse;
        k->Command11[9]->setToolTip(QString());
        k->Command27->setToolTip(QString());
        k->Command11_MouseMove(9);
        k->FKeyButton_MouseMove(k->Command27);
        EXPECT_EQ(k->Command11[9]->toolTip(), prompts ? QStringLiteral("Display directory to retrieve a log") : QString());
        EXPECT_EQ(k->Command27->toolTip(), prompts ? QStringLiteral("Send <CALL> de <MYCALL>") : QString());
    }
    // On the Contest Log page F3 shows its definition.
    k->Command2->setText(QStringLiteral("F3"));
    k->CF2[1]->setText(QStringLiteral("Exchange,5NN"));
    k->FKeyButton_MouseMove(k->Command2);
    EXPECT_EQ(k->Command2->toolTip(), QStringLiteral("Exchange,5NN"));

    DisplayPrompts = kFalse;
    ui::form<LDisplay>()->Show();
    k->Command11_MouseMove(11);
    EXPECT_EQ(k->Text7->text(), QStringLiteral("Zoom"));
    EXPECT_FALSE(k->Text7->isHidden());
    k->FKeyButton_MouseMove(k->Command24);
    EXPECT_EQ(k->Text7->text(), QStringLiteral("Delete Record"));
    ui::unload<LDisplay>();
}

TEST_F(KestrionButtonsTest, MemoCallButtonKeysTheMemoCallAndTheOwnCall)
{
    QString keyed;
    Kestrion::KeyingLibrarySendChar = [&keyed](int16_t, int16_t c, int16_t, int16_t, int16_t, int16_t) {
        keyed += QChar(c);
    };
    OwnCall = QStringLiteral("W1XYZ");
    k->MemoCall->setText(QStringLiteral("DL1ABC"));
    k->Command20_Click();
    Kestrion::KeyingLibrarySendChar = nullptr;
    EXPECT_EQ(keyed, QStringLiteral(" DL1ABC DE W1XYZ"));
    EXPECT_EQ(k->Check1->Value(), 1);

    // Leaving the memo call box hands its call to the Daily Log page.
    k->MemoCall->setText(QStringLiteral("G4XYZ"));
    k->MemoCall_LostFocus();
    EXPECT_EQ(k->CallSign->text(), QStringLiteral("G4XYZ"));
}

} // namespace
