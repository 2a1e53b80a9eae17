// The main window's log store: saving a contact, the Daily Log page, the log
// view, switching the log, the pages, the keys and the execute commands.
#include "core/StartupSupport.h"

#include "core/Kestrion.h"
#include "entry/EntryState.h"
#include "entry/InpScreen.h"
#include "entry/MainWindowState.h"
#include "interchange/adif/ADIF.h"
#include "interchange/Directory.h"
#include "interchange/LogToolWindows.h"
#include "core/Module.h"
#include "contest/definitions/ContestState.h"
#include "log/LogDatabase.h"
#include "log/LogState.h"
#include "log/LogView.h"
#include "ModelRows.h"
#include "rig/window/RIGform.h"
#include "rig/cat/RigState.h"
#include "sending/SendingState.h"
#include "platform/comms/Dde.h"
#include "station/NetworkState.h"

#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>
#include <QLabel>
#include <QtTest/QTest>

using platform::Database;

namespace {

// Each test gets its own program folder with an empty log, TEST.LG, and a main window built after
// the globals are set. The tests act through the window k but read results back through
// connections of their own, so an expectation on records() or field() is about what is stored in
// the file, not about what the window still holds.
class KestrionLogTest : public qvktest::ProgramFolderTest
{
protected:
    // The program's state is global and outlives a test, so it is set before the window is built.
    // The log file is made before the log box names it, and the clock is in place before anything
    // can ask for the time.
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        qvktest::resetProgramState();
        qvktest::seedContestData();
        savedTimeout_ = Database::defaultBusyTimeout();
        // A save against a locked log gives up soon instead of waiting out the normal timeout. The
        // setting belongs to the whole process, which is why the old value is kept for TearDown.
        Database::setDefaultBusyTimeout(1);
        QsoCols.fill(QString());
        NetFields.clear();
        ReservedSerial = 0;
        RecalcRunning = MultGain = 0;
        LockFolder.clear();
        LockFileWritten = SaveStopRequested = WriteFailed = EditingRecord = 0;
        QtcAvailable = 0;
        ChooserPending = NewLogCreated = EditingFKeys = AdviseActive = StopSend = 0;
        AutoDeleteWorkedSpots = AutoRstSetting = 0;
        CurBand = QStringLiteral("20");
        LookupCall.clear();
        LookupDate.clear();
        LookupTime.clear();
        // Any value but 0 would do: a completed save sets this to 0, while a save that fails must
        // leave the 3 standing, and tests check both.
        BandRefreshTicks = 3;
        // The expected dates come from this moment: 20240307 in the ADIF file, 03/07/2024 in the
        // boxes and the journal, 7 March 2024 in the date column.
        clock_ = std::make_unique<ui::FakeClock>(QDateTime(QDate(2024, 3, 7), QTime(12, 0, 0), Qt::UTC), 0.25);
        ui::setClock(clock_.get());
        logdb::createLog(QStringLiteral("TEST.LG"));
        k = std::make_unique<Kestrion>();
        PrevContest = QStringLiteral("TEST.LG"); // nothing to record at the first change
        // Setting the text runs the box's change handler, which takes an empty PrevContest as the
        // first change, so PrevContest has to be filled before this line.
        k->UsingDataBase->setText(QStringLiteral("TEST.LG"));
        // Both captions show the fake clock's starting moment, so a date or time comes out the
        // same whether it is taken from the captions or from the clock.
        k->GMTdate->setCaption(QStringLiteral("03/07/2024"));
        k->GMT->setCaption(QStringLiteral("12:00:00"));
    }
    // The window goes first, while the program folder and the fake clock it may still use are
    // there. The busy timeout is then put back for the tests that follow in the same process.
    void TearDown() override
    {
        k.reset();
        Database::setDefaultBusyTimeout(savedTimeout_);
        ProgramFolderTest::TearDown();
    }

    // Writes through a connection of its own that lasts for this one statement, so the window is
    // not told: a test that wants the record in the log view calls ReFresh2 or SetDataBase
    // afterwards. Band, Date and mode stay unset, and the name is made from the number, for
    // example "name 3", so that a test can tell which record it sees.
    void add(int nr, const QString& call, const QString& op = QStringLiteral("W1XYZ"),
             const QString& time = QStringLiteral("10:00:00"))
    {
        Database(QStringLiteral("TEST.LG"))
            .execute(QStringLiteral("INSERT INTO LOG (NR, Call, Operator, Time, name) VALUES (?, ?, ?, ?, ?)"),
                     {nr, call, op, time, QStringLiteral("name %1").arg(nr)});
    }
    int records()
    {
        Database db(QStringLiteral("TEST.LG"));
        return db.openDynaset(QStringLiteral("SELECT count(*) FROM log")).field(0).toInt();
    }
    QVariant field(int nr, const QString& name)
    {
        Database db(QStringLiteral("TEST.LG"));
        auto rs = db.openDynaset(QStringLiteral("SELECT * FROM log WHERE NR = ?"), {nr});
        return rs.eof() ? QVariant(QStringLiteral("<none>")) : rs.field(name);
    }
    // A contact typed on the entry screen.
    void typeContact(const QString& call)
    {
        // The call goes into the column array as well as the box, and a save is expected to empty
        // both. The report goes into the box alone; QsoCols gets none, which is why the journal
        // line has an empty report.
        QsoCols[4] = call;
        ui::form<InpScreen>()->ECall->setText(call);
        ui::form<InpScreen>()->HisRST->setText(QStringLiteral("599"));
    }

    // Declared before k, so that even without TearDown the window is destroyed before the clock.
    std::unique_ptr<ui::FakeClock> clock_;
    std::unique_ptr<Kestrion> k;
    int savedTimeout_ = 0;
};

