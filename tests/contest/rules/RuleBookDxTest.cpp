// The published rules of the CQ RTTY contests, JIDX, RSGB IOTA, WAE, SP DX,
// OK-OM DX, UBA DX, UN DX, Worked All Germany, Helvetia, Africa All Mode,
// Hungarian DX, LZ DX, ARI DX, the Stew Perry and the California QSO Party,
// contact by contact (points and the multipliers a contact offers, with
// their weights), and the parts of a log's tally that only they use: QTC
// points with their limit per partner, the multipliers weighed by band, the
// power factor of the score, the most multipliers a score counts, a score
// summed band by band and the points of a log without multipliers.
#include "contest/rules/RuleBook.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

using rulebook::Contact;
using rulebook::Contest;
using rulebook::Kind;
using rulebook::Rules;
using DxPlace = rulebook::Station;

DxPlace dxAt(const char* entity, const char* continent, const char* dxcc)
{
    return {QLatin1String(entity), QLatin1String(continent), QLatin1String(dxcc)};
}

const DxPlace kUsa = dxAt("K", "NA", "291");
const DxPlace kCanada = dxAt("VE", "NA", "1");
const DxPlace kAlaska = dxAt("KL", "NA", "6");
const DxPlace kMexico = dxAt("XE", "NA", "50");
const DxPlace kGermany = dxAt("DL", "EU", "230");
const DxPlace kFrance = dxAt("F", "EU", "227");
const DxPlace kSicily = dxAt("IT9", "EU", "248");
const DxPlace kPoland = dxAt("SP", "EU", "269");
const DxPlace kCzech = dxAt("OK_", "EU", "503");
const DxPlace kSlovakia = dxAt("OM", "EU", "504");
const DxPlace kBelgium = dxAt("ON_", "EU", "209");
const DxPlace kRussia = dxAt("UA", "EU", "54");
const DxPlace kAsiaticRussia = dxAt("UA9", "AS", "15");
const DxPlace kCanaries = dxAt("EA8", "AF", "29");
const DxPlace kSwitzerland = dxAt("HB", "EU", "287");
const DxPlace kJapan = dxAt("JA", "AS", "339");
const DxPlace kOgasawara = dxAt("JD/o", "AS", "192");
const DxPlace kBrazil = dxAt("PY", "SA", "108");
const DxPlace kAustralia = dxAt("VK", "OC", "150");
const DxPlace kKazakhstan = dxAt("UN", "AS", "130");
const DxPlace kSouthAfrica = dxAt("ZS", "AF", "462");
const DxPlace kPelagian = dxAt("IG9", "AF", "248");
const DxPlace kHungary = dxAt("HA", "EU", "239");
const DxPlace kBulgaria = dxAt("LZ", "EU", "212");
const DxPlace kItaly = dxAt("I", "EU", "248");
const DxPlace kSardinia = dxAt("IS", "EU", "225");

// The own station and what it sends, as the station settings and the
// contest's Cabrillo answers give it.
struct DxOwn
{
    DxPlace station;
    const char* location = "";
    const char* grid = "";
    const char* iota = "";
    const char* power = "";
};

Rules dxRulesOf(Contest c, const DxOwn& own)
{
    Rules r;
    r.contest = c;
    r.own = own.station;
    r.ownLocation = QLatin1String(own.location);
    r.ownGrid = QLatin1String(own.grid);
    if (*own.iota)
        r.ownAnswers.insert(QStringLiteral("SENT10"), QLatin1String(own.iota));
    if (*own.power)
        r.ownAnswers.insert(QStringLiteral("CATEGORY-POWER"), QLatin1String(own.power));
    return r;
}

// A contact: call, band, mode, where the station is, and what it sent, by
// the contest's fields ("zone" the CQ zone column, "location" the state or
// county column, "info" the Info field, "grid" the Grid field).
struct DxWorked
{
    const char* call;
    const char* band;
    const char* mode;
    DxPlace station;
    const char* zone = "";
    const char* location = "";
    const char* info = "";
    const char* grid = "";
    const char* prefix = "";
};

Contact dxContactOf(const DxWorked& w)
{
    Contact c{QLatin1String(w.call), QLatin1String(w.band), w.station, QLatin1String(w.zone),
              QLatin1String(w.location), QLatin1String(w.prefix), QLatin1String(w.mode)};
    if (*w.zone)
        c.fields.insert(QStringLiteral("ZONE"), QLatin1String(w.zone));
    if (*w.info)
        c.fields.insert(QStringLiteral("INFO"), QLatin1String(w.info));
    if (*w.grid)
        c.fields.insert(QStringLiteral("GRID"), QLatin1String(w.grid));
    return c;
}

// The multipliers a credit offers, as "kind:key" texts, "*weight" after a
// weight other than 1.
QStringList dxOffered(const rulebook::Credit& c)
{
    static const char* kinds[] = {"country", "zone", "prefix", "location", "itu zone", "society", "island"};
    QStringList out;
    for (const rulebook::Multiplier& m : c.multipliers)
        out << QLatin1String(kinds[static_cast<int>(m.kind)]) + QLatin1Char(':') + m.key +
                   (m.weight == 1 ? QString() : QStringLiteral("*%1").arg(m.weight));
    return out;
}

struct DxCreditCase
{
    const char* what;
    Contest contest;
    DxOwn own;
    DxWorked worked;
    bool counts;
    double points;
    std::vector<const char*> multipliers;
};

void PrintTo(const DxCreditCase& c, std::ostream* os) { *os << c.what; }

class RuleBookDxCredit : public ::testing::TestWithParam<DxCreditCase>
{
};

TEST_P(RuleBookDxCredit, PointsAndMultipliersFollowTheRules)
{
    const DxCreditCase& c = GetParam();
    const rulebook::Credit got = rulebook::credit(dxRulesOf(c.contest, c.own), dxContactOf(c.worked));
    EXPECT_EQ(got.counts, c.counts);
    EXPECT_EQ(got.points, c.points);
    QStringList expected;
    for (const char* m : c.multipliers)
        expected << QLatin1String(m);
    EXPECT_EQ(dxOffered(got), expected);
}

const DxOwn kFromUsa{kUsa, "CT", "FN31"};
const DxOwn kFromGermany{kGermany, "", "JO62"};

