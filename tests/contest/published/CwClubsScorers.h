#pragma once
// Scorers of the CW clubs' contests,
// written from the sponsors' published rules alone, to check the program
// by; the same form as DxScorers.h (the own station and a log in, per
// contact the points, the new multipliers and the dupe mark out, and the
// log's score). Each scorer names the rules it follows.
#include "DxScorers.h"

namespace cwclubsscorers {

using dxscorers::Credit;
using dxscorers::isIn;
using dxscorers::Mode;
using dxscorers::Own;
using dxscorers::Qso;
using dxscorers::Result;
using dxscorers::up;

// ---- CWops CW Open: the CW Operators' Club's rules (2013, 2018) -----------------

// CW only, on 160, 80, 40, 20, 15 and 10 m. Each of the three sessions is a
// competition, and a log, of its own. A station once per band in a session,
// 1 point; each different call sign is a multiplier the first time it is
// worked in the session, on whatever band. Score: the points times the
// multipliers.
inline Result cwOpen(const Own&, const std::vector<Qso>& log)
{
    return dxscorers::scoreBy(log, dxscorers::onBand, [](const Qso& q) -> std::optional<Credit> {
        if (!isIn(q.band, {"160", "80", "40", "20", "15", "10"}) || q.mode != Mode::Cw)
            return std::nullopt;
        return Credit{1, {{QStringLiteral("call ") + dxscorers::up(q.call), 1}}};
    });
}

// ---- SKCC Weekend Sprintathon: the SKCC's rules of the Weekend Sprint (2009, 2010) -------

// CW on 160, 80, 40, 20, 15 and 10 m (no WARC bands). Every station works
// every station, a station once per band, 1 point a contact. Each state,
// province or country (SPC) is a multiplier once in the event: the state a
// US station sends (Alaska and Hawaii are states), the province a Canadian
// station sends, the DXCC country of any other station. Score: points x
// SPCs; the bonuses for members whose number ends in a letter are no part
// of it here.
inline Result skccSprintathon(const dxscorers::Own&, const std::vector<Qso>& log)
{
    return dxscorers::scoreBy(log, dxscorers::onBand, [&](const Qso& q) -> std::optional<Credit> {
        if (!isIn(q.band, {"160", "80", "40", "20", "15", "10"}) || q.mode != Mode::Cw)
            return std::nullopt;
        Credit c{1};
        if (isIn(q.where.dxcc, {"United States", "Alaska", "Hawaii", "Canada"})) {
            if (const QString spc = up(q.info); dxscorers::fiftyStates(spc) || dxscorers::canadianProvince(spc))
                c.multipliers.push_back({QStringLiteral("spc ") + spc, 1});
        } else if (!dxscorers::maritime(q.call)) {
            c.multipliers.push_back({QStringLiteral("spc ") + q.where.dxcc, 1});
        }
        return c;
    });
}

} // namespace cwclubsscorers
