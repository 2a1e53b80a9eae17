// The whole-log rescan walk over a small log: points and score, the modes,
// the stop by ESC, broken records, failed writes and the county column.
#include "contest/ContestTestSupport.h"
#include "contest/rescan/Rescan.h"
#include "entry/EntryState.h"
#include "log/LogDatabase.h"
#include "platform/Convert.h"
#include "platform/db/Database.h"
#include "platform/Errors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <map>

namespace rescantest {

using rescan::Box;

// One log record as addRows stores it. A null call is stored as Null, unlike an empty one, which
// is how a test makes a broken record. Rows that leave out the last member are valid ones.
struct Row
{
    int nr;
    QString call;
    QVariant pts;
    QString freq;
    bool invalid = false;
};

// Stands in for the window that the walk drives. Box texts, messages and the contact list are kept
// in memory, but the log is a real database file, so tests can read back what was stored. The
// hooks onLogTab, onEvents and opener let a test step in while a run is under way.
class FakeHost : public rescan::Host
{
public:
    QString name = QStringLiteral("TEST CONTEST");
    std::map<Box, QString> boxes;
    QString send;
    std::array<QString, 3> captions;  // columns 10 to 12
    QStringList messages;
    QStringList lastCont;
    QString lastContText;
    bool gridShown = true;
    bool loadingShown = false;
    bool logOpened = false;
    bool bound = false;
    int editRCalls = 0;
    int clearScreens = 0;
    QString logPath;
    // Passes count from 1 and go on counting over later runs on the same host, so a test that runs
    // twice and waits for a certain pass must first set passes back to 0.
    std::function<void(int)> onEvents;  // given the number of the pass
    // When set, it replaces the opening of logPath, and openLog then leaves db as it was. It may
    // throw to play a failing open.
    std::function<std::shared_ptr<platform::Recordset>(bool)> opener;
    std::shared_ptr<platform::Recordset> rs;
    // Kept as a member because beginWrites and commitWrites must act on the same connection that
    // the walk's recordset was opened from.
    std::unique_ptr<platform::Database> db;
    int passes = 0;

