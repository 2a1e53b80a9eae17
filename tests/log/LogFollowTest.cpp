// The log view after contacts saved by keyboard on a log whose rows the view
// has read: the grid shows what a freshly opened view shows, whatever another
// station wrote between the saves (a record changed on a page the grid had
// read, on its last page, a contact added after the last one it read, one
// deleted), the new contact is the last row and selected alone, the Daily
// Log page's boxes show it, the next number follows the log, the stored
// records are the contacts as typed, the grid is laid out as a layout afresh
// leaves it and the count box shows the count.
#include "EntryStation.h"

#include "core/Kestrion.h"
#include "core/startup/StartupState.h"
#include "log/KestrionLogInternal.h"
#include "log/LogDate.h"
#include "log/LogGridEditing.h"
#include "log/LogGridRows.h"
#include "log/LogView.h"
#include "ModelRows.h"
#include "log/RecordStore.h"
#include "ui/Dialogs.h"

#include <QFont>
#include <QHeaderView>
#include <QLineEdit>
#include <QItemSelectionModel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <cstring>
#include <functional>
#include <optional>

namespace {

constexpr int kListed = 70; // two full pages of the view and part of a third

// What a table view's layout shows of it, line by line: its scroll bars'
// ranges, steps and places, its headers' places, its viewport, where its
// last row stands and which row is at its top. Two layouts leave a grid the
// same when these lines are the same.
QStringList gridLayoutShown(const QTableView& grid)
{
    const QScrollBar* rowsBar = grid.verticalScrollBar();
    const QScrollBar* columnsBar = grid.horizontalScrollBar();
    const QHeaderView* rows = grid.verticalHeader();
    const QHeaderView* columns = grid.horizontalHeader();
    const auto rect = [](const QRect& r) {
        return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    };
    const int lastRow = grid.model() ? grid.model()->rowCount() - 1 : -1;
    return {
        QStringLiteral("rows bar %1..%2 page %3 step %4 at %5 shown %6")
            .arg(rowsBar->minimum())
            .arg(rowsBar->maximum())
            .arg(rowsBar->pageStep())
            .arg(rowsBar->singleStep())
            .arg(rowsBar->value())
            .arg(rowsBar->isVisible()),
        QStringLiteral("columns bar %1..%2 page %3 at %4 shown %5")
            .arg(columnsBar->minimum())
            .arg(columnsBar->maximum())
            .arg(columnsBar->pageStep())
            .arg(columnsBar->value())
            .arg(columnsBar->isVisible()),
        QStringLiteral("row offset %1, column offset %2, row header painting %3")
            .arg(rows->offset())
            .arg(columns->offset())
            .arg(rows->updatesEnabled()),
        QStringLiteral("viewport ") + rect(grid.viewport()->geometry()),
        QStringLiteral("column header ") + rect(columns->geometry()),
        QStringLiteral("last row ")
            + (lastRow < 0 ? QStringLiteral("none") : rect(grid.visualRect(grid.model()->index(lastRow, 0)))),
        QStringLiteral("top row %1").arg(grid.rowAt(0)),
    };
}

// What another station commits between the two saves.
struct OtherStation
{
    const char* name;
    const char* sql; // nothing when nobody else writes
    QVariantList values;
};

void PrintTo(const OtherStation& o, std::ostream* out) { *out << o.name; }

class LogFollowFixture : public qvktest::EntryStationTest
{
protected:
    // The Daily Log page's boxes as the page gives them when it comes into
    // sight (out of sight, the boxes only the page reads take the record
    // shown then).
    void dailyLogPageInSight() { settleDailyLogBoxes(*k); }

protected:
    void SetUp() override
    {
        EntryStationTest::SetUp();
        address_ = QStringLiteral("FOLLOW.LG");
        logdb::createLog(address_);
        platform::Database db(address_);
        db.BeginTrans();
        for (int nr = 1; nr <= kListed; ++nr)
            db.execute(QStringLiteral("INSERT INTO LOG (NR, Call, Band, Freq, mode, Time, Operator, CQzone, hisRST, "
                                      "myRST) VALUES (?, ?, '20', '14025', 'CW', '11:00:00', 'W1AW', '14', '599', "
                                      "'599')"),
                       {nr, QStringLiteral("DL%1XX").arg(nr)});
        db.CommitTrans();
    }
    void TearDown() override
    {
        logstore::releaseKeptLogWriter();
        EntryStationTest::TearDown();
    }
    // The station with its main window in sight beside the entry screen.
    void openStationInSight()
    {
        openStation();
        FirstActivationDone = kTrue; // no start-up work on activation
        k->resize(900, 700);
        k->show();
        qvktest::entryScreenInSearchAndPounce(s);
        QApplication::processEvents();
    }

