#pragma once
// Scorers of more national societies' DX contests, written from the
// sponsors' published rules alone, to check the program by; the same form
// as DxScorers.h (the own station and a log in, per contact the points, the
// new multipliers and the dupe mark out, and the log's score). Each scorer
// names the rules it follows.
#include "RttyClubsScorers.h"
#include "DxScorers.h"

namespace contests14scorers {

using dxscorers::Credit;
using dxscorers::isIn;
using dxscorers::Mode;
using dxscorers::Own;
using dxscorers::Qso;
using dxscorers::Result;

// ---- All Asian DX Contest: the JARL's rules (2013, 2024) and its note on the
// ---- entities of the Asian side (2001) -------------------------------------------

// CW and phone on 160, 80, 40, 20, 15 and 10 m; the same station once on a
// band. 160 m 3 points, 80 and 10 m 2, the other bands 1: so much an Asian
// contact is worth, three times as much a non-Asian one. An Asian station
// works everyone but its own DXCC entity (those contacts give neither
// points nor multiplier); its multipliers are the DXCC entities on each
// band. A non-Asian station scores its contacts with Asia only, and its
// multipliers are the Asian prefixes (as in CQ WPX) on each band. Score:
// the points times the multipliers.
inline Result allAsian(const Own& own, const std::vector<Qso>& log)
{
    const bool ownAsian = own.where.continent == QLatin1String("AS");
    return dxscorers::scoreBy(log, dxscorers::onBand, [&](const Qso& q) -> std::optional<Credit> {
        if (!isIn(q.band, {"160", "80", "40", "20", "15", "10"}) || (q.mode != Mode::Cw && q.mode != Mode::Phone))
            return std::nullopt;
        const bool asian = q.where.continent == QLatin1String("AS");
        const double points = q.band == QLatin1String("160") ? 3 : isIn(q.band, {"80", "10"}) ? 2 : 1;
        if (ownAsian) {
            if (q.where.dxcc == own.where.dxcc)
                return std::nullopt;
            return Credit{asian ? points : 3 * points, {{QStringLiteral("entity ") + q.band + u' ' + q.where.dxcc, 1}}};
        }
        if (!asian)
            return std::nullopt;
        return Credit{points, {{QStringLiteral("prefix ") + q.band + u' ' + dxscorers::wpxPrefix(q.call), 1}}};
    });
}

// ---- EPC WW DX Contest: the European PSK Club's rules (2010) ----------------------

// BPSK63 on 80, 40, 20, 15 and 10 m; a station once per band, everyone
// works everyone. Within the own DXCC country 1 point; another country of
// the own continent 2 points on 80, 40 and 20 m, 3 on 15 and 10 m; another
// continent 6 on 80 m, 4 on 40, 20 and 15 m, 5 on 10 m; a maritime mobile
// station 3. Multipliers: each DXCC country once per band.
inline Result epcWwDx(const Own& own, const std::vector<Qso>& log)
{
    return dxscorers::scoreBy(log, dxscorers::onBand, [&](const Qso& q) -> std::optional<Credit> {
        if (!isIn(q.band, {"80", "40", "20", "15", "10"}) || q.mode != Mode::Psk)
            return std::nullopt;
        if (dxscorers::maritime(q.call))
            return Credit{3};
        double points = 1;
        if (q.where.dxcc != own.where.dxcc)
            points = q.where.continent == own.where.continent ? (isIn(q.band, {"80", "40", "20"}) ? 2 : 3)
                     : q.band == QLatin1String("80")           ? 6
                     : q.band == QLatin1String("10")           ? 5
                                                               : 4;
        return Credit{points, {{QStringLiteral("country ") + q.band + u' ' + q.where.dxcc, 1}}};
    });
}

// ---- Makrothen RTTY Contest: the rules of the Makrothen Contest (2021) and their
// ---- worked example (CM87 to EL49: 3084.2234824787 km) ---------------------------

// RTTY on 80, 40, 20, 15 and 10 m; the exchange the four-character grid
// square. The distance between the centres of the two squares on the
// rules' sphere of 6378.16 km, rounded down to whole kilometres, is the
// contact's points on 20, 15 and 10 m, times 1.5 on 40 m and 2 on 80 m;
// two stations in the same square score 100 points on any band. No
// multipliers: the score is the points. A station once per band.
inline Result makrothen(const Own& own, const std::vector<Qso>& log)
{
    Result r = dxscorers::scoreBy(log, dxscorers::onBand, [&](const Qso& q) -> std::optional<Credit> {
        if (!isIn(q.band, {"80", "40", "20", "15", "10"}) || q.mode != Mode::Rtty)
            return std::nullopt;
        if (dxscorers::up(own.grid).left(4) == dxscorers::up(q.info).left(4))
            return Credit{100};
        // The angle between the squares (the distance on a sphere of 6371 km)
        // on the rules' sphere.
        const std::optional<double> km = dxscorers::squaresApart(own.grid, q.info);
        if (!km)
            return std::nullopt;
        const double factor = q.band == QLatin1String("80") ? 2 : q.band == QLatin1String("40") ? 1.5 : 1;
        return Credit{std::floor(*km / 6371.0 * 6378.16) * factor};
    });
    r.score = r.points;
    return r;
}

// ---- DL-DX RTTY Contest: the rules of the DL-DX RTTY Contest Group (2005) ----------

// RTTY, PSK31 and PSK63 on 80, 40, 20, 15 and 10 m; a station once per
// band. The own country 5 points, other countries of the own continent 10,
// other continents 15; a contact with a German station 3 points more for a
// station in Europe, 5 more for one outside it. Each DXCC country and each
// call area of W, VE, JA and VK once per band.
inline Result dlDxRtty(const Own& own, const std::vector<Qso>& log)
{
    return dxscorers::scoreBy(log, dxscorers::onBand, [&](const Qso& q) -> std::optional<Credit> {
        if (!isIn(q.band, {"80", "40", "20", "15", "10"}) || (q.mode != Mode::Rtty && q.mode != Mode::Psk))
            return std::nullopt;
        Credit c{q.where.dxcc == own.where.dxcc               ? 5.0
                 : q.where.continent == own.where.continent   ? 10.0
                                                              : 15.0};
        if (q.where.dxcc == QLatin1String("Germany"))
            c.points += own.where.continent == QLatin1String("EU") ? 3 : 5;
        digiscorers::countryAndCallArea(q, c);
        return c;
    });
}

} // namespace contests14scorers
