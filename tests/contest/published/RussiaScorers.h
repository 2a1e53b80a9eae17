#pragma once
// Scorers of the Russian contests,
// written from the sponsors' published rules alone, to check the program
// by; the same form as DxScorers.h (the own station and a log in, per
// contact the points, the new multipliers and the dupe mark out, and the
// log's score). Each scorer names the rules it follows.
#include "DxScorers.h"

namespace russiascorers {

using dxscorers::Credit;
using dxscorers::isIn;
using dxscorers::Mode;
using dxscorers::Own;
using dxscorers::Qso;
using dxscorers::Result;
using dxscorers::up;
using dxscorers::Where;

inline bool cwOrPhone(const Qso& q) { return q.mode == Mode::Cw || q.mode == Mode::Phone; }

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

// ---- Russian 160 Meter Contest: the rules of the TopBand DX Club, the Russian

// Contest Club and the Radio magazine (2020; the multipliers as the 2017 text
// gives them, "the same as in previous years") ------------------------------------

// Russia: European and Asiatic Russia and Kaliningrad (its points as
// European Russia's).
inline bool russian160Station(const dxscorers::Where& w)
{
    return isIn(w.dxcc, {"European Russia", "Asiatic Russia", "Kaliningrad"});
}

// An oblast as a Russian station sends it: two letters (the list is not at
// hand).
inline bool russian160Oblast(const QString& text)
{
    const QString t = up(text);
    return t.size() == 2 && t.at(0).isLetter() && t.at(1).isLetter();
}

// 160 m, CW and SSB; a station once in each mode. From outside Russia: a
// Russian station 10 points, the own DXCC entity 2, the own continent 3,
// another continent 5. From Russia: a Russian station 2 on the own
// continent, 5 on the other; another entity 3 on the own continent, 5 on
// another. SSB contacts count twice. Each DXCC entity and each oblast once,
// whatever the mode. A /MM station is in no entity.
inline Result russian160(const Own& own, const std::vector<Qso>& log)
{
    const bool ownRussian = russian160Station(own.where);
    return dxscorers::scoreBy(log, dxscorers::onBandAndMode, [&](const Qso& q) -> std::optional<Credit> {
        if (q.band != QLatin1String("160") || (q.mode != Mode::Cw && q.mode != Mode::Phone))
            return std::nullopt;
        const bool ru = russian160Station(q.where);
        const bool sameContinent = q.where.continent == own.where.continent;
        double points = ownRussian ? (ru ? (sameContinent ? 2 : 5) : (sameContinent ? 3 : 5))
                        : ru                            ? 10
                        : q.where.dxcc == own.where.dxcc ? 2
                        : sameContinent                  ? 3
                                                         : 5;
        if (q.mode == Mode::Phone)
            points *= 2;
        Credit c{points};
        if (!dxscorers::maritime(q.call))
            c.multipliers.push_back({QStringLiteral("entity ") + q.where.dxcc, 1});
        if (ru && russian160Oblast(q.info))
            c.multipliers.push_back({QStringLiteral("oblast ") + up(q.info), 1});
        return c;
    });
}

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

} // namespace russiascorers
