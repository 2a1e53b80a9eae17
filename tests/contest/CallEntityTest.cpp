// Entity, zones and continent of a call, the Russian and Ukrainian blocks and
// the home class of the own call.
#include "ContestTestSupport.h"

#include "contest/CallEntity.h"
#include "contest/CtyImport.h"
#include "contest/LookupState.h"
#include "contest/PrefixTable.h"
#include "core/Kestrion.h"
#include "entry/EntryState.h"

#include <QLineEdit>

namespace {

prefix::CountryRecord rec(const char* key, const char* entity, const char* mult, const char* cq, const char* itu)
{
    prefix::CountryRecord r;
    r.Prefix = QLatin1String(key);
    r.Entity = QLatin1String(entity);
    r.MulAbrev = QLatin1String(mult);
    r.CQZone = QLatin1String(cq);
    r.ITUzone = QLatin1String(itu);
    return r;
}

// A small table: a few prefixes of three and four characters over shorter
// ones, Canada under "VE", and a record "P" that a portable suffix must never
// reach.
void writeTable()
{
    cty::writePrefixDb(QStringLiteral("PREFIX.MDB"),
                       {rec("K", "K", "NA", "5", "8"), rec("W", "K", "NA", "5", "8"), rec("VE", "VE", "NA", "5", "9"),
                        rec("VA", "VE", "NA", "5", "9"), rec("UA", "UA", "EU", "16", "29"),
                        rec("UA9", "UA9", "AS", "17", "30"), rec("UA9X", "UA9X", "AS", "18", "31"),
                        rec("VP2E", "VP2E", "NA", "8", "11"), rec("P", "P4", "SA", "9", "11"),
                        rec("PJ4", "PJ4", "SA", "9", "11"), rec("DL", "DL", "EU", "14", "28"),
                        rec("VK", "VK", "OC", "30", "59")});
}

class CallEntityTest : public contesttest::ContestFolderTest
{
protected:
    void SetUp() override
    {
        ContestFolderTest::SetUp();
        writeTable();
        table.open(QStringLiteral("PREFIX.MDB"));
    }
    void TearDown() override
    {
        table.close();
        prefix::PrefixTable::clearCache();
        ContestFolderTest::TearDown();
    }
    prefix::PrefixTable table;
};

}  // namespace

TEST(CallEntityKey, OperatingSuffixesAreNeverTheKeyAndAForeignPrefixGivesWayToTheCall)
{
    const struct
    {
        const char* call;
        bool whole;
        const char* key;
    } rows[] = {
        {"w1abc", false, "W1ABC"},      {"W1ABC/P", false, "W1ABC"},   {"VE3ABC/M", false, "VE3ABC"},
        {"K1ABC/MM", false, "K1ABC"},   {"K1ABC/AM", false, "K1ABC"},  {"DL1ABC/QRP", false, "DL1ABC"},
        {"W1ABC/4", false, "W1ABC"},    {"W1ABC/P/QRP", false, "W1ABC"}, {"DL/W1ABC", false, "W1ABC"},
        {"W1ABC/VE3", false, "VE3"},    {"DL/W1ABC/P", false, "W1ABC"}, {"PJ4/K1ABC", true, "PJ4/K1ABC"},
        {"W1ABC/P", true, "W1ABC/P"},   {"", false, ""},                {"/P", false, ""},
        {"VP2E/ABCDEFGHIJKL", false, "ABCDEFGHIJ"},
    };
    for (const auto& r : rows)
        EXPECT_EQ(callentity::searchCall(QLatin1String(r.call), r.whole), QLatin1String(r.key)) << r.call;
}

TEST_F(CallEntityTest, LongestHeldPrefixWinsForEveryCallIncludingV)
{
    const struct
    {
        const char* call;
        const char* contest;
        const char* entity; // "" = no record
    } rows[] = {
        {"UA9ABC", "", "UA9"},         // three characters held, four not
        {"UA9XYZ", "", "UA9X"},        // four characters beat three
        {"UA3ABC", "", "UA"},
        {"VE3ABC", "", "VE"},          // calls beginning with V get their entity
        {"VA7XX", "", "VE"},
        {"VP2EAA", "", "VP2E"},
        {"VK2ABC/P", "", "VK"},
        {"W1ABC/P", "", "K"},          // never the record "P"
        {"K1ABC/4", "", "K"},
        {"DL/W1ABC", "", "K"},
        {"DL/W1ABC", "Dutch Kingdom DX", "DL"},
        {"PJ4/K1ABC", "dutch kingdom contest", "PJ4"},
        {"ZZ9ZZ", "", ""},
        {"", "", ""},
    };
    for (const auto& r : rows) {
        const auto found = callentity::findEntity(table, QLatin1String(r.call), QLatin1String(r.contest));
        EXPECT_EQ(found ? found->Entity : QString(), QLatin1String(r.entity)) << r.call << " " << r.contest;
    }
}

