// Entity, zones and continent of a call, the Russian and Ukrainian blocks and
// the home class of the own call.
#include "contest/ContestTestSupport.h"

#include "contest/lookup/CallEntity.h"
#include "contest/lookup/CtyImport.h"
#include "contest/lookup/LookupState.h"
#include "contest/lookup/PrefixTable.h"
#include "core/Kestrion.h"
#include "entry/EntryState.h"

#include <QFile>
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

prefix::CountryRecord exact(const char* call, const char* entity)
{
    prefix::CountryRecord r = rec(call, entity, "NA", "8", "11");
    r.Call = r.Prefix;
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
                        rec("VK", "VK", "OC", "30", "59"), exact("K1XX", "VP2E"), exact("VE3/K1XX", "UA")});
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

// The look-up key of a call written with a "/": operating suffixes go, a
// lone area digit replaces the call's own, and of two parts the prefix
// rather than the call decides.
TEST(CallEntityKey, TheKeyIsThePartThatTellsWhereTheStationIs)
{
    const struct
    {
        const char* call;
        bool whole;
        const char* key;
    } rows[] = {
        {"w1abc", false, "W1ABC"},
        {" W1ABC    ", false, "W1ABC"},       // the padded call of the look-up
        {"W1ABC/P", false, "W1ABC"},
        {"VE3ABC/M", false, "VE3ABC"},
        {"K1ABC/MM", false, "K1ABC"},
        {"K1ABC/AM", false, "K1ABC"},
        {"DL1ABC/QRP", false, "DL1ABC"},
        {"W1ABC/A", false, "W1ABC"},
        {"W1ABC/B", false, "W1ABC"},
        {"W1ABC/P/QRP", false, "W1ABC"},
        {"WT2P/9", false, "WT9"},             // the area digit replaces the call's
        {"JA1ABC/6", false, "JA6"},
        {"K1ZW/4/P", false, "K4"},
        {"2E0ABC/7", false, "2E7"},
        {"DL/W1ABC", false, "DL"},            // a prefix without a digit
        {"EA8/DL1ABC", false, "EA8"},         // a prefix that ends in its digit
        {"KH6/W1ABC", false, "KH6"},
        {"OH0/DL1ABC", false, "OH0"},
        {"W1ABC/VE3", false, "VE3"},          // the prefix after the call
        {"DL1ABC/EA8", false, "EA8"},
        {"VK9X/W1ABC", false, "VK9X"},        // both shaped like calls: the shorter
        {"W1AW/VP2E", false, "VP2E"},         // ... or the one with fewer letters at its end
        {"VP2E/W1AW", false, "VP2E"},
        {"VK9N/RA1T", false, "VK9N"},         // alike in shape: the first, the place
        {"VK9X/TI3Z", false, "VK9X"},
        {"VK9X/NI6W/P", false, "VK9X"},       // ... with an operating suffix after them
        {"4L/DL2JRM", false, "4L"},
        {"9A/F4IEY", false, "9A"},
        {"DL/W1ABC/P", false, "DL"},
        {"3A/4Z5KJ/LH", false, "3A"},         // a third part is a suffix
        {"DL1ABC/", false, "DL1ABC"},         // typed so far
        {"PJ4/K1ABC", true, "PJ4/K1ABC"},     // the Dutch Kingdom contests: as written
        {"W1ABC/P", true, "W1ABC/P"},
        {"", false, ""},
        {"/P", false, ""},
    };
    for (const auto& r : rows)
        EXPECT_EQ(callentity::searchCall(QLatin1String(r.call), r.whole), QLatin1String(r.key)) << r.call;
    EXPECT_TRUE(callentity::wholeCallContest(QStringLiteral("dutch kingdom contest")));
    EXPECT_FALSE(callentity::wholeCallContest(QStringLiteral("CQ WPX Contest")));
}

