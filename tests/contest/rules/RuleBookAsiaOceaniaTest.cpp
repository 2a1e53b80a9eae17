// The published rules of the Oceania DX Contest and the Holyland DX
// Contest, contact by contact: whether a contact counts, its points and the
// multipliers it offers; how their definitions are known, and which own
// stations' logs the rules score.
#include "RuleBookTestSupport.h"

#include <gtest/gtest.h>

namespace rulebookasiaoceaniatest {

using rulebook::Contest;
using rulebooktest::CreditCase;
using rulebooktest::expectCredit;
using rulebooktest::expectFound;
using rulebooktest::expectScoredSides;
using rulebooktest::kAustralia;
using rulebooktest::kFiji;
using rulebooktest::kGermany;
using rulebooktest::kIsrael;
using rulebooktest::kUsa;

const CreditCase kCredits[] = {
    // Oceania DX: points by band, WPX prefixes per band; outside Oceania
    // only Oceania counts.
    {"Oceania DX abroad, 160 m", Contest::OceaniaDx, kGermany, {"VK2AB", "160", "CW", kAustralia, {}, "VK2"}, true, 20,
     {"prefix:160|VK2"}},
    {"Oceania DX abroad, 80 m", Contest::OceaniaDx, kUsa, {"3D2AB", "80", "PH", kFiji, {}, "3D2"}, true, 10,
     {"prefix:80|3D2"}},
    {"Oceania DX abroad, 40 m", Contest::OceaniaDx, kGermany, {"VK3AB", "40", "CW", kAustralia, {}, "VK3"}, true, 5,
     {"prefix:40|VK3"}},
    {"Oceania DX abroad, not Oceania", Contest::OceaniaDx, kGermany, {"W1AW", "20", "CW", kUsa, {}, "W1"}, false, 0,
     {}},
    {"Oceania DX in Oceania, the own country", Contest::OceaniaDx, kAustralia,
     {"VK4AB", "20", "CW", kAustralia, {}, "VK4"}, true, 1, {"prefix:20|VK4"}},
    {"Oceania DX in Oceania, 15 m abroad", Contest::OceaniaDx, kAustralia, {"DL1AB", "15", "PH", kGermany, {}, "DL1"},
     true, 2, {"prefix:15|DL1"}},
    {"Oceania DX in Oceania, 10 m abroad", Contest::OceaniaDx, kAustralia, {"W1AW", "10", "CW", kUsa, {}, "W1"}, true,
     3, {"prefix:10|W1"}},
    {"Oceania DX, no digital mode", Contest::OceaniaDx, kAustralia, {"VK4AB", "20", "RY", kAustralia, {}, "VK4"}, false,
     0, {}},
    {"Oceania DX, no 30 m", Contest::OceaniaDx, kAustralia, {"VK4AB", "30", "CW", kAustralia, {}, "VK4"}, false, 0, {}},
    // Holyland DX from abroad: Israeli stations only, 2 points on 160 to
    // 40 m, 1 on 20 to 10 m; the areas per band.
    {"Holyland, 160 m", Contest::HolylandDx, kUsa, {"4X1AB", "160", "CW", kIsrael, {{"INFO", "e14ta"}}, "4X1"}, true, 2,
     {"location:160|E14TA"}},
    {"Holyland, 40 m in FT8", Contest::HolylandDx, kGermany,
     {"4Z5AB", "40", "FT8", kIsrael, {{"INFO", "H08HF"}}, "4Z5"}, true, 2, {"location:40|H08HF"}},
    {"Holyland, 20 m", Contest::HolylandDx, kGermany, {"4X1AB", "20", "PH", kIsrael, {{"INFO", "H08YZ"}}, "4X1"}, true,
     1, {"location:20|H08YZ"}},
    {"Holyland, an area of no region", Contest::HolylandDx, kGermany,
     {"4X1AB", "10", "CW", kIsrael, {{"INFO", "E14XX"}}, "4X1"}, true, 1, {}},
    {"Holyland, a square alone", Contest::HolylandDx, kGermany,
     {"4X1AB", "15", "CW", kIsrael, {{"INFO", "E14"}}, "4X1"}, true, 1, {}},
    {"Holyland, a station outside Israel", Contest::HolylandDx, kGermany,
     {"W1AW", "20", "CW", kUsa, {{"INFO", "E14TA"}}, "W1"}, false, 0, {}},
};

class RuleBookAsiaOceaniaCredit : public ::testing::TestWithParam<CreditCase>
{
};

TEST_P(RuleBookAsiaOceaniaCredit, PointsAndMultipliersFollowTheRules) { expectCredit(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Cases, RuleBookAsiaOceaniaCredit, ::testing::ValuesIn(kCredits));

// The shipped definitions and their Cabrillo identifiers find the rules.
TEST(RuleBookAsiaOceania, ContestsAreFoundByNameAndIdentifier)
{
    expectFound({
        {"Oceania DX Contest", "", Contest::OceaniaDx},
        {"My Oceania copy", "OCEANIA-DX-SSB", Contest::OceaniaDx},
        {"Holyland DX Contest", "", Contest::HolylandDx},
        {"My Holyland copy", "HOLYLAND", Contest::HolylandDx},
    });
    EXPECT_EQ(rulebook::dupeScope(Contest::OceaniaDx), rulebook::Scope::CallBand);
    EXPECT_TRUE(rulebook::readsPrefix(Contest::OceaniaDx));
}

// The rules score the logs of the sides they name, and no other.
TEST(RuleBookAsiaOceania, TheRulesScoreTheSidesTheyNameOnly)
{
    expectScoredSides({
        {Contest::HolylandDx, kUsa, true},
        {Contest::HolylandDx, kIsrael, false},
        {Contest::OceaniaDx, kAustralia, true},
    });
}

} // namespace rulebookasiaoceaniatest
