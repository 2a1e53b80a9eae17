#pragma once
// Scorers of the contests of the Nordic and Baltic countries,
// written from the sponsors' published rules alone, to check the program
// by; the same form as DxScorers.h (the own station and a log in, per
// contact the points, the new multipliers and the dupe mark out, and the
// log's score). Each scorer names the rules it follows.
#include "DxScorers.h"

#include <QRegularExpression>

namespace nordicbalticscorers {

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

// Two capital letters (A to Z), else "".
inline QString twoLetters(const QString& text)
{
    static const QRegularExpression kTwo(QStringLiteral("^[A-Z]{2}$"));
    const QString t = up(text);
    return kTwo.match(t).hasMatch() ? t : QString();
}

// ---- NRAU-Baltic Contest: the NRAU's rules (nrau.net, the current page; 2013) ---------

// The countries of the contest: Estonia, Svalbard, Jan Mayen, Norway,
// Lithuania, Finland, Aland, Market Reef, Greenland, the Faroes, Denmark,
// Sweden, Iceland and Latvia (ES, JW, JX, LA, LY, OH, OH0, OJ0, OX, OY, OZ,
// SM, TF, YL).
inline bool nordicOrBaltic(const Where& w)
{
    return isIn(w.dxcc, {"Estonia", "Svalbard", "Jan Mayen", "Norway", "Lithuania", "Finland", "Aland Islands",
                         "Market Reef", "Greenland", "Faroe Islands", "Denmark", "Sweden", "Iceland", "Latvia"});
}

// 80 and 40 m; the CW and the SSB part are contests of their own. The
// stations of those countries work each other, a station once per band in
// each part, 2 points a contact; a contact with a station elsewhere earns
// nothing (and a station elsewhere sends no region). Each station sends
// its serial and the two letters of its amt, fylke, län, province or
// region; each of those is a multiplier once per band (and part). Score:
// points x multipliers.
inline Result nrauBaltic(const dxscorers::Own&, const std::vector<Qso>& log)
{
    return dxscorers::scoreBy(log, dxscorers::onBandAndMode, [&](const Qso& q) -> std::optional<Credit> {
        if (!isIn(q.band, {"80", "40"}) || (q.mode != Mode::Cw && q.mode != Mode::Phone) || !nordicOrBaltic(q.where))
            return std::nullopt;
        Credit c{2};
        const QString part = q.mode == Mode::Cw ? QStringLiteral(" CW ") : QStringLiteral(" PH ");
        if (const QString region = twoLetters(q.info); !region.isEmpty())
            c.multipliers.push_back({QStringLiteral("region ") + q.band + part + region, 1});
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

} // namespace nordicbalticscorers