// The WPX prefix of the CQ WPX rules.
TEST(CallEntityWpx, PrefixOfTheWpxRules)
{
    const std::pair<const char*, const char*> rows[] = {
        {"N1XYZ", "N1"},        {"W1AW", "W1"},         {"W1AW/P", "W1"},       {"K1ZW/4", "K4"},
        {"DL/ON4RT", "DL0"},    {"SP9/DL2KQ", "SP9"},   {"OH0/SM5JX", "OH0"},   {"KH6/W2GD", "KH6"},
        {"N8BJQ/KH9", "KH9"},   {"PA/N8BJQ", "PA0"},    {"HG19ABC", "HG19"},    {"LY1000A", "LY1000"},
        {"2E0ABC", "2E0"},      {"9A1A", "9A1"},        {"4X4AB", "4X4"},       {"OEM2XYZ", "OEM2"},
        {"RAEM", "RA0"},        {"4L/DL2JRM", "4L0"},   {"9A/F4IEY", "9A0"},    {"VK9X/W1ABC", "VK9"},
        {"WT2P/9", "WT9"},      {"w1aw/mm", "W1"},      {"K1ABC     ", "K1"},   {"DL1ABC/", "DL1"},
        {"", ""},               {"/P", ""},
    };
    for (const auto& [call, wpx] : rows)
        EXPECT_EQ(callentity::wpxPrefix(QString::fromLatin1(call)), QLatin1String(wpx)) << call;
    // Asked in turn with other calls, as the look-up and the scoring of one
    // contact after another ask, each call keeps its own prefix: "K1ZW/4"
    // after "K1ZW", "W1AW/3" after "W1AW", the padded call after the typed one.
    const std::pair<const char*, const char*> turns[] = {
        {"K1ZW", "K1"},        {"K1ZW/4", "K4"},     {"K1ZW", "K1"},      {"w1aw/mm", "W1"},    {"W1AW", "W1"},
        {"W1AW/3", "W3"},      {"DL/ON4RT", "DL0"},  {"ON4RT", "ON4"},    {"K1ABC     ", "K1"}, {"K1ABC/2   ", "K2"},
        {"K1ABC/2", "K2"},     {"", ""},             {"K1ABC", "K1"},     {"K1ZW/4", "K4"},     {"K1ZW", "K1"},
    };
    for (size_t i = 0; i < std::size(turns); ++i)
        for (const size_t asked : {i, i == 0 ? i : i - 1, i})
            EXPECT_EQ(callentity::wpxPrefix(QString::fromLatin1(turns[asked].first)),
                      QLatin1String(turns[asked].second))
                << turns[asked].first << " asked after " << turns[i].first;
}

// The whole-call reading belongs to the Dutch Kingdom contests alone, however
// the names follow each other and whatever their case.
TEST(CallEntityKey, OnlyTheDutchKingdomContestsReadTheWholeCall)
{
    const std::pair<const char*, bool> turns[] = {
        {"Dutch Kingdom DX", true},   {"CQ WPX Contest", false}, {"dutch kingdom contest", true},
        {"DUTCH KINGDOM CONTEST", true}, {"", false},           {"Dutch Kingdom DX", true},
        {"Dutch Kingdo", false},      {"Dutch Kingdom DX", true}, {"CQ World Wide DX Contest", false},
    };
    for (const auto& [name, whole] : turns)
        EXPECT_EQ(callentity::wholeCallContest(QString::fromLatin1(name)), whole) << name;
}

TEST_F(CallEntityTest, LongestHeldPrefixOfTheKeyWinsForEveryCallIncludingV)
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
        {"DL/W1ABC", "", "DL"},
        {"W1ABC/VP2E", "", "VP2E"},
        {"DL/W1ABC", "Dutch Kingdom DX", "DL"},
        {"PJ4/K1ABC", "dutch kingdom contest", "PJ4"},
        {"K1XX", "", "VP2E"},          // a call listed exactly
        {"K1XX/P", "", "VP2E"},
        {"K1XXA", "", "K"},            // ... is no prefix of a longer call
        {"DL/K1XX", "", "DL"},
        {"VE3/K1XX", "", "UA"},        // listed exactly with its slash: that row wins
        {"ZZ9ZZ", "", ""},
        {"", "", ""},
    };
    for (const auto& r : rows) {
        const callentity::Match m = callentity::lookUp(table, QLatin1String(r.call),
                                                       callentity::wholeCallContest(QLatin1String(r.contest)));
        EXPECT_EQ(m.rec ? m.rec->Entity : QString(), QLatin1String(r.entity)) << r.call << " " << r.contest;
    }
}

