// The published rules of the ARRL's contests and the IARU HF World
// Championship, contact by contact: what a contact earns by where the two
// stations are, its mode and what was received, and a log's tally with the
// contests' own dupe rules and multipliers per band, per mode or once.
#include "contest/rules/RuleBook.h"
#include "contest/rules/RuleBookArrl.h"
#include "RuleBookTestSupport.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSet>
#include <QTextStream>

#include <ostream>

namespace {

using ArrlContact = rulebook::Contact;
using rulebook::Contest;
using ArrlRules = rulebook::Rules;
using ArrlStation = rulebook::Station;

const ArrlStation kUsaArrl{QStringLiteral("K"), QStringLiteral("NA"), QStringLiteral("291"), QStringLiteral("5"),
                           QStringLiteral("8")};
const ArrlStation kCanadaArrl{QStringLiteral("VE"), QStringLiteral("NA"), QStringLiteral("1")};
const ArrlStation kAlaskaArrl{QStringLiteral("KL"), QStringLiteral("NA"), QStringLiteral("6")};
const ArrlStation kHawaiiArrl{QStringLiteral("KH6"), QStringLiteral("OC"), QStringLiteral("110")};
const ArrlStation kPuertoRico{QStringLiteral("KP4"), QStringLiteral("NA"), QStringLiteral("202")};
const ArrlStation kGuam{QStringLiteral("KH2"), QStringLiteral("OC"), QStringLiteral("103")};
const ArrlStation kGuantanamo{QStringLiteral("KG4"), QStringLiteral("NA"), QStringLiteral("105")};
const ArrlStation kMexicoArrl{QStringLiteral("XE"), QStringLiteral("NA"), QStringLiteral("50")};
const ArrlStation kGermanyArrl{QStringLiteral("DL"), QStringLiteral("EU"), QStringLiteral("230"),
                               QStringLiteral("14"), QStringLiteral("28")};
const ArrlStation kJapanArrl{QStringLiteral("JA"), QStringLiteral("AS"), QStringLiteral("339")};
// A station whose DXCC number the table does not give: known by its code.
const ArrlStation kCanadaByCode{QStringLiteral("VE"), QStringLiteral("NA")};

ArrlRules arrlRules(Contest c, const ArrlStation& own, const char* ownItuZone = "")
{
    ArrlRules r;
    r.contest = c;
    r.own = own;
    r.ownItuZone = QLatin1String(ownItuZone);
    return r;
}

// A contact of the family: what was received in the location column (the
// section, state, province or region), and the other exchange fields.
ArrlContact arrlContact(const char* call, const char* band, const ArrlStation& where, const char* mode,
                    const char* location = "", std::initializer_list<std::pair<const char*, const char*>> fields = {})
{
    ArrlContact c;
    c.call = QLatin1String(call);
    c.band = QLatin1String(band);
    c.station = where;
    c.location = QLatin1String(location);
    c.mode = QLatin1String(mode);
    for (const auto& [name, value] : fields)
        c.fields.insert(QLatin1String(name), QLatin1String(value));
    return c;
}


struct ArrlCreditCase
{
    const char* what;
    ArrlRules rules;
    ArrlContact worked;
    bool counts;
    double points;
    QStringList multipliers;
};

void PrintTo(const ArrlCreditCase& c, std::ostream* os) { *os << c.what; }

class RuleBookArrlCredit : public ::testing::TestWithParam<ArrlCreditCase>
{
};

TEST_P(RuleBookArrlCredit, PointsAndMultipliersFollowTheRules)
{
    const ArrlCreditCase& c = GetParam();
    const rulebook::Credit got = rulebook::credit(c.rules, c.worked);
    EXPECT_EQ(got.counts, c.counts);
    EXPECT_EQ(got.points, c.points);
    EXPECT_EQ(rulebooktest::offered(got), c.multipliers);
}

QStringList mults(std::initializer_list<const char*> items)
{
    QStringList out;
    for (const char* i : items)
        out << QLatin1String(i);
    return out;
}

const ArrlRules kIaru = arrlRules(Contest::IaruHf, kUsaArrl, "8");
const ArrlRules kSweeps = arrlRules(Contest::ArrlSweepstakes, kUsaArrl);
const ArrlRules kTen = arrlRules(Contest::Arrl10, kUsaArrl);
const ArrlRules kTopBandUsa = arrlRules(Contest::Arrl160, kUsaArrl);
const ArrlRules kTopBandDx = arrlRules(Contest::Arrl160, kGermanyArrl);
const ArrlRules kRoundup = arrlRules(Contest::ArrlRttyRoundup, kUsaArrl);

const ArrlCreditCase kArrlCredits[] = {
    // IARU HF: 1 in the own zone and with HQ stations and officials, 3 in the
    // own continent, 5 elsewhere; the zone or the society once per band.
    {"IARU own zone", kIaru, arrlContact("K1ABC", "20", kUsaArrl, "CW", "", {{"INFO", "8"}}), true, 1,
     mults({"itu zone:20|8"})},
    {"IARU own continent", kIaru, arrlContact("VE3ABC", "20", kCanadaArrl, "CW", "", {{"INFO", "4"}}), true, 3,
     mults({"itu zone:20|4"})},
    {"IARU other continent, on phone", kIaru, arrlContact("DL1ABC", "40", kGermanyArrl, "PH", "", {{"INFO", "28"}}),
     true, 5, mults({"itu zone:40|28"})},
    {"IARU zone with a leading nought", kIaru, arrlContact("K1ABC", "20", kUsaArrl, "CW", "", {{"INFO", "08"}}), true,
     1, mults({"itu zone:20|8"})},
    {"IARU HQ station: its society, 1 point whatever its place", kIaru,
     arrlContact("DA0HQ", "20", kGermanyArrl, "CW", "", {{"INFO", "darc"}, {"ZONE", "28"}}), true, 1,
     mults({"society:20|DARC"})},
    {"IARU official", kIaru, arrlContact("HB9AA", "15", kGermanyArrl, "SSB", "", {{"INFO", "R1"}}), true, 1,
     mults({"society:15|R1"})},
    {"IARU zone box alone", kIaru, arrlContact("JA1XYZ", "20", kJapanArrl, "CW", "", {{"ZONE", "45"}}), true, 5,
     mults({"itu zone:20|45"})},
    {"IARU nothing received", kIaru, arrlContact("JA1XYZ", "20", kJapanArrl, "CW"), false, 0, {}},
    {"IARU zone past the last", kIaru, arrlContact("JA1XYZ", "20", kJapanArrl, "CW", "", {{"INFO", "91"}}), false, 0,
     {}},
    {"IARU a digital contact", kIaru, arrlContact("JA1XYZ", "20", kJapanArrl, "RY", "", {{"INFO", "45"}}), false, 0,
     {}},
    {"IARU own zone from the table when the settings give none", arrlRules(Contest::IaruHf, kGermanyArrl),
     arrlContact("DL2XYZ", "80", kGermanyArrl, "CW", "", {{"INFO", "28"}}), true, 1, mults({"itu zone:80|28"})},
    // Sweepstakes: 2 points with the sections' stations, each section once.
    {"SS Alaska", kSweeps, arrlContact("KL7AB", "20", kAlaskaArrl, "CW", "AK"), true, 2, mults({"location:AK"})},
    {"SS Hawaii is the Pacific section", kSweeps, arrlContact("KH6CC", "40", kHawaiiArrl, "CW", "PAC"), true, 2,
     mults({"location:PAC"})},
    {"SS Guam", kSweeps, arrlContact("KH2AA", "15", kGuam, "PH", "PAC"), true, 2, mults({"location:PAC"})},
    {"SS Puerto Rico", kSweeps, arrlContact("KP4AA", "20", kPuertoRico, "CW", "PR"), true, 2, mults({"location:PR"})},
    {"SS Orange after Oregon's letters", kSweeps, arrlContact("N6FF", "20", kUsaArrl, "CW", "ORG"), true, 2,
     mults({"location:ORG"})},
    {"SS Oregon", kSweeps, arrlContact("W7EE", "20", kUsaArrl, "CW", "OR"), true, 2, mults({"location:OR"})},
    {"SS a section typed in small letters", kSweeps, arrlContact("W1AA", "20", kUsaArrl, "CW", " ema "), true, 2,
     mults({"location:EMA"})},
    {"SS Ontario is no section", kSweeps, arrlContact("VA3XX", "20", kCanadaArrl, "CW", "ON"), true, 2, {}},
    {"SS the Greater Toronto Area is the Golden Horseshoe now", kSweeps,
     arrlContact("VE3ZZ", "20", kCanadaArrl, "CW", "GTA"), true, 2, {}},
    {"SS the Golden Horseshoe", kSweeps, arrlContact("VE3ZZ", "20", kCanadaArrl, "CW", "GH"), true, 2,
     mults({"location:GH"})},
    {"SS the territories", kSweeps, arrlContact("VY1AA", "20", kCanadaByCode, "CW", "TER"), true, 2,
     mults({"location:TER"})},
    {"SS a DX station", kSweeps, arrlContact("DL1ABC", "20", kGermanyArrl, "CW", "DX"), false, 0, {}},
    {"SS Guantanamo Bay is no section", kSweeps, arrlContact("KG4AA", "20", kGuantanamo, "CW", "SFL"), false, 0, {}},
    {"SS a digital contact", kSweeps, arrlContact("W1AA", "20", kUsaArrl, "RY", "CT"), false, 0, {}},
    // 10 m: 2 phone, 4 CW, 8 CW with /N or /T; the multipliers once per mode.
    {"10 m phone, a state", kTen, arrlContact("W1AW", "10", kUsaArrl, "SSB", "ct"), true, 2,
     mults({"location:PH|CT"})},
    {"10 m CW, a state", kTen, arrlContact("W1AW", "10", kUsaArrl, "CW", "CT"), true, 4, mults({"location:CW|CT"})},
    {"10 m CW, a Technician", kTen, arrlContact("K1ABC/T", "10", kUsaArrl, "CW", "NH"), true, 8,
     mults({"location:CW|NH"})},
    {"10 m phone, a Novice earns the phone points", kTen, arrlContact("K1ABC/N", "10", kUsaArrl, "PH", "NH"), true, 2,
     mults({"location:PH|NH"})},
    {"10 m a Technician's /T tells no place", kTen, arrlContact("W8EV/T", "10", kJapanArrl, "CW", "OH"), true, 8,
     mults({"location:CW|OH"})},
    {"10 m Alaska is a state", kTen, arrlContact("KL7AB", "10", kAlaskaArrl, "CW", "AK"), true, 4,
     mults({"location:CW|AK"})},
    {"10 m Hawaii is a state", kTen, arrlContact("KH6CC", "10", kHawaiiArrl, "CW", "HI"), true, 4,
     mults({"location:CW|HI"})},
    {"10 m a province", kTen, arrlContact("VE3AA", "10", kCanadaArrl, "CW", "ON"), true, 4,
     mults({"location:CW|ON"})},
    {"10 m a Mexican state", kTen, arrlContact("XE1ABC", "10", kMexicoArrl, "CW", "JAL"), true, 4,
     mults({"location:CW|JAL"})},
    {"10 m a Mexican station with a serial", kTen, arrlContact("XE1ABC", "10", kMexicoArrl, "CW", "017"), true, 4,
     {}},
    {"10 m a US station with a serial", kTen, arrlContact("W1AW", "10", kUsaArrl, "CW", "5"), true, 4, {}},
    {"10 m DX", kTen, arrlContact("DL1ABC", "10", kGermanyArrl, "CW", "123"), true, 4, mults({"country:CW|#230"})},
    {"10 m Puerto Rico is DX", kTen, arrlContact("KP4AA", "10", kPuertoRico, "PH", "44"), true, 2,
     mults({"country:PH|#202"})},
    {"10 m maritime mobile, its region", kTen, arrlContact("G4ABC/MM", "10", kGermanyArrl, "CW", "R2"), true, 4,
     mults({"location:CW|R2"})},
    {"10 m maritime mobile, the region as MM3", kTen, arrlContact("G4ABC/MM", "10", kGermanyArrl, "PH", "MM3"), true,
     2, mults({"location:PH|R3"})},
    {"10 m maritime mobile, a bare number", kTen, arrlContact("G4ABC/MM", "10", kGermanyArrl, "CW", "2"), true, 4,
     {}},
    {"10 m a digital contact", kTen, arrlContact("W1AW", "10", kUsaArrl, "RY", "CT"), false, 0, {}},
    // 160 m from the USA: 2 a section, 5 a DX station; sections and DXCC entities once.
    {"160 m a section", kTopBandUsa, arrlContact("W2XX", "160", kUsaArrl, "CW", "NNY"), true, 2,
     mults({"location:NNY"})},
    {"160 m an Ontario section", kTopBandUsa, arrlContact("VE3AB", "160", kCanadaArrl, "CW", "ONS"), true, 2,
     mults({"location:ONS"})},
    {"160 m Alaska is a section", kTopBandUsa, arrlContact("KL7AB", "160", kAlaskaArrl, "CW", "AK"), true, 2,
     mults({"location:AK"})},
    {"160 m DX", kTopBandUsa, arrlContact("DL1ABC", "160", kGermanyArrl, "CW"), true, 5, mults({"country:#230"})},
    {"160 m maritime mobile DX: points only", kTopBandUsa, arrlContact("DL1ABC/MM", "160", kGermanyArrl, "CW"),
     true, 5, {}},
    {"160 m a phone contact", kTopBandUsa, arrlContact("W2XX", "160", kUsaArrl, "PH", "NNY"), false, 0, {}},
    // 160 m from Germany: the sections' stations only.
    {"160 m from DX, a section", kTopBandDx, arrlContact("W2XX", "160", kUsaArrl, "CW", "NNY"), true, 2,
     mults({"location:NNY"})},
    {"160 m from DX, the Pacific", kTopBandDx, arrlContact("KH6CC", "160", kHawaiiArrl, "CW", "PAC"), true, 2,
     mults({"location:PAC"})},
    {"160 m from DX, another DX station", kTopBandDx, arrlContact("F5AA", "160", kJapanArrl, "CW"), false, 0, {}},
    // RTTY Roundup: 1 a contact; states but Alaska and Hawaii, DC,
    // provinces and other DXCC entities once.
    {"Roundup a state", kRoundup, arrlContact("W1AW", "20", kUsaArrl, "RY", "CT"), true, 1, mults({"location:CT"})},
    {"Roundup the District of Columbia", kRoundup, arrlContact("K3AA", "40", kUsaArrl, "RTTY", "DC"), true, 1,
     mults({"location:DC"})},
    {"Roundup Alaska is DX", kRoundup, arrlContact("KL7AB", "20", kAlaskaArrl, "RY", "001"), true, 1,
     mults({"country:#6"})},
    {"Roundup AK from a station of the lower 48 is no state", kRoundup,
     arrlContact("W7XX", "20", kUsaArrl, "RY", "AK"), true, 1, {}},
    {"Roundup a province", kRoundup, arrlContact("VE3AA", "20", kCanadaArrl, "RY", "ON"), true, 1,
     mults({"location:ON"})},
    {"Roundup DX", kRoundup, arrlContact("DL1ABC", "15", kGermanyArrl, "RY", "012"), true, 1,
     mults({"country:#230"})},
    {"Roundup a CW contact", kRoundup, arrlContact("W1AW", "20", kUsaArrl, "CW", "CT"), false, 0, {}},
};

INSTANTIATE_TEST_SUITE_P(Cases, RuleBookArrlCredit, ::testing::ValuesIn(kArrlCredits));

TEST(RuleBookArrl, ContactsOutsideTheContestBandsEarnNothing)
{
    const struct
    {
        ArrlRules rules;
        const char* band;
        const char* mode;
        bool counts;
    } cases[] = {
        {kIaru, "160", "CW", true},      {kIaru, "30", "CW", false},     {kIaru, "6", "CW", false},
        {kSweeps, "160", "CW", true},    {kSweeps, "17", "PH", false},   {kTen, "10", "CW", true},
        {kTen, "15", "CW", false},       {kTopBandUsa, "160", "CW", true}, {kTopBandUsa, "80", "CW", false},
        {kRoundup, "80", "RY", true},    {kRoundup, "160", "RY", false},
    };
    for (const auto& c : cases) {
        ArrlContact contact = arrlContact("W2XX", c.band, kUsaArrl, c.mode, "NNY", {{"INFO", "8"}});
        EXPECT_EQ(rulebook::credit(c.rules, contact).counts, c.counts)
            << static_cast<int>(c.rules.contest) << " " << c.band;
    }
}

// The sections are the 85 of the section list the program ships, each a
// whole word: no other text is one.
TEST(RuleBookArrl, TheSectionsAreThoseOfTheShippedList)
{
    QFile f(QStringLiteral(QVK_SOURCE_DIR "/data/files/SECTIONS.DAT"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly | QIODevice::Text));
    QSet<QString> listed;
    QTextStream in(&f);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (line.trimmed().isEmpty())
            continue;
        const QString abbreviation = line.mid(24, 12).trimmed();
        EXPECT_EQ(rulebook::family::sectionOf(abbreviation), abbreviation) << line.toStdString();
        listed << abbreviation;
    }
    EXPECT_EQ(listed.size(), 85);
    for (const char* no : {"ON", "GTA", "MAR", "NT", "NWT", "DC", "MD", "OR G", "ORG1", "", "DX", "CA", "TX", "FL"})
        EXPECT_EQ(rulebook::family::sectionOf(QLatin1String(no)), QString()) << no;
}

