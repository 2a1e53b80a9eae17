// The Scandinavian Activity Contest at the edges its logs do not reach:
// the stations the rules place by their DXCC entity (Bear Island), how its
// definition and Cabrillo identifiers find the rules and what the
// multiplier box calls its areas; and how the definitions of the TOEC WW
// Grid and Baltic contests are known.
#include "RuleBookTestSupport.h"

#include <gtest/gtest.h>

namespace rulebooknordicbaltictest {

using rulebook::Contest;
using rulebooktest::CreditCase;
using rulebooktest::expectCredit;
using rulebooktest::expectFound;
using rulebooktest::expectFoundWithAreas;
using rulebooktest::kBearIsland;
using rulebooktest::kBelarus;
using rulebooktest::kGermany;
using rulebooktest::kJapan;
using rulebooktest::kSweden;

const CreditCase kCredits[] = {
    {"SAC, Bear Island is Svalbard's", Contest::ScandinavianActivity, kGermany,
     {"JW0BEA", "20", "CW", kBearIsland, {{"COUNT", "1"}}}, true, 1, {"location:20|CW|#2590"}},
    {"SAC, a Scandinavian station works Belarus for nothing", Contest::ScandinavianActivity, kSweden,
     {"EW1XQA", "20", "CW", kBelarus, {{"COUNT", "1"}}}, false, 0, {}},
    {"SAC, Asia from Sweden", Contest::ScandinavianActivity, kSweden, {"JA1XQA", "80", "PH", kJapan, {{"COUNT", "7"}}},
     true, 3, {"country:80|PH|#339"}},
};

class RuleBookNordicBalticCredit : public ::testing::TestWithParam<CreditCase>
{
};

TEST_P(RuleBookNordicBalticCredit, PointsAndMultipliersFollowTheRules) { expectCredit(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Cases, RuleBookNordicBalticCredit, ::testing::ValuesIn(kCredits));

// The shipped definitions and their Cabrillo identifiers find the rules.
TEST(RuleBookNordicBaltic, ContestsAreFoundByNameAndIdentifier)
{
    expectFound({
        {"TOEC WW GRID Contest", "", Contest::ToecGrid},
        {"My grid copy", "TOEC", Contest::ToecGrid},
        {"Baltic Contest", "", Contest::Baltic},
        {"My Baltic copy", "BALTIC-CONTEST", Contest::Baltic},
    });
}

// Each shipped definition finds its rules by its name (any case) and by
// its Cabrillo identifiers, a renamed copy by the identifier it keeps; each
// counts a station once per band as its rules say, and the multiplier box
// names the areas as the rules do.
TEST(RuleBookNordicBaltic, DefinitionsFindTheirRules)
{
    expectFoundWithAreas({
        {"Scandinavian Activity Contest", "SAC-CW", Contest::ScandinavianActivity, "3 call areas + 3 countries"},
        {"Scandinavian Activity Contest", "SAC-SSB", Contest::ScandinavianActivity, "3 call areas + 3 countries"},
    });
}

} // namespace rulebooknordicbaltictest
