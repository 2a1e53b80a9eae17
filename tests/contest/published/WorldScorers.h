#pragma once
// Scorers of CQ World Wide DX (CW and SSB), CQ WPX (CW and SSB), the ARRL
// International DX Contest (both sides) and the CQ 160 Meter Contest,
// written from the sponsors' published rules alone, in the form of the
// other scorers of these checks (DxScorers.h): the own station and a log in,
// per contact the points, the new multipliers and the dupe mark out, with
// the log's points, multipliers and score.
#include "DxScorers.h"

namespace worldscorers {

using dxscorers::Credit;
using dxscorers::isIn;
using dxscorers::maritime;
using dxscorers::number;
using dxscorers::onBand;
using dxscorers::Own;
using dxscorers::Qso;
using dxscorers::Result;
using dxscorers::scoreBy;
using dxscorers::up;

inline bool sixBands(const QString& band) { return isIn(band, {"160", "80", "40", "20", "15", "10"}); }

// ---- CQ World Wide DX: the 2024 rules (cqww.com) -----------------------------------

// 160 to 10 m, a station once per band. Different continents 3 points; the
// same continent, another country 1, but 2 between countries of North
// America; the own country 0 (still a zone and a country). A CQ zone and a
// country of the DXCC and WAE lists once per band; a maritime mobile
// station counts for its zone only.
inline Result cqWw(const Own& own, const std::vector<Qso>& log)
{
    return scoreBy(log, onBand, [&](const Qso& q) -> std::optional<Credit> {
        if (!sixBands(q.band))
            return std::nullopt;
        double points = 3;
        if (q.where.wae == own.where.wae)
            points = 0;
        else if (q.where.continent == own.where.continent)
            points = own.where.continent == QLatin1String("NA") ? 2 : 1;
        Credit c{points};
        if (const int zone = number(q.zone, 1, 40))
            c.multipliers.push_back({QStringLiteral("zone %1 %2").arg(q.band).arg(zone), 1});
        if (!maritime(q.call))
            c.multipliers.push_back({QStringLiteral("country ") + q.band + u' ' + q.where.wae, 1});
        return c;
    });
}

// ---- CQ WPX: the 2024 rules (cqwpx.com) ---------------------------------------------

// 160 to 10 m, a station once per band. Different continents 3 points on
// 20, 15 and 10 m, 6 on 40, 80 and 160 m; the same continent, another
// country 1 and 2, but 2 and 4 between countries of North America; the own
// country 1 on every band. Each prefix once.
inline Result cqWpx(const Own& own, const std::vector<Qso>& log)
{
    return scoreBy(log, onBand, [&](const Qso& q) -> std::optional<Credit> {
        if (!sixBands(q.band))
            return std::nullopt;
        const bool low = isIn(q.band, {"160", "80", "40"});
        double points = 1;
        if (q.where.dxcc != own.where.dxcc) {
            if (q.where.continent != own.where.continent)
                points = 3;
            else
                points = own.where.continent == QLatin1String("NA") ? 2 : 1;
            if (low)
                points *= 2;
        }
        return Credit{points, {{dxscorers::wpxPrefix(q.call), 1}}};
    });
}

// ---- ARRL International DX: the 2024 rules (arrl.org) -------------------------------

inline bool usaOrCanada(const dxscorers::Where& w)
{
    return w.dxcc == QLatin1String("United States") || w.dxcc == QLatin1String("Canada");
}

// The multipliers of the DX side: the 48 contiguous states, DC, and the
// Canadian provinces and territories (NB, NS, QC, ON, MB, SK, AB, BC, NT,
// NL, NU, YT, PE).
inline bool arrlDxArea(const QString& s)
{
    return dxscorers::contiguousStateOrDc(s) || dxscorers::canadianProvince(s);
}

// 160 to 10 m, a station once per band, 3 points a contact. The USA and
// Canada (the 48 states and DC, the provinces) work the rest of the world
// (Alaska and Hawaii among it), whose DXCC entities count once per band; the
// rest of the world works them, and the states, DC and provinces they send
// count once per band. A maritime mobile station gives points only.
inline Result arrlDx(const Own& own, const std::vector<Qso>& log)
{
    const bool homeSide = usaOrCanada(own.where);
    return scoreBy(log, onBand, [&](const Qso& q) -> std::optional<Credit> {
        if (!sixBands(q.band) || usaOrCanada(q.where) == homeSide)
            return std::nullopt;
        if (!homeSide && maritime(q.call))
            return std::nullopt;
        Credit c{3};
        if (maritime(q.call))
            return c;
        if (homeSide)
            c.multipliers.push_back({QStringLiteral("entity ") + q.band + u' ' + q.where.dxcc, 1});
        else if (arrlDxArea(q.qth))
            c.multipliers.push_back({QStringLiteral("area ") + q.band + u' ' + up(q.qth), 1});
        return c;
    });
}

// ---- CQ 160 Meter: the 2024 rules (cq160.com) ---------------------------------------

// 160 m alone, a station once. The own country 2 points, another country of
// the own continent 5, another continent 10, a maritime mobile station 5.
// Each US state (the 48 and DC), Canadian province and territory, and each
// other country of the DXCC and WAE lists once; a maritime mobile station
// counts for none.
inline Result cq160(const Own& own, const std::vector<Qso>& log)
{
    return scoreBy(log, [](const Qso& q) { return up(q.call); }, [&](const Qso& q) -> std::optional<Credit> {
        if (q.band != QLatin1String("160"))
            return std::nullopt;
        if (maritime(q.call))
            return Credit{5};
        double points = 10;
        if (q.where.wae == own.where.wae)
            points = 2;
        else if (q.where.continent == own.where.continent)
            points = 5;
        Credit c{points};
        if (usaOrCanada(q.where)) {
            if (arrlDxArea(q.qth))
                c.multipliers.push_back({QStringLiteral("area ") + up(q.qth), 1});
        } else {
            c.multipliers.push_back({QStringLiteral("country ") + q.where.wae, 1});
        }
        return c;
    });
}

} // namespace worldscorers
