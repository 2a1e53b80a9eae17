// The published rules of the YO DX HF Contest and the YU DX Contest,
// contact by contact: whether a contact counts, its points and the
// multipliers it offers; and how their definitions are known.
#include "RuleBookTestSupport.h"

#include <gtest/gtest.h>

namespace rulebooksoutheasteuropetest {

using rulebook::Contest;
using rulebooktest::CreditCase;
using rulebooktest::expectCredit;
using rulebooktest::expectFound;
using rulebooktest::kFrance;
using rulebooktest::kGermany;
using rulebooktest::kKosovo;
using rulebooktest::kMontenegro;
using rulebooktest::kRomania;
using rulebooktest::kSerbia;
using rulebooktest::kUsa;

const CreditCase kCredits[] = {
    // YO DX HF: a Romanian station 8, the own country 1, the own continent
    // 2, another 4; the counties and the DXCC countries but Romania per
    // band.
    {"YO DX, a county", Contest::YoDx, kGermany, {"YO3AB", "20", "CW", kRomania, {{"INFO", "bu"}}, "YO3"}, true, 8,
     {"location:20|BU"}},
    {"YO DX from Romania, Romania", Contest::YoDx, kRomania, {"YO5AB", "40", "PH", kRomania, {{"INFO", "CJ"}}, "YO5"},
     true, 8, {"location:40|CJ"}},
    {"YO DX, no county", Contest::YoDx, kUsa, {"YO3AB", "10", "CW", kRomania, {{"INFO", "YO"}}, "YO3"}, true, 8, {}},
    {"YO DX, the own country", Contest::YoDx, kGermany, {"DL2AB", "80", "CW", kGermany, {{"INFO", "12"}}, "DL2"}, true,
     1, {"country:80|#230"}},
    {"YO DX, the own continent", Contest::YoDx, kRomania, {"F5AB", "15", "CW", kFrance, {{"INFO", "12"}}, "F5"}, true,
     2, {"country:15|#227"}},
    {"YO DX, another continent", Contest::YoDx, kRomania, {"W1AW", "10", "PH", kUsa, {{"INFO", "12"}}, "W1"}, true, 4,
     {"country:10|#291"}},
    {"YO DX, no 160 m", Contest::YoDx, kGermany, {"YO3AB", "160", "CW", kRomania, {{"INFO", "BU"}}, "YO3"}, false, 0,
     {}},
    {"YO DX, no RTTY", Contest::YoDx, kGermany, {"YO3AB", "20", "RY", kRomania, {{"INFO", "BU"}}, "YO3"}, false, 0, {}},
    // YU DX: a Serbian station 10 (1 to another Serbian station), another
    // continent 4, the own continent 2, the own country 1; the DXCC
    // countries, Serbia among them, and the counties per band.
    {"YU DX abroad, a county", Contest::YuDx, kGermany, {"YU1AB", "20", "CW", kSerbia, {{"INFO", "sbb"}}, "YU1"}, true,
     10, {"country:20|#296", "location:20|SBB"}},
    {"YU DX abroad, a serial from Serbia", Contest::YuDx, kGermany,
     {"YT2AB", "40", "PH", kSerbia, {{"INFO", "123"}}, "YT2"}, true, 10, {"country:40|#296"}},
    {"YU DX abroad, Kosovo is not Serbia", Contest::YuDx, kGermany,
     {"Z61AB", "40", "CW", kKosovo, {{"INFO", "PRI"}}, "Z61"}, true, 2, {"country:40|#522"}},
    {"YU DX abroad, Montenegro", Contest::YuDx, kUsa, {"4O3AB", "15", "CW", kMontenegro, {{"INFO", "12"}}, "4O3"}, true,
     4, {"country:15|#514"}},
    {"YU DX, the own country", Contest::YuDx, kGermany, {"DL2AB", "80", "CW", kGermany, {{"INFO", "12"}}, "DL2"}, true,
     1, {"country:80|#230"}},
    {"YU DX from Serbia, Serbia", Contest::YuDx, kSerbia, {"YU7AB", "20", "CW", kSerbia, {{"INFO", "SBB"}}, "YU7"},
     true, 1, {"country:20|#296"}},
    {"YU DX from Serbia, the own continent", Contest::YuDx, kSerbia,
     {"F5AB", "10", "PH", kFrance, {{"INFO", "7"}}, "F5"}, true, 2, {"country:10|#227"}},
    {"YU DX from Serbia, a maritime mobile", Contest::YuDx, kSerbia,
     {"W1AW/MM", "20", "CW", kUsa, {{"INFO", "7"}}, "W1"}, true, 4, {}},
    {"YU DX, no 160 m", Contest::YuDx, kGermany, {"YU1AB", "160", "CW", kSerbia, {{"INFO", "SBB"}}, "YU1"}, false, 0,
     {}},
    {"YU DX, no RTTY", Contest::YuDx, kGermany, {"YU1AB", "20", "RY", kSerbia, {{"INFO", "SBB"}}, "YU1"}, false, 0, {}},
};

class RuleBookSoutheastEuropeCredit : public ::testing::TestWithParam<CreditCase>
{
};

TEST_P(RuleBookSoutheastEuropeCredit, PointsAndMultipliersFollowTheRules) { expectCredit(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Cases, RuleBookSoutheastEuropeCredit, ::testing::ValuesIn(kCredits));

// The shipped definitions and their Cabrillo identifiers find the rules.
TEST(RuleBookSoutheastEurope, ContestsAreFoundByNameAndIdentifier)
{
    expectFound({
        {"YO DX HF Contest", "", Contest::YoDx},
        {"My YO copy", "YODX-HF", Contest::YoDx},
        {"YU DX Contest", "", Contest::YuDx},
        {"My YU copy", "YUDX", Contest::YuDx},
    });
    EXPECT_EQ(rulebook::dupeScope(Contest::YuDx), rulebook::Scope::CallBandMode);
}

} // namespace rulebooksoutheasteuropetest
