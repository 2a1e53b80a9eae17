#pragma once
// Scorers of the French, Dutch and Belgian societies' contests,
// written from the sponsors' published rules alone, to check the program
// by; the same form as DxScorers.h (the own station and a log in, per
// contact the points, the new multipliers and the dupe mark out, and the
// log's score). Each scorer names the rules it follows.
#include "DxScorers.h"

namespace francebeneluxscorers {

using dxscorers::Credit;
using dxscorers::isIn;
using dxscorers::Mode;
using dxscorers::Own;
using dxscorers::Qso;
using dxscorers::Result;
using dxscorers::up;

// ---- REF Contest: the REF's rules of the French HF Championship (2025) ------------

// France, Corsica and the French departments and territories overseas, by
// the DXCC names of the station table.
inline bool french(const dxscorers::Where& w)
{
    return isIn(w.dxcc, {"France", "Corsica", "Guadeloupe", "Mayotte", "St. Barthelemy", "New Caledonia", "Martinique",
                         "French Polynesia", "St. Pierre & Miquelon", "Reunion Island", "St. Martin",
                         "Wallis & Futuna Islands", "French Guiana"});
}

// What a French station sends that counts: one of the 96 departments of
// France and Corsica (01 to 95 without 20, 2A, 2B), the headquarters
// station's 00, or one of the 13 prefixes of the overseas stations. A
// department sent without its nought is the department.
inline QString refMultiplier(const QString& text)
{
    const QString sent = up(text);
    if (isIn(sent, {"2A", "2B", "FG", "FH", "FJ", "FK", "FM", "FO", "FP", "FR", "FS", "FT", "FW", "FY", "TO"}))
        return sent;
    if (sent == QLatin1String("00"))
        return sent;
    const int n = dxscorers::number(sent, 1, 95);
    if (n == 0 || n == 20 || sent.size() > 2)
        return QString();
    return QString::number(n).rightJustified(2, u'0');
}

// 80, 40, 20, 15 and 10 m, CW and SSB (two contests: a station once per
// band). Stations outside France work French stations only: 1 point on the
// own continent, 3 on another; each department, the 00 and each overseas
// prefix once per band. French stations work everyone: a French station
// 6 points on the own continent, 15 on another; any other station 1 and 2;
// the departments, the 00 and the overseas prefixes, and each DXCC country
// outside France, once per band.
inline Result ref(const Own& own, const std::vector<Qso>& log)
{
    return dxscorers::scoreBy(log, dxscorers::onBand, [&](const Qso& q) -> std::optional<Credit> {
        if (!isIn(q.band, {"80", "40", "20", "15", "10"}) || q.mode == Mode::Rtty)
            return std::nullopt;
        const bool sameContinent = q.where.continent == own.where.continent;
        const bool worksFrance = french(q.where);
        if (!french(own.where)) {
            if (!worksFrance)
                return std::nullopt;
            Credit c{sameContinent ? 1.0 : 3.0};
            if (const QString m = refMultiplier(q.info); !m.isEmpty())
                c.multipliers.push_back({QStringLiteral("department ") + q.band + u' ' + m, 1});
            return c;
        }
        if (worksFrance) {
            Credit c{sameContinent ? 6.0 : 15.0};
            if (const QString m = refMultiplier(q.info); !m.isEmpty())
                c.multipliers.push_back({QStringLiteral("department ") + q.band + u' ' + m, 1});
            return c;
        }
        Credit c{sameContinent ? 1.0 : 2.0};
        if (!dxscorers::maritime(q.call))
            c.multipliers.push_back({QStringLiteral("country ") + q.band + u' ' + q.where.dxcc, 1});
        return c;
    });
}

// ---- Dutch PACC: the VERON's rules for stations outside the Netherlands ------------

// The twelve Dutch provinces by the VERON's abbreviations.
inline bool dutchProvince(const QString& text)
{
    return isIn(up(text), {"GR", "FR", "DR", "OV", "GD", "UT", "NH", "ZH", "NB", "LB", "ZL", "FL"});
}

// 160 to 10 m, CW and SSB; a station once per band and mode (a station
// worked in CW and in SSB on one band counts twice, and so do its
// province's multipliers). Stations outside the Netherlands work Dutch
// stations only, 1 point each; each province once per band and mode.
inline Result paccAbroad(const Own&, const std::vector<Qso>& log)
{
    return dxscorers::scoreBy(log, dxscorers::onBandAndMode, [&](const Qso& q) -> std::optional<Credit> {
        if (!isIn(q.band, {"160", "80", "40", "20", "15", "10"}) || q.mode == Mode::Rtty ||
            q.where.dxcc != QLatin1String("Netherlands"))
            return std::nullopt;
        Credit c{1};
        if (dutchProvince(q.info))
            c.multipliers.push_back({QStringLiteral("province ") + q.band + (q.mode == Mode::Cw ? " CW " : " PH ") +
                                         up(q.info),
                                     1});
        return c;
    });
}

// ---- UBA Spring Contest: the rules of the UBA section of Diest (2020, 2024) ----------

// The letter group a Belgian station sends after its serial: its UBA section
// ("DST"), "XXX" when it is no UBA member, "UBA" from the national
// association's stations. Three letters; a number is none.
inline bool ubaSection(const QString& text)
{
    const QString t = up(text);
    if (t.size() != 3)
        return false;
    for (QChar ch : t)
        if (ch < u'A' || ch > u'Z')
            return false;
    return true;
}

// The UBA's contests of four parts: HF 80 m (a CW part and a phone part),
// VHF 2 m and 6 m (phone and CW). 3 points a contact; a station outside
// Belgium counts only its contacts with ON stations. Multipliers: each
// letter group the ON stations send, and (in the Spring Contest) for an ON
// station each DXCC country other than Belgium; each once in a part (a
// band). The rules name no dupe rule for the stations worked: a
// station once per band and mode. A /MM station is in no country.
inline Result ubaParts(const Own& own, const std::vector<Qso>& log, bool onCountsCountries)
{
    const bool ownOn = own.where.dxcc == QLatin1String("Belgium");
    return dxscorers::scoreBy(log, dxscorers::onBandAndMode, [&](const Qso& q) -> std::optional<Credit> {
        if (!isIn(q.band, {"80", "6", "2"}) || (q.mode != Mode::Cw && q.mode != Mode::Phone))
            return std::nullopt;
        const bool on = q.where.dxcc == QLatin1String("Belgium");
        if (!on && !ownOn)
            return std::nullopt;
        Credit c{3};
        if (on && ubaSection(q.info))
            c.multipliers.push_back({QStringLiteral("section ") + q.band + u' ' + up(q.info), 1});
        if (!on && onCountsCountries && !dxscorers::maritime(q.call))
            c.multipliers.push_back({QStringLiteral("country ") + q.band + u' ' + q.where.dxcc, 1});
        return c;
    });
}

inline Result ubaSpring(const Own& own, const std::vector<Qso>& log) { return ubaParts(own, log, true); }

// ---- ON Contest: the rules of the UBA section of Mechelen (2023) --------------------

// The parts, points and stations as in the Spring Contest; the multipliers
// are the letter groups the ON stations send ("XXX" among them), once in a
// part, for every entrant: an ON station's contacts abroad score 3 points
// and no multiplier.
inline Result onContest(const Own& own, const std::vector<Qso>& log) { return ubaParts(own, log, false); }

} // namespace francebeneluxscorers
