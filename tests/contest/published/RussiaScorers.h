#pragma once
// Scorers of more RTTY contests, written from the sponsors' published rules
// alone, in the form of DxScorers.h: each takes the own station and a log
// and gives per contact the points, the new multipliers and whether it is
// a dupe, and the log's points, multipliers and score. Each scorer names
// the rules it follows.
#include "DxScorers.h"

namespace digi2scorers {

using dxscorers::Credit;
using dxscorers::isIn;
using dxscorers::Mode;
using dxscorers::Own;
using dxscorers::Qso;
using dxscorers::Result;
using dxscorers::up;

// ---- Russian RTTY WW: the rules of the "Radio" magazine (2004 to 2020) ------------

inline bool russian(const Qso& q)
{
    return isIn(q.where.dxcc, {"European Russia", "Asiatic Russia", "Kaliningrad"});
}

// Two letters: what a Russian station sends as its oblast.
inline bool twoLetters(const QString& s)
{
    const QString t = up(s);
    return t.size() == 2 && t[0] >= u'A' && t[0] <= u'Z' && t[1] >= u'A' && t[1] <= u'Z';
}

// RTTY on 80 to 10 m, one contact with a station on each band. 5 points
// inside the own continent, 10 outside it. Each Russian oblast and each
// DXCC country once per band; the WAZ zones the others send are no
// multiplier. A /MM station counts its points only.
inline Result russianRtty(const Own& own, const std::vector<Qso>& log)
{
    return dxscorers::scoreBy(log, dxscorers::onBand, [&](const Qso& q) -> std::optional<Credit> {
        if (q.mode != Mode::Rtty || !isIn(q.band, {"80", "40", "20", "15", "10"}))
            return std::nullopt;
        Credit c{q.where.continent == own.where.continent ? 5.0 : 10.0};
        if (dxscorers::maritime(q.call))
            return c;
        c.multipliers.push_back({QStringLiteral("country ") + q.band + u' ' + q.where.dxcc, 1});
        if (russian(q) && twoLetters(q.info))
            c.multipliers.push_back({QStringLiteral("oblast ") + q.band + u' ' + up(q.info), 1});
        return c;
    });
}

} // namespace digi2scorers
