#include "contest/rules/RuleBookDxTables.h"

#include "contest/lookup/CallEntity.h"

#include <QStringView>

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace rulebook::tables {

namespace {

QString upperTrimmed(const QString& text) { return text.trimmed().toUpper(); }

// The text when it is that many capital letters (A to Z), else "".
QString capitals(const QString& upper, qsizetype size)
{
    if (upper.size() != size)
        return QString();
    for (QChar ch : upper)
        if (ch < u'A' || ch > u'Z')
            return QString();
    return upper;
}

template <size_t N>
bool listedIn(const char* const (&list)[N], const QString& upper)
{
    for (const char* item : list)
        if (upper == QLatin1String(item))
            return true;
    return false;
}


// The states of the USA by the USPS abbreviations: the 48 contiguous
// states and DC, then Alaska and Hawaii.
constexpr const char* kContiguousStates[] = {
    "AL", "AZ", "AR", "CA", "CO", "CT", "DE", "DC", "FL", "GA", "ID", "IL", "IN", "IA", "KS", "KY", "LA",
    "ME", "MD", "MA", "MI", "MN", "MS", "MO", "MT", "NE", "NV", "NH", "NJ", "NM", "NY", "NC", "ND", "OH",
    "OK", "OR", "PA", "RI", "SC", "SD", "TN", "TX", "UT", "VT", "VA", "WA", "WV", "WI", "WY",
};
constexpr const char* kCanadianProvinces[] = {"AB", "BC", "MB", "NB", "NL", "NS", "NT",
                                              "NU", "ON", "PE", "QC", "SK", "YT"};

// The 16 voivodeships by the letters the SP DX contest's rules give them
// (PZK, SP DX Contest rules): B lubuskie, C lodzkie, D dolnoslaskie,
// F pomorskie, G slaskie, J warminsko-mazurskie, K podkarpackie,
// L lubelskie, M malopolskie, O podlaskie, P kujawsko-pomorskie,
// R mazowieckie, S swietokrzyskie, U opolskie, W wielkopolskie,
// Z zachodniopomorskie.
constexpr const char* kPolishProvinces[] = {"B", "C", "D", "F", "G", "J", "K", "L",
                                            "M", "O", "P", "R", "S", "U", "W", "Z"};

// The Belgian provinces and Brussels as the UBA names them: Antwerpen,
// Brussels, Brabant Wallon, Hainaut, Limburg, Liege, Luxembourg, Namur,
// Oost-Vlaanderen, Vlaams-Brabant, West-Vlaanderen.
constexpr const char* kBelgianProvinces[] = {"AN", "BR", "BW", "HT", "LB", "LG", "LU", "NM", "OV", "VB", "WV"};

// The 58 counties of California by the California QSO Party's
// abbreviations (Northern California Contest Club, "CQP Multipliers",
// cqp.org, 2024).
constexpr const char* kCaliforniaCounties[] = {
    "ALAM", "ALPI", "AMAD", "BUTT", "CALA", "COLU", "CCOS", "DELN", "ELDO", "FRES", "GLEN", "HUMB",
    "IMPE", "INYO", "KERN", "KING", "LAKE", "LASS", "LANG", "MADE", "MARN", "MARP", "MEND", "MERC",
    "MODO", "MONO", "MONT", "NAPA", "NEVA", "ORAN", "PLAC", "PLUM", "RIVE", "SACR", "SBEN", "SBER",
    "SDIE", "SFRA", "SJOA", "SLUI", "SMAT", "SBAR", "SCLA", "SCRU", "SHAS", "SIER", "SISK", "SOLA",
    "SONO", "STAN", "SUTT", "TEHA", "TRIN", "TULA", "TUOL", "VENT", "YOLO", "YUBA",
};

// The 26 cantons of Switzerland by the abbreviations the USKA's Helvetia
// Contest sends (USKA, Helvetia Contest rules).
constexpr const char* kSwissCantons[] = {"AG", "AI", "AR", "BE", "BL", "BS", "FR", "GE", "GL", "GR", "JU", "LU", "NE",
                                         "NW", "OW", "SG", "SH", "SO", "SZ", "TG", "TI", "UR", "VD", "VS", "ZG", "ZH"};

// The 19 Hungarian counties and Budapest by the abbreviations of the
// Hungarian DX Contest (Hungarian Radioamateur Society, contest rules).
constexpr const char* kHungarianCounties[] = {"ZA", "GY", "VA", "KO", "VE", "SO", "TO", "BA", "FE", "BP",
                                              "NG", "HE", "PE", "SZ", "BE", "CS", "BN", "BO", "SA", "HB"};

// The 28 districts of Bulgaria by the abbreviations of the LZ DX Contest
// (Bulgarian Federation of Radio Amateurs, LZ DX Contest rules).
constexpr const char* kBulgarianDistricts[] = {"BU", "BL", "VN", "VT", "VD", "VR", "GA", "DO", "KA", "KD",
                                               "LV", "MN", "PA", "PK", "PL", "PD", "RZ", "RS", "SS", "SL",
                                               "SM", "SF", "SO", "SZ", "TA", "HA", "SN", "YA"};

// The 110 Italian provinces by call area, as the ARI International DX
// Contest's rules list them (ARI, 2017): I1, IX1, I2, I3, IN3, IV3, I4, I5,
// I6, I7, I8, I0, IT9, IS0.
constexpr const char* kItalianProvinces[] = {
    "AL", "AT", "BI", "CN", "GE", "IM", "NO", "SP", "SV", "TO", "VB", "VC", "AO", "BG", "BS", "CO", "CR", "LC",
    "LO", "MB", "MI", "MN", "PV", "SO", "VA", "BL", "PD", "RO", "TV", "VE", "VI", "VR", "BZ", "TN", "GO", "PN",
    "TS", "UD", "BO", "FC", "FE", "MO", "PC", "PR", "RA", "RE", "RN", "AR", "FI", "GR", "LI", "LU", "MS", "PI",
    "PO", "PT", "SI", "AN", "AP", "AQ", "CH", "FM", "MC", "PE", "PS", "TE", "BA", "BR", "BT", "FG", "LE", "MT",
    "TA", "AV", "BN", "CB", "CE", "CS", "CZ", "IS", "KR", "NA", "PZ", "RC", "SA", "VV", "FR", "LT", "PG", "RI",
    "RM", "TR", "VT", "AG", "CL", "CT", "EN", "ME", "PA", "RG", "SR", "TP", "CA", "CI", "NU", "OG", "OR", "OT",
    "SS", "VS",
};

constexpr const char* kIotaContinents[] = {"AF", "AN", "AS", "EU", "NA", "OC", "SA"};

} // namespace

bool isContiguousState(const QString& abbreviation) { return listedIn(kContiguousStates, upperTrimmed(abbreviation)); }

bool isUsState(const QString& abbreviation)
{
    const QString upper = upperTrimmed(abbreviation);
    if (upper == QLatin1String("DC"))
        return false;
    return upper == QLatin1String("AK") || upper == QLatin1String("HI") || listedIn(kContiguousStates, upper);
}

bool isCanadianProvince(const QString& abbreviation) { return listedIn(kCanadianProvinces, upperTrimmed(abbreviation)); }

bool isCanadianCallArea(const QString& abbreviation)
{
    const QString upper = upperTrimmed(abbreviation);
    return upper == QLatin1String("LB") || listedIn(kCanadianProvinces, upper);
}

QString prefectureOf(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || trimmed.size() > 3)
        return QString();
    for (QChar ch : trimmed)
        if (!ch.isDigit())
            return QString();
    const int n = trimmed.toInt();
    return n >= 1 && n <= 50 ? QString::number(n) : QString();
}