// Two saves go to one file: the first makes it and writes the header, the second only adds its
// contact. Every line ends in CR LF, so five lines split into six pieces, the last one empty.
TEST_F(KestrionLogTest, SavedContactsGoToTheRealTimeAdifFile)
{
    // The writer finds the log through the main window.
    ui::detail::add(typeid(Kestrion), k.get());
    RealTimeAdifFile = path(QStringLiteral("rt.adi"));
    for (const char* call : {"DL1ABC", "OH2XYZ"}) {
        typeContact(QString::fromLatin1(call));
        k->SaveIt(QString());
    }
    const QStringList lines = QString::fromLatin1(readFile(QStringLiteral("rt.adi"))).split(QStringLiteral("\r\n"));
    // The header (its first line, the file's fields, <EOH>), two contacts,
    // the last line end.
    ASSERT_EQ(lines.size(), 6) << lines.join(u'|').toStdString();
    EXPECT_EQ(lines[0], QStringLiteral("Kestrion (QVK) ADIF export"));
    EXPECT_TRUE(lines[1].startsWith(QLatin1String("<ADIF_VER:5>3.1.4 <PROGRAMID:3>QVK"))) << lines[1].toStdString();
    EXPECT_EQ(lines[2], QStringLiteral("<EOH>"));
    // In ADIF the number in a tag is the length of the value after it: DL1ABC has 6 characters,
    // 20240307 has 8 and 20M has 3. The band 20 set in SetUp is written as 20M.
    EXPECT_TRUE(lines[3].startsWith(QLatin1String("<CALL:6>DL1ABC<QSO_DATE:8>20240307"))) << lines[3].toStdString();
    EXPECT_TRUE(lines[3].contains(QLatin1String("<BAND:3>20M"))) << lines[3].toStdString();
    EXPECT_TRUE(lines[4].startsWith(QLatin1String("<CALL:6>OH2XYZ"))) << lines[4].toStdString();
    EXPECT_TRUE(lines[4].endsWith(QLatin1String("<EOR>")));
    EXPECT_TRUE(lines[5].isEmpty());
}

// Five saves through the entry screen's path check three things: the mode stored for each mix of
// keyer boxes and typed mode, the defaults filled in for what was left empty, and the entry
// cleared for the next contact.
TEST_F(KestrionLogTest, EntrySaveStoresTheContactWithItsDefaultsAndResetsTheEntry)
{
    struct Case
    {
        bool cwKeyer;
        bool digiKeyer;
        const char* typedMode;
        const char* storedMode;
    };
    // The keyer boxes come before the typed mode: with neither ticked even a typed CW is stored as
    // PH. With the CW keyer ticked an empty mode becomes CW, but a typed RY is kept.
    const Case cases[] = {
        {false, false, "", "PH"},
        {true, false, "", "CW"},
        {false, true, "", "RY"},
        {false, false, "CW", "PH"}, // no keyer ticked: phone
        {true, false, "RY", "RY"},
    };
    // The log starts empty, so the first save makes record 1 and nr stays in step with the number
    // each save gives.
    int nr = 0;
    for (const Case& c : cases) {
        k->CWKEY->setValue(c.cwKeyer ? 1 : 0);
        k->RttyKeyer->setValue(c.digiKeyer ? 1 : 0);
        typeContact(QStringLiteral("DL1ABC"));
        QsoCols[3] = QString::fromLatin1(c.typedMode);
        k->SaveIt(QString());
        ++nr;
        EXPECT_EQ(field(nr, QStringLiteral("mode")).toString(), QString::fromLatin1(c.storedMode)) << c.typedMode;
    }
    EXPECT_EQ(field(1, QStringLiteral("Band")).toString(), QStringLiteral("20"));
    // No frequency was typed; 14000 is filled in from the current band, 20.
    EXPECT_EQ(field(1, QStringLiteral("Freq")).toString(), QStringLiteral("14000"));
    EXPECT_EQ(field(1, QStringLiteral("Date")).toDateTime().date(), QDate(2024, 3, 7)); // no date typed: today
    EXPECT_EQ(k->CCount->text(), QStringLiteral("5"));
    // Goes up by one with each contact saved, from the 0 set in SetUp to 5.
    EXPECT_EQ(QtcAvailable, 5);
    EXPECT_TRUE(QsoCols[4].isEmpty());
    EXPECT_TRUE(ui::form<InpScreen>()->ECall->text().isEmpty());
    EXPECT_EQ(LastLoggedCall, QStringLiteral("DL1ABC"));
    EXPECT_EQ(BandRefreshTicks, 0);
    // The journal holds what was typed, with the band and the moment of the
    // save, before the defaults (no report, no mode).
    const QStringList journal = QString::fromLatin1(readFile(QStringLiteral("KeyStroke.log"))).split(QStringLiteral("\r\n"));
    // Piece i of the line is column i + 1 of QsoCols: first[3] is the call from QsoCols[4], and
    // first[2], the mode from QsoCols[3], is empty because the first case typed none. The
    // fifteenth piece is what follows the last comma.
    const QStringList first = journal.value(0).split(u',');
    ASSERT_EQ(first.size(), 15) << journal.value(0).toStdString(); // columns 1 to 14, each closed by a comma
    EXPECT_EQ(first[0], QStringLiteral("20"));
    EXPECT_EQ(first[1], QStringLiteral("14000"));
    EXPECT_TRUE(first[2].isEmpty());
    EXPECT_EQ(first[3], QStringLiteral("DL1ABC"));
    // Only the start is compared, so the time may have moved on a little from 12:00:00 by the time
    // the journal is written.
    EXPECT_TRUE(first[4].startsWith(QStringLiteral("12:0"))) << first[4].toStdString();
    EXPECT_TRUE(first[5].isEmpty());
    EXPECT_EQ(first[12], QStringLiteral("03/07/2024"));
}

// A record from the network goes through the same SaveIt as a typed contact, but its values come
// from NetFields and the argument tells the two apart. Whatever the operator has half typed at
// that moment must come out unchanged.
TEST_F(KestrionLogTest, ReceivedRecordLeavesTheContactBeingTypedAlone)
{
    typeContact(QStringLiteral("OH2XYZ"));
    // This value and MultGain belong to the contact being typed. They differ from what the
    // received record carries, so one that leaked across would show below.
    QsoCols[7] = QStringLiteral("15");
    MultGain = 2;
    // Numbered on from the log's highest number.
    for (int nr = 1; nr <= 4; ++nr)
        add(nr, QStringLiteral("K%1AA").arg(nr));
    NetFields = QStringLiteral("//Call:DL1ABC^^DL^DL^03/07/2024^11:00:00^599^599^14^CW^K1OP^EU^^^^^^^^^^^14025.00^20^"
                               "//PTS:3^//DONE:^;")
                    .split(u'^');
    // DBNEW adds the record: the highest number is 4, so it becomes 5. It keeps the sender's
    // operator, K1OP, and leaves no line in the keystroke journal, which is for typed contacts.
    k->SaveIt(QStringLiteral("DBNEW"));
    EXPECT_EQ(field(5, QStringLiteral("Call")).toString(), QStringLiteral("DL1ABC"));
    EXPECT_EQ(field(5, QStringLiteral("Operator")).toString(), QStringLiteral("K1OP"));
    EXPECT_EQ(QsoCols[4], QStringLiteral("OH2XYZ"));
    EXPECT_EQ(QsoCols[7], QStringLiteral("15"));
    EXPECT_EQ(MultGain, 2);
    EXPECT_EQ(ui::form<InpScreen>()->ECall->text(), QStringLiteral("OH2XYZ"));
    EXPECT_FALSE(exists(QStringLiteral("KeyStroke.log")));

    // The same record again updates it, found by call, frequency and operator.
    NetFields[25] = QStringLiteral("//PTS:6");
    // DBUP changes the record found instead of adding one: the count stays at 5 and only the
    // points go from 3 to 6.
    k->SaveIt(QStringLiteral("DBUP"));
    EXPECT_EQ(records(), 5);
    EXPECT_EQ(field(5, QStringLiteral("pts")).toDouble(), 6);
}

