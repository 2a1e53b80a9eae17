// Filling log records with the operator, the WPX prefix and the locator of
// their country, and the main window's plain prefix look-up.
#include "TestSupport.h"

#include "contest/lookup/CtyImport.h"
#include "contest/lookup/MainLookup.h"
#include "contest/lookup/PrefixTable.h"
#include "contest/rescan/RecordFill.h"
#include "log/LogDatabase.h"
#include "platform/db/Database.h"

#include <gtest/gtest.h>

namespace {

prefix::CountryRecord country(const char* key, const char* entity, const char* cont, double lat, double lngWest,
                              const char* mul = "", const char* cq = "", const char* itu = "")
{
    prefix::CountryRecord r;
    r.Prefix = QString::fromLatin1(key);
    r.Entity = QString::fromLatin1(entity);
    r.CONT = QString::fromLatin1(cont);
    r.MulAbrev = QString::fromLatin1(mul);
    r.CQZone = QString::fromLatin1(cq);
    r.ITUzone = QString::fromLatin1(itu);
    r.Lat = lat;
    r.Lng = lngWest;
    return r;
}

// A program folder with a small PREFIX.MDB and a log TEST.LG.
class RecordFillTest : public qvktest::ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        prefix::PrefixTable::clearCache();
        cty::writePrefixDb(QStringLiteral("PREFIX.MDB"),
                           {country("QA", "QA", "EU", 52.52, -13.40), country("DL", "DL", "EU", 51.0, -10.0),
                            country("EA8", "EA8", "AF", 28.0, 15.5), country("NOPOS", "NOPOS", "EU", 1, 1)});
        platform::Database db(QStringLiteral("PREFIX.MDB"));
        db.execute(QStringLiteral("UPDATE Country SET Lat = NULL WHERE Prefix = ?"), {QStringLiteral("NOPOS")});
        db.close();
        logdb::createLog(QStringLiteral("TEST.LG"));
    }
    void TearDown() override
    {
        prefix::PrefixTable::clearCache();
        ProgramFolderTest::TearDown();
    }
    void add(int nr, const QVariant& call, const QVariant& op, const QVariant& pref, const QVariant& entity,
             const QVariant& grid)
    {
        platform::Database db(QStringLiteral("TEST.LG"));
        db.execute(QStringLiteral("INSERT INTO LOG (NR, Call, Operator, Pref, Entity, Grid) VALUES (?, ?, ?, ?, ?, ?)"),
                   {nr, call, op, pref, entity, grid});
    }
    QVariant field(int nr, const char* name)
    {
        platform::Database db(QStringLiteral("TEST.LG"));
        platform::Recordset rs = db.openDynaset(QStringLiteral("SELECT * FROM LOG WHERE NR = ?"), {nr});
        return rs.field(QString::fromLatin1(name));
    }
    recordfill::FillResult fill(const QString& msg)
    {
        recordfill::FillRequest r;
        r.logPath = QStringLiteral("TEST.LG");
        r.prefixPath = QStringLiteral("PREFIX.MDB");
        r.msg = msg;
        r.myCall = QStringLiteral("K1QVK");
        r.yield = [this] { ++yields; };
        r.report = [this](const QString& d) { reports << d; };
        return recordfill::fillLog(r, wpx, last);
    }
    QString wpx, last;
    int yields = 0;
    QStringList reports;
};

}  // namespace

