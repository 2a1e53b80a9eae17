#include "TestSupport.h"
#include "log/LogDatabase.h"
#include "log/LogOperations.h"
#include "log/LogView.h"

using platform::Database;

namespace {

int errorOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const platform::RuntimeError& e) {
        return e.number();
    }
    return -1;
}

class LogOperationsTest : public qvktest::ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        savedTimeout_ = Database::defaultBusyTimeout();
        Database::setDefaultBusyTimeout(1);
        logdb::createLog(QStringLiteral("TEST.LG"));
        db = Database(QStringLiteral("TEST.LG"));
    }
    void TearDown() override
    {
        db.close();
        Database::setDefaultBusyTimeout(savedTimeout_);
        ProgramFolderTest::TearDown();
    }
    void add(int nr, const QString& call, const QDate& date = {}, const QString& time = {},
             const QString& op = QStringLiteral("W1XYZ"), const QString& mode = QStringLiteral("CW"))
    {
        db.execute(QStringLiteral("INSERT INTO LOG (NR, Call, Date, Time, Operator, mode) VALUES (?, ?, ?, ?, ?, ?)"),
                   {nr, call, date.isValid() ? QVariant(date) : QVariant(), time, op, mode});
    }
    // Calls in NR order.
    QStringList callsByNumber()
    {
        QStringList out;
        for (auto rs = db.openDynaset(QStringLiteral("SELECT Call FROM log ORDER BY NR")); !rs.eof(); rs.MoveNext())
            out << rs.field(0).toString();
        return out;
    }
    QList<int> numbersOf(const QString& call)
    {
        QList<int> out;
        for (auto rs = db.openDynaset(QStringLiteral("SELECT NR FROM log WHERE Call = ? ORDER BY NR"), {call});
             !rs.eof(); rs.MoveNext())
            out << rs.field(0).toInt();
        return out;
    }

    Database db;
    int savedTimeout_ = 0;
};