const DxCreditCase kDxCredits[] = {
    // CQ World Wide RTTY: 1 / 2 / 3; zone, country and W/VE QTH per band.
    {"CQ WW RTTY own country, a state", Contest::CqWwRtty, kFromUsa, {"K2AB", "20", "RY", kUsa, "5", "ny"}, true, 1,
     {"zone:20|5", "country:20|K", "location:20|NY"}},
    {"CQ WW RTTY same continent is 2 outside North America too", Contest::CqWwRtty, kFromGermany,
     {"F5AA", "40", "RY", kFrance, "14"}, true, 2, {"zone:40|14", "country:40|F"}},
    {"CQ WW RTTY other continent", Contest::CqWwRtty, kFromGermany, {"JA1XYZ", "15", "RY", kJapan, "25"}, true, 3,
     {"zone:15|25", "country:15|JA"}},
    {"CQ WW RTTY Sicily is a country of the WAE list", Contest::CqWwRtty, kFromUsa,
     {"IT9ABC", "10", "RY", kSicily, "15"}, true, 3, {"zone:10|15", "country:10|IT9"}},
    {"CQ WW RTTY Labrador is a Canadian call area of its own", Contest::CqWwRtty, kFromGermany,
     {"VO2AA", "20", "RY", kCanada, "2", "LB"}, true, 3, {"zone:20|2", "country:20|VE", "location:20|LB"}},
    {"CQ WW RTTY DC is a QTH, Alaska is none", Contest::CqWwRtty, kFromGermany,
     {"K3ABC", "20", "RY", kUsa, "5", "DC"}, true, 3, {"zone:20|5", "country:20|K", "location:20|DC"}},
    {"CQ WW RTTY Alaska counts as a country only", Contest::CqWwRtty, kFromGermany,
     {"KL7XX", "20", "RY", kAlaska, "1", "AK"}, true, 3, {"zone:20|1", "country:20|KL"}},
    {"CQ WW RTTY a Canadian province sent by a US station is no QTH", Contest::CqWwRtty, kFromGermany,
     {"W1AW", "20", "RY", kUsa, "5", "ON"}, true, 3, {"zone:20|5", "country:20|K"}},
    {"CQ WW RTTY maritime mobile: its zone only", Contest::CqWwRtty, kFromGermany,
     {"W1AW/MM", "20", "RY", kUsa, "11", "CT"}, true, 3, {"zone:20|11"}},
    {"CQ WW RTTY no 160 m", Contest::CqWwRtty, kFromGermany, {"F5AA", "160", "RY", kFrance, "14"}, false, 0, {}},
    // CQ WPX RTTY: 1 / 2 / 3, doubled on 80 and 40 m; prefixes once.
    {"WPX RTTY own country on 20 m", Contest::CqWpxRtty, kFromUsa,
     {"K2AB", "20", "RY", kUsa, "", "", "", "", "K2"}, true, 1, {"prefix:K2"}},
    {"WPX RTTY own country on 40 m", Contest::CqWpxRtty, kFromUsa,
     {"K2AB", "40", "RY", kUsa, "", "", "", "", "K2"}, true, 2, {"prefix:K2"}},
    {"WPX RTTY North America is no exception", Contest::CqWpxRtty, kFromUsa,
     {"XE1AA", "20", "RY", kMexico, "", "", "", "", "XE1"}, true, 2, {"prefix:XE1"}},
    {"WPX RTTY other continent on 80 m", Contest::CqWpxRtty, kFromUsa,
     {"DL1ABC", "80", "RY", kGermany, "", "", "", "", "DL1"}, true, 6, {"prefix:DL1"}},
    {"WPX RTTY no 160 m", Contest::CqWpxRtty, kFromUsa, {"DL1ABC", "160", "RY", kGermany, "", "", "", "", "DL1"},
     false, 0, {}},
    {"CQ WPX scores a digital contact as WPX RTTY", Contest::CqWpx, kFromGermany,
     {"F5AA", "40", "RY", kFrance, "", "", "", "", "F5"}, true, 4, {"prefix:F5"}},
    {"CQ WPX keeps its own points in CW", Contest::CqWpx, kFromGermany,
     {"F5AA", "40", "CW", kFrance, "", "", "", "", "F5"}, true, 2, {"prefix:F5"}},
    // JIDX: Japan and the rest of the world only; 4 / 2 / 1 by band.
    {"JIDX from abroad: a prefecture on 160 m", Contest::Jidx, kFromUsa, {"JA1XYZ", "160", "CW", kJapan, "", "", "10"},
     true, 4, {"location:160|10"}},
    {"JIDX from abroad: a JD1 island on 10 m", Contest::Jidx, kFromGermany,
     {"JD1BIC", "10", "CW", kOgasawara, "", "", "48"}, true, 2, {"location:10|48"}},
    {"JIDX from abroad: a prefecture written with its nought", Contest::Jidx, kFromGermany,
     {"JA7AA", "20", "CW", kJapan, "", "", "07"}, true, 1, {"location:20|7"}},
    {"JIDX from abroad: no prefecture 51", Contest::Jidx, kFromGermany, {"JA7AA", "20", "CW", kJapan, "", "", "51"},
     true, 1, {}},
    {"JIDX from abroad: another DX station", Contest::Jidx, kFromGermany, {"F5AA", "20", "CW", kFrance, "", "", "14"},
     false, 0, {}},
    {"JIDX from Japan: entity and zone on 80 m", Contest::Jidx, DxOwn{kJapan}, {"W1AW", "80", "CW", kUsa, "", "", "05"},
     true, 2, {"zone:80|5", "country:80|#291"}},
    {"JIDX from Japan: another Japanese station", Contest::Jidx, DxOwn{kJapan},
     {"JA2AA", "20", "CW", kJapan, "", "", "20"}, false, 0, {}},
    {"JIDX phone has no 160 m", Contest::Jidx, kFromUsa, {"JA1XYZ", "160", "PH", kJapan, "", "", "10"}, false, 0, {}},
    // RSGB IOTA: 2 / 5 / 15 by island and world stations; references per band and mode.
    {"IOTA world to world", Contest::RsgbIota, kFromGermany, {"F5AA", "20", "CW", kFrance}, true, 2, {}},
    {"IOTA world to island", Contest::RsgbIota, kFromGermany, {"EA8AA", "20", "CW", kCanaries, "", "", "AF-004"},
     true, 15, {"island:20|CW|AF-004"}},
    {"IOTA island to world", Contest::RsgbIota, DxOwn{kCanaries, "", "", "AF004"}, {"F5AA", "40", "PH", kFrance}, true,
     5, {}},
    {"IOTA island to its own reference", Contest::RsgbIota, DxOwn{kCanaries, "", "", "AF-004"},
     {"EA8BB", "40", "PH", kCanaries, "", "", "af004"}, true, 5, {"island:40|PH|AF-004"}},
    {"IOTA island to another island", Contest::RsgbIota, DxOwn{kCanaries, "", "", "AF-004"},
     {"IT9ABC", "15", "SSB", kSicily, "", "", "EU 025"}, true, 15, {"island:15|PH|EU-025"}},
    {"IOTA a reference that is none is a world station", Contest::RsgbIota, kFromGermany,
     {"F5AA", "20", "CW", kFrance, "", "", "XX-001"}, true, 2, {}},
    {"IOTA Russia earns nothing", Contest::RsgbIota, kFromGermany, {"UA1AA", "20", "CW", kRussia, "", "", "EU-133"},
     false, 0, {}},
    {"IOTA no digital contacts", Contest::RsgbIota, kFromGermany, {"F5AA", "20", "RY", kFrance}, false, 0, {}},
    // WAE: Europe and the rest; call areas for eight countries; weights 4 / 3 / 2.
    {"WAE from Europe, a W call area on 80 m", Contest::Wae, kFromGermany, {"K1ZW/4", "80", "CW", kUsa}, true, 1,
     {"country:80|#291/4*4"}},
    {"WAE from Europe, Asiatic Russia by its area", Contest::Wae, kFromGermany,
     {"RA0AA", "40", "CW", kAsiaticRussia}, true, 1, {"country:40|#15/0*3"}},
    {"WAE from Europe, a DXCC entity", Contest::Wae, kFromGermany, {"EA8AA", "20", "PH", kCanaries}, true, 1,
     {"country:20|#29*2"}},
    {"WAE from Europe, another European", Contest::Wae, kFromGermany, {"F5AA", "20", "CW", kFrance}, false, 0, {}},
    {"WAE from the USA, a WAE country", Contest::Wae, kFromUsa, {"IT9ABC", "15", "CW", kSicily}, true, 1,
     {"country:15|IT9*2"}},
    {"WAE from the USA, another American", Contest::Wae, kFromUsa, {"W2XX", "15", "CW", kUsa}, false, 0, {}},
    {"WAE RTTY: everyone works everyone", Contest::Wae, kFromUsa, {"W2XX", "10", "RY", kUsa}, true, 1,
     {"country:10|#291/2*2"}},
    {"WAE RTTY: Europe by the WAE list", Contest::Wae, kFromGermany, {"IT9ABC", "80", "RY", kSicily}, true, 1,
     {"country:80|IT9*4"}},
    {"WAE maritime mobile: points only", Contest::Wae, kFromGermany, {"W1AW/MM", "20", "CW", kUsa}, true, 1, {}},
    {"WAE no 160 m", Contest::Wae, kFromGermany, {"W1AW", "160", "CW", kUsa}, false, 0, {}},
    // SP DX: both sides; provinces per band whatever the mode.
    {"SP DX from abroad, a province", Contest::SpDx, kFromGermany, {"SP5AA", "160", "CW", kPoland, "", "", "r"}, true,
     3, {"location:160|R"}},
    {"SP DX from abroad, no province A", Contest::SpDx, kFromGermany, {"SP5AA", "20", "PH", kPoland, "", "", "A"},
     true, 3, {}},
    {"SP DX from abroad, another station", Contest::SpDx, kFromGermany, {"F5AA", "20", "CW", kFrance}, false, 0, {}},
    {"SP DX from Poland, Europe", Contest::SpDx, DxOwn{kPoland}, {"F5AA", "20", "CW", kFrance}, true, 1,
     {"country:20|#227"}},
    {"SP DX from Poland, DX", Contest::SpDx, DxOwn{kPoland}, {"W1AW", "20", "PH", kUsa}, true, 3, {"country:20|#291"}},
    {"SP DX no digital contacts", Contest::SpDx, kFromGermany, {"SP5AA", "20", "RY", kPoland, "", "", "R"}, false, 0,
     {}},
    // UN DX: everyone works everyone; a Kazakh station is worth 10 from
    // abroad; KDA districts and DXCC entities per band.
    {"UN DX from abroad, a Kazakh district", Contest::UnDx, kFromUsa, {"UN7ABC", "20", "CW", kKazakhstan, "", "", "l07"},
     true, 10, {"location:20|L07", "country:20|#130"}},
    {"UN DX from abroad, a Kazakh serial", Contest::UnDx, kFromUsa, {"UN7ABC", "40", "PH", kKazakhstan, "", "", "15"},
     true, 10, {"country:40|#130"}},
    {"UN DX from abroad, the own country", Contest::UnDx, kFromUsa, {"W2XX", "20", "CW", kUsa, "", "", "15"}, true, 2,
     {"country:20|#291"}},
    {"UN DX from abroad, the own continent", Contest::UnDx, kFromGermany, {"F5AA", "15", "CW", kFrance, "", "", "15"},
     true, 3, {"country:15|#227"}},
    {"UN DX from abroad, another continent", Contest::UnDx, kFromGermany, {"W1AW", "10", "PH", kUsa, "", "", "15"},
     true, 5, {"country:10|#291"}},
    {"UN DX from Kazakhstan, a Kazakh district", Contest::UnDx, DxOwn{kKazakhstan},
     {"UN8XYZ", "20", "CW", kKazakhstan, "", "", "A12"}, true, 2, {"location:20|A12", "country:20|#130"}},
    {"UN DX from Kazakhstan, Europe", Contest::UnDx, DxOwn{kKazakhstan}, {"DL1AA", "80", "CW", kGermany, "", "", "5"},
     true, 5, {"country:80|#230"}},
    {"UN DX no 160 m", Contest::UnDx, kFromGermany, {"UN7ABC", "160", "CW", kKazakhstan, "", "", "L07"}, false, 0, {}},
    {"UN DX no digital contacts", Contest::UnDx, kFromGermany, {"UN7ABC", "20", "RY", kKazakhstan, "", "", "L07"}, false,
     0, {}},
    // Worked All Germany: German stations work everyone, the others only
    // German stations; countries or DOK districts per band.
    {"WAG from Germany, Germany", Contest::Wag, kFromGermany, {"DK2AB", "40", "CW", kGermany, "", "", "P33"}, true, 1,
     {"country:40|DL"}},
    {"WAG from Germany, a WAE country", Contest::Wag, kFromGermany, {"IT9ABC", "20", "PH", kSicily, "", "", "12"}, true,
     3, {"country:20|IT9"}},
    {"WAG from Germany, another continent", Contest::Wag, kFromGermany, {"W1AW", "10", "CW", kUsa, "", "", "7"}, true,
     5, {"country:10|#291"}},
    {"WAG from abroad, a DOK", Contest::Wag, kFromUsa, {"DL1ABC", "80", "CW", kGermany, "", "", "p33"}, true, 3,
     {"location:80|P"}},
    {"WAG from abroad, a special DOK", Contest::Wag, kFromUsa, {"DL1ABC", "80", "PH", kGermany, "", "", "75JD"}, true, 3,
     {"location:80|J"}},
    {"WAG from abroad, no DARC member", Contest::Wag, kFromUsa, {"DL1ABC", "80", "CW", kGermany, "", "", "NM"}, true, 3,
     {}},
    {"WAG from abroad, another station", Contest::Wag, kFromUsa, {"F5AA", "20", "CW", kFrance, "", "", "5"}, false, 0,
     {}},
    {"WAG no 160 m", Contest::Wag, kFromGermany, {"F5AA", "160", "CW", kFrance, "", "", "5"}, false, 0, {}},
    {"WAG no digital contacts", Contest::Wag, kFromUsa, {"DL1ABC", "20", "RY", kGermany, "", "", "P33"}, false, 0, {}},
    // Helvetia: a Swiss station is worth 10; cantons and DXCC entities
    // per band.
    {"Helvetia from abroad, a canton", Contest::Helvetia, kFromUsa, {"HB9ABC", "160", "RY", kSwitzerland, "", "", "zh"},
     true, 10, {"location:160|ZH", "country:160|#287"}},
    {"Helvetia from Switzerland, a canton", Contest::Helvetia, DxOwn{kSwitzerland},
     {"HB9XYZ", "20", "CW", kSwitzerland, "", "", "GE"}, true, 10, {"location:20|GE", "country:20|#287"}},
    {"Helvetia, no canton sent", Contest::Helvetia, kFromGermany, {"HB9ABC", "20", "PH", kSwitzerland, "", "", "12"},
     true, 10, {"country:20|#287"}},
    {"Helvetia, the own continent", Contest::Helvetia, kFromGermany, {"F5AA", "40", "CW", kFrance, "", "", "12"}, true,
     1, {"country:40|#227"}},
    {"Helvetia, another continent", Contest::Helvetia, DxOwn{kSwitzerland}, {"W1AW", "15", "PH", kUsa, "", "", "3"}, true,
     3, {"country:15|#291"}},
    // Africa All Mode: 10 points with an African entity, 1 with any other;
    // African entities per band and mode.
    {"Africa, an African entity", Contest::AfricaAllMode, kFromUsa, {"ZS6AB", "20", "CW", kSouthAfrica}, true, 10,
     {"country:20|#462|CW"}},
    {"Africa, an African island", Contest::AfricaAllMode, DxOwn{kSouthAfrica}, {"EA8AB", "20", "PH", kCanaries}, true,
     10, {"country:20|#29|PH"}},
    {"Africa, the Pelagian Islands are Italy", Contest::AfricaAllMode, kFromUsa, {"IG9AB", "20", "CW", kPelagian}, true,
     1, {}},
    {"Africa, outside Africa", Contest::AfricaAllMode, DxOwn{kSouthAfrica}, {"W1AW", "160", "CW", kUsa}, true, 1, {}},
    {"Africa, no digital contacts", Contest::AfricaAllMode, kFromUsa, {"ZS6AB", "20", "RY", kSouthAfrica}, false, 0, {}},
    // Hungarian DX: a Hungarian station is worth 6 from abroad; its county
    // or member number per band.
    {"HA DX from abroad, a county", Contest::HungarianDx, kFromUsa, {"HA5AB", "160", "CW", kHungary, "", "", "bp"}, true,
     6, {"location:160|BP"}},
    {"HA DX from abroad, a member number", Contest::HungarianDx, kFromGermany,
     {"HA5AB", "20", "PH", kHungary, "", "", "0123"}, true, 6, {"location:20|#123"}},
    {"HA DX from abroad, neither", Contest::HungarianDx, kFromGermany, {"HA5AB", "20", "CW", kHungary, "", "", "XX"},
     true, 6, {}},
    {"HA DX, the own continent", Contest::HungarianDx, kFromGermany, {"F5AA", "40", "CW", kFrance, "", "", "12"}, true,
     1, {}},
    {"HA DX, another continent", Contest::HungarianDx, kFromGermany, {"W1AW", "40", "CW", kUsa, "", "", "12"}, true, 3,
     {}},
    {"HA DX from Hungary, the own country", Contest::HungarianDx, DxOwn{kHungary},
     {"HA7XY", "80", "CW", kHungary, "", "", "PE"}, true, 1, {"location:80|PE"}},
    {"HA DX no digital contacts", Contest::HungarianDx, kFromGermany, {"HA5AB", "20", "RY", kHungary, "", "", "BP"},
     false, 0, {}},
    // LZ DX: a Bulgarian station is worth 10 from abroad; its district or
    // the ITU zone sent per band.
    {"LZ DX from abroad, a district", Contest::LzDx, kFromUsa, {"LZ1AB", "80", "CW", kBulgaria, "sf"}, true, 10,
     {"location:80|SF"}},
    {"LZ DX from abroad, no district", Contest::LzDx, kFromUsa, {"LZ1AB", "80", "CW", kBulgaria, "28"}, true, 10, {}},
    {"LZ DX, another continent", Contest::LzDx, kFromGermany, {"W1AW", "40", "PH", kUsa, "08"}, true, 3,
     {"itu zone:40|8"}},
    {"LZ DX, a zone kept with a star", Contest::LzDx, kFromGermany, {"W6AB", "40", "CW", kUsa, "6*"}, true, 3,
     {"itu zone:40|6"}},
    {"LZ DX, a zone that is none", Contest::LzDx, kFromGermany, {"W1AW", "40", "PH", kUsa, "91"}, true, 3, {}},
    {"LZ DX from Bulgaria, Bulgaria", Contest::LzDx, DxOwn{kBulgaria}, {"LZ2XY", "20", "CW", kBulgaria, "PD"}, true, 1,
     {"location:20|PD"}},
    {"LZ DX from Bulgaria, Europe", Contest::LzDx, DxOwn{kBulgaria}, {"DL1AB", "20", "CW", kGermany, "28"}, true, 1,
     {"itu zone:20|28"}},
    {"LZ DX no 160 m", Contest::LzDx, kFromGermany, {"LZ1AB", "160", "CW", kBulgaria, "SF"}, false, 0, {}},
    // ARI DX: an Italian station is worth 10 from abroad, the own country
    // 0; provinces and DXCC countries but Italy's per band.
    {"ARI from abroad, a province", Contest::AriDx, kFromUsa, {"I2ABC", "20", "CW", kItaly, "", "", "mi"}, true, 10,
     {"location:20|MI"}},
    {"ARI from abroad, Rome by its name", Contest::AriDx, kFromUsa, {"IS0ABC", "40", "PH", kSardinia, "", "", "ROMA"},
     true, 10, {"location:40|RM"}},
    {"ARI from Italy, Sicily is the own country", Contest::AriDx, DxOwn{kItaly},
     {"IT9ABC", "20", "CW", kSicily, "", "", "PA"}, true, 0, {"location:20|PA"}},
    {"ARI, the own continent", Contest::AriDx, kFromGermany, {"F5AA", "15", "RY", kFrance, "", "", "12"}, true, 1,
     {"country:15|#227"}},
    {"ARI, another continent", Contest::AriDx, DxOwn{kItaly}, {"W1AW", "10", "CW", kUsa, "", "", "12"}, true, 3,
     {"country:10|#291"}},
    {"ARI, no RTTY on 160 m", Contest::AriDx, kFromGermany, {"I2ABC", "160", "RY", kItaly, "", "", "MI"}, false, 0, {}},
    {"ARI, no other digital mode", Contest::AriDx, kFromGermany, {"I2ABC", "20", "FT8", kItaly, "", "", "MI"}, false, 0,
     {}},
    // OK-OM DX CW: districts from abroad, prefixes at home.
    {"OK-OM CW from Europe, a district", Contest::OkOmDx, kFromGermany, {"OK1AA", "40", "CW", kCzech, "", "", "APA"},
     true, 1, {"location:40|APA"}},
    {"OK-OM CW from the USA, a district", Contest::OkOmDx, kFromUsa, {"OM3AA", "40", "CW", kSlovakia, "", "", "bbn"},
     true, 3, {"location:40|BBN"}},
    {"OK-OM CW from Europe, no district sent", Contest::OkOmDx, kFromGermany,
     {"OK1AA", "40", "CW", kCzech, "", "", "12"}, true, 1, {}},
    {"OK-OM CW at home, a prefix", Contest::OkOmDx, DxOwn{kCzech}, {"JA1XYZ", "20", "CW", kJapan, "", "", "", "", "JA1"},
     true, 3, {"prefix:20|JA1"}},
    {"OK-OM CW at home, a Slovak station", Contest::OkOmDx, DxOwn{kCzech},
     {"OM3AA", "20", "CW", kSlovakia, "", "", "BBN", "", "OM3"}, false, 0, {}},
    {"OK-OM SSB from abroad, a Czech station", Contest::OkOmDx, kFromGermany,
     {"OK1AA", "20", "PH", kCzech, "", "", "APA"}, true, 10, {"location:20|APA", "country:20|#503"}},
    {"OK-OM SSB from abroad, another continent", Contest::OkOmDx, kFromGermany, {"W1AW", "20", "PH", kUsa}, true, 5,
     {"country:20|#291"}},
    {"OK-OM SSB at home, the own country", Contest::OkOmDx, DxOwn{kCzech}, {"OK2BB", "20", "PH", kCzech, "", "", "BBN"},
     true, 2, {"location:20|BBN", "country:20|#503"}},
    // UBA DX from abroad: 10 / 3 / 1; provinces, prefixes and EU countries per band.
    {"UBA a Belgian station", Contest::UbaDx, kFromGermany,
     {"ON4AA", "20", "CW", kBelgium, "", "", "lg", "", "ON4"}, true, 10, {"location:20|LG", "prefix:20|ON4"}},
    {"UBA a member country outside Europe", Contest::UbaDx, kFromUsa, {"EA8AA", "40", "PH", kCanaries}, true, 3,
     {"country:40|#29"}},
    {"UBA a European country outside the Union", Contest::UbaDx, kFromGermany, {"HB9AA", "40", "CW", kSwitzerland},
     true, 1, {}},
    {"UBA Russia earns nothing", Contest::UbaDx, kFromGermany, {"UA1AA", "40", "CW", kRussia}, false, 0, {}},
    {"UBA no 160 m", Contest::UbaDx, kFromGermany, {"ON4AA", "160", "CW", kBelgium, "", "", "LG"}, false, 0, {}},
    // Stew Perry: 1 + a point per 500 km between the square centres.
    {"Stew Perry FN31 to JO62", Contest::StewPerry, kFromUsa, {"DL1ABC", "160", "CW", kGermany, "", "", "", "JO62"},
     true, 13, {}},
    {"Stew Perry within the own square", Contest::StewPerry, kFromUsa, {"W1XX", "160", "CW", kUsa, "", "", "", "fn31"},
     true, 1, {}},
    {"Stew Perry no grid received", Contest::StewPerry, kFromUsa, {"W1XX", "160", "CW", kUsa}, true, 1, {}},
    {"Stew Perry CW only", Contest::StewPerry, kFromUsa, {"W1XX", "160", "PH", kUsa, "", "", "", "FN42"}, false, 0,
     {}},
    // California QSO Party from outside and inside the state.
    {"CQP from outside, a county by CW", Contest::CaliforniaQsoParty, kFromUsa,
     {"W6AA", "20", "CW", kUsa, "", "sdie"}, true, 3, {"location:SDIE"}},
    {"CQP from outside, a state is no contact", Contest::CaliforniaQsoParty, kFromUsa,
     {"W6AA", "20", "CW", kUsa, "", "NV"}, false, 0, {}},
    {"CQP from inside, a county is California", Contest::CaliforniaQsoParty, DxOwn{kUsa, "CA"},
     {"W6AA", "40", "PH", kUsa, "", "LANG"}, true, 2, {"location:CA"}},
    {"CQP from inside, Alaska", Contest::CaliforniaQsoParty, DxOwn{kUsa, "CA"}, {"KL7XX", "40", "CW", kAlaska, "", "AK"},
     true, 3, {"location:AK"}},
    {"CQP from inside, a province", Contest::CaliforniaQsoParty, DxOwn{kUsa, "CA"},
     {"VE3AA", "40", "CW", kCanada, "", "ON"}, true, 3, {"location:ON"}},
    {"CQP from inside, the Maritime area", Contest::CaliforniaQsoParty, DxOwn{kUsa, "CA"},
     {"VE1AA", "40", "CW", kCanada, "", "MAR"}, true, 3, {"location:MAR"}},
    {"CQP from inside, a Maritime province is the area", Contest::CaliforniaQsoParty, DxOwn{kUsa, "CA"},
     {"VO1AA", "40", "CW", kCanada, "", "NL"}, true, 3, {"location:MAR"}},
    {"CQP from inside, Yukon is the Northern Territories", Contest::CaliforniaQsoParty, DxOwn{kUsa, "CA"},
     {"VY1AA", "40", "PH", kCanada, "", "YT"}, true, 2, {"location:NT"}},
    {"CQP from inside, DX counts points only", Contest::CaliforniaQsoParty, DxOwn{kUsa, "CA"},
     {"DL1ABC", "40", "CW", kGermany, "", "DX"}, true, 3, {}},
    {"CQP from inside, DC is no state", Contest::CaliforniaQsoParty, DxOwn{kUsa, "CA"},
     {"K3ABC", "40", "CW", kUsa, "", "DC"}, false, 0, {}},
    {"CQP no digital contacts", Contest::CaliforniaQsoParty, DxOwn{kUsa, "CA"}, {"W6AA", "40", "RY", kUsa, "", "LANG"},
     false, 0, {}},
};