// A save that meets a locked log must end with the contact still on the entry screen and with none
// of the steps that follow a successful save.
TEST_F(KestrionLogTest, LockThatIsNotResolvedKeepsTheContactForAnotherTry)
{
    Database other(QStringLiteral("TEST.LG"));
    // The insert inside this open transaction is what keeps the window's save from writing. Record
    // 77 is never committed, so after the rollback a count of 0 means that neither side stored
    // anything.
    other.BeginTrans();
    other.execute(QStringLiteral("INSERT INTO LOG (NR) VALUES (77)"));
    typeContact(QStringLiteral("DL1ABC"));
    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbOK);
    k->SaveIt(QString());
    other.Rollback();
    EXPECT_TRUE(dialogs.prompts().value(0).startsWith(QStringLiteral("Error 3260 ")));
    EXPECT_EQ(records(), 0);
    EXPECT_EQ(QsoCols[4], QStringLiteral("DL1ABC"));
    EXPECT_EQ(ui::form<InpScreen>()->ECall->text(), QStringLiteral("DL1ABC"));
    // Still the 3 from SetUp: the reset that ends a good save did not run. The lock notice is
    // hidden and SaveInProgress is 0 again, so nothing of the failed attempt is left over.
    EXPECT_EQ(BandRefreshTicks, 3);
    EXPECT_FALSE(k->Text7->isVisibleTo(k.get()));
    EXPECT_EQ(SaveInProgress, 0);

    // The operator saves again once the lock is gone.
    k->SaveIt(QString());
    // The contact is not typed again before this second save; it comes from what the failed one
    // kept.
    EXPECT_EQ(records(), 1);
}

// The notice is put up by hand, without a real lock, so that only the click is tested. The click
// hides the notice and sets SaveStopRequested, the flag that asks for the retries to end.
TEST_F(KestrionLogTest, ClickOnTheLockNoticeStopsTheRetries)
{
    k->Text7->setText(QStringLiteral("Table Locked by . Retry number 1    Click here to exit"));
    k->Text7->show();
    QTest::mouseClick(k->Text7, Qt::LeftButton);
    EXPECT_FALSE(k->Text7->isVisibleTo(k.get()));
    EXPECT_EQ(SaveStopRequested, kTrue);
}

TEST_F(KestrionLogTest, DailyLogSaveWritesANewRecordAndResetsThePage)
{
    QString none;
    // F2 takes its argument by reference, hence the named empty string instead of a temporary.
    k->F2(none); // no call: nothing
    EXPECT_EQ(records(), 0);

    // Numbered on from the log's highest number (a deleted 41 leaves its
    // number unused); the frequency typed is the contact's.
    for (int nr : {1, 40, 42})
        add(nr, QStringLiteral("K%1AA").arg(nr));
    k->CallSign->setText(QStringLiteral("W1AW"));
    // Sent as key events, not with setText, so the box sees the frequency being typed by the
    // operator. The contact's band then follows from it: 18080 is stored as band 17, although
    // CurBand is 20.
    QTest::keyClicks(k->freq, QStringLiteral("18080"));
    k->F2(none);
    EXPECT_EQ(records(), 4);
    // The new number is the highest plus one, 42 + 1 = 43, not the count plus one, which would be
    // 4 and would fall into the used range once the log has gaps.
    EXPECT_EQ(field(43, QStringLiteral("Call")).toString(), QStringLiteral("W1AW"));
    // An empty name box is stored as one blank, not as an empty text.
    EXPECT_EQ(field(43, QStringLiteral("name")).toString(), QStringLiteral(" "));
    EXPECT_EQ(field(43, QStringLiteral("Band")).toString(), QStringLiteral("17"));
    EXPECT_EQ(field(43, QStringLiteral("Date")).toDateTime().date(), QDate(2024, 3, 7));
    EXPECT_EQ(k->CCount->text(), QStringLiteral("4"));
    EXPECT_TRUE(k->CallSign->text().isEmpty());
    EXPECT_TRUE(k->Handle->text().isEmpty());
    EXPECT_EQ(WriteFailed, 0);
}

// The save goes by the name in the log box. When that file is missing, the operator gets one
// message and the page keeps its contents, so that nothing has to be typed again once the path is
// right.
TEST_F(KestrionLogTest, DailyLogSaveWithTheLogGoneKeepsThePage)
{
    k->UsingDataBase->setText(QStringLiteral("GONE.LG"));
    k->CallSign->setText(QStringLiteral("W1AW"));
    k->Handle->setText(QStringLiteral("HIRAM"));
    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbOK);
    QString none;
    k->F2(none);
    EXPECT_EQ(dialogs.prompts(),
              QStringList{QStringLiteral("GONE.LG Not found.\rPlease use Setup to enter the correct\rPath for the data base.")});
    EXPECT_EQ(k->CallSign->text(), QStringLiteral("W1AW"));
    EXPECT_EQ(k->Handle->text(), QStringLiteral("HIRAM"));
    EXPECT_EQ(WriteFailed, 0); // F2 read and cleared it
}

