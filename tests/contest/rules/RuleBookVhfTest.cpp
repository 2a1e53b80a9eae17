// The grid contests above 50 MHz: the ARRL January VHF Contest contact by
// contact (points and the multipliers a contact offers), the others at the
// edges their logs do not reach; how the definitions and their Cabrillo
// identifiers find the rules, and what the multiplier box calls their
// areas.
#include "RuleBookTestSupport.h"

#include <gtest/gtest.h>

namespace rulebookvhftest {

using rulebook::Contest;
using rulebooktest::CreditCase;
using rulebooktest::expectCredit;
using rulebooktest::expectFound;
using rulebooktest::expectFoundWithAreas;
using rulebooktest::kAlaska;
using rulebooktest::kCanada;
using rulebooktest::kCuba;
using rulebooktest::kGuam;
using rulebooktest::kJapan;
using rulebooktest::kMexico;
using rulebooktest::kPuertoRico;
using rulebooktest::kUsa;

const CreditCase kCredits[] = {
    // January VHF: 1 point on 50 and 144 MHz, 2 on 222 and 432, 4 on 902
    // and 1296; the grid square per band; any mode; only above 50 MHz.
    {"January VHF, 6 m", Contest::ArrlJanuaryVhf, kUsa, {"W1XQA", "6", "PH", kUsa, {{"GRID", "FN42"}}}, true, 1,
     {"location:6|FN42"}},
    {"January VHF, 2 m in CW, a subsquare sent", Contest::ArrlJanuaryVhf, kUsa,
     {"VE3XQA", "2", "CW", kCanada, {{"GRID", "fn03hr"}}}, true, 1, {"location:2|FN03"}},
    {"January VHF, 222 MHz", Contest::ArrlJanuaryVhf, kUsa, {"W1XQA", "220", "FM", kUsa, {{"GRID", "FN42"}}}, true, 2,
     {"location:220|FN42"}},
    {"January VHF, 432 MHz in a digital mode", Contest::ArrlJanuaryVhf, kCanada,
     {"K2XQA", "440", "FT8", kUsa, {{"GRID", "FN20"}}}, true, 2, {"location:440|FN20"}},
    {"January VHF, 902 MHz", Contest::ArrlJanuaryVhf, kUsa, {"W1XQA", "35", "CW", kUsa, {{"GRID", "FN42"}}}, true, 4,
     {"location:35|FN42"}},
    {"January VHF, 1296 MHz", Contest::ArrlJanuaryVhf, kUsa, {"W1XQA", "23", "PH", kUsa, {{"GRID", "FN42"}}}, true, 4,
     {"location:23|FN42"}},
    {"January VHF, W/VE work foreign stations", Contest::ArrlJanuaryVhf, kUsa,
     {"XE1XQA", "6", "PH", kMexico, {{"GRID", "EK09"}}}, true, 1, {"location:6|EK09"}},
    {"January VHF, a foreign station works a possession", Contest::ArrlJanuaryVhf, kMexico,
     {"KP4XQA", "6", "PH", kPuertoRico, {{"GRID", "FK68"}}}, true, 1, {"location:6|FK68"}},
    {"January VHF, Alaska counts as W", Contest::ArrlJanuaryVhf, kMexico,
     {"KL7XQA", "6", "CW", kAlaska, {{"GRID", "BP51"}}}, true, 1, {"location:6|BP51"}},
    {"January VHF, foreign to foreign", Contest::ArrlJanuaryVhf, kMexico,
     {"CO2XQA", "6", "PH", kCuba, {{"GRID", "EL83"}}}, false, 0, {}},
    {"January VHF, no grid square", Contest::ArrlJanuaryVhf, kUsa, {"W1XQA", "6", "PH", kUsa, {{"GRID", "XX99"}}},
     false, 0, {}},
    {"January VHF, no HF", Contest::ArrlJanuaryVhf, kUsa, {"W1XQA", "10", "PH", kUsa, {{"GRID", "FN42"}}}, false, 0,
     {}},
    {"June VHF, a possession in the Pacific works the world", Contest::ArrlJuneVhf, kGuam,
     {"JA1XQA", "6", "CW", kJapan, {{"GRID", "PM95"}}}, true, 1, {"location:6|PM95"}},
    {"September VHF, 1296 MHz", Contest::ArrlSeptemberVhf, kUsa, {"W1XQA", "23", "CW", kUsa, {{"GRID", "FN42"}}}, true,
     3, {"location:23|FN42"}},
    {"September VHF, foreign to foreign", Contest::ArrlSeptemberVhf, kMexico,
     {"JA1XQA", "6", "CW", kJapan, {{"GRID", "PM95"}}}, false, 0, {}},
    {"August UHF, no 50 MHz", Contest::ArrlAugustUhf, kUsa, {"W1XQA", "6", "CW", kUsa, {{"GRID", "FN42"}}}, false, 0,
     {}},
    {"CQ WW VHF, no 222 MHz", Contest::CqWwVhf, kUsa, {"W1XQA", "220", "CW", kUsa, {{"GRID", "FN42"}}}, false, 0, {}},
};

class RuleBookVhfCredit : public ::testing::TestWithParam<CreditCase>
{
};

TEST_P(RuleBookVhfCredit, PointsAndMultipliersFollowTheRules) { expectCredit(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Cases, RuleBookVhfCredit, ::testing::ValuesIn(kCredits));

// The shipped definitions and their Cabrillo identifiers find the rules.
TEST(RuleBookVhf, ContestsAreFoundByNameAndIdentifier)
{
    expectFound({
        {"ARRL January VHF Contest", "ARRL-VHF-JAN", Contest::ArrlJanuaryVhf},
        {"My January VHF", "ARRL-VHF-JAN", Contest::ArrlJanuaryVhf},
        {"ARRL January VHF Contest", "", Contest::ArrlJanuaryVhf},
        {"ARRL June VHF Contest", "ARRL-VHF-JUN", Contest::ArrlJuneVhf},
    });
}

// Each shipped definition finds its rules by its name (any case) and by
// its Cabrillo identifiers, a renamed copy by the identifier it keeps; each
// counts a station once per band as its rules say, and the multiplier box
// names the areas as the rules do.
TEST(RuleBookVhf, DefinitionsFindTheirRules)
{
    expectFoundWithAreas({
        {"ARRL June VHF Contest", "ARRL-VHF-JUN", Contest::ArrlJuneVhf, "3 grids + 3 countries"},
        {"ARRL September VHF Contest", "ARRL-VHF-SEP", Contest::ArrlSeptemberVhf, "3 grids + 3 countries"},
        {"ARRL August UHF Contest", "ARRL-UHF-AUG", Contest::ArrlAugustUhf, "3 grids + 3 countries"},
        {"CQ World Wide VHF Contest", "CQ-VHF", Contest::CqWwVhf, "3 grids + 3 countries"},
    });
}

} // namespace rulebookvhftest
