#pragma once
// The lists the DX, European, distance and party contests of the rule book
// count by, which no other table of the program holds, each from the
// sponsor's rules or a public list (the comment of each names it), and the
// few sums over them: the areas of the USA and Canada that CQ World Wide
// RTTY counts, the Japanese prefectures, the Polish provinces, the Belgian
// provinces and the member countries of the European Union, the counties of
// California, the shape of an IOTA reference and of an OK/OM district, the
// countries whose contacts two sponsors no longer score, and the distance
// between the centres of two grid squares.
#include "contest/rules/RuleBook.h"

#include <QString>

#include <initializer_list>
#include <optional>

namespace rulebook::tables {

// The contest bands of the HF contests: 80 to 10 m, and 160 to 10 m,
// without the bands between them.
inline constexpr const char* kBands80To10[] = {"80", "40", "20", "15", "10"};
inline constexpr const char* kBands160To10[] = {"160", "80", "40", "20", "15", "10"};

// The 48 contiguous states and the District of Columbia (USPS
// abbreviations), any letter case.
bool isContiguousState(const QString& abbreviation);
// The 50 states (USPS abbreviations), DC not among them.
bool isUsState(const QString& abbreviation);
// The 13 Canadian provinces and territories (Canada Post abbreviations).
bool isCanadianProvince(const QString& abbreviation);
// The 14 Canadian call areas of CQ World Wide RTTY: the provinces and
// territories with Newfoundland (VO1, "NL") and Labrador (VO2, "LB") apart.
bool isCanadianCallArea(const QString& abbreviation);

// A Japanese prefecture by its JIDX number: 1 to 47 the prefectures, 48
// Ogasawara, 49 Okino Torishima, 50 Minami Torishima; "" for none. The
// number as a whole number without leading noughts ("07" gives "7").
QString prefectureOf(const QString& text);
// Japan as the JIDX counts it: the JA entity and the two JD1 islands.
bool inJapan(const Station& s);

// The 16 provinces (voivodeships) of Poland by the one letter of the SP DX
// contest: "" for none.
QString polishProvinceOf(const QString& text);
bool inPoland(const Station& s);

// A district of the Kazakhstan Districts Award as the UN DX contest's
// exchange gives it, one letter and two digits ("L17"): "" for none.
QString kdaDistrictOf(const QString& text);
bool inKazakhstan(const Station& s);

// The ten Belgian provinces and Brussels by the UBA's two letters; "" for
// none.
QString belgianProvinceOf(const QString& text);
bool inBelgium(const Station& s);
// A DXCC entity of a member state of the European Union (the 27 members,
// with the islands and outermost regions that are part of them), by the
// station's DXCC number.
bool inEuropeanUnion(const Station& s);

// The United Kingdom and the Crown Dependencies as the RSGB counts them
// (England, Scotland, Wales, Northern Ireland, Jersey, Guernsey and the
// Isle of Man), by their DXCC numbers.
bool inUk(const Station& s);
// A UK district as the RSGB's contests send it: two letters, upper case,
// the look-up's "*" after them dropped; "" for anything else (a serial or
// a blank among it).
QString ukDistrictOf(const QString& text);

// The countries of the NRAU-Baltic Contest by their DXCC numbers: Estonia,
// Svalbard, Jan Mayen, Norway, Lithuania, Finland, Aland, Market Reef,
// Greenland, the Faroes, Denmark, Sweden, Iceland and Latvia.
bool inNordicOrBalticCountry(const Station& s);
// The amt, fylke, län, province or region an NRAU-Baltic station sends:
// two letters, upper case; "" for anything else.
QString nrauRegionOf(const QString& text);

// The district of a DOK (the DARC's local area code): its first letter,
// upper case ("P33" and the special DOK "75JD" give "P" and "J"); "" for a
// text without a letter and for "NM", which a German station outside the
// DARC sends in place of a DOK.
QString dokDistrictOf(const QString& text);
bool inGermany(const Station& s);

// The 26 Swiss cantons by their two letters; "" for none.
QString swissCantonOf(const QString& text);
bool inSwitzerland(const Station& s);

// The 20 Hungarian counties by the two letters of the Hungarian DX
// Contest; "" for none.
QString hungarianCountyOf(const QString& text);
bool inHungary(const Station& s);

// The 28 Bulgarian districts by the two letters of the LZ DX Contest; ""
// for none.
QString bulgarianDistrictOf(const QString& text);
bool inBulgaria(const Station& s);

// The 110 Italian provinces by the two letters of the ARI International DX
// Contest ("PU" and "ROMA", their other abbreviations, read as "PS" and
// "RM"); "" for none.
QString italianProvinceOf(const QString& text);
// Italy (with Sicily) and Sardinia.
bool inItaly(const Station& s);

// Russia (European and Asiatic, Kaliningrad, Franz Josef Land) and Belarus,
// whose contacts the UBA and the RSGB no longer score.
bool excludedBySponsors(const Station& s);
// Russia: European and Asiatic Russia and Kaliningrad, by their DXCC
// numbers.
bool inRussia(const Station& s);
// The oblast (kraj, republic) a Russian station sends: its two letters,
// upper case; "" for anything else (a serial or a zone sent in its place
// among them).
QString russianOblastOf(const QString& text);

// An OK/OM district as the OK-OM DX contest sends it: three letters, upper
// case; "" for none.
QString districtOf(const QString& text);
bool inCzechOrSlovakRepublic(const Station& s);

// An IOTA reference: a continent (AF, AN, AS, EU, NA, OC, SA) and a number
// from 1 to 999, written "EU-005" ("EU5", "eu 005" read the same); "" for
// none.
QString iotaReferenceOf(const QString& text);

// The 58 counties of California by the four letters of the California QSO
// Party; "" for none.
QString californiaCountyOf(const QString& text);

// The distance in kilometres between the centres of two grid squares (the
// first four characters of each locator: "FN31" or "FN31pr"); nothing when
// either is no locator. The earth is a sphere of the radius given (the
// mean radius unless a contest's rules name another).
std::optional<double> gridDistanceKm(const QString& from, const QString& to, double radiusKm = 6371.0);

// Whether the contact is on the band ("80", blanks around it ignored).
bool onBand(const Contact& c, const char* band);
// Whether the station has one of the DXCC numbers.
bool dxccIs(const Station& s, std::initializer_list<int> numbers);

// The 2 by 1 degree grid square of a locator ("FN31" of "fn31pr"); "" for
// a text that is no locator.
QString gridSquareOf(const QString& text);

// The call area of a call: the digit of its WPX prefix ("W1AW" 1, "K1ZW/4"
// 4, "VE3AA" 3); -1 when it has none.
int callAreaOf(const QString& call);

} // namespace rulebook::tables
