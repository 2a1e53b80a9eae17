// The published rules of the Russian DX Contest, the Russian 160 Meter
// Contest and the Russian RTTY WW Contest, contact by contact (whether a
// contact counts, its points and the multipliers it offers), among them the
// stations the rules place by their DXCC entity (Franz Josef Land); how
// their definitions and Cabrillo identifiers find the rules, and what the
// multiplier box calls the Russian DX Contest's areas.
#include "RuleBookTestSupport.h"

#include <gtest/gtest.h>

namespace rulebookrussiatest {

using rulebook::Contest;
using rulebook::Station;
using rulebooktest::CreditCase;
using rulebooktest::expectCredit;
using rulebooktest::expectFound;
using rulebooktest::expectFoundWithAreas;
using rulebooktest::kAsiaticRussia;
using rulebooktest::kEuropeanRussia;
using rulebooktest::kFrance;
using rulebooktest::kFranzJosefLand;
using rulebooktest::kGermany;
using rulebooktest::kJapan;
using rulebooktest::kKaliningrad;
using rulebooktest::kUsa;

const CreditCase kCredits[] = {
    {"RDXC, Franz Josef Land is a Russian station", Contest::RussianDx, kGermany,
     {"R1FJL", "20", "CW", kFranzJosefLand, {{"INFO", "FJ"}}}, true, 10, {"country:20|#61", "location:20|FJ"}},
    {"RDXC, Franz Josef Land from European Russia is Russia of the own continent", Contest::RussianDx, kEuropeanRussia,
     {"R1FJL", "40", "PH", kFranzJosefLand, {{"INFO", "FJ"}}}, true, 2, {"country:40|#61", "location:40|FJ"}},
    {"RDXC, a station of no entity is no contact", Contest::RussianDx, kGermany,
     {"XX1XX", "20", "CW", Station{}, {{"INFO", "1"}}}, false, 0, {}},
    {"RDXC, a digital contact is none", Contest::RussianDx, kGermany,
     {"UA3XQA", "20", "PSK63", kEuropeanRussia, {{"INFO", "MA"}}}, false, 0, {}},
    // Russian 160: from abroad Russia 10, the own entity 2, the own continent
    // 3, another 5; from Russia Russia 2 or 5 by continent, others 3 or 5;
    // SSB twice; the DXCC entities and the oblasts once.
    {"Russian 160 abroad, an oblast", Contest::Russian160, kGermany,
     {"UA3AB", "160", "CW", kEuropeanRussia, {{"INFO", "ma"}}, "UA3"}, true, 10, {"country:#54", "location:MA"}},
    {"Russian 160 abroad, Kaliningrad in SSB", Contest::Russian160, kUsa,
     {"UA2FAB", "160", "PH", kKaliningrad, {{"INFO", "KA"}}, "UA2"}, true, 20, {"country:#126", "location:KA"}},
    {"Russian 160 abroad, a serial from Russia", Contest::Russian160, kGermany,
     {"UA9AB", "160", "CW", kAsiaticRussia, {{"INFO", "123"}}, "UA9"}, true, 10, {"country:#15"}},
    {"Russian 160 abroad, the own entity", Contest::Russian160, kGermany,
     {"DL2AB", "160", "CW", kGermany, {{"INFO", "12"}}, "DL2"}, true, 2, {"country:#230"}},
    {"Russian 160 abroad, the own continent", Contest::Russian160, kGermany,
     {"F5AB", "160", "CW", kFrance, {{"INFO", "12"}}, "F5"}, true, 3, {"country:#227"}},
    {"Russian 160 from Asiatic Russia, European Russia", Contest::Russian160, kAsiaticRussia,
     {"UA3AB", "160", "CW", kEuropeanRussia, {{"INFO", "MA"}}, "UA3"}, true, 5, {"country:#54", "location:MA"}},
    {"Russian 160 from Russia, Russia in SSB", Contest::Russian160, kEuropeanRussia,
     {"UA3AB", "160", "PH", kEuropeanRussia, {{"INFO", "MA"}}, "UA3"}, true, 4, {"country:#54", "location:MA"}},
    {"Russian 160 from Russia, the own continent", Contest::Russian160, kEuropeanRussia,
     {"DL2AB", "160", "CW", kGermany, {{"INFO", "12"}}, "DL2"}, true, 3, {"country:#230"}},
    {"Russian 160 from Russia, a maritime mobile", Contest::Russian160, kEuropeanRussia,
     {"W1AW/MM", "160", "CW", kUsa, {{"INFO", "12"}}, "W1"}, true, 5, {}},
    {"Russian 160, no 80 m", Contest::Russian160, kGermany,
     {"UA3AB", "80", "CW", kEuropeanRussia, {{"INFO", "MA"}}, "UA3"}, false, 0, {}},
    // Russian RTTY WW: the own continent 5, another 10; the DXCC country
    // and a Russian station's oblast per band; RTTY on 80 to 10 m only.
    {"Russian RTTY, an oblast besides Russia", Contest::RussianRttyWw, kGermany,
     {"UA3XQA", "20", "RY", kEuropeanRussia, {{"INFO", "ma"}}}, true, 5, {"country:20|#54", "location:20|MA"}},
    {"Russian RTTY, Asiatic Russia from Europe", Contest::RussianRttyWw, kEuropeanRussia,
     {"UA9AXQ", "40", "RY", kAsiaticRussia, {{"INFO", "SV"}}}, true, 10, {"country:40|#15", "location:40|SV"}},
    {"Russian RTTY, Kaliningrad is Russia", Contest::RussianRttyWw, kUsa,
     {"UA2FXQ", "15", "RY", kKaliningrad, {{"INFO", "KA"}}}, true, 10, {"country:15|#126", "location:15|KA"}},
    {"Russian RTTY, a zone sent for the oblast is none", Contest::RussianRttyWw, kGermany,
     {"UA3XQA", "20", "RY", kEuropeanRussia, {{"INFO", "16"}}}, true, 5, {"country:20|#54"}},
    {"Russian RTTY, a zone is no multiplier", Contest::RussianRttyWw, kEuropeanRussia,
     {"DL1XQA", "80", "RY", kGermany, {{"INFO", "14"}}}, true, 5, {"country:80|#230"}},
    {"Russian RTTY, two letters from outside Russia count no oblast", Contest::RussianRttyWw, kGermany,
     {"JA1XQA", "10", "RTTY", kJapan, {{"INFO", "MA"}}}, true, 10, {"country:10|#339"}},
    {"Russian RTTY, a maritime mobile station counts no country", Contest::RussianRttyWw, kGermany,
     {"W1XQA/MM", "20", "RY", kUsa, {{"INFO", "5"}}}, true, 10, {}},
    {"Russian RTTY, no CW", Contest::RussianRttyWw, kGermany, {"UA3XQA", "20", "CW", kEuropeanRussia, {{"INFO", "MA"}}},
     false, 0, {}},
    {"Russian RTTY, no 160 m", Contest::RussianRttyWw, kGermany,
     {"UA3XQA", "160", "RY", kEuropeanRussia, {{"INFO", "MA"}}}, false, 0, {}},
};

class RuleBookRussiaCredit : public ::testing::TestWithParam<CreditCase>
{
};

TEST_P(RuleBookRussiaCredit, PointsAndMultipliersFollowTheRules) { expectCredit(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Cases, RuleBookRussiaCredit, ::testing::ValuesIn(kCredits));

// The shipped definitions and their Cabrillo identifiers find the rules.
TEST(RuleBookRussia, ContestsAreFoundByNameAndIdentifier)
{
    expectFound({
        {"Russian RTTY WW Contest", "RUSSIAN-RTTY", Contest::RussianRttyWw},
        {"My Russian RTTY", "RUSSIAN-RTTY", Contest::RussianRttyWw},
        {"Russian RTTY WW Contest", "", Contest::RussianRttyWw},
        {"Russian 160 Meter Contest", "RUSSIAN-160", Contest::Russian160},
        {"Russian 160 Meter Contest", "", Contest::Russian160},
        {"My 160 copy", "RUSSIAN-160", Contest::Russian160},
    });
    EXPECT_EQ(rulebook::dupeScope(Contest::Russian160), rulebook::Scope::CallMode);
}

// Each shipped definition finds its rules by its name (any case) and by
// its Cabrillo identifiers, a renamed copy by the identifier it keeps; each
// counts a station once per band as its rules say, and the multiplier box
// names the areas as the rules do.
TEST(RuleBookRussia, DefinitionsFindTheirRules)
{
    expectFoundWithAreas({
        {"Russian DX Contest", "RDXC", Contest::RussianDx, "3 oblasts + 3 countries"},
        {"russian dx contest", "", Contest::RussianDx, "3 oblasts + 3 countries"},
        {"My RDXC", "RDXC", Contest::RussianDx, "3 oblasts + 3 countries"},
    });
}

} // namespace rulebookrussiatest
