#pragma once
// Scorers of the RSGB's contests (the RSGB IOTA Contest's is in DxScorers.h),
// written from the sponsors' published rules alone, to check the program
// by; the same form as DxScorers.h (the own station and a log in, per
// contact the points, the new multipliers and the dupe mark out, and the
// log's score). Each scorer names the rules it follows.
#include "DxScorers.h"

#include <QRegularExpression>

namespace rsgbscorers {

using dxscorers::Credit;
using dxscorers::isIn;
using dxscorers::Mode;
using dxscorers::Own;
using dxscorers::Qso;
using dxscorers::Result;
using dxscorers::up;
using dxscorers::Where;

// ---- RSGB Low Power Contest: the RSGB's rules (2009, 2012) and its general rules ----

// The power a station sends, "one or two digits plus 'W' in place of the
// decimal point" ("5W", "1W5"), or a bare number of watts; "QRO" (above
// 10 W) and anything else give none.
inline std::optional<double> sentWatts(const QString& text)
{
    static const QRegularExpression kPower(QStringLiteral("^(\\d{1,2})(?:W(\\d?))?$"));
    const QRegularExpressionMatch m = kPower.match(up(text));
    if (!m.hasMatch())
        return std::nullopt;
    const QString tenths = m.captured(2);
    return m.captured(1).toInt() + (tenths.isEmpty() ? 0 : tenths.toInt()) / 10.0;
}

// CW on 80 and 40 m; a station once on each band. 15 points a QRP (10 W or
// less) station portable or mobile ("/P", "/M"; the general rules treat
// "/MM" and "/AM" as "/M"), 10 a QRP station at a fixed place, 5 any
// other. No multipliers: the score is the points.
inline Result rsgbLowPower(const Own&, const std::vector<Qso>& log)
{
    Result r = dxscorers::scoreBy(log, dxscorers::onBand, [&](const Qso& q) -> std::optional<Credit> {
        if (!isIn(q.band, {"80", "40"}) || q.mode != Mode::Cw)
            return std::nullopt;
        const std::optional<double> watts = sentWatts(q.info);
        if (!watts || *watts > 10)
            return Credit{5};
        const QString call = up(q.call);
        const bool away = call.endsWith(QLatin1String("/P")) || call.endsWith(QLatin1String("/M")) ||
                          call.endsWith(QLatin1String("/MM")) || call.endsWith(QLatin1String("/AM"));
        return Credit{away ? 15.0 : 10.0};
    });
    r.score = r.points;
    return r;
}

// ---- RSGB 21/28 MHz and 1.8 MHz Contests: the RSGB's rules and its general rules --------

// The UK and the Crown Dependencies, as the RSGB's general rules (2016)
// name them: England, Scotland, Wales, Northern Ireland, Jersey, Guernsey
// and the Isle of Man.
inline bool ukAndCrownDependencies(const Where& w)
{
    return isIn(w.dxcc, {"England", "Scotland", "Wales", "Northern Ireland", "Jersey", "Guernsey", "Isle of Man"});
}

// The district code a UK station sends: two letters.
inline QString ukDistrict(const QString& text)
{
    const QString t = up(text);
    if (t.size() != 2 || !t.at(0).isLetter() || !t.at(1).isLetter() || t.at(0).unicode() > 'Z' ||
        t.at(1).unicode() > 'Z')
        return QString();
    return t;
}

// The 21/28 MHz Contests (a CW and an SSB event; the contest's rules, the
// RSGB's multiplier list M2 of 2010 and the general rules of 2003): 21 and
// 28 MHz, a station once per band. UK stations score 3 points a contact
// with an overseas station, overseas stations 3 a contact with a UK
// station; other contacts score nothing. Overseas stations count each UK
// district once per band; UK stations each DXCC country once per band,
// except that the JA, W, VE, VK, ZL and ZS call areas count as separate
// countries. Score: points x multipliers.
inline Result rsgb2128(const Own& own, const std::vector<Qso>& log)
{
    const bool ownUk = ukAndCrownDependencies(own.where);
    return dxscorers::scoreBy(log, dxscorers::onBand, [&](const Qso& q) -> std::optional<Credit> {
        if (!isIn(q.band, {"15", "10"}) || (q.mode != Mode::Cw && q.mode != Mode::Phone))
            return std::nullopt;
        if (ukAndCrownDependencies(q.where) == ownUk)
            return std::nullopt;
        Credit c{3};
        if (!ownUk) {
            if (const QString district = ukDistrict(q.info); !district.isEmpty())
                c.multipliers.push_back({QStringLiteral("district ") + q.band + u' ' + district, 1});
        } else if (!dxscorers::maritime(q.call)) {
            QString country = q.where.dxcc;
            if (isIn(country, {"Japan", "United States", "Canada", "Australia", "New Zealand", "South Africa"}))
                country += QStringLiteral(" area %1").arg(dxscorers::callArea(q.call));
            c.multipliers.push_back({QStringLiteral("country ") + q.band + u' ' + country, 1});
        }
        return c;
    });
}

// The 1.8 MHz Contests (the RSGB's rules of 2017): CW on 1.8 MHz, each
// station once. Each contact scores 2 points; a bonus of 5 points for the
// first contact with every UK district and with every DXCC country outside
// the UK. Score: the points plus the bonus points.
inline Result rsgb160(const Own&, const std::vector<Qso>& log)
{
    Result r = dxscorers::scoreBy(log, dxscorers::onBand, [&](const Qso& q) -> std::optional<Credit> {
        if (q.band != QLatin1String("160") || q.mode != Mode::Cw)
            return std::nullopt;
        Credit c{2};
        if (ukAndCrownDependencies(q.where)) {
            if (const QString district = ukDistrict(q.info); !district.isEmpty())
                c.multipliers.push_back({QStringLiteral("district ") + district, 1});
        } else if (!dxscorers::maritime(q.call)) {
            c.multipliers.push_back({QStringLiteral("country ") + q.where.dxcc, 1});
        }
        return c;
    });
    r.score = r.points + 5 * r.multipliers;
    return r;
}

} // namespace rsgbscorers
