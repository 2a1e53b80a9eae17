// The published rules of the DARC's 10m-Contest and XMAS-Contest, contact
// by contact: whether a contact counts, its points and the multipliers it
// offers; and how their definitions are known.
#include "RuleBookTestSupport.h"

#include <gtest/gtest.h>

namespace rulebookdarctest {

using rulebook::Contest;
using rulebooktest::CreditCase;
using rulebooktest::expectCredit;
using rulebooktest::expectFound;
using rulebooktest::kFrance;
using rulebooktest::kGermany;
using rulebooktest::kSicily;
using rulebooktest::kUsa;

const CreditCase kCredits[] = {
    // DARC 10m: 1 point; the WAE countries (DXCC outside Europe) and the
    // DOKs per mode.
    {"DARC 10m, a DOK", Contest::Darc10m, kFrance, {"DL1AB", "10", "CW", kGermany, {{"INFO", "p33"}}, "DL1"}, true, 1,
     {"country:CW|DL", "location:CW|P33"}},
    {"DARC 10m, a special DOK in SSB", Contest::Darc10m, kGermany,
     {"DK0AB", "10", "PH", kGermany, {{"INFO", "75JD"}}, "DK0"}, true, 1, {"country:PH|DL", "location:PH|75JD"}},
    {"DARC 10m, no member", Contest::Darc10m, kGermany, {"DL1AB", "10", "CW", kGermany, {{"INFO", "NM"}}, "DL1"}, true,
     1, {"country:CW|DL"}},
    {"DARC 10m, a serial is no DOK", Contest::Darc10m, kGermany,
     {"DL1AB", "10", "CW", kGermany, {{"INFO", "12"}}, "DL1"}, true, 1, {"country:CW|DL"}},
    {"DARC 10m, a WAE country", Contest::Darc10m, kGermany, {"IT9AB", "10", "CW", kSicily, {{"INFO", "X"}}, "IT9"},
     true, 1, {"country:CW|IT9"}},
    {"DARC 10m, a DXCC entity", Contest::Darc10m, kGermany, {"W1AW", "10", "PH", kUsa, {{"INFO", "X"}}, "W1"}, true, 1,
     {"country:PH|#291"}},
    {"DARC 10m, no DOK from abroad", Contest::Darc10m, kGermany, {"F5AB", "10", "CW", kFrance, {{"INFO", "P33"}}, "F5"},
     true, 1, {"country:CW|F"}},
    {"DARC 10m, no 15 m", Contest::Darc10m, kGermany, {"DL1AB", "15", "CW", kGermany, {{"INFO", "P33"}}, "DL1"}, false,
     0, {}},
    // DARC XMAS: 1 point; the WPX prefixes and the DOKs per band and mode.
    {"DARC XMAS, a DOK", Contest::DarcXmas, kGermany, {"DL1AB", "80", "CW", kGermany, {{"INFO", "B01"}}, "DL1"}, true,
     1, {"prefix:80|CW|DL1", "location:80|CW|B01"}},
    {"DARC XMAS, abroad in SSB", Contest::DarcXmas, kGermany, {"F5AB", "40", "PH", kFrance, {{"INFO", "22"}}, "F5"},
     true, 1, {"prefix:40|PH|F5"}},
    {"DARC XMAS, no member", Contest::DarcXmas, kFrance, {"DL1AB", "40", "CW", kGermany, {{"INFO", "nm"}}, "DL1"}, true,
     1, {"prefix:40|CW|DL1"}},
    {"DARC XMAS, no 20 m", Contest::DarcXmas, kGermany, {"DL1AB", "20", "CW", kGermany, {{"INFO", "B01"}}, "DL1"},
     false, 0, {}},
};

class RuleBookDarcCredit : public ::testing::TestWithParam<CreditCase>
{
};

TEST_P(RuleBookDarcCredit, PointsAndMultipliersFollowTheRules) { expectCredit(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Cases, RuleBookDarcCredit, ::testing::ValuesIn(kCredits));

// The shipped definitions and their Cabrillo identifiers find the rules.
TEST(RuleBookDarc, ContestsAreFoundByNameAndIdentifier)
{
    expectFound({
        {"DARC 10m-Contest", "", Contest::Darc10m},
        {"My 10m copy", "DARC-10", Contest::Darc10m},
        {"DARC Xmas Contest", "", Contest::DarcXmas},
        {"My Xmas copy", "XMAS", Contest::DarcXmas},
    });
    EXPECT_EQ(rulebook::dupeScope(Contest::Darc10m), rulebook::Scope::CallMode);
    EXPECT_EQ(rulebook::dupeScope(Contest::DarcXmas), rulebook::Scope::CallBandMode);
    EXPECT_TRUE(rulebook::readsPrefix(Contest::DarcXmas));
}

} // namespace rulebookdarctest
