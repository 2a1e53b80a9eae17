// The log grid and the off-time grid: in-place edits stored at once (values
// bound, a quote in a call included), refused edits reported and never shown
// as stored, the end of edit mode, the row change's number fix-ups, the row
// echo and speech, the call-first mark, the off-time row check, and the
// record the networked stations receive after an edit.
#include "core/MainWindowSupport.h"
#include "core/StartupSupport.h"

#include "contest/lookup/LookupState.h"
#include "core/Kestrion.h"
#include "entry/EntryState.h"
#include "entry/MainWindowState.h"
#include "log/LogDatabase.h"
#include "log/LogGridEditing.h"
#include "log/LogState.h"
#include "log/LogView.h"
#include "core/startup/StationSettings.h"
#include "rig/window/LDisplay.h"
#include "speech/SpeechState.h"
#include "speech/TTSSetup.h"
#include "ui/Dialogs.h"
#include "ui/Pause.h"

#include <QApplication>

using platform::Database;

namespace {

// ---- The rules, apart from the window ----

TEST(LogGridRules, OffTimeRowCheckNamesTheFirstFailingCell)
{
    struct Case
    {
        QStringList cells;
        QString message; // empty: the row passes
        int column;
    };
    const QString date = QStringLiteral("Format date as YYYY-MM-DD");
    const QString colon = QStringLiteral("Please do not include the colon in your time");
    const Case cases[] = {
        {{"W1AW", "2024-03-07", "1200", "2024-03-07", "1300"}, {}, 0},
        {{"W1AW", "", "", "", ""}, {}, 0},                               // empty dates pass
        {{"W1AW", "20240307", "12:00", "x", "13:00"}, date, 1},          // start date first
        {{"W1AW", "2024-03-07", "12:00", "20240307", "1300"}, colon, 2}, // then the start time
        {{"W1AW", "2024-03-07", "1200", "20240307", "13:00"}, date, 3},
        {{"W1AW", "2024-03-07", "1200", "2024-03-07", "13:00"}, colon, 4},
    };
    for (const Case& c : cases) {
        const auto problem = gridedit::checkOffTimeRow(c.cells);
        SCOPED_TRACE(c.cells.join(u'|').toStdString());
        if (c.message.isEmpty()) {
            EXPECT_FALSE(problem.has_value());
            continue;
        }
        ASSERT_TRUE(problem.has_value());
        EXPECT_EQ(problem->message, c.message);
        EXPECT_EQ(problem->column, c.column);
    }
}

TEST(LogGridRules, CallFirstMarkNeedsTheCallColumnAnEntryAndNoCallInF3)
{
    struct Case
    {
        int column;
        bool entry;
        const char* call;
        const char* f3;
        bool marks;
    };
    const Case cases[] = {
        {gridedit::kCall, true, "DL1ABC", "TU 5NN", true},
        {gridedit::kCall, true, "DL1ABC", "<CALL> TU", false},
        {gridedit::kCall, true, "DL1ABC", "<call> TU", true}, // the tag compares with its case
        {gridedit::kCall, true, "", "TU", false},
        {gridedit::kCall, false, "DL1ABC", "TU", false},
        {gridedit::kFreq, true, "DL1ABC", "TU", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(gridedit::marksCallFirst(c.column, c.entry, QString::fromLatin1(c.call), QString::fromLatin1(c.f3)),
                  c.marks)
            << c.call << " " << c.f3;
}

TEST(LogGridRules, RowNumberFixUpsAndTexts)
{
    EXPECT_EQ(gridedit::fixedNr(QStringLiteral(" 0 ")), QStringLiteral("1"));
    EXPECT_FALSE(gridedit::fixedNr(QStringLiteral("10")).has_value());
    EXPECT_EQ(gridedit::rowSentence("12", "14025", "DL1ABC"), "Serial 12, Frequency = 14025, Call sign = DL1ABC");
    EXPECT_EQ(gridedit::rowEcho({" 1", "20 ", "", "CW"}), "1 20  CW");
    EXPECT_EQ(gridedit::lockReport(3260, "Locked."),
              "Error 8 3260 Locked. Try changing it later or restart QVK and then make changes. TOUCH ESC TO REVERT "
              "TO OLD VALUE");
    EXPECT_EQ(QString::fromLatin1(gridedit::logColumns()[0].caption), "    Nr");
}

// ---- The grids of the main window ----

class LogGridTest : public qvktest::MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        qvktest::seedContestData();
        savedTimeout_ = Database::defaultBusyTimeout();
        Database::setDefaultBusyTimeout(1);
        clock_ = std::make_unique<ui::FakeClock>(QDateTime(QDate(2024, 3, 7), QTime(12, 0, 0), Qt::UTC), 0.25);
        ui::setClock(clock_.get());
        logdb::createLog(QStringLiteral("TEST.LG"));
        Database db(QStringLiteral("TEST.LG"));
        const QVariantList rows[] = {
            {1, "DL1ABC", "14025", "20", "W1XYZ"},
            {0, "F5AAA", "7010", "40", "W1XYZ"},
            {12, "G3BBB", "3520", "80", "K2ABC"},
        };
        for (const QVariantList& r : rows)
            db.execute(QStringLiteral("INSERT INTO LOG (NR, Call, Freq, Band, Operator) VALUES (?, ?, ?, ?, ?)"), r);
        db.execute(QStringLiteral("INSERT INTO Offtime (Operator, StartDate, StartTime, EndDate, EndTime) "
                                  "VALUES ('W1XYZ', '2024-03-07 00:00:00', '1200', '2024-03-07 00:00:00', '1300')"));
        db.close();
        PrevContest = QStringLiteral("TEST.LG");
        main_->UsingDataBase->setText(QStringLiteral("TEST.LG"));
        main_->ReFresh2(QString());
    }
    void TearDown() override
    {
        Database::setDefaultBusyTimeout(savedTimeout_);
        MainWindowTest::TearDown();
    }

    // Makes a row (by its call) current, in the grid column given.
    int goTo(const QString& call, int gridColumn)
    {
        const QAbstractItemModel& m = *main_->Data1;
        for (int r = 0; r < m.rowCount(); ++r)
            if (gridedit::cellText(m, r, gridedit::kCall) == call) {
                main_->TDBgrids1->setCurrentIndex(m.index(r, gridedit::modelColumn(m, gridColumn)));
                return r;
            }
        ADD_FAILURE() << "no row " << call.toStdString();
        return -1;
    }
    // The operator accepts an edit of the current cell.
    void editCurrent(const QVariant& value) { main_->Data1->setData(main_->TDBgrids1->currentIndex(), value); }
    QVariant stored(const QString& field, int nr)
    {
        Database db(QStringLiteral("TEST.LG"));
        auto rs = db.openDynaset(QStringLiteral("SELECT * FROM log WHERE NR = ?"), {nr});
        return rs.eof() ? QVariant(QStringLiteral("<none>")) : rs.field(field);
    }
    QString shown(int row, int gridColumn) { return gridedit::cellText(*main_->Data1, row, gridColumn); }

    std::unique_ptr<ui::FakeClock> clock_;
    int savedTimeout_ = 0;
};

// The point rules score the contact being entered: the log grid's current
// row, a contact already logged, keeps its stored points and fields.
TEST_F(LogGridTest, PointRulesLeaveTheCurrentRowAlone)
{
    {
        Database db(QStringLiteral("TEST.LG"));
        db.execute(QStringLiteral("UPDATE LOG SET pts = 5, memo = 'keep me' WHERE NR = 1"));
        db.close();
    }
    main_->ReFresh2(QString());
    MyContinent = QStringLiteral("NA");
    PointsDX = 3;
    PointsNear = 2;
    PointsHome = 1;
    goTo(QStringLiteral("DL1ABC"), gridedit::kFreq);
    QsoCols[4] = QStringLiteral("JA1XYZ");
    QsoCols[51] = QStringLiteral("AS");
    main_->Set8();
    EXPECT_EQ(QsoCols[8].trimmed(), QStringLiteral("3"));
    EXPECT_EQ(stored(QStringLiteral("pts"), 1).toDouble(), 5.0);
    EXPECT_EQ(stored(QStringLiteral("memo"), 1).toString(), QStringLiteral("keep me"));
}

TEST_F(LogGridTest, EditedCellsAreStoredAtOnceWithTheirValuesBound)
{
    const struct
    {
        int column;
        QVariant value;
        const char* field;
    } edits[] = {
        {gridedit::kCall, QStringLiteral("O'BRIEN"), "Call"},             // a quote in the call
        {gridedit::kOperator, QStringLiteral("W1'X; DROP TABLE log"), "Operator"},
        {30, QStringLiteral("JO'31"), "Grid"},
    };
    for (const auto& e : edits) {
        const int row = goTo(QStringLiteral("G3BBB"), gridedit::kFreq);
        main_->TDBgrids1->setCurrentIndex(main_->Data1->index(row, gridedit::modelColumn(*main_->Data1, e.column)));
        editCurrent(e.value);
        EXPECT_EQ(stored(QString::fromLatin1(e.field), 12), e.value) << e.field;
        EXPECT_EQ(shown(row, e.column), e.value.toString());
        // Put the call back so the next edit finds the row.
        if (e.column == gridedit::kCall) {
            editCurrent(QStringLiteral("G3BBB"));
        }
    }
    EXPECT_EQ(main_->Data1->rowCount(), 3);
}

// The log grid shows an entity by the code the operator knows: the "_"
// the country table gives a code that is also a state's ("OH_" Finland,
// "PA_" the Netherlands) is not shown, also not in the cell being edited;
// an entity typed into a cell is stored by the table's code, and a cell
// edited without a change keeps it.
TEST_F(LogGridTest, EntitiesShowWithoutTheCountryTablesMark)
{
    {
        Database db(QStringLiteral("TEST.LG"));
        for (const auto& [call, entity] : {std::pair{"OH2AB", "OH_"}, std::pair{"PA/W1ABC", "PA_"}, std::pair{"K1XX", "K"}})
            db.execute(QStringLiteral("INSERT INTO LOG (NR, Call, Freq, Band, Entity) VALUES (20, ?, '14025', '20', ?)"),
                       {QString::fromLatin1(call), QString::fromLatin1(entity)});
        db.close();
    }
    main_->ReFresh2(QString());
    LogView& view = *main_->Data1;
    const int entity = view.fieldPosition(QLatin1StringView("Entity"));
    ASSERT_GE(entity, 0);
    auto rowOf = [&](const char* call) {
        for (int r = 0; r < view.rowCount(); ++r)
            if (gridedit::cellText(view, r, gridedit::kCall) == QLatin1String(call))
                return r;
        return -1;
    };
    for (const auto& [call, shown] : {std::pair{"OH2AB", "OH"}, std::pair{"PA/W1ABC", "PA"}, std::pair{"K1XX", "K"}}) {
        const QModelIndex cell = view.index(rowOf(call), entity);
        EXPECT_EQ(view.data(cell, Qt::DisplayRole).toString(), QLatin1String(shown)) << call;
        EXPECT_EQ(view.data(cell, Qt::EditRole).toString(), QLatin1String(shown)) << call;
    }
    // Finland typed into the American's row, and the Dutch row left as it was.
    main_->TDBgrids1->setCurrentIndex(view.index(rowOf("K1XX"), entity));
    editCurrent(QStringLiteral("OH"));
    main_->TDBgrids1->setCurrentIndex(view.index(rowOf("PA/W1ABC"), entity));
    editCurrent(view.data(main_->TDBgrids1->currentIndex(), Qt::EditRole));
    Database db(QStringLiteral("TEST.LG"));
    for (const auto& [call, stored] : {std::pair{"K1XX", "OH_"}, std::pair{"PA/W1ABC", "PA_"}})
        EXPECT_EQ(db.openDynaset(QStringLiteral("SELECT Entity FROM LOG WHERE Call = ?"), {QString::fromLatin1(call)})
                      .field(0)
                      .toString(),
                  QLatin1String(stored))
            << call;
}

TEST_F(LogGridTest, LockedRecordIsReportedAndTheGridShowsTheStoredValue)
{
    const int row = goTo(QStringLiteral("DL1ABC"), gridedit::kCall);
    Database other(QStringLiteral("TEST.LG"));
    other.BeginTrans(); // another station holds the log's write lock
    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbOK);
    editCurrent(QStringLiteral("DL1XXX"));
    other.Rollback();
    other.close();

