// The published rules of the REF Contest, the Oceania DX Contest, the PACC,
// the Holyland DX Contest, the YO DX HF Contest, the YU DX Contest, the
// DARC's 10m-Contest and XMAS-Contest and the Russian 160 Meter Contest,
// contact by contact: whether a contact
// counts, its points and the multipliers it offers; how their definitions
// are known, and which own stations' logs the rules score.
#include "contest/rules/RuleBook.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

using rulebook::Contact;
using rulebook::Contest;
using rulebook::Rules;
using rulebook::Station;

Station placedAt(const char* entity, const char* continent, const char* dxcc)
{
    return {QLatin1String(entity), QLatin1String(continent), QLatin1String(dxcc)};
}

const Station kGermanyHere = placedAt("DL", "EU", "230");
const Station kFranceHere = placedAt("F", "EU", "227");
const Station kCorsicaHere = placedAt("TK", "EU", "214");
const Station kMartiniqueHere = placedAt("FM", "NA", "84");
const Station kReunionHere = placedAt("FR", "AF", "453");
const Station kUsaHere = placedAt("K", "NA", "291");
const Station kAustraliaHere = placedAt("VK", "OC", "150");
const Station kFijiHere = placedAt("3D2", "OC", "176");
const Station kNetherlandsHere = placedAt("PA", "EU", "263");
const Station kIsraelHere = placedAt("4X", "AS", "336");
const Station kRomaniaHere = placedAt("YO", "EU", "275");
const Station kSicilyHere = placedAt("IT9", "EU", "248");
const Station kSerbiaHere = placedAt("YU", "EU", "296");
const Station kKosovoHere = placedAt("Z6", "EU", "522");
const Station kMontenegroHere = placedAt("4O", "EU", "514");
const Station kEuropeanRussiaHere = placedAt("UA", "EU", "54");
const Station kAsiaticRussiaHere = placedAt("UA9", "AS", "15");
const Station kKaliningradHere = placedAt("UA2", "EU", "126");

struct SocietyCase
{
    const char* what;
    Contest contest;
    Station own;
    const char* call;
    const char* band;
    const char* mode;
    Station worked;
    const char* info; // the Info field
    const char* prefix; // the call's WPX prefix
    bool counts;
    double points;
    QStringList offered; // "kind:key"
};

void PrintTo(const SocietyCase& c, std::ostream* os) { *os << c.what; }

