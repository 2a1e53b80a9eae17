#pragma once
// Scorers of the RTTY and digital-mode clubs' contests,
// written from the sponsors' published rules alone, to check the program
// by; the same form as DxScorers.h (the own station and a log in, per
// contact the points, the new multipliers and the dupe mark out, and the
// log's score). Each scorer names the rules it follows.
#include "RsgbScorers.h"
#include "DxScorers.h"

#include <QRegularExpression>

namespace rttyclubsscorers {

using dxscorers::Credit;
using dxscorers::isIn;
using dxscorers::Mode;
using dxscorers::Own;
using dxscorers::Qso;
using dxscorers::Result;
using dxscorers::up;
using dxscorers::Where;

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
    const bool ownInUk = rsgbscorers::ukAndCrownDependencies(own.where);
    return dxscorers::scoreBy(log, dxscorers::onBand, [&](const Qso& q) -> std::optional<dxscorers::Credit> {
        if (!isIn(q.band, {"80", "40", "20", "15", "10"}) || q.mode != Mode::Rtty)
            return std::nullopt;
        const bool inUk = rsgbscorers::ukAndCrownDependencies(q.where);
        dxscorers::Credit c{!ownInUk && inUk                            ? 5.0
                            : q.where.dxcc == own.where.dxcc             ? 1.0
                            : q.where.continent == own.where.continent ? 2.0
                                                                       : 3.0};
        c.multipliers.push_back({QStringLiteral("country ") + q.band + u' ' + q.where.dxcc, 1});
        if (const QString area = rsgbscorers::ukDistrict(q.info); inUk && !area.isEmpty())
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
    dxscorers::Result r = dxscorers::scoreBy(log, dxscorers::onBand,
                                             [&](const Qso& q) -> std::optional<dxscorers::Credit> {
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

// ---- EPC WW DX Contest: the European PSK Club's rules (2010) ----------------------

// BPSK63 on 80, 40, 20, 15 and 10 m; a station once per band, everyone
// works everyone. Within the own DXCC country 1 point; another country of
// the own continent 2 points on 80, 40 and 20 m, 3 on 15 and 10 m; another
// continent 6 on 80 m, 4 on 40, 20 and 15 m, 5 on 10 m; a maritime mobile
// station 3. Multipliers: each DXCC country once per band.
inline Result epcWwDx(const Own& own, const std::vector<Qso>& log)
{
    return dxscorers::scoreBy(log, dxscorers::onBand, [&](const Qso& q) -> std::optional<Credit> {
        if (!isIn(q.band, {"80", "40", "20", "15", "10"}) || q.mode != Mode::Psk)
            return std::nullopt;
        if (dxscorers::maritime(q.call))
            return Credit{3};
        double points = 1;
        if (q.where.dxcc != own.where.dxcc)
            points = q.where.continent == own.where.continent ? (isIn(q.band, {"80", "40", "20"}) ? 2 : 3)
                     : q.band == QLatin1String("80")           ? 6
                     : q.band == QLatin1String("10")           ? 5
                                                               : 4;
        return Credit{points, {{QStringLiteral("country ") + q.band + u' ' + q.where.dxcc, 1}}};
    });
}

// ---- Makrothen RTTY Contest: the rules of the Makrothen Contest (2021) and their
// ---- worked example (CM87 to EL49: 3084.2234824787 km) ---------------------------

// RTTY on 80, 40, 20, 15 and 10 m; the exchange the four-character grid
// square. The distance between the centres of the two squares on the
// rules' sphere of 6378.16 km, rounded down to whole kilometres, is the
// contact's points on 20, 15 and 10 m, times 1.5 on 40 m and 2 on 80 m;
// two stations in the same square score 100 points on any band. No
// multipliers: the score is the points. A station once per band.
inline Result makrothen(const Own& own, const std::vector<Qso>& log)
{
    Result r = dxscorers::scoreBy(log, dxscorers::onBand, [&](const Qso& q) -> std::optional<Credit> {
        if (!isIn(q.band, {"80", "40", "20", "15", "10"}) || q.mode != Mode::Rtty)
            return std::nullopt;
        if (dxscorers::up(own.grid).left(4) == dxscorers::up(q.info).left(4))
            return Credit{100};
        // The angle between the squares (the distance on a sphere of 6371 km)
        // on the rules' sphere.
        const std::optional<double> km = dxscorers::squaresApart(own.grid, q.info);
        if (!km)
            return std::nullopt;
        const double factor = q.band == QLatin1String("80") ? 2 : q.band == QLatin1String("40") ? 1.5 : 1;
        return Credit{std::floor(*km / 6371.0 * 6378.16) * factor};
    });
    r.score = r.points;
    return r;
}

// ---- DL-DX RTTY Contest: the rules of the DL-DX RTTY Contest Group (2005) ----------

// RTTY, PSK31 and PSK63 on 80, 40, 20, 15 and 10 m; a station once per
// band. The own country 5 points, other countries of the own continent 10,
// other continents 15; a contact with a German station 3 points more for a
// station in Europe, 5 more for one outside it. Each DXCC country and each
// call area of W, VE, JA and VK once per band.
inline Result dlDxRtty(const Own& own, const std::vector<Qso>& log)
{
    return dxscorers::scoreBy(log, dxscorers::onBand, [&](const Qso& q) -> std::optional<Credit> {
        if (!isIn(q.band, {"80", "40", "20", "15", "10"}) || (q.mode != Mode::Rtty && q.mode != Mode::Psk))
            return std::nullopt;
        Credit c{q.where.dxcc == own.where.dxcc               ? 5.0
                 : q.where.continent == own.where.continent   ? 10.0
                                                              : 15.0};
        if (q.where.dxcc == QLatin1String("Germany"))
            c.points += own.where.continent == QLatin1String("EU") ? 3 : 5;
        countryAndCallArea(q, c);
        return c;
    });
}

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

} // namespace rttyclubsscorers