    ASSERT_EQ(dialogs.prompts().size(), 1);
    EXPECT_TRUE(dialogs.prompts().front().startsWith(QStringLiteral("Error 8 3260 ")));
    EXPECT_TRUE(dialogs.prompts().front().endsWith(QStringLiteral("TOUCH ESC TO REVERT TO OLD VALUE")));
    EXPECT_EQ(stored(QStringLiteral("Call"), 1), QStringLiteral("DL1ABC"));
    EXPECT_EQ(shown(row, gridedit::kCall), QStringLiteral("DL1ABC"));
    EXPECT_FALSE(main_->Data1->hasPendingEdit());
    // Once the lock is gone the same edit goes through.
    editCurrent(QStringLiteral("DL1XXX"));
    EXPECT_EQ(stored(QStringLiteral("Call"), 1), QStringLiteral("DL1XXX"));
}

TEST_F(LogGridTest, RefusedValueIsReportedAndNeverShown)
{
    const int row = goTo(QStringLiteral("DL1ABC"), 13); // the date column
    const QString before = shown(row, 13);
    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbOK);
    editCurrent(QStringLiteral("not a date"));
    ASSERT_EQ(dialogs.prompts().size(), 1);
    EXPECT_TRUE(dialogs.prompts().front().startsWith(QStringLiteral("Error 8 ")));
    EXPECT_EQ(shown(row, 13), before);
}

