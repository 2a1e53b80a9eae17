#pragma once
// Scorers of the DX contests of Asia and Oceania,
// written from the sponsors' published rules alone, to check the program
// by; the same form as DxScorers.h (the own station and a log in, per
// contact the points, the new multipliers and the dupe mark out, and the
// log's score). Each scorer names the rules it follows.
#include "DxScorers.h"

namespace asiaoceaniascorers {

using dxscorers::Credit;
using dxscorers::isIn;
using dxscorers::Mode;
using dxscorers::Own;
using dxscorers::Qso;
using dxscorers::Result;
using dxscorers::up;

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

// ---- Oceania DX: the rules of the Oceania DX Contest committee (2019, 2022) -------

// 160, 80, 40, 20, 15 and 10 m, CW and SSB (two contests: a station once
// per band). Stations in Oceania work everyone, the others stations in
// Oceania only (contacts between two stations outside Oceania score
// nothing). 160 m 20 points, 80 m 10, 40 m 5, 20 m 1, 15 m 2, 10 m 3; each
// WPX prefix once per band (a /MM or /P after the call is no prefix).
inline Result oceaniaDx(const Own& own, const std::vector<Qso>& log)
{
    const bool ownOceania = own.where.continent == QLatin1String("OC");
    return dxscorers::scoreBy(log, dxscorers::onBand, [&](const Qso& q) -> std::optional<Credit> {
        if (!isIn(q.band, {"160", "80", "40", "20", "15", "10"}) || q.mode == Mode::Rtty)
            return std::nullopt;
        if (!ownOceania && q.where.continent != QLatin1String("OC"))
            return std::nullopt;
        const double points = q.band == QLatin1String("160") ? 20
                              : q.band == QLatin1String("80") ? 10
                              : q.band == QLatin1String("40") ? 5
                              : q.band == QLatin1String("20") ? 1
                              : q.band == QLatin1String("15") ? 2
                                                              : 3;
        return Credit{points, {{QStringLiteral("prefix ") + q.band + u' ' + dxscorers::wpxPrefix(q.call), 1}}};
    });
}

// ---- Holyland DX: the IARC's rules for stations outside Israel --------------------

// An area of the Holyland Award: the letter and two digits of a 10 km
// square, then one of the 23 regions ("E14TA").
inline QString israeliArea(const QString& text)
{
    const QString a = up(text);
    if (a.size() != 5 || !a.at(0).isLetter() || !a.at(1).isDigit() || !a.at(2).isDigit() ||
        !isIn(a.mid(3), {"AK", "AS", "AZ", "BS", "BL", "HD", "HF", "HG", "HS", "HB", "JN", "JS", "KT", "PT", "RA",
                         "RM", "RH", "SM", "TA", "TK", "YN", "YZ", "ZF"}))
        return QString();
    return a;
}

// 160 to 10 m; CW, SSB and digital (RTTY, PSK31 and FT8 are one digital
// mode), a station once per band and mode. Stations outside Israel work
// Israeli stations only: 2 points on 160, 80 and 40 m, 1 on 20, 15 and
// 10 m; each area once per band.
inline Result holylandAbroad(const Own&, const std::vector<Qso>& log)
{
    return dxscorers::scoreBy(log, dxscorers::onBandAndMode, [&](const Qso& q) -> std::optional<Credit> {
        if (!isIn(q.band, {"160", "80", "40", "20", "15", "10"}) || q.where.dxcc != QLatin1String("Israel"))
            return std::nullopt;
        Credit c{isIn(q.band, {"160", "80", "40"}) ? 2.0 : 1.0};
        if (const QString a = israeliArea(q.info); !a.isEmpty())
            c.multipliers.push_back({QStringLiteral("area ") + q.band + u' ' + a, 1});
        return c;
    });
}

} // namespace asiaoceaniascorers