    QString contestName() override { return name; }
    // Reading a box that was never set creates it with an empty text, so a host without prepared
    // boxes can still be run.
    QString box(Box b) override { return boxes[b]; }
    void setBox(Box b, const QString& text) override { boxes[b] = text; }
    void clearContTotals() override {}
    QString sendBox() override { return send; }
    void setSendBox(const QString& text) override { send = text; }
    void clearScreen() override { ++clearScreens; }
    void loadContestSetup() override {}
    std::function<void()> onLogTab;  // the log page's own handler
    void showLogTab() override
    {
        if (onLogTab)
            onLogTab();
    }
    // Valid for columns 10 to 12 only, as the array has three entries: column 11 gives index 1.
    QString gridCaption(int column) override { return captions[static_cast<size_t>(column - 10)]; }
    void showGrid(bool shown) override { gridShown = shown; }
    void showLoading(bool shown) override { loadingShown = shown; }
    std::shared_ptr<platform::Recordset> openLog(bool readOnly) override
    {
        // Set before the opener is called, so an open that fails still counts as tried.
        logOpened = true;
        if (opener)
            return opener(readOnly);
        db = std::make_unique<platform::Database>(logPath);
        return std::make_shared<platform::Recordset>(db->openTable(
            QStringLiteral("LOG"), readOnly ? platform::LockMode::ReadOnly : platform::LockMode::Optimistic));
    }
    void bind(std::shared_ptr<platform::Recordset> r) override
    {
        // A null recordset unbinds the log. That clears bound, which expectCleanExit looks at
        // after each kind of ending.
        rs = r;
        bound = r != nullptr;
    }
    // Groups of writes on the opened log, as the window does.
    bool grouping = false;
    int groupsStored = 0;
    // A refused transaction is no error here: the exception is swallowed, grouping stays false,
    // and the return value tells the walk that no group is open. It needs db, so openLog must have
    // created the database first.
    bool beginWrites() override
    {
        try {
            db->BeginTrans();
            grouping = true;
        } catch (const platform::RuntimeError&) {
        }
        return grouping;
    }
    QString commitWrites() override
    {
        // Without an open group nothing is committed or counted, so groupsStored holds real
        // commits only.
        if (!grouping)
            return {};
        // Cleared before the commit, so that a commit that throws does not leave a group marked as
        // open.
        grouping = false;
        db->CommitTrans();
        ++groupsStored;
        return {};
    }
    int lastContCount() override { return static_cast<int>(lastCont.size()); }
    QString lastContItem(int i) override { return lastCont.value(i); }
    void addLastCont(const QString& t) override { lastCont << t; }
    void setLastContItem(int i, const QString& t) override
    {
        // An index past the end is ignored, so the list grows only through addLastCont.
        if (i < lastCont.size())
            lastCont[i] = t;
    }
    void setLastContText(const QString& t) override { lastContText = t; }
    void chkaa() override {}
    void setBonus() override {}
    // As the band rule does: the record enters edit mode and gets a band.
    void editR() override
    {
        // Needs a bound recordset. The new band is only in the edit buffer when this returns; it
        // reaches the log when the walk calls Update. That is why a band found in the file
        // afterwards proves that the record was really written.
        ++editRCalls;
        rs->Edit();
        // The value is the same for every frequency, so record 3 of kLog on 7010 gets 20 as well.
        // It serves as a mark of writing, and the tests do not check it against Freq.
        if (conv::Nz(rs->field(QStringLiteral("Band"))).isEmpty())
            rs->setField(QStringLiteral("Band"), QStringLiteral("20"));
    }
    void upmult() override {}
    QString checkK(const QString&) override { return QStringLiteral("No"); }
    QString checkVe(const QString&) override { return QStringLiteral("No"); }
    void getPre(const QString&) override {}
    // Contest steps are answered with Go and change nothing, so the totals in these tests come
    // from the walk itself.
    rescan::Flow steps(rescan::Steps, rescan::Frame&) override { return rescan::Flow::Go; }
    void refreshLogView() override {}
    void processEvents() override
    {
        // Counted before the hook runs, so the hook sees 1 on the first pass.
        ++passes;
        if (onEvents)
            onEvents(passes);
    }
    void message(const QString& text) override { messages << text; }
};

class RescanTest : public contesttest::ContestFolderTest
{
protected:
    void SetUp() override
    {
        ContestFolderTest::SetUp();
        logdb::createLog(QStringLiteral("TEST.LG"));
        host_.logPath = path(QStringLiteral("TEST.LG"));
        // With a factor of 1 and a bonus of 0 the score is not altered by these boxes until a test
        // changes them.
        host_.boxes[Box::PWM] = QStringLiteral("1");
        host_.boxes[Box::Bonus] = QStringLiteral("0");
        host_.boxes[Box::NovTec] = QStringLiteral("1");
        // A loaded contest's factor is never 0.
        NTMult = 1;
    }
    void TearDown() override
    {
        // The recordset is released before the database it came from, and both before the base
        // fixture tears down. The globals that follow are shared by all tests in the process, so
        // values left by one run would otherwise leak into the next test.
        host_.rs.reset();
        host_.db.reset();
        WorkedMults.clear();
        FirstLetters.clear();
        WorkedNPrefixes.clear();
        HasCountyColumn = 0;
        CountyColumn = 0;
        RescanDone = 0;
        RescanInterrupted = 0;
        LastFreq.clear();
        MultTotal = 1;
        MultMarkTotal = 0;
        MultMarkCall.clear();
        QsoCols.fill(QString());
        PrefixOnly = 0;
        ContestFolderTest::TearDown();
    }
    void addRows(const std::vector<Row>& rows) { addRows(host_.logPath, rows); }
    // Uses a connection of its own that closes on return, so the rows are stored and no lock
    // remains when the run opens the log.
    void addRows(const QString& logPath, const std::vector<Row>& rows)
    {
        platform::Database db(logPath);
        platform::Recordset rs = db.openTable(QStringLiteral("LOG"));
        for (const Row& r : rows) {
            rs.AddNew();
            rs.setField(QStringLiteral("NR"), r.nr);
            // Only a null QString becomes Null in the table.
            rs.setField(QStringLiteral("Call"), r.call.isNull() ? QVariant() : QVariant(r.call));
            rs.setField(QStringLiteral("pts"), r.pts);
            rs.setField(QStringLiteral("Freq"), r.freq);
            rs.setField(QStringLiteral("invalid"), r.invalid);
            rs.Update();
        }
    }
    QStringList bands() { return bands(host_.logPath); }
    // Reads the file through a fresh connection, so it sees only what was stored. The NR index
    // fixes the order: entry 0 belongs to record 1. Null bands come back as empty texts.
    QStringList bands(const QString& logPath)
    {
        platform::Database db(logPath);
        platform::Recordset rs = db.openTable(QStringLiteral("LOG"));
        rs.setIndex(QStringLiteral("NR"));
        QStringList out;
        for (rs.MoveFirst(); !rs.eof(); rs.MoveNext())
            out << conv::Nz(rs.field(QStringLiteral("Band")));
        return out;
    }
    // The state that each ending must leave, whether the walk finished, was stopped or failed.
    // RescanRunning matters most, since a value left there would keep later rescans from starting.
    void expectCleanExit()
    {
        EXPECT_EQ(RescanRunning, 0);
        EXPECT_EQ(PrefixOnly, 0);
        EXPECT_TRUE(host_.gridShown);
        EXPECT_FALSE(host_.loadingShown);
        EXPECT_FALSE(host_.bound);
    }
    FakeHost host_;
};

// Chosen so that each rule shows in the total: records 1 and 4 give 3 + 1 = 4, while counting the
// invalid record too would give 6.
const std::vector<Row> kLog{
    {1, QStringLiteral("DL1AA"), 3, QStringLiteral("14025")},
    {2, QStringLiteral("G4BB"), 0, QStringLiteral("14030")},   // no points: skipped
    {3, QStringLiteral("F5CC"), 2, QStringLiteral("7010"), true},  // invalid: not counted
    {4, QStringLiteral("OH2DD"), 1, QStringLiteral("21010")},
};

TEST_F(RescanTest, FullRescanCountsValidRecordsWritesThemAndScores)
{
    addRows(kLog);
    host_.boxes[Box::PMult] = QStringLiteral(" 7");  // reset by the run
    host_.boxes[Box::Bonus] = QStringLiteral("5");
    QString msg;
    rescan::run(host_, msg);

    // The score below follows from this total: (4 + 0) x (1 + 0) x 1 + 5 = 9. The 7 put into PMult
    // beforehand would give 37, so 9 also proves the reset.
    EXPECT_EQ(host_.boxes[Box::TotalPoints].trimmed(), QStringLiteral("4"));
    // (points + PPower) x (multipliers 1 + PMult 0) x PWM + Bonus.
    EXPECT_EQ(host_.boxes[Box::TotalScore].trimmed(), QStringLiteral("9"));
    EXPECT_EQ(host_.boxes[Box::CCount], QStringLiteral("4"));
    // The record without points is not written; the invalid one is.
    EXPECT_EQ(bands(), (QStringList{QStringLiteral("20"), QString(), QStringLiteral("20"), QStringLiteral("20")}));
    EXPECT_EQ(RescanDone, -1);
    EXPECT_EQ(LastFreq, QStringLiteral("21010"));
    EXPECT_EQ(WorkedMults, QStringLiteral("^^"));
    EXPECT_EQ(host_.lastContText, QStringLiteral("OH2DD"));
    EXPECT_EQ(host_.lastCont.value(0), QStringLiteral("OH2DD"));
    EXPECT_TRUE(host_.messages.isEmpty());
    expectCleanExit();
}

TEST_F(RescanTest, WritesAreStoredInGroupsAndAtTheStop)
{
    // 450 is no multiple of 200, so the run has to store an incomplete last group too.
    std::vector<Row> rows;
    for (int nr = 1; nr <= 450; ++nr)
        rows.push_back({nr, QStringLiteral("DL%1AA").arg(nr), 1, QStringLiteral("14025")});
    addRows(rows);
    QString msg;
    rescan::run(host_, msg);
    EXPECT_EQ(host_.groupsStored, 3);  // 200, 200 and the last 50
    EXPECT_EQ(bands().count(QStringLiteral("20")), 450);
    EXPECT_FALSE(host_.grouping);

    // Stopped in the middle of a group: what was written is stored.
    host_.groupsStored = 0;
    // The first run has already gone past 300 passes, so without this the hook would never meet
    // its number.
    host_.passes = 0;
    host_.onEvents = [&](int pass) {
        if (pass == 300)
            host_.send = QStringLiteral("ESC");
    };
    // Removes the marks of the first run, so that the bands counted below come from the second.
    // The temporary connection closes at the end of the statement.
    platform::Database(host_.logPath).execute(QStringLiteral("UPDATE LOG SET Band = NULL"));
    rescan::run(host_, msg);
    // One full group of 200 and the open one with 100 records, which together make the 300 bands
    // below.
    EXPECT_EQ(host_.groupsStored, 2);
    EXPECT_EQ(bands().count(QStringLiteral("20")), 300);
    EXPECT_FALSE(host_.grouping);
    expectCleanExit();
}

TEST_F(RescanTest, NoMultiplierContestScoresPointsTimesFactorPlusBonus)
{
    addRows(kLog);
    NoMult = -1;
    host_.boxes[Box::PWM] = QStringLiteral("2");
    host_.boxes[Box::Bonus] = QStringLiteral("10");
    QString msg;
    rescan::run(host_, msg);
    // 4 points x factor 2 + bonus 10 = 18.
    EXPECT_EQ(host_.boxes[Box::TotalScore], QStringLiteral("18"));
    // Compared untrimmed: the leading blank belongs to the text.
    EXPECT_EQ(host_.boxes[Box::TotalMult], QStringLiteral(" 1"));
}

// The mode text is matched by case: "readonly" is not the read-only mode and runs as a full rescan
// that writes. The cases share the globals, so REFRESH must end with RescanDone at 0 although the
// case before left -1.
TEST_F(RescanTest, ModesDecideWhatIsOpenedResetAndWritten)
{
    struct Case
    {
        QString msg;
        bool opened;
        bool written;
        QString totalPoints;  // "9" stands for the untouched start value
        QString msgAfter;
        int16_t done;
    };
    const std::vector<Case> cases{
        {QStringLiteral("READONLY"), true, false, QStringLiteral("4"), QString(), -1},
        {QStringLiteral("readonly"), true, true, QStringLiteral("4"), QString(), -1},
        {QStringLiteral("REFRESH"), false, false, QStringLiteral("9"), QStringLiteral("REFRESH"), 0},
        {QStringLiteral("DBONLY"), true, false, QStringLiteral("9"), QString(), -1},
    };
    int run = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.msg.toStdString());
        // Each mode on a log and a window of its own.
        FakeHost host;
        host.boxes = host_.boxes;
        host.logPath = path(QStringLiteral("MODE%1.LG").arg(++run));
        logdb::createLog(host.logPath);
        addRows(host.logPath, kLog);
        host.boxes[Box::TotalPoints] = QStringLiteral("9");
        QString msg = c.msg;
        rescan::run(host, msg);
        EXPECT_EQ(host.logOpened, c.opened);
        // Writing is checked twice, by the calls to editR and by the bands in the file.
        EXPECT_EQ(host.editRCalls > 0, c.written);
        EXPECT_EQ(bands(host.logPath).contains(QStringLiteral("20")), c.written);
        EXPECT_EQ(host.boxes[Box::TotalPoints].trimmed(), c.totalPoints);
        EXPECT_EQ(msg, c.msgAfter);
        EXPECT_EQ(RescanDone, c.done);
        EXPECT_EQ(RescanRunning, 0);
        // DBONLY leaves the points alone but still fills in the record count.
        if (c.msg == QLatin1String("DBONLY")) {
            EXPECT_EQ(host.boxes[Box::CCount], QStringLiteral("4"));
        }
        // Left to the destructor, db would go before rs, because members are destroyed in reverse
        // order.
        host.rs.reset();
        host.db.reset();
    }
}