INSTANTIATE_TEST_SUITE_P(Cases, RuleBookDxCredit, ::testing::ValuesIn(kDxCredits));

// The shipped definitions and the Cabrillo identifiers find their rules;
// the short-wave listeners' IOTA contest borrows an identifier and is not
// scored by it.
TEST(RuleBookDx, ContestsAreFoundByNameAndIdentifier)
{
    const struct
    {
        const char* name;
        const char* cabrillo;
        Contest contest;
    } cases[] = {
        {"CQ WWDX RTTY", "", Contest::CqWwRtty},
        {"CQ/RJ World-Wide RTTY DX", "", Contest::CqWwRtty},
        {"My WPX RTTY", "CQ-WPX-RTTY", Contest::CqWpxRtty},
        {"WAEDX Contest", "", Contest::Wae},
        {"WAE RTTY", "DARC-WAEDC-RTTY", Contest::Wae},
        {"Japan Int DX Contest", "", Contest::Jidx},
        {"JIDX phone", "JIDX-SSB", Contest::Jidx},
        {"SP DX Contest (non SP)", "", Contest::SpDx},
        {"OK-OM DX Contest", "OK-OM-DX-SSB", Contest::OkOmDx},
        {"UBA DX Contest", "UBA-DX-CW", Contest::UbaDx},
        {"RSGB IOTA Contest", "RSGB-IOTA", Contest::RsgbIota},
        {"IOTA SWL Contest", "RSGB-IOTA", Contest::None},
        {"Stew Perry Topband Distance Challenge", "", Contest::StewPerry},
        {"California QSO Party", "", Contest::CaliforniaQsoParty},
        {"UN DX Contest", "", Contest::UnDx},
        {"Worked All Germany Contest", "WAG", Contest::Wag},
        {"My WAG", "DARC-WAG", Contest::Wag},
        {"Helvetia Contest", "HELVETIA", Contest::Helvetia},
        {"Africa All MD International DX Contest", "AFRICA-ALL-MODE", Contest::AfricaAllMode},
        {"Hungarian DX Contest", "HA-DX", Contest::HungarianDx},
        {"LZ DX Contest", "LZ-DX", Contest::LzDx},
        {"ARI International DX Contest", "ARI-DX", Contest::AriDx},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rulebook::contestOf(QLatin1String(c.name), QLatin1String(c.cabrillo)), c.contest)
            << c.name << " / " << c.cabrillo;
}