    // Every cell the view shows, row by row: the grid reads every page.
    static QStringList rows(const LogView& view) { return qvktest::modelRows(view); }
    QStringList freshRows() const { return qvktest::freshLogRows(k->Data1->databaseName()); }
    void otherStation(const char* sql, const QVariantList& values = {})
    {
        platform::Database(address_).execute(QLatin1String(sql), values);
    }
    QString stored(int nr, const char* field) const
    {
        platform::Database db(address_);
        platform::Recordset rs = db.openDynaset(QStringLiteral("SELECT * FROM LOG WHERE NR = ?"), {nr});
        return rs.eof() ? QStringLiteral("<none>") : conv::Nz(rs.field(QLatin1String(field))).trimmed();
    }
    // A record's memo as stored, blanks and all.
    QString rawMemo(int nr) const
    {
        platform::Database db(address_);
        platform::Recordset rs = db.openDynaset(QStringLiteral("SELECT memo FROM LOG WHERE NR = ?"), {nr});
        return rs.eof() ? QStringLiteral("<none>") : conv::Nz(rs.field(0));
    }
    QString storedDate(int nr) const
    {
        platform::Database db(address_);
        platform::Recordset rs = db.openDynaset(QStringLiteral("SELECT Date FROM LOG WHERE NR = ?"), {nr});
        return rs.eof() ? QStringLiteral("<none>") : logdate::dateText(rs.field(0));
    }
    int highest() const
    {
        platform::Database db(address_);
        return db.openDynaset(QStringLiteral("SELECT max(NR) FROM LOG")).field(0).toInt();
    }
};

class LogFollowTest : public LogFollowFixture, public ::testing::WithParamInterface<OtherStation>
{
};

TEST_P(LogFollowTest, AfterEachSaveTheGridShowsTheLogAsItIs)
{
    const OtherStation& change = GetParam();
    openStation();
    rows(*k->Data1);

    contact("OH2AAA", "14025", "15");
    // The grid has read every row as they stand after the first save.
    ASSERT_EQ(rows(*k->Data1), freshRows());
    if (change.sql)
        otherStation(change.sql, change.values);
    const int numberBefore = highest() + 1;
    // The operator comes back to the call box: the next contact's number
    // follows the log as it is now.
    s->HisRST->setFocus();
    QApplication::processEvents();
    s->ECall->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(conv::Val(QsoCols[0]), numberBefore);
    contact("JA1BBB", "14025", "25");

    const QStringList shown = rows(*k->Data1);
    EXPECT_EQ(shown, freshRows());
    // The new contact is the last row, and the selected one alone.
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_TRUE(shown.last().contains(QLatin1String("|JA1BBB|"))) << shown.last().toStdString();
    const QModelIndexList selected = k->TDBgrids1->selectionModel()->selectedRows();
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(selected.front().row(), int(shown.size()) - 1);

    // The second contact took the number after the highest in the log, and
    // the entry screen numbers on from it.
    EXPECT_EQ(stored(numberBefore, "Call"), QStringLiteral("JA1BBB"));
    EXPECT_EQ(conv::Val(QsoCols[0]), numberBefore + 1);

    // The Daily Log page's boxes show the saved contact as stored.
    dailyLogPageInSight();
    const struct
    {
        QLineEdit* box;
        const char* field;
    } boxes[] = {{k->Callsgn, "Call"}, {k->QSOtime, "Time"}, {k->freq, "Freq"}, {k->Mode, "mode"},
                 {k->Text4, "CQzone"}, {k->HisRST, "hisRST"}, {k->Entity, "Entity"}, {k->Text2, "Zone"}};
    for (const auto& b : boxes)
        EXPECT_EQ(b.box->text().trimmed(), stored(numberBefore, b.field)) << b.field;

    // Both contacts stored as typed, at the moments of their saves.
    const struct
    {
        int nr;
        const char* call;
        const char* zone;
        const char* entity;
    } saved[] = {{kListed + 1, "OH2AAA", "15", "OH_"}, {numberBefore, "JA1BBB", "25", "JA"}};
    for (const auto& c : saved) {
        SCOPED_TRACE(c.call);
        const bool changedByOther = c.nr == kListed + 1 && change.values.value(0).toInt() == kListed + 1;
        EXPECT_EQ(stored(c.nr, "Call"), changedByOther ? QStringLiteral("YY8YY") : QLatin1String(c.call));
        EXPECT_EQ(stored(c.nr, "Band"), QStringLiteral("20"));
        EXPECT_EQ(stored(c.nr, "Freq"), QStringLiteral("14025"));
        EXPECT_EQ(stored(c.nr, "mode"), QStringLiteral("CW"));
        EXPECT_EQ(storedDate(c.nr), logdate::dateText(QDate(2024, 3, 7)));
        EXPECT_TRUE(stored(c.nr, "Time").startsWith(QLatin1String("12:"))) << stored(c.nr, "Time").toStdString();
        EXPECT_EQ(stored(c.nr, "CQzone"), QLatin1String(c.zone));
        EXPECT_EQ(stored(c.nr, "Entity"), QLatin1String(c.entity));
        EXPECT_EQ(stored(c.nr, "hisRST"), QStringLiteral("599"));
    }
}

const OtherStation kOtherStations[] = {
    {"nobody_else_writes", nullptr, {}},
    {"a_record_changed_on_a_page_the_grid_read", "UPDATE LOG SET Call = 'ZZ9ZZ', CQzone = '40' WHERE NR = 5", {}},
    {"the_last_record_the_grid_read_changed", "UPDATE LOG SET Call = 'YY8YY' WHERE NR = ?", {kListed + 1}},
    {"a_contact_added_after_the_last_one_read",
     "INSERT INTO LOG (NR, Call, Band, Freq, mode, Time, Operator) VALUES (?, 'VK2OTH', '20', '14030', 'CW', "
     "'12:00:30', 'VK2OTH')",
     {kListed + 6}},
    {"a_record_deleted", "DELETE FROM LOG WHERE NR = 3", {}},
    {"two_contacts_added_under_one_number",
     "INSERT INTO LOG (NR, Call, Band, Freq, mode, Time, Operator) VALUES (?, 'VK2OTH', '20', '14030', 'CW', "
     "'12:00:30', 'VK2OTH'), (?, 'VK3OTH', '20', '14031', 'CW', '12:00:40', 'VK3OTH')",
     {kListed + 6, kListed + 6}},
    // The log holds as many contacts as before: only the saved one is new.
    {"a_record_renumbered_to_follow_the_last", "UPDATE LOG SET NR = ? WHERE NR = 3", {kListed + 6}},
};
INSTANTIATE_TEST_SUITE_P(OtherStations, LogFollowTest, ::testing::ValuesIn(kOtherStations),
                         [](const ::testing::TestParamInfo<OtherStation>& info) { return std::string(info.param.name); });

// What a log made elsewhere may have in its table besides the fields the
// saves write: a column each saved contact takes the default of (which a
// column of some types stores otherwise than its declaration says), or a
// trigger that changes each contact as it is stored.
struct LogTableExtra
{
    const char* name;
    const char* sql;
};

void PrintTo(const LogTableExtra& e, std::ostream* out) { *out << e.name; }

class SavedContactAsStoredTest : public LogFollowFixture, public ::testing::WithParamInterface<LogTableExtra>
{
protected:
    // Three contacts saved one after another, the grid read whole before
    // them: after each the grid shows what a freshly opened view shows.
    void threeSavesShowAsStored()
    {
        openStation();
        rows(*k->Data1);
        for (const char* call : {"OH2AAA", "JA1BBB", "ZS6CCC"}) {
            SCOPED_TRACE(call);
            contact(call, "14025", "15");
            EXPECT_EQ(rows(*k->Data1), freshRows());
        }
    }
};

// Saved one after another, the contacts show in the grid as a freshly
// opened view shows them, every column as the log stores it.
TEST_P(SavedContactAsStoredTest, TheGridShowsEachSavedContactAsStored)
{
    otherStation(GetParam().sql);
    threeSavesShowAsStored();
}

// The grid reads the log in pages of rows: saved contacts that fill the
// page the grid read last, begin a page of their own and go on in it show
// as a freshly opened view shows them.
TEST_P(SavedContactAsStoredTest, ContactsSavedIntoANewPageOfTheGridShowAsStored)
{
    otherStation(GetParam().sql);
    // Three full pages of 32 rows but one.
    for (int nr = kListed + 1; nr <= 95; ++nr)
        otherStation("INSERT INTO LOG (NR, Call, Band, Freq, mode, Time, Operator) VALUES (?, ?, '20', '14025', 'CW', "
                     "'11:30:00', 'W1AW')",
                     {nr, QStringLiteral("DL%1YY").arg(nr)});
    threeSavesShowAsStored();
    EXPECT_EQ(k->Data1->rowCount(), 98);
}

const LogTableExtra kLogTableExtras[] = {
    {"text_with_a_text_default", "ALTER TABLE LOG ADD COLUMN Extra VARCHAR(20) DEFAULT 'abc'"},
    {"whole_number_with_a_default", "ALTER TABLE LOG ADD COLUMN Extra INT DEFAULT 5"},
    {"real_number_with_a_default", "ALTER TABLE LOG ADD COLUMN Extra DOUBLE PRECISION DEFAULT 2.5"},
    {"truth_value_true_by_default", "ALTER TABLE LOG ADD COLUMN Extra BOOLEAN DEFAULT TRUE"},
    {"date_with_a_default", "ALTER TABLE LOG ADD COLUMN Extra TIMESTAMP DEFAULT '2024-01-02 03:04:05'"},
    // Stored as a number: read back as "1000.0".
    {"text_with_a_number_default", "ALTER TABLE LOG ADD COLUMN Extra VARCHAR(20) DEFAULT 1e3"},
    // A memo of this type keeps a text that reads as a number as that
    // number: read back as "1.5".
    {"memo_of_numeric_type_with_a_number_text", "ALTER TABLE LOG ADD COLUMN Extra MEMO DEFAULT '1.50'"},
    {"number_with_a_text_default", "ALTER TABLE LOG ADD COLUMN Extra NUMERIC DEFAULT '0012'"},
    {"a_trigger_that_changes_the_stored_contact",
     "CREATE TRIGGER marked AFTER INSERT ON LOG BEGIN UPDATE LOG SET QTH = 'MARKED' WHERE rowid = new.rowid; END"},
};
INSTANTIATE_TEST_SUITE_P(LogTableExtras, SavedContactAsStoredTest, ::testing::ValuesIn(kLogTableExtras),
                         [](const ::testing::TestParamInfo<LogTableExtra>& info) { return std::string(info.param.name); });

// A record the operator renumbers in the log grid between two saves lists
// where its new number puts it, before the contact saved next.
TEST_F(LogFollowFixture, ARecordRenumberedInTheGridListsWhereItsNumberPutsIt)
{
    openStation();
    rows(*k->Data1);
    contact("OH2AAA", "14025", "15");
    contact("JA1BBB", "14025", "25");
    ASSERT_EQ(rows(*k->Data1), freshRows());
    const int renumbered = highest() + 5;
    k->Command11_Click(6); // "Edit Log"
    ASSERT_TRUE(k->LogGridEditing());
    k->TDBgrids1->setCurrentIndex(k->Data1->index(2, gridedit::modelColumn(*k->Data1, gridedit::kNr)));
    ASSERT_TRUE(k->Data1->setData(k->TDBgrids1->currentIndex(), renumbered));
    k->TDBgrids1_LostFocus();
    ASSERT_EQ(stored(renumbered, "Call"), QStringLiteral("DL3XX"));
    contact("ZS6CCC", "14025", "38");
    const QStringList shown = rows(*k->Data1);
    EXPECT_EQ(shown, freshRows());
    ASSERT_GE(shown.size(), 2);
    EXPECT_TRUE(shown[shown.size() - 2].contains(QLatin1String("|DL3XX|"))) << shown[shown.size() - 2].toStdString();
}

// Contacts saved into another log and then into the first one again: the
// grid shows each log as a freshly opened view shows it.
// The other log's table has a column of its own: its contacts' fields are
// not the first log's, and the grid shows each log's own.
TEST_F(LogFollowFixture, AfterALogSwitchTheGridShowsTheLogSavedInto)
{
    ASSERT_TRUE(QFile::copy(address_, QStringLiteral("OTHER.LG")));
    platform::Database(QStringLiteral("OTHER.LG"))
        .execute(QStringLiteral("ALTER TABLE LOG ADD COLUMN Remark TEXT DEFAULT 'other'"));
    openStation();
    rows(*k->Data1);
    const auto switchTo = [this](const char* log) {
        k->UsingDataBase->setText(QLatin1String(log));
        k->ReFresh2(QString());
        qvktest::entryScreenInSearchAndPounce(s);
        rows(*k->Data1);
    };
    contact("OH2AAA", "14025", "15");
    contact("JA1BBB", "14025", "25");
    switchTo("OTHER.LG");
    contact("ZS6CCC", "14025", "38");
    contact("VK2DDD", "14025", "30");
    EXPECT_EQ(rows(*k->Data1), freshRows());
    switchTo("FOLLOW.LG");
    contact("PY1EEE", "14025", "11");
    const QStringList shown = rows(*k->Data1);
    EXPECT_EQ(shown, freshRows());
    EXPECT_EQ(shown.size(), kListed + 3);
}

// How the operator left a Daily Log box that shows the value the next saved
// contact carries too.
struct BoxLeft
{
    const char* name;
    void (*leave)(QLineEdit*);
};

void PrintTo(const BoxLeft& b, std::ostream* out) { *out << b.name; }

class DailyLogBoxAfterSaveTest : public LogFollowFixture, public ::testing::WithParamInterface<BoxLeft>
{
};

// Each box shows the saved record as a record freshly shown does: its
// stored text, nothing selected, the cursor at its end, no edit to take
// back, whatever the operator did to the box before the save.
TEST_P(DailyLogBoxAfterSaveTest, ShowsTheSavedRecordAsAFreshlyShownBox)
{
    openStation();
    contact("OH2AAA", "14025", "15");
    const int next = highest() + 1;
    for (QLineEdit* box : {k->Mode, k->freq, k->HisRST})
        GetParam().leave(box);
    contact("JA1BBB", "14025", "25");

    ASSERT_EQ(stored(next, "Call"), QStringLiteral("JA1BBB"));
    dailyLogPageInSight();
    const struct
    {
        QLineEdit* box;
        const char* field;
    } boxes[] = {{k->Mode, "mode"}, {k->freq, "Freq"}, {k->HisRST, "hisRST"}};
    for (const auto& b : boxes) {
        SCOPED_TRACE(b.field);
        EXPECT_EQ(b.box->text(), stored(next, b.field));
        EXPECT_FALSE(b.box->hasSelectedText());
        EXPECT_EQ(b.box->cursorPosition(), b.box->text().size());
        EXPECT_FALSE(b.box->isModified());
        EXPECT_FALSE(b.box->isUndoAvailable());
    }
}

const BoxLeft kBoxesLeft[] = {
    {"untouched", [](QLineEdit*) {}},
    {"its_text_selected", [](QLineEdit* box) { box->selectAll(); }},
    {"the_cursor_at_its_start", [](QLineEdit* box) { box->setCursorPosition(0); }},
    {"a_letter_typed_and_taken_back",
     [](QLineEdit* box) {
         QTest::keyClick(box, Qt::Key_X);
         QTest::keyClick(box, Qt::Key_Backspace);
     }},
};
INSTANTIATE_TEST_SUITE_P(BoxesLeft, DailyLogBoxAfterSaveTest, ::testing::ValuesIn(kBoxesLeft),
                         [](const ::testing::TestParamInfo<BoxLeft>& info) { return std::string(info.param.name); });


// The status line over the call box as the operator sees it through saved
// contacts and a dupe typed and taken back: the pixels of a label of the
// same caption whose black was given as the keys give it ("color: black")
// and then as an emptied call gives it ("color: rgb(0,0,0)"), which leaves
// the label the font that a second sheet gives.
TEST_F(LogFollowFixture, TheStatusLineLooksTheSameThroughSavesAndDupes)
{
    openStation();
    ui::Label* line = s->Label3;
    ui::Label shown(line->text(), line->parentWidget());
    shown.setGeometry(line->geometry());
    shown.setAlignment(line->alignment());
    shown.show();
    shown.setStyleSheet(QStringLiteral("color: black"));
    shown.setStyleSheet(QStringLiteral("color: rgb(0,0,0)"));
    auto looksTheSame = [&](const char* when) {
        SCOPED_TRACE(when);
        QApplication::processEvents();
        shown.setText(line->text());
        EXPECT_EQ(line->font(), shown.font());
        EXPECT_EQ(line->palette().color(QPalette::WindowText), shown.palette().color(QPalette::WindowText));
        EXPECT_EQ(line->grab().toImage(), shown.grab().toImage());
    };
    contact("OH2AAA", "14025", "15");
    looksTheSame("after the first contact");
    contact("JA1BBB", "14025", "25");
    looksTheSame("after the second contact");
    // A dupe shows the line red while its call stands in the box.
    s->ECall->setFocus();
    QTest::keyClicks(s->ECall, QStringLiteral("OH2AAA"));
    QTest::keyClick(s->ECall, Qt::Key_Return);
    QApplication::processEvents();
    for (int i = 0; i < 6; ++i)
        QTest::keyClick(s->ECall, Qt::Key_Backspace);
    looksTheSame("after a dupe taken back");
    contact("ZS6CCC", "14025", "38");
    looksTheSame("after the contact after the dupe");
    const QStringList calls = records("Call");
    ASSERT_GE(calls.size(), 3);
    EXPECT_EQ(calls.mid(calls.size() - 3), (QStringList{QStringLiteral("OH2AAA"), QStringLiteral("JA1BBB"), QStringLiteral("ZS6CCC")}));
}


// How the operator left the Daily Log memo before a contact was saved.
struct MemoLeft
{
    const char* name;
    void (*leave)(QPlainTextEdit*);
};

void PrintTo(const MemoLeft& m, std::ostream* out) { *out << m.name; }

class DailyLogMemoAfterSaveTest : public LogFollowFixture, public ::testing::WithParamInterface<MemoLeft>
{
protected:
    // The memo shows the text as giving it that text leaves a memo box.
    static void expectFreshlyShown(QPlainTextEdit* memo, const QString& text)
    {
        QPlainTextEdit fresh(memo->parentWidget());
        fresh.setGeometry(memo->geometry());
        fresh.setFont(memo->font());
        fresh.setPlainText(text);
        EXPECT_EQ(memo->toPlainText(), text);
        EXPECT_EQ(memo->textCursor().position(), fresh.textCursor().position());
        EXPECT_EQ(memo->textCursor().hasSelection(), fresh.textCursor().hasSelection());
        EXPECT_EQ(memo->document()->isUndoAvailable(), fresh.document()->isUndoAvailable());
        EXPECT_EQ(memo->document()->isRedoAvailable(), fresh.document()->isRedoAvailable());
        EXPECT_EQ(memo->document()->isModified(), fresh.document()->isModified());
        EXPECT_EQ(memo->verticalScrollBar()->value(), fresh.verticalScrollBar()->value());
    }
};

// After each save the memo shows the saved record's memo as a freshly given
// text, whatever the operator did to it before; moving the grid's row away
// and back shows each record's memo the same way.
TEST_P(DailyLogMemoAfterSaveTest, ShowsTheSavedRecordsMemoAsAFreshlyGivenText)
{
    openStation();
    contact("OH2AAA", "14025", "15");
    GetParam().leave(k->MemoRcv);
    const int next = highest() + 1;
    contact("JA1BBB", "14025", "25");
    ASSERT_EQ(stored(next, "Call"), QStringLiteral("JA1BBB"));
    {
        SCOPED_TRACE("after the save");
        expectFreshlyShown(k->MemoRcv, rawMemo(next));
    }
    // The operator steps the grid up a row and back down.
    k->TDBgrids1->setFocus();
    QTest::keyClick(k->TDBgrids1, Qt::Key_Up);
    QApplication::processEvents();
    {
        SCOPED_TRACE("on the row before");
        expectFreshlyShown(k->MemoRcv, rawMemo(next - 1));
    }
    // Left the same way on that row, the memo shows the next row freshly.
    GetParam().leave(k->MemoRcv);
    k->TDBgrids1->setFocus();
    QApplication::processEvents();
    QTest::keyClick(k->TDBgrids1, Qt::Key_Down);
    QApplication::processEvents();
    {
        SCOPED_TRACE("back on the saved row");
        expectFreshlyShown(k->MemoRcv, rawMemo(next));
    }
}

const MemoLeft kMemosLeft[] = {
    {"untouched", [](QPlainTextEdit*) {}},
    {"its_text_selected", [](QPlainTextEdit* memo) { memo->selectAll(); }},
    {"the_cursor_at_its_end", [](QPlainTextEdit* memo) { memo->moveCursor(QTextCursor::End); }},
    {"a_letter_typed_and_taken_back",
     [](QPlainTextEdit* memo) {
         memo->setFocus();
         QTest::keyClick(memo, Qt::Key_X);
         QTest::keyClick(memo, Qt::Key_Backspace);
     }},
};
INSTANTIATE_TEST_SUITE_P(MemosLeft, DailyLogMemoAfterSaveTest, ::testing::ValuesIn(kMemosLeft),
                         [](const ::testing::TestParamInfo<MemoLeft>& info) { return std::string(info.param.name); });

// A save by keys with the Daily Log page out of sight or on screen, into a
// log that takes the contact or that another station holds locked.
struct MemoSave
{
    const char* name;
    bool pageShown;
    bool logLocked;
};

void PrintTo(const MemoSave& m, std::ostream* out) { *out << m.name; }

class MemoThroughSaveTest : public LogFollowFixture, public ::testing::WithParamInterface<MemoSave>
{
};

// A stored contact leaves the memo showing its record's memo, freshly given;
// a save the log refused leaves it the text it had with the save's blank
// added, freshly given; the grid ends on its last record either way.
TEST_P(MemoThroughSaveTest, TheMemoShowsWhatTheSaveLeftIt)
{
    openStation();
    contact("OH2AAA", "14025", "15");
    if (GetParam().pageShown) {
        FirstActivationDone = kTrue; // no start-up work on activation
        k->show();
        for (int page = 0; page < k->SSTab1->count(); ++page)
            if (k->SSTab1->widget(page)->isAncestorOf(k->MemoRcv))
                k->SSTab1->setCurrentIndex(page);
        QApplication::processEvents();
        ASSERT_TRUE(k->MemoRcv->isVisible());
    }
    const QString before = k->MemoRcv->toPlainText();
    const int next = highest() + 1;
    std::optional<platform::Database> other;
    ui::ScriptedDialogs dialogs;
    if (GetParam().logLocked) {
        other.emplace(address_);
        other->BeginTrans();
        other->execute(QStringLiteral("INSERT INTO LOG (NR) VALUES (9999)"));
        dialogs.answer(ui::vbOK);
    }
    contact("JA1BBB", "14025", "25");
    if (other)
        other->Rollback();

    const QString memo = GetParam().logLocked ? before + u' ' : rawMemo(next);
    EXPECT_EQ(stored(next, "Call"), GetParam().logLocked ? QStringLiteral("<none>") : QStringLiteral("JA1BBB"));
    EXPECT_EQ(dialogs.prompts().size(), GetParam().logLocked ? 1 : 0);
    EXPECT_EQ(k->MemoRcv->toPlainText(), memo);
    EXPECT_EQ(k->MemoRcv->textCursor().position(), 0);
    EXPECT_FALSE(k->MemoRcv->document()->isUndoAvailable());
    EXPECT_FALSE(k->MemoRcv->document()->isModified());
    const int last = k->Data1->rowCount() - 1;
    EXPECT_EQ(k->TDBgrids1->currentIndex().row(), last);
    dailyLogPageInSight();
    EXPECT_EQ(k->Callsgn->text(), stored(highest(), "Call"));
}

const MemoSave kMemoSavesMade[] = {
    {"stored_page_out_of_sight", false, false},
    {"stored_page_on_screen", true, false},
    {"refused_page_out_of_sight", false, true},
    {"refused_page_on_screen", true, true},
};
INSTANTIATE_TEST_SUITE_P(MemoSaves, MemoThroughSaveTest, ::testing::ValuesIn(kMemoSavesMade),
                         [](const ::testing::TestParamInfo<MemoSave>& info) { return std::string(info.param.name); });

// What another station, or the operator on the Off Hours page, does to the
// off-time periods between two saves.
struct OffTimeChange
{
    const char* name;
    const char* sql; // nothing when nobody else writes
    bool cellMoved;  // the operator moved the off-time grid's current cell
    int periods;     // how many periods the log holds then
};

void PrintTo(const OffTimeChange& c, std::ostream* out) { *out << c.name; }

class OffTimeAfterSaveTest : public LogFollowFixture, public ::testing::WithParamInterface<OffTimeChange>
{
protected:
    QStringList freshOffTimes() const
    {
        LogView fresh;
        fresh.setIsoDates(true);
        fresh.setNewRow(true);
        fresh.setDatabaseName(k->Data3->databaseName());
        fresh.setRecordSource({QStringLiteral("SELECT * FROM Offtime"), {}});
        fresh.Refresh();
        return rows(fresh);
    }
};

// After each save the off-time grid shows the periods the log holds, as a
// freshly listed grid does: no current cell, its record the first.
TEST_P(OffTimeAfterSaveTest, TheOffTimeGridShowsTheLogsPeriodsAsListedAfresh)
{
    otherStation("INSERT INTO Offtime (Operator, StartDate, StartTime, EndDate, EndTime) VALUES ('W1AW', '2024-03-07', "
                 "'0300', '2024-03-07', '0400'), ('W1AW', '2024-03-07', '0730', '2024-03-07', '0815')");
    openStation();
    contact("OH2AAA", "14025", "15");
    ASSERT_EQ(rows(*k->Data3), freshOffTimes());
    if (GetParam().sql)
        otherStation(GetParam().sql);
    if (GetParam().cellMoved)
        k->TDBgrids2->setCurrentIndex(k->Data3->index(1, 2));
    const int next = highest() + 1;
    contact("JA1BBB", "14025", "25");

    ASSERT_EQ(stored(next, "Call"), QStringLiteral("JA1BBB"));
    const QStringList shown = rows(*k->Data3);
    EXPECT_EQ(shown, freshOffTimes());
    // Each period, and the empty row that takes a new one.
    EXPECT_EQ(shown.size(), GetParam().periods + 1);
    EXPECT_FALSE(k->TDBgrids2->currentIndex().isValid());
    EXPECT_EQ(k->Data3->recordset().AbsolutePosition(), 0);
    // The log grid ends on the saved contact.
    EXPECT_EQ(k->TDBgrids1->currentIndex().row(), k->Data1->rowCount() - 1);
}

const OffTimeChange kOffTimeChanges[] = {
    {"nobody_else_writes", nullptr, false, 2},
    {"the_operator_moved_the_current_cell", nullptr, true, 2},
    {"a_period_added",
     "INSERT INTO Offtime (Operator, StartDate, StartTime, EndDate, EndTime) VALUES ('W1AW', '2024-03-07', '1000', "
     "'2024-03-07', '1045')",
     false, 3},
    {"a_period_changed", "UPDATE Offtime SET EndTime = '0845' WHERE StartTime = '0730'", false, 2},
    {"a_period_deleted", "DELETE FROM Offtime WHERE StartTime = '0300'", true, 1},
};
INSTANTIATE_TEST_SUITE_P(OffTimeChanges, OffTimeAfterSaveTest, ::testing::ValuesIn(kOffTimeChanges),
                         [](const ::testing::TestParamInfo<OffTimeChange>& info) { return std::string(info.param.name); });


// A log whose table LOG holds the same fields in the reverse order (a file
// made by another version), with one contact of its own.
void makeReversedLog(const QString& path)
{
    logdb::createLog(path);
    platform::Database db(path);
    QStringList columns;
    db.forEachRow(QStringLiteral("SELECT name, type FROM pragma_table_info('LOG') ORDER BY cid DESC"), {},
                  [&](const QVariantList& row) {
                      columns << u'"' + row.value(0).toString() + QStringLiteral("\" ") + row.value(1).toString();
                  });
    db.execute(QStringLiteral("DROP TABLE LOG"));
    db.execute(QStringLiteral("CREATE TABLE LOG (") + columns.join(QStringLiteral(", ")) + u')');
    db.execute(QStringLiteral("INSERT INTO LOG (NR, Call, Band, Freq, mode, Time, Operator, CQzone, Zone, Entity, "
                              "hisRST, memo) VALUES (1, 'VK2XYZ', '15', '21030', 'CW', '09:30:00', 'W1AW', '30', "
                              "'59', 'VK', '579', 'far away')"));
}

// The Daily Log page shows the current record of whichever log the view is
// bound to: after a log of the program's own layout, a log whose fields
// stand in another order shows its record by the fields' names, and the
// first log again shows its own.
TEST_F(LogFollowFixture, TheDailyLogPageShowsTheRecordOfTheLogBoundNow)
{
    makeReversedLog(QStringLiteral("REVERSED.LG"));
    openStation();
    contact("OH2AAA", "14025", "15");
    const int saved = highest();

    const struct
    {
        QLineEdit* box;
        const char* field;
    } boxes[] = {{k->Callsgn, "Call"}, {k->QSOtime, "Time"}, {k->freq, "Freq"},   {k->Mode, "mode"},
                 {k->Text4, "CQzone"}, {k->Text2, "Zone"},   {k->Entity, "Entity"}, {k->HisRST, "hisRST"}};
    const auto shows = [&](const QString& log, int nr) {
        dailyLogPageInSight();
        platform::Database db(log);
        platform::Recordset rs = db.openDynaset(QStringLiteral("SELECT * FROM LOG WHERE NR = ?"), {nr});
        ASSERT_FALSE(rs.eof());
        for (const auto& b : boxes)
            EXPECT_EQ(b.box->text().trimmed(), conv::Nz(rs.field(QLatin1String(b.field))).trimmed()) << b.field;
        EXPECT_EQ(k->MemoRcv->toPlainText(), conv::Nz(rs.field(QStringLiteral("memo"))));
    };
    {
        SCOPED_TRACE("after the save");
        shows(address_, saved);
    }
    k->UsingDataBase->setText(QStringLiteral("REVERSED.LG"));
    k->ReFresh2(QString());
    qvktest::entryScreenInSearchAndPounce(s);
    QApplication::processEvents();
    {
        SCOPED_TRACE("the log of the other layout");
        dailyLogPageInSight();
        ASSERT_EQ(k->Callsgn->text().trimmed(), QStringLiteral("VK2XYZ"));
        shows(QStringLiteral("REVERSED.LG"), 1);
    }
    // Each field of a saved contact holds what was typed for it, in either
    // layout, whichever log the saves before wrote.
    const auto storedAsTyped = [](const QString& log, int nr, const char* call, const char* exchange) {
        platform::Database db(log);
        platform::Recordset rs = db.openDynaset(QStringLiteral("SELECT * FROM LOG WHERE NR = ?"), {nr});
        ASSERT_FALSE(rs.eof());
        EXPECT_EQ(conv::Nz(rs.field(QStringLiteral("Call"))).trimmed(), QLatin1String(call));
        EXPECT_EQ(conv::Nz(rs.field(QStringLiteral("Freq"))).trimmed(), QStringLiteral("14025"));
        EXPECT_EQ(conv::Nz(rs.field(QStringLiteral("Band"))).trimmed(), QStringLiteral("20"));
        EXPECT_EQ(conv::Nz(rs.field(QStringLiteral("hisRST"))).trimmed(), QStringLiteral("599"));
        EXPECT_EQ(conv::Nz(rs.field(QStringLiteral("Operator"))).trimmed(), QStringLiteral("W1AW"));
        EXPECT_TRUE(conv::Nz(rs.field(QStringLiteral("Zone"))).trimmed() == QLatin1String(exchange)
                    || conv::Nz(rs.field(QStringLiteral("CQzone"))).trimmed() == QLatin1String(exchange));
    };
    {
        SCOPED_TRACE("the first save");
        storedAsTyped(address_, saved, "OH2AAA", "15");
    }
    for (const auto& [call, nr] : {std::pair{"JA1BBB", 2}, std::pair{"ZL3DDD", 3}}) {
        contact(call, "14025", "32");
        SCOPED_TRACE(call);
        dailyLogPageInSight();
        ASSERT_EQ(k->Callsgn->text().trimmed(), QLatin1String(call));
        shows(QStringLiteral("REVERSED.LG"), nr);
        storedAsTyped(QStringLiteral("REVERSED.LG"), nr, call, "32");
    }
    k->UsingDataBase->setText(address_);
    k->ReFresh2(QString());
    qvktest::entryScreenInSearchAndPounce(s);
    QApplication::processEvents();
    contact("PY2CCC", "14025", "11");
    {
        SCOPED_TRACE("a save into the first log again");
        dailyLogPageInSight();
        ASSERT_EQ(k->Callsgn->text().trimmed(), QStringLiteral("PY2CCC"));
        shows(address_, saved + 1);
        storedAsTyped(address_, saved + 1, "PY2CCC", "11");
    }
}

// How the Daily Log page came to show a record while it was out of sight,
// and how it comes into sight again.
// A contact picked in the log grid on the Contest Log page is what the Daily
// Log page shows, each box as the record holds it, as the operator turns to
// the page (no save since the page was last in front, which would start it
// empty); picked again while the page is behind, the next one.
TEST_F(LogFollowFixture, TheDailyLogPageShowsTheContactPickedInTheGrid)
{
    otherStation("UPDATE LOG SET Time = '10:15:00', hisRST = '579', myRST = '559', info = '15', Info1 = 'AB', "
                 "Info2 = 'CD', Info3 = 'EF', Freq = '7025', mode = 'SSB', power = '100', Pref = 'DL3' WHERE NR = 3");
    otherStation("UPDATE LOG SET Time = '10:20:00', hisRST = '449', Freq = '3525', mode = 'RY', power = '5', "
                 "Pref = 'DL5' WHERE NR = 5");
    openStationInSight();
    QTabBar* tabs = k->SSTab1->tabBar();
    const auto turnTo = [&](int page) {
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(page).center());
        QApplication::processEvents();
        ASSERT_EQ(k->SSTab1->currentIndex(), page);
    };
    QTableView* grid = k->TDBgrids1;
    const int callColumn = k->Data1->fieldPosition(QLatin1StringView("Call"));
    ASSERT_GE(callColumn, 0);
    const auto pick = [&](const QString& call) {
        for (int row = 0; row < grid->model()->rowCount(); ++row) {
            const QModelIndex at = grid->model()->index(row, callColumn);
            if (at.data().toString().trimmed() != call)
                continue;
            grid->scrollTo(at);
            QApplication::processEvents();
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(at).center());
            QApplication::processEvents();
            ASSERT_EQ(grid->currentIndex().row(), row);
            return;
        }
        FAIL() << "no row for " << call.toStdString();
    };
    const struct
    {
        QLineEdit* box;
        const char* field;
    } boxes[] = {{k->Callsgn, "Call"},  {k->QSOtime, "Time"},  {k->HisRST, "hisRST"},  {k->myRST[0], "myRST"},
                 {k->myRST[1], "info"}, {k->myRST[2], "Info1"}, {k->myRST[3], "Info2"}, {k->myRST[4], "Info3"},
                 {k->freq, "Freq"},     {k->Mode, "mode"},      {k->power, "power"},    {k->Text5, "Pref"},
                 {k->Text4, "CQzone"},  {k->Entity, "Entity"}};
    turnTo(0);
    for (const int nr : {3, 5}) {
        SCOPED_TRACE(nr);
        turnTo(2);
        pick(QStringLiteral("DL%1XX").arg(nr));
        turnTo(0);
        for (const auto& b : boxes)
            EXPECT_EQ(b.box->displayText(), stored(nr, b.field)) << b.field;
    }
}