TEST_F(RescanTest, RescanAskedForDuringARunIsNotStarted)
{
    addRows(kLog);
    // Showing the log page and letting events run both lead to handlers
    // that ask for a full rescan.
    FakeHost inner;
    inner.logPath = host_.logPath;
    int asked = 0;
    // The empty text asks for a full rescan, which would write bands to the same log if it were
    // let in.
    const auto nested = [&] {
        ++asked;
        QString none;
        rescan::run(inner, none);
    };
    host_.onLogTab = nested;
    host_.onEvents = [&](int) { nested(); };
    // The outer run only reads, so any band in the log afterwards could come only from a nested
    // run.
    QString msg = QString::fromLatin1(rescan::kReadOnly);
    rescan::run(host_, msg);
    EXPECT_GT(asked, 1);
    EXPECT_FALSE(inner.logOpened);
    // The refusal comes before the screen is cleared, so a refused call leaves no trace in its
    // window.
    EXPECT_EQ(inner.clearScreens, 0);
    EXPECT_EQ(bands(), (QStringList{QString(), QString(), QString(), QString()}));
    EXPECT_EQ(host_.boxes[Box::TotalPoints].trimmed(), QStringLiteral("4"));

    // Once the run is over a rescan starts again.
    QString again;
    rescan::run(inner, again);
    EXPECT_TRUE(inner.logOpened);
}

