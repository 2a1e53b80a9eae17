#pragma once
// Scorers of more clubs' and societies' contests, written from the
// sponsors' published rules alone, to check the program by; the same form
// as DxScorers.h (the own station and a log in, per contact the points, the
// new multipliers and the dupe mark out, and the log's score). Each scorer
// names the rules it follows.
#include "DxScorers.h"

namespace contests14bscorers {

using dxscorers::Credit;
using dxscorers::isIn;
using dxscorers::Mode;
using dxscorers::Own;
using dxscorers::Qso;
using dxscorers::Result;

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

} // namespace contests14bscorers