enum class OutOfSight { PageInSightThroughout, WindowHiddenWhileSaving, LogSwitchedWhileHidden, BoxTypedIntoWhileHidden,
                        RecordChangedByAnotherStationWhileHidden, ContestLogPageInFrontWhileSaving };

struct PageOutOfSight
{
    const char* name;
    OutOfSight what;
};

void PrintTo(const PageOutOfSight& p, std::ostream* out) { *out << p.name; }

class DailyLogInSightAgainTest : public LogFollowFixture, public ::testing::WithParamInterface<PageOutOfSight>
{
};

// The Daily Log page's boxes as the operator finds them when the page comes
// into sight after records were shown on it out of sight (saves with the
// main window hidden, a log switch, another station's change, a box typed
// into meanwhile): each box shows the text it holds, that text is the
// record's as a box freshly given it holds it (nothing to take back), and
// the boxes show the last contact saved; brought to the front from its tab
// after saves on the Contest Log page, the page starts the next contact
// empty.
TEST_P(DailyLogInSightAgainTest, EachBoxShowsTheRecordItHolds)
{
    const OutOfSight what = GetParam().what;
    makeReversedLog(QStringLiteral("REVERSED.LG"));
    openStation();
    FirstActivationDone = kTrue; // no start-up work on activation
    k->resize(900, 700);
    k->show();
    k->SSTab1->setCurrentIndex(what == OutOfSight::ContestLogPageInFrontWhileSaving ? 2 : 0);
    QApplication::processEvents();
    if (what != OutOfSight::PageInSightThroughout && what != OutOfSight::ContestLogPageInFrontWhileSaving)
        k->hide();
    qvktest::entryScreenInSearchAndPounce(s);
    QApplication::processEvents();
    contact("OH2AAA", "14025", "15");
    contact("JA1BBB", "14025", "25");
    QString log = address_;
    int nr = highest();
    switch (what) {
    case OutOfSight::PageInSightThroughout:
    case OutOfSight::WindowHiddenWhileSaving:
        break;
    case OutOfSight::ContestLogPageInFrontWhileSaving:
        // The page is brought to the front from the tab: it starts the next
        // contact empty.
        log.clear();
        break;
    case OutOfSight::LogSwitchedWhileHidden:
        log = QStringLiteral("REVERSED.LG");
        nr = 1;
        k->UsingDataBase->setText(log);
        k->ReFresh2(QString());
        break;
    case OutOfSight::BoxTypedIntoWhileHidden:
        // A letter typed and taken back: the same text, with an edit to take
        // back, which showing the record again takes away.
        for (QLineEdit* box : {k->Callsgn, k->freq}) {
            QTest::keyClick(box, Qt::Key_X);
            QTest::keyClick(box, Qt::Key_Backspace);
        }
        k->ReFresh2(QString());
        break;
    case OutOfSight::RecordChangedByAnotherStationWhileHidden:
        otherStation("UPDATE LOG SET Call = 'ZL9ZZZ', Freq = '14030' WHERE NR = ?", {nr});
        k->ReFresh2(QString());
        break;
    }
    QApplication::processEvents();
    k->show();
    if (what == OutOfSight::ContestLogPageInFrontWhileSaving)
        QTest::mouseClick(k->SSTab1->tabBar(), Qt::LeftButton, {}, k->SSTab1->tabBar()->tabRect(0).center());
    QApplication::processEvents();
    ASSERT_TRUE(k->Callsgn->isVisible());

    const struct
    {
        QLineEdit* box;
        const char* field;
    } boxes[] = {{k->Callsgn, "Call"}, {k->QSOtime, "Time"}, {k->freq, "Freq"},     {k->Mode, "mode"},
                 {k->Text4, "CQzone"}, {k->Text2, "Zone"},   {k->Entity, "Entity"}, {k->HisRST, "hisRST"},
                 {k->Prefix, "Prefix"}, {k->myRST[0], "myRST"}, {k->Text5, "Pref"}, {k->power, "power"}};
    platform::Database db(log.isEmpty() ? address_ : log);
    platform::Recordset rs = db.openDynaset(QStringLiteral("SELECT * FROM LOG WHERE NR = ?"), {nr});
    ASSERT_FALSE(rs.eof());
    for (const auto& b : boxes) {
        SCOPED_TRACE(b.field);
        EXPECT_EQ(b.box->displayText(), b.box->text());
        EXPECT_EQ(b.box->text().trimmed(), log.isEmpty() ? QString() : conv::Nz(rs.field(QLatin1String(b.field))).trimmed());
        // A record shown leaves nothing to take back (the page started empty
        // keeps what emptying it leaves).
        if (!log.isEmpty()) {
            EXPECT_FALSE(b.box->isUndoAvailable());
            EXPECT_FALSE(b.box->isModified());
        }
    }
    if (what == OutOfSight::RecordChangedByAnotherStationWhileHidden) {
        EXPECT_EQ(k->Callsgn->displayText(), QStringLiteral("ZL9ZZZ"));
    }
    if (what == OutOfSight::LogSwitchedWhileHidden) {
        EXPECT_EQ(k->Callsgn->displayText(), QStringLiteral("VK2XYZ"));
    }
    if (!log.isEmpty() && what != OutOfSight::LogSwitchedWhileHidden && what != OutOfSight::RecordChangedByAnotherStationWhileHidden) {
        EXPECT_EQ(k->Callsgn->displayText(), QStringLiteral("JA1BBB"));
    }
}