TEST_F(RescanTest, ReadOnlyLeavesTheEntryFieldsAlone)
{
    addRows(kLog);
    QString msg = QString::fromLatin1(rescan::kReadOnly);
    rescan::run(host_, msg);
    EXPECT_EQ(host_.clearScreens, 1);  // only at entry
}

TEST_F(RescanTest, EscStopsAtTheNextRecordAndPutsTheWindowBack)
{
    addRows(kLog);
    host_.onEvents = [&](int pass) {
        if (pass == 1)
            host_.send = QStringLiteral("ESC");
    };
    QString msg;
    rescan::run(host_, msg);
    EXPECT_EQ(RescanInterrupted, -1);
    EXPECT_EQ(RescanDone, 0);
    EXPECT_TRUE(host_.send.isEmpty());
    // Record 1 is still finished and gives its 3 points; the point of record 4 is never added.
    EXPECT_EQ(host_.boxes[Box::TotalPoints].trimmed(), QStringLiteral("3"));
    // The record at which the stop came is not written.
    EXPECT_EQ(bands(), (QStringList{QStringLiteral("20"), QString(), QString(), QString()}));
    expectCleanExit();
}

TEST_F(RescanTest, BrokenRecordStopsWithItsPositionAndResetsTheFlags)
{
    addRows({{1, QStringLiteral("DL1AA"), 1, QStringLiteral("14025")},
             {2, QString(), 1, QStringLiteral("14030")},
             {3, QStringLiteral("OH2DD"), 1, QStringLiteral("14030")}});
    QString msg;
    rescan::run(host_, msg);
    EXPECT_EQ(host_.messages, QStringList{QStringLiteral("Can not continue. Record 2 is invalid")});
    EXPECT_EQ(RescanDone, 0);
    expectCleanExit();
}

