#pragma once
// Scorers of more national societies' DX contests, written from the
// sponsors' published rules alone, to check the program by; the same form
// as DxScorers.h (the own station and a log in, per contact the points, the
// new multipliers and the dupe mark out, and the log's score). Each scorer
// names the rules it follows.
#include "DxScorers.h"

namespace euscorers {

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

// ---- Oceania DX: the rules of the Oceania DX Contest committee (2019, 2022) -------

// 160, 80, 40, 20, 15 and 10 m, CW and SSB (two contests: a station once
// per band). Stations in Oceania work everyone, the others stations in
// Oceania only (contacts between two stations outside Oceania score
// nothing). 160 m 20 points, 80 m 10, 40 m 5, 20 m 1, 15 m 2, 10 m 3; each
// WPX prefix once per band (a /MM or /P after the call is no prefix).
inline Result oceaniaDx(const Own& own, const std::vector<Qso>& log)
{
    const bool ownOceania = own.where.continent == QLatin1String("OC");
    return dxscorers::scoreBy(log, dxscorers::onBand, [&](const Qso& q) -> std::optional<Credit> {
        if (!isIn(q.band, {"160", "80", "40", "20", "15", "10"}) || q.mode == Mode::Rtty)
            return std::nullopt;
        if (!ownOceania && q.where.continent != QLatin1String("OC"))
            return std::nullopt;
        const double points = q.band == QLatin1String("160") ? 20
                              : q.band == QLatin1String("80") ? 10
                              : q.band == QLatin1String("40") ? 5
                              : q.band == QLatin1String("20") ? 1
                              : q.band == QLatin1String("15") ? 2
                                                              : 3;
        return Credit{points, {{QStringLiteral("prefix ") + q.band + u' ' + dxscorers::wpxPrefix(q.call), 1}}};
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

// ---- Holyland DX: the IARC's rules for stations outside Israel --------------------

// An area of the Holyland Award: the letter and two digits of a 10 km
// square, then one of the 23 regions ("E14TA").
inline QString israeliArea(const QString& text)
{
    const QString a = up(text);
    if (a.size() != 5 || !a.at(0).isLetter() || !a.at(1).isDigit() || !a.at(2).isDigit() ||
        !isIn(a.mid(3), {"AK", "AS", "AZ", "BS", "BL", "HD", "HF", "HG", "HS", "HB", "JN", "JS", "KT", "PT", "RA",
                         "RM", "RH", "SM", "TA", "TK", "YN", "YZ", "ZF"}))
        return QString();
    return a;
}

// 160 to 10 m; CW, SSB and digital (RTTY, PSK31 and FT8 are one digital
// mode), a station once per band and mode. Stations outside Israel work
// Israeli stations only: 2 points on 160, 80 and 40 m, 1 on 20, 15 and
// 10 m; each area once per band.
inline Result holylandAbroad(const Own&, const std::vector<Qso>& log)
{
    return dxscorers::scoreBy(log, dxscorers::onBandAndMode, [&](const Qso& q) -> std::optional<Credit> {
        if (!isIn(q.band, {"160", "80", "40", "20", "15", "10"}) || q.where.dxcc != QLatin1String("Israel"))
            return std::nullopt;
        Credit c{isIn(q.band, {"160", "80", "40"}) ? 2.0 : 1.0};
        if (const QString a = israeliArea(q.info); !a.isEmpty())
            c.multipliers.push_back({QStringLiteral("area ") + q.band + u' ' + a, 1});
        return c;
    });
}

// ---- YO DX HF: the FRR's rules (the text of 2006 to 2008, the same in 2016) -------

inline bool romanianCounty(const QString& text)
{
    return isIn(up(text), {"AR", "CS", "HD", "TM", "BU", "IF", "BR", "CT", "GL", "TL", "VN", "AB", "BH", "BN",
                           "CJ", "MM", "SJ", "SM", "BV", "CV", "HR", "MS", "SB", "AG", "DJ", "GJ", "MH", "OT",
                           "VL", "BC", "BT", "IS", "NT", "SV", "VS", "BZ", "CL", "DB", "GR", "IL", "PH", "TR"});
}

// 80 to 10 m, CW and SSB, a station once per band and mode, everyone works
// everyone. A YO station 8 points; any other station in the own country 1,
// on the own continent 2, on another continent 4. Per band, whatever the
// mode, each YO county and each DXCC country but YO.
inline Result yoDx(const Own& own, const std::vector<Qso>& log)
{
    return dxscorers::scoreBy(log, dxscorers::onBandAndMode, [&](const Qso& q) -> std::optional<Credit> {
        if (!isIn(q.band, {"80", "40", "20", "15", "10"}) || q.mode == Mode::Rtty)
            return std::nullopt;
        const bool yo = q.where.dxcc == QLatin1String("Romania");
        Credit c{yo                                         ? 8.0
                 : q.where.dxcc == own.where.dxcc           ? 1.0
                 : q.where.continent == own.where.continent ? 2.0
                                                            : 4.0};
        if (yo) {
            if (romanianCounty(q.info))
                c.multipliers.push_back({QStringLiteral("county ") + q.band + u' ' + up(q.info), 1});
        } else if (!dxscorers::maritime(q.call)) {
            c.multipliers.push_back({QStringLiteral("country ") + q.band + u' ' + q.where.dxcc, 1});
        }
        return c;
    });
}

} // namespace euscorers