// A QTC row: the partner (the receiver of a sent series, the sender of a
// received one) and the contact its line reports.
Contact dxQtcRow(rulebook::Contact::Qtc direction, const char* partner, const DxPlace& where, const char* reported,
                 const char* serial, const char* mode = "CW")
{
    Contact c;
    c.call = QLatin1String(partner);
    c.station = where;
    c.mode = QLatin1String(mode);
    c.qtc = direction;
    c.qtcCall = QLatin1String(reported);
    c.qtcSerial = QLatin1String(serial);
    return c;
}

// A contact with the serial number the station gave, as the WAE definition
// keeps it (Count).
Contact dxSerialContact(const DxWorked& w, const char* serial)
{
    Contact c = dxContactOf(w);
    c.fields.insert(QStringLiteral("COUNT"), QLatin1String(serial));
    return c;
}

// A QTC row is no contact: never a dupe, no multiplier, no continent; each
// counts 1 point, at most 10 with one partner, in the direction the rules
// allow. The QTC points join the contacts' points before the weighted
// multipliers multiply them.
TEST(RuleBookDx, WaeCountsQtcsUpToTenAPartnerInTheDirectionTheRulesAllow)
{
    using Q = rulebook::Contact::Qtc;
    Rules europe = dxRulesOf(Contest::Wae, kFromGermany);
    europe.ownCall = QStringLiteral("DL1AA");
    rulebook::Tally t;
    t.add(europe, dxContactOf({"W1AW", "80", "CW", kUsa}));
    t.add(europe, dxContactOf({"JA1XYZ", "20", "CW", kJapan}));
    EXPECT_EQ(rulebook::lineOf(t).multipliers, 4 + 2);
    for (int i = 0; i < 12; ++i)
        t.add(europe, dxQtcRow(Q::Received, "W1AW", kUsa, "OH2BH", QByteArray::number(i).constData()));
    EXPECT_EQ(t.qtcPoints(), 10) << "ten with one partner";
    EXPECT_EQ(t.add(europe, dxQtcRow(Q::Received, "JA1XYZ", kJapan, "OH2BH", "1")).points, 1) << "another partner";
    EXPECT_EQ(t.add(europe, dxQtcRow(Q::Sent, "W1AW", kUsa, "JA1XYZ", "")).points, 0) << "a European sends none in CW";
    EXPECT_EQ(t.add(europe, dxQtcRow(Q::Received, "F5AA", kFrance, "K1ZZ", "1")).points, 0) << "none within Europe";
    EXPECT_EQ(t.contacts(), 2);
    EXPECT_EQ(t.continents(), 2);
    const rulebook::ScoreLine line = rulebook::lineOf(t);
    EXPECT_EQ(line.points, 2 + 11);
    EXPECT_EQ(line.score, 13 * 6);
    EXPECT_FALSE(t.isDupe(europe, dxContactOf({"JA1XYZ", "40", "CW", kJapan})));

    Rules usa = dxRulesOf(Contest::Wae, kFromUsa);
    usa.ownCall = QStringLiteral("W1XYZ");
    rulebook::Tally dx;
    dx.add(usa, dxSerialContact({"DL1ABC", "20", "CW", kGermany}, "5"));
    dx.add(usa, dxSerialContact({"F5AA", "20", "CW", kFrance}, "9"));
    EXPECT_EQ(dx.add(usa, dxQtcRow(Q::Sent, "SP5ABC", kPoland, "DL1ABC", "5")).points, 1);
    EXPECT_EQ(dx.add(usa, dxQtcRow(Q::Received, "SP5ABC", kPoland, "OH2BH", "3")).points, 0);
    EXPECT_EQ(dx.add(usa, dxQtcRow(Q::Received, "DL1ABC", kGermany, "OH2BH", "3", "RY")).points, 1)
        << "RTTY goes either way";
    EXPECT_EQ(dx.add(usa, dxQtcRow(Q::Received, "W2XX", kUsa, "OH2BH", "4", "RY")).points, 0)
        << "but between continents";
    // A preview adds nothing.
    EXPECT_EQ(dx.preview(usa, dxQtcRow(Q::Sent, "DL2XYZ", kGermany, "F5AA", "9")).points, 1);
    EXPECT_EQ(dx.qtcPoints(), 2);
}

