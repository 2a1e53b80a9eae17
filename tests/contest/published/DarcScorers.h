#pragma once
// Scorers of more European societies' contests, written from the sponsors'
// published rules alone, to check the program by; the same form as
// DxScorers.h (the own station and a log in, per contact the points, the
// new multipliers and the dupe mark out, and the log's score). Each scorer
// names the rules it follows.
#include "DxScorers.h"

namespace eu3scorers {

using dxscorers::Credit;
using dxscorers::isIn;
using dxscorers::Mode;
using dxscorers::Own;
using dxscorers::Qso;
using dxscorers::Result;
using dxscorers::up;

inline const char* modeName(Mode m) { return m == Mode::Cw ? "CW" : m == Mode::Phone ? "SSB" : "other"; }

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

// ---- DARC 10m-Contest and XMAS-Contest: the DARC's rules (2024/2025) ------------

// A DOK as a German member station sends it ("P33", the special "75JD");
// "NM", sent by the stations outside the DARC, is none.
inline bool dok(const QString& text)
{
    const QString t = up(text);
    if (t.isEmpty() || t == QLatin1String("NM"))
        return false;
    bool letter = false;
    for (QChar ch : t) {
        if (ch.isLetter())
            letter = true;
        else if (!ch.isDigit())
            return false;
    }
    return letter;
}

// 10 m, CW and SSB; each station once in each mode. 1 point a contact.
// Each WAE country / DXCC entity and each DOK (not "NM") once in each mode.
// A /MM station is in no country.
inline Result darc10m(const Own&, const std::vector<Qso>& log)
{
    const auto key = [](const Qso& q) { return up(q.call) + u'|' + modeName(q.mode); };
    return dxscorers::scoreBy(log, key, [&](const Qso& q) -> std::optional<Credit> {
        if (q.band != QLatin1String("10") || (q.mode != Mode::Cw && q.mode != Mode::Phone))
            return std::nullopt;
        Credit c{1};
        if (!dxscorers::maritime(q.call))
            c.multipliers.push_back({QStringLiteral("country ") + modeName(q.mode) + u' ' + q.where.wae, 1});
        if (q.where.dxcc == QLatin1String("Germany") && dok(q.info))
            c.multipliers.push_back({QStringLiteral("DOK ") + modeName(q.mode) + u' ' + up(q.info), 1});
        return c;
    });
}

// 80 and 40 m, CW and SSB; each station once on 80 m and once on 40 m (in
// the mixed class once on each band in each mode). 1 point a contact. Each
// DOK (not "NM") and each prefix once per band (in the mixed class per band
// and mode).
inline Result darcXmas(const Own&, const std::vector<Qso>& log)
{
    return dxscorers::scoreBy(log, dxscorers::onBandAndMode, [&](const Qso& q) -> std::optional<Credit> {
        if (!isIn(q.band, {"80", "40"}) || (q.mode != Mode::Cw && q.mode != Mode::Phone))
            return std::nullopt;
        const QString where = q.band + u' ' + modeName(q.mode) + u' ';
        Credit c{1, {{QStringLiteral("prefix ") + where + dxscorers::wpxPrefix(q.call), 1}}};
        if (q.where.dxcc == QLatin1String("Germany") && dok(q.info))
            c.multipliers.push_back({QStringLiteral("DOK ") + where + up(q.info), 1});
        return c;
    });
}

// ---- Russian 160 Meter Contest: the rules of the TopBand DX Club, the Russian
// Contest Club and the Radio magazine (2020; the multipliers as the 2017 text
// gives them, "the same as in previous years") ------------------------------------

// Russia: European and Asiatic Russia and Kaliningrad (its points as
// European Russia's).
inline bool russian(const dxscorers::Where& w)
{
    return isIn(w.dxcc, {"European Russia", "Asiatic Russia", "Kaliningrad"});
}

// An oblast as a Russian station sends it: two letters (the list is not at
// hand).
inline bool oblast(const QString& text)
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
    const bool ownRussian = russian(own.where);
    return dxscorers::scoreBy(log, dxscorers::onBandAndMode, [&](const Qso& q) -> std::optional<Credit> {
        if (q.band != QLatin1String("160") || (q.mode != Mode::Cw && q.mode != Mode::Phone))
            return std::nullopt;
        const bool ru = russian(q.where);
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
        if (ru && oblast(q.info))
            c.multipliers.push_back({QStringLiteral("oblast ") + up(q.info), 1});
        return c;
    });
}

} // namespace eu3scorers