TEST(RuleBookArrl, AnHqStationSendsItsSocietyAndAnyOtherStationItsZone)
{
    for (const char* society : {"DARC", "arrl", " RSGB ", "AC", "R1", "R2", "R3", "URE", "HQ1"})
        EXPECT_EQ(rulebook::family::societyOf(QLatin1String(society)), QString::fromLatin1(society).trimmed().toUpper())
            << society;
    for (const char* zone : {"8", "08", "90", "", "D-RC", "28 DARC"})
        EXPECT_EQ(rulebook::family::societyOf(QLatin1String(zone)), QString()) << zone;
}

// Each station once whatever the band; a section once in the whole log.
TEST(RuleBookArrl, SweepstakesCountsEachStationAndEachSectionOnce)
{
    rulebook::Tally t;
    EXPECT_EQ(t.add(kSweeps, arrlContact("K1AA", "20", kUsaArrl, "CW", "CT")).newMultipliers(), 1);
    const rulebook::Tally::Added again = t.add(kSweeps, arrlContact("K1AA", "40", kUsaArrl, "CW", "CT"));
    EXPECT_TRUE(again.dupe);
    EXPECT_EQ(again.points, 0);
    EXPECT_EQ(t.add(kSweeps, arrlContact("W1BB", "40", kUsaArrl, "CW", "CT")).newMultipliers(), 0);
    EXPECT_EQ(t.add(kSweeps, arrlContact("W7EE", "40", kUsaArrl, "CW", "OR")).newMultipliers(), 1);
    EXPECT_EQ(t.add(kSweeps, arrlContact("N6FF", "80", kUsaArrl, "CW", "ORG")).newMultipliers(), 1);
    const rulebook::ScoreLine line = rulebook::lineOf(t);
    EXPECT_EQ(line.points, 8);
    EXPECT_EQ(line.multipliers, 3);
    EXPECT_EQ(line.score, 24);
    EXPECT_EQ(rulebook::partsOf(line), QStringLiteral("3 sections"));
}