TEST_F(LogGridTest, EditedRecordIsFoundByBoundValuesForTheNetworkedStations)
{
    goTo(QStringLiteral("F5AAA"), gridedit::kCall);
    editCurrent(QStringLiteral("F5A'B"));
    Database db(QStringLiteral("TEST.LG"));
    const logops::Query q =
        gridedit::editedRecord(QStringLiteral("F5A'B"), QStringLiteral("7010"), QStringLiteral("W1XYZ"));
    auto rs = db.openDynaset(q.sql, q.params);
    ASSERT_FALSE(rs.eof());
    const QString message = gridedit::recordMessage(rs);
    EXPECT_TRUE(message.startsWith(QStringLiteral("//DBUPDATE://Call:F5A'B^"))) << message.toStdString();
    const QStringList parts = message.split(u'^');
    ASSERT_EQ(parts.size(), 28);
    EXPECT_EQ(parts[10], QStringLiteral("W1XYZ"));
    EXPECT_EQ(parts[23], QStringLiteral("7010"));
    EXPECT_EQ(parts[24], QStringLiteral("40"));
    EXPECT_EQ(parts[25], QStringLiteral("//PTS:0"));
    EXPECT_EQ(parts[27], QStringLiteral(";"));
    // A value that only matches when pasted into the text finds nothing.
    const logops::Query pasted =
        gridedit::editedRecord(QStringLiteral("x' OR '1'='1"), QStringLiteral("7010"), QStringLiteral("W1XYZ"));
    EXPECT_TRUE(db.openDynaset(pasted.sql, pasted.params).eof());
}

