// The Russian DX Contest, the Scandinavian Activity Contest and the grid
// contests above 50 MHz at the edges their logs do not reach: the stations
// the rules place by their DXCC entity (Franz Josef Land, Bear Island), how
// the definitions and their Cabrillo identifiers find the rules, and what
// the multiplier box calls each contest's areas.
#include "RuleBookTestSupport.h"

#include <gtest/gtest.h>

#include <ostream>

namespace rulebookworldvhftest {

using rulebook::Contact;
using rulebook::Contest;
using rulebook::Rules;
using rulebook::Station;

Station at(const char* entity, const char* continent, const char* dxcc)
{
    return {QLatin1String(entity), QLatin1String(continent), QLatin1String(dxcc)};
}

const Station kGermany = at("DL", "EU", "230");
const Station kEuropeanRussia = at("UA", "EU", "54");
const Station kFranzJosefLand = at("R1FJ", "EU", "61");
const Station kBelarus = at("EU", "EU", "27");
const Station kSweden = at("SM", "EU", "284");
const Station kBearIsland = at("JW/b", "EU", "259");
const Station kJapan = at("JA", "AS", "339");
const Station kUsa = at("K", "NA", "291");
const Station kGuam = at("KH2", "OC", "103");
const Station kMexico = at("XE", "NA", "50");

struct CreditCase
{
    const char* what;
    Contest contest;
    Station own;
    const char* call;
    const char* band;
    const char* mode;
    Station worked;
    const char* field;
    const char* sent;
    bool counts;
    double points;
    std::vector<const char*> multipliers;
};

void PrintTo(const CreditCase& c, std::ostream* os) { *os << c.what; }

class RuleBookWorldVhfCredit : public ::testing::TestWithParam<CreditCase>
{
};

TEST_P(RuleBookWorldVhfCredit, PointsAndMultipliersFollowTheRules)
{
    const CreditCase& c = GetParam();
    Rules r;
    r.contest = c.contest;
    r.own = c.own;
    Contact contact;
    contact.call = QLatin1String(c.call);
    contact.band = QLatin1String(c.band);
    contact.mode = QLatin1String(c.mode);
    contact.station = c.worked;
    contact.fields.insert(QLatin1String(c.field), QLatin1String(c.sent));
    const rulebook::Credit got = rulebook::credit(r, contact);
    EXPECT_EQ(got.counts, c.counts);
    EXPECT_EQ(got.points, c.points);
    QStringList expected;
    for (const char* m : c.multipliers)
        expected << QLatin1String(m);
    EXPECT_EQ(rulebooktest::offered(got), expected);
}

const CreditCase kCredits[] = {
    {"RDXC, Franz Josef Land is a Russian station", Contest::RussianDx, kGermany, "R1FJL", "20", "CW",
     kFranzJosefLand, "INFO", "FJ", true, 10, {"country:20|#61", "location:20|FJ"}},
    {"RDXC, Franz Josef Land from European Russia is Russia of the own continent", Contest::RussianDx,
     kEuropeanRussia, "R1FJL", "40", "PH", kFranzJosefLand, "INFO", "FJ", true, 2,
     {"country:40|#61", "location:40|FJ"}},
    {"RDXC, a station of no entity is no contact", Contest::RussianDx, kGermany, "XX1XX", "20", "CW", Station{},
     "INFO", "1", false, 0, {}},
    {"RDXC, a digital contact is none", Contest::RussianDx, kGermany, "UA3XQA", "20", "PSK63", kEuropeanRussia,
     "INFO", "MA", false, 0, {}},
    {"SAC, Bear Island is Svalbard's", Contest::ScandinavianActivity, kGermany, "JW0BEA", "20", "CW", kBearIsland,
     "COUNT", "1", true, 1, {"location:20|CW|#2590"}},
    {"SAC, a Scandinavian station works Belarus for nothing", Contest::ScandinavianActivity, kSweden, "EW1XQA", "20",
     "CW", kBelarus, "COUNT", "1", false, 0, {}},
    {"SAC, Asia from Sweden", Contest::ScandinavianActivity, kSweden, "JA1XQA", "80", "PH", kJapan, "COUNT", "7",
     true, 3, {"country:80|PH|#339"}},
    {"June VHF, a possession in the Pacific works the world", Contest::ArrlJuneVhf, kGuam, "JA1XQA", "6", "CW",
     kJapan, "GRID", "PM95", true, 1, {"location:6|PM95"}},
    {"September VHF, 1296 MHz", Contest::ArrlSeptemberVhf, kUsa, "W1XQA", "23", "CW", kUsa, "GRID", "FN42", true,
     3, {"location:23|FN42"}},
    {"September VHF, foreign to foreign", Contest::ArrlSeptemberVhf, kMexico, "JA1XQA", "6", "CW", kJapan, "GRID",
     "PM95", false, 0, {}},
    {"August UHF, no 50 MHz", Contest::ArrlAugustUhf, kUsa, "W1XQA", "6", "CW", kUsa, "GRID", "FN42", false, 0, {}},
    {"CQ WW VHF, no 222 MHz", Contest::CqWwVhf, kUsa, "W1XQA", "220", "CW", kUsa, "GRID", "FN42", false, 0, {}},
};

INSTANTIATE_TEST_SUITE_P(Cases, RuleBookWorldVhfCredit, ::testing::ValuesIn(kCredits));

// Each shipped definition finds its rules by its name (any case) and by
// its Cabrillo identifiers, a renamed copy by the identifier it keeps; each
// counts a station once per band as its rules say, and the multiplier box
// names the areas as the rules do.
TEST(RuleBookWorldVhf, DefinitionsFindTheirRules)
{
    const struct
    {
        const char* name;
        const char* cabrillo;
        Contest contest;
        const char* areas;
    } cases[] = {
        {"Russian DX Contest", "RDXC", Contest::RussianDx, "3 oblasts + 3 countries"},
        {"russian dx contest", "", Contest::RussianDx, "3 oblasts + 3 countries"},
        {"My RDXC", "RDXC", Contest::RussianDx, "3 oblasts + 3 countries"},
        {"Scandinavian Activity Contest", "SAC-CW", Contest::ScandinavianActivity, "3 call areas + 3 countries"},
        {"Scandinavian Activity Contest", "SAC-SSB", Contest::ScandinavianActivity, "3 call areas + 3 countries"},
        {"ARRL June VHF Contest", "ARRL-VHF-JUN", Contest::ArrlJuneVhf, "3 grids + 3 countries"},
        {"ARRL September VHF Contest", "ARRL-VHF-SEP", Contest::ArrlSeptemberVhf, "3 grids + 3 countries"},
        {"ARRL August UHF Contest", "ARRL-UHF-AUG", Contest::ArrlAugustUhf, "3 grids + 3 countries"},
        {"CQ World Wide VHF Contest", "CQ-VHF", Contest::CqWwVhf, "3 grids + 3 countries"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(rulebook::contestOf(QLatin1String(c.name), QLatin1String(c.cabrillo)), c.contest) << c.cabrillo;
        EXPECT_EQ(rulebook::dupesEachBand(c.contest), std::optional<bool>(true));
        rulebook::ScoreLine line;
        line.contest = c.contest;
        line.byKind[size_t(rulebook::Kind::Location)] = 3;
        line.byKind[size_t(rulebook::Kind::Country)] = 3;
        EXPECT_EQ(rulebook::partsOf(line).toStdString(), c.areas);
    }
}

} // namespace rulebookworldvhftest
