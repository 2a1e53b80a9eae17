#pragma once
// Scorers of more shipped DX contests, written from the sponsors' published
// rules alone, to check the program by; the same form as DxScorers.h (the
// own station and a log in, per contact the points, the new multipliers and
// the dupe mark out, and the log's score). Each scorer names the rules it
// follows.
#include "DxScorers.h"

namespace contests17scorers {

using dxscorers::isIn;
using dxscorers::Mode;
using dxscorers::Qso;

// ---- GACW WWSA CW DX Contest: the Grupo Argentino de CW's rules (the revision
// of March 2019) ----------------------------------------------------------------

// CW on 80, 40, 20, 15 and 10 m, a station once per band, everyone working
// everyone. 0 points within the own country (the contact still counts its
// zone and country), 1 between countries of one continent, 3 between
// continents; a station outside South America scores 5 points a contact
// with a South American station. Every station sends its report and CQ
// zone. Each CQ zone and each country (the DXCC and WAE lists) is a
// multiplier once per band. Score: points x multipliers.
inline dxscorers::Result wwsaCw(const dxscorers::Own& own, const std::vector<Qso>& log)
{
    const bool ownInSouthAmerica = own.where.continent == QLatin1String("SA");
    return dxscorers::scoreBy(log, dxscorers::onBand, [&](const Qso& q) -> std::optional<dxscorers::Credit> {
        if (!isIn(q.band, {"80", "40", "20", "15", "10"}) || q.mode != Mode::Cw)
            return std::nullopt;
        const bool inSouthAmerica = q.where.continent == QLatin1String("SA");
        dxscorers::Credit c{q.where.wae == own.where.wae                     ? 0.0
                            : !ownInSouthAmerica && inSouthAmerica           ? 5.0
                            : q.where.continent == own.where.continent       ? 1.0
                                                                             : 3.0};
        if (const int zone = dxscorers::number(q.info, 1, 40))
            c.multipliers.push_back({QStringLiteral("zone %1 %2").arg(q.band).arg(zone), 1});
        c.multipliers.push_back({QStringLiteral("country ") + q.band + u' ' + q.where.wae, 1});
        return c;
    });
}

} // namespace contests17scorers