TEST_F(LogGridTest, LeavingTheGridEndsEditMode)
{
    main_->Command11_Click(6); // "Edit Log"
    ASSERT_TRUE(main_->LogGridEditing());
    ASSERT_FALSE(main_->Shape2->isHidden());
    main_->TDBgrids1_LostFocus();
    EXPECT_FALSE(main_->LogGridEditing());
    EXPECT_TRUE(main_->Shape2->isHidden());
}

// "Total Contacts" counts the log's contacts: a row's number leaves it alone.
TEST_F(LogGridTest, RowChangeFixesNumberZeroAndLeavesTheCount)
{
    // Read-only, the grid leaves the number as stored.
    int zero = goTo(QStringLiteral("F5AAA"), gridedit::kCall);
    EXPECT_EQ(shown(zero, gridedit::kNr), QStringLiteral("0"));
    main_->Command11_Click(6); // "Edit Log"
    main_->CCount->setText(QStringLiteral("3"));
    zero = goTo(QStringLiteral("F5AAA"), gridedit::kCall);
    EXPECT_EQ(shown(zero, gridedit::kNr), QStringLiteral("1"));
    {
        Database db(QStringLiteral("TEST.LG"));
        EXPECT_EQ(db.openDynaset(QStringLiteral("SELECT NR FROM log WHERE Call = ?"), {QStringLiteral("F5AAA")})
                      .field(0)
                      .toInt(),
                  1);
    }
    EXPECT_EQ(main_->CCount->text(), QStringLiteral("3"));
    goTo(QStringLiteral("G3BBB"), gridedit::kCall);
    EXPECT_EQ(main_->CCount->text(), QStringLiteral("3"));
}

