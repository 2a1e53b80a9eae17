// The published rules of the REF Contest and the PACC, contact by contact:
// whether a contact counts, its points and the multipliers it offers; how
// their definitions are known, and which own stations' logs the rules
// score.
#include "RuleBookTestSupport.h"

#include <gtest/gtest.h>

namespace rulebookfrancebeneluxtest {

using rulebook::Contest;
using rulebooktest::CreditCase;
using rulebooktest::expectCredit;
using rulebooktest::expectFound;
using rulebooktest::expectScoredSides;
using rulebooktest::kCorsica;
using rulebooktest::kFrance;
using rulebooktest::kGermany;
using rulebooktest::kMartinique;
using rulebooktest::kNetherlands;
using rulebooktest::kReunion;
using rulebooktest::kUsa;

const CreditCase kCredits[] = {
    // REF from abroad: French stations only, 1 point on the own continent,
    // 3 on another; departments, 00 and overseas prefixes per band.
    {"REF abroad, a department", Contest::Ref, kGermany, {"F5AB", "20", "CW", kFrance, {{"INFO", "75"}}, "F5"}, true, 1,
     {"location:20|75"}},
    {"REF abroad, a department without its nought", Contest::Ref, kGermany,
     {"F5AB", "40", "CW", kFrance, {{"INFO", "7"}}, "F5"}, true, 1, {"location:40|07"}},
    {"REF abroad, Corsica", Contest::Ref, kGermany, {"TK5AB", "15", "PH", kCorsica, {{"INFO", "2a"}}, "TK5"}, true, 1,
     {"location:15|2A"}},
    {"REF abroad, the headquarters station", Contest::Ref, kGermany,
     {"F6REF", "10", "CW", kFrance, {{"INFO", "00"}}, "F6"}, true, 1, {"location:10|00"}},
    {"REF abroad, an overseas station", Contest::Ref, kGermany,
     {"FM5AB", "40", "CW", kMartinique, {{"INFO", "FM"}}, "FM5"}, true, 3, {"location:40|FM"}},
    {"REF abroad, no department 20", Contest::Ref, kGermany, {"TK5AB", "20", "CW", kCorsica, {{"INFO", "20"}}, "TK5"},
     true, 1, {}},
    {"REF abroad, a station outside France", Contest::Ref, kGermany, {"W1AW", "20", "CW", kUsa, {{"INFO", "12"}}, "W1"},
     false, 0, {}},
    {"REF, no 160 m", Contest::Ref, kGermany, {"F5AB", "160", "CW", kFrance, {{"INFO", "75"}}, "F5"}, false, 0, {}},
    {"REF, no RTTY", Contest::Ref, kGermany, {"F5AB", "20", "RY", kFrance, {{"INFO", "75"}}, "F5"}, false, 0, {}},
    // REF from France: French stations 6 and 15, the others 1 and 2; the
    // DXCC countries outside France per band.
    {"REF from France, France", Contest::Ref, kFrance, {"F6AB", "80", "CW", kFrance, {{"INFO", "33"}}, "F6"}, true, 6,
     {"location:80|33"}},
    {"REF from France, Reunion", Contest::Ref, kFrance, {"FR5AB", "20", "PH", kReunion, {{"INFO", "FR"}}, "FR5"}, true,
     15, {"location:20|FR"}},
    {"REF from France, Europe", Contest::Ref, kFrance, {"DL1AB", "20", "CW", kGermany, {{"INFO", "12"}}, "DL1"}, true,
     1, {"country:20|#230"}},
    {"REF from France, another continent", Contest::Ref, kFrance, {"W1AW", "10", "CW", kUsa, {{"INFO", "12"}}, "W1"},
     true, 2, {"country:10|#291"}},
    {"REF from Martinique, France", Contest::Ref, kMartinique, {"F6AB", "40", "CW", kFrance, {{"INFO", "59"}}, "F6"},
     true, 15, {"location:40|59"}},
    // PACC from abroad: Dutch stations only, 1 point; the provinces per
    // band and mode.
    {"PACC, a province", Contest::Pacc, kGermany, {"PA3AB", "20", "CW", kNetherlands, {{"INFO", "nh"}}, "PA3"}, true, 1,
     {"location:20|CW|NH"}},
    {"PACC, the province again in SSB", Contest::Pacc, kGermany,
     {"PA3AB", "20", "PH", kNetherlands, {{"INFO", "NH"}}, "PA3"}, true, 1, {"location:20|PH|NH"}},
    {"PACC, no province", Contest::Pacc, kUsa, {"PA3AB", "160", "CW", kNetherlands, {{"INFO", "XX"}}, "PA3"}, true, 1,
     {}},
    {"PACC, a station outside the Netherlands", Contest::Pacc, kGermany,
     {"DL2AB", "20", "CW", kGermany, {{"INFO", "12"}}, "DL2"}, false, 0, {}},
    {"PACC, no RTTY", Contest::Pacc, kGermany, {"PA3AB", "20", "RY", kNetherlands, {{"INFO", "NH"}}, "PA3"}, false, 0,
     {}},
};

class RuleBookFranceBeneluxCredit : public ::testing::TestWithParam<CreditCase>
{
};

TEST_P(RuleBookFranceBeneluxCredit, PointsAndMultipliersFollowTheRules) { expectCredit(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Cases, RuleBookFranceBeneluxCredit, ::testing::ValuesIn(kCredits));

// The shipped definitions and their Cabrillo identifiers find the rules.
TEST(RuleBookFranceBenelux, ContestsAreFoundByNameAndIdentifier)
{
    expectFound({
        {"REF Contest", "", Contest::Ref},
        {"ref contest", "", Contest::Ref},
        {"My REF copy", "REF-CW", Contest::Ref},
        {"My REF copy", "REF-SSB", Contest::Ref},
        {"Dutch PACC Contest", "", Contest::Pacc},
        {"My PACC copy", "PACC", Contest::Pacc},
    });
    EXPECT_EQ(rulebook::dupeScope(Contest::Ref), rulebook::Scope::CallBand);
}

// The rules score the logs of the sides they name, and no other.
TEST(RuleBookFranceBenelux, TheRulesScoreTheSidesTheyNameOnly)
{
    expectScoredSides({
        {Contest::Pacc, kGermany, true},
        {Contest::Pacc, kNetherlands, false},
        {Contest::Ref, kFrance, true},
        {Contest::Ref, kGermany, true},
        {Contest::None, kGermany, false},
    });
}

} // namespace rulebookfrancebeneluxtest
