// The rules of the contests of North America where a log shows more than
// its contacts: the ARRL Field Day's power multiplier by what the entry
// says of its power, Winter Field Day's objectives met by a whole log, a
// mobile station worked again in its next county, and the county lists the
// QSO parties read from the program's folder; the RAC Canada Day and
// Canada Winter Contests contact by contact; and how the definitions find
// their rules.
#include "TestSupport.h"

#include "contest/rules/RuleBook.h"
#include "contest/rules/RuleBookCounties.h"

#include "RuleBookTestSupport.h"

#include <gtest/gtest.h>

#include <QFile>

#include <numeric>
#include <vector>

namespace rulebooknorthamericatest {

using rulebook::Contest;
using rulebooktest::CreditCase;
using rulebooktest::expectCredit;
using rulebooktest::kCanada;
using rulebooktest::kUsa;

const rulebook::Station kFieldDayUsa{QStringLiteral("K"), QStringLiteral("NA"), QStringLiteral("291")};

rulebook::Rules naRulesOf(Contest c, std::initializer_list<std::pair<const char*, const char*>> answers = {},
                        const char* ownState = "CT")
{
    rulebook::Rules r;
    r.contest = c;
    r.own = kFieldDayUsa;
    r.ownLocation = QLatin1String(ownState);
    for (const auto& [tag, value] : answers)
        r.ownAnswers.insert(QLatin1String(tag), QLatin1String(value));
    return r;
}

rulebook::Contact naContact(const char* call, const char* band, const char* mode, const char* sentClass,
                                  const char* section)
{
    rulebook::Contact c;
    c.call = QLatin1String(call);
    c.band = QLatin1String(band);
    c.mode = QLatin1String(mode);
    c.station = kFieldDayUsa;
    c.location = QLatin1String(section);
    c.fields.insert(QStringLiteral("INFO"), QLatin1String(sentClass));
    return c;
}

struct PowerCase
{
    const char* power;
    const char* sentClass;
    const char* source;
    double factor;
};

void PrintTo(const PowerCase& c, std::ostream* os) { *os << c.power << " " << c.sentClass << " " << c.source; }

class FieldDayPowerTest : public ::testing::TestWithParam<PowerCase>
{};

// One CW contact (2 points) scored by the entry's answers: the score is the
// points times the multiplier, which the power box shows.
TEST_P(FieldDayPowerTest, ThePointsAreMultipliedByTheEntrysPowerMultiplier)
{
    const PowerCase& p = GetParam();
    const rulebook::Rules r =
        naRulesOf(Contest::ArrlFieldDay, {{"CATEGORY-POWER", p.power}, {"SENT7", p.sentClass}, {"FD-POWER-SOURCE", p.source}});
    rulebook::Tally t;
    t.add(r, naContact("K2XQA", "20", "CW", "1D", "ENY"));
    const rulebook::ScoreLine line = rulebook::lineOf(t);
    EXPECT_EQ(line.points, 2);
    EXPECT_EQ(line.factor, p.factor);
    EXPECT_EQ(line.score, 2 * p.factor);
}

INSTANTIATE_TEST_SUITE_P(Entries, FieldDayPowerTest,
                         ::testing::Values(PowerCase{"HIGH", "2A", "GENERATOR", 1},     // above 100 W
                                           PowerCase{"LOW", "2A", "BATTERY", 2},        // up to 100 W
                                           PowerCase{"QRP", "1B", "BATTERY", 5},        // 5 W off the mains
                                           PowerCase{"QRP", "1B", "SOLAR", 5},
                                           PowerCase{"QRP", "1B", "GENERATOR", 2},      // 5 W from a generator
                                           PowerCase{"QRP", "1B", "COMMERCIAL", 2},     // 5 W from the mains
                                           PowerCase{"QRP", "1B", "", 2},               // the source not given
                                           PowerCase{"QRP", "1D", "BATTERY", 2},        // Class D is on the mains
                                           PowerCase{"", "2A", "", 1}));                // no category given

// Three contacts on each of twelve bands in two modes: the objective of six
// bands is met by the third contact on the sixth band, that of twelve by
// the third on the twelfth, and two modes by the first of the second mode.
TEST(WinterFieldDayObjectives, AreMetByTheContactThatCompletesThem)
{
    const rulebook::Rules r = naRulesOf(Contest::WinterFieldDay);
    const char* const bands[] = {"160", "80", "40", "20", "15", "10", "6", "2", "220", "440", "35", "23"};
    rulebook::Tally t;
    std::vector<int> gains;
    int n = 0;
    for (const char* band : bands)
        for (int i = 0; i < 3; ++i) {
            const QString call = QStringLiteral("W1XQ%1").arg(QChar(u'A' + n % 26)) + QString::number(n / 26);
            const rulebook::Contact c = naContact(call.toLatin1().constData(), band, n == 1 ? "PH" : "CW",
                                                         "1O", "CT");
            ++n;
            // What the entry screen shows before the save is what the save adds.
            const int previewed = t.preview(r, c).objectives;
            const int added = t.add(r, c).objectives;
            EXPECT_EQ(previewed, added) << band;
            gains.push_back(added);
        }
    EXPECT_EQ(gains[1], 2) << "a second mode";
    EXPECT_EQ(gains[17], 6) << "the third contact on the sixth band";
    EXPECT_EQ(gains[35], 6) << "the third contact on the twelfth band";
    EXPECT_EQ(std::accumulate(gains.begin(), gains.end(), 0), 14);
    const rulebook::ScoreLine line = rulebook::lineOf(t);
    EXPECT_EQ(line.points, 2 * 35 + 1);
    EXPECT_EQ(line.multipliers, 15);
    EXPECT_EQ(line.score, (2 * 35 + 1) * 15);
    EXPECT_EQ(rulebook::partsOf(line).toStdString(), "objectives 14 + 1");
}

// A mobile station moves on: in its next county it is a new station, in the
// same county again a dupe; a fixed station keeps its one county.
TEST(MobileStations, AreNewInEachCountyTheySend)
{
    rulebook::Rules r = naRulesOf(Contest::OhioQsoParty, {}, "CT");
    rulebook::Contact c = naContact("K8XQB/M", "20", "CW", "", "FRAN");
    rulebook::Tally t;
    EXPECT_FALSE(t.add(r, c).dupe);
    EXPECT_TRUE(t.isDupe(r, c));
    c.location = QStringLiteral("DELA");
    EXPECT_FALSE(t.isDupe(r, c));
    EXPECT_FALSE(t.add(r, c).dupe);
    c.location = QStringLiteral("FRAN");
    EXPECT_TRUE(t.add(r, c).dupe);
}

const CreditCase kCredits[] = {
    // RAC: Canada 10, a RAC official station 20, the rest 2; the province
    // a Canadian station sends, per band and mode.
    {"RAC, a province", Contest::RacCanada, kUsa, {"VE3XQA", "20", "CW", kCanada, {{"PREFIX", "on"}}}, true, 10,
     {"location:20|CW|ON"}},
    {"RAC, a RAC official station", Contest::RacCanada, kUsa, {"VE7RAC", "40", "PH", kCanada, {{"PREFIX", "BC"}}}, true,
     20, {"location:40|PH|BC"}},
    {"RAC, a Canadian station at sea sends a serial", Contest::RacCanada, kCanada,
     {"VE0XQA", "20", "CW", kCanada, {{"PREFIX", "12"}}}, true, 10, {}},
    {"RAC, an abbreviation no longer listed", Contest::RacCanada, kUsa,
     {"VE2XQA", "20", "CW", kCanada, {{"PREFIX", "PQ"}}}, true, 10, {}},
    {"RAC, outside Canada", Contest::RacCanada, kCanada, {"W1XQA", "15", "PH", kUsa, {{"PREFIX", "12"}}}, true, 2, {}},
    {"RAC, 2 m", Contest::RacCanada, kCanada, {"VE3XQA", "2", "PH", kCanada, {{"PREFIX", "ON"}}}, true, 10,
     {"location:2|PH|ON"}},
    {"RAC, no RTTY", Contest::RacCanada, kUsa, {"VE3XQA", "20", "RY", kCanada, {{"PREFIX", "ON"}}}, false, 0, {}},
};

class RuleBookNorthAmericaCredit : public ::testing::TestWithParam<CreditCase>
{
};

TEST_P(RuleBookNorthAmericaCredit, PointsAndMultipliersFollowTheRules) { expectCredit(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Cases, RuleBookNorthAmericaCredit, ::testing::ValuesIn(kCredits));

// The shipped definitions and the Cabrillo identifiers find their rules; the
// county hunters' CW contest, which borrows the U.S. Counties QSO Party's
// identifier, is not scored by them.
TEST(NorthAmericanContests, AreFoundByNameAndIdentifier)
{
    const struct
    {
        const char* name;
        const char* cabrillo;
        Contest contest;
    } cases[] = {
        {"ARRL Field Day", "ARRL-FD", Contest::ArrlFieldDay},
        {"Our Field Day", "ARRL-FD", Contest::ArrlFieldDay},
        {"Winter Field Day", "WFD", Contest::WinterFieldDay},
        {"North American QSO Party CW", "NAQP-CW", Contest::NaqpCw},
        {"north american qso party ssb", "", Contest::NaqpSsb},
        {"NAQP RTTY copy", "NAQP-RTTY", Contest::NaqpRtty},
        {"North American Sprint CW", "NA-SPRINT-CW", Contest::NaSprintCw},
        {"North American Sprint SSB", "NA-SPRINT-SSB", Contest::NaSprintSsb},
        {"New England QSO Party", "NEQP", Contest::NewEnglandQsoParty},
        {"Ohio QSO Party", "OH-QSO-PARTY", Contest::OhioQsoParty},
        {"OhQP", "MRRC-OHQP", Contest::OhioQsoParty},
        {"U.S. Counties QSO Party", "US-COUNTIES-QSO", Contest::UsCountiesQsoParty},
        {"MARAC County Hunters Contest", "US-COUNTIES-QSO", Contest::None},
        {"RAC Canada Day Contest", "CANADA-DAY", Contest::RacCanada},
        {"RAC Canada Winter Contest", "CANADA-WINTER", Contest::RacCanada},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rulebook::contestOf(QLatin1String(c.name), QLatin1String(c.cabrillo)), c.contest)
            << c.name << " / " << c.cabrillo;
}

class CountyListsTest : public qvktest::ProgramFolderTest
{};

// The award database's counties by their names, whatever the letter case,
// blanks and stops; the list follows the file once it changed.
TEST_F(CountyListsTest, TheAwardDatabasesCountiesAreFoundByTheirNames)
{
    ASSERT_TRUE(QFile::copy(QStringLiteral(QVK_DATA_DIR "/AWARDS.MDB"), QStringLiteral("AWARDS.MDB")));
    using rulebook::counties::usCountyOf;
    EXPECT_EQ(usCountyOf(QStringLiteral("md"), QStringLiteral("St. Mary's")).toStdString(), "MD|STMARYS");
    EXPECT_EQ(usCountyOf(QStringLiteral("MD"), QStringLiteral("ST MARYS")).toStdString(), "MD|STMARYS");
    EXPECT_EQ(usCountyOf(QStringLiteral("AK"), QStringLiteral("Anchorage Municipality")).toStdString(),
              "AK|ANCHORAGEMUNICIPALITY");
    EXPECT_EQ(usCountyOf(QStringLiteral("VA"), QStringLiteral("Richmond city")).toStdString(), "VA|RICHMONDCITY");
    EXPECT_EQ(usCountyOf(QStringLiteral("PA"), QStringLiteral("St. Mary's")), QString()) << "another state's county";
    EXPECT_EQ(usCountyOf(QStringLiteral("TX"), QStringLiteral("Nowhere")), QString());
    EXPECT_EQ(usCountyOf(QStringLiteral("DX"), QString()), QString());
    // The file replaced by one that lacks the counties: none is found any more.
    ASSERT_TRUE(QFile::remove(QStringLiteral("AWARDS.MDB")));
    writeFile(QStringLiteral("AWARDS.MDB"), "not a database");
    EXPECT_EQ(usCountyOf(QStringLiteral("MD"), QStringLiteral("St. Mary's")), QString());
}

// A party's multiplier list: the abbreviation from column 25, its state
// after it; a county sent with a blank is the same county.
TEST_F(CountyListsTest, APartysCountiesAreTheAbbreviationsOfItsList)
{
    writeFile(QStringLiteral("neqp.dat"), "Hartford                HARCT       CT\r\n"
                                          "Worcester               WORMA       MA\r\n");
    using rulebook::counties::partyCountyOf;
    EXPECT_EQ(partyCountyOf(QStringLiteral("NEQP.DAT"), QStringLiteral("harct")).toStdString(), "HARCT");
    EXPECT_EQ(partyCountyOf(QStringLiteral("NEQP.DAT"), QStringLiteral("HAR CT")).toStdString(), "HARCT");
    EXPECT_EQ(rulebook::counties::partyCountyState(QStringLiteral("NEQP.DAT"), QStringLiteral("WORMA")).toStdString(),
              "MA");
    EXPECT_EQ(partyCountyOf(QStringLiteral("NEQP.DAT"), QStringLiteral("HAR")), QString()) << "the state belongs to it";
    EXPECT_EQ(partyCountyOf(QStringLiteral("NEQP.DAT"), QStringLiteral("Hartford")), QString()) << "a name is none";
    EXPECT_EQ(partyCountyOf(QStringLiteral("MISSING.DAT"), QStringLiteral("HARCT")), QString());
}

} // namespace rulebooknorthamericatest
