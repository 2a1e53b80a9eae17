// More DX contests of national societies and clubs, each by its published
// rules: the JARL's All Asian DX Contest, the European PSK Club's EPC WW DX
// Contest, the Makrothen RTTY Contest, the DL-DX RTTY Contest.
#include "contest/rules/RuleBookDxTables.h"
#include "contest/rules/RuleBookFamilies.h"

#include <cmath>
#include <optional>

namespace rulebook::family {

using tables::onBand;

namespace {

// ---- All Asian DX Contest ---------------------------------------------------------

constexpr const char* kAllAsianNames[] = {"ALL ASIAN DX CONTEST"};
constexpr const char* kAllAsianIds[] = {"AADX-CW", "AADX-SSB"};

// The JARL's rules: CW (June) and phone (September) on 160 to 10 m, a
// station once per band. The band sets a contact's points: 3 on 160 m, 2
// on 80 and 10 m, 1 on 40, 20 and 15 m. An Asian station works the world
// but not its own DXCC entity; a contact outside Asia scores three times
// the band's points, and each DXCC entity counts once per band. A station
// outside Asia counts only its contacts with Asia, at the band's points,
// and each Asian WPX prefix once per band.
Credit allAsianCredit(const Rules& r, const Contact& c)
{
    const Station& w = c.station;
    const QString mode = modeFamily(c.mode);
    if (w.entity.isEmpty() || (mode != QLatin1String("CW") && mode != QLatin1String("PH")))
        return {};
    const double points = onBand(c, "160") ? 3 : onBand(c, "80") || onBand(c, "10") ? 2 : 1;
    const bool asian = w.continent.compare(QLatin1String("AS"), Qt::CaseInsensitive) == 0;
    if (r.own.continent.compare(QLatin1String("AS"), Qt::CaseInsensitive) == 0) {
        if (dxccKey(w) == dxccKey(r.own))
            return {};
        Credit out{true, asian ? points : 3 * points, {}};
        if (!maritimeMobile(c.call))
            out.multipliers.push_back({Kind::Country, bandKey(c, dxccKey(w))});
        return out;
    }
    if (!asian)
        return {};
    Credit out{true, points, {}};
    if (const QString prefix = c.prefix.trimmed().toUpper(); !prefix.isEmpty())
        out.multipliers.push_back({Kind::Prefix, bandKey(c, prefix)});
    return out;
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
    countryAndCallAreaMultipliers(c, out, true);
    return out;
}

} // namespace

std::span<const ContestRules> moreSocieties()
{
    static const ContestRules kRules[] = {
        {Contest::AllAsianDx, kAllAsianNames, kAllAsianIds, tables::kBands160To10, Scope::CallBand, allAsianCredit},
        {Contest::EpcWwDx, kEpcWwDxNames, kEpcWwDxIds, tables::kBands80To10, Scope::CallBand, epcWwDxCredit},
        {Contest::Makrothen, kMakrothenNames, kMakrothenIds, tables::kBands80To10, Scope::CallBand, makrothenCredit,
         nullptr, nullptr, 0, nullptr, 0, false, false, true},
        {Contest::DlDxRtty, kDlDxRttyNames, kDlDxRttyIds, tables::kBands80To10, Scope::CallBand, dlDxRttyCredit},
    };
    return kRules;
}

} // namespace rulebook::family