// A QTC reports a contact that counted, once, and never to the station of
// that contact; a received line is counted once, and none that reports a
// contact with the own station.
TEST(RuleBookDx, WaeQtcReportsEachContactOnceAndNeverBackToItsStation)
{
    using Q = rulebook::Contact::Qtc;
    Rules usa = dxRulesOf(Contest::Wae, kFromUsa);
    usa.ownCall = QStringLiteral("W1XYZ");
    rulebook::Tally dx;
    dx.add(usa, dxSerialContact({"DL1ABC", "20", "CW", kGermany}, "5"));
    dx.add(usa, dxSerialContact({"DL1ABC", "20", "CW", kGermany}, "6"));  // a dupe
    dx.add(usa, dxSerialContact({"DL1ABC", "40", "CW", kGermany}, "17")); // another band: a contact
    dx.add(usa, dxSerialContact({"W6ZZ", "20", "CW", kUsa}, "3"));        // no contact of the contest
    dx.add(usa, dxSerialContact({"SP5ABC", "20", "CW", kPoland}, "8"));
    const struct
    {
        Q direction;
        const char* partner;
        const char* reported;
        const char* serial;
        double points;
        const char* why;
    } cases[] = {
        {Q::Sent, "SP5ABC", "DL1ABC", "5", 1, "a contact that counted"},
        {Q::Sent, "OH2BH", "DL1ABC", "5", 0, "reported once"},
        {Q::Sent, "SP5ABC", "DL1ABC", "6", 0, "a dupe is no contact to report"},
        {Q::Sent, "SP5ABC", "DL1ABC", "17", 1, "the station's contact on another band"},
        {Q::Sent, "SP5ABC", "W6ZZ", "3", 0, "a contact that earned nothing"},
        {Q::Sent, "SP5ABC", "SP5ABC", "8", 0, "never back to its own station"},
        {Q::Sent, "DL1ABC", "SP5ABC", "8", 1, "but to another"},
        {Q::Sent, "DL1ABC", "G4AAA", "1", 0, "no contact of the log"},
        {Q::Sent, "DL1ABC", "", "", 0, "no contact at all"},
    };
    double points = 0;
    for (const auto& c : cases) {
        const double got = dx.add(usa, dxQtcRow(c.direction, c.partner, kGermany, c.reported, c.serial)).points;
        EXPECT_EQ(got, c.points) << c.why;
        points += c.points;
    }
    EXPECT_EQ(dx.qtcPoints(), points);

    Rules europe = dxRulesOf(Contest::Wae, kFromGermany);
    europe.ownCall = QStringLiteral("DL1AA");
    rulebook::Tally eu;
    EXPECT_EQ(eu.add(europe, dxQtcRow(Q::Received, "W1AW", kUsa, "OH2BH", "12")).points, 1);
    EXPECT_EQ(eu.add(europe, dxQtcRow(Q::Received, "W1AW", kUsa, "OH2BH", "12")).points, 0) << "the same line again";
    EXPECT_EQ(eu.add(europe, dxQtcRow(Q::Received, "W1AW", kUsa, "OH2BH", "44")).points, 1) << "another contact";
    EXPECT_EQ(eu.add(europe, dxQtcRow(Q::Received, "W1AW", kUsa, "DL1AA", "7")).points, 0)
        << "the sender's contact with the own station";
}