const PageOutOfSight kPagesOutOfSight[] = {
    {"the_page_in_sight_throughout", OutOfSight::PageInSightThroughout},
    {"the_window_hidden_while_saving", OutOfSight::WindowHiddenWhileSaving},
    {"a_log_switch_while_hidden", OutOfSight::LogSwitchedWhileHidden},
    {"a_box_typed_into_while_hidden", OutOfSight::BoxTypedIntoWhileHidden},
    {"the_record_changed_by_another_station_while_hidden", OutOfSight::RecordChangedByAnotherStationWhileHidden},
    {"the_contest_log_page_in_front_while_saving", OutOfSight::ContestLogPageInFrontWhileSaving},
};
INSTANTIATE_TEST_SUITE_P(PagesOutOfSight, DailyLogInSightAgainTest, ::testing::ValuesIn(kPagesOutOfSight),
                         [](const ::testing::TestParamInfo<PageOutOfSight>& info) { return std::string(info.param.name); });

// The log grid as the operator meets it after saves, on the Contest Log
// page: each row stands where a freshly laid out grid puts it (a row of
// its own height after the one before), the saved contact is the current
// row and in sight, the keyboard and the scroll bar reach the first row and
// back, and a click on a row makes that contact the current one, its call
// in the Daily Log box. Between the saves another station adds a contact
// and deletes one (the grid is listed afresh), and a save follows on again.
TEST_F(LogFollowFixture, EachSavedRowStandsWhereTheOperatorFindsIt)
{
    openStationInSight();
    QTableView* grid = k->TDBgrids1;
    const int callColumn = k->Data1->fieldPosition(QLatin1StringView("Call"));
    ASSERT_GE(callColumn, 0);
    // Each row a row's height after the one before, and the grid finds the
    // rows in sight where it shows them.
    const auto rowsStandInPlace = [grid] {
        const QHeaderView* rows = grid->verticalHeader();
        const int height = rows->defaultSectionSize();
        ASSERT_EQ(rows->count(), grid->model()->rowCount());
        ASSERT_EQ(rows->length(), rows->count() * height);
        for (int r = 0; r < rows->count(); ++r) {
            ASSERT_EQ(rows->sectionPosition(r), r * height) << "row " << r;
            const int y = grid->rowViewportPosition(r) + height / 2;
            if (y >= 0 && y < grid->viewport()->height()) {
                ASSERT_EQ(grid->rowAt(y), r) << "row " << r;
            }
        }
    };
    const auto inSight = [grid, callColumn](int row) {
        const QRect shown = grid->visualRect(grid->model()->index(row, callColumn));
        return shown.top() >= 0 && shown.bottom() < grid->viewport()->height();
    };
    const auto savedRowInSight = [&](const char* call) {
        const int last = grid->model()->rowCount() - 1;
        ASSERT_EQ(grid->currentIndex().row(), last);
        EXPECT_EQ(grid->model()->index(last, callColumn).data().toString(), QLatin1String(call));
        EXPECT_TRUE(inSight(last));
        // At the grid's bottom, as a scroll to the bottom of the grid laid
        // out afresh leaves it.
        EXPECT_EQ(grid->verticalScrollBar()->value(), grid->verticalScrollBar()->maximum());
    };
    const struct
    {
        const char* call;
        const char* other; // what another station commits before the save
    } saves[] = {
        {"OH2AAA", nullptr},
        {"JA1BBB", nullptr},
        {"ZL3CCC",
         "INSERT INTO LOG (NR, Call, Band, Freq, mode, Time, Operator) VALUES (90, 'VK2OTH', '20', '14030', 'CW', "
         "'12:00:30', 'VK2OTH')"},
        {"PY2DDD", "DELETE FROM LOG WHERE NR = 3"},
        {"LU1EEE", nullptr},
        {"ZS6FFF", nullptr},
    };
    for (const auto& save : saves) {
        SCOPED_TRACE(save.call);
        if (save.other)
            otherStation(save.other);
        contact(save.call, "14025", "15");
        QApplication::processEvents();
        rowsStandInPlace();
        savedRowInSight(save.call);
    }

    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Home, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(grid->currentIndex().row(), 0);
    EXPECT_EQ(grid->rowViewportPosition(0), 0);
    rowsStandInPlace();
    QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);
    QApplication::processEvents();
    savedRowInSight("ZS6FFF");

    grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->minimum());
    QApplication::processEvents();
    EXPECT_EQ(grid->rowAt(0), 0);
    grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum());
    QApplication::processEvents();
    const int last = grid->model()->rowCount() - 1;
    EXPECT_TRUE(inSight(last));

    // A click on a row in sight a few above the last.
    const int clicked = last - 3;
    ASSERT_TRUE(inSight(clicked));
    const QRect cell = grid->visualRect(grid->model()->index(clicked, callColumn));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    QApplication::processEvents();
    EXPECT_EQ(grid->currentIndex().row(), clicked);
    dailyLogPageInSight();
    EXPECT_EQ(k->Callsgn->text().trimmed(), grid->model()->index(clicked, callColumn).data().toString().trimmed());
    rowsStandInPlace();
}