// A station once on each band in each mode; a zone and a society once per
// band, whatever the mode.
TEST(RuleBookArrl, IaruCountsStationsPerBandAndModeAndMultipliersPerBand)
{
    rulebook::Tally t;
    auto iaru = [](const char* call, const char* band, const char* mode, const char* info) {
        return arrlContact(call, band, kGermanyArrl, mode, "", {{"INFO", info}});
    };
    EXPECT_EQ(t.add(kIaru, iaru("DL1ABC", "20", "CW", "28")).newMultipliers(), 1);
    EXPECT_TRUE(t.add(kIaru, iaru("DL1ABC", "20", "CW", "28")).dupe);
    const rulebook::Tally::Added phone = t.add(kIaru, iaru("DL1ABC", "20", "PH", "28"));
    EXPECT_FALSE(phone.dupe);
    EXPECT_EQ(phone.points, 5);
    EXPECT_EQ(phone.newMultipliers(), 0);
    EXPECT_EQ(t.add(kIaru, iaru("DA0HQ", "20", "CW", "DARC")).newMultipliers(), 1);
    EXPECT_EQ(t.add(kIaru, iaru("DA0HQ", "20", "PH", "DARC")).newMultipliers(), 0);
    EXPECT_EQ(t.add(kIaru, iaru("DA0HQ", "40", "CW", "DARC")).newMultipliers(), 1);
    const rulebook::ScoreLine line = rulebook::lineOf(t);
    EXPECT_EQ(line.points, 13);
    EXPECT_EQ(line.multipliers, 3);
    EXPECT_EQ(line.ituZones, 1);
    EXPECT_EQ(line.zones, 0);
    EXPECT_EQ(rulebook::partsOf(line), QStringLiteral("1 zones + 2 HQ stations"));
}