// The Stew Perry's score is its points times the power factor of the
// entry's category; the multiplier box holds nothing.
TEST(RuleBookDx, StewPerryScoresPointsTimesThePowerFactor)
{
    const struct
    {
        const char* power;
        double factor;
    } cases[] = {{"", 1}, {"HIGH", 1}, {"LOW", 1.5}, {"QRP", 3}};
    for (const auto& c : cases) {
        DxOwn own = kFromUsa;
        own.power = c.power;
        const Rules r = dxRulesOf(Contest::StewPerry, own);
        rulebook::Tally t;
        t.add(r, dxContactOf({"DL1ABC", "160", "CW", kGermany, "", "", "", "JO62"}));
        t.add(r, dxContactOf({"W1XX", "160", "CW", kUsa, "", "", "", "FN42"}));
        t.add(r, dxContactOf({"W1XX", "160", "CW", kUsa, "", "", "", "FN42"}));
        const rulebook::ScoreLine line = rulebook::lineOf(t);
        EXPECT_EQ(line.points, 14) << c.power;
        EXPECT_EQ(line.multipliers, 0) << c.power;
        EXPECT_EQ(line.factor, c.factor) << c.power;
        EXPECT_EQ(line.score, 14 * c.factor) << c.power;
    }
}

// From California the 49 other states, California and the eight Canadian
// areas are the 58 multipliers; no more count.
TEST(RuleBookDx, CqpCountsAtMost58Multipliers)
{
    const Rules r = dxRulesOf(Contest::CaliforniaQsoParty, DxOwn{kUsa, "CA"});
    rulebook::Tally t;
    static const char* kStates[] = {"AL", "AK", "AZ", "AR", "CO", "CT", "DE", "FL", "GA", "HI", "ID", "IL", "IN",
                                    "IA", "KS", "KY", "LA", "ME", "MD", "MA", "MI", "MN", "MS", "MO", "MT", "NE",
                                    "NV", "NH", "NJ", "NM", "NY", "NC", "ND", "OH", "OK", "OR", "PA", "RI", "SC",
                                    "SD", "TN", "TX", "UT", "VT", "VA", "WA", "WV", "WI", "WY"};
    // The 13 provinces and territories are the eight areas.
    static const char* kProvinces[] = {"AB", "BC", "MB", "NB", "NL", "NS", "NT", "NU", "ON", "PE", "QC", "SK", "YT"};
    int n = 0;
    for (const char* s : kStates)
        t.add(r, dxContactOf({QStringLiteral("K%1A").arg(++n).toLatin1().constData(), "20", "CW", kUsa, "", s}));
    for (const char* p : kProvinces)
        t.add(r, dxContactOf({QStringLiteral("VE%1A").arg(++n).toLatin1().constData(), "20", "CW", kCanada, "", p}));
    t.add(r, dxContactOf({"W6AA", "20", "CW", kUsa, "", "ALAM"}));
    const rulebook::ScoreLine line = rulebook::lineOf(t);
    EXPECT_EQ(t.multipliers(), 49 + 8 + 1);
    EXPECT_EQ(line.multipliers, 58);
    t.add(r, dxContactOf({"VE1ZZ", "40", "CW", kCanada, "", "MAR"}));
    EXPECT_EQ(t.multipliers(), 58) << "the Maritime area once";
    EXPECT_EQ(line.score, line.points * 58);
}

