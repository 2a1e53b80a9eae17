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

// ---- CVA DX Contest: the rules of 2025, as contestcalendar.com gives them -------------

// The 27 units of Brazil whose two letters a Brazilian station sends: the
// 26 states and the Federal District.
inline bool brazilianState(const QString& text)
{
    return isIn(dxscorers::up(text), {"AC", "AL", "AP", "AM", "BA", "CE", "DF", "ES", "GO", "MA", "MT", "MS", "MG", "PA",
                                      "PB", "PR", "PE", "PI", "RJ", "RN", "RS", "RO", "RR", "SC", "SP", "SE", "TO"});
}

// 160, 80, 40, 20, 15 and 10 m, a station once per band; the CW and the SSB
// weekend each a contest of its own. A Brazilian station sends its state, a
// military one "MIL", any other station its continent. 2 points within the
// own country, 3 between countries of one continent, 4 between continents.
// Each Brazilian state is a multiplier once per band, each DXCC country
// once. Score: points x multipliers.
inline dxscorers::Result cvaDx(const dxscorers::Own& own, const std::vector<Qso>& log)
{
    return dxscorers::scoreBy(log, dxscorers::onBand, [&](const Qso& q) -> std::optional<dxscorers::Credit> {
        if (!isIn(q.band, {"160", "80", "40", "20", "15", "10"}) || (q.mode != Mode::Cw && q.mode != Mode::Phone))
            return std::nullopt;
        dxscorers::Credit c{q.where.dxcc == own.where.dxcc               ? 2.0
                            : q.where.continent == own.where.continent ? 3.0
                                                                       : 4.0};
        if (q.where.dxcc == QLatin1String("Brazil") && brazilianState(q.info))
            c.multipliers.push_back({QStringLiteral("state ") + q.band + u' ' + dxscorers::up(q.info), 1});
        c.multipliers.push_back({QStringLiteral("country ") + q.where.dxcc, 1});
        return c;
    });
}

} // namespace contests17scorers