// A first start has no log named yet: the start-up's look-up of its test
// call finds nothing and says nothing; a named log that is gone is reported.
TEST_F(KestrionLogTest, LookUpWithoutANamedLogSaysNothing)
{
    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbOK);
    k->CallSign->setText(QStringLiteral("VVVVVVV"));
    QString msg;
    k->UsingDataBase->setText(QString());
    // One ScriptedDialogs object covers both look-ups. No prompt may come from the first, with no
    // log named, and the total of 1 at the end is the missing log's alone.
    k->RunCallQuery(msg);
    EXPECT_TRUE(dialogs.prompts().isEmpty());
    k->UsingDataBase->setText(QStringLiteral("GONE.LG"));
    k->RunCallQuery(msg);
    EXPECT_EQ(dialogs.prompts().size(), 1);
}

// F3 saves the page as F2 does, but then keeps the call and fills in the date, time, frequency and
// mode for another contact with the same station. The QSL mark goes with the saved record and is
// off again on the page.
TEST_F(KestrionLogTest, NewContactKeepsTheLastOneAndPreparesTheNext)
{
    k->CallSign->setText(QStringLiteral("DL1ABC"));
    k->QSL->setValue(1);
    CurBand = QStringLiteral("12");
    QString none;
    k->F3(none);
    EXPECT_EQ(records(), 1);
    EXPECT_EQ(field(1, QStringLiteral("qsl")).toInt(), 1);
    EXPECT_EQ(k->CallSign->text(), QStringLiteral("DL1ABC"));
    // The prefix of the call: DL1ABC gives DL1.
    EXPECT_EQ(k->Text5->text(), QStringLiteral("DL1"));
    EXPECT_EQ(k->QSOdate->text(), QStringLiteral("03/07/2024"));
    EXPECT_EQ(k->QSOtime->text(), QStringLiteral("12:00:00"));
    // Filled in from the band: 12 gives 24890. For band 220, further down, there is no such
    // frequency and the box stays empty.
    EXPECT_EQ(k->freq->text(), QStringLiteral("24890"));
    EXPECT_EQ(k->Mode->text(), QStringLiteral("PH"));
    EXPECT_EQ(k->QSL->Value(), 0);

    // Both keyer boxes: the digital mode's name.
    k->CWKEY->setValue(1);
    k->RttyKeyer->setValue(1);
    k->DigiMode->setText(QStringLiteral("PSK31"));
    CurBand = QStringLiteral("220");
    k->CallSign->setText(QStringLiteral("W1AW"));
    k->NewScreen(none);
    EXPECT_EQ(k->Mode->text(), QStringLiteral("PSK31"));
    // (The entity comes from the country list: DailyLogWalkTest.)
    EXPECT_TRUE(k->freq->text().isEmpty());
}

// The look-up must take a call with an apostrophe, which would end a quoted text in SQL, and among
// several contacts with that call it must show the last, here record 3 and not record 1. F2 then
// changes that record instead of adding one.
TEST_F(KestrionLogTest, LookUpShowsTheLastContactAndF2WritesItBack)
{
    add(1, QStringLiteral("O'NEIL"));
    add(2, QStringLiteral("K1AA"));
    add(3, QStringLiteral("O'NEIL"), QStringLiteral("W1XYZ"), QStringLiteral("11:00:00"));
    k->CallSign->setText(QStringLiteral("O'NEIL"));
    LookupCall = QStringLiteral("O'NEIL");
    QString msg;
    k->RunCallQuery(msg);
    // The look-up hands back the log's name through the argument.
    EXPECT_EQ(msg, QStringLiteral("TEST.LG"));
    EXPECT_EQ(EditingRecord, kTrue);
    EXPECT_EQ(k->Handle->text(), QStringLiteral("name 3"));

    // A save in between releases the view's recordset; F2 still writes the record shown.
    k->Data1->releaseRecordset();
    // Only the name is changed. The count staying at 3 shows that F2 updated, and record 1, which
    // has the same call, must keep its own name.
    k->Handle->setText(QStringLiteral("PAT"));
    k->F2(msg);
    EXPECT_EQ(records(), 3);
    EXPECT_EQ(field(3, QStringLiteral("name")).toString(), QStringLiteral("PAT"));
    EXPECT_EQ(field(1, QStringLiteral("name")).toString(), QStringLiteral("name 1"));
    EXPECT_EQ(EditingRecord, kFalse);

    // A call not in the log: an empty page and no record to edit.
    k->CallSign->setText(QStringLiteral("ZZ9ZZ"));
    LookupCall = QStringLiteral("ZZ9ZZ");
    k->RunCallQuery(msg);
    EXPECT_EQ(EditingRecord, kFalse);
    EXPECT_EQ(k->Data1->rowCount(), 0);
    EXPECT_TRUE(k->Handle->text().isEmpty());
}

// The Daily Log's box of the record shown says that it holds the record's
// call: the look-up's find shows its call there, and a number typed into it
// changes neither the box nor the record.
TEST_F(KestrionLogTest, TheRecordShownBoxIsTheCallOfTheRecordAndTakesNoTyping)
{
    add(1, QStringLiteral("K1AA"));
    add(2, QStringLiteral("G4XYZ"));
    QLabel* caption = nullptr;
    // The caption is found through its buddy, the box it labels, so the test does not depend on
    // the caption's own name or place in the window.
    for (QLabel* l : k->findChildren<QLabel*>())
        if (l->buddy() == k->Callsgn)
            caption = l;
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->text(), QStringLiteral("Record's call"));
    EXPECT_EQ(k->Callsgn->accessibleName(), QStringLiteral("Call of the record shown"));
    k->CallSign->setText(QStringLiteral("G4XYZ"));
    LookupCall = QStringLiteral("G4XYZ");
    QString msg;
    k->RunCallQuery(msg);
    ASSERT_EQ(EditingRecord, kTrue);
    EXPECT_EQ(k->Callsgn->text(), QStringLiteral("G4XYZ"));
    // The click comes first so that the box has its chance to take the focus, as with a real
    // operator, before the digit is typed.
    QTest::mouseClick(k->Callsgn, Qt::LeftButton);
    QTest::keyClicks(k->Callsgn, QStringLiteral("1"));
    EXPECT_EQ(k->Callsgn->text(), QStringLiteral("G4XYZ"));
    // F2 writes the shown record back, so a digit that had got into the call would be stored in
    // record 2 now.
    k->F2(msg);
    EXPECT_EQ(field(2, QStringLiteral("Call")).toString(), QStringLiteral("G4XYZ"));
    EXPECT_EQ(field(1, QStringLiteral("Call")).toString(), QStringLiteral("K1AA"));
}

