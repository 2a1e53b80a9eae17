#pragma once
// Scorers of the Latin American societies' and clubs' contests,
// written from the sponsors' published rules alone, to check the program
// by; the same form as DxScorers.h (the own station and a log in, per
// contact the points, the new multipliers and the dupe mark out, and the
// log's score). Each scorer names the rules it follows.
#include "SoutheastEuropeScorers.h"
#include "DxScorers.h"

namespace latinamericascorers {

using dxscorers::Credit;
using dxscorers::isIn;
using dxscorers::Mode;
using dxscorers::Own;
using dxscorers::Qso;
using dxscorers::Result;
using dxscorers::up;

// ---- GACW WWSA CW DX Contest: the Grupo Argentino de CW's rules (the revision

// of March 2019) ----------------------------------------------------------------

// CW on 80, 40, 20, 15 and 10 m, a station once per band, everyone working
// everyone. 0 points within the own country (the contact still counts its
// zone and country), 1 between countries of one continent, 3 between
// continents; a station outside South America scores 5 points a contact
// with a South American station. Every station sends its report and CQ
// zone. Each CQ zone and each country (the DXCC and WAE lists) is a
// multiplier once per band. Score: points x multipliers.
inline dxscorers::Result wwsaCw(const dxscorers::Own& own, const std::vector<Qso>& log)
{
    const bool ownInSouthAmerica = own.where.continent == QLatin1String("SA");
    return dxscorers::scoreBy(log, dxscorers::onBand, [&](const Qso& q) -> std::optional<dxscorers::Credit> {
        if (!isIn(q.band, {"80", "40", "20", "15", "10"}) || q.mode != Mode::Cw)
            return std::nullopt;
        const bool inSouthAmerica = q.where.continent == QLatin1String("SA");
        dxscorers::Credit c{q.where.wae == own.where.wae                     ? 0.0
                            : !ownInSouthAmerica && inSouthAmerica           ? 5.0
                            : q.where.continent == own.where.continent       ? 1.0
                                                                             : 3.0};
        if (const int zone = dxscorers::number(q.info, 1, 40))
            c.multipliers.push_back({QStringLiteral("zone %1 %2").arg(q.band).arg(zone), 1});
        c.multipliers.push_back({QStringLiteral("country ") + q.band + u' ' + q.where.wae, 1});
        return c;
    });
}

// ---- CVA DX Contest: the rules of 2025, as contestcalendar.com gives them -------------

// The 27 units of Brazil whose two letters a Brazilian station sends: the
// 26 states and the Federal District.
inline bool brazilianState(const QString& text)
{
    return isIn(dxscorers::up(text),
                {"AC", "AL", "AP", "AM", "BA", "CE", "DF", "ES", "GO", "MA", "MT", "MS", "MG", "PA",
                                      "PB", "PR", "PE", "PI", "RJ", "RN", "RS", "RO", "RR", "SC", "SP", "SE", "TO"});
}

// 160, 80, 40, 20, 15 and 10 m, a station once per band; the CW and the SSB
// weekend each a contest of its own. A Brazilian station sends its state, a
// military one "MIL", any other station its continent. 2 points within the
// own country, 3 between countries of one continent, 4 between continents.
// Each Brazilian state is a multiplier once per band, each DXCC country
// once. Score: points x multipliers.
inline dxscorers::Result cvaDx(const dxscorers::Own& own, const std::vector<Qso>& log)
{
    return dxscorers::scoreBy(log, dxscorers::onBand, [&](const Qso& q) -> std::optional<dxscorers::Credit> {
        if (!isIn(q.band, {"160", "80", "40", "20", "15", "10"}) || (q.mode != Mode::Cw && q.mode != Mode::Phone))
            return std::nullopt;
        dxscorers::Credit c{q.where.dxcc == own.where.dxcc               ? 2.0
                            : q.where.continent == own.where.continent ? 3.0
                                                                       : 4.0};
        if (q.where.dxcc == QLatin1String("Brazil") && brazilianState(q.info))
            c.multipliers.push_back({QStringLiteral("state ") + q.band + u' ' + dxscorers::up(q.info), 1});
        c.multipliers.push_back({QStringLiteral("country ") + q.where.dxcc, 1});
        return c;
    });
}

// ---- Venezuelan Independence Day Contest: the Radio Club Venezolano's rules (1997, 2000) --

// The YV call area of a Venezuelan call ("YV5ABC" 5, "YW4ABC" 4): the digit
// after its two letters.
inline QString yvCallArea(const QString& call)
{
    const QString c = up(call);
    return c.size() > 2 && c[2].isDigit() ? QString(c[2]) : QString();
}

// 160 to 10 m, CW or SSB. A contact within the same country 1 point,
// between countries of one continent 3, between continents 5. One
// multiplier for each YV call area on each band, one for each country
// (the DXCC list, the own included) on each band. A station once per band
// (the rules name no repeat). A /MM station is in no country.
inline Result venezuela(const Own& own, const std::vector<Qso>& log)
{
    return dxscorers::scoreBy(log, dxscorers::onBand, [&](const Qso& q) -> std::optional<Credit> {
        if ((q.mode != Mode::Cw && q.mode != Mode::Phone) || !isIn(q.band, {"160", "80", "40", "20", "15", "10"}))
            return std::nullopt;
        Credit c{q.where.dxcc == own.where.dxcc             ? 1.0
                 : q.where.continent == own.where.continent ? 3.0
                                                            : 5.0};
        if (dxscorers::maritime(q.call))
            return c;
        c.multipliers.push_back({QStringLiteral("country ") + q.band + u' ' + q.where.dxcc, 1});
        if (q.where.dxcc == QLatin1String("Venezuela") && !yvCallArea(q.call).isEmpty())
            c.multipliers.push_back({QStringLiteral("YV area ") + q.band + u' ' + yvCallArea(q.call), 1});
        return c;
    });
}

// ---- Mexico RTTY International Contest: the FMRE's rules (2008, 2010) -------------------

// A Mexican state as a Mexican station sends it: the rules give no list of
// the abbreviations, so two to four letters are one, as a Serbian county is
// in the YU DX Contest.
inline bool mexicanState(const QString& text) { return southeasteuropescorers::serbianCounty(text); }

// Baudot RTTY on 3.5 to 28 MHz without the WARC bands. A contact in the
// same country 2 points, in a different country 3, with any XE station 4.
// Each Mexican state and the Distrito Federal (32) and each DXCC country in
// each band worked; Mexico does not count as a DXCC country. A station
// once per band (the rules name no repeat). A /MM station is in no country.
inline Result mexicoRtty(const Own& own, const std::vector<Qso>& log)
{
    return dxscorers::scoreBy(log, dxscorers::onBand, [&](const Qso& q) -> std::optional<Credit> {
        if (q.mode != Mode::Rtty || !isIn(q.band, {"80", "40", "20", "15", "10"}))
            return std::nullopt;
        const bool xe = q.where.dxcc == QLatin1String("Mexico");
        Credit c{xe ? 4.0 : q.where.dxcc == own.where.dxcc ? 2.0 : 3.0};
        if (dxscorers::maritime(q.call))
            return c;
        if (!xe)
            c.multipliers.push_back({QStringLiteral("country ") + q.band + u' ' + q.where.dxcc, 1});
        else if (mexicanState(q.info))
            c.multipliers.push_back({QStringLiteral("state ") + q.band + u' ' + up(q.info), 1});
        return c;
    });
}

} // namespace latinamericascorers
