// Contests of the Nordic and Baltic countries, each by its published
// rules: the Scandinavian Activity Contest (https://www.sactest.net/blog/rules/)
// and the NRAU-Baltic Contest of the Nordic Radio Amateur Union (NRAU), the
// Lithuanian Radio Sports Federation's Baltic Contest and the Top of Europe
// Contesters' TOEC WW Grid Contest.
#include "contest/rules/RuleBookDxTables.h"
#include "contest/rules/RuleBookFamilies.h"

namespace rulebook::family {

namespace {

// ---- Scandinavian Activity Contest -----------------------------------------------

constexpr const char* kSacNames[] = {"SCANDINAVIAN ACTIVITY CONTEST"};
constexpr const char* kSacIds[] = {"SAC-CW", "SAC-SSB"};

// The Scandinavian countries of the rules, by their DXCC numbers: Svalbard
// with Bear Island, Jan Mayen, Norway, Finland, the Aland Islands, Market
// Reef, Greenland, the Faroe Islands, Denmark, Sweden and Iceland.
bool inScandinavia(const Station& s)
{
    return tables::dxccIs(s, {259, 118, 266, 224, 5, 167, 237, 222, 221, 284, 242});
}

bool inEurope(const Station& s) { return s.continent.trimmed().compare(QLatin1String("EU"), Qt::CaseInsensitive) == 0; }

// The rules: the CW and the SSB contest on 80 to 10 m, each station once
// per band (a log of both modes counts each mode as its own contest).
// Stations of Russia and Belarus take no part.
//
// A Scandinavian station works the world: 2 points a station in Europe, 3
// one outside it, 0 another Scandinavian station, which still counts its
// country; each DXCC country counts once per band.
//
// A station elsewhere works the Scandinavian stations only: from Europe 1
// point each; from outside Europe 1 on 20, 15 and 10 m and 3 on 80 and 40
// m. Each call area (0 to 9) of each Scandinavian country counts once per
// band: SM5 and SA5 are one multiplier, OH0 (Aland) and OH1 (Finland) two.
Credit sacCredit(const Rules& r, const Contact& c)
{
    const QString mode = modeFamily(c.mode);
    const Station& w = c.station;
    if ((mode != QLatin1String("CW") && mode != QLatin1String("PH")) || w.entity.isEmpty() ||
        tables::excludedBySponsors(w))
        return {};
    const QString bandAndMode = keyOf(QStringView(c.band).trimmed(), mode);
    const bool scandinavian = inScandinavia(w);
    if (inScandinavia(r.own)) {
        Credit out{true, scandinavian ? 0.0 : inEurope(w) ? 2.0 : 3.0, {}};
        if (!maritimeMobile(c.call))
            out.multipliers.push_back({Kind::Country, keyOf(bandAndMode, dxccKey(w))});
        return out;
    }
    if (!scandinavian)
        return {};
    const bool lowBand = tables::onBand(c, "80") || tables::onBand(c, "40");
    Credit out{true, inEurope(r.own) || !lowBand ? 1.0 : 3.0, {}};
    if (const int area = tables::callAreaOf(c.call); area >= 0)
        out.multipliers.push_back({Kind::Location, keyOf(bandAndMode, dxccKey(w) + QString::number(area))});
    return out;
}

// ---- NRAU-Baltic Contest ---------------------------------------------------------

constexpr const char* kNrauBalticNames[] = {"NRAU-BALTIC CONTEST"};
constexpr const char* kNrauBalticIds[] = {"NRAU-BALTIC-CW", "NRAU-BALTIC-SSB"};
constexpr const char* kNrauBalticBands[] = {"80", "40"};

// The NRAU's rules: 80 and 40 m, a CW and an SSB part, each a contest of
// its own. The stations of the Nordic and Baltic countries work each
// other, a station once per band in each part, 2 points a contact; a
// contact with a station elsewhere earns nothing. The two letters of the
// amt, fylke, län, province or region each station sends are the
// multipliers, once per band in each part.
Credit nrauBalticCredit(const Rules&, const Contact& c)
{
    const QString mode = modeFamily(c.mode);
    if ((mode != QLatin1String("CW") && mode != QLatin1String("PH")) || !tables::inNordicOrBalticCountry(c.station))
        return {};
    Credit out{true, 2, {}};
    if (const QString region = tables::nrauRegionOf(c.field("INFO")); !region.isEmpty())
        out.multipliers.push_back({Kind::Location, bandKey(c, keyOf(mode, region))});
    return out;
}

// A station outside the contest's countries sends its serial alone.
bool nrauSendsNothingIn(const QString& upperField, const Station& sender)
{
    return upperField == QLatin1String("INFO") && !sender.entity.isEmpty() && !tables::inNordicOrBalticCountry(sender);
}

// ---- Baltic Contest ---------------------------------------------------------------------

constexpr const char* kBalticNames[] = {"BALTIC CONTEST"};
constexpr const char* kBalticIds[] = {"BALTIC-CONTEST"};
constexpr const char* kBalticBands[] = {"80"};

// Estonia, Latvia and Lithuania.
bool inBalticStates(const Station& s) { return tables::dxccIs(s, {52, 145, 146}); }

bool balticInEurope(const Station& s) { return s.continent.compare(QLatin1String("EU"), Qt::CaseInsensitive) == 0; }

// The Lithuanian Radio Sports Federation's rules (2024): CW and SSB on
// 80 m, a station once in each mode. A station in Estonia, Latvia or
// Lithuania scores a contact within Europe 1 point, with another continent
// 2; a station elsewhere in Europe scores a Baltic station 10 points and any
// other 1, a station outside Europe a Baltic station 20 and any other 1.
// Contacts with Russia and Belarus count nothing. There are no
// multipliers: the score is the points.
Credit balticCredit(const Rules& r, const Contact& c)
{
    const Station& w = c.station;
    const QString mode = modeFamily(c.mode);
    if ((mode != QLatin1String("CW") && mode != QLatin1String("PH")) || w.entity.isEmpty() || tables::inRussia(w) ||
        tables::dxccIs(w, {27}))
        return {};
    const double points = inBalticStates(r.own) ? (balticInEurope(w) ? 1 : 2)
                          : inBalticStates(w)   ? (balticInEurope(r.own) ? 10 : 20)
                                                : 1;
    return {true, points, {}};
}

// ---- TOEC WW Grid Contest ------------------------------------------------------------

constexpr const char* kToecNames[] = {"TOEC WW GRID CONTEST"};
// The Cabrillo name the sponsor asks for, and the one the shipped definition
// gave before.
constexpr const char* kToecIds[] = {"TOEC-WW-GRID", "TOEC"};

// The grid field (20 by 10 degrees: "JP") of the grid square a station
// sends ("JP73", "jp73ab"); "" for a text that is no grid square.
QString toecGridFieldOf(const QString& text) { return tables::gridSquareOf(text).left(2); }

// A mobile station (/M or /MM), which the rules score alike from anywhere.
bool toecMobile(const QString& call)
{
    const QString c = call.trimmed().toUpper();
    return c.endsWith(QLatin1String("/M")) || c.endsWith(QLatin1String("/MM"));
}

// The Top of Europe Contesters' rules: CW on 160 to 10 m, a station once
// per band, each sending its grid square. A contact within the own
// continent (the own country too) 1 point, outside it 3, with a mobile
// station 3 wherever it is. Each grid field counts once per band. A contact
// without a grid square is not complete and earns nothing.
Credit toecCredit(const Rules& r, const Contact& c)
{
    const Station& w = c.station;
    if (modeFamily(c.mode) != QLatin1String("CW") || w.entity.isEmpty())
        return {};
    const QString field = toecGridFieldOf(c.field("GRID"));
    if (field.isEmpty())
        return {};
    const double points = toecMobile(c.call) || !sameContinent(r.own, w) ? 3 : 1;
    return {true, points, {{Kind::Location, bandKey(c, field)}}};
}

} // namespace

std::span<const ContestRules> nordicAndBaltic()
{
    static const ContestRules kRules[] = {
        {Contest::ScandinavianActivity, kSacNames, kSacIds, tables::kBands80To10, Scope::CallBandMode, sacCredit,
         "call areas"},
        {Contest::NrauBaltic, kNrauBalticNames, kNrauBalticIds, kNrauBalticBands, Scope::CallBandMode,
         nrauBalticCredit, "regions", nullptr, 0, nullptr, 0, false, false, false, false, nullptr, nrauSendsNothingIn},
        {Contest::Baltic, kBalticNames, kBalticIds, kBalticBands, Scope::CallMode, balticCredit, nullptr, nullptr, 0,
         nullptr, 0, false, false, true},
        {Contest::ToecGrid, kToecNames, kToecIds, tables::kBands160To10, Scope::CallBand, toecCredit,
         "grid fields"},
    };
    return kRules;
}

} // namespace rulebook::family