// JA, Ogasawara and Minami Torishima by their DXCC numbers.
bool inJapan(const Station& s) { return dxccIs(s, {339, 192, 177}); }

QString polishProvinceOf(const QString& text)
{
    const QString upper = upperTrimmed(text);
    return listedIn(kPolishProvinces, upper) ? upper : QString();
}

bool inPoland(const Station& s) { return dxccIs(s, {269}); }

QString kdaDistrictOf(const QString& text)
{
    const QString upper = upperTrimmed(text);
    const auto digit = [](QChar ch) { return ch >= u'0' && ch <= u'9'; };
    const bool shaped = upper.size() == 3 && upper[0] >= u'A' && upper[0] <= u'Z' && digit(upper[1]) && digit(upper[2]);
    return shaped ? upper : QString();
}

bool inKazakhstan(const Station& s) { return dxccIs(s, {130}); }

QString dokDistrictOf(const QString& text)
{
    const QString upper = upperTrimmed(text);
    if (upper == QLatin1String("NM"))
        return QString();
    for (QChar ch : upper)
        if (ch >= u'A' && ch <= u'Z')
            return QString(ch);
    return QString();
}

bool inGermany(const Station& s) { return dxccIs(s, {230}); }

QString swissCantonOf(const QString& text)
{
    const QString upper = upperTrimmed(text);
    return listedIn(kSwissCantons, upper) ? upper : QString();
}