// The operator's name goes into the view's query, where the apostrophe of O'HARA must not end the
// text. Records 1 and 3 match, and the view stands on the last of them, C.
TEST_F(KestrionLogTest, LogViewShowsOneOperatorsContactsEvenWithAQuote)
{
    add(1, QStringLiteral("A"), QStringLiteral("O'HARA"));
    add(2, QStringLiteral("B"), QStringLiteral("W1XYZ"));
    add(3, QStringLiteral("C"), QStringLiteral("O'HARA"));
    k->OpOnly->setValue(1);
    k->Op->setText(QStringLiteral("O'HARA"));
    k->ReFresh2(QString());
    ASSERT_EQ(k->Data1->rowCount(), 2);
    EXPECT_EQ(k->Data1->recordset().field(QStringLiteral("Call")).toString(), QStringLiteral("C")); // at the last one
    k->OpOnly->setValue(0);
    // Binds the log again with the box now unticked, so all three records are shown.
    k->SetDataBase(QString());
    EXPECT_EQ(k->Data1->rowCount(), 3);
}

// A log that cannot be opened again after a job (here: its file is gone)
// leaves the program running without a log: the message says why, and the
// chooser offers the logs there are and a new one. A log chosen there is
// opened; "New Log" opens the New Log window.
TEST_F(KestrionLogTest, LogThatCannotBeBoundLeavesTheProgramRunningWithTheChooser)
{
    // The chooser hands the log chosen to the program's main window.
    ui::detail::add(typeid(Kestrion), k.get());
    logdb::createLog(QStringLiteral("OTHER.LG"));
    Database(QStringLiteral("OTHER.LG")).execute(QStringLiteral("INSERT INTO LOG (NR, Call) VALUES (1, 'X')"));
    for (const bool chooseLog : {true, false}) {
        SCOPED_TRACE(chooseLog ? "another log chosen" : "a new log asked for");
        // In the second round the file is already gone and the window is on OTHER.LG from the
        // first, so the log box is set back to TEST.LG to meet the same failure again.
        QFile::remove(path(QStringLiteral("TEST.LG")));
        k->UsingDataBase->setText(QStringLiteral("TEST.LG"));
        ui::ScriptedDialogs dialogs;
        dialogs.answer(ui::vbOK);
        k->SetDataBase(QString());
        EXPECT_TRUE(dialogs.prompts().value(0).startsWith(QStringLiteral("Error connecting to log. Err 211-3024 ")));
        EXPECT_EQ(dialogs.prompts().size(), 1) << dialogs.prompts().join(u'|').toStdString();
        EXPECT_FALSE(Kestrion::ProgramEnded);
        Directory* chooser = ui::ifLoaded<Directory>();
        // The chooser has to be open already as a result of SetDataBase; the test does not open it
        // itself.
        ASSERT_TRUE(chooser && chooser->isVisible());
        ASSERT_TRUE(chooser->NewLog->isVisible());
        if (chooseLog) {
            const QList<QListWidgetItem*> other = chooser->File1->findItems(QStringLiteral("OTHER.LG"), Qt::MatchFixedString);
            ASSERT_EQ(other.size(), 1);
            // An item view takes its mouse clicks on its viewport, and visualItemRect gives the
            // item's place in the viewport's coordinates.
            QTest::mouseClick(chooser->File1->viewport(), Qt::LeftButton, {},
                              chooser->File1->visualItemRect(other.first()).center());
            QTest::mouseClick(chooser->Command2, Qt::LeftButton, {}, chooser->Command2->rect().center());
            EXPECT_FALSE(Kestrion::ProgramEnded);
            EXPECT_EQ(QFileInfo(k->Data1->databaseName()).fileName(), QStringLiteral("OTHER.LG"));
            EXPECT_EQ(k->Data1->rowCount(), 1);
        } else {
            QTest::mouseClick(chooser->NewLog, Qt::LeftButton, {}, chooser->NewLog->rect().center());
            EXPECT_FALSE(ui::isLoaded<Directory>());
            EXPECT_TRUE(Module::IsFormVisible<NewLogF>());
            ui::unload<NewLogF>();
        }
        // The windows are shared by the whole program, so they are taken down here and the next
        // round's check sees a chooser opened by its own failure.
        ui::unload<Directory>();
    }
}

// The name rule: letters, digits and blanks are allowed, the name is put in capitals and .LG is
// added. So "Field Day" becomes FIELD DAY.LG, and "test" finds the existing TEST.LG.
TEST_F(KestrionLogTest, LogNameBoxOpensOrMakesTheLogByTheNameRule)
{
    k->UsingDataBase->setText(QStringLiteral("Field Day"));
    QString msg;
    k->UseDB(msg);
    EXPECT_EQ(k->UsingDataBase->text(), QStringLiteral("FIELD DAY.LG"));
    EXPECT_TRUE(exists(QStringLiteral("FIELD DAY.LG")));
    EXPECT_EQ(NewLogCreated, kTrue);
    // For a log just made the argument stays empty; for one that was there it comes back with the
    // log's name, as checked below.
    EXPECT_TRUE(msg.isEmpty());
    EXPECT_EQ(QFileInfo(k->Data1->databaseName()).fileName(), QStringLiteral("FIELD DAY.LG"));

    // An existing log: the next contact numbers on from its highest record.
    add(7, QStringLiteral("K1AA"));
    k->UsingDataBase->setText(QStringLiteral("test"));
    NewLogCreated = kFalse;
    k->UseDB(msg);
    EXPECT_EQ(msg, QStringLiteral("TEST.LG"));
    EXPECT_EQ(k->CCount->text(), QStringLiteral("1")); // one contact
    // The count and the next number are separate: the log has one contact, but its number is 7, so
    // the next is 8.
    EXPECT_EQ(k->NextContactNumber(), 8);

    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbOK);
    k->UsingDataBase->setText(QStringLiteral("my-log"));
    k->UseDB(msg);
    EXPECT_EQ(dialogs.prompts(), QStringList{QStringLiteral(
                                     "You can only use Alpha and Numeric characters for the log name and no special characters.")});
    // A refused name empties the box and makes no file.
    EXPECT_TRUE(k->UsingDataBase->text().isEmpty());
    EXPECT_FALSE(exists(QStringLiteral("MY-LOG.LG")));

    // While a file chooser is up nothing is switched.
    ChooserPending = kTrue;
    k->UsingDataBase->setText(QStringLiteral("later"));
    k->UseDB(msg);
    // Even the name rule is not applied: the text stays in small letters and without .LG.
    EXPECT_EQ(k->UsingDataBase->text(), QStringLiteral("later"));
    EXPECT_FALSE(exists(QStringLiteral("LATER.LG")));
}

