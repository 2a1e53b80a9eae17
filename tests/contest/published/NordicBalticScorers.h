#pragma once
// Scorers of more clubs' and societies' contests, written from the
// sponsors' published rules alone, to check the program by; the same form
// as DxScorers.h (the own station and a log in, per contact the points,
// the new multipliers and the dupe mark out, and the log's score). Each
// scorer names the rules it follows.
#include "DxScorers.h"
#include "DarcScorers.h"

namespace clubscorers {

using dxscorers::Credit;
using dxscorers::isIn;
using dxscorers::Mode;
using dxscorers::Own;
using dxscorers::Qso;
using dxscorers::Result;
using dxscorers::up;

// ---- OK DX RTTY Contest: the Czech Radio Club's rules (crk.cz, okrtty.crk.cz) --------

// RTTY on 80, 40, 20, 15 and 10 m. On 10, 15 and 20 m a contact within the
// own continent 1 point, outside it 2; on 40 and 80 m 3 and 6. Stations
// outside OK/OL count the DXCC countries and the OK stations on each band,
// OK/OL stations the DXCC countries on each band. The rules name no repeat
// of a station on a band: once per band, as the multipliers count. The CQ
// zone sent counts nothing. A /MM station is in no country.
inline Result okDxRtty(const Own& own, const std::vector<Qso>& log)
{
    const bool ownOk = own.where.dxcc == QLatin1String("Czech Republic");
    return dxscorers::scoreBy(log, dxscorers::onBand, [&](const Qso& q) -> std::optional<Credit> {
        if (q.mode != Mode::Rtty || !isIn(q.band, {"80", "40", "20", "15", "10"}))
            return std::nullopt;
        const bool sameContinent = q.where.continent == own.where.continent;
        Credit c{isIn(q.band, {"80", "40"}) ? (sameContinent ? 3.0 : 6.0) : (sameContinent ? 1.0 : 2.0)};
        if (dxscorers::maritime(q.call))
            return c;
        c.multipliers.push_back({QStringLiteral("country ") + q.band + u' ' + q.where.dxcc, 1});
        if (!ownOk && q.where.dxcc == QLatin1String("Czech Republic"))
            c.multipliers.push_back({QStringLiteral("OK station ") + q.band + u' ' + up(q.call), 1});
        return c;
    });
}

// ---- Mexico RTTY International Contest: the FMRE's rules (2008, 2010) -------------------

// A Mexican state as a Mexican station sends it: the rules give no list of
// the abbreviations, so two to four letters are one, as a Serbian county is
// in the YU DX Contest.
inline bool mexicanState(const QString& text) { return eu3scorers::serbianCounty(text); }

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

// ---- TOEC WW Grid Contest: the Top of Europe Contesters' rules (2007) --------------------

// The grid field ("JP") of the grid square a station sends ("599 JP73": two
// letters and two figures); "" when it sent none.
inline QString gridField(const QString& text)
{
    const QString t = up(text);
    if (t.size() < 4 || !isIn(t.left(1), {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O",
                                         "P", "Q", "R"}) ||
        !isIn(t.mid(1, 1), {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R"}) ||
        !t[2].isDigit() || !t[3].isDigit())
        return {};
    return t.left(2);
}

// CW on 160 to 80 m and 40 to 10 m (no WARC bands), a station once per
// band; the exchange RST and the grid square. A fixed station scores a
// contact within the own continent (the own country too) 1 point, outside
// it 3, a contact with a mobile station (/M and /MM) 3. Each grid field once
// per band. A contact without its grid square is not complete.
inline Result toecGrid(const Own& own, const std::vector<Qso>& log)
{
    return dxscorers::scoreBy(log, dxscorers::onBand, [&](const Qso& q) -> std::optional<Credit> {
        if (q.mode != Mode::Cw || !isIn(q.band, {"160", "80", "40", "20", "15", "10"}))
            return std::nullopt;
        const QString field = gridField(q.grid);
        if (field.isEmpty())
            return std::nullopt;
        const QString call = up(q.call);
        const bool mobile = call.endsWith(QLatin1String("/M")) || call.endsWith(QLatin1String("/MM"));
        return Credit{mobile || q.where.continent != own.where.continent ? 3.0 : 1.0,
                      {{QStringLiteral("field ") + q.band + u' ' + field, 1}}};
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

// ---- Baltic Contest: the Lithuanian Radio Sports Federation's rules (2024) ---------------

inline bool balticState(const dxscorers::Where& w) { return isIn(w.dxcc, {"Estonia", "Latvia", "Lithuania"}); }

// 80 m, CW and SSB; each station once in SSB and once in CW. Participants in
// Estonia, Latvia and Lithuania: a contact with Europe 1 point, with
// another continent 2. Participants in Europe: a contact with ES, YL, LY 10
// points, with another participant 1. Participants outside Europe: ES, YL,
// LY 20 points, another participant 1. Contacts with Russia and Belarus are
// not counted. The final score is the sum of the points: no multipliers.
inline Result baltic(const Own& own, const std::vector<Qso>& log)
{
    const bool ownBaltic = balticState(own.where);
    // A contact off 80 m is no contact of the contest: it leaves the station
    // to be worked there.
    const auto onceInEachMode = [](const Qso& q) {
        return up(q.call) + (q.mode == Mode::Cw ? "|CW" : q.mode == Mode::Phone ? "|PH" : "|RY") +
               (q.band == QLatin1String("80") ? QString() : u'|' + q.band);
    };
    Result r = dxscorers::scoreBy(log, onceInEachMode, [&](const Qso& q) -> std::optional<Credit> {
        if (q.band != QLatin1String("80") || (q.mode != Mode::Cw && q.mode != Mode::Phone) ||
            isIn(q.where.dxcc, {"European Russia", "Asiatic Russia", "Kaliningrad", "Belarus"}))
            return std::nullopt;
        if (ownBaltic)
            return Credit{q.where.continent == QLatin1String("EU") ? 1.0 : 2.0};
        if (balticState(q.where))
            return Credit{own.where.continent == QLatin1String("EU") ? 10.0 : 20.0};
        return Credit{1};
    });
    r.score = r.points;
    return r;
}

} // namespace clubscorers