// After a save every exchange box of the entry screen is empty and the call
// field has the cursor for the next contact, whatever each box held: text
// typed for the contact, nothing at all, or text typed and taken out again.
TEST_F(LogFollowFixture, EveryEntryBoxIsEmptyForTheNextContact)
{
    openStation();
    const struct
    {
        const char* what;
        QLineEdit* box;
        const char* typed;   // typed and left there
        bool takenOut;       // then taken out again by Backspace
    } cases[] = {
        {"Col7 with the zone", s->Col7, "15", false},
        {"HisRST with a report", s->HisRST, "579", false},
        {"Col10 typed and taken out", s->Col10, "AB", true},
        {"Col11 untouched", s->Col11, "", false},
        {"Col12 untouched", s->Col12, "", false},
    };
    for (const char* call : {"OH2AAA", "JA1BBB"}) {
        SCOPED_TRACE(call);
        type(s->ECall, QStringLiteral("14025"));
        s->ECall->setFocus();
        QApplication::processEvents();
        QTest::keyClicks(s->ECall, QLatin1String(call));
        for (const auto& c : cases) {
            if (!c.box->isVisible() || !*c.typed)
                continue;
            c.box->setFocus();
            QApplication::processEvents();
            c.box->selectAll();
            QTest::keyClicks(c.box, QLatin1String(c.typed));
            if (c.takenOut)
                for (size_t i = 0; i < std::strlen(c.typed); ++i)
                    QTest::keyClick(c.box, Qt::Key_Backspace);
            QApplication::processEvents();
        }
        const int before = highest();
        k->SaveIt(QString());
        QApplication::processEvents();
        ASSERT_EQ(highest(), before + 1);
        EXPECT_EQ(stored(highest(), "Call"), QLatin1String(call));
        for (const auto& c : cases)
            EXPECT_EQ(c.box->text(), QString()) << c.what;
        for (QLineEdit* box : {s->ECall, s->myRST})
            EXPECT_EQ(box->text(), QString()) << box->objectName().toStdString();
        EXPECT_TRUE(s->ECall->hasFocus());
    }
}