TEST(FieldSquare, LocatorOfAPosition)
{
    struct Row
    {
        QVariant lat, lngWest;
        const char* square;
    };
    const Row rows[] = {
        {52.52, -13.40, "JO62"},   // 13.40 E
        {40.71, 74.01, "FN20"},    // 74.01 W
        {-33.87, -151.21, "QF56"},
        {QStringLiteral(" 52.52"), QStringLiteral("-13.4"), "JO62"},
        {51.0, -10.0, "JO51"},     // on the square's southern edge: that square, not the one below
        {-0.5, 0.5, "II99"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(recordfill::fieldSquare(r.lat, r.lngWest).value_or(QString()), QLatin1String(r.square))
            << r.lat.toString().toStdString();
    QString error;
    EXPECT_FALSE(recordfill::fieldSquare(QVariant(), 10, &error));
    EXPECT_EQ(error, QLatin1String("Invalid use of Null"));
    EXPECT_FALSE(recordfill::fieldSquare(10, QStringLiteral("east"), &error));
    EXPECT_EQ(error, QLatin1String("Type mismatch"));
    EXPECT_FALSE(recordfill::isLocator(QStringLiteral(" 00 ")));
    EXPECT_FALSE(recordfill::isLocator(QString()));
    EXPECT_TRUE(recordfill::isLocator(QStringLiteral("JO62")));
}

TEST_F(RecordFillTest, FillsWhatRecordsLack)
{
    add(1, QStringLiteral("QA1BCD"), QVariant(), QVariant(), QStringLiteral("XX"), QVariant());  // QA found by shortening
    add(2, QStringLiteral("DL1ABC"), QStringLiteral("   "), QStringLiteral("EA8"), QString(), QStringLiteral("JO62"));
    add(3, QStringLiteral("EA8ZZ"), QStringLiteral("W9OP"), QString(), QString(), QStringLiteral("IM"));
    add(4, QStringLiteral("ZZ1ZZ"), QString(), QString(), QStringLiteral("DL"), QString());  // through its entity
    const recordfill::FillResult r = fill(QStringLiteral(" "));
    EXPECT_EQ(r.records, 4);
    EXPECT_EQ(yields, 8);
    EXPECT_TRUE(reports.isEmpty());

    EXPECT_EQ(field(1, "Operator").toString(), QLatin1String("K1QVK"));
    EXPECT_EQ(field(1, "Pref").toString(), QLatin1String("QA1"));
    EXPECT_EQ(field(1, "Grid").toString(), QLatin1String("JO62"));
    // Blanks count as no operator; a prefix that is there stays, whatever the call.
    EXPECT_EQ(field(2, "Operator").toString(), QLatin1String("K1QVK"));
    EXPECT_EQ(field(2, "Pref").toString(), QLatin1String("EA8"));
    EXPECT_EQ(field(2, "Grid").toString(), QLatin1String("JO62"));  // four characters: kept
    EXPECT_EQ(field(3, "Operator").toString(), QLatin1String("W9OP"));
    EXPECT_EQ(field(3, "Pref").toString(), QLatin1String("EA8"));
    EXPECT_EQ(field(3, "Grid").toString(), QLatin1String("IL28"));  // 28 N, 15.5 W
    EXPECT_EQ(field(4, "Grid").toString(), QLatin1String("JO51"));  // the entity's DL record
    EXPECT_EQ(last, QLatin1String("JO51"));
    EXPECT_EQ(wpx, QLatin1String("ZZ1"));
}

TEST_F(RecordFillTest, DoAnyWayReplacesEveryLocator)
{
    // DL1 is no key; the record's entity finds the country.
    add(1, QStringLiteral("DL1ABC"), QStringLiteral("X"), QString(), QStringLiteral("DL"), QStringLiteral("JO62"));
    fill(QStringLiteral("doanyway"));  // compared exactly: not the replace word
    EXPECT_EQ(field(1, "Grid").toString(), QLatin1String("JO62"));
    fill(QStringLiteral("DoAnyWay"));
    EXPECT_EQ(field(1, "Grid").toString(), QLatin1String("JO51"));
}

TEST_F(RecordFillTest, AMissingPositionIsToldOnceAndWritesNoLocator)
{
    add(1, QStringLiteral("NOPOS1A"), QStringLiteral("X"), QString(), QString(), QVariant());
    add(2, QStringLiteral("QA1A"), QStringLiteral("X"), QString(), QString(), QVariant());
    fill(QStringLiteral(" "));
    EXPECT_EQ(reports, QStringList{QStringLiteral("Invalid use of Null")});
    EXPECT_TRUE(field(1, "Grid").isNull());
    EXPECT_EQ(field(2, "Grid").toString(), QLatin1String("JO62"));  // the walk goes on
}

TEST_F(RecordFillTest, EmptyOrMissingLogEndsAtOnce)
{
    EXPECT_EQ(fill(QStringLiteral(" ")).records, 0);
    recordfill::FillRequest r;
    r.logPath = QStringLiteral("NONE.LG");
    r.prefixPath = QStringLiteral("PREFIX.MDB");
    const recordfill::FillResult missing = recordfill::fillLog(r, wpx, last);
    EXPECT_EQ(missing.records, 0);
    EXPECT_FALSE(missing.walked);
}

namespace {

class MainLookupTest : public qvktest::ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        cty::writePrefixDb(QStringLiteral("PREFIX.MDB"),
                           {country("Q", "Q", "EU", 0, 0, "EU", "14", "27"),
                            country("QA", "QA", "EU", 0, 0, " W1 ", "15", "28"),
                            country("QAB1", "QB", "AS", 0, 0, "AS", "20", "40"),
                            country("LU", "LU", "SA", 0, 0), country("CE3/LU", "CE", "SA", 0, 0),
                            country("4X", "4X", "AS", 0, 0)});
    }
};

}  // namespace

