// The lists and sums the DX, European, distance and party contests of the
// rule book count by: what each takes, what it refuses, and its edges.
#include "contest/rules/RuleBookDxTables.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace rulebook::tables;

struct DxTextCase
{
    const char* text;
    const char* read; // "" for none
};

template <typename Reader>
void expectDxReadings(Reader reader, std::initializer_list<DxTextCase> cases, const char* what)
{
    for (const DxTextCase& c : cases)
        EXPECT_EQ(reader(QLatin1String(c.text)), QLatin1String(c.read)) << what << ": " << c.text;
}

TEST(RuleBookDxTables, ExchangesReadAsTheRulesNameThem)
{
    expectDxReadings(prefectureOf, {{"1", "1"}, {"07", "7"}, {" 47 ", "47"}, {"48", "48"}, {"50", "50"}, {"0", ""},
                                  {"51", ""}, {"1A", ""}, {"", ""}, {"0010", ""}, {"-5", ""}},
                   "prefecture");
    expectDxReadings(polishProvinceOf, {{"b", "B"}, {" Z ", "Z"}, {"R", "R"}, {"A", ""}, {"E", ""}, {"BB", ""}, {"", ""}},
                   "Polish province");
    expectDxReadings(kdaDistrictOf, {{"l17", "L17"}, {" A01 ", "A01"}, {"L7", ""}, {"17", ""}, {"L170", ""}, {"LL7", ""},
                                    {"", ""}},
                   "KDA district");
    expectDxReadings(dokDistrictOf, {{"p33", "P"}, {" B01 ", "B"}, {"75JD", "J"}, {"NM", ""}, {"nm", ""}, {"123", ""},
                                    {"", ""}},
                   "DOK district");
    expectDxReadings(swissCantonOf, {{"zh", "ZH"}, {" AI ", "AI"}, {"JU", "JU"}, {"HB", ""}, {"Z", ""}, {"", ""}},
                   "Swiss canton");
    expectDxReadings(hungarianCountyOf, {{"bp", "BP"}, {" HB ", "HB"}, {"ZA", "ZA"}, {"HA", ""}, {"12", ""}, {"", ""}},
                   "Hungarian county");
    expectDxReadings(bulgarianDistrictOf, {{"sf", "SF"}, {" YA ", "YA"}, {"LZ", ""}, {"28", ""}, {"", ""}},
                   "Bulgarian district");
    expectDxReadings(italianProvinceOf, {{"mi", "MI"}, {" VS ", "VS"}, {"PU", "PS"}, {"roma", "RM"}, {"IT", ""},
                                        {"", ""}},
                   "Italian province");
    expectDxReadings(belgianProvinceOf, {{"an", "AN"}, {"BR", "BR"}, {"WV", "WV"}, {"NR", ""}, {"ON", ""}, {"", ""}},
                   "Belgian province");
    expectDxReadings(districtOf, {{"apa", "APA"}, {" BBN ", "BBN"}, {"AP", ""}, {"APAA", ""}, {"123", ""}, {"A1A", ""}},
                   "district");
    expectDxReadings(iotaReferenceOf,
                   {{"EU-005", "EU-005"}, {"eu5", "EU-005"}, {"AF 004", "AF-004"}, {"NA-999", "NA-999"},
                    {"AN-016", "AN-016"}, {"EU-000", ""}, {"EU-1000", ""}, {"XX-001", ""}, {"EU", ""}, {"", ""}},
                   "IOTA reference");
    expectDxReadings(californiaCountyOf, {{"sdie", "SDIE"}, {"CCOS", "CCOS"}, {"MARP", "MARP"}, {"CONT", ""},
                                        {"SD", ""}, {"CA", ""}},
                   "California county");
}