const SocietyCase kSocietyCases[] = {
    // REF from abroad: French stations only, 1 point on the own continent,
    // 3 on another; departments, 00 and overseas prefixes per band.
    {"REF abroad, a department", Contest::Ref, kGermanyHere, "F5AB", "20", "CW", kFranceHere, "75", "F5", true, 1,
     {"location:20|75"}},
    {"REF abroad, a department without its nought", Contest::Ref, kGermanyHere, "F5AB", "40", "CW", kFranceHere, "7",
     "F5", true, 1, {"location:40|07"}},
    {"REF abroad, Corsica", Contest::Ref, kGermanyHere, "TK5AB", "15", "PH", kCorsicaHere, "2a", "TK5", true, 1,
     {"location:15|2A"}},
    {"REF abroad, the headquarters station", Contest::Ref, kGermanyHere, "F6REF", "10", "CW", kFranceHere, "00",
     "F6", true, 1, {"location:10|00"}},
    {"REF abroad, an overseas station", Contest::Ref, kGermanyHere, "FM5AB", "40", "CW", kMartiniqueHere, "FM", "FM5",
     true, 3, {"location:40|FM"}},
    {"REF abroad, no department 20", Contest::Ref, kGermanyHere, "TK5AB", "20", "CW", kCorsicaHere, "20", "TK5", true,
     1, {}},
    {"REF abroad, a station outside France", Contest::Ref, kGermanyHere, "W1AW", "20", "CW", kUsaHere, "12", "W1",
     false, 0, {}},
    {"REF, no 160 m", Contest::Ref, kGermanyHere, "F5AB", "160", "CW", kFranceHere, "75", "F5", false, 0, {}},
    {"REF, no RTTY", Contest::Ref, kGermanyHere, "F5AB", "20", "RY", kFranceHere, "75", "F5", false, 0, {}},
    // REF from France: French stations 6 and 15, the others 1 and 2; the
    // DXCC countries outside France per band.
    {"REF from France, France", Contest::Ref, kFranceHere, "F6AB", "80", "CW", kFranceHere, "33", "F6", true, 6,
     {"location:80|33"}},
    {"REF from France, Reunion", Contest::Ref, kFranceHere, "FR5AB", "20", "PH", kReunionHere, "FR", "FR5", true, 15,
     {"location:20|FR"}},
    {"REF from France, Europe", Contest::Ref, kFranceHere, "DL1AB", "20", "CW", kGermanyHere, "12", "DL1", true, 1,
     {"country:20|#230"}},
    {"REF from France, another continent", Contest::Ref, kFranceHere, "W1AW", "10", "CW", kUsaHere, "12", "W1", true,
     2, {"country:10|#291"}},
    {"REF from Martinique, France", Contest::Ref, kMartiniqueHere, "F6AB", "40", "CW", kFranceHere, "59", "F6", true,
     15, {"location:40|59"}},
    // Oceania DX: points by band, WPX prefixes per band; outside Oceania
    // only Oceania counts.
    {"Oceania DX abroad, 160 m", Contest::OceaniaDx, kGermanyHere, "VK2AB", "160", "CW", kAustraliaHere, "", "VK2",
     true, 20, {"prefix:160|VK2"}},
    {"Oceania DX abroad, 80 m", Contest::OceaniaDx, kUsaHere, "3D2AB", "80", "PH", kFijiHere, "", "3D2", true, 10,
     {"prefix:80|3D2"}},
    {"Oceania DX abroad, 40 m", Contest::OceaniaDx, kGermanyHere, "VK3AB", "40", "CW", kAustraliaHere, "", "VK3",
     true, 5, {"prefix:40|VK3"}},
    {"Oceania DX abroad, not Oceania", Contest::OceaniaDx, kGermanyHere, "W1AW", "20", "CW", kUsaHere, "", "W1",
     false, 0, {}},
    {"Oceania DX in Oceania, the own country", Contest::OceaniaDx, kAustraliaHere, "VK4AB", "20", "CW",
     kAustraliaHere, "", "VK4", true, 1, {"prefix:20|VK4"}},
    {"Oceania DX in Oceania, 15 m abroad", Contest::OceaniaDx, kAustraliaHere, "DL1AB", "15", "PH", kGermanyHere, "",
     "DL1", true, 2, {"prefix:15|DL1"}},
    {"Oceania DX in Oceania, 10 m abroad", Contest::OceaniaDx, kAustraliaHere, "W1AW", "10", "CW", kUsaHere, "", "W1",
     true, 3, {"prefix:10|W1"}},
    {"Oceania DX, no digital mode", Contest::OceaniaDx, kAustraliaHere, "VK4AB", "20", "RY", kAustraliaHere, "",
     "VK4", false, 0, {}},
    {"Oceania DX, no 30 m", Contest::OceaniaDx, kAustraliaHere, "VK4AB", "30", "CW", kAustraliaHere, "", "VK4", false,
     0, {}},
    // PACC from abroad: Dutch stations only, 1 point; the provinces per
    // band and mode.
    {"PACC, a province", Contest::Pacc, kGermanyHere, "PA3AB", "20", "CW", kNetherlandsHere, "nh", "PA3", true, 1,
     {"location:20|CW|NH"}},
    {"PACC, the province again in SSB", Contest::Pacc, kGermanyHere, "PA3AB", "20", "PH", kNetherlandsHere, "NH",
     "PA3", true, 1, {"location:20|PH|NH"}},
    {"PACC, no province", Contest::Pacc, kUsaHere, "PA3AB", "160", "CW", kNetherlandsHere, "XX", "PA3", true, 1, {}},
    {"PACC, a station outside the Netherlands", Contest::Pacc, kGermanyHere, "DL2AB", "20", "CW", kGermanyHere, "12",
     "DL2", false, 0, {}},
    {"PACC, no RTTY", Contest::Pacc, kGermanyHere, "PA3AB", "20", "RY", kNetherlandsHere, "NH", "PA3", false, 0, {}},
    // Holyland DX from abroad: Israeli stations only, 2 points on 160 to
    // 40 m, 1 on 20 to 10 m; the areas per band.
    {"Holyland, 160 m", Contest::HolylandDx, kUsaHere, "4X1AB", "160", "CW", kIsraelHere, "e14ta", "4X1", true, 2,
     {"location:160|E14TA"}},
    {"Holyland, 40 m in FT8", Contest::HolylandDx, kGermanyHere, "4Z5AB", "40", "FT8", kIsraelHere, "H08HF", "4Z5",
     true, 2, {"location:40|H08HF"}},
    {"Holyland, 20 m", Contest::HolylandDx, kGermanyHere, "4X1AB", "20", "PH", kIsraelHere, "H08YZ", "4X1", true, 1,
     {"location:20|H08YZ"}},
    {"Holyland, an area of no region", Contest::HolylandDx, kGermanyHere, "4X1AB", "10", "CW", kIsraelHere, "E14XX",
     "4X1", true, 1, {}},
    {"Holyland, a square alone", Contest::HolylandDx, kGermanyHere, "4X1AB", "15", "CW", kIsraelHere, "E14", "4X1",
     true, 1, {}},
    {"Holyland, a station outside Israel", Contest::HolylandDx, kGermanyHere, "W1AW", "20", "CW", kUsaHere, "E14TA",
     "W1", false, 0, {}},
    // YO DX HF: a Romanian station 8, the own country 1, the own continent
    // 2, another 4; the counties and the DXCC countries but Romania per
    // band.
    {"YO DX, a county", Contest::YoDx, kGermanyHere, "YO3AB", "20", "CW", kRomaniaHere, "bu", "YO3", true, 8,
     {"location:20|BU"}},
    {"YO DX from Romania, Romania", Contest::YoDx, kRomaniaHere, "YO5AB", "40", "PH", kRomaniaHere, "CJ", "YO5", true,
     8, {"location:40|CJ"}},
    {"YO DX, no county", Contest::YoDx, kUsaHere, "YO3AB", "10", "CW", kRomaniaHere, "YO", "YO3", true, 8, {}},
    {"YO DX, the own country", Contest::YoDx, kGermanyHere, "DL2AB", "80", "CW", kGermanyHere, "12", "DL2", true, 1,
     {"country:80|#230"}},
    {"YO DX, the own continent", Contest::YoDx, kRomaniaHere, "F5AB", "15", "CW", kFranceHere, "12", "F5", true, 2,
     {"country:15|#227"}},
    {"YO DX, another continent", Contest::YoDx, kRomaniaHere, "W1AW", "10", "PH", kUsaHere, "12", "W1", true, 4,
     {"country:10|#291"}},
    {"YO DX, no 160 m", Contest::YoDx, kGermanyHere, "YO3AB", "160", "CW", kRomaniaHere, "BU", "YO3", false, 0, {}},
    {"YO DX, no RTTY", Contest::YoDx, kGermanyHere, "YO3AB", "20", "RY", kRomaniaHere, "BU", "YO3", false, 0, {}},
    // YU DX: a Serbian station 10 (1 to another Serbian station), another
    // continent 4, the own continent 2, the own country 1; the DXCC
    // countries, Serbia among them, and the counties per band.
    {"YU DX abroad, a county", Contest::YuDx, kGermanyHere, "YU1AB", "20", "CW", kSerbiaHere, "sbb", "YU1", true, 10,
     {"country:20|#296", "location:20|SBB"}},
    {"YU DX abroad, a serial from Serbia", Contest::YuDx, kGermanyHere, "YT2AB", "40", "PH", kSerbiaHere, "123",
     "YT2", true, 10, {"country:40|#296"}},
    {"YU DX abroad, Kosovo is not Serbia", Contest::YuDx, kGermanyHere, "Z61AB", "40", "CW", kKosovoHere, "PRI", "Z61",
     true, 2, {"country:40|#522"}},
    {"YU DX abroad, Montenegro", Contest::YuDx, kUsaHere, "4O3AB", "15", "CW", kMontenegroHere, "12", "4O3", true, 4,
     {"country:15|#514"}},
    {"YU DX, the own country", Contest::YuDx, kGermanyHere, "DL2AB", "80", "CW", kGermanyHere, "12", "DL2", true, 1,
     {"country:80|#230"}},
    {"YU DX from Serbia, Serbia", Contest::YuDx, kSerbiaHere, "YU7AB", "20", "CW", kSerbiaHere, "SBB", "YU7", true, 1,
     {"country:20|#296"}},
    {"YU DX from Serbia, the own continent", Contest::YuDx, kSerbiaHere, "F5AB", "10", "PH", kFranceHere, "7", "F5",
     true, 2, {"country:10|#227"}},
    {"YU DX from Serbia, a maritime mobile", Contest::YuDx, kSerbiaHere, "W1AW/MM", "20", "CW", kUsaHere, "7", "W1",
     true, 4, {}},
    {"YU DX, no 160 m", Contest::YuDx, kGermanyHere, "YU1AB", "160", "CW", kSerbiaHere, "SBB", "YU1", false, 0, {}},
    {"YU DX, no RTTY", Contest::YuDx, kGermanyHere, "YU1AB", "20", "RY", kSerbiaHere, "SBB", "YU1", false, 0, {}},
    // DARC 10m: 1 point; the WAE countries (DXCC outside Europe) and the
    // DOKs per mode.
    {"DARC 10m, a DOK", Contest::Darc10m, kFranceHere, "DL1AB", "10", "CW", kGermanyHere, "p33", "DL1", true, 1,
     {"country:CW|DL", "location:CW|P33"}},
    {"DARC 10m, a special DOK in SSB", Contest::Darc10m, kGermanyHere, "DK0AB", "10", "PH", kGermanyHere, "75JD",
     "DK0", true, 1, {"country:PH|DL", "location:PH|75JD"}},
    {"DARC 10m, no member", Contest::Darc10m, kGermanyHere, "DL1AB", "10", "CW", kGermanyHere, "NM", "DL1", true, 1,
     {"country:CW|DL"}},
    {"DARC 10m, a serial is no DOK", Contest::Darc10m, kGermanyHere, "DL1AB", "10", "CW", kGermanyHere, "12", "DL1",
     true, 1, {"country:CW|DL"}},
    {"DARC 10m, a WAE country", Contest::Darc10m, kGermanyHere, "IT9AB", "10", "CW", kSicilyHere, "X", "IT9", true, 1,
     {"country:CW|IT9"}},
    {"DARC 10m, a DXCC entity", Contest::Darc10m, kGermanyHere, "W1AW", "10", "PH", kUsaHere, "X", "W1", true, 1,
     {"country:PH|#291"}},
    {"DARC 10m, no DOK from abroad", Contest::Darc10m, kGermanyHere, "F5AB", "10", "CW", kFranceHere, "P33", "F5",
     true, 1, {"country:CW|F"}},
    {"DARC 10m, no 15 m", Contest::Darc10m, kGermanyHere, "DL1AB", "15", "CW", kGermanyHere, "P33", "DL1", false, 0,
     {}},
    // DARC XMAS: 1 point; the WPX prefixes and the DOKs per band and mode.
    {"DARC XMAS, a DOK", Contest::DarcXmas, kGermanyHere, "DL1AB", "80", "CW", kGermanyHere, "B01", "DL1", true, 1,
     {"prefix:80|CW|DL1", "location:80|CW|B01"}},
    {"DARC XMAS, abroad in SSB", Contest::DarcXmas, kGermanyHere, "F5AB", "40", "PH", kFranceHere, "22", "F5", true, 1,
     {"prefix:40|PH|F5"}},
    {"DARC XMAS, no member", Contest::DarcXmas, kFranceHere, "DL1AB", "40", "CW", kGermanyHere, "nm", "DL1", true, 1,
     {"prefix:40|CW|DL1"}},
    {"DARC XMAS, no 20 m", Contest::DarcXmas, kGermanyHere, "DL1AB", "20", "CW", kGermanyHere, "B01", "DL1", false, 0,
     {}},
    // Russian 160: from abroad Russia 10, the own entity 2, the own continent
    // 3, another 5; from Russia Russia 2 or 5 by continent, others 3 or 5;
    // SSB twice; the DXCC entities and the oblasts once.
    {"Russian 160 abroad, an oblast", Contest::Russian160, kGermanyHere, "UA3AB", "160", "CW", kEuropeanRussiaHere,
     "ma", "UA3", true, 10, {"country:#54", "location:MA"}},
    {"Russian 160 abroad, Kaliningrad in SSB", Contest::Russian160, kUsaHere, "UA2FAB", "160", "PH", kKaliningradHere,
     "KA", "UA2", true, 20, {"country:#126", "location:KA"}},
    {"Russian 160 abroad, a serial from Russia", Contest::Russian160, kGermanyHere, "UA9AB", "160", "CW",
     kAsiaticRussiaHere, "123", "UA9", true, 10, {"country:#15"}},
    {"Russian 160 abroad, the own entity", Contest::Russian160, kGermanyHere, "DL2AB", "160", "CW", kGermanyHere, "12",
     "DL2", true, 2, {"country:#230"}},
    {"Russian 160 abroad, the own continent", Contest::Russian160, kGermanyHere, "F5AB", "160", "CW", kFranceHere, "12",
     "F5", true, 3, {"country:#227"}},
    {"Russian 160 from Asiatic Russia, European Russia", Contest::Russian160, kAsiaticRussiaHere, "UA3AB", "160", "CW",
     kEuropeanRussiaHere, "MA", "UA3", true, 5, {"country:#54", "location:MA"}},
    {"Russian 160 from Russia, Russia in SSB", Contest::Russian160, kEuropeanRussiaHere, "UA3AB", "160", "PH",
     kEuropeanRussiaHere, "MA", "UA3", true, 4, {"country:#54", "location:MA"}},
    {"Russian 160 from Russia, the own continent", Contest::Russian160, kEuropeanRussiaHere, "DL2AB", "160", "CW",
     kGermanyHere, "12", "DL2", true, 3, {"country:#230"}},
    {"Russian 160 from Russia, a maritime mobile", Contest::Russian160, kEuropeanRussiaHere, "W1AW/MM", "160", "CW",
     kUsaHere, "12", "W1", true, 5, {}},
    {"Russian 160, no 80 m", Contest::Russian160, kGermanyHere, "UA3AB", "80", "CW", kEuropeanRussiaHere, "MA", "UA3",
     false, 0, {}},
};