TEST_F(MainLookupTest, LongestKeyOfTheCallWins)
{
    struct Row
    {
        const char* call;
        bool useEntity;
        const char* key;
        const char* prefix;
        const char* cq;
        const char* mul;
    };
    const Row rows[] = {
        {"QAB1XY", false, "QAB1", "QAB1", "20", "AS"},  // four characters; five and six find nothing
        {"QAB1XY", true, "QB", "QAB1", "20", "AS"},     // the entity as key
        {"QA7", false, "QA", "QA", "15", "W1"},         // two beat one; MulAbrev trimmed
        {"QZZ", false, "Q", "Q", "14", "EU"},
        {"Q/QAB1XY", false, "Q", "Q", "14", "EU"},      // the prefix before the call decides
    };
    for (const Row& r : rows) {
        mainlookup::Results res;
        mainlookup::getPre(QStringLiteral("PREFIX.MDB"), QString::fromLatin1(r.call), r.useEntity, res);
        EXPECT_TRUE(res.found) << r.call;
        EXPECT_EQ(res.key, QLatin1String(r.key)) << r.call;
        EXPECT_EQ(res.prefix, QLatin1String(r.prefix)) << r.call;
        EXPECT_EQ(res.cqZone, QLatin1String(r.cq)) << r.call;
        EXPECT_EQ(res.mulAbrev, QLatin1String(r.mul)) << r.call;
    }
}

TEST_F(MainLookupTest, NoMatchKeepsTheEarlierResults)
{
    mainlookup::Results res;
    mainlookup::getPre(QStringLiteral("PREFIX.MDB"), QStringLiteral("QA7"), false, res);
    mainlookup::getPre(QStringLiteral("PREFIX.MDB"), QStringLiteral("ZZ9Z"), false, res);
    EXPECT_FALSE(res.found);
    EXPECT_TRUE(res.mulAbrev.isEmpty());
    EXPECT_EQ(res.prefix, QLatin1String("QA"));
    EXPECT_EQ(res.ituZone, QLatin1String("28"));
    // A missing database is no match, told to nobody.
    mainlookup::getPre(QStringLiteral("NOPE.MDB"), QStringLiteral("QA7"), false, res);
    EXPECT_FALSE(res.found);
    EXPECT_EQ(res.prefix, QLatin1String("QA"));
}

// The South America test reads the call as every look-up does: a visitor
// is where the prefix before or after his call puts him.
TEST_F(MainLookupTest, SouthAmericaByTheEntityOfTheCall)
{
    struct Row
    {
        const char* call;
        const char* answer;
        const char* wpx;
    };
    const Row rows[] = {
        {"LU1ABC", "Yes", "LU1"},  {"LU1ABC/P", "Yes", "LU1"}, {"LU/4X1AB", "Yes", "LU0"},
        {"4X/LU1AB", "NO", "4X0"}, {"4X1AB", "NO", "4X1"},     {"QQQ", "NO", "QQ0"},
        {"ZZ2ZZ", "", "ZZ2"},      {"", "", ""},
    };
    for (const Row& r : rows) {
        QString wpx = QStringLiteral("old");
        EXPECT_EQ(mainlookup::checkSA(QStringLiteral("PREFIX.MDB"), QString::fromLatin1(r.call), wpx),
                  QLatin1String(r.answer))
            << r.call;
        EXPECT_EQ(wpx, QLatin1String(r.wpx)) << r.call;
    }
    QString wpx;
    EXPECT_EQ(mainlookup::checkSA(QStringLiteral("NOPE.MDB"), QStringLiteral("LU1ABC"), wpx), QString());
}
