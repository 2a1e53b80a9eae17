#pragma once
// Scorers of the contests of south-eastern Europe,
// written from the sponsors' published rules alone, to check the program
// by; the same form as DxScorers.h (the own station and a log in, per
// contact the points, the new multipliers and the dupe mark out, and the
// log's score). Each scorer names the rules it follows.
#include "DxScorers.h"

namespace southeasteuropescorers {

using dxscorers::Credit;
using dxscorers::isIn;
using dxscorers::Mode;
using dxscorers::Own;
using dxscorers::Qso;
using dxscorers::Result;
using dxscorers::up;

// ---- YU DX Contest: the rules of the Amateur Radio Association of Serbia (2020, 2023) --

// A county abbreviation as the Serbian stations send it ("599 SBB"): the
// rules give no list, so two to four letters are one.
inline bool serbianCounty(const QString& text)
{
    const QString t = up(text);
    if (t.size() < 2 || t.size() > 4)
        return false;
    for (QChar ch : t)
        if (ch < u'A' || ch > u'Z')
            return false;
    return true;
}

// 80 to 10 m, CW and SSB; one contact with a station on each band in each
// mode. A YU/YT station 10 points (to another YU/YT station 1); a station
// on another continent 4, on the own continent but outside the own country
// 2, in the own country 1. Stations outside Serbia count the DXCC
// countries and the YU/YT counties, stations in Serbia the DXCC countries,
// once per band whatever the mode. The rules name no exception: Serbia is
// a DXCC country like any other. A /MM station is in no country.
inline Result yuDx(const Own& own, const std::vector<Qso>& log)
{
    const bool ownYu = own.where.dxcc == QLatin1String("Serbia");
    return dxscorers::scoreBy(log, dxscorers::onBandAndMode, [&](const Qso& q) -> std::optional<Credit> {
        if (!isIn(q.band, {"80", "40", "20", "15", "10"}) || (q.mode != Mode::Cw && q.mode != Mode::Phone))
            return std::nullopt;
        const bool yu = q.where.dxcc == QLatin1String("Serbia");
        Credit c{yu ? (ownYu ? 1.0 : 10.0)
                 : q.where.dxcc == own.where.dxcc           ? 1.0
                 : q.where.continent == own.where.continent ? 2.0
                                                            : 4.0};
        if (!dxscorers::maritime(q.call))
            c.multipliers.push_back({QStringLiteral("country ") + q.band + u' ' + q.where.dxcc, 1});
        if (yu && !ownYu && serbianCounty(q.info))
            c.multipliers.push_back({QStringLiteral("county ") + q.band + u' ' + up(q.info), 1});
        return c;
    });
}

// ---- YO DX HF: the FRR's rules (the text of 2006 to 2008, the same in 2016) -------

inline bool romanianCounty(const QString& text)
{
    return isIn(up(text), {"AR", "CS", "HD", "TM", "BU", "IF", "BR", "CT", "GL", "TL", "VN", "AB", "BH", "BN",
                           "CJ", "MM", "SJ", "SM", "BV", "CV", "HR", "MS", "SB", "AG", "DJ", "GJ", "MH", "OT",
                           "VL", "BC", "BT", "IS", "NT", "SV", "VS", "BZ", "CL", "DB", "GR", "IL", "PH", "TR"});
}

// 80 to 10 m, CW and SSB, a station once per band and mode, everyone works
// everyone. A YO station 8 points; any other station in the own country 1,
// on the own continent 2, on another continent 4. Per band, whatever the
// mode, each YO county and each DXCC country but YO.
inline Result yoDx(const Own& own, const std::vector<Qso>& log)
{
    return dxscorers::scoreBy(log, dxscorers::onBandAndMode, [&](const Qso& q) -> std::optional<Credit> {
        if (!isIn(q.band, {"80", "40", "20", "15", "10"}) || q.mode == Mode::Rtty)
            return std::nullopt;
        const bool yo = q.where.dxcc == QLatin1String("Romania");
        Credit c{yo                                         ? 8.0
                 : q.where.dxcc == own.where.dxcc           ? 1.0
                 : q.where.continent == own.where.continent ? 2.0
                                                            : 4.0};
        if (yo) {
            if (romanianCounty(q.info))
                c.multipliers.push_back({QStringLiteral("county ") + q.band + u' ' + up(q.info), 1});
        } else if (!dxscorers::maritime(q.call)) {
            c.multipliers.push_back({QStringLiteral("country ") + q.band + u' ' + q.where.dxcc, 1});
        }
        return c;
    });
}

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

} // namespace southeasteuropescorers
