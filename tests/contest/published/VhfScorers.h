#pragma once
// Scorers of the grid-square contests above 50 MHz,
// written from the sponsors' published rules alone, to check the program
// by; the same form as DxScorers.h (the own station and a log in, per
// contact the points, the new multipliers and the dupe mark out, and the
// log's score). Each scorer names the rules it follows.
#include "DxScorers.h"

namespace vhfscorers {

using dxscorers::Credit;
using dxscorers::isIn;
using dxscorers::Mode;
using dxscorers::Own;
using dxscorers::Qso;
using dxscorers::Result;
using dxscorers::up;
using dxscorers::Where;

// ---- ARRL January VHF: the ARRL's rules (2002 to 2016) ----------------------------

// W/VE and their possessions (KH0-9, KL7, KP1-KP5, CY9, CY0), by the names
// of the station table.
inline bool wve(const Where& w)
{
    return isIn(w.dxcc, {"United States", "Canada", "Alaska", "Hawaii", "Puerto Rico"});
}

// The 2 x 1 degree square of a Maidenhead locator: field letters A to R,
// square digits; "" for anything else.
inline QString gridSquare(const QString& s)
{
    const QString g = up(s);
    if (g.size() < 4 || g[0] < u'A' || g[0] > u'R' || g[1] < u'A' || g[1] > u'R' || !g[2].isDigit() || !g[3].isDigit())
        return QString();
    return g.left(4);
}

// Above 50 MHz (the log's 6, 2, 220, 440, 35 and 23: 50, 144, 222, 432,
// 902 and 1296 MHz), a station once per band. 1 point for a complete 50 or
// 144 MHz QSO, 2 for 222 or 432 MHz, 4 for 902 or 1296 MHz; the exchange
// is the grid square. Each grid square once on each band. Foreign stations
// work W/VE amateurs only. Score: points x grid squares.
inline Result januaryVhf(const Own& own, const std::vector<Qso>& log)
{
    return dxscorers::scoreBy(log, dxscorers::onBand, [&](const Qso& q) -> std::optional<Credit> {
        if (!isIn(q.band, {"6", "2", "220", "440", "35", "23"}))
            return std::nullopt;
        if (!wve(own.where) && !wve(q.where))
            return std::nullopt;
        const QString square = gridSquare(q.grid);
        if (square.isEmpty())
            return std::nullopt;
        Credit c{isIn(q.band, {"6", "2"}) ? 1.0 : isIn(q.band, {"220", "440"}) ? 2.0 : 4.0};
        c.multipliers.push_back({QStringLiteral("grid ") + q.band + u' ' + square, 1});
        return c;
    });
}

// ---- The grid contests ---------------------------------------------------------------

// A grid contest's contact: the grid square the station sends counts once
// on each band; without one the contact earns nothing.
inline std::optional<Credit> gridContact(const Qso& q, double points)
{
    const QString square = gridSquare(q.grid);
    if (square.isEmpty())
        return std::nullopt;
    Credit c{points};
    c.multipliers.push_back({QStringLiteral("grid ") + q.band + u' ' + square, 1});
    return c;
}

// ARRL June VHF and ARRL September VHF (www.arrl.org/june-vhf,
// www.arrl.org/september-vhf): above 50 MHz (the log's 6, 2, 220, 440, 35
// and 23), every mode, a station once per band. 1 point on 50 and 144 MHz,
// 2 on 222 and 432 MHz, 3 on 902 and 1296 MHz. Foreign stations work W/VE
// (with their possessions) only. Score: points x grid squares per band.
inline Result arrlVhf(const Own& own, const std::vector<Qso>& log)
{
    return dxscorers::scoreBy(log, dxscorers::onBand, [&](const Qso& q) -> std::optional<Credit> {
        if (!isIn(q.band, {"6", "2", "220", "440", "35", "23"}))
            return std::nullopt;
        if (!wve(own.where) && !wve(q.where))
            return std::nullopt;
        return gridContact(q, isIn(q.band, {"6", "2"}) ? 1.0 : isIn(q.band, {"220", "440"}) ? 2.0 : 3.0);
    });
}

// ARRL August UHF (www.arrl.org/august-uhf): above 222 MHz, every mode, a
// station once per band; 3 points on 222 and 432 MHz, 6 on 902 and 1296
// MHz; grid squares per band.
inline Result arrlUhf(const Own&, const std::vector<Qso>& log)
{
    return dxscorers::scoreBy(log, dxscorers::onBand, [&](const Qso& q) -> std::optional<Credit> {
        if (!isIn(q.band, {"220", "440", "35", "23"}))
            return std::nullopt;
        return gridContact(q, isIn(q.band, {"220", "440"}) ? 3.0 : 6.0);
    });
}

// CQ World Wide VHF (www.cqww-vhf.com/rules.htm, 2024): 6 and 2 m, every
// mode, a station once per band, everyone working everyone; 1 point on 6
// m, 2 on 2 m; grid locators per band.
inline Result cqVhf(const Own&, const std::vector<Qso>& log)
{
    return dxscorers::scoreBy(log, dxscorers::onBand, [&](const Qso& q) -> std::optional<Credit> {
        if (!isIn(q.band, {"6", "2"}))
            return std::nullopt;
        return gridContact(q, q.band == QLatin1String("6") ? 1.0 : 2.0);
    });
}

} // namespace vhfscorers
