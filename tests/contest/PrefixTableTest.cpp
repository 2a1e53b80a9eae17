// The prefix database made from the country file, and the longest-prefix
// search the look-ups share.
#include "LookupTestSupport.h"

#include "platform/Database.h"
#include "platform/Errors.h"

#include <QFile>

using namespace lookuptest;

namespace {

class PrefixTableTest : public qvktest::ProgramFolderTest
{
protected:
    void SetUp() override
    {
        qvktest::ProgramFolderTest::SetUp();
        makeFixturePrefixDb();
        table.open(QStringLiteral("PREFIX.MDB"));
    }
    void TearDown() override
    {
        table.close();
        qvktest::ProgramFolderTest::TearDown();
    }
    prefix::PrefixTable table;
};

TEST(CtyImportTest, RowsCarryTheEntityTheirOverridesAndExactCalls)
{
    const QString text = QStringLiteral(
        "K,United States,291,NA,5,8,37.60,91.87,5.0,AA K AA0(4)[7] =N2NL/MM(7) =K1XX{OC}<10.5/20.25>;\n"
        "*IT9,Sicily,248,EU,15,28,37.50,-14.00,-1.0,IT9 IB9 =K;\n"
        "not an entity line\n");
    const cty::ImportResult r = cty::parseCsv(text);
    EXPECT_EQ(r.entities, 2);
    EXPECT_EQ(r.exactCalls, 3);
    EXPECT_EQ(r.duplicates, 1); // "=K" of Sicily loses to the prefix K
    QMap<QString, prefix::CountryRecord> byKey;
    for (const auto& row : r.rows)
        byKey.insert(row.Prefix, row);
    ASSERT_EQ(byKey.size(), r.rows.size());
    const auto k = byKey.value(QStringLiteral("K"));
    EXPECT_EQ(k.Entity, QStringLiteral("K"));
    EXPECT_EQ(k.Name, QStringLiteral("United States"));
    EXPECT_EQ(k.MulAbrev, QStringLiteral("NA"));
    EXPECT_EQ(k.CONT, QStringLiteral("NA"));
    EXPECT_EQ(k.CQZone, QStringLiteral("5"));
    EXPECT_EQ(k.ITUzone, QStringLiteral("8"));
    EXPECT_DOUBLE_EQ(k.Lng, 91.87);
    EXPECT_TRUE(k.Call.isEmpty());
    const auto aa0 = byKey.value(QStringLiteral("AA0"));
    EXPECT_EQ(aa0.CQZone, QStringLiteral("4"));
    EXPECT_EQ(aa0.ITUzone, QStringLiteral("7"));
    const auto mm = byKey.value(QStringLiteral("N2NL/MM"));
    EXPECT_EQ(mm.Call, QStringLiteral("N2NL/MM"));
    EXPECT_EQ(mm.CQZone, QStringLiteral("7"));
    EXPECT_EQ(mm.ITUzone, QStringLiteral("8"));
    const auto k1xx = byKey.value(QStringLiteral("K1XX"));
    EXPECT_EQ(k1xx.MulAbrev, QStringLiteral("OC"));
    EXPECT_DOUBLE_EQ(k1xx.Lat, 10.5);
    EXPECT_DOUBLE_EQ(k1xx.Lng, 20.25);
    // A WAE-only entity keeps its primary prefix without the star.
    EXPECT_EQ(byKey.value(QStringLiteral("IB9")).Entity, QStringLiteral("IT9"));
}

TEST_F(PrefixTableTest, DatabaseHoldsTableCountryWithItsPrefixIndex)
{
    platform::Database db(QStringLiteral("PREFIX.MDB"));
    platform::Recordset rs = db.openTable(QStringLiteral("Country"));
    rs.setIndex(QStringLiteral("prefix"));
    rs.seek(QStringLiteral("="), QStringLiteral("ve3"));
    ASSERT_FALSE(rs.noMatch());
    EXPECT_EQ(rs.field(QStringLiteral("Entity")).toString(), QStringLiteral("VE"));
    EXPECT_EQ(rs.field(QStringLiteral("MulAbrev")).toString(), QStringLiteral("NA"));
    rs.Close();
    db.close();
    EXPECT_GT(table.size(), 100);
}

// Real calls and what the country file gives them through the look-up's
// key rule: the part after a slash is tried first, unless the call holds
// "/M" anywhere.
TEST_F(PrefixTableTest, RealCallsFindTheirEntityContinentAndZones)
{
    struct Case
    {
        const char* call;
        const char* entity;
        const char* continent;
        const char* cq;
        const char* itu;
        const char* key;
    };
    const Case cases[] = {
        {"W1AW", "K", "NA", "5", "8", "W"},
        {"AA0XYZ", "K", "NA", "4", "7", "AA0"},           // zone override of the prefix
        {"VE3ABC", "VE", "NA", "4", "4", "VE3"},
        {"KL7ABC", "KL", "NA", "1", "1", "KL"},
        {"KH6XYZ", "KH6", "OC", "31", "61", "KH6"},
        {"AA2TT", "KH6", "OC", "31", "61", "AA2TT"},      // listed exactly: a mainland call in Hawaii
        {"N2NL/MM", "K", "NA", "7", "8", "N2NL/MM"},      // listed exactly, with its own CQ zone
        {"W1AW/MM", "K", "NA", "5", "8", "W"},            // "/MM": from the beginning
        {"DL1ABC/P", "DL", "EU", "14", "28", "DL"},       // "P" is no prefix: then from the beginning
        {"W1AW/VP2E", "VP2E", "NA", "8", "11", "VP2E"},
        {"VP2E/W1AW", "K", "NA", "5", "8", "W"},          // the part after the slash wins
        {"W1AW/VE3", "VE", "NA", "4", "4", "VE3"},
        {"DL/W1AW/M", "DL", "EU", "14", "28", "DL"},      // "/M" switches the slash rule off
        {"3D2C", "3D2/c", "OC", "32", "56", "3D2C"},
        {"ja1abc", "JA", "AS", "25", "45", "JA"},          // keys compare without regard to case
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        const prefix::Match m = prefix::findLongest(table, QString::fromLatin1(c.call));
        ASSERT_NE(m.rec, nullptr);
        EXPECT_EQ(m.rec->Entity, QLatin1String(c.entity));
        EXPECT_EQ(m.rec->MulAbrev.left(2), QLatin1String(c.continent));
        EXPECT_EQ(m.rec->CQZone, QLatin1String(c.cq));
        EXPECT_EQ(m.rec->ITUzone, QLatin1String(c.itu));
        EXPECT_EQ(m.key.toUpper(), QString::fromLatin1(c.key).toUpper());
    }
    EXPECT_EQ(prefix::findLongest(table, QStringLiteral("QQ1QQ")).rec, nullptr);
    EXPECT_EQ(prefix::findLongest(table, QString()).rec, nullptr);
}

TEST(PrefixKeyTest, SearchKeysOfOneCallInTheirOrder)
{
    auto keys = [](const QString& call) {
        QStringList k;
        for (int L = static_cast<int>(call.size()); L >= 1; --L)
            k << prefix::searchKey(call, L);
        return k.join(u'|');
    };
    EXPECT_EQ(keys(QStringLiteral("K1AB/VE3")), QStringLiteral("VE3|VE|V|K1AB/|K1AB|K1A|K1|K"));
    EXPECT_EQ(keys(QStringLiteral("VE3/K1AB")), QStringLiteral("K1AB|K1A|K1|K|VE3/|VE3|VE|V"));
    EXPECT_EQ(keys(QStringLiteral("K1AB/M")), QStringLiteral("K1AB/M|K1AB/|K1AB|K1A|K1|K"));
    EXPECT_EQ(keys(QStringLiteral("K1 ")), QStringLiteral("K1 |K1|K"));
}

TEST(WpxPrefixTest, PrefixUpToTheLastDigitBeforeTheLastCharacter)
{
    const std::pair<const char*, const char*> cases[] = {
        {"K1ABC", "K1"},      {"OH2AA", "OH2"},      {"9A1A", "9A1"},   {"1ABC", "1A"},  {"1A0KM", "1A0"},
        {"K1ABC     ", "K1"}, {"W1AW/VE3", "W1"},   {"ABC", ""},        {"K1", ""},
        {"", ""},             {"4U1ITU", "4U1"},
    };
    for (const auto& [call, wpx] : cases)
        EXPECT_EQ(prefix::wpxPrefixOf(QString::fromLatin1(call)), QLatin1String(wpx)) << call;
}

TEST_F(PrefixTableTest, OpeningsAreCountedAndAClosedTableRaises91)
{
    const int before = prefix::PrefixTable::openCount();
    {
        prefix::PrefixTable second;
        second.open(QStringLiteral("prefix.mdb")); // a case-blind match of the name
        EXPECT_EQ(prefix::PrefixTable::openCount(), before + 1);
        EXPECT_NE(second.seek(QStringLiteral("DL")), nullptr);
    }
    EXPECT_EQ(prefix::PrefixTable::openCount(), before);
    prefix::PrefixTable closed;
    try {
        closed.seek(QStringLiteral("DL"));
        FAIL() << "no error";
    } catch (const platform::RuntimeError& e) {
        EXPECT_EQ(e.number(), 91);
    }
    prefix::PrefixTable missing;
    EXPECT_THROW(missing.open(QStringLiteral("NONE.MDB")), platform::RuntimeError);
    EXPECT_FALSE(missing.isOpen());
}

TEST_F(PrefixTableTest, ARewrittenFileIsReadAfresh)
{
    cty::writePrefixDb(QStringLiteral("OTHER.MDB"),
                       cty::parseCsv(QStringLiteral("ZZ,Test,1,EU,1,2,0,0,0,ZZ;\n")).rows);
    prefix::PrefixTable t;
    t.open(QStringLiteral("OTHER.MDB"));
    EXPECT_EQ(t.size(), 1);
    t.close();
    cty::writePrefixDb(QStringLiteral("OTHER.MDB"),
                       cty::parseCsv(QStringLiteral("ZZ,Test,1,EU,1,2,0,0,0,ZZ ZY ZX;\n")).rows);
    t.open(QStringLiteral("OTHER.MDB"));
    EXPECT_EQ(t.size(), 3);
}

} // namespace