// A Hungarian DX log without a Hungarian multiplier scores its points
// times one; with one, points times multipliers.
TEST(RuleBookDx, HungarianDxWithoutMultipliersScoresItsPoints)
{
    const Rules r = dxRulesOf(Contest::HungarianDx, kFromGermany);
    rulebook::Tally t;
    t.add(r, dxContactOf({"W1AW", "20", "CW", kUsa}));
    t.add(r, dxContactOf({"F5AA", "20", "CW", kFrance}));
    EXPECT_EQ(rulebook::lineOf(t).multipliers, 0);
    EXPECT_EQ(rulebook::lineOf(t).score, 4);
    t.add(r, dxContactOf({"HA5AB", "20", "CW", kHungary, "", "", "BP"}));
    t.add(r, dxContactOf({"HA6AB", "20", "CW", kHungary, "", "", "HE"}));
    EXPECT_EQ(rulebook::lineOf(t).score, 16 * 2);
}

// Africa All Mode scores each band apart: 20 m 21 points x 2 multipliers,
// 40 m 11 x 1, not 32 x 3. The score the entry screen shows with a contact
// pending is the score once it is added.
TEST(RuleBookDx, AfricaAllModeSumsTheScoresOfItsBands)
{
    const Rules r = dxRulesOf(Contest::AfricaAllMode, kFromUsa);
    rulebook::Tally t;
    t.add(r, dxContactOf({"ZS6AB", "20", "CW", kSouthAfrica}));
    t.add(r, dxContactOf({"ZS6AB", "20", "PH", kSouthAfrica}));
    t.add(r, dxContactOf({"W2XX", "20", "CW", kUsa}));
    t.add(r, dxContactOf({"ZS6AB", "40", "CW", kSouthAfrica}));
    EXPECT_EQ(rulebook::lineOf(t).score, 21 * 2 + 10 * 1);
    const Contact next = dxContactOf({"DL1ABC", "40", "CW", kGermany});
    const rulebook::Tally::Added pending = t.preview(r, next);
    const double shown = rulebook::lineOf(t, &pending).score;
    t.add(r, next);
    const rulebook::ScoreLine line = rulebook::lineOf(t);
    EXPECT_EQ(shown, line.score);
    EXPECT_EQ(line.score, 21 * 2 + 11 * 1);
    EXPECT_EQ(line.points, 32);
    EXPECT_EQ(line.multipliers, 3);
    const rulebook::Tally::Added onNewBand = t.preview(r, dxContactOf({"ZS6AB", "10", "CW", kSouthAfrica}));
    EXPECT_EQ(rulebook::lineOf(t, &onNewBand).score, 21 * 2 + 11 * 1 + 10 * 1) << "a band not worked before";
}

} // namespace