// The call field taking the cursor again (the save gives it back; the
// operator comes back from another box or window) holds its call selected
// whole, so the next call typed replaces it; an empty one has its cursor at
// its start and takes the call typed.
TEST_F(LogFollowFixture, TheCallFieldTakenAgainIsReadyForTheNextCall)
{
    openStation();
    const struct
    {
        const char* held;
        const char* selected;
    } cases[] = {{"DL1ABC", "DL1ABC"}, {"", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.held);
        s->ECall->setFocus();
        QApplication::processEvents();
        s->ECall->selectAll();
        QTest::keyClick(s->ECall, Qt::Key_Delete);
        QTest::keyClicks(s->ECall, QLatin1String(c.held));
        s->HisRST->setFocus();
        QApplication::processEvents();
        s->ECall->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(s->ECall->selectedText(), QLatin1String(c.selected));
        EXPECT_EQ(s->ECall->cursorPosition(), int(std::strlen(c.held)));
        QTest::keyClick(s->ECall, Qt::Key_G);
        EXPECT_EQ(s->ECall->text(), QStringLiteral("G"));
    }
}

// The follow of a view reads the new records through the saves' kept
// connection only while that connection is on the view's own file: with the
// saves writing another log of the same shape (its records numbered as the
// view's), the view's new record is the one its own file holds.
// The entry is numbered before its save on the last save's word, and the
// save numbers it again from the log when another program wrote the log just
// before Enter: the contact takes the number after the highest in the log,
// and only a log's first three contacts carry the contest's stamp, whether
// the other program added contacts, deleted them or wrote nothing.
TEST_F(LogFollowFixture, AContactWrittenJustBeforeEnterIsNumberedFromTheLog)
{
    openStation();
    // Another log of five contacts put under the log's name.
    const QString replacement = QStringLiteral("ANOTHER.LG");
    const auto putAnotherLogUnderTheName = [&] {
        logdb::createLog(replacement);
        platform::Database(replacement)
            .execute(QStringLiteral("INSERT INTO LOG (NR, Call) VALUES (1, 'A'), (2, 'B'), (3, 'C'), (4, 'D'), (5, 'E')"));
        for (const char* part : {"", "-wal", "-shm"})
            QFile::remove(address_ + QLatin1String(part));
        ASSERT_TRUE(QFile::rename(replacement, address_));
    };
    const struct
    {
        const char* what;
        int before;      // the contacts saved here before it, numbered from 1
        const char* sql; // what another program commits just before Enter; nothing when none
        int nr;          // the number the contact takes
        bool stamped;    // it carries the contest's stamp
        bool replaced = false; // another log put under the log's name instead
    } cases[] = {
        {"another log put under the log's name", 2, nullptr, 6, false, true},
        {"nobody else writes", 2, nullptr, 3, true},
        {"contacts added", 2,
         "INSERT INTO LOG (NR, Call, Band, Freq, mode) VALUES (3, 'VK2OTH', '20', '14030', 'CW'), "
         "(4, 'VK3OTH', '20', '14031', 'CW')",
         5, false},
        {"the last contact deleted", 2, "DELETE FROM LOG WHERE NR = 2", 2, true},
        {"the last contacts of a log of three deleted", 3, "DELETE FROM LOG WHERE NR >= 2", 2, true},
        {"a contact added to a log of three", 3, "INSERT INTO LOG (NR, Call) VALUES (20, 'VK4OTH')", 21, false},
        {"nobody else writes to a log of three", 3, nullptr, 4, false},
    };
    const char* calls[] = {"OH2AAA", "DL1AAA", "G3AAA"};
    // Enter in the last box reads the log before the save; a save started
    // otherwise (as a button or a spoken command starts it) does not.
    for (const bool byEnter : {true, false})
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (byEnter ? ", saved by Enter" : ", saved without a read before"));
            otherStation("DELETE FROM LOG");
            for (int i = 0; i < c.before; ++i)
                contact(calls[i], "14025", "15");
            ASSERT_EQ(highest(), c.before);
            // The next contact typed, the other program's commit, then the save.
            type(s->ECall, QStringLiteral("JA1BBB"));
            type(s->HisRST, QStringLiteral("599"));
            s->Col7->setFocus();
            QApplication::processEvents();
            QTest::keyClicks(s->Col7, QStringLiteral("25"));
            if (c.sql)
                otherStation(c.sql);
            if (c.replaced)
                putAnotherLogUnderTheName();
            if (byEnter)
                QTest::keyClick(s->Col7, Qt::Key_Return);
            else
                k->SaveIt(QString());
            QApplication::processEvents();
            EXPECT_EQ(stored(c.nr, "Call"), QStringLiteral("JA1BBB"));
            EXPECT_EQ(stored(c.nr, "contestname").isEmpty(), !c.stamped) << stored(c.nr, "contestname").toStdString();
            EXPECT_EQ(highest(), c.nr);
        }
}