// The 10 m contest counts a station and each multiplier once in each mode;
// the RTTY Roundup a station once per band and each multiplier once.
TEST(RuleBookArrl, TenMetersCountsPerModeAndTheRoundupOnceInTheLog)
{
    rulebook::Tally ten;
    EXPECT_EQ(ten.add(kTen, arrlContact("W1AW", "10", kUsaArrl, "CW", "CT")).newMultipliers(), 1);
    EXPECT_TRUE(ten.add(kTen, arrlContact("W1AW", "10", kUsaArrl, "CW", "CT")).dupe);
    EXPECT_EQ(ten.add(kTen, arrlContact("W1AW", "10", kUsaArrl, "SSB", "CT")).newMultipliers(), 1);
    EXPECT_EQ(ten.add(kTen, arrlContact("K1ABC", "10", kUsaArrl, "USB", "CT")).newMultipliers(), 0);
    EXPECT_EQ(rulebook::lineOf(ten).score, (4 + 2 + 2) * 2);

    rulebook::Tally roundup;
    EXPECT_EQ(roundup.add(kRoundup, arrlContact("DL1ABC", "20", kGermanyArrl, "RY", "1")).newMultipliers(), 1);
    const rulebook::Tally::Added otherBand =
        roundup.add(kRoundup, arrlContact("DL1ABC", "40", kGermanyArrl, "RY", "9"));
    EXPECT_FALSE(otherBand.dupe);
    EXPECT_EQ(otherBand.newMultipliers(), 0);
    EXPECT_TRUE(roundup.add(kRoundup, arrlContact("DL1ABC", "40", kGermanyArrl, "RY", "9")).dupe);
    EXPECT_EQ(rulebook::partsOf(rulebook::lineOf(roundup)), QStringLiteral("1 countries"));
}

