#pragma once
// Scorers of more clubs' and societies' contests, written from the
// sponsors' published rules alone, to check the program by; the same form
// as DxScorers.h (the own station and a log in, per contact the points, the
// new multipliers and the dupe mark out, and the log's score). Each scorer
// names the rules it follows.
#include "DxScorers.h"

#include <QRegularExpression>

namespace contests15scorers {

using dxscorers::Credit;
using dxscorers::isIn;
using dxscorers::Mode;
using dxscorers::Qso;
using dxscorers::Result;
using dxscorers::up;
using dxscorers::Where;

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

// ---- SKCC Weekend Sprintathon: the SKCC's rules of the Weekend Sprint (2009, 2010) -------

// CW on 160, 80, 40, 20, 15 and 10 m (no WARC bands). Every station works
// every station, a station once per band, 1 point a contact. Each state,
// province or country (SPC) is a multiplier once in the event: the state a
// US station sends (Alaska and Hawaii are states), the province a Canadian
// station sends, the DXCC country of any other station. Score: points x
// SPCs; the bonuses for members whose number ends in a letter are no part
// of it here.
inline Result skccSprintathon(const dxscorers::Own&, const std::vector<Qso>& log)
{
    return dxscorers::scoreBy(log, dxscorers::onBand, [&](const Qso& q) -> std::optional<Credit> {
        if (!isIn(q.band, {"160", "80", "40", "20", "15", "10"}) || q.mode != Mode::Cw)
            return std::nullopt;
        Credit c{1};
        if (isIn(q.where.dxcc, {"United States", "Alaska", "Hawaii", "Canada"})) {
            if (const QString spc = up(q.info); dxscorers::fiftyStates(spc) || dxscorers::canadianProvince(spc))
                c.multipliers.push_back({QStringLiteral("spc ") + spc, 1});
        } else if (!dxscorers::maritime(q.call)) {
            c.multipliers.push_back({QStringLiteral("spc ") + q.where.dxcc, 1});
        }
        return c;
    });
}

} // namespace contests15scorers