// The prefix table the program ships, made from the country file: real
// calls, portable forms of every kind and calls the file lists exactly,
// with the entity, zones and continent each must give.
TEST_F(CallEntityTest, RealCallsGetTheirEntityZonesAndContinent)
{
    table.close();
    prefix::PrefixTable::clearCache();
    QFile::remove(QStringLiteral("PREFIX.MDB"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(QVK_DATA_DIR "/PREFIX.MDB"), QStringLiteral("PREFIX.MDB")));
    table.open(QStringLiteral("PREFIX.MDB"));
    const struct
    {
        const char* call;
        const char* entity;
        const char* cq;
        const char* itu;
        const char* continent;
    } rows[] = {
        {"DL/W1ABC", "DL", "14", "28", "EU"},      // Germany, not the USA
        {"EA8/DL1ABC", "EA8", "33", "36", "AF"},   // Canary Islands, not Germany
        {"KH6/W1ABC", "KH6", "31", "61", "OC"},
        {"OH0/DL1ABC", "OH0", "15", "18", "EU"},   // Aland Islands
        {"VK9X/W1ABC", "VK9X", "29", "54", "OC"},  // Christmas Island
        {"VK9N/RA1T", "VK9N", "32", "60", "OC"},   // Norfolk Island, not Russia
        {"VK9X/TI3Z", "VK9X", "29", "54", "OC"},   // Christmas Island, not Costa Rica
        {"VK9X/NI6W/P", "VK9X", "29", "54", "OC"}, // ... not the United States
        {"4L/DL2JRM", "4L", "21", "29", "AS"},     // Georgia
        {"9A/F4IEY", "9A", "15", "28", "EU"},      // Croatia
        {"SP9/DL2KQ", "SP", "15", "28", "EU"},
        {"DL/ON4RT", "DL", "14", "28", "EU"},
        {"W1ABC/VE3", "VE", "4", "4", "NA"},
        {"W2ABC", "K", "5", "8", "NA"},
        {"W2ABC/9", "K", "4", "8", "NA"},          // the 9th call area: zone 4
        {"WT2P/9", "K", "4", "8", "NA"},
        {"JA1ABC/6", "JA", "25", "45", "AS"},
        {"DL1ABC/P", "DL", "14", "28", "EU"},
        {"W8ABC", "K", "4", "8", "NA"},
        {"W8EHH", "K", "5", "8", "NA"},            // listed exactly with its own zone
        {"W8EHH/P", "K", "5", "8", "NA"},
        {"KL7TKF", "KL", "1", "1", "NA"},          // Alaska: KL7T is a station, not a prefix
        {"KL7T", "K", "3", "6", "NA"},
        {"KL7AB", "K", "3", "6", "NA"},            // listed exactly as a station of the lower 48
        {"KL7ABC", "KL", "1", "1", "NA"},          // Alaska's own zones
        {"N2NL/MM", "K", "7", "8", "NA"},
        {"3A/4Z5KJ/LH", "3A", "14", "27", "EU"},   // listed exactly with its slashes
        {"AH6ZZ", "KH6", "31", "61", "OC"},
        {"ON4RT", "ON_", "14", "27", "EU"},        // entity codes that are also states
        {"OH2AA", "OH_", "15", "18", "EU"},
        {"CT1AA", "CT_", "14", "37", "EU"},
        {"W1AW", "K", "5", "8", "NA"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.call);
        const callentity::Match m = callentity::lookUp(table, QLatin1String(r.call));
        ASSERT_NE(m.rec, nullptr);
        EXPECT_EQ(m.rec->Entity, QLatin1String(r.entity));
        EXPECT_EQ(m.rec->CQZone, QLatin1String(r.cq));
        EXPECT_EQ(m.rec->ITUzone, QLatin1String(r.itu));
        EXPECT_EQ(m.rec->CONT, QLatin1String(r.continent));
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
        {"W2XYZ/4", off, "W4"},    {"JA1ABC/6", all, "JA6"},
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

namespace {

// "/MM" as a part after the call marks a maritime-mobile station.
TEST(CallEntity, MaritimeMobileIsTheMmPart)
{
    const struct
    {
        const char* call;
        bool mm;
    } cases[] = {{"W1AW/MM", true}, {"w1aw/mm", true}, {"DL1ABC/MM/QRP", true}, {"W1AW/M", false},
                 {"W1AW/AM", false}, {"MM0ABC", false}, {"MM/W1AW", false},  {"", false}};
    for (const auto& c : cases)
        EXPECT_EQ(callentity::maritimeMobile(QLatin1String(c.call)), c.mm) << c.call;
}

} // namespace