TEST_F(LogOperationsTest, RenumberOrdersByDateAndTime)
{
    add(1, QStringLiteral("C"), QDate(2024, 3, 9), QStringLiteral("10:00:00"));
    add(2, QStringLiteral("B"), QDate(2024, 3, 8), QStringLiteral("23:00:00"));
    add(3, QStringLiteral("A"), QDate(2024, 3, 8), QStringLiteral("09:30:00"));
    add(7, QStringLiteral("D"), QDate(2024, 3, 9), QStringLiteral("10:00:00")); // same moment as C, numbered after it
    std::vector<int> progress;
    EXPECT_EQ(logops::renumber(QStringLiteral("TEST.LG"), [&](int n) { progress.push_back(n); }), 4);
    EXPECT_EQ(callsByNumber(), (QStringList{"A", "B", "C", "D"}));
    EXPECT_EQ(numbersOf(QStringLiteral("D")), QList<int>{4});
    EXPECT_EQ(progress, (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(LogOperationsTest, RenumberAndChangeModeChangeAllRecordsOrNone)
{
    add(5, QStringLiteral("B"), QDate(2024, 3, 8));
    add(9, QStringLiteral("A"), QDate(2024, 3, 7));
    Database other(QStringLiteral("TEST.LG"));
    other.BeginTrans();
    other.execute(QStringLiteral("INSERT INTO LOG (NR, Call) VALUES (1, 'X')"));
    EXPECT_TRUE(platform::isLockError(errorOf([] { logops::renumber(QStringLiteral("TEST.LG")); })));
    EXPECT_TRUE(platform::isLockError(errorOf([] { logops::changeMode(QStringLiteral("TEST.LG"), QStringLiteral("FT8")); })));
    other.Rollback();
    EXPECT_EQ(numbersOf(QStringLiteral("A")), QList<int>{9});
    EXPECT_EQ(numbersOf(QStringLiteral("B")), QList<int>{5});
    auto rs = db.openDynaset(QStringLiteral("SELECT count(*) FROM log WHERE mode = 'CW'"));
    EXPECT_EQ(rs.field(0).toInt(), 2);
}

TEST_F(LogOperationsTest, ChangeModeWritesTheTrimmedNameIntoEveryRecord)
{
    add(1, QStringLiteral("A"));
    add(2, QStringLiteral("B"));
    EXPECT_EQ(logops::changeMode(QStringLiteral("TEST.LG"), QStringLiteral("  PSK31 ")), 2);
    auto rs = db.openDynaset(QStringLiteral("SELECT count(*) FROM log WHERE mode = 'PSK31'"));
    EXPECT_EQ(rs.field(0).toInt(), 2);
}

TEST_F(LogOperationsTest, OperatorViewBindsTheOperatorEvenWithAQuote)
{
    add(1, QStringLiteral("A"), {}, {}, QStringLiteral("O'HARA"));
    add(2, QStringLiteral("B"), {}, {}, QStringLiteral("W1XYZ"));
    add(3, QStringLiteral("C"), {}, {}, QStringLiteral("O'HARA"));
    add(4, QStringLiteral("D"), {}, {}, QStringLiteral("O' OR ''='"));
    LogView view;
    view.setDatabaseName(QStringLiteral("TEST.LG"));
    view.setRecordSource(logops::logView(true, QStringLiteral("O'HARA")));
    view.Refresh();
    ASSERT_EQ(view.rowCount(), 2);
    EXPECT_EQ(view.data(view.index(0, 1)).toString(), QStringLiteral("A"));
    EXPECT_EQ(view.data(view.index(1, 1)).toString(), QStringLiteral("C"));

    view.setRecordSource(logops::logView(false, QStringLiteral("O'HARA")));
    view.Refresh();
    EXPECT_EQ(view.rowCount(), 4);

    view.setRecordSource(logops::emptyView());
    view.Refresh();
    EXPECT_EQ(view.rowCount(), 0);
    EXPECT_TRUE(view.recordset().eof());
}

TEST_F(LogOperationsTest, CallLookUpFindsTheLastContactOrTheOneAtATime)
{
    add(1, QStringLiteral("O'NEIL"), {}, QStringLiteral("10:00:00"));
    add(2, QStringLiteral("K1AA"), {}, QStringLiteral("10:05:00"));
    add(3, QStringLiteral("O'NEIL"), {}, QStringLiteral("11:00:00"));
    add(4, QStringLiteral("O'NEIL"), {}, QStringLiteral("12:00:00"));
    LogView view;
    view.setDatabaseName(QStringLiteral("TEST.LG"));
    view.setRecordSource(logops::allRecords());
    view.Refresh();
    auto last = logops::callCriterion(QStringLiteral("O'NEIL"), QString());
    view.recordset().FindLast(last.sql, last.params);
    EXPECT_EQ(view.recordset().field(QStringLiteral("NR")).toInt(), 4);
    auto atTime = logops::callCriterion(QStringLiteral("O'NEIL"), QStringLiteral("11:00:00"));
    view.recordset().FindFirst(atTime.sql, atTime.params);
    EXPECT_EQ(view.recordset().field(QStringLiteral("NR")).toInt(), 3);
}

TEST_F(LogOperationsTest, LogViewReadsAnyRowOfALargeLogAndFollowsChanges)
{
    db.BeginTrans();
    for (int i = 1; i <= 1000; ++i)
        add(i, QStringLiteral("C%1").arg(i), QDate(2024, 3, 7));
    db.CommitTrans();
    LogView view;
    view.setDatabaseName(QStringLiteral("TEST.LG"));
    view.setRecordSource(logops::logView(false, QString()));
    view.Refresh();
    ASSERT_EQ(view.rowCount(), 1000);
    for (int row : {0, 127, 128, 999, 500})
        EXPECT_EQ(view.data(view.index(row, 1)).toString(), QStringLiteral("C%1").arg(row + 1)) << row;
    EXPECT_EQ(view.data(view.index(999, 9)).toString(), QStringLiteral("03/07/2024")); // Date column
    EXPECT_EQ(view.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Call"));

    view.recordset().MoveLast();
    EXPECT_EQ(view.recordset().AbsolutePosition(), 999);

    add(1001, QStringLiteral("NEW"));
    view.Refresh();
    EXPECT_EQ(view.rowCount(), 1001);
    EXPECT_EQ(view.data(view.index(1000, 1)).toString(), QStringLiteral("NEW"));
}

class SpotCleanupTest : public qvktest::ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        logdb::createSpotDatabase(QStringLiteral("DXSPOT.MDB"));
        spots = Database(QStringLiteral("DXSPOT.MDB"));
    }
    void TearDown() override
    {
        spots.close();
        ProgramFolderTest::TearDown();
    }
    void spot(const QString& call, const QString& freq)
    {
        spots.execute(QStringLiteral("INSERT INTO DXspot (Call, Freq) VALUES (?, ?)"), {call, freq});
    }
    QStringList left()
    {
        QStringList out;
        for (auto rs = spots.openDynaset(QStringLiteral("SELECT Call, Freq FROM DXspot ORDER BY Freq")); !rs.eof();
             rs.MoveNext())
            out << rs.field(0).toString() + u'@' + rs.field(1).toString();
        return out;
    }
    Database spots;
};

TEST_F(SpotCleanupTest, OneSpotOfTheCallNearTheFrequencyGoes)
{
    spot(QStringLiteral("DL1ABC"), QStringLiteral("14012.3"));
    spot(QStringLiteral("DL1ABC"), QStringLiteral("14041.0"));
    spot(QStringLiteral("K1AA"), QStringLiteral("14025.0"));
    EXPECT_TRUE(logops::deleteWorkedSpot(QStringLiteral("DXSPOT.MDB"), QStringLiteral("DL1ABC"), QStringLiteral("14025.0")));
    EXPECT_EQ(left(), (QStringList{"K1AA@14025.0", "DL1ABC@14041.0"}));
    EXPECT_FALSE(logops::deleteWorkedSpot(QStringLiteral("DXSPOT.MDB"), QStringLiteral("W9XX"), QStringLiteral("14025.0")));
}

TEST_F(SpotCleanupTest, FrequenciesCompareAsNumbers)
{
    // As text, "10005" lies below "9980" and "9990.5" above "10010".
    spot(QStringLiteral("DL1ABC"), QStringLiteral("10005"));
    EXPECT_TRUE(logops::deleteWorkedSpot(QStringLiteral("DXSPOT.MDB"), QStringLiteral("DL1ABC"), QStringLiteral("9995")));
    spot(QStringLiteral("DL1ABC"), QStringLiteral("9990.5"));
    EXPECT_TRUE(logops::deleteWorkedSpot(QStringLiteral("DXSPOT.MDB"), QStringLiteral("DL1ABC"), QStringLiteral("9995")));
    EXPECT_TRUE(left().isEmpty());
}

TEST_F(SpotCleanupTest, TwoSpotsInTheWindowLoseOnlyOne)
{
    spot(QStringLiteral("DL1ABC"), QStringLiteral("14020.0"));
    spot(QStringLiteral("DL1ABC"), QStringLiteral("14030.0"));
    EXPECT_TRUE(logops::deleteWorkedSpot(QStringLiteral("DXSPOT.MDB"), QStringLiteral("dl1abc"), QStringLiteral("14025")));
    EXPECT_EQ(left().size(), 1);
}

TEST_F(SpotCleanupTest, MissingSpotDatabaseIsAnError)
{
    EXPECT_EQ(errorOf([] { logops::deleteWorkedSpot(QStringLiteral("nowhere/DXSPOT.MDB"), QStringLiteral("A"), QStringLiteral("1")); }),
              platform::dberr::FileNotFound);
}

} // namespace

namespace {

// The contact count and the highest number, asked again and again (each
// save and each dupe test asks them), follow every change of the log: a
// contact added or deleted through another connection, and another log
// asked in between.
TEST_F(LogOperationsTest, ContactCountAndHighestNumberFollowEveryChangeOfTheLog)
{
    add(1, QStringLiteral("K1AA"));
    add(2, QStringLiteral("K2BB"));
    EXPECT_EQ(logops::contactCount(QStringLiteral("TEST.LG")), 2);
    EXPECT_EQ(logops::contactCount(QStringLiteral("TEST.LG")), 2);
    EXPECT_EQ(logops::highestNumber(QStringLiteral("TEST.LG")), 2);
    add(3, QStringLiteral("K3CC"));
    EXPECT_EQ(logops::contactCount(QStringLiteral("TEST.LG")), 3);
    EXPECT_EQ(logops::highestNumber(QStringLiteral("TEST.LG")), 3);
    db.execute(QStringLiteral("DELETE FROM LOG WHERE NR = 3"));
    EXPECT_EQ(logops::contactCount(QStringLiteral("TEST.LG")), 2);
    EXPECT_EQ(logops::highestNumber(QStringLiteral("TEST.LG")), 2);

    // Another log asked in between (a log switch) and the first asked again.
    logdb::createLog(QStringLiteral("OTHER.LG"));
    {
        Database other(QStringLiteral("OTHER.LG"));
        other.execute(QStringLiteral("INSERT INTO LOG (NR, Call) VALUES (1, 'G4XX')"));
        other.close();
    }
    EXPECT_EQ(logops::contactCount(QStringLiteral("OTHER.LG")), 1);
    EXPECT_EQ(logops::highestNumber(QStringLiteral("OTHER.LG")), 1);
    EXPECT_EQ(logops::contactCount(QStringLiteral("TEST.LG")), 2);
    EXPECT_EQ(logops::highestNumber(QStringLiteral("TEST.LG")), 2);
    add(4, QStringLiteral("K4DD"));
    EXPECT_EQ(logops::contactCount(QStringLiteral("TEST.LG")), 3);
    EXPECT_EQ(logops::highestNumber(QStringLiteral("TEST.LG")), 4);
}

} // namespace
