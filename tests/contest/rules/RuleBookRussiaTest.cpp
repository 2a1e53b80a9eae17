// The published rules of the Russian RTTY WW Contest and the ARRL January
// VHF Contest, contact by contact (points and the multipliers a contact
// offers), and how their definitions find their rules.
#include "RuleBookTestSupport.h"

#include <gtest/gtest.h>

#include <ostream>

namespace rulebookrttyvhftest {

using rulebook::Contact;
using rulebook::Contest;
using rulebook::Rules;
using rulebook::Station;

Station at(const char* entity, const char* continent, const char* dxcc)
{
    return {QLatin1String(entity), QLatin1String(continent), QLatin1String(dxcc)};
}

const Station kEuropeanRussia = at("UA", "EU", "54");
const Station kAsiaticRussia = at("UA9", "AS", "15");
const Station kKaliningrad = at("UA2", "EU", "126");
const Station kGermany = at("DL", "EU", "230");
const Station kJapan = at("JA", "AS", "339");
const Station kUsa = at("K", "NA", "291");
const Station kCanada = at("VE", "NA", "1");
const Station kPuertoRico = at("KP4", "NA", "202");
const Station kAlaska = at("KL", "NA", "6");
const Station kMexico = at("XE", "NA", "50");
const Station kCuba = at("CM", "NA", "70");

Rules rulesOf(Contest c, const Station& own)
{
    Rules r;
    r.contest = c;
    r.own = own;
    return r;
}

// A contact: call, band, log mode, where the station is and what it sent in
// one exchange field (the Russian RTTY's oblast or zone in INFO, the
// January VHF's grid square in GRID).
struct Worked
{
    const char* call;
    const char* band;
    const char* mode;
    Station station;
    const char* field = "";
    const char* sent = "";
};

Contact contactOf(const Worked& w)
{
    Contact c;
    c.call = QLatin1String(w.call);
    c.band = QLatin1String(w.band);
    c.mode = QLatin1String(w.mode);
    c.station = w.station;
    if (*w.field)
        c.fields.insert(QLatin1String(w.field), QLatin1String(w.sent));
    return c;
}

struct CreditCase
{
    const char* what;
    Contest contest;
    Station own;
    Worked worked;
    bool counts;
    double points;
    std::vector<const char*> multipliers;
};

void PrintTo(const CreditCase& c, std::ostream* os) { *os << c.what; }

class RuleBookRttyVhfCredit : public ::testing::TestWithParam<CreditCase>
{
};

TEST_P(RuleBookRttyVhfCredit, PointsAndMultipliersFollowTheRules)
{
    const CreditCase& c = GetParam();
    const rulebook::Credit got = rulebook::credit(rulesOf(c.contest, c.own), contactOf(c.worked));
    EXPECT_EQ(got.counts, c.counts);
    EXPECT_EQ(got.points, c.points);
    QStringList expected;
    for (const char* m : c.multipliers)
        expected << QLatin1String(m);
    EXPECT_EQ(rulebooktest::offered(got), expected);
}

const CreditCase kCredits[] = {
    // Russian RTTY WW: the own continent 5, another 10; the DXCC country
    // and a Russian station's oblast per band; RTTY on 80 to 10 m only.
    {"Russian RTTY, an oblast besides Russia", Contest::RussianRttyWw, kGermany,
     {"UA3XQA", "20", "RY", kEuropeanRussia, "INFO", "ma"},
     true, 5, {"country:20|#54", "location:20|MA"}},
    {"Russian RTTY, Asiatic Russia from Europe", Contest::RussianRttyWw, kEuropeanRussia,
     {"UA9AXQ", "40", "RY", kAsiaticRussia, "INFO", "SV"}, true, 10, {"country:40|#15", "location:40|SV"}},
    {"Russian RTTY, Kaliningrad is Russia", Contest::RussianRttyWw, kUsa,
     {"UA2FXQ", "15", "RY", kKaliningrad, "INFO", "KA"},
     true, 10, {"country:15|#126", "location:15|KA"}},
    {"Russian RTTY, a zone sent for the oblast is none", Contest::RussianRttyWw, kGermany,
     {"UA3XQA", "20", "RY", kEuropeanRussia, "INFO", "16"}, true, 5, {"country:20|#54"}},
    {"Russian RTTY, a zone is no multiplier", Contest::RussianRttyWw, kEuropeanRussia,
     {"DL1XQA", "80", "RY", kGermany, "INFO", "14"},
     true, 5, {"country:80|#230"}},
    {"Russian RTTY, two letters from outside Russia count no oblast", Contest::RussianRttyWw, kGermany,
     {"JA1XQA", "10", "RTTY", kJapan, "INFO", "MA"}, true, 10, {"country:10|#339"}},
    {"Russian RTTY, a maritime mobile station counts no country", Contest::RussianRttyWw, kGermany,
     {"W1XQA/MM", "20", "RY", kUsa, "INFO", "5"}, true, 10, {}},
    {"Russian RTTY, no CW", Contest::RussianRttyWw, kGermany,
     {"UA3XQA", "20", "CW", kEuropeanRussia, "INFO", "MA"}, false, 0, {}},
    {"Russian RTTY, no 160 m", Contest::RussianRttyWw, kGermany,
     {"UA3XQA", "160", "RY", kEuropeanRussia, "INFO", "MA"}, false, 0,
     {}},
    // January VHF: 1 point on 50 and 144 MHz, 2 on 222 and 432, 4 on 902
    // and 1296; the grid square per band; any mode; only above 50 MHz.
    {"January VHF, 6 m", Contest::ArrlJanuaryVhf, kUsa, {"W1XQA", "6", "PH", kUsa, "GRID", "FN42"}, true, 1,
     {"location:6|FN42"}},
    {"January VHF, 2 m in CW, a subsquare sent", Contest::ArrlJanuaryVhf, kUsa,
     {"VE3XQA", "2", "CW", kCanada, "GRID", "fn03hr"},
     true, 1, {"location:2|FN03"}},
    {"January VHF, 222 MHz", Contest::ArrlJanuaryVhf, kUsa, {"W1XQA", "220", "FM", kUsa, "GRID", "FN42"}, true, 2,
     {"location:220|FN42"}},
    {"January VHF, 432 MHz in a digital mode", Contest::ArrlJanuaryVhf, kCanada,
     {"K2XQA", "440", "FT8", kUsa, "GRID", "FN20"},
     true, 2, {"location:440|FN20"}},
    {"January VHF, 902 MHz", Contest::ArrlJanuaryVhf, kUsa, {"W1XQA", "35", "CW", kUsa, "GRID", "FN42"}, true, 4,
     {"location:35|FN42"}},
    {"January VHF, 1296 MHz", Contest::ArrlJanuaryVhf, kUsa, {"W1XQA", "23", "PH", kUsa, "GRID", "FN42"}, true, 4,
     {"location:23|FN42"}},
    {"January VHF, W/VE work foreign stations", Contest::ArrlJanuaryVhf, kUsa,
     {"XE1XQA", "6", "PH", kMexico, "GRID", "EK09"},
     true, 1, {"location:6|EK09"}},
    {"January VHF, a foreign station works a possession", Contest::ArrlJanuaryVhf, kMexico,
     {"KP4XQA", "6", "PH", kPuertoRico, "GRID", "FK68"}, true, 1, {"location:6|FK68"}},
    {"January VHF, Alaska counts as W", Contest::ArrlJanuaryVhf, kMexico,
     {"KL7XQA", "6", "CW", kAlaska, "GRID", "BP51"}, true, 1,
     {"location:6|BP51"}},
    {"January VHF, foreign to foreign", Contest::ArrlJanuaryVhf, kMexico,
     {"CO2XQA", "6", "PH", kCuba, "GRID", "EL83"}, false, 0,
     {}},
    {"January VHF, no grid square", Contest::ArrlJanuaryVhf, kUsa,
     {"W1XQA", "6", "PH", kUsa, "GRID", "XX99"}, false, 0, {}},
    {"January VHF, no HF", Contest::ArrlJanuaryVhf, kUsa, {"W1XQA", "10", "PH", kUsa, "GRID", "FN42"}, false, 0, {}},
};

INSTANTIATE_TEST_SUITE_P(Cases, RuleBookRttyVhfCredit, ::testing::ValuesIn(kCredits));

// The shipped definitions and their Cabrillo identifiers find the rules.
TEST(RuleBookRttyVhf, ContestsAreFoundByNameAndIdentifier)
{
    const struct
    {
        const char* name;
        const char* cabrillo;
        Contest contest;
    } cases[] = {
        {"Russian RTTY WW Contest", "RUSSIAN-RTTY", Contest::RussianRttyWw},
        {"My Russian RTTY", "RUSSIAN-RTTY", Contest::RussianRttyWw},
        {"Russian RTTY WW Contest", "", Contest::RussianRttyWw},
        {"Russian 160 Meter Contest", "RUSSIAN-160", Contest::Russian160},
        {"ARRL January VHF Contest", "ARRL-VHF-JAN", Contest::ArrlJanuaryVhf},
        {"My January VHF", "ARRL-VHF-JAN", Contest::ArrlJanuaryVhf},
        {"ARRL January VHF Contest", "", Contest::ArrlJanuaryVhf},
        {"ARRL June VHF Contest", "ARRL-VHF-JUN", Contest::ArrlJuneVhf},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rulebook::contestOf(QLatin1String(c.name), QLatin1String(c.cabrillo)), c.contest)
            << c.name << " / " << c.cabrillo;
}

} // namespace rulebookrttyvhftest
