// The published rules of the BARTG HF RTTY, SARTG WW RTTY, JARTS WW RTTY and
// Ukrainian DX DIGI contests, contact by contact (points and the
// multipliers a contact offers), the score of BARTG's continents, the dupes
// of RTTY and PSK63 apart, and how the definitions find their rules; and
// how the OK DX RTTY Contest's definition is known.
#include "RuleBookTestSupport.h"

#include <gtest/gtest.h>

namespace rulebookrttyclubstest {

using rulebook::Contact;
using rulebook::Contest;
using rulebook::Rules;
using rulebooktest::CreditCase;
using rulebooktest::contactOf;
using rulebooktest::expectCredit;
using rulebooktest::expectFound;
using rulebooktest::kAlaska;
using rulebooktest::kAustralia;
using rulebooktest::kBrazil;
using rulebooktest::kCanada;
using rulebooktest::kEngland;
using rulebooktest::kGermany;
using rulebooktest::kJapan;
using rulebooktest::kNorway;
using rulebooktest::kOgasawara;
using rulebooktest::kSweden;
using rulebooktest::kUkraine;
using rulebooktest::kUsa;
using rulebooktest::rulesOf;

const CreditCase kCredits[] = {
    // BARTG: 1 point; the country and, in W, VE, JA and VK, the call area,
    // per band; RTTY on 80 to 10 m only.
    {"BARTG, a US call area besides the country", Contest::BartgHfRtty, kEngland, {"K5XQA", "20", "RY", kUsa}, true, 1,
     {"country:20|#291", "location:20|#291/5"}},
    {"BARTG, a portable sign names the call area", Contest::BartgHfRtty, kEngland, {"K1ZW/4", "40", "RY", kUsa}, true,
     1, {"country:40|#291", "location:40|#291/4"}},
    {"BARTG, the own country", Contest::BartgHfRtty, kEngland, {"G3XQA", "80", "RY", kEngland}, true, 1,
     {"country:80|#223"}},
    {"BARTG, Ogasawara is a country without areas", Contest::BartgHfRtty, kEngland, {"JD1XQA", "15", "RY", kOgasawara},
     true, 1, {"country:15|#192"}},
    {"BARTG, a maritime mobile station counts no multiplier", Contest::BartgHfRtty, kEngland,
     {"W1XQA/MM", "20", "RY", kUsa}, true, 1, {}},
    {"BARTG, no CW", Contest::BartgHfRtty, kEngland, {"K5XQA", "20", "CW", kUsa}, false, 0, {}},
    {"BARTG, no 160 m", Contest::BartgHfRtty, kEngland, {"K5XQA", "160", "RY", kUsa}, false, 0, {}},
    // SARTG: own country 5, own continent 10, others 15.
    {"SARTG, the own country", Contest::SartgWwRtty, kSweden, {"SM5XQA", "20", "RY", kSweden}, true, 5,
     {"country:20|#284"}},
    {"SARTG, the own continent", Contest::SartgWwRtty, kSweden, {"LA5XQA", "20", "RY", kNorway}, true, 10,
     {"country:20|#266"}},
    {"SARTG, another continent, an Australian area", Contest::SartgWwRtty, kSweden, {"VK3XQA", "10", "RY", kAustralia},
     true, 15, {"country:10|#150", "location:10|#150/3"}},
    {"SARTG, W to W is the own country", Contest::SartgWwRtty, kUsa, {"W6XQA", "20", "RY", kUsa}, true, 5,
     {"country:20|#291", "location:20|#291/6"}},
    {"SARTG, no PSK", Contest::SartgWwRtty, kSweden, {"SM5XQA", "20", "PSK63", kSweden}, false, 0, {}},
    // JARTS: own continent 2, others 3; call areas in place of the four
    // countries, the own one too.
    {"JARTS, the own call area", Contest::JartsWwRtty, kJapan, {"JA1XQA", "20", "RY", kJapan}, true, 2,
     {"location:20|#339/1"}},
    {"JARTS, another continent's country", Contest::JartsWwRtty, kGermany, {"PY2XQA", "15", "RY", kBrazil}, true, 3,
     {"country:15|#108"}},
    {"JARTS, Alaska is no US call area", Contest::JartsWwRtty, kJapan, {"KL7XQA", "40", "RY", kAlaska}, true, 3,
     {"country:40|#6"}},
    {"JARTS, a Canadian area", Contest::JartsWwRtty, kGermany, {"VE3XQA", "80", "RY", kCanada}, true, 3,
     {"location:80|#1/3"}},
    {"JARTS, a maritime mobile station is 2 points anywhere", Contest::JartsWwRtty, kJapan,
     {"DL1XQA/MM", "20", "RY", kGermany}, true, 2, {}},
    // Ukrainian DX DIGI: Ukraine 5 from Europe, 10 from elsewhere, 1 at
    // home; the own continent 1, others 3; 80 m twice; countries and
    // oblasts per band and mode.
    {"UR DIGI, Ukraine from Europe", Contest::UkrainianDxDigi, kGermany,
     {"UR5XQA", "20", "RY", kUkraine, {{"INFO", "ki"}}}, true, 5, {"country:20|RY|#288", "location:20|RY|KI"}},
    {"UR DIGI, Ukraine from another continent on 80 m", Contest::UkrainianDxDigi, kUsa,
     {"UR5XQA", "80", "PSK63", kUkraine, {{"INFO", "LV"}}}, true, 20,
     {"country:80|PSK63|#288", "location:80|PSK63|LV"}},
    {"UR DIGI, Ukraine to Ukraine", Contest::UkrainianDxDigi, kUkraine,
     {"UR7XQA", "40", "RTTY", kUkraine, {{"INFO", "XX"}}}, true, 1, {"country:40|RY|#288"}},
    {"UR DIGI, from Ukraine to its continent", Contest::UkrainianDxDigi, kUkraine,
     {"DL1XQA", "15", "RY", kGermany, {{"INFO", "12"}}}, true, 1, {"country:15|RY|#230"}},
    {"UR DIGI, another continent", Contest::UkrainianDxDigi, kGermany,
     {"PY2XQA", "10", "PSK63", kBrazil, {{"INFO", "12"}}}, true, 3, {"country:10|PSK63|#108"}},
    {"UR DIGI, a maritime mobile station", Contest::UkrainianDxDigi, kGermany,
     {"DL1XQA/MM", "20", "RY", kGermany, {{"INFO", "12"}}}, true, 5, {}},
    {"UR DIGI, no PSK31", Contest::UkrainianDxDigi, kGermany, {"UR5XQA", "20", "PSK31", kUkraine, {{"INFO", "KI"}}},
     false, 0, {}},
    {"UR DIGI, no CW", Contest::UkrainianDxDigi, kGermany, {"UR5XQA", "20", "CW", kUkraine, {{"INFO", "KI"}}}, false, 0,
     {}},
};

class RuleBookRttyClubsCredit : public ::testing::TestWithParam<CreditCase>
{
};

TEST_P(RuleBookRttyClubsCredit, PointsAndMultipliersFollowTheRules) { expectCredit(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Cases, RuleBookRttyClubsCredit, ::testing::ValuesIn(kCredits));

// The shipped definitions and the Cabrillo identifiers find their rules.
TEST(RuleBookRttyClubs, ContestsAreFoundByNameAndIdentifier)
{
    expectFound({
        {"BARTG HF RTTY Contest", "BARTG-RTTY", Contest::BartgHfRtty},
        {"My BARTG", "BARTG-RTTY", Contest::BartgHfRtty},
        {"SARTG WW RTTY Contest", "SARTG-WW-RTTY", Contest::SartgWwRtty},
        {"JARTS WW RTTY Contest", "", Contest::JartsWwRtty},
        {"Ukrainian DX DIGI Contest", "UR-DX-DIGI", Contest::UkrainianDxDigi},
        {"SARTG New Year RTTY Contest", "", Contest::None},
        {"OK DX RTTY", "", Contest::OkDxRtty},
        {"My OK RTTY copy", "OK-DX-RTTY", Contest::OkDxRtty},
    });
}

// BARTG's score is the points times the countries and call areas times the
// continents worked, also with a contact pending: three contacts on two
// continents with four multipliers, then a fourth from a third continent.
TEST(RuleBookRttyClubs, BartgMultipliesByTheContinentsWorked)
{
    const Rules r = rulesOf(Contest::BartgHfRtty, kEngland);
    rulebook::Tally t;
    t.add(r, contactOf({"K5XQA", "20", "RY", kUsa}));
    t.add(r, contactOf({"K5XQA", "20", "RY", kUsa}));
    t.add(r, contactOf({"DL1XQA", "20", "RY", kGermany}));
    t.add(r, contactOf({"DL1XQA", "40", "RY", kGermany}));
    t.add(r, contactOf({"JA1XQA", "20", "CW", kJapan}));
    rulebook::ScoreLine line = rulebook::lineOf(t);
    EXPECT_EQ(line.points, 3);
    EXPECT_EQ(line.multipliers, 4);
    EXPECT_EQ(line.continents, 2);
    EXPECT_EQ(line.score, 3 * 4 * 2);
    const Contact next = contactOf({"VK2XQA", "20", "RY", kAustralia});
    const rulebook::Tally::Added pending = t.preview(r, next);
    EXPECT_EQ(rulebook::lineOf(t, &pending).score, 4 * 6 * 3);
    t.add(r, next);
    EXPECT_EQ(rulebook::lineOf(t).score, 4 * 6 * 3);
}

// The Ukrainian DX DIGI Contest counts a station once per band in RTTY and
// once in PSK63: a second contact in the other mode is no dupe, one in the
// same mode (RTTY written "RY" or "RTTY") is, with calls short enough to be
// kept as numbers and one too long for that.
TEST(RuleBookRttyClubs, RttyAndPsk63AreTwoModesOfOneBand)
{
    const Rules r = rulesOf(Contest::UkrainianDxDigi, kGermany);
    for (const char* call : {"UR5XQA", "UR5XQA/QRPP"}) {
        rulebook::Tally t;
        EXPECT_FALSE(t.add(r, contactOf({call, "20", "RY", kUkraine, {{"INFO", "KI"}}})).dupe) << call;
        EXPECT_FALSE(t.add(r, contactOf({call, "20", "PSK63", kUkraine, {{"INFO", "KI"}}})).dupe) << call;
        EXPECT_TRUE(t.add(r, contactOf({call, "20", "RTTY", kUkraine, {{"INFO", "KI"}}})).dupe) << call;
        EXPECT_TRUE(t.isDupe(r, contactOf({call, "20", "psk63", kUkraine, {{"INFO", "KI"}}}))) << call;
        EXPECT_FALSE(t.add(r, contactOf({call, "40", "RY", kUkraine, {{"INFO", "KI"}}})).dupe) << call;
        const rulebook::ScoreLine line = rulebook::lineOf(t);
        EXPECT_EQ(line.points, 15) << call;
        EXPECT_EQ(line.multipliers, 6) << call;
    }
    EXPECT_EQ(rulebook::dupesEachBand(Contest::UkrainianDxDigi), std::optional<bool>(true));
}

} // namespace rulebookrttyclubstest