TEST_F(RescanTest, OpeningErrorIsShownAndResetsTheFlags)
{
    host_.opener = [](bool) -> std::shared_ptr<platform::Recordset> {
        // No recordset exists at this point, so the run has to restore the window and flags
        // without one.
        throw platform::RuntimeError(3024, QStringLiteral("Could not find file"));
    };
    QString msg;
    rescan::run(host_, msg);
    EXPECT_EQ(host_.messages, QStringList{QStringLiteral("Error 3024 Could not find file")});
    EXPECT_EQ(RescanDone, 0);
    expectCleanExit();
}

TEST_F(RescanTest, EveryFailedWriteIsReported)
{
    addRows(kLog);
    // Another station holds the log's write lock for the whole run.
    platform::Database other(host_.logPath);
    // This connection was opened before the default is changed below, so it needs its own setting.
    other.setBusyTimeout(0);
    const int previous = platform::Database::defaultBusyTimeout();
    // With no waiting time a locked write fails at once. The default has to be set before the run,
    // because openLog creates its database inside it.
    platform::Database::setDefaultBusyTimeout(0);
    other.BeginTrans();
    other.execute(QStringLiteral("UPDATE LOG SET Info = 'x' WHERE NR = 1"));
    QString msg;
    rescan::run(host_, msg);
    other.Rollback();
    // Put back before the checks, since a failing ASSERT leaves the test at once and later tests
    // would inherit the zero timeout.
    platform::Database::setDefaultBusyTimeout(previous);

    // The failures are gathered into one message, and a failed write does not stop the walk:
    // record 4 is still tried after record 1.
    ASSERT_EQ(host_.messages.size(), 1);
    const QString& text = host_.messages.front();
    EXPECT_TRUE(text.startsWith(QStringLiteral("These records could not be written:"))) << text.toStdString();
    for (const char* nr : {"Record 1:", "Record 3:", "Record 4:"})
        EXPECT_TRUE(text.contains(QLatin1String(nr))) << nr;
    // Record 2 has no points, so no write was tried and none can fail.
    EXPECT_FALSE(text.contains(QLatin1String("Record 2:")));
    expectCleanExit();
}

