#pragma once
// Scorers of more shipped contests, written from the sponsors' published
// rules alone, to check the program by; the same form as DxScorers.h (the
// own station and a log in, per contact the points, the new multipliers and
// the dupe mark out, and the log's score). Each scorer names the rules it
// follows.
#include "DxScorers.h"

namespace contests18scorers {

using dxscorers::isIn;
using dxscorers::Mode;
using dxscorers::Qso;
using dxscorers::up;

// ---- TRC DX Contest: the Thracian Rose Club's rules, as contestcalendar.com
// gives them for 2025 on -------------------------------------------------------------

// CW and SSB on 160, 80, 40, 20, 15 and 10 m, a station once per band and
// mode. Every station sends its report and serial; the club's members add
// "TRC". A contact with a member is worth 10 points, one between two
// members 1; any other 1 within the own continent and 2 between
// continents. Each country, and each country a member is worked in, is a
// multiplier once per band and mode. Score: points x multipliers.
inline dxscorers::Result trcDx(const dxscorers::Own& own, const std::vector<Qso>& log)
{
    const bool ownMember = up(own.sent11) == QLatin1String("TRC");
    return dxscorers::scoreBy(log, dxscorers::onBandAndMode, [&](const Qso& q) -> std::optional<dxscorers::Credit> {
        if (!isIn(q.band, {"160", "80", "40", "20", "15", "10"}) || (q.mode != Mode::Cw && q.mode != Mode::Phone))
            return std::nullopt;
        const bool member = up(q.info) == QLatin1String("TRC");
        dxscorers::Credit c{member ? (ownMember ? 1.0 : 10.0) : q.where.continent == own.where.continent ? 1.0 : 2.0};
        const QString on = q.band + (q.mode == Mode::Cw ? QStringLiteral(" CW ") : QStringLiteral(" PH "));
        c.multipliers.push_back({QStringLiteral("country ") + on + q.where.dxcc, 1});
        if (member)
            c.multipliers.push_back({QStringLiteral("member country ") + on + q.where.dxcc, 1});
        return c;
    });
}

} // namespace contests18scorers