// Each list holds what its sponsor counts, no more.
TEST(RuleBookDxTables, ListsHoldWhatTheSponsorsCount)
{
    int states = 0, usStates = 0, provinces = 0, areas = 0, counties = 0, polish = 0, belgian = 0;
    for (QChar a = u'A'; a <= u'Z'; a = QChar(a.unicode() + 1))
        for (QChar b = u'A'; b <= u'Z'; b = QChar(b.unicode() + 1)) {
            const QString two = QString(a) + b;
            states += isContiguousState(two) ? 1 : 0;
            usStates += isUsState(two) ? 1 : 0;
            provinces += isCanadianProvince(two) ? 1 : 0;
            areas += isCanadianCallArea(two) ? 1 : 0;
            belgian += belgianProvinceOf(two).isEmpty() ? 0 : 1;
        }
    // The counties as the CQP's multiplier page lists them, column by column.
    for (const char* county :
         {"ALAM", "ALPI", "AMAD", "BUTT", "CALA", "COLU", "CCOS", "DELN", "ELDO", "FRES", "GLEN", "HUMB", "IMPE", "INYO",
          "KERN", "KING", "LAKE", "LASS", "LANG", "MADE", "MARN", "MARP", "MEND", "MERC", "MODO", "MONO", "MONT", "NAPA",
          "NEVA", "ORAN", "PLAC", "PLUM", "RIVE", "SACR", "SBEN", "SBER", "SDIE", "SFRA", "SJOA", "SLUI", "SMAT", "SBAR",
          "SCLA", "SCRU", "SHAS", "SIER", "SISK", "SOLA", "SONO", "STAN", "SUTT", "TEHA", "TRIN", "TULA", "TUOL", "VENT",
          "YOLO", "YUBA"})
        counties += californiaCountyOf(QLatin1String(county)).isEmpty() ? 0 : 1;
    for (QChar a = u'A'; a <= u'Z'; a = QChar(a.unicode() + 1))
        polish += polishProvinceOf(QString(a)).isEmpty() ? 0 : 1;
    EXPECT_EQ(states, 49) << "48 states and DC";
    EXPECT_EQ(usStates, 50);
    EXPECT_EQ(provinces, 13);
    EXPECT_EQ(areas, 14);
    EXPECT_EQ(counties, 58);
    EXPECT_EQ(polish, 16);
    EXPECT_EQ(belgian, 11);
    EXPECT_FALSE(isUsState(QStringLiteral("DC")));
    EXPECT_TRUE(isContiguousState(QStringLiteral("dc")));
    EXPECT_FALSE(isContiguousState(QStringLiteral("AK")));
}

TEST(RuleBookDxTables, CountriesAreKnownByTheirDxccNumbers)
{
    auto station = [](const char* dxcc) { return rulebook::Station{QString(), QString(), QLatin1String(dxcc)}; };
    for (const char* member : {"230", "209", "29", "453", "215", "180", "256", "32", "5", "167"})
        EXPECT_TRUE(inEuropeanUnion(station(member))) << member;
    for (const char* outside : {"223", "279", "287", "54", "222", "", "x"})
        EXPECT_FALSE(inEuropeanUnion(station(outside))) << outside;
    for (const char* excluded : {"54", "15", "126", "61", "27"})
        EXPECT_TRUE(excludedBySponsors(station(excluded))) << excluded;
    EXPECT_FALSE(excludedBySponsors(station("288")));
    EXPECT_TRUE(inJapan(station("339")));
    EXPECT_TRUE(inJapan(station("192")));
    EXPECT_TRUE(inJapan(station("177")));
    EXPECT_FALSE(inJapan(station("318")));
    EXPECT_TRUE(inCzechOrSlovakRepublic(station("503")));
    EXPECT_TRUE(inCzechOrSlovakRepublic(station("504")));
    EXPECT_TRUE(inPoland(station("269")));
    EXPECT_TRUE(inKazakhstan(station("130")));
    EXPECT_FALSE(inKazakhstan(station("15")));
    EXPECT_TRUE(inBelgium(station("209")));
    EXPECT_TRUE(inGermany(station("230")));
    EXPECT_TRUE(inSwitzerland(station("287")));
    EXPECT_FALSE(inSwitzerland(station("251")));
    EXPECT_TRUE(inHungary(station("239")));
    EXPECT_TRUE(inBulgaria(station("212")));
    EXPECT_TRUE(inItaly(station("248")));
    EXPECT_TRUE(inItaly(station("225")));
}

TEST(RuleBookDxTables, CallAreasAreTheDigitsOfTheCallsPrefixes)
{
    const struct
    {
        const char* call;
        int area;
    } cases[] = {{"W1AW", 1}, {"K1ZW/4", 4}, {"VE3AA", 3}, {"RA0AA", 0}, {"JA1XYZ/6", 6}, {"KH6/W2GD", 6},
                 {"PY2AA", 2}, {"", -1}};
    for (const auto& c : cases)
        EXPECT_EQ(callAreaOf(QLatin1String(c.call)), c.area) << c.call;
}

// Between the centres of the squares: within one square nothing, and the
// whole distance from one corner of the world to the other.
TEST(RuleBookDxTables, GridDistancesAreBetweenTheSquaresCentres)
{
    EXPECT_EQ(gridDistanceKm(QStringLiteral("FN31"), QStringLiteral("fn31pr")), 0.0);
    const std::optional<double> oneSquare = gridDistanceKm(QStringLiteral("JO62"), QStringLiteral("JO72"));
    ASSERT_TRUE(oneSquare);
    // Two degrees of longitude at 52.5 degrees north.
    EXPECT_NEAR(*oneSquare, 2 * 111.195 * std::cos(52.5 * 3.14159265358979 / 180), 1.0);
    const std::optional<double> across = gridDistanceKm(QStringLiteral("AA00"), QStringLiteral("RR99"));
    ASSERT_TRUE(across);
    EXPECT_GT(*across, 19000);
    EXPECT_LT(*across, 20016);
    for (const char* none : {"", "FN3", "SS00", "FNAA", "1N31"})
        EXPECT_FALSE(gridDistanceKm(QStringLiteral("FN31"), QLatin1String(none))) << none;
}

} // namespace