TEST_F(KestrionLogTest, FirstChangeOfTheLogBoxRecordsThePreviousContest)
{
    QDir().mkdir(QStringLiteral("logs"));
    writeFile(QStringLiteral("logs/RECCHECK.TXT"), "locked by PC2");
    // An empty PrevContest is what makes the next change count as the first; SetUp had filled it.
    PrevContest.clear();
    const QString log = path(QStringLiteral("logs")) + QStringLiteral("/CQWW.LG");
    k->UsingDataBase->setText(log);
    EXPECT_EQ(PrevContest, log);
    // The folder part of the log's path, with the slash at its end. The old RECCHECK.TXT in that
    // folder is removed in the same step.
    EXPECT_EQ(LockFolder, path(QStringLiteral("logs")) + u'/');
    EXPECT_FALSE(exists(QStringLiteral("logs/RECCHECK.TXT")));
    EXPECT_EQ(PrevSetup, QStringLiteral("000000000000080")); // no rig window: slot 8, mode 0, no band

    // Later changes record nothing.
    writeFile(QStringLiteral("logs/RECCHECK.TXT"), "again");
    k->UsingDataBase->setText(QStringLiteral("OTHER.LG"));
    EXPECT_EQ(PrevContest, log);
    // The file written again after the first change is still there, so the clean-up is not
    // repeated.
    EXPECT_TRUE(exists(QStringLiteral("logs/RECCHECK.TXT")));
}

// The three records are numbered against the order of their dates. Renumbering puts the oldest
// first, so A of 7 March goes from 3 to 1 and C of 9 March from 1 to 3.
TEST_F(KestrionLogTest, RenumberAndModeChangeWorkOnTheWholeLog)
{
    Database db(QStringLiteral("TEST.LG"));
    db.execute(QStringLiteral("INSERT INTO LOG (NR, Call, Date, mode) VALUES (1, 'C', '2024-03-09', 'CW'), (2, 'B', "
                              "'2024-03-08', 'CW'), (3, 'A', '2024-03-07', 'CW')"));
    QString msg;
    k->ReNumber(msg);
    EXPECT_EQ(field(1, QStringLiteral("Call")).toString(), QStringLiteral("A"));
    EXPECT_EQ(field(3, QStringLiteral("Call")).toString(), QStringLiteral("C"));
    EXPECT_EQ(k->CCount->text(), QStringLiteral("3"));

    // The blanks around the mode are dropped before it is written, since the query below compares
    // with plain RTTY and must find all three records.
    k->DigiMode->setText(QStringLiteral(" RTTY "));
    k->ChgMode(msg);
    EXPECT_EQ(db.openDynaset(QStringLiteral("SELECT count(*) FROM log WHERE mode = 'RTTY'")).field(0).toInt(), 3);
}

TEST_F(KestrionLogTest, KeysOfTheMainWindow)
{
    struct Case
    {
        int page;
        int key;
        int speedBefore;
        int speedAfter;
    };
    // Key 33 raises the speed by one and key 34 lowers it, within 1 to 50. The scroll bar is given
    // the wider range 0 to 60, so the stops at 50 and at 1 are the key handler's own and not the
    // bar's.
    for (const Case& c : {Case{0, 33, 49, 50}, Case{0, 33, 50, 50}, Case{0, 34, 2, 1}, Case{0, 34, 1, 1}}) {
        k->HScroll1->setMin(0);
        k->HScroll1->setMax(60);
        k->HScroll1->setValue(c.speedBefore);
        // Form_KeyDown takes the key by reference and sets it to 0 once it is used up, so it gets
        // a copy.
        int key = c.key;
        k->Form_KeyDown(key, 0);
        EXPECT_EQ(k->HScroll1->Value(), c.speedAfter) << c.key << " at " << c.speedBefore;
    }

    // Esc stops sending only on the Contest Log and Memo Pad pages.
    for (const auto& [page, stops] : {std::pair{0, false}, std::pair{1, true}, std::pair{2, true}}) {
        // Cleared for each page, or a stop set on one page would still be seen on the next.
        // SendBox shows ESC on all three pages, also where nothing is stopped.
        StopSend = 0;
        k->SSTab1->setCurrentIndex(page);
        int esc = 27;
        k->Form_KeyDown(esc, 0);
        EXPECT_EQ(StopSend != 0, stops) << page;
        EXPECT_EQ(k->SendBox->text(), QStringLiteral("ESC"));
    }

    // F2 on the Contest Log page leaves the Daily Log alone; F4 on the Memo Pad shows the Daily Log.
    k->SSTab1->setCurrentIndex(2);
    k->CallSign->setText(QStringLiteral("W1AW"));
    int f2 = 113;
    k->Form_KeyDown(f2, 0);
    EXPECT_EQ(records(), 0);
    k->SSTab1->setCurrentIndex(1);
    int f4 = 115;
    k->Form_KeyDown(f4, 0);
    EXPECT_EQ(k->SSTab1->currentIndex(), 0);
    EXPECT_TRUE(k->CallSign->text().isEmpty());

    // Up and down are taken even without a rig window.
    int up = 38;
    // A key set to 0 is used up and is not passed on to the control that has the focus.
    k->Form_KeyDown(up, 0);
    EXPECT_EQ(up, 0);
}

TEST_F(KestrionLogTest, TypedLettersBecomeCapitalsExceptInTheMessageDefinitions)
{
    // The window is shown and the box given the focus so that typed keys go the way they do in
    // use. The bracket is dropped and the letters become capitals: cq]dl gives CQDL.
    k->show();
    k->CallSign->setFocus();
    QTest::keyClicks(k->CallSign, QStringLiteral("cq]dl"));
    EXPECT_EQ(k->CallSign->text(), QStringLiteral("CQDL"));
    // While message definitions are edited the letter must pass unchanged. The flag is global and
    // is cleared again before the F2 below.
    EditingFKeys = kTrue;
    int c = 'c';
    k->Form_KeyPress(c);
    EXPECT_EQ(c, 'c');
    EditingFKeys = kFalse;
    // F2 typed into the main window's call box saves from the Daily Log page.
    k->SSTab1->setCurrentIndex(0);
    QTest::keyClick(k->CallSign, Qt::Key_F2);
    EXPECT_EQ(records(), 1);
}

