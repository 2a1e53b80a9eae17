// The contests of the RTTY and digital-mode clubs and groups, each by its
// sponsor's published rules: the BARTG HF RTTY Contest, the SARTG WW RTTY
// Contest, the JARTS WW RTTY Contest, the Ukrainian DX DIGI Contest, the
// SCC RTTY Championship, the UK DX RTTY Contest, the Aegean RTTY Contest,
// the European PSK Club's EPC WW DX Contest, the Makrothen RTTY Contest,
// the DL-DX RTTY Contest and the Czech Radio Club's OK DX RTTY Contest.
#include "contest/rules/RuleBookDxTables.h"
#include "contest/rules/RuleBookFamilies.h"

#include <QRegularExpression>

#include <cmath>
#include <optional>

namespace rulebook::family {

namespace {

using tables::dxccIs;
using tables::onBand;

// The four countries whose call areas the RTTY contests count apart: the
// USA, Canada, Japan and Australia, by their DXCC numbers (their islands of
// other numbers are countries of their own).
bool ofCallAreaCountry(const Station& s) { return dxccIs(s, {291, 1, 339, 150}); }

// The call area of a station of those four countries as the multiplier's
// key ("#291/4": the digit of the call's prefix, a portable "/4" taking its
// place); "" for another country or a call without a digit.
QString callAreaKey(const Contact& c)
{
    if (!ofCallAreaCountry(c.station))
        return QString();
    const int area = tables::callAreaOf(c.call);
    return area < 0 ? QString() : dxccKey(c.station) + u'/' + QString::number(area);
}

// The DXCC country and, in the four countries above, the call area, each
// once per band; a maritime mobile station is in no country and counts
// neither.
void countryAndCallArea(const Contact& c, Credit& out, bool countryToo)
{
    if (maritimeMobile(c.call))
        return;
    const QString area = callAreaKey(c);
    if (countryToo || area.isEmpty())
        out.multipliers.push_back({Kind::Country, bandKey(c, dxccKey(c.station))});
    if (!area.isEmpty())
        out.multipliers.push_back({Kind::Location, bandKey(c, area)});
}

// ---- BARTG HF RTTY ------------------------------------------------------------

constexpr const char* kBartgNames[] = {"BARTG HF RTTY CONTEST"};
constexpr const char* kBartgIds[] = {"BARTG-RTTY"};

// The British Amateur Radio Teleprinter Group's rules: RTTY on 80 to 10 m,
// a station once per band, every contact 1 point. Each DXCC country (the
// USA, Canada, Japan and Australia among them) and each call area of those
// four counts once per band; the score is the points times those
// multipliers times the continents worked.
Credit bartgCredit(const Rules&, const Contact& c)
{
    if (!rttyContact(c) || c.station.entity.isEmpty())
        return {};
    Credit out{true, 1, {}};
    countryAndCallArea(c, out, true);
    return out;
}

// ---- SARTG WW RTTY ------------------------------------------------------------

constexpr const char* kSartgNames[] = {"SARTG WW RTTY CONTEST"};
constexpr const char* kSartgIds[] = {"SARTG-WW-RTTY"};

// The Scandinavian Amateur Radio Teleprinter Group's rules: RTTY on 80 to
// 10 m, a station once per band; the own DXCC country 5 points, another
// country of the own continent 10, another continent 15. Each DXCC country
// (the USA, Canada, Japan and Australia among them) and each call area of
// those four counts once per band.
Credit sartgCredit(const Rules& r, const Contact& c)
{
    const Station& w = c.station;
    if (!rttyContact(c) || w.entity.isEmpty())
        return {};
    Credit out{true, dxccKey(r.own) == dxccKey(w) ? 5.0 : sameContinent(r.own, w) ? 10.0 : 15.0, {}};
    countryAndCallArea(c, out, true);
    return out;
}

// ---- JARTS WW RTTY ------------------------------------------------------------

constexpr const char* kJartsNames[] = {"JARTS WW RTTY CONTEST"};
constexpr const char* kJartsIds[] = {"JARTS-WW-RTTY"};

// The Japanese Amateur Radio Teleprinter Society's rules: RTTY on 80 to
// 10 m, a station once per band; 2 points within the own continent, 3
// outside it. Each DXCC entity but the USA, Canada, Japan and Australia,
// and each call area of those four, counts once per band (the own country
// and call area too). A maritime mobile station is worth 2 points wherever
// it is, and no multiplier (the JARL's rules of the contest).
Credit jartsCredit(const Rules& r, const Contact& c)
{
    const Station& w = c.station;
    if (!rttyContact(c) || w.entity.isEmpty())
        return {};
    Credit out{true, sameContinent(r.own, w) || maritimeMobile(c.call) ? 2.0 : 3.0, {}};
    countryAndCallArea(c, out, false);
    return out;
}

// ---- Ukrainian DX DIGI -----------------------------------------------------------

constexpr const char* kUkrainianDigiNames[] = {"UKRAINIAN DX DIGI CONTEST"};
constexpr const char* kUkrainianDigiIds[] = {"UR-DX-DIGI"};

// The 27 Ukrainian oblasts by the two letters of the Ukrainian contests
// (the list of the R-100-O award).
constexpr const char* kUkrainianOblasts[] = {"VI", "VO", "LU", "DN", "ZH", "ZA", "ZP", "KO", "KI",
                                             "KR", "LV", "NI", "OD", "PO", "RI", "DO", "IF", "SU",
                                             "TE", "HA", "HE", "HM", "CH", "CR", "CN", "KV", "SL"};

bool ukrainianOblast(const QString& upper)
{
    for (const char* oblast : kUkrainianOblasts)
        if (upper == QLatin1String(oblast))
            return true;
    return false;
}

bool inUkraine(const Station& s) { return dxccIs(s, {288}); }

// The Ukrainian Amateur Radio League's and the Ukrainian Contest Club's
// rules: RTTY and PSK63 on 80 to 10 m, a station once per band in each of
// the two modes. Outside Ukraine a contact within the own continent is
// worth 1 point, with another continent 3, with a Ukrainian station 5 from
// Europe and 10 from elsewhere; a Ukrainian station scores 1 for another
// Ukrainian station and the others as they do. A maritime mobile station
// is worth 5 points and no multiplier. Every contact on 80 m counts twice.
// Each DXCC country and each oblast counts once per band and mode.
Credit ukrainianDigiCredit(const Rules& r, const Contact& c)
{
    const Station& w = c.station;
    const QString mode = digitalModeKey(c.mode);
    if ((mode != QLatin1String("RY") && mode != QLatin1String("PSK63")) || w.entity.isEmpty())
        return {};
    const bool maritime = maritimeMobile(c.call);
    double points = 0;
    if (maritime)
        points = 5;
    else if (inUkraine(w))
        points = inUkraine(r.own) ? 1 : r.own.continent.compare(QLatin1String("EU"), Qt::CaseInsensitive) == 0 ? 5 : 10;
    else
        points = sameContinent(r.own, w) ? 1 : 3;
    if (tables::onBand(c, "80"))
        points *= 2;
    Credit out{true, points, {}};
    if (maritime)
        return out;
    const QString bandMode = keyOf(QStringView(c.band).trimmed(), mode);
    out.multipliers.push_back({Kind::Country, keyOf(bandMode, dxccKey(w))});
    if (const QString oblast = c.field("INFO").trimmed().toUpper(); inUkraine(w) && ukrainianOblast(oblast))
        out.multipliers.push_back({Kind::Location, keyOf(bandMode, oblast)});
    return out;
}

// ---- SCC RTTY Championship --------------------------------------------------------

constexpr const char* kSccRttyNames[] = {"SCC RTTY CHAMPIONSHIP"};
constexpr const char* kSccRttyIds[] = {"SCC-RTTY"};

// The countries whose call areas count apart: the USA, Canada, Australia,
// New Zealand, South Africa, Japan and Brazil, by their DXCC numbers.
bool countsByCallArea(const Station& s) { return tables::dxccIs(s, {291, 1, 150, 170, 462, 339, 108}); }

// The year of a first licence: four digits, 1900 to 2099; "" for any other
// text.
QString licenceYearOf(const QString& text)
{
    static const QRegularExpression kYear(QStringLiteral("^(19|20)[0-9]{2}$"));
    const QString t = text.trimmed();
    return kYear.match(t).hasMatch() ? t : QString();
}

// The Slovenia Contest Club's rules: RTTY on 80 to 10 m, a station once per
// band. 1 point within the own country, in the countries whose call areas
// count apart within the own call area; 2 between call areas of one of
// them and between countries of one continent; 3 between continents. Each
// year of a first licence the stations send is a multiplier once per band.
Credit sccRttyCredit(const Rules& r, const Contact& c)
{
    if (digitalModeKey(c.mode) != QLatin1String("RY"))
        return {};
    const Station& w = c.station;
    double points = 3;
    if (sameCountry(r.own, w))
        points = countsByCallArea(w) && tables::callAreaOf(c.call) != tables::callAreaOf(r.ownCall) ? 2 : 1;
    else if (sameContinent(r.own, w))
        points = 2;
    Credit out{true, points, {}};
    if (const QString year = licenceYearOf(c.field("INFO")); !year.isEmpty())
        out.multipliers.push_back({Kind::Location, bandKey(c, year)});
    return out;
}

// ---- UK DX RTTY Contest --------------------------------------------------------------

constexpr const char* kUkDxRttyNames[] = {"UK DX RTTY CONTEST"};
constexpr const char* kUkDxRttyIds[] = {"UKDX-RTTY"};

// The contest's rules (2012, the last held): RTTY on 80 to 10 m, a station
// once per band, everyone working everyone. A station outside the UK scores
// 5 points a contact with a UK station; otherwise 1 point within the own
// country, 2 within the own continent, 3 between continents. Each DXCC
// country and each UK area is a multiplier once per band: the area a UK
// station sends (two letters, as the RSGB's districts), the others sending
// a serial there instead.
Credit ukDxRttyCredit(const Rules& r, const Contact& c)
{
    const Station& w = c.station;
    if (digitalModeKey(c.mode) != QLatin1String("RY") || w.entity.isEmpty())
        return {};
    const bool inUk = tables::inUk(w);
    const double points = !tables::inUk(r.own) && inUk ? 5 : sameCountry(r.own, w) ? 1 : sameContinent(r.own, w) ? 2 : 3;
    Credit out{true, points, {}};
    if (!maritimeMobile(c.call))
        out.multipliers.push_back({Kind::Country, bandKey(c, dxccKey(w))});
    if (const QString area = tables::ukDistrictOf(c.field("INFO")); inUk && !area.isEmpty())
        out.multipliers.push_back({Kind::Location, bandKey(c, area)});
    return out;
}

// ---- Aegean RTTY Contest ------------------------------------------------------------

constexpr const char* kAegeanRttyNames[] = {"AEGEAN RTTY CONTEST"};
constexpr const char* kAegeanRttyIds[] = {"AEGEAN-RTTY"};

// The Aegean DX Group's rules: RTTY on 80 to 10 m, a station once per band,
// everyone working everyone. On 20, 15 and 10 m 1 point within the own
// continent and 2 outside it, on 40 and 80 m 3 and 6; a QRP station (one
// signing /QRP) counts twice, a station whose prefix is SV5, SV8 or SV9
// three times. No multipliers: the score is the points.
Credit aegeanRttyCredit(const Rules& r, const Contact& c)
{
    if (digitalModeKey(c.mode) != QLatin1String("RY"))
        return {};
    const bool low = tables::onBand(c, "80") || tables::onBand(c, "40");
    const bool ownContinent = sameContinent(r.own, c.station);
    double points = low ? (ownContinent ? 3 : 6) : (ownContinent ? 1 : 2);
    const QString call = c.call.trimmed().toUpper();
    if (call.endsWith(QLatin1String("/QRP")))
        points *= 2;
    for (const char* prefix : {"SV5", "SV8", "SV9"})
        if (call.startsWith(QLatin1String(prefix)))
            points *= 3;
    return {true, points, {}};
}

// ---- EPC WW DX Contest -------------------------------------------------------------

constexpr const char* kEpcWwDxNames[] = {"EPC WW DX CONTEST"};
constexpr const char* kEpcWwDxIds[] = {"EPC-WW-DX"};

// The European PSK Club's rules: BPSK63 on 80 to 10 m, a station once per
// band, everyone works everyone. 1 point within the own DXCC country; on
// the own continent 2 points on 80, 40 and 20 m and 3 on 15 and 10 m; with
// another continent 6 points on 80 m, 4 on 40, 20 and 15 m and 5 on 10 m; a
// maritime mobile station 3 points. Each DXCC country counts once per band.
Credit epcWwDxCredit(const Rules& r, const Contact& c)
{
    const QString mode = digitalModeKey(c.mode);
    if (mode != QLatin1String("PSK63") && mode != QLatin1String("BPSK63"))
        return {};
    if (maritimeMobile(c.call))
        return {true, 3, {}};
    const Station& w = c.station;
    if (w.entity.isEmpty())
        return {};
    double points = 1;
    if (dxccKey(w) != dxccKey(r.own)) {
        if (sameContinent(w, r.own))
            points = onBand(c, "15") || onBand(c, "10") ? 3 : 2;
        else
            points = onBand(c, "80") ? 6 : onBand(c, "10") ? 5 : 4;
    }
    Credit out{true, points, {}};
    out.multipliers.push_back({Kind::Country, bandKey(c, dxccKey(w))});
    return out;
}

// ---- Makrothen RTTY Contest ---------------------------------------------------------

constexpr const char* kMakrothenNames[] = {"MAKROTHEN RTTY CONTEST"};
constexpr const char* kMakrothenIds[] = {"MAKROTHEN-RTTY"};

// The rules' earth radius for the distance between two grid squares.
constexpr double kMakrothenEarthRadiusKm = 6378.16;

// The Makrothen rules: RTTY on 80 to 10 m, the exchange the four-character
// grid square. A contact scores a point for each whole kilometre between
// the centres of the two squares, times 2 on 80 m and 1.5 on 40 m; two
// stations in the same square score 100 points on any band. A contact
// without a grid square scores nothing. No multipliers: the score is the
// points.
Credit makrothenCredit(const Rules& r, const Contact& c)
{
    if (digitalModeKey(c.mode) != QLatin1String("RY"))
        return {};
    const QString own = tables::gridSquareOf(r.ownGrid);
    const QString worked = tables::gridSquareOf(c.field("GRID"));
    if (own.isEmpty() || worked.isEmpty())
        return {};
    if (own == worked)
        return {true, 100, {}};
    const std::optional<double> km = tables::gridDistanceKm(own, worked, kMakrothenEarthRadiusKm);
    if (!km)
        return {};
    const double factor = onBand(c, "80") ? 2 : onBand(c, "40") ? 1.5 : 1;
    return {true, std::floor(*km) * factor, {}};
}

// ---- DL-DX RTTY Contest -------------------------------------------------------------

constexpr const char* kDlDxRttyNames[] = {"DL-DX RTTY CONTEST"};
constexpr const char* kDlDxRttyIds[] = {"DL-DX-RTTY"};

// The DL-DX RTTY Contest Group's rules: RTTY (PSK31 and PSK63 as well) on
// 80 to 10 m, a station once per band. The own DXCC country 5 points,
// another country of the own continent 10, another continent 15; a contact
// with a German station 3 points more from Europe, 5 more from elsewhere.
// Each DXCC country (the USA, Canada, Japan and Australia among them) and
// each call area of those four counts once per band.
Credit dlDxRttyCredit(const Rules& r, const Contact& c)
{
    const QString mode = digitalModeKey(c.mode);
    const Station& w = c.station;
    if ((mode != QLatin1String("RY") && mode != QLatin1String("PSK31") && mode != QLatin1String("PSK63")) ||
        w.entity.isEmpty())
        return {};
    double points = dxccKey(r.own) == dxccKey(w) ? 5.0 : sameContinent(r.own, w) ? 10.0 : 15.0;
    if (tables::inGermany(w))
        points += r.own.continent.compare(QLatin1String("EU"), Qt::CaseInsensitive) == 0 ? 3 : 5;
    Credit out{true, points, {}};
    countryAndCallArea(c, out, true);
    return out;
}

// ---- OK DX RTTY Contest -----------------------------------------------------------------

constexpr const char* kOkDxRttyNames[] = {"OK DX RTTY"};
constexpr const char* kOkDxRttyIds[] = {"OK-DX-RTTY"};

// The OK and OL stations: the Czech Republic.
bool inCzechRepublic(const Station& s) { return tables::dxccIs(s, {503}); }

// The Czech Radio Club's rules: RTTY on 80 to 10 m, a station once per
// band; on 20, 15 and 10 m 1 point within the own continent and 2 outside
// it, on 80 and 40 m 3 and 6. A station outside the Czech Republic counts
// each DXCC country and each OK station (its call as logged) once per band,
// a Czech station the DXCC countries once per band; the CQ zone every
// station sends counts nothing. A maritime mobile station counts its points
// only.
Credit okDxRttyCredit(const Rules& r, const Contact& c)
{
    const Station& w = c.station;
    if (!rttyContact(c) || w.entity.isEmpty())
        return {};
    const QStringView band = QStringView(c.band).trimmed();
    const bool low = band == QLatin1String("80") || band == QLatin1String("40");
    const bool ownContinent = sameContinent(r.own, w);
    Credit out{true, low ? (ownContinent ? 3.0 : 6.0) : (ownContinent ? 1.0 : 2.0), {}};
    if (maritimeMobile(c.call))
        return out;
    out.multipliers.push_back({Kind::Country, bandKey(c, dxccKey(w))});
    if (inCzechRepublic(w) && !inCzechRepublic(r.own))
        out.multipliers.push_back({Kind::Location, bandKey(c, c.call.trimmed().toUpper())});
    return out;
}

} // namespace

std::span<const ContestRules> rttyClubs()
{
    static const ContestRules kRules[] = {
        {Contest::BartgHfRtty, kBartgNames, kBartgIds, tables::kBands80To10, Scope::CallBand, bartgCredit,
         "call areas", nullptr, 0, nullptr, 0, false, false, false, true},
        {Contest::SartgWwRtty, kSartgNames, kSartgIds, tables::kBands80To10, Scope::CallBand, sartgCredit,
         "call areas"},
        {Contest::JartsWwRtty, kJartsNames, kJartsIds, tables::kBands80To10, Scope::CallBand, jartsCredit,
         "call areas"},
        {Contest::UkrainianDxDigi, kUkrainianDigiNames, kUkrainianDigiIds, tables::kBands80To10,
         Scope::CallBandDigitalMode, ukrainianDigiCredit, "oblasts"},
        {Contest::SccRtty, kSccRttyNames, kSccRttyIds, tables::kBands80To10, Scope::CallBand, sccRttyCredit, "years"},
        {Contest::UkDxRtty, kUkDxRttyNames, kUkDxRttyIds, tables::kBands80To10, Scope::CallBand, ukDxRttyCredit, "areas"},
        {Contest::AegeanRtty, kAegeanRttyNames, kAegeanRttyIds, tables::kBands80To10, Scope::CallBand, aegeanRttyCredit,
         nullptr, nullptr, 0, nullptr, 0, false, false, true},
        {Contest::EpcWwDx, kEpcWwDxNames, kEpcWwDxIds, tables::kBands80To10, Scope::CallBand, epcWwDxCredit},
        {Contest::Makrothen, kMakrothenNames, kMakrothenIds, tables::kBands80To10, Scope::CallBand, makrothenCredit,
         nullptr, nullptr, 0, nullptr, 0, false, false, true},
        {Contest::DlDxRtty, kDlDxRttyNames, kDlDxRttyIds, tables::kBands80To10, Scope::CallBand, dlDxRttyCredit},
        {Contest::OkDxRtty, kOkDxRttyNames, kOkDxRttyIds, tables::kBands80To10, Scope::CallBand, okDxRttyCredit,
         "OK stations"},
    };
    return kRules;
}

} // namespace rulebook::family
