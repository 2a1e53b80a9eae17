// The published rules of the four contests the rule book scores, contact by
// contact: points by where the two stations are, the multipliers each
// contact offers, and a log's tally with its dupes and its score line.
#include "contest/rules/RuleBook.h"
#include "contest/rules/RuleBookScoring.h"
#include "contest/rescan/Rescan.h"
#include "RuleBookTestSupport.h"

#include <gtest/gtest.h>

#include <ostream>

namespace rulebookcontactstest {

using rulebook::Contact;
using rulebook::Contest;
using rulebook::Kind;
using rulebook::Rules;
using rulebook::Station;

const Station kUsa{QStringLiteral("K"), QStringLiteral("NA")};
const Station kCanada{QStringLiteral("VE"), QStringLiteral("NA")};
const Station kMexico{QStringLiteral("XE"), QStringLiteral("NA")};
const Station kAlaska{QStringLiteral("KL"), QStringLiteral("NA")};
const Station kGermany{QStringLiteral("DL"), QStringLiteral("EU")};
const Station kFrance{QStringLiteral("F"), QStringLiteral("EU")};
const Station kJapan{QStringLiteral("JA"), QStringLiteral("AS")};
const Station kHawaii{QStringLiteral("KH6"), QStringLiteral("OC")};
const Station kSicily{QStringLiteral("IT9"), QStringLiteral("EU"), QStringLiteral("248")};
const Station kItaly{QStringLiteral("I"), QStringLiteral("EU"), QStringLiteral("248")};

Rules rulesOf(Contest c, const Station& own)
{
    Rules r;
    r.contest = c;
    r.own = own;
    return r;
}

Contact contact(const char* call, const char* band, const Station& where, const char* zone = "",
                const char* location = "", const char* prefix = "")
{
    return {QLatin1String(call), QLatin1String(band), where, QLatin1String(zone), QLatin1String(location),
            QLatin1String(prefix)};
}

using rulebooktest::offered;

// A definition is known by its Cabrillo identifier, whatever it is named;
// without one, by the shipped definition's name.
TEST(RuleBook, ContestsAreFoundByTheirRuleFamily)
{
    const struct
    {
        const char* name;
        const char* cabrillo;
        Contest contest;
    } cases[] = {
        {"CQ World Wide DX Contest", "", Contest::CqWorldWide},
        {"cq wpx contest", "", Contest::CqWpx},
        {"ARRL DX Contest DX (Non DX)", "", Contest::ArrlDx},
        {" CQ 160 Meter Contest ", "", Contest::Cq160},
        // Copies renamed by the operator, phone and CW.
        {"CQ WW DX CW 2026", "CQ-WW-CW", Contest::CqWorldWide},
        {"My WW phone", "cq-ww-ssb", Contest::CqWorldWide},
        {"WPX 2026", "CQ-WPX-SSB", Contest::CqWpx},
        {"ARRL DX from Europe", " ARRL-DX-SSB ", Contest::ArrlDx},
        {"Top band", "CQ-160-CW", Contest::Cq160},
        // The identifier decides over the name: the RTTY contests of the
        // same sponsor have rules of their own.
        {"CQ World Wide DX Contest", "CQ-WW-RTTY", Contest::CqWwRtty},
        {"CQ WWDX RTTY", "CQ-WW-RTTY", Contest::CqWwRtty},
        {"CQ WPX RTTY", "CQ-WPX-RTTY", Contest::CqWpxRtty},
        {"CQ WW DX CW 2026", "", Contest::None},
        // The ARRL's and the IARU's contests, by identifier or by name.
        {"ARRL 160 Meter Contest", "ARRL-160", Contest::Arrl160},
        {"Sweeps phone", "ARRL-SS-SSB", Contest::ArrlSweepstakes},
        {"ARRL November Sweepstakes", "ARRL-SS-CW", Contest::ArrlSweepstakes},
        {"IARU HF World Championship", "", Contest::IaruHf},
        {"ARRL RTTY Roundup", "ARRL-RTTY", Contest::ArrlRttyRoundup},
        {"arrl ten meter contest", "", Contest::Arrl10},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rulebook::contestOf(QLatin1String(c.name), QLatin1String(c.cabrillo)), c.contest)
            << c.name << " / " << c.cabrillo;
}

TEST(RuleBook, StatesAndProvincesAreThoseOfTheContests)
{
    for (const char* yes : {"CT", "dc", " WY ", "NL", "PE", "NU", "YT", "QC"})
        EXPECT_TRUE(rulebook::isStateOrProvince(QLatin1String(yes))) << yes;
    for (const char* no : {"AK", "HI", "KH6", "", "100", "DX", "K", "PQ"})
        EXPECT_FALSE(rulebook::isStateOrProvince(QLatin1String(no))) << no;
}

struct CreditCase
{
    const char* what;
    Contest contest;
    Station own;
    Contact worked;
    double points;
    QStringList multipliers;
};

void PrintTo(const CreditCase& c, std::ostream* os) { *os << c.what; }

class RuleBookCredit : public ::testing::TestWithParam<CreditCase>
{
};

TEST_P(RuleBookCredit, PointsAndMultipliersFollowTheRules)
{
    const CreditCase& c = GetParam();
    const rulebook::Credit got = rulebook::credit(rulesOf(c.contest, c.own), c.worked);
    EXPECT_TRUE(got.counts);
    EXPECT_EQ(got.points, c.points);
    EXPECT_EQ(offered(got), c.multipliers);
}

QStringList list(std::initializer_list<const char*> items)
{
    QStringList out;
    for (const char* i : items)
        out << QLatin1String(i);
    return out;
}

const CreditCase kCredits[] = {
    // CQ World Wide: 0 / 1 (2 in North America) / 3; zone and country per band.
    {"CQ WW own country", Contest::CqWorldWide, kUsa, contact("K2AB", "20", kUsa, "5"), 0,
     list({"zone:20|5", "country:20|K"})},
    {"CQ WW North America", Contest::CqWorldWide, kUsa, contact("VE3AA", "40", kCanada, "04"), 2,
     list({"zone:40|4", "country:40|VE"})},
    {"CQ WW own continent", Contest::CqWorldWide, kGermany, contact("F5AA", "80", kFrance, "14"), 1,
     list({"zone:80|14", "country:80|F"})},
    {"CQ WW other continent", Contest::CqWorldWide, kUsa, contact("JA1XYZ", "160", kJapan, "25"), 3,
     list({"zone:160|25", "country:160|JA"})},
    {"CQ WW maritime mobile: its zone only", Contest::CqWorldWide, kGermany,
     contact("DL2XYZ/MM", "20", kGermany, "16"), 0, list({"zone:20|16"})},
    {"CQ WW maritime mobile written small, a portable after it", Contest::CqWorldWide, kUsa,
     contact("DL2XYZ/mM/P", "20", kGermany, "14"), 3, list({"zone:20|14"})},
    {"CQ WW mobile and portable calls are no maritime mobiles", Contest::CqWorldWide, kUsa,
     contact("DL2XYZ/M", "20", kGermany, "14"), 3, list({"zone:20|14", "country:20|DL"})},
    {"CQ WW an M call after a portable stroke", Contest::CqWorldWide, kUsa, contact("MM0ABC/P", "20", kGermany, "14"),
     3, list({"zone:20|14", "country:20|DL"})},
    {"CQ WW zone that is none", Contest::CqWorldWide, kUsa, contact("DL1ABC", "20", kGermany, "G"), 3,
     list({"country:20|DL"})},
    {"CQ WW zone nought", Contest::CqWorldWide, kUsa, contact("DL1ABC", "20", kGermany, "0"), 3,
     list({"country:20|DL"})},
    {"CQ WW zone nought nought", Contest::CqWorldWide, kUsa, contact("DL1ABC", "20", kGermany, "00"), 3,
     list({"country:20|DL"})},
    {"CQ WW one-digit zone with a leading nought", Contest::CqWorldWide, kUsa, contact("DL1ABC", "20", kGermany, "07"),
     3, list({"zone:20|7", "country:20|DL"})},
    {"CQ WW zone of a digit and a letter", Contest::CqWorldWide, kUsa, contact("DL1ABC", "20", kGermany, "1A"), 3,
     list({"country:20|DL"})},
    {"CQ WW zone and band padded, the zone signed", Contest::CqWorldWide, kUsa,
     contact("DL1ABC", " 20 ", kGermany, " +5 "), 3, list({"zone:20|5", "country:20|DL"})},
    {"CQ WW zone with a leading nought", Contest::CqWorldWide, kUsa, contact("DL1ABC", "20", kGermany, "010"), 3,
     list({"zone:20|10", "country:20|DL"})},
    {"CQ WW zone 40, the last", Contest::CqWorldWide, kUsa, contact("JA1XYZ", "20", kJapan, "40"), 3,
     list({"zone:20|40", "country:20|JA"})},
    {"CQ WW zone past the last", Contest::CqWorldWide, kUsa, contact("JA1XYZ", "20", kJapan, "41"), 3,
     list({"country:20|JA"})},
    // CQ WPX: own country 1 on every band; 1 / 2 / 3 doubled on 40, 80, 160.
    {"WPX own country on 40 m", Contest::CqWpx, kUsa, contact("K2AB", "40", kUsa, "", "", "K2"), 1,
     list({"prefix:K2"})},
    {"WPX North America on 20 m", Contest::CqWpx, kUsa, contact("XE1ABC", "20", kMexico, "", "", "XE1"), 2,
     list({"prefix:XE1"})},
    {"WPX North America on 40 m", Contest::CqWpx, kUsa, contact("KL7XX", "40", kAlaska, "", "", "KL7"), 4,
     list({"prefix:KL7"})},
    {"WPX own continent on 15 m", Contest::CqWpx, kGermany, contact("F5AA", "15", kFrance, "", "", "F5"), 1,
     list({"prefix:F5"})},
    {"WPX own continent on 80 m", Contest::CqWpx, kGermany, contact("F5AA", "80", kFrance, "", "", "F5"), 2,
     list({"prefix:F5"})},
    {"WPX other continent on 10 m", Contest::CqWpx, kUsa, contact("DL1ABC", "10", kGermany, "", "", "DL1"), 3,
     list({"prefix:DL1"})},
    {"WPX other continent on 160 m", Contest::CqWpx, kUsa, contact("KH6XX", "160", kHawaii, "", "", "KH6"), 6,
     list({"prefix:KH6"})},
    // ARRL DX from the USA: 3 for DX, DXCC entity per band.
    {"ARRL DX Alaska is DX", Contest::ArrlDx, kUsa, contact("KL7XX", "40", kAlaska), 3, list({"country:40|KL"})},
    {"ARRL DX Germany", Contest::ArrlDx, kCanada, contact("DL1ABC", "20", kGermany), 3, list({"country:20|DL"})},
    {"ARRL DX Sicily is Italy", Contest::ArrlDx, kUsa, contact("IT9ABC", "20", kSicily), 3, list({"country:20|#248"})},
    {"ARRL DX maritime mobile: points only", Contest::ArrlDx, kUsa, contact("DL1ABC/MM", "20", kGermany), 3, {}},
    // ARRL DX from the rest of the world: 3 for W/VE, state or province per band.
    {"ARRL DX from Germany, a state", Contest::ArrlDx, kGermany, contact("W1AW", "20", kUsa, "", "ct"), 3,
     list({"location:20|CT"})},
    {"ARRL DX from Germany, DC", Contest::ArrlDx, kGermany, contact("K3ABC", "40", kUsa, "", "DC"), 3,
     list({"location:40|DC"})},
    {"ARRL DX from Japan, a province", Contest::ArrlDx, kJapan, contact("VE3AA", "15", kCanada, "", "ON"), 3,
     list({"location:15|ON"})},
    {"ARRL DX from Germany, no state sent", Contest::ArrlDx, kGermany, contact("W1AW", "20", kUsa, "", "100"), 3,
     {}},
    // CQ 160: 2 / 5 / 10; states, provinces and countries once each.
    {"CQ 160 a state", Contest::Cq160, kUsa, contact("K2AB", "160", kUsa, "", "ny"), 2, list({"location:NY"})},
    {"CQ 160 a province", Contest::Cq160, kUsa, contact("VE3AA", "160", kCanada, "", "ON"), 5,
     list({"location:ON"})},
    {"CQ 160 a state not in the list", Contest::Cq160, kUsa, contact("K2AB", "160", kUsa, "", "XX"), 2, {}},
    {"CQ 160 Alaska's exchange from a US entity is no state", Contest::Cq160, kUsa,
     contact("W7XX", "160", kUsa, "", "AK"), 2, {}},
    {"CQ 160 Alaska is a country", Contest::Cq160, kUsa, contact("KL7XX", "160", kAlaska, "", "AK"), 5,
     list({"country:KL"})},
    {"CQ 160 from Europe, the own country", Contest::Cq160, kGermany, contact("DL2XYZ", "160", kGermany, "", "14"),
     2, list({"country:DL"})},
    {"CQ 160 from Europe, Ohio", Contest::Cq160, kGermany, contact("W8XX", "160", kUsa, "", "OH"), 10,
     list({"location:OH"})},
    {"CQ 160 maritime mobile", Contest::Cq160, kUsa, contact("DL1ABC/MM", "160", kGermany, "", "14"), 5, {}},
};

INSTANTIATE_TEST_SUITE_P(Cases, RuleBookCredit, ::testing::ValuesIn(kCredits));

TEST(RuleBook, ContactsOutsideTheContestBandsEarnNothing)
{
    const struct
    {
        Contest contest;
        const char* band;
        bool counts;
    } cases[] = {{Contest::Cq160, "160", true},         {Contest::Cq160, "20", false},
                 {Contest::Cq160, "80", false},         {Contest::CqWorldWide, "30", false},
                 {Contest::CqWorldWide, "10", true},    {Contest::CqWpx, "17", false},
                 {Contest::CqWpx, " 40 ", true},        {Contest::ArrlDx, "12", false},
                 {Contest::ArrlDx, "160", true},        {Contest::CqWorldWide, "", false}};
    for (const auto& c : cases)
        EXPECT_EQ(rulebook::credit(rulesOf(c.contest, kUsa), contact("DL1ABC", c.band, kGermany, "14", "", "DL1")).counts,
                  c.counts)
            << static_cast<int>(c.contest) << " " << c.band;
}

// A contact in a mode the contest does not score earns nothing: the modes a
// contest scores are those its Cabrillo identifiers name (CQ-WW-CW and
// CQ-WW-SSB: CW and phone); a contest of no named mode scores every mode,
// and the digital contests every digital mode.
TEST(RuleBook, AContactInAModeTheContestDoesNotScoreEarnsNothing)
{
    const struct
    {
        Contest contest;
        const char* mode;
        bool counts;
    } cases[] = {{Contest::CqWorldWide, "FT8", false}, {Contest::CqWorldWide, "RY", false},
                 {Contest::CqWorldWide, "CW", true},   {Contest::CqWorldWide, "PH", true},
                 {Contest::CqWorldWide, "", true},     {Contest::ArrlDx, "FT4", false},
                 {Contest::ArrlDx, "SSB", true},       {Contest::Cq160, "PSK", false},
                 {Contest::Cq160, "CW", true},         {Contest::CqWpx, "FT8", true},
                 {Contest::IaruHf, "FT8", true},       {Contest::IaruHf, "CW", true},
                 {Contest::NaqpCw, "PH", false},       {Contest::NaqpCw, "CW", true},
                 {Contest::CqWwRtty, "RY", true},      {Contest::CqWwRtty, "FT8", true},
                 {Contest::CqWwRtty, "CW", false},     {Contest::ArrlRttyRoundup, "FT8", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.contest)) + " " + c.mode);
        Contact worked = contact("DL1ABC", "20", kGermany, "14", "", "DL1");
        worked.mode = QLatin1String(c.mode);
        EXPECT_EQ(rulebook::scoresMode(c.contest, worked.mode), c.counts);
        if (c.counts)
            continue;
        const rulebook::Credit got = rulebook::credit(rulesOf(c.contest, kUsa), worked);
        EXPECT_FALSE(got.counts);
        EXPECT_EQ(got.points, 0);
        EXPECT_TRUE(got.multipliers.isEmpty());
    }
    // In a log's tally the FT8 contact adds nothing; a CW one after it
    // takes the country's and the zone's multipliers.
    rulebook::Tally tally;
    const Rules rules = rulesOf(Contest::CqWorldWide, kUsa);
    Contact ft8 = contact("JA1ABC", "20", kJapan, "25");
    ft8.mode = QStringLiteral("FT8");
    const rulebook::Tally::Added none = tally.add(rules, ft8);
    EXPECT_EQ(none.points, 0);
    EXPECT_EQ(none.newMultipliers(), 0);
    Contact cw = contact("JA2XYZ", "20", kJapan, "25");
    cw.mode = QStringLiteral("CW");
    const rulebook::Tally::Added scored = tally.add(rules, cw);
    EXPECT_EQ(scored.points, 3);
    EXPECT_EQ(scored.newMultipliers(), 2);
}