// An entry the save refuses (its call is no call sign) keeps the number and
// the contest stamp the log gives it, when another program wrote the log
// just before the save as when nobody did.
TEST_F(LogFollowFixture, ARefusedEntryKeepsTheNumberTheLogGivesIt)
{
    openStation();
    const struct
    {
        const char* what;
        const char* sql; // what another program commits just before the save; nothing when none
        const char* number;
        bool stamped;
    } cases[] = {
        {"nobody else writes", nullptr, "3", true},
        {"contacts added", "INSERT INTO LOG (NR, Call) VALUES (3, 'VK2OTH'), (4, 'VK3OTH')", "5", false},
        {"the last contact deleted", "DELETE FROM LOG WHERE NR = 2", "2", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        otherStation("DELETE FROM LOG");
        contact("OH2AAA", "14025", "15");
        contact("DL1AAA", "14025", "15");
        s->ECall->setFocus();
        QApplication::processEvents();
        QTest::keyClicks(s->ECall, QStringLiteral("ABCD"));
        if (c.sql)
            otherStation(c.sql);
        dialogs_->answer(ui::vbOK);
        k->SaveIt(QString());
        QApplication::processEvents();
        ASSERT_EQ(dialogs_->shown().size(), size_t(1));
        EXPECT_TRUE(dialogs_->prompts().front().contains(QLatin1String("ABCD"))) << dialogs_->prompts().front().toStdString();
        EXPECT_EQ(QsoCols[0], QLatin1String(c.number));
        EXPECT_EQ(QsoCols[21].isEmpty(), !c.stamped) << QsoCols[21].toStdString();
        EXPECT_EQ(highest(), conv::Val(QLatin1String(c.number)) - 1);
        dialogs_.reset();
        dialogs_ = std::make_unique<ui::ScriptedDialogs>();
        s->ECall->clear();
    }
}

TEST_F(LogFollowFixture, TheFollowReadsTheViewsOwnFile)
{
    const QString other = QStringLiteral("OTHER.LG");
    logdb::createLog(other);
    {
        platform::Database db(other);
        db.BeginTrans();
        for (int nr = 1; nr <= kListed; ++nr)
            db.execute(QStringLiteral("INSERT INTO LOG (NR, Call, Band, Freq, mode) VALUES (?, ?, '40', '7025', 'CW')"),
                       {nr, QStringLiteral("G%1OTH").arg(nr)});
        db.CommitTrans();
    }
    LogView view;
    view.setDatabaseName(address_);
    view.setRecordSource(logops::logView(false, QString()));
    view.Refresh();
    ASSERT_EQ(view.rowCount(), kListed);
    rows(view); // every page read, as the grid has them

    // The saves write the other log (their connection stays on it) ...
    struct Host : logstore::NewRecordHost
    {
        logstore::FieldWrites fields() override
        {
            return {{QStringLiteral("Call"), QStringLiteral("VK9SAV")}, {QStringLiteral("Band"), QStringLiteral("40")}};
        }
    } host;
    ASSERT_EQ(logstore::writeNewRecord(other, false, host).end, logstore::NewRecordResult::End::Stored);
    // ... while another station adds the view's next record, which the
    // view's file holds under another row id than the other log's new one.
    otherStation("INSERT INTO LOG (NR, Call) VALUES (9999, 'GONE')");
    otherStation("INSERT INTO LOG (NR, Call, Band, Freq, mode, Operator) VALUES (?, 'JA1NEW', '20', '14025', 'CW', "
                 "'W1AW')",
                 {kListed + 1});
    otherStation("DELETE FROM LOG WHERE NR = 9999");

    view.followNewRecords();
    const QStringList shown = rows(view);
    EXPECT_EQ(shown, qvktest::freshLogRows(address_));
    ASSERT_EQ(shown.size(), kListed + 1);
    EXPECT_TRUE(shown.last().contains(QLatin1String("|JA1NEW|"))) << shown.last().toStdString();
}

// The grid after a save is laid out as a layout of the grid afresh leaves
// it, scrolled to its last row, whatever happened to it since the last save:
// the operator scrolled it, made the window smaller, widened a column,
// changed the grid's font just before the save, another station added a
// column to the log and a contact, the main window went out of sight and the
// grid took another size there.
TEST_F(LogFollowFixture, AfterEachSaveTheGridIsLaidOutAsAFreshLayoutLeavesIt)
{
    openStationInSight();
    QTableView* grid = k->TDBgrids1;
    const auto saveByKeys = [this](const char* call, const std::function<void()>& justBefore) {
        type(s->ECall, QStringLiteral("14025"));
        type(s->ECall, QLatin1String(call));
        type(s->HisRST, QStringLiteral("599"));
        s->Col7->setFocus();
        QApplication::processEvents();
        QTest::keyClicks(s->Col7, QStringLiteral("15"));
        if (justBefore)
            justBefore();
        QTest::keyClick(s->Col7, Qt::Key_Return);
        QApplication::processEvents();
    };
    const auto callColumn = [this] { return k->Data1->fieldPosition(QLatin1StringView("Call")); };
    const struct
    {
        const char* between;              // what happens between the saves
        std::function<void()> before;     // with the events it posts run
        std::function<void()> justBefore; // right before Enter, nothing run in between
    } cases[] = {
        {"nothing", {}, {}},
        {"the operator scrolled to the top",
         [&] {
             grid->setFocus();
             QTest::keyClick(grid, Qt::Key_Home, Qt::ControlModifier);
         },
         {}},
        {"the window made smaller", [&] { k->resize(860, 560); }, {}},
        {"the operator widened the call column",
         [&] { grid->horizontalHeader()->resizeSection(callColumn(), grid->columnWidth(callColumn()) + 400); },
         {}},
        {"the grid's font made larger just before the save",
         {},
         [&] {
             QFont larger = grid->font();
             larger.setPointSize(larger.pointSize() + 6);
             grid->setFont(larger);
         }},
        {"another station added a column to the log and a contact",
         [&] {
             otherStation("ALTER TABLE LOG ADD COLUMN Remark2 TEXT");
             otherStation(
                 "INSERT INTO LOG (NR, Call, Band, Freq, mode, Operator) VALUES (500, 'VK2OTH', '20', '14030', "
                 "'CW', 'VK2OTH')");
         },
         {}},
        {"the main window out of sight", [&] { k->hide(); }, {}},
        {"the grid given another height while out of sight",
         [&] {
             k->hide();
             grid->resize(grid->width(), grid->height() - 120);
         },
         {}},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.between);
        k->show();
        QApplication::processEvents();
        saveByKeys(QStringLiteral("OH%1AA").arg(++n).toLatin1().constData(), {});
        if (c.before)
            c.before();
        QApplication::processEvents();
        saveByKeys(QStringLiteral("JA%1BB").arg(n).toLatin1().constData(), c.justBefore);
        const QStringList afterSave = gridLayoutShown(*grid);
        ASSERT_EQ(grid->currentIndex().row(), grid->model()->rowCount() - 1);
        grid->doItemsLayout();
        grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum());
        QApplication::processEvents();
        EXPECT_EQ(afterSave, gridLayoutShown(*grid));
    }
}