TEST_F(KestrionLogTest, ExecuteCommandsTuneTheRigOnlyWithWellFormedFrequencies)
{
    int cancel = 0;
    // The command gives the frequency in Hz and the rig window shows kHz with two decimals:
    // 14025000 becomes 14025.00.
    k->Form_LinkExecute(QStringLiteral("FREQ 14025000"), cancel);
    EXPECT_EQ(AdviseActive, kTrue);
    EXPECT_EQ(ui::form<RIGform>()->FreqDisp->text(), QStringLiteral("14025.00"));
    // Each of these must leave the display as it was: separators, text after the number, no number
    // at all, and FREQ=1, which is written like the accepted FREQ=7001500 below but is not taken
    // either.
    for (const char* bad : {"FREQ 14,025,000", "FREQ 14025000;XYZ", "FREQ=1", "FREQ abc"}) {
        k->Form_LinkExecute(QString::fromLatin1(bad), cancel);
        EXPECT_EQ(ui::form<RIGform>()->FreqDisp->text(), QStringLiteral("14025.00")) << bad;
    }
    k->Form_LinkExecute(QStringLiteral("FREQ=7001500"), cancel);
    EXPECT_EQ(ui::form<RIGform>()->FreqDisp->text(), QStringLiteral("7001.50"));
}

TEST_F(KestrionLogTest, OutsideProgramsReachTheMainWindowThroughItsService)
{
    QTemporaryDir runtime;
    const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
    // A runtime folder of the test's own keeps its service apart from a copy of the program that
    // may be running for the same user.
    qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    k->INITDDE();
    EXPECT_TRUE(platform::ddeExecute(QStringLiteral("QVK32"), QStringLiteral("Kestrion"), QStringLiteral("FREQ 7001500")));
    QEventLoop loop;
    QTimer limit;
    QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    QTimer poll;
    // The command is carried out while the event loop runs, so the wait watches AdviseActive,
    // which a command sets. If none arrives, the limit ends the loop after 5 seconds and the
    // frequency check fails instead of the test hanging.
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (AdviseActive)
            loop.quit();
    });
    limit.start(5000);
    poll.start(1);
    loop.exec();
    EXPECT_EQ(ui::form<RIGform>()->FreqDisp->text(), QStringLiteral("7001.50"));
    // The service is closed while its runtime folder and the variable naming it are still in
    // place.
    k->DDEUnload();
    // An unset variable reads as empty, so it is removed again rather than set to an empty value.
    if (saved.isEmpty())
        qunsetenv("XDG_RUNTIME_DIR");
    else
        qputenv("XDG_RUNTIME_DIR", saved);
}

// Changing the page is what does the work here: the buttons are relabelled or hidden, and the Memo
// Pad fetches a call. Coming from the Daily Log it takes the call from that page, from page 3 the
// one on the entry screen.
TEST_F(KestrionLogTest, PagesShowTheirButtonsAndTakeTheCall)
{
    k->CallSign->setText(QStringLiteral("DL1ABC"));
    k->SSTab1->setCurrentIndex(1);
    EXPECT_EQ(k->MemoCall->text(), QStringLiteral("DL1ABC"));
    EXPECT_EQ(k->Command5->text(), QStringLiteral("F6"));

    // From another page the entry screen's call is taken.
    k->SSTab1->setCurrentIndex(3);
    ui::form<InpScreen>()->ECall->setText(QStringLiteral("OH2XYZ"));
    k->SSTab1->setCurrentIndex(1);
    EXPECT_EQ(k->MemoCall->text(), QStringLiteral("OH2XYZ"));

    k->SSTab1->setCurrentIndex(2);
    EXPECT_FALSE(k->Command1->isVisibleTo(k.get()));
    EXPECT_EQ(k->Command1->text(), QStringLiteral("F2"));
    // Opening the Contest Log marks the Daily Log to be reset. The reset happens on the way back
    // to page 0, which clears the mark and the call.
    EXPECT_EQ(DailyLogResetPending, kTrue);
    EXPECT_EQ(ContestTabReady, kTrue);
    EXPECT_FALSE(k->LoadingFile->isVisibleTo(k.get()));

    k->SSTab1->setCurrentIndex(0);
    EXPECT_TRUE(k->Command1->isVisibleTo(k.get()));
    EXPECT_EQ(k->Command1->text(), QStringLiteral("Save F2"));
    EXPECT_EQ(DailyLogResetPending, kFalse);
    EXPECT_TRUE(k->CallSign->text().isEmpty()); // the daily view was reset
}

TEST_F(KestrionLogTest, SpotCleanUpReportsAMissingSpotDatabase)
{
    // A folder that does not exist, so the spot database cannot be found and the message has to
    // name the file. SpotPath is global and is emptied again at the end.
    SpotPath = QStringLiteral("nowhere/");
    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbOK);
    QString call = QStringLiteral("DL1ABC");
    QString freq = QStringLiteral("14025.00");
    k->AutoDelSP(call, freq);
    EXPECT_TRUE(dialogs.prompts().value(0).contains(QStringLiteral("DXSPOT.MDB")));
    SpotPath.clear();
}

// A contact between two Japanese stations, or between two others, earns no
// points in the Japanese contest; the rule follows the contest chosen at
// each save, whatever was chosen for the save before.
TEST_F(KestrionLogTest, JapaneseContestRuleFollowsTheContestChosenAtEachSave)
{
    struct Case
    {
        const char* contest;
        const char* ownCall;
        const char* call;
        double points;
    };
    // Contests alternate so that a decision kept from the save before would show. In the Japanese
    // contest JA with JA and W1 with DL earn 0, while JA with DL and W1 with JA keep their 3. The
    // contest's name counts in any case and with a year after it.
    const Case cases[] = {
        {"JAPAN INT DX", "JA1XYZ", "JA2ABC", 0},
        {"Club Sprint", "JA1XYZ", "JA2ABC", 3},
        {"japan int dx 2024", "JA1XYZ", "JA2ABC", 0},
        {"japan int dx 2024", "JA1XYZ", "DL1ABC", 3},
        {"japan int dx 2024", "W1XYZ", "DL1ABC", 0},
        {"Club Sprint", "W1XYZ", "DL1ABC", 3},
        {"JAPAN INT DX", "W1XYZ", "JA3BBB", 3},
    };
    int nr = 0;
    for (const Case& c : cases) {
        k->ContestCombo->setText(QString::fromLatin1(c.contest));
        OwnCall = QString::fromLatin1(c.ownCall);
        typeContact(QString::fromLatin1(c.call));
        // Each contact comes with 3 points, so a stored 0 can only come from the contest's rule.
        QsoCols[8] = QStringLiteral("3");
        k->SaveIt(QString());
        ++nr;
        EXPECT_EQ(field(nr, QStringLiteral("pts")).toDouble(), c.points) << c.contest << ' ' << c.ownCall << ' ' << c.call;
    }
}

