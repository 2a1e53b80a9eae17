#pragma once
// Scorers of the RTTY contests of the teleprinter societies, of the
// contests of Radio Amateurs of Canada and of the Ukrainian DX DIGI
// Contest, written from the sponsors'
// published rules alone, in the form of DxScorers.h: each takes the own
// station and a log and gives per contact the points, the new multipliers
// and whether it is a dupe, and the log's points, multipliers and score.
// Each scorer names the rules it follows.
#include "DxScorers.h"

namespace digiscorers {

using dxscorers::Credit;
using dxscorers::isIn;
using dxscorers::Mode;
using dxscorers::Own;
using dxscorers::Qso;
using dxscorers::Result;
using dxscorers::up;

// The countries whose call areas the RTTY contests count as multipliers of
// their own, by the names of the station table.
inline bool callAreaCountry(const Qso& q)
{
    return isIn(q.where.dxcc, {"United States", "Canada", "Japan", "Australia"});
}

inline QString callAreaMultiplier(const Qso& q)
{
    return QStringLiteral("area ") + q.band + u' ' + q.where.dxcc + u' ' + QString::number(dxscorers::callArea(q.call));
}

inline QString countryMultiplier(const Qso& q) { return QStringLiteral("country ") + q.band + u' ' + q.where.dxcc; }

// The country and, in W, VE, JA and VK, the call area too; a maritime
// mobile station neither.
inline void countryAndCallArea(const Qso& q, Credit& c)
{
    if (dxscorers::maritime(q.call))
        return;
    c.multipliers.push_back({countryMultiplier(q), 1});
    if (callAreaCountry(q))
        c.multipliers.push_back({callAreaMultiplier(q), 1});
}

inline bool rttyOn80To10(const Qso& q)
{
    return q.mode == Mode::Rtty && isIn(q.band, {"80", "40", "20", "15", "10"});
}

// ---- BARTG HF RTTY: the rules of the British Amateur Radio Teleprinter Group ------

// RTTY on 80 to 10 m, a station once per band, each contact 1 point. All
// DXCC countries (JA, W, VE and VK among them) and all JA, W, VE and VK
// call areas count once per band; the continents once in the contest.
// Score: points x countries and areas x continents.
inline Result bartg(const Own&, const std::vector<Qso>& log)
{
    QSet<QString> continents;
    Result r = dxscorers::scoreBy(log, dxscorers::onBand, [&](const Qso& q) -> std::optional<Credit> {
        if (!rttyOn80To10(q))
            return std::nullopt;
        continents.insert(q.where.continent);
        Credit c{1};
        countryAndCallArea(q, c);
        return c;
    });
    r.score = r.points * r.multipliers * double(continents.size());
    return r;
}

// ---- SARTG WW RTTY: the rules of the Scandinavian Amateur Radio Teleprinter Group --

// RTTY on 80 to 10 m, a station once per band. The own country 5 points,
// other countries of the own continent 10, other continents 15. Each DXCC
// country on each band (Australia, Canada, Japan and the USA among them)
// and each call area of VK, VE, JA and W on each band.
inline Result sartg(const Own& own, const std::vector<Qso>& log)
{
    return dxscorers::scoreBy(log, dxscorers::onBand, [&](const Qso& q) -> std::optional<Credit> {
        if (!rttyOn80To10(q))
            return std::nullopt;
        Credit c{q.where.dxcc == own.where.dxcc                 ? 5.0
                 : q.where.continent == own.where.continent     ? 10.0
                                                                : 15.0};
        countryAndCallArea(q, c);
        return c;
    });
}

// ---- JARTS WW RTTY: the rules of the Japanese Amateur Radio Teleprinter Society (2015) --

// RTTY (Baudot) on 80 to 10 m, a station once per band. 2 points within
// the own continent, 3 outside it. Each DXCC entity except JA, W, VE and VK
// (mainland) and each call area of JA, W, VE and VK, once per band; the
// own entity and call area count too. A maritime mobile station 2 points
// wherever it is and no multiplier (the JARL's rules of the contest, which
// the 2015 rules do not speak of).
inline Result jarts(const Own& own, const std::vector<Qso>& log)
{
    return dxscorers::scoreBy(log, dxscorers::onBand, [&](const Qso& q) -> std::optional<Credit> {
        if (!rttyOn80To10(q))
            return std::nullopt;
        if (dxscorers::maritime(q.call))
            return Credit{2};
        Credit c{q.where.continent == own.where.continent ? 2.0 : 3.0};
        c.multipliers.push_back({callAreaCountry(q) ? callAreaMultiplier(q) : countryMultiplier(q), 1});
        return c;
    });
}

// ---- RAC Canada Day and Canada Winter: the rules of Radio Amateurs of Canada ---------

inline bool racOfficial(const QString& call) { return up(call).split(u'/').first().endsWith(QLatin1String("RAC")); }

// CW and phone on 160 to 2 m, a station once per band and mode. Stations in
// Canada and VE0s 10 points, RAC official stations 20, stations outside
// Canada 2. The 13 provinces and territories (NS QC ON MB SK AB BC NT NB NL
// NU YT PE), as the Canadian stations send them, once per band and mode.
inline Result rac(const Own&, const std::vector<Qso>& log)
{
    return dxscorers::scoreBy(log, dxscorers::onBandAndMode, [&](const Qso& q) -> std::optional<Credit> {
        if (q.mode == Mode::Rtty || !isIn(q.band, {"160", "80", "40", "20", "15", "10", "6", "2"}))
            return std::nullopt;
        const bool canada = q.where.dxcc == QLatin1String("Canada") || up(q.call).startsWith(QLatin1String("VE0"));
        Credit c{canada && racOfficial(q.call) ? 20.0 : canada ? 10.0 : 2.0};
        const QString sent = up(q.qth);
        if (canada && isIn(sent, {"NS", "QC", "ON", "MB", "SK", "AB", "BC", "NT", "NB", "NL", "NU", "YT", "PE"}))
            c.multipliers.push_back({QStringLiteral("province ") + q.band + u' ' +
                                         (q.mode == Mode::Cw ? QStringLiteral("CW ") : QStringLiteral("PH ")) + sent,
                                     1});
        return c;
    });
}

// ---- Ukrainian DX DIGI: the rules of the UARL and the Ukrainian Contest Club -----------

inline bool ukrainianOblast(const QString& s)
{
    return isIn(up(s), {"VI", "VO", "LU", "DN", "ZH", "ZA", "ZP", "KO", "KI", "KR", "LV", "NI", "OD", "PO",
                        "RI", "DO", "IF", "SU", "TE", "HA", "HE", "HM", "CH", "CR", "CN", "KV", "SL"});
}

// RTTY and PSK63 on 80 to 10 m; a station twice per band, once in each
// mode. Outside Ukraine: the own continent 1 point, other continents 3,
// Ukraine 5 from Europe and 10 from elsewhere; a Ukrainian station scores
// 1 for a Ukrainian station, the rest as the others do. A /MM station 5
// points and no multiplier. Every contact on 80 m doubled. Each DXCC
// country and each of the 27 oblasts once per band and mode.
inline Result ukrainianDigi(const Own& own, const std::vector<Qso>& log)
{
    return dxscorers::scoreBy(log, dxscorers::onBandAndMode, [&](const Qso& q) -> std::optional<Credit> {
        if ((q.mode != Mode::Rtty && q.mode != Mode::Psk) || !isIn(q.band, {"80", "40", "20", "15", "10"}))
            return std::nullopt;
        const bool ukraine = q.where.dxcc == QLatin1String("Ukraine");
        const bool maritime = dxscorers::maritime(q.call);
        double points = maritime  ? 5
                        : ukraine ? (own.where.dxcc == QLatin1String("Ukraine")    ? 1
                                     : own.where.continent == QLatin1String("EU") ? 5
                                                                                  : 10)
                        : q.where.continent == own.where.continent ? 1
                                                                   : 3;
        if (q.band == QLatin1String("80"))
            points *= 2;
        Credit c{points};
        if (maritime)
            return c;
        const QString bandMode = q.band + (q.mode == Mode::Psk ? QStringLiteral(" PSK ") : QStringLiteral(" RTTY "));
        c.multipliers.push_back({QStringLiteral("country ") + bandMode + q.where.dxcc, 1});
        if (ukraine && ukrainianOblast(q.info))
            c.multipliers.push_back({QStringLiteral("oblast ") + bandMode + up(q.info), 1});
        return c;
    });
}

} // namespace digiscorers