// The count box shows the log's count after saves made while the main
// window was out of sight, as the window comes back, and after saves made
// in sight.
TEST_F(LogFollowFixture, TheCountBoxShowsTheCountAfterSavesOutOfSight)
{
    openStationInSight();
    const struct
    {
        const char* call;
        bool windowShown;
    } saves[] = {{"OH2AAA", false}, {"JA1BBB", false}, {"ZL3CCC", true}, {"PY2DDD", false}};
    int count = kListed;
    for (const auto& save : saves) {
        SCOPED_TRACE(save.call);
        k->setVisible(save.windowShown);
        QApplication::processEvents();
        contact(save.call, "14025", "15");
        ++count;
        k->show();
        QApplication::processEvents();
        EXPECT_EQ(k->CCount->text(), QString::number(count));
        EXPECT_EQ(k->CCount->displayText(), QString::number(count));
        EXPECT_EQ(k->CCount->echoMode(), QLineEdit::Normal);
    }
}

// The log grid after a follow added rows at the end of its model: the
// layout it runs leaves it as a layout of the grid afresh does, whatever
// else happened to the grid or its model since it was last laid out (a
// layout it put off before the follow, rows taken out as well, another
// size while out of sight), shown or out of sight.
void appendGridRows(QStandardItemModel& model, int count)
{
    for (int i = 0; i < count; ++i) {
        QList<QStandardItem*> row;
        for (int c = 0; c < model.columnCount(); ++c)
            row << new QStandardItem(QStringLiteral("r%1c%2").arg(model.rowCount()).arg(c));
        model.appendRow(row);
    }
}

TEST(LogGridRowsTest, RowsFollowedAtTheEndAreLaidOutAsAFreshLayoutLaysThemOut)
{
    const struct
    {
        const char* name;
        bool shown;
        // After the mark and before the rows are added (the follow's own
        // changes), or before the mark.
        std::function<void(QTableView&, QStandardItemModel&)> beforeMark;
        std::function<void(QTableView&, QStandardItemModel&)> afterMark;
    } cases[] = {
        {"rows added only, shown", true, {}, {}},
        {"rows added only, out of sight", false, {}, {}},
        {"a layout put off before the follow (a larger font)",
         true,
         [](QTableView& grid, QStandardItemModel&) {
             QFont larger = grid.font();
             larger.setPointSize(larger.pointSize() + 8);
             grid.setFont(larger);
         },
         {}},
        {"a row taken out at the top as well",
         true,
         {},
         [](QTableView&, QStandardItemModel& model) { model.removeRows(0, 1); }},
        {"another height while out of sight",
         false,
         [](QTableView& grid, QStandardItemModel&) { grid.resize(grid.width(), grid.height() - 90); },
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QStandardItemModel model(0, 12);
        appendGridRows(model, 80);
        QTableView grid;
        grid.setModel(&model);
        grid.verticalHeader()->hide();
        grid.verticalHeader()->setDefaultSectionSize(grid.fontMetrics().height() + 6);
        loggrid::placeAddedRowsAtEnd(grid);
        grid.resize(500, 400);
        grid.show();
        QApplication::processEvents();
        // One follow laid out as every follow is, then the one tried.
        for (int follow = 0; follow < 2; ++follow) {
            const bool tried = follow == 1;
            if (tried && !c.shown)
                grid.hide();
            if (tried && c.beforeMark)
                c.beforeMark(grid, model);
            const loggrid::FollowMark mark = loggrid::markBeforeFollow(grid);
            if (tried && c.afterMark)
                c.afterMark(grid, model);
            appendGridRows(model, 2);
            loggrid::layOutFollowedRows(grid, mark);
            loggrid::scrollToBottom(grid);
        }
        const QStringList followed = gridLayoutShown(grid);
        grid.doItemsLayout();
        grid.verticalScrollBar()->setValue(grid.verticalScrollBar()->maximum());
        EXPECT_EQ(followed, gridLayoutShown(grid));
    }
}

} // namespace
