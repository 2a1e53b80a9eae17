// The whole-log recount's repair rules, one table per rule: a record's
// fields in, the fields the rule leaves out. Null fields (no value) are
// kept apart from empty and blank texts throughout.
#include "contest/lookup/CallEntity.h"
#include "contest/lookup/CountryTests.h"
#include "contest/rescan/RecountRules.h"

#include <gtest/gtest.h>

#include <map>

namespace recountrulestest {

using recount::Field;
using recount::Record;

const Field kNull = std::nullopt;
Field f(const char* text) { return QString::fromLatin1(text); }

std::string show(const Field& v) { return v ? "\"" + v->toStdString() + "\"" : "Null"; }

// The country tests of the program, as the main window answers them.
bool isUsa(const QString& call) { return country::checkK(call, {}).answer == QLatin1String("Yes"); }
bool isCanada(const QString& call) { return country::checkVe(call, {}).answer == QLatin1String("Yes"); }

// The prefix database of the tests: QA1BC and DL1ZZ are known.
QString lookupOf(const QString& call)
{
    static const std::map<QString, QString> known{{QStringLiteral("QA1BC"), QStringLiteral("QA")},
                                                   {QStringLiteral("DL1ZZ"), QStringLiteral("DL")}};
    const auto it = known.find(call);
    return it == known.end() ? QString() : it->second;
}

const recount::Lookups kLookups{lookupOf, isUsa, isCanada};

TEST(RecountPrefixFillTest, MissingPrefixIsLookedUpElseTakenFromPref)
{
    struct Case
    {
        Field call, prefix, pref;
        Field wantPrefix;
    };
    const Case cases[] = {
        {f("QA1BC"), kNull, f("XX1"), f("QA")},    // Null, known call
        {f("ZZ1ZZ"), kNull, f("XX1"), f("XX1")},   // Null, unknown call: Pref
        {f("ZZ1ZZ"), kNull, kNull, kNull},         // Null, unknown, Null Pref: Null again
        {f("ZZ1ZZ"), f("  "), f(" "), f(" ")},     // blank, unknown: Pref as it stands
        {f("DL1ZZ"), f(""), kNull, f("DL")},       // empty, known call
        {f("ZZ1ZZ"), f(""), f(""), f("")},         // both empty: stays empty
        {f("QA1BC"), f("K"), f("XX1"), f("K")},    // a value is kept
        {kNull, kNull, f("XX1"), f("XX1")},        // Null call finds nothing
    };
    for (const Case& c : cases) {
        Record r;
        r.call = c.call;
        r.prefix = c.prefix;
        r.pref = c.pref;
        recount::prefixFill(r, lookupOf);
        EXPECT_EQ(r.prefix, c.wantPrefix) << show(c.call) << " " << show(c.prefix) << " " << show(c.pref)
                                          << " gave " << show(r.prefix);
        EXPECT_EQ(r.pref, c.pref);
    }
}

// A Canadian section sets Canada only for a Canadian call: Belgian "ON" and
// Dutch "PE" contacts keep their entity.
TEST(RecountCanadianSectionsTest, ExactKeysSetCanadaForCanadianCalls)
{
    struct Case
    {
        Field prefix, call, want;
    };
    const Case cases[] = {
        {f("ON"), f("VE3AA"), f("VE")},   {f("NB"), f("VE9AA"), f("VE")},   {f("GTA"), f("VA3AA"), f("VE")},
        {f("ONN"), f("VE3AA"), f("VE")},  {f("NU"), f("VY0AA"), f("VE")},   {f("V"), f("VE3AA"), f("VE")},
        {f("PE"), f("VY2AA"), f("VE")},   {f("on"), f("VE3AA"), f("DL")},   {f(" ON"), f("VE3AA"), f("DL")},
        {f("ON "), f("VE3AA"), f("DL")},  {f("SK"), f("VE5AA"), f("DL")},   {f("NL"), f("VO1AA"), f("DL")},
        {kNull, f("VE3AA"), f("DL")},     {f(""), f("VE3AA"), f("DL")},
        {f("ON"), f("ON4RT"), f("DL")},   // Belgium
        {f("PE"), f("PE1ABC"), f("DL")},  // the Netherlands
        {f("ON"), f("VK2ABC"), f("DL")},
        {f("ON"), kNull, f("DL")},
    };
    for (const Case& c : cases) {
        Record r;
        r.prefix = c.prefix;
        r.call = c.call;
        r.entity = f("DL");
        recount::canadianSections(r, isCanada);
        EXPECT_EQ(r.entity, c.want) << show(c.prefix) << " " << show(c.call);
    }
}

TEST(RecountOperatorPrefTest, MissingOperatorAndPrefAreFilled)
{
    struct Case
    {
        Field op, pref;
        const char* wpx;
        const char* ownCall;
        Field wantOp, wantPref;
    };
    const Case cases[] = {
        {kNull, kNull, "QA1", "K1QVK", f("K1QVK"), f("QA1")},
        {f("   "), f(""), " QA1", "K1QVK", f("K1QVK"), f("QA1")},  // blanks; the prefix is trimmed
        {f("W1AW"), f("XX9"), "QA1", "K1QVK", f("W1AW"), f("XX9")}, // values are kept
        {f(""), kNull, "", "", f(""), f("")},                       // no own call, no prefix
    };
    for (const Case& c : cases) {
        Record r;
        r.op = c.op;
        r.pref = c.pref;
        recount::operatorAndPref(r, QString::fromLatin1(c.wpx), QString::fromLatin1(c.ownCall));
        EXPECT_EQ(r.op, c.wantOp) << show(c.op);
        EXPECT_EQ(r.pref, c.wantPref) << show(c.pref);
    }
}

// The Alaska rule and then the US section table, as the recount runs them:
// the table sets the entity of US calls only, so Finnish "OH", Czech "OK",
// Portuguese "CT", Norwegian "LA", Spanish "EB" and Cuban "CO" contacts keep
// theirs.
TEST(RecountUsEntityTest, AlaskaAndUsSections)
{
    struct Case
    {
        Field entity, prefix, call;
        Field want;
    };
    const Case cases[] = {
        {f(""), f("XX"), f("KL7AA"), f("KL7")},
        {f("   "), f("XX"), f("KL7AA"), f("KL7")},
        {f(" AK "), f("XX"), f("AL7AA"), f("KL7")},
        {f(""), f("XX"), f("NL7AA"), f("KL7")},
        {f(""), f("XX"), f("WL7AA"), f("KL7")},
        {f("K"), f("XX"), f("KL7AA"), f("K")},     // needs an empty or AK entity
        {f(""), f("AK"), f("DL1AA"), f("KL7")},    // Prefix AK with an empty entity
        {f("DL"), f("AK"), f("DL1AA"), f("DL")},   // ... but a German entity stays
        {f(""), f("WA"), f("W7AA"), f("K")},
        {f("DL"), f("OH"), f("W8AA"), f("K")},
        {f("DL"), f("HI"), f("N6AA"), f("K")},
        {f("DL"), f("PAC"), f("AA6AA"), f("K")},
        {f("DL"), f("ME"), f("K1AA"), f("K")},     // the last row
        {f("DL"), f("AK"), f("W1AA"), f("KL7")},   // a US call in Alaska's section
        {f("DL"), f("ID"), f("W7AA"), f("DL")},
        {f("DL"), f("PR"), f("W7AA"), f("DL")},
        {f("DL"), f("oh"), f("W8AA"), f("DL")},
        {f("DL"), f("OH "), f("W8AA"), f("DL")},
        {f("DL"), f("NNY"), f("W2AA"), f("K")},    // a three-letter section
        {f("DL"), f("NN"), f("W2AA"), f("DL")},    // its first letters name none
        {f("DL"), f("NNYY"), f("W2AA"), f("DL")},  // nor do more letters
        {f("DL"), f("nNY"), f("W2AA"), f("DL")},
        {f("DL"), f("N"), f("W2AA"), f("DL")},
        {f("DL"), f("ÖH"), f("W8AA"), f("DL")},
        {f("OH_"), f("OH"), f("OH2AA"), f("OH_")},  // Finland
        {f("OK_"), f("OK"), f("OK1AA"), f("OK_")},  // the Czech Republic
        {f("CT_"), f("CT"), f("CT1AA"), f("CT_")},  // Portugal
        {f("LA_"), f("LA"), f("LA1AA"), f("LA_")},  // Norway
        {f("EA"), f("EB"), f("EB1AA"), f("EA")},    // Spain
        {f("CM"), f("CO"), f("CO2AA"), f("CM")},    // Cuba
        {f(""), f("WA"), f("KL7AA"), f("KL7")},    // Alaska is no US call for the table
        {f(""), kNull, f("KL7AA"), f("KL7")},      // Null prefix: only the Alaska rule
        {f(""), kNull, f("DL1AA"), f("")},
        {f(""), f("AK"), kNull, f("KL7")},         // Null call: only through Prefix AK
        {f(""), f("OH"), kNull, f("")},
        {f(""), f("XX"), f("K"), f("")},           // a one-character call
    };
    for (const Case& c : cases) {
        Record r;
        r.entity = c.entity;
        r.prefix = c.prefix;
        r.call = c.call;
        ASSERT_TRUE(recount::entityGate(r));
        recount::alaskaRule(r);
        recount::usSections(r, isUsa);
        EXPECT_EQ(r.entity, c.want) << show(c.entity) << " " << show(c.prefix) << " " << show(c.call) << " gave "
                                    << show(r.entity);
    }
}

TEST(RecountModeTest, ModesAreNormalised)
{
    const std::pair<Field, Field> cases[] = {
        {kNull, f("PH")},      {f(" CW "), f("CW")},     {f("   "), f("PH")},     {f(""), f("PH")},
        {f("SSB"), f("PH")},   {f("USB-SSB"), f("PH")},  {f("ssb"), f("PH")},     {f("USB"), f("PH")},
        {f("LSB"), f("PH")},   {f("PSK31"), f("PSK")},   {f("PSK63"), f("PSK63")}, {f("psk125"), f("PSK125")},
        {f("BPSK63"), f("PSK63")}, {f("RTTY"), f("RY")}, {f("ft8"), f("FT8")},
    };
    for (const auto& [in, out] : cases) {
        Record r;
        r.mode = in;
        recount::modeRules(r);
        EXPECT_EQ(r.mode, out) << show(in);
    }
}

// The band comes from the program's one band table: 60, 30 and 12 m too,
// and nothing outside a band's true edges.
TEST(RecountFrequencyTest, MegahertzBecomeKilohertzAndTheBandFollows)
{
    struct Case
    {
        Field freq;
        Field wantFreq, wantBand;
    };
    const Field old = f("OLD");
    const Case cases[] = {
        {f("14.025"), f("14025"), f("20")},        {f("3.5"), f("3500"), f("80")},
        {f("144.2"), f("144200"), f("2")},         {f("432.1"), f("432100"), f("440")},
        {f("7.0395"), f("7039.5"), f("40")},       {f("0.0005"), f(".5"), old},
        {f("1296.2"), f("1296.2"), old},           {f("14350"), f("14350"), f("20")},
        {f("14350.5"), f("14350.5"), old},         {f("144000"), f("144000"), f("2")},
        {f("143999.9"), f("143999.9"), old},       {f("1240000"), f("1240000"), f("23")},
        {f("1239999"), f("1239999"), old},         {f("1300000"), f("1300000"), f("23")},
        {f("54000"), f("54000"), f("6")},          {f("54000.5"), f("54000.5"), old},
        {f("148000"), f("148000"), f("2")},        {f("2300000"), f("2300000"), old},
        {f("903000"), f("903000"), f("35")},       {f("10120"), f("10120"), f("30")},
        {f("5357"), f("5357"), f("60")},           {f("24940"), f("24940"), f("12")},
        {f("0"), f("0"), old},                     {f(""), f(""), old},
        {f("ABC"), f("ABC"), old},                 {f("14,025"), f("14000"), f("20")},
        {f("14025.00"), f("14025.00"), f("20")},   {f("1800"), f("1800"), f("160")},
        {f("18068"), f("18068"), f("17")},         {f("29700"), f("29700"), f("10")},
        {f("-14.025"), f("-14.025"), old},         {f(" 21.2 "), f("21200"), f("15")},
        {f("475"), f("475"), old},                 {f("472"), f("472"), old},
        {f("479"), f("479"), old},                 {f("136.5"), f("136.5"), old},
        {f("137.8"), f("137.8"), old},             {f("135.6"), f("135600"), old},
        {f("479.5"), f("479500"), old},            {f("432.1"), f("432100"), f("440")},
        {kNull, kNull, old},
    };
    for (const Case& c : cases) {
        Record r;
        r.freq = c.freq;
        r.band = old;
        recount::frequencyAndBand(r);
        EXPECT_EQ(r.freq, c.wantFreq) << show(c.freq) << " gave " << show(r.freq);
        EXPECT_EQ(r.band, c.wantBand) << show(c.freq) << " gave " << show(r.band);
    }
}

TEST(RecountRecordTest, NullEntitySkipsTheEntityModeAndBandRules)
{
    Record r;
    r.call = f("KL7AA");
    r.prefix = f("OH");
    r.pref = kNull;
    r.entity = kNull;
    r.cqZone = f("5");
    r.op = kNull;
    r.mode = kNull;
    r.freq = f("14.025");
    r.band = kNull;
    recount::repairRecord(r, QStringLiteral("KL7"), QStringLiteral("K1QVK"), kLookups);
    EXPECT_EQ(r.entity, kNull);
    EXPECT_EQ(r.mode, kNull);
    EXPECT_EQ(r.freq, f("14.025"));
    EXPECT_EQ(r.band, kNull);
    // The steps before the gate ran; zones are the plain numbers the
    // country table and the look-ups write.
    EXPECT_EQ(r.cqZone, f("5"));
    EXPECT_EQ(r.op, f("K1QVK"));
    EXPECT_EQ(r.pref, f("KL7"));
}

TEST(RecountRecordTest, AllRulesInTheirOrder)
{
    // Prefix and Pref both blank, a call the database does not know: the
    // prefix fill reads Pref before the Pref fill gives it the WPX prefix.
    Record r;
    r.call = f(" ZZ1ZZ");
    r.prefix = f(" ");
    r.pref = f("");
    r.entity = f("");
    r.zone = f("3");
    r.op = f("W1AW");
    r.mode = f(" SSB ");
    r.freq = f("7.05");
    r.band = f("20");
    recount::repairRecord(r, callentity::wpxPrefix(*r.call), QStringLiteral("K1QVK"), kLookups);
    EXPECT_EQ(r.prefix, f(""));
    EXPECT_EQ(r.pref, f("ZZ1"));
    EXPECT_EQ(r.entity, f(""));
    EXPECT_EQ(r.zone, f("3"));
    EXPECT_EQ(r.cqZone, kNull);
    EXPECT_EQ(r.op, f("W1AW"));
    EXPECT_EQ(r.mode, f("PH"));
    EXPECT_EQ(r.freq, f("7050"));
    EXPECT_EQ(r.band, f("40"));

    // A Canadian section fills the entity before the US table looks.
    Record ve;
    ve.prefix = f("ON");
    ve.entity = f("");
    ve.call = f("VE3AA");
    recount::repairRecord(ve, QStringLiteral("VE3"), QString(), kLookups);
    EXPECT_EQ(ve.entity, f("VE"));

    // Foreign contacts whose prefix is also a section keep their entity.
    for (const auto& [call, prefix, entity] : {std::tuple{"ON4RT", "ON", "ON_"}, {"PE1ABC", "PE", "PA_"},
                                               {"OH2AA", "OH", "OH_"}, {"SV1AA", "SV", "SV"}}) {
        Record dx;
        dx.call = f(call);
        dx.prefix = f(prefix);
        dx.entity = f(entity);
        recount::repairRecord(dx, callentity::wpxPrefix(*dx.call), QString(), kLookups);
        EXPECT_EQ(dx.entity, f(entity)) << call;
    }
}

// The imports' state list leaves the five keys that are also entity codes
// to records without an entity; every other key is the same for both.
TEST(RecountEntityTest, ImportStatesKeepTheEntityCodesOfOtherCountries)
{
    struct Case
    {
        Field entity, prefix, call, wantAll, wantImport;
    };
    const Case cases[] = {
        {f("K"), f("OH"), f("W8AA"), f("K"), f("K")},
        {f(" "), f("OH"), f("W8AA"), f("K"), f("K")},
        {f("OH_"), f("OH"), f("W8AA"), f("K"), f("OH_")},  // an entity the record brought
        {f("XX"), f("PA"), f("K3AA"), f("K"), f("XX")},
        {f("XX"), f("CO"), f("K0AA"), f("K"), f("K")},      // not an entity code: both
        {f(" "), f("CO"), f("HK3AA"), f(" "), f(" ")},      // no US call: neither
        {f("XX"), f("AK"), f("K1AA"), f("KL7"), f("KL7")},
    };
    for (const Case& c : cases) {
        for (const auto keys : {recount::UsKeys::AllStates, recount::UsKeys::ImportStates}) {
            recount::Record r;
            r.entity = c.entity;
            r.prefix = c.prefix;
            r.call = c.call;
            recount::usSections(r, isUsa, keys);
            EXPECT_EQ(r.entity, keys == recount::UsKeys::AllStates ? c.wantAll : c.wantImport)
                << show(c.entity) << " " << show(c.prefix) << " " << show(c.call) << " gave " << show(r.entity);
        }
    }
}

// The band alone follows the frequency: nothing is scaled.
TEST(RecountFrequencyTest, BandFromFrequencyScalesNothing)
{
    const Field old = f("OLD");
    const std::tuple<Field, Field> cases[] = {
        {f("14025"), f("20")}, {f("14.025"), old}, {f("475"), old}, {f("432100"), f("440")}, {kNull, old},
    };
    for (const auto& [freq, band] : cases) {
        recount::Record r;
        r.freq = freq;
        r.band = old;
        recount::bandFromFrequency(r);
        EXPECT_EQ(r.freq, freq);
        EXPECT_EQ(r.band, band) << show(freq) << " gave " << show(r.band);
    }
}

}  // namespace recountrulestest