bool inSwitzerland(const Station& s) { return dxccIs(s, {287}); }

QString hungarianCountyOf(const QString& text)
{
    const QString upper = upperTrimmed(text);
    return listedIn(kHungarianCounties, upper) ? upper : QString();
}

bool inHungary(const Station& s) { return dxccIs(s, {239}); }

QString bulgarianDistrictOf(const QString& text)
{
    const QString upper = upperTrimmed(text);
    return listedIn(kBulgarianDistricts, upper) ? upper : QString();
}

bool inBulgaria(const Station& s) { return dxccIs(s, {212}); }

QString italianProvinceOf(const QString& text)
{
    const QString upper = upperTrimmed(text);
    if (upper == QLatin1String("PU"))
        return QStringLiteral("PS");
    if (upper == QLatin1String("ROMA"))
        return QStringLiteral("RM");
    return listedIn(kItalianProvinces, upper) ? upper : QString();
}

bool inItaly(const Station& s) { return dxccIs(s, {248, 225}); }

QString belgianProvinceOf(const QString& text)
{
    const QString upper = upperTrimmed(text);
    return listedIn(kBelgianProvinces, upper) ? upper : QString();
}

bool inBelgium(const Station& s) { return dxccIs(s, {209}); }

bool inUk(const Station& s) { return dxccIs(s, {223, 279, 294, 265, 122, 106, 114}); }

QString ukDistrictOf(const QString& text)
{
    // The look-up marks the text of a district column with a "*" after it
    // (a re-score passes it to the log): the mark is no part of what was
    // received.
    QString upper = upperTrimmed(text);
    while (upper.endsWith(u'*'))
        upper.chop(1);
    return capitals(upper, 2);
}

// The DXCC entities of the 27 member states (since the United Kingdom left
// in 2020): Austria, Belgium, Bulgaria, Croatia, Cyprus, the Czech
// Republic, Denmark, Estonia, Finland with Aland and Market Reef, France
// with Corsica, Guadeloupe, Martinique, French Guiana, Reunion, Mayotte and
// Saint Martin, Germany, Greece with the Dodecanese, Crete and Mount Athos,
// Hungary, Ireland, Italy with Sardinia, Latvia, Lithuania, Luxembourg,
// Malta, the Netherlands, Poland, Portugal with the Azores and Madeira,
// Romania, Slovakia, Slovenia, Spain with the Balearic and Canary Islands
// and Ceuta and Melilla, Sweden.
bool inEuropeanUnion(const Station& s)
{
    return dxccIs(s, {206, 209, 212, 497, 215, 503, 221, 52,  224, 5,   167, 227, 214, 79,  84,  63,  453,
                      169, 213, 230, 236, 45,  40,  180, 239, 245, 248, 225, 145, 146, 254, 257, 263, 269,
                      272, 149, 256, 275, 504, 499, 281, 21,  29,  32,  284});
}

// European and Asiatic Russia, Kaliningrad, Franz Josef Land; Belarus.
bool excludedBySponsors(const Station& s) { return dxccIs(s, {54, 15, 126, 61, 27}); }

bool inRussia(const Station& s) { return dxccIs(s, {54, 15, 126}); }