class SocietyCreditTest : public ::testing::TestWithParam<SocietyCase>
{
};

TEST_P(SocietyCreditTest, AContactEarnsWhatTheRulesGive)
{
    const SocietyCase& c = GetParam();
    Rules r;
    r.contest = c.contest;
    r.own = c.own;
    Contact contact{QLatin1String(c.call), QLatin1String(c.band), c.worked, QString(), QString(),
                    QLatin1String(c.prefix), QLatin1String(c.mode)};
    if (*c.info)
        contact.fields.insert(QStringLiteral("INFO"), QLatin1String(c.info));
    const rulebook::Credit credit = rulebook::credit(r, contact);
    EXPECT_EQ(credit.counts, c.counts);
    EXPECT_EQ(credit.points, c.points);
    static const char* kinds[] = {"country", "zone", "prefix", "location", "itu zone", "society", "island"};
    QStringList offered;
    for (const rulebook::Multiplier& m : credit.multipliers)
        offered << QLatin1String(kinds[static_cast<int>(m.kind)]) + QLatin1Char(':') + m.key;
    EXPECT_EQ(offered, c.offered);
}

INSTANTIATE_TEST_SUITE_P(Cases, SocietyCreditTest, ::testing::ValuesIn(kSocietyCases));

TEST(SocietyContestsTest, AreKnownByTheirNamesAndIdentifiers)
{
    struct Known
    {
        const char* name;
        const char* identifier;
        Contest contest;
    };
    const Known kKnown[] = {
        {"REF Contest", "", Contest::Ref},
        {"ref contest", "", Contest::Ref},
        {"My REF copy", "REF-CW", Contest::Ref},
        {"My REF copy", "REF-SSB", Contest::Ref},
        {"Oceania DX Contest", "", Contest::OceaniaDx},
        {"My Oceania copy", "OCEANIA-DX-SSB", Contest::OceaniaDx},
        {"Dutch PACC Contest", "", Contest::Pacc},
        {"My PACC copy", "PACC", Contest::Pacc},
        {"Holyland DX Contest", "", Contest::HolylandDx},
        {"My Holyland copy", "HOLYLAND", Contest::HolylandDx},
        {"YO DX HF Contest", "", Contest::YoDx},
        {"My YO copy", "YODX-HF", Contest::YoDx},
        {"YU DX Contest", "", Contest::YuDx},
        {"My YU copy", "YUDX", Contest::YuDx},
        {"DARC 10m-Contest", "", Contest::Darc10m},
        {"My 10m copy", "DARC-10", Contest::Darc10m},
        {"DARC Xmas Contest", "", Contest::DarcXmas},
        {"My Xmas copy", "XMAS", Contest::DarcXmas},
        {"Russian 160 Meter Contest", "", Contest::Russian160},
        {"My 160 copy", "RUSSIAN-160", Contest::Russian160},
        {"OK DX RTTY", "", Contest::OkDxRtty},
        {"My OK RTTY copy", "OK-DX-RTTY", Contest::OkDxRtty},
        {"Mexico Intl RTTY Contest", "", Contest::MexicoRtty},
        {"My XE RTTY copy", "MEXICO-RTTY", Contest::MexicoRtty},
        {"TOEC WW GRID Contest", "", Contest::ToecGrid},
        {"My grid copy", "TOEC", Contest::ToecGrid},
        {"Venezuelan Independence Contest", "", Contest::VenezuelanIndependence},
        {"My YV copy", "YV-INDEPENDENCE", Contest::VenezuelanIndependence},
        {"Baltic Contest", "", Contest::Baltic},
        {"My Baltic copy", "BALTIC-CONTEST", Contest::Baltic},
    };
    for (const Known& k : kKnown)
        EXPECT_EQ(rulebook::contestOf(QLatin1String(k.name), QLatin1String(k.identifier)), k.contest)
            << k.name << " / " << k.identifier;
    EXPECT_EQ(rulebook::dupeScope(Contest::Ref), rulebook::Scope::CallBand);
    EXPECT_EQ(rulebook::dupeScope(Contest::OceaniaDx), rulebook::Scope::CallBand);
    EXPECT_TRUE(rulebook::readsPrefix(Contest::OceaniaDx));
    EXPECT_EQ(rulebook::dupeScope(Contest::YuDx), rulebook::Scope::CallBandMode);
    EXPECT_EQ(rulebook::dupeScope(Contest::Darc10m), rulebook::Scope::CallMode);
    EXPECT_EQ(rulebook::dupeScope(Contest::DarcXmas), rulebook::Scope::CallBandMode);
    EXPECT_TRUE(rulebook::readsPrefix(Contest::DarcXmas));
    EXPECT_EQ(rulebook::dupeScope(Contest::Russian160), rulebook::Scope::CallMode);
}

TEST(SocietyContestsTest, TheRulesScoreTheSidesTheyNameOnly)
{
    struct Side
    {
        Contest contest;
        Station own;
        bool scored;
    };
    const Side kSides[] = {
        {Contest::Pacc, kGermanyHere, true},        {Contest::Pacc, kNetherlandsHere, false},
        {Contest::HolylandDx, kUsaHere, true},      {Contest::HolylandDx, kIsraelHere, false},
        {Contest::Ref, kFranceHere, true},          {Contest::Ref, kGermanyHere, true},
        {Contest::OceaniaDx, kAustraliaHere, true}, {Contest::None, kGermanyHere, false},
    };
    for (const Side& s : kSides)
        EXPECT_EQ(rulebook::scoresOwnStation(s.contest, s.own), s.scored)
            << int(s.contest) << " from " << s.own.entity.toStdString();
}

} // namespace