TEST_F(LogGridTest, FocusTakesBandAndFrequencyFromTheRowWithoutARig)
{
    CurBand = QStringLiteral("20");
    CurrentFreq = QStringLiteral("14200");
    goTo(QStringLiteral("G3BBB"), gridedit::kCall);
    main_->TDBgrids1_GotFocus(); // another page shows: nothing taken
    EXPECT_EQ(CurBand, QStringLiteral("20"));
    main_->SSTab1->setCurrentIndex(2);
    main_->TDBgrids1_GotFocus();
    EXPECT_EQ(CurBand, QStringLiteral("80"));
    EXPECT_EQ(CurrentFreq, QStringLiteral("3520"));
}

TEST_F(LogGridTest, RightClickSpeaksTheRowAndLargeDisplayEchoesIt)
{
    goTo(QStringLiteral("G3BBB"), gridedit::kCall);
    ui::form<LDisplay>()->show();
    main_->TDBgrids1_MouseDown(1); // a left click: echo only
    EXPECT_TRUE(main_->Text7->isVisibleTo(main_));
    EXPECT_TRUE(main_->Text7->text().startsWith(QStringLiteral("12 80 3520 ")));
    EXPECT_TRUE(ui::form<TTSSetup>()->SPKBX->text().isEmpty());

    SpeechOn = kTrue;
    main_->TDBgrids1_MouseDown(2);
    EXPECT_EQ(ui::form<TTSSetup>()->SPKBX->text(), QStringLiteral("Serial 12, Frequency = 3520, Call sign = G3BBB"));
    EXPECT_TRUE(main_->TDBgrids1->isEnabled());
}

TEST_F(LogGridTest, ReleaseInTheCallColumnMarksTheCallFirst)
{
    EntryActive = kTrue;
    FKeyMessage(3) = QStringLiteral("TU 5NN");
    goTo(QStringLiteral("DL1ABC"), gridedit::kFreq);
    main_->TDBgrids1_MouseUp(1);
    EXPECT_FALSE(GridCallCorrected);
    goTo(QStringLiteral("DL1ABC"), gridedit::kCall);
    main_->TDBgrids1_MouseUp(1);
    EXPECT_TRUE(GridCallCorrected);
}

