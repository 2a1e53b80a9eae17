// The published rules of the BARTG HF RTTY, SARTG WW RTTY and JARTS WW RTTY
// contests, of the RAC Canada Day and Canada Winter contests and of the
// Ukrainian DX DIGI Contest, contact by contact (points and the multipliers
// a contact offers), the score of BARTG's continents, the dupes of RTTY and
// PSK63 apart, and how the definitions find their rules.
#include "contest/rules/RuleBook.h"

#include <gtest/gtest.h>

#include <ostream>

namespace rulebookdigitaltest {

using rulebook::Contact;
using rulebook::Contest;
using rulebook::Rules;
using rulebook::Station;

Station at(const char* entity, const char* continent, const char* dxcc)
{
    return {QLatin1String(entity), QLatin1String(continent), QLatin1String(dxcc)};
}

const Station kUsa = at("K", "NA", "291");
const Station kAlaska = at("KL", "NA", "6");
const Station kCanada = at("VE", "NA", "1");
const Station kJapan = at("JA", "AS", "339");
const Station kOgasawara = at("JD/o", "AS", "192");
const Station kAustralia = at("VK", "OC", "150");
const Station kEngland = at("G", "EU", "223");
const Station kSweden = at("SM", "EU", "284");
const Station kNorway = at("LA", "EU", "266");
const Station kGermany = at("DL", "EU", "230");
const Station kBrazil = at("PY", "SA", "108");
const Station kUkraine = at("UR", "EU", "288");

Rules rulesOf(Contest c, const Station& own)
{
    Rules r;
    r.contest = c;
    r.own = own;
    return r;
}

// A contact: call, band, log mode, where the station is and what it sent in
// the Prefix field (the RAC contests' province or serial) and the Info
// field (the Ukrainian oblast or serial).
struct Worked
{
    const char* call;
    const char* band;
    const char* mode;
    Station station;
    const char* prefixField = "";
    const char* infoField = "";
};

Contact contactOf(const Worked& w)
{
    Contact c;
    c.call = QLatin1String(w.call);
    c.band = QLatin1String(w.band);
    c.mode = QLatin1String(w.mode);
    c.station = w.station;
    if (*w.prefixField)
        c.fields.insert(QStringLiteral("PREFIX"), QLatin1String(w.prefixField));
    if (*w.infoField)
        c.fields.insert(QStringLiteral("INFO"), QLatin1String(w.infoField));
    return c;
}

QStringList offered(const rulebook::Credit& c)
{
    static const char* kinds[] = {"country", "zone", "prefix", "location", "itu zone", "society", "island"};
    QStringList out;
    for (const rulebook::Multiplier& m : c.multipliers)
        out << QLatin1String(kinds[static_cast<int>(m.kind)]) + QLatin1Char(':') + m.key;
    return out;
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

class RuleBookDigitalCredit : public ::testing::TestWithParam<CreditCase>
{
};

TEST_P(RuleBookDigitalCredit, PointsAndMultipliersFollowTheRules)
{
    const CreditCase& c = GetParam();
    const rulebook::Credit got = rulebook::credit(rulesOf(c.contest, c.own), contactOf(c.worked));
    EXPECT_EQ(got.counts, c.counts);
    EXPECT_EQ(got.points, c.points);
    QStringList expected;
    for (const char* m : c.multipliers)
        expected << QLatin1String(m);
    EXPECT_EQ(offered(got), expected);
}

const CreditCase kCredits[] = {
    // BARTG: 1 point; the country and, in W, VE, JA and VK, the call area,
    // per band; RTTY on 80 to 10 m only.
    {"BARTG, a US call area besides the country", Contest::BartgHfRtty, kEngland, {"K5XQA", "20", "RY", kUsa}, true, 1,
     {"country:20|#291", "location:20|#291/5"}},
    {"BARTG, a portable sign names the call area", Contest::BartgHfRtty, kEngland, {"K1ZW/4", "40", "RY", kUsa}, true,
     1, {"country:40|#291", "location:40|#291/4"}},
    {"BARTG, the own country", Contest::BartgHfRtty, kEngland, {"G3XQA", "80", "RY", kEngland}, true, 1,
     {"country:80|#223"}},
    {"BARTG, Ogasawara is a country without areas", Contest::BartgHfRtty, kEngland,
     {"JD1XQA", "15", "RY", kOgasawara}, true, 1, {"country:15|#192"}},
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
    // RAC: Canada 10, a RAC official station 20, the rest 2; the province
    // a Canadian station sends, per band and mode.
    {"RAC, a province", Contest::RacCanada, kUsa, {"VE3XQA", "20", "CW", kCanada, "on"}, true, 10,
     {"location:20|CW|ON"}},
    {"RAC, a RAC official station", Contest::RacCanada, kUsa, {"VE7RAC", "40", "PH", kCanada, "BC"}, true, 20,
     {"location:40|PH|BC"}},
    {"RAC, a Canadian station at sea sends a serial", Contest::RacCanada, kCanada, {"VE0XQA", "20", "CW", kCanada, "12"},
     true, 10, {}},
    {"RAC, an abbreviation no longer listed", Contest::RacCanada, kUsa, {"VE2XQA", "20", "CW", kCanada, "PQ"}, true, 10,
     {}},
    {"RAC, outside Canada", Contest::RacCanada, kCanada, {"W1XQA", "15", "PH", kUsa, "12"}, true, 2, {}},
    {"RAC, 2 m", Contest::RacCanada, kCanada, {"VE3XQA", "2", "PH", kCanada, "ON"}, true, 10, {"location:2|PH|ON"}},
    {"RAC, no RTTY", Contest::RacCanada, kUsa, {"VE3XQA", "20", "RY", kCanada, "ON"}, false, 0, {}},
    // Ukrainian DX DIGI: Ukraine 5 from Europe, 10 from elsewhere, 1 at
    // home; the own continent 1, others 3; 80 m twice; countries and
    // oblasts per band and mode.
    {"UR DIGI, Ukraine from Europe", Contest::UkrainianDxDigi, kGermany, {"UR5XQA", "20", "RY", kUkraine, "", "ki"},
     true, 5, {"country:20|RY|#288", "location:20|RY|KI"}},
    {"UR DIGI, Ukraine from another continent on 80 m", Contest::UkrainianDxDigi, kUsa,
     {"UR5XQA", "80", "PSK63", kUkraine, "", "LV"}, true, 20, {"country:80|PSK63|#288", "location:80|PSK63|LV"}},
    {"UR DIGI, Ukraine to Ukraine", Contest::UkrainianDxDigi, kUkraine, {"UR7XQA", "40", "RTTY", kUkraine, "", "XX"},
     true, 1, {"country:40|RY|#288"}},
    {"UR DIGI, from Ukraine to its continent", Contest::UkrainianDxDigi, kUkraine, {"DL1XQA", "15", "RY", kGermany, "", "12"},
     true, 1, {"country:15|RY|#230"}},
    {"UR DIGI, another continent", Contest::UkrainianDxDigi, kGermany, {"PY2XQA", "10", "PSK63", kBrazil, "", "12"},
     true, 3, {"country:10|PSK63|#108"}},
    {"UR DIGI, a maritime mobile station", Contest::UkrainianDxDigi, kGermany,
     {"DL1XQA/MM", "20", "RY", kGermany, "", "12"}, true, 5, {}},
    {"UR DIGI, no PSK31", Contest::UkrainianDxDigi, kGermany, {"UR5XQA", "20", "PSK31", kUkraine, "", "KI"}, false, 0,
     {}},
    {"UR DIGI, no CW", Contest::UkrainianDxDigi, kGermany, {"UR5XQA", "20", "CW", kUkraine, "", "KI"}, false, 0, {}},
};

INSTANTIATE_TEST_SUITE_P(Cases, RuleBookDigitalCredit, ::testing::ValuesIn(kCredits));

// The shipped definitions and the Cabrillo identifiers find their rules.
TEST(RuleBookDigital, ContestsAreFoundByNameAndIdentifier)
{
    const struct
    {
        const char* name;
        const char* cabrillo;
        Contest contest;
    } cases[] = {
        {"BARTG HF RTTY Contest", "BARTG-RTTY", Contest::BartgHfRtty},
        {"My BARTG", "BARTG-RTTY", Contest::BartgHfRtty},
        {"SARTG WW RTTY Contest", "SARTG-WW-RTTY", Contest::SartgWwRtty},
        {"JARTS WW RTTY Contest", "", Contest::JartsWwRtty},
        {"RAC Canada Day Contest", "CANADA-DAY", Contest::RacCanada},
        {"RAC Canada Winter Contest", "CANADA-WINTER", Contest::RacCanada},
        {"Ukrainian DX DIGI Contest", "UR-DX-DIGI", Contest::UkrainianDxDigi},
        {"SARTG New Year RTTY Contest", "", Contest::None},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rulebook::contestOf(QLatin1String(c.name), QLatin1String(c.cabrillo)), c.contest)
            << c.name << " / " << c.cabrillo;
}

// BARTG's score is the points times the countries and call areas times the
// continents worked, also with a contact pending: three contacts on two
// continents with four multipliers, then a fourth from a third continent.
TEST(RuleBookDigital, BartgMultipliesByTheContinentsWorked)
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
TEST(RuleBookDigital, RttyAndPsk63AreTwoModesOfOneBand)
{
    const Rules r = rulesOf(Contest::UkrainianDxDigi, kGermany);
    for (const char* call : {"UR5XQA", "UR5XQA/QRPP"}) {
        rulebook::Tally t;
        EXPECT_FALSE(t.add(r, contactOf({call, "20", "RY", kUkraine, "", "KI"})).dupe) << call;
        EXPECT_FALSE(t.add(r, contactOf({call, "20", "PSK63", kUkraine, "", "KI"})).dupe) << call;
        EXPECT_TRUE(t.add(r, contactOf({call, "20", "RTTY", kUkraine, "", "KI"})).dupe) << call;
        EXPECT_TRUE(t.isDupe(r, contactOf({call, "20", "psk63", kUkraine, "", "KI"}))) << call;
        EXPECT_FALSE(t.add(r, contactOf({call, "40", "RY", kUkraine, "", "KI"})).dupe) << call;
        const rulebook::ScoreLine line = rulebook::lineOf(t);
        EXPECT_EQ(line.points, 15) << call;
        EXPECT_EQ(line.multipliers, 6) << call;
    }
    EXPECT_EQ(rulebook::dupesEachBand(Contest::UkrainianDxDigi), std::optional<bool>(true));
}

} // namespace rulebookdigitaltest