TEST_F(RescanTest, CountyColumnIsTheLowestOfColumnsTwelveToTen)
{
    struct Case
    {
        std::array<QString, 3> captions;
        int16_t column;
    };
    // Captions stand for columns 10, 11 and 12 in that order. In the second case 10 and 12 both
    // match and 10 wins; the third shows that case and surrounding words do not matter. The last
    // expects 0 right after an 11, so each run must forget the column found before.
    const std::vector<Case> cases{
        {{QString(), QString(), QStringLiteral("County")}, 12},
        {{QStringLiteral("District"), QString(), QStringLiteral("CNTY")}, 10},
        {{QString(), QStringLiteral("my cnty"), QString()}, 11},
        {{QStringLiteral("State"), QStringLiteral("Name"), QStringLiteral("Zone")}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        host_.captions = c.captions;
        QString msg;
        // The log has no records here; the column is found from the captions alone.
        rescan::run(host_, msg);
        EXPECT_EQ(CountyColumn, c.column);
        EXPECT_EQ(HasCountyColumn != 0, c.column != 0);
    }
}

TEST_F(RescanTest, EmptyContestNameDoesNothingButClearTheScreen)
{
    addRows(kLog);
    host_.name.clear();
    QString msg;
    rescan::run(host_, msg);
    EXPECT_FALSE(host_.logOpened);
    // The screen is cleared before the name is looked at, so the count is 1 even though nothing
    // else happens.
    EXPECT_EQ(host_.clearScreens, 1);
    EXPECT_EQ(RescanRunning, 0);
}

// A record's points and yes/no marks read as Val reads their texts, whether
// the log holds them as numbers, yes/no values or texts.
TEST(RescanFieldValues, HeldValuesReadAsTheirTexts)
{
    // Includes values where a shortcut past the text could differ: negative zero, infinity,
    // not-a-number, and 9007199254740993, which is 2^53 + 1 and has no exact double.
    const QVariant values[] = {
        QVariant(3.0),
        QVariant(0.0),
        QVariant(-0.0),
        QVariant(0.1),
        QVariant(2.5),
        QVariant(-7.25),
        QVariant(1e20),
        QVariant(1.5e-9),
        QVariant(123456789012345.0),
        QVariant(std::numeric_limits<double>::infinity()),
        QVariant(std::numeric_limits<double>::quiet_NaN()),
        QVariant(0),
        QVariant(42),
        QVariant(-1),
        QVariant(qint64(9007199254740993LL)),
        QVariant(true),
        QVariant(false),
        QVariant(QStringLiteral("True")),
        QVariant(QStringLiteral("true")),
        QVariant(QStringLiteral("False")),
        QVariant(QStringLiteral(" 3 ")),
        QVariant(QStringLiteral("0")),
        QVariant(QStringLiteral("&H10")),
        QVariant(QStringLiteral("1e3")),
        QVariant(QStringLiteral("abc")),
        QVariant(QString()),
    };
    for (const QVariant& v : values) {
        const QString text = v.toString();
        SCOPED_TRACE(text.toStdString());
        const double byText = conv::Val(text);
        const double held = rescan::fieldNumber(v);
        // Not-a-number never equals itself, so that case needs its own test.
        EXPECT_TRUE(held == byText || (std::isnan(held) && std::isnan(byText)));
        // The comparison above takes 0.0 and -0.0 as equal; the sign bit tells them apart.
        EXPECT_EQ(std::signbit(held), std::signbit(byText));
        // A mark is false when its text reads as 0, except for the word True in any case. So "abc"
        // is false, while "true" is not, although it has no digits to read.
        EXPECT_EQ(rescan::fieldIsFalse(v),
                  byText == 0 && text.compare(QLatin1String("True"), Qt::CaseInsensitive) != 0);
    }
}

}  // namespace rescantest