TEST_F(LogGridTest, OffTimeEditInTheWrongFormIsRefusedAndTheColumnShown)
{
    ASSERT_EQ(main_->Data3->rowCount(), 2); // the period stored and the empty row for a new one
    EXPECT_EQ(main_->Data3->index(0, 1).data().toString(), QStringLiteral("2024-03-07"));
    main_->TDBgrids2->setCurrentIndex(main_->Data3->index(0, 4));
    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbOK);
    main_->Data3->setData(main_->Data3->index(0, 4), QStringLiteral("13:30"));
    ASSERT_EQ(dialogs.prompts(), QStringList{QStringLiteral("Please do not include the colon in your time")});
    EXPECT_EQ(main_->TDBgrids2->currentIndex().column(), 4);
    EXPECT_EQ(main_->Data3->index(0, 4).data().toString(), QStringLiteral("1300"));

    main_->Data3->setData(main_->Data3->index(0, 4), QStringLiteral("1330"));
    main_->Data3->setData(main_->Data3->index(0, 3), QStringLiteral("2024-03-08"));
    Database db(QStringLiteral("TEST.LG"));
    auto rs = db.openDynaset(QStringLiteral("SELECT * FROM Offtime"));
    EXPECT_EQ(rs.field(QStringLiteral("EndTime")).toString(), QStringLiteral("1330"));
    EXPECT_EQ(rs.field(QStringLiteral("EndDate")).toDateTime().date(), QDate(2024, 3, 8));
}

TEST_F(LogGridTest, OffTimePeriodTypedIntoTheEmptyRowIsAdded)
{
    const int fresh = main_->Data3->rowCount() - 1;
    ASSERT_TRUE(main_->Data3->isNewRow(fresh));
    main_->TDBgrids2->setCurrentIndex(main_->Data3->index(fresh, 0));
    main_->Data3->setData(main_->Data3->index(fresh, 0), QStringLiteral("K2ABC"));
    EXPECT_EQ(main_->Data3->rowCount(), 3);
    EXPECT_EQ(main_->Data3->index(fresh, 0).data().toString(), QStringLiteral("K2ABC"));
    // A start date in the wrong form never becomes a record.
    const int next = main_->Data3->rowCount() - 1;
    main_->TDBgrids2->setCurrentIndex(main_->Data3->index(next, 1));
    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbOK);
    main_->Data3->setData(main_->Data3->index(next, 1), QStringLiteral("20240307"));
    EXPECT_EQ(dialogs.prompts(), QStringList{QStringLiteral("Format date as YYYY-MM-DD")});
    Database db(QStringLiteral("TEST.LG"));
    EXPECT_EQ(db.openDynaset(QStringLiteral("SELECT count(*) FROM Offtime")).field(0).toInt(), 2);
}

TEST_F(LogGridTest, ClickShowsContactsLoggedSinceTheViewWasRead)
{
    Database(QStringLiteral("TEST.LG"))
        .execute(QStringLiteral("INSERT INTO LOG (NR, Call) VALUES (13, 'JA1AAA')"));
    main_->TDBgrids1_Click();
    EXPECT_EQ(main_->Data1->rowCount(), 3); // the view is current: nothing re-read
    LogViewStale = kTrue;
    main_->TDBgrids1_Click();
    EXPECT_EQ(main_->Data1->rowCount(), 4);
    EXPECT_FALSE(LogViewStale);
}

TEST_F(LogGridTest, OffTimeRightClickSpeaksTheCurrentColumn)
{
    SpeechOn = kTrue;
    main_->TDBgrids2->setCurrentIndex(main_->Data3->index(0, 2));
    EXPECT_EQ(main_->CurrentOffCol, 2);
    main_->TDBgrids2_MouseDown(2);
    EXPECT_EQ(ui::form<TTSSetup>()->SPKBX->text(), QStringLiteral("Start Time = 1200"));
}

} // namespace