QString russianOblastOf(const QString& text) { return capitals(upperTrimmed(text), 2); }

bool inNordicOrBalticCountry(const Station& s)
{
    return dxccIs(s, {52, 259, 118, 266, 146, 224, 5, 167, 237, 222, 221, 284, 242, 145});
}

QString nrauRegionOf(const QString& text) { return capitals(upperTrimmed(text), 2); }

QString districtOf(const QString& text) { return capitals(upperTrimmed(text), 3); }

// The Czech and the Slovak Republic by their DXCC numbers.
bool inCzechOrSlovakRepublic(const Station& s) { return dxccIs(s, {503, 504}); }

QString iotaReferenceOf(const QString& text)
{
    QString compact;
    for (QChar ch : text.trimmed().toUpper())
        if (ch != u'-' && ch != u' ')
            compact += ch;
    if (compact.size() < 3 || compact.size() > 5)
        return QString();
    const QString continent = compact.left(2);
    if (!listedIn(kIotaContinents, continent))
        return QString();
    const QString digits = compact.mid(2);
    for (QChar ch : digits)
        if (!ch.isDigit())
            return QString();
    const int n = digits.toInt();
    if (n < 1 || n > 999)
        return QString();
    return continent + u'-' + QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0'));
}

QString californiaCountyOf(const QString& text)
{
    const QString upper = upperTrimmed(text);
    return listedIn(kCaliforniaCounties, upper) ? upper : QString();
}

namespace {

// The centre of a grid square in degrees (latitude, longitude east
// positive); false for no locator.
bool squareCentre(const QString& locator, double& lat, double& lon)
{
    const QString g = locator.trimmed().toUpper();
    if (g.size() < 4)
        return false;
    const QChar f1 = g.at(0), f2 = g.at(1), s1 = g.at(2), s2 = g.at(3);
    if (f1 < u'A' || f1 > u'R' || f2 < u'A' || f2 > u'R' || !s1.isDigit() || !s2.isDigit())
        return false;
    lon = (f1.unicode() - u'A') * 20.0 + (s1.unicode() - u'0') * 2.0 + 1.0 - 180.0;
    lat = (f2.unicode() - u'A') * 10.0 + (s2.unicode() - u'0') * 1.0 + 0.5 - 90.0;
    return true;
}

} // namespace

std::optional<double> gridDistanceKm(const QString& from, const QString& to, double radiusKm)
{
    double lat1 = 0, lon1 = 0, lat2 = 0, lon2 = 0;
    if (!squareCentre(from, lat1, lon1) || !squareCentre(to, lat2, lon2))
        return std::nullopt;
    constexpr double kRad = 3.14159265358979323846 / 180.0;
    const double dLat = (lat2 - lat1) * kRad, dLon = (lon2 - lon1) * kRad;
    const double a = std::sin(dLat / 2) * std::sin(dLat / 2) +
                     std::cos(lat1 * kRad) * std::cos(lat2 * kRad) * std::sin(dLon / 2) * std::sin(dLon / 2);
    return 2 * radiusKm * std::asin(std::min(1.0, std::sqrt(a)));
}

bool onBand(const Contact& c, const char* band) { return QStringView(c.band).trimmed() == QLatin1String(band); }

bool dxccIs(const Station& s, std::initializer_list<int> numbers)
{
    bool ok = false;
    const int n = s.dxcc.trimmed().toInt(&ok);
    if (!ok)
        return false;
    for (int number : numbers)
        if (n == number)
            return true;
    return false;
}

QString gridSquareOf(const QString& text)
{
    const QString sent = text.trimmed().toUpper();
    if (sent.size() < 4 || sent[0] < u'A' || sent[0] > u'R' || sent[1] < u'A' || sent[1] > u'R' || !sent[2].isDigit() ||
        !sent[3].isDigit())
        return QString();
    return sent.left(4);
}

int callAreaOf(const QString& call)
{
    const QString prefix = callentity::wpxPrefix(call.trimmed().toUpper());
    if (prefix.isEmpty() || !prefix.back().isDigit())
        return -1;
    return prefix.back().unicode() - u'0';
}

} // namespace rulebook::tables