// A contact on a band the contest is not worked on is no contact of it: in a
// contest whose stations are worked once (per mode) on its one band, the
// station worked off the band is still to be worked on it; such a contact
// is a dupe only of another off the band.
TEST(RuleBook, AContactOffTheContestBandsLeavesTheStationToBeWorked)
{
    const struct
    {
        Contest contest;
        const char* offBand;
        const char* band;
        const char* location; // the exchange the station sends
    } cases[] = {{Contest::Darc10m, "20", "10", "P33"}, {Contest::Arrl10, "15", "10", "1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.contest));
        const Rules r = rulesOf(c.contest, kUsa);
        rulebook::Tally t;
        Contact off = contact("DL1ABC", c.offBand, kGermany, "14", c.location, "DL1");
        off.mode = QStringLiteral("CW");
        EXPECT_FALSE(t.preview(r, off).dupe);
        EXPECT_FALSE(t.add(r, off).dupe);
        EXPECT_TRUE(t.isDupe(r, off));
        EXPECT_TRUE(t.add(r, off).dupe);
        Contact on = off;
        on.band = QLatin1String(c.band);
        EXPECT_FALSE(t.isDupe(r, on));
        EXPECT_FALSE(t.preview(r, on).dupe);
        const rulebook::Tally::Added a = t.add(r, on);
        EXPECT_FALSE(a.dupe);
        EXPECT_GT(a.points, 0);
        EXPECT_TRUE(t.add(r, on).dupe);
        EXPECT_DOUBLE_EQ(t.points(), a.points);
    }
}

// Each side of the ARRL DX contest works the other only.
TEST(RuleBook, ArrlDxCountsOnlyContactsWithTheOtherSide)
{
    const Rules usa = rulesOf(Contest::ArrlDx, kUsa);
    EXPECT_FALSE(rulebook::credit(usa, contact("K2AB", "20", kUsa, "", "NY")).counts);
    EXPECT_FALSE(rulebook::credit(usa, contact("VE3AA", "20", kCanada, "", "ON")).counts);
    const Rules germany = rulesOf(Contest::ArrlDx, kGermany);
    for (const Contact& c : {contact("F5AA", "20", kFrance), contact("DL2XYZ", "20", kGermany),
                             contact("KH6XX", "20", kHawaii, "", "HI"), contact("KL7XX", "20", kAlaska, "", "AK"),
                             contact("W1AW/MM", "20", kUsa, "", "CT")})
        EXPECT_FALSE(rulebook::credit(germany, c).counts) << c.call.toStdString();
    EXPECT_TRUE(rulebook::applies(germany));
    EXPECT_TRUE(rulebook::applies(rulesOf(Contest::ArrlDx, kCanada)));
}

// A contest whose score is the points plus a bonus for each first contact
// with a district or country (the RSGB 1.8 MHz Contests: 2 points a
// contact, 5 a bonus) shows the bonus points in the bonus box and adds
// them to the points, rather than multiplying.
TEST(RuleBook, ABonusContestAddsItsBonusesToThePoints)
{
    const Station england{QStringLiteral("G"), QStringLiteral("EU"), QStringLiteral("223")};
    const Station germany{QStringLiteral("DL"), QStringLiteral("EU"), QStringLiteral("230")};
    auto onTopBand = [](const char* call, const Station& where, const char* district) {
        Contact c = contact(call, "160", where);
        c.mode = QStringLiteral("CW");
        if (*district)
            c.fields.insert(QStringLiteral("INFO"), QLatin1String(district));
        return c;
    };
    const Rules r = rulesOf(Contest::Rsgb160, germany);
    rulebook::Tally t;
    EXPECT_EQ(t.add(r, onTopBand("G3XQA", england, "KT")).newMultipliers(), 1);
    EXPECT_EQ(t.add(r, onTopBand("G4XQB", england, "KT*")).newMultipliers(), 0);
    EXPECT_EQ(t.add(r, onTopBand("DL2XQC", germany, "")).newMultipliers(), 1);
    const rulebook::ScoreLine line = rulebook::lineOf(t);
    EXPECT_EQ(line.points, 6);
    EXPECT_EQ(line.multipliers, 2);
    EXPECT_EQ(line.bonus, 10);
    EXPECT_EQ(line.score, 16);
    EXPECT_EQ(rulebook::lineNumber(line, rescan::Box::PPower), 10.0);
    EXPECT_EQ(rulebook::lineNumber(line, rescan::Box::TotalScore), 16.0);
}

// The multipliers per band on both sides: Sicily after Italy on a band is
// no new one; a state counts again on another band.
TEST(RuleBook, ArrlDxCountsMultipliersPerBand)
{
    rulebook::Tally usa;
    const Rules fromUsa = rulesOf(Contest::ArrlDx, kUsa);
    EXPECT_EQ(usa.add(fromUsa, contact("I2AA", "20", kItaly)).newMultipliers(), 1);
    EXPECT_EQ(usa.add(fromUsa, contact("IT9ABC", "20", kSicily)).newMultipliers(), 0);
    EXPECT_EQ(usa.add(fromUsa, contact("IT9ABC", "40", kSicily)).newMultipliers(), 1);
    EXPECT_EQ(rulebook::lineOf(usa).score, 9 * 2);

    rulebook::Tally dx;
    const Rules fromGermany = rulesOf(Contest::ArrlDx, kGermany);
    EXPECT_EQ(dx.add(fromGermany, contact("W1AW", "20", kUsa, "", "CT")).newMultipliers(), 1);
    EXPECT_EQ(dx.add(fromGermany, contact("K1ABC", "20", kUsa, "", "CT")).newMultipliers(), 0);
    EXPECT_EQ(dx.add(fromGermany, contact("K1ABC", "40", kUsa, "", "CT")).newMultipliers(), 1);
    EXPECT_EQ(dx.add(fromGermany, contact("F5AA", "40", kFrance)).points, 0);
    const rulebook::ScoreLine line = rulebook::lineOf(dx);
    EXPECT_EQ(line.points, 9);
    EXPECT_EQ(line.multipliers, 2);
    EXPECT_EQ(rulebook::partsOf(line), QStringLiteral("2 states/provinces"));
}

TEST(RuleBook, TallyCountsEachCallOncePerBandAndEachMultiplierOnce)
{
    const Rules r = rulesOf(Contest::CqWorldWide, kUsa);
    rulebook::Tally t;
    const auto dl20 = contact("DL1ABC", "20", kGermany, "14");
    // A preview leaves the tally as it is.
    const rulebook::Tally::Added first = t.preview(r, dl20);
    EXPECT_EQ(first.newMultipliers(), 2);
    EXPECT_EQ(t.contacts(), 0);
    t.add(r, dl20);
    // The same call on the band again: a dupe, worth nothing.
    const rulebook::Tally::Added dupe = t.add(r, contact("dl1abc", "20", kGermany, "14"));
    EXPECT_TRUE(dupe.dupe);
    EXPECT_EQ(dupe.points, 0);
    EXPECT_EQ(dupe.newMultipliers(), 0);
    // Blanks around the call and the band change neither.
    EXPECT_TRUE(t.isDupe(r, contact(" DL1ABC ", " 20 ", kGermany, "14")));
    // The same call on another band counts there.
    EXPECT_EQ(t.add(r, contact("DL1ABC", "40", kGermany, "14")).newMultipliers(), 2);
    // Another German on 20 m: points, nothing new.
    const rulebook::Tally::Added again = t.add(r, contact("DL2XYZ", "20", kGermany, "14"));
    EXPECT_EQ(again.points, 3);
    EXPECT_EQ(again.newMultipliers(), 0);
    // The own country: no points, its zone and country.
    t.add(r, contact("K2AB", "20", kUsa, "5"));
    EXPECT_EQ(t.points(), 9);
    EXPECT_EQ(t.multipliers(Kind::Zone), 3);
    EXPECT_EQ(t.multipliers(Kind::Country), 3);
    EXPECT_EQ(t.continents(), 2);

    // The multiplier box holds zones and countries: points x box = score.
    const rulebook::ScoreLine line = rulebook::lineOf(t);
    EXPECT_EQ(line.points, 9);
    EXPECT_EQ(line.multipliers, 6);
    EXPECT_EQ(line.zones, 3);
    EXPECT_EQ(line.score, 54);
    EXPECT_EQ(rulebook::partsOf(line), QStringLiteral("3 zones + 3 countries"));
    // The line with a contact still being entered.
    const rulebook::Tally::Added pending = t.preview(r, contact("JA1XYZ", "20", kJapan, "25"));
    const rulebook::ScoreLine withPending = rulebook::lineOf(t, &pending);
    EXPECT_EQ(withPending.points, 12);
    EXPECT_EQ(withPending.zones, 4);
    EXPECT_EQ(withPending.multipliers, 8);
    EXPECT_EQ(withPending.continents, 3);
    EXPECT_EQ(withPending.score, 96);
    EXPECT_EQ(rulebook::partsOf(withPending), QStringLiteral("4 zones + 4 countries"));

    t.clear();
    EXPECT_EQ(t.contacts(), 0);
    EXPECT_EQ(rulebook::lineOf(t).score, 0);
    EXPECT_EQ(rulebook::partsOf(rulebook::lineOf(t)), QString());
}

// The tally knows a worked station by its call, band and mode whatever
// their length and letters: short keys and long ones (a call with a long
// addition, a band of four digits, a mode family), letters outside the
// usual ones; each is a dupe the second time, in the tally and in its test,
// and another band or mode of the same call is not.
TEST(RuleBook, TallyKnowsEveryWorkedKeyWhateverItsLength)
{
    struct Case
    {
        Contest contest;
        const char* call;
        const char* band;
        const char* mode;
        const char* otherBand; // the same call here is no dupe; "" when the contest counts it once
        const char* otherMode; // likewise in this mode; "" when the contest does not tell modes apart
    };
    const Case cases[] = {
        {Contest::CqWorldWide, "K1A", "20", "CW", "40", ""},
        {Contest::CqWorldWide, "DL1ABCD", "160", "CW", "80", ""},
        {Contest::CqWorldWide, "VP2E/DL1ABCDE", "20", "CW", "15", ""},
        {Contest::CqWorldWide, "DL1ABC-P", "20", "CW", "10", ""},
        {Contest::CqWorldWide, "ÄA1B", "20", "CW", "40", ""},
        {Contest::IaruHf, "JA1AB", "20", "CW", "40", "SSB"},
        {Contest::IaruHf, "JA1ABCDEF", "160", "CW", "80", "SSB"},
        {Contest::Arrl10, "W1AB", "10", "CW", "", "FM"},
        {Contest::Arrl10, "OH2/JA1ABCDEFGH", "10", "SSB", "", "CW"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        const Rules r = rulesOf(c.contest, kUsa);
        rulebook::Tally t;
        Contact first = contact(c.call, c.band, kGermany, "14", "", "DL1");
        first.mode = QLatin1String(c.mode);
        EXPECT_FALSE(t.isDupe(r, first));
        EXPECT_FALSE(t.add(r, first).dupe);
        EXPECT_EQ(t.contacts(), 1);
        EXPECT_TRUE(t.isDupe(r, first));
        EXPECT_TRUE(t.isWorked(rulebook::Tally::workedKeyOf(r, first)));
        Contact lower = first;
        lower.call = first.call.toLower();
        EXPECT_TRUE(t.add(r, lower).dupe);
        EXPECT_EQ(t.contacts(), 1);
        if (*c.otherBand) {
            Contact other = first;
            other.band = QLatin1String(c.otherBand);
            EXPECT_FALSE(t.isDupe(r, other));
            EXPECT_FALSE(t.add(r, other).dupe);
            EXPECT_EQ(t.contacts(), 2);
        }
        if (*c.otherMode) {
            Contact other = first;
            other.mode = QLatin1String(c.otherMode);
            EXPECT_FALSE(t.isDupe(r, other));
            EXPECT_FALSE(t.add(r, other).dupe);
            EXPECT_TRUE(t.isDupe(r, other));
        }
        Contact another = first;
        another.call += u'X';
        EXPECT_FALSE(t.isDupe(r, another));
        t.clear();
        EXPECT_FALSE(t.isDupe(r, first));
    }
    // A letter that upper-cases to a plain capital (the dotless i) makes
    // the same worked station as that capital.
    const Rules r = rulesOf(Contest::CqWorldWide, kUsa);
    rulebook::Tally t;
    Contact dotless = contact("", "20", kGermany, "14");
    dotless.call = QStringLiteral("dl1ab\u0131");
    EXPECT_FALSE(t.add(r, dotless).dupe);
    EXPECT_TRUE(t.add(r, contact("DL1ABI", "20", kGermany, "14")).dupe);
    EXPECT_TRUE(t.isDupe(r, dotless));
    EXPECT_EQ(t.contacts(), 1);
}

TEST(RuleBook, Cq160KeepsStatesApartFromCountriesOfTheSameLetters)
{
    const Rules r = rulesOf(Contest::Cq160, kUsa);
    rulebook::Tally t;
    t.add(r, contact("W8XX", "160", kUsa, "", "OH"));
    const Station finland{QStringLiteral("OH"), QStringLiteral("EU")};
    EXPECT_EQ(t.add(r, contact("OH2AA", "160", finland, "15")).newMultipliers(), 1);
    EXPECT_EQ(t.add(r, contact("VE3AA", "160", kCanada, "", "ON")).newMultipliers(), 1);
    const Station belgium{QStringLiteral("ON"), QStringLiteral("EU")};
    EXPECT_EQ(t.add(r, contact("ON4AA", "160", belgium, "14")).newMultipliers(), 1);
    EXPECT_EQ(t.multipliers(), 4);
    EXPECT_EQ(rulebook::partsOf(rulebook::lineOf(t)), QStringLiteral("2 states/provinces + 2 countries"));
}

}  // namespace rulebookcontactstest
