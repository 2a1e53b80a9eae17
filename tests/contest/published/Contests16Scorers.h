#pragma once
// Scorers of more shipped RTTY contests, written from the sponsors'
// published rules alone, to check the program by; the same form as
// DxScorers.h (the own station and a log in, per contact the points, the
// new multipliers and the dupe mark out, and the log's score). Each scorer
// names the rules it follows.
#include "RsgbScorers.h"
#include "DxScorers.h"

#include <QRegularExpression>

namespace contests16scorers {

using dxscorers::isIn;
using dxscorers::Mode;
using dxscorers::Qso;
using dxscorers::up;
using dxscorers::Where;

// ---- SCC RTTY Championship: the Slovenia Contest Club's rules (2016; the
// points as the club's rules of 1998 on, quoted by their author in 2007) ------

// The countries whose call areas count apart: the USA, Canada, Australia,
// New Zealand, South Africa, Japan and Brazil (W, VE, VK, ZL, ZS, JA, PY).
// Argentina's provinces and Asiatic Russia's oblasts count apart as well,
// but a call does not tell them; these logs work none.
inline bool countsByCallArea(const Where& w)
{
    return isIn(w.dxcc, {"United States", "Canada", "Australia", "New Zealand", "South Africa", "Japan", "Brazil"});
}

// RTTY on 80, 40, 20, 15 and 10 m, a station once per band. 1 point within
// the own DXCC or WAE country, in those countries within the own call area;
// 2 between call areas of one of them and between countries of one
// continent; 3 between continents. Each station sends its report and the
// year of its first licence, four digits; each year is a multiplier once
// per band. Score: points x multipliers.
inline dxscorers::Result sccRtty(const dxscorers::Own& own, const std::vector<Qso>& log)
{
    static const QRegularExpression kYear(QStringLiteral("^(19|20)[0-9]{2}$"));
    return dxscorers::scoreBy(log, dxscorers::onBand, [&](const Qso& q) -> std::optional<dxscorers::Credit> {
        if (!isIn(q.band, {"80", "40", "20", "15", "10"}) || q.mode != Mode::Rtty)
            return std::nullopt;
        double points = 3;
        if (q.where.wae == own.where.wae)
            points = countsByCallArea(q.where) && dxscorers::callArea(q.call) != dxscorers::callArea(own.call) ? 2 : 1;
        else if (q.where.continent == own.where.continent)
            points = 2;
        dxscorers::Credit c{points};
        if (const QString year = up(q.info); kYear.match(year).hasMatch())
            c.multipliers.push_back({QStringLiteral("year ") + q.band + u' ' + year, 1});
        return c;
    });
}

// ---- UK DX RTTY Contest: the contest's rules (2012, the last held), as
// contestcalendar.com gives them ----------------------------------------------------------

// RTTY on 80, 40, 20, 15 and 10 m, a station once per band, everyone
// working everyone. A station outside the UK scores 5 points a contact with
// a UK station; otherwise 1 point within the own country, 2 within the own
// continent, 3 between continents. UK stations send their area code (taken
// here as the two letters of the RSGB's districts, the UK as the RSGB
// counts it, with the Crown Dependencies), the others a serial. Each DXCC
// country and each UK area is a multiplier once per band. Score: points x
// multipliers.
inline dxscorers::Result ukDxRtty(const dxscorers::Own& own, const std::vector<Qso>& log)
{
    const bool ownInUk = contests13bscorers::ukAndCrownDependencies(own.where);
    return dxscorers::scoreBy(log, dxscorers::onBand, [&](const Qso& q) -> std::optional<dxscorers::Credit> {
        if (!isIn(q.band, {"80", "40", "20", "15", "10"}) || q.mode != Mode::Rtty)
            return std::nullopt;
        const bool inUk = contests13bscorers::ukAndCrownDependencies(q.where);
        dxscorers::Credit c{!ownInUk && inUk                            ? 5.0
                            : q.where.dxcc == own.where.dxcc             ? 1.0
                            : q.where.continent == own.where.continent ? 2.0
                                                                       : 3.0};
        c.multipliers.push_back({QStringLiteral("country ") + q.band + u' ' + q.where.dxcc, 1});
        if (const QString area = contests13bscorers::ukDistrict(q.info); inUk && !area.isEmpty())
            c.multipliers.push_back({QStringLiteral("area ") + q.band + u' ' + area, 1});
        return c;
    });
}

// ---- Aegean RTTY Contest: the Aegean DX Group's rules (2015) -------------------------

// RTTY on 80, 40, 20, 15 and 10 m, a station once per band, everyone
// working everyone. On 20, 15 and 10 m 1 point within the own continent
// and 2 outside it; on 40 and 80 m 3 and 6. A contact with a QRP station
// (signing /QRP) counts twice its points, one with a station whose prefix
// is SV5, SV8 or SV9 three times. No multipliers: the score is the points;
// the bonuses and penalty at the total (a station off the mains, the own
// QRP entry, a call outside the ITU's) are no part of it here.
inline dxscorers::Result aegeanRtty(const dxscorers::Own& own, const std::vector<Qso>& log)
{
    dxscorers::Result r = dxscorers::scoreBy(log, dxscorers::onBand, [&](const Qso& q) -> std::optional<dxscorers::Credit> {
        const bool low = isIn(q.band, {"80", "40"});
        if ((!low && !isIn(q.band, {"20", "15", "10"})) || q.mode != Mode::Rtty)
            return std::nullopt;
        const bool ownContinent = q.where.continent == own.where.continent;
        double points = low ? (ownContinent ? 3 : 6) : (ownContinent ? 1 : 2);
        const QString call = up(q.call);
        if (call.endsWith(QLatin1String("/QRP")))
            points *= 2;
        if (call.startsWith(QLatin1String("SV5")) || call.startsWith(QLatin1String("SV8")) ||
            call.startsWith(QLatin1String("SV9")))
            points *= 3;
        return dxscorers::Credit{points};
    });
    r.score = r.points;
    return r;
}

} // namespace contests16scorers