// The entry screen's dupe rule follows the contests' rules: once per band,
// once in the contest, or the definition's own for a one-band contest.
TEST(RuleBookArrl, TheEntryScreensDupeRuleIsTheContests)
{
    EXPECT_EQ(rulebook::dupesEachBand(Contest::IaruHf), std::optional<bool>(true));
    EXPECT_EQ(rulebook::dupesEachBand(Contest::ArrlRttyRoundup), std::optional<bool>(true));
    EXPECT_EQ(rulebook::dupesEachBand(Contest::ArrlSweepstakes), std::optional<bool>(false));
    EXPECT_EQ(rulebook::dupesEachBand(Contest::Arrl10), std::nullopt);
    EXPECT_EQ(rulebook::dupesEachBand(Contest::Arrl160), std::nullopt);
    EXPECT_EQ(rulebook::dupesEachBand(Contest::None), std::nullopt);
}

// The IARU entry screen's box of the zone or society (Zone) takes the zone
// the look-up found; no other box, and no other contest's.
TEST(RuleBookArrl, TheLookUpFillsTheIaruZoneBoxOnly)
{
    EXPECT_EQ(rulebook::filledByLookup(Contest::IaruHf, QStringLiteral("Zone"), QStringLiteral("28")),
              QStringLiteral("28"));
    EXPECT_EQ(rulebook::filledByLookup(Contest::IaruHf, QStringLiteral(" zone "), QStringLiteral("08")),
              QStringLiteral("8"));
    EXPECT_EQ(rulebook::filledByLookup(Contest::IaruHf, QStringLiteral("Info"), QStringLiteral("28")), QString());
    EXPECT_EQ(rulebook::filledByLookup(Contest::IaruHf, QStringLiteral("Zone"), QString()), QString());
    EXPECT_EQ(rulebook::filledByLookup(Contest::CqWorldWide, QStringLiteral("Zone"), QStringLiteral("28")),
              QString());
}

} // namespace
