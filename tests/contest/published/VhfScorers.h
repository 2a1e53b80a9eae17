#pragma once
// Scorers of the Russian DX Contest, the Scandinavian Activity Contest and
// the grid-square contests above 50 MHz, written from the sponsors'
// published rules alone, in the form of DxScorers.h: the own station and a
// log in (where each station is by the hand-written table of places, its
// exchange as it sent it), per contact the points, the new multipliers and
// whether it is a dupe out, and the log's points, multipliers and score.
// Each scorer names the rules it follows.
#include "AmericasScorers.h"
#include "DxScorers.h"

namespace worldvhfscorers {

using dxscorers::Credit;
using dxscorers::isIn;
using dxscorers::Mode;
using dxscorers::Own;
using dxscorers::Qso;
using dxscorers::Result;
using dxscorers::up;
using dxscorers::Where;

inline bool cwOrPhone(const Qso& q) { return q.mode == Mode::Cw || q.mode == Mode::Phone; }
inline QString modeName(const Qso& q) { return q.mode == Mode::Cw ? QStringLiteral("CW") : QStringLiteral("PH"); }

// ---- Russian DX Contest: the SRR's rules (www.rdxc.org/rules_eng, 2024) -------------

// The Russian stations: European and Asiatic Russia, Kaliningrad (UA2F,
// whose points count as a Russian station's) and Franz Josef Land.
inline bool russian(const Where& w)
{
    return isIn(w.dxcc, {"European Russia", "Asiatic Russia", "Kaliningrad", "Franz Josef Land"});
}

// An oblast abbreviation: two letters.
inline QString oblast(const QString& sent)
{
    const QString o = up(sent);
    return o.size() == 2 && o[0].isLetter() && o[1].isLetter() ? o : QString();
}

// 160 to 10 m without the WARC bands, CW and SSB, a station once per band
// and mode. Non-Russian stations: a Russian station 10 points, the own
// country 2, the own continent 3, another continent 5. Russian stations: a
// Russian station of the own continent 2, of another 5; another country of
// the own continent 3, another continent 5. A /MM station 5 points and no
// multiplier. Multipliers once per band, whatever the mode: each DXCC
// country, and each oblast the Russian stations send (a Russian station
// is both).
inline Result rdxc(const Own& own, const std::vector<Qso>& log)
{
    return dxscorers::scoreBy(log, dxscorers::onBandAndMode, [&](const Qso& q) -> std::optional<Credit> {
        if (!isIn(q.band, {"160", "80", "40", "20", "15", "10"}) || !cwOrPhone(q))
            return std::nullopt;
        if (dxscorers::maritime(q.call))
            return Credit{5};
        const bool sameContinent = q.where.continent == own.where.continent;
        double points = 0;
        if (russian(own.where))
            points = russian(q.where) ? (sameContinent ? 2 : 5) : (sameContinent ? 3 : 5);
        else
            points = russian(q.where) ? 10 : q.where.dxcc == own.where.dxcc ? 2 : sameContinent ? 3 : 5;
        Credit c{points};
        c.multipliers.push_back({QStringLiteral("country ") + q.band + u' ' + q.where.dxcc, 1});
        if (const QString o = oblast(q.info); russian(q.where) && !o.isEmpty())
            c.multipliers.push_back({QStringLiteral("oblast ") + q.band + u' ' + o, 1});
        return c;
    });
}

// ---- Scandinavian Activity Contest: the NRAU's rules (www.sactest.net, 2024) --------

inline bool scandinavian(const Where& w)
{
    return isIn(w.dxcc, {"Svalbard", "Jan Mayen", "Norway", "Finland", "Aland Islands", "Market Reef", "Greenland",
                         "Faroe Islands", "Denmark", "Sweden", "Iceland"});
}

// The CW and the SSB contest (a log that holds both counts each apart) on
// 80 to 10 m, a station once per band; stations of Russia and Belarus take
// no part. Scandinavian stations: 2 points a European station, 3 one
// outside Europe, 0 a Scandinavian one; each DXCC country once per band.
// The others work Scandinavian stations only: from Europe 1 point, from
// elsewhere 1 on 20, 15 and 10 m and 3 on 80 and 40 m; each call area
// (the call's number) of each Scandinavian country once per band.
inline Result sac(const Own& own, const std::vector<Qso>& log)
{
    return dxscorers::scoreBy(log, dxscorers::onBandAndMode, [&](const Qso& q) -> std::optional<Credit> {
        if (!isIn(q.band, {"80", "40", "20", "15", "10"}) || !cwOrPhone(q) ||
            isIn(q.where.dxcc, {"European Russia", "Asiatic Russia", "Kaliningrad", "Belarus"}))
            return std::nullopt;
        const QString on = q.band + u' ' + modeName(q) + u' ';
        if (scandinavian(own.where)) {
            Credit c{scandinavian(q.where) ? 0.0 : q.where.continent == QLatin1String("EU") ? 2.0 : 3.0};
            if (!dxscorers::maritime(q.call))
                c.multipliers.push_back({QStringLiteral("country ") + on + q.where.dxcc, 1});
            return c;
        }
        if (!scandinavian(q.where))
            return std::nullopt;
        const bool fromEurope = own.where.continent == QLatin1String("EU");
        Credit c{fromEurope || !isIn(q.band, {"80", "40"}) ? 1.0 : 3.0};
        c.multipliers.push_back({QStringLiteral("area ") + on + q.where.dxcc + QString::number(dxscorers::callArea(q.call)), 1});
        return c;
    });
}

// ---- The grid contests ---------------------------------------------------------------

// A grid contest's contact: the grid square the station sends counts once
// on each band; without one the contact earns nothing.
inline std::optional<Credit> gridContact(const Qso& q, double points)
{
    const QString square = americasscorers::gridSquare(q.grid);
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
        if (!americasscorers::wve(own.where) && !americasscorers::wve(q.where))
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

} // namespace worldvhfscorers