TEST(CallEntityBlocks, RussianAndUkrainianBlocks)
{
    for (const char* yes : {"UA3ABC", "RZ9X", "EM5A", "4U1ITU", "UR5AA", "RU1A", "EO1", "UI8A"})
        EXPECT_EQ(callentity::checkRA(QLatin1String(yes)), QLatin1String("Yes")) << yes;
    for (const char* no : {"RL1A", "RQ1A", "RR1A", "UN7A", "UU1A", "UJ8A", "U", "", "ua3abc", "K1ABC"})
        EXPECT_EQ(callentity::checkRA(QLatin1String(no)), QLatin1String("No")) << no;
}

TEST(CallEntityHome, ClassAndCallAreaOfTheOwnCall)
{
    const callentity::HomeSwitches off;
    const callentity::HomeSwitches all{true, true, true, true};
    const struct
    {
        const char* call;
        callentity::HomeSwitches sw;
        const char* area;
    } rows[] = {
        {"W2XYZ", off, "W2"},      {"N2XYZ", all, "W2"},     {"AA7AB", off, "W7"},
        {"KH6XX", off, ""},        {"KH6XX", callentity::HomeSwitches{}, ""},
        {"A61AB", all, ""},        {"7K1ABC", all, "JA7"},   {"JA1ABC", off, ""},
        {"7X2AB", all, ""},        {"8P6AB", all, ""},       {"VA3ABC", all, "VE3"},
        {"VA3ABC", off, ""},       {"VK2ABC", {false, true, false, false}, ""},
        {"VK2ABC", {false, false, true, false}, "VK2"},      {"CY0A", all, "VE0"},
        {"XJ1A", all, "VE1"},      {"ZK1AA", all, "ZL1"},    {"ZL2AB", {false, false, false, true}, "ZL2"},
        {"WABC", all, ""},         {"", all, ""},            {"DL1ABC", all, ""},
    };
    for (const auto& r : rows)
        EXPECT_EQ(callentity::homeCallArea(QLatin1String(r.call), r.sw), QLatin1String(r.area)) << r.call;
}

TEST_F(CallEntityTest, MainWindowSpreadsTheRecordIntoItsFields)
{
    Kestrion k;
    // Found with the empty switch: every field, the prefix box too.
    k.GetEntity(QStringLiteral("ua9xyz/p"), QString());
    EXPECT_EQ(k.Prefix->text(), QLatin1String("UA9X"));
    EXPECT_EQ(k.Entity->text(), QLatin1String("UA9X"));
    EXPECT_EQ(WorkedEntity, QLatin1String("UA9X"));
    EXPECT_EQ(QsoCols[25], QLatin1String("UA9X"));
    EXPECT_EQ(QsoCols[51], QLatin1String("AS"));
    EXPECT_EQ(k.Text2->text(), QLatin1String("31"));
    EXPECT_EQ(k.Text4->text(), QLatin1String("18"));

    // "FILL", the number 0, or an entry under way: the prefix box stays.
    k.GetEntity(QStringLiteral("VE3ABC"), QStringLiteral("FILL"));
    EXPECT_EQ(k.Prefix->text(), QLatin1String("UA9X"));
    EXPECT_EQ(k.Entity->text(), QLatin1String("VE"));
    k.GetEntity(QStringLiteral("DL1AA"), 0);
    EXPECT_EQ(k.Prefix->text(), QLatin1String("UA9X"));
    EXPECT_EQ(k.Entity->text(), QLatin1String("DL"));
    EntryActive = 1;
    k.GetEntity(QStringLiteral("VK2ABC"), QString());
    EXPECT_EQ(k.Prefix->text(), QLatin1String("UA9X"));
    EXPECT_EQ(k.Entity->text(), QLatin1String("VK"));
}

TEST_F(CallEntityTest, CallNotInTheTableFallsToTheCountryTestsAndWritesNoField)
{
    Kestrion k;
    k.Entity->setText(QStringLiteral("OLD"));
    k.Text2->setText(QStringLiteral("1"));
    // A table without the US prefixes: a US call is found by the country test.
    cty::writePrefixDb(QStringLiteral("PREFIX2.MDB"), {rec("DL", "DL", "EU", "14", "28")});
    table.close();
    QFile::remove(QStringLiteral("PREFIX.MDB"));
    QFile::rename(QStringLiteral("PREFIX2.MDB"), QStringLiteral("PREFIX.MDB"));
    prefix::PrefixTable::clearCache();

    k.GetEntity(QStringLiteral("W1ABC/P"), QString());
    EXPECT_EQ(WorkedEntity, QLatin1String("K"));
    EXPECT_EQ(QsoCols[51], QLatin1String("NA"));
    EXPECT_EQ(k.Entity->text(), QLatin1String("OLD"));
    EXPECT_EQ(k.Text2->text(), QLatin1String("1"));

    // No test answers Yes: nothing changes at all.
    WorkedEntity = QStringLiteral("DL");
    QsoCols[51] = QStringLiteral("EU");
    k.GetEntity(QStringLiteral("ZZ9ZZ"), QString());
    EXPECT_EQ(WorkedEntity, QLatin1String("DL"));
    EXPECT_EQ(QsoCols[51], QLatin1String("EU"));

    // A missing prefix table changes nothing either.
    QFile::remove(QStringLiteral("PREFIX.MDB"));
    prefix::PrefixTable::clearCache();
    k.GetEntity(QStringLiteral("UA3ABC"), QString());
    EXPECT_EQ(k.Entity->text(), QLatin1String("OLD"));
}