// ---- the live scoring's scored mark (entry-screen scoring work) ----
TEST_F(KestrionLogTest, SavingLetsTheNextContactBeScoredAfresh)
{
    // A contact already marked as scored: the save must clear the mark, or the next contact would
    // start out as scored.
    typeContact(QStringLiteral("DL1ABC"));
    QsoScored = kTrue;
    k->SaveIt(QString());
    EXPECT_EQ(records(), 1);
    EXPECT_EQ(QsoScored, 0);
}

} // namespace

namespace {

// Every cell the log view shows, row by row.
QStringList viewRows(const LogView& view) { return qvktest::modelRows(view); }

} // namespace

// After each save the window's log view must show the same rows as a view opened at that moment
// from the same file, also when another station has added or deleted records that the window was
// not told about.
TEST_F(KestrionLogTest, LogViewAfterSavesShowsWhatAFreshlyOpenedViewShows)
{
    struct Case
    {
        const char* name;
        bool operatorOnly;
        bool otherStationAdds; // a record added through another connection between the saves
        bool otherStationDeletes; // the first record deleted so between two saves
    };
    const Case cases[] = {
        {"all contacts", false, false, false},
        {"one operator's contacts", true, false, false},
        {"a shared log another station writes to", false, true, false},
        {"one operator's contacts of a shared log", true, true, false},
        {"a shared log another station deletes from", false, false, true},
        {"a shared log another station changes", true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The records are deleted instead of the log being made anew, so the window stays on the
        // same file through all the cases.
        Database(QStringLiteral("TEST.LG")).execute(QStringLiteral("DELETE FROM log"));
        add(1, QStringLiteral("K1AA"), QStringLiteral("W1XYZ"));
        add(2, QStringLiteral("K2BB"), QStringLiteral("N0OTH"));
        k->OpOnly->setValue(c.operatorOnly ? 1 : 0);
        k->Op->setText(QStringLiteral("W1XYZ"));
        k->ReFresh2(QString());
        int nr = 2;
        for (int i = 0; i < 4; ++i) {
            // Before save 2 the other station's record is from N0OTH, which a view of one operator
            // must leave out; before save 4 it is from W1XYZ, which that view must take in.
            if (c.otherStationAdds && i % 2 == 1)
                add(++nr, QStringLiteral("OT%1X").arg(i), i == 1 ? QStringLiteral("N0OTH") : QStringLiteral("W1XYZ"));
            // Takes away the view's first row, so every later row moves up by one and a view that
            // only added its new contact at the end would differ from the fresh one.
            if (c.otherStationDeletes && i == 2) {
                Database(QStringLiteral("TEST.LG")).execute(QStringLiteral("DELETE FROM log WHERE NR = 1"));
                --nr;
            }
            typeContact(QStringLiteral("DL%1ABC").arg(i));
            k->SaveIt(QString());
            ++nr;
            LogView fresh;
            fresh.setDatabaseName(k->Data1->databaseName());
            fresh.setRecordSource(logops::logView(c.operatorOnly, QStringLiteral("W1XYZ")));
            fresh.Refresh();
            ASSERT_EQ(viewRows(*k->Data1), viewRows(fresh)) << "after save " << i + 1;
            // The new contact is the last row, and the selected one.
            EXPECT_TRUE(viewRows(fresh).last().contains(QStringLiteral("|DL%1ABC|").arg(i))) << viewRows(fresh).last().toStdString();
            // The new contact is also the one row selected in the grid, at the place it has in the
            // fresh view.
            const QModelIndexList selected = k->TDBgrids1->selectionModel()->selectedRows();
            ASSERT_EQ(selected.size(), 1);
            EXPECT_EQ(selected.front().row(), fresh.rowCount() - 1);
        }
        // nr counts the records: 2 to begin with and 4 saves make 6, the other station's two
        // additions make 8, and a deletion takes one off, so the last case ends with 7.
        EXPECT_EQ(records(), nr);
    }
}

// A save made while Shift or Ctrl is down (a key of the operator's still
// held, a modifier the keyboard has not let go of) selects the new contact
// alone: held down, the grid's own row selection would stretch the
// selection from the last row or toggle the new one off.
TEST_F(KestrionLogTest, ASaveWithAModifierHeldSelectsTheNewContactAlone)
{
    struct Held
    {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifier modifier;
    };
    const Held held[] = {
        {"Shift", Qt::Key_Shift, Qt::ShiftModifier},
        {"Ctrl", Qt::Key_Control, Qt::ControlModifier},
    };
    for (const auto& [name, key, modifier] : held) {
        SCOPED_TRACE(name);
        Database(QStringLiteral("TEST.LG")).execute(QStringLiteral("DELETE FROM log"));
        add(1, QStringLiteral("K1AA"), QStringLiteral("W1XYZ"));
        k->ReFresh2(QString());
        // The key is pressed and not released, so Qt goes on reporting the modifier during the
        // saves; the next line makes sure that it does.
        QTest::keyPress(k->TDBgrids1, key, modifier);
        ASSERT_EQ(QGuiApplication::keyboardModifiers(), modifier);
        // Two saves, because the second starts with the first one's contact selected, the row a
        // held Shift would stretch the selection from.
        for (int i = 0; i < 2; ++i) {
            typeContact(QStringLiteral("DL%1ABC").arg(i));
            k->SaveIt(QString());
            const QModelIndexList selected = k->TDBgrids1->selectionModel()->selectedRows();
            ASSERT_EQ(selected.size(), 1) << "after save " << i + 1;
            EXPECT_EQ(selected.front().row(), k->Data1->rowCount() - 1);
        }
        // Lets the modifier go, or Shift would still be down in the round for Ctrl and in the
        // tests after this one.
        QTest::keyRelease(k->TDBgrids1, key);
    }
}
