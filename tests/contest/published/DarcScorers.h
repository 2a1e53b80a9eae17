#pragma once
// Scorers of the DARC's 10m-Contest and XMAS-Contest,
// written from the sponsors' published rules alone, to check the program
// by; the same form as DxScorers.h (the own station and a log in, per
// contact the points, the new multipliers and the dupe mark out, and the
// log's score). Each scorer names the rules it follows.
#include "DxScorers.h"

namespace darcscorers {

using dxscorers::Credit;
using dxscorers::isIn;
using dxscorers::Mode;
using dxscorers::Own;
using dxscorers::Qso;
using dxscorers::Result;
using dxscorers::up;

inline const char* modeName(Mode m) { return m == Mode::Cw ? "CW" : m == Mode::Phone ? "SSB" : "other"; }

// ---- DARC 10m-Contest and XMAS-Contest: the DARC's rules (2024/2025) ------------

// A DOK as a German member station sends it ("P33", the special "75JD");
// "NM", sent by the stations outside the DARC, is none.
inline bool dok(const QString& text)
{
    const QString t = up(text);
    if (t.isEmpty() || t == QLatin1String("NM"))
        return false;
    bool letter = false;
    for (QChar ch : t) {
        if (ch.isLetter())
            letter = true;
        else if (!ch.isDigit())
            return false;
    }
    return letter;
}

// 10 m, CW and SSB; each station once in each mode. 1 point a contact.
// Each WAE country / DXCC entity and each DOK (not "NM") once in each mode.
// A /MM station is in no country.
inline Result darc10m(const Own&, const std::vector<Qso>& log)
{
    const auto key = [](const Qso& q) { return up(q.call) + u'|' + modeName(q.mode); };
    return dxscorers::scoreBy(log, key, [&](const Qso& q) -> std::optional<Credit> {
        if (q.band != QLatin1String("10") || (q.mode != Mode::Cw && q.mode != Mode::Phone))
            return std::nullopt;
        Credit c{1};
        if (!dxscorers::maritime(q.call))
            c.multipliers.push_back({QStringLiteral("country ") + modeName(q.mode) + u' ' + q.where.wae, 1});
        if (q.where.dxcc == QLatin1String("Germany") && dok(q.info))
            c.multipliers.push_back({QStringLiteral("DOK ") + modeName(q.mode) + u' ' + up(q.info), 1});
        return c;
    });
}

// 80 and 40 m, CW and SSB; each station once on 80 m and once on 40 m (in
// the mixed class once on each band in each mode). 1 point a contact. Each
// DOK (not "NM") and each prefix once per band (in the mixed class per band
// and mode).
inline Result darcXmas(const Own&, const std::vector<Qso>& log)
{
    return dxscorers::scoreBy(log, dxscorers::onBandAndMode, [&](const Qso& q) -> std::optional<Credit> {
        if (!isIn(q.band, {"80", "40"}) || (q.mode != Mode::Cw && q.mode != Mode::Phone))
            return std::nullopt;
        const QString where = q.band + u' ' + modeName(q.mode) + u' ';
        Credit c{1, {{QStringLiteral("prefix ") + where + dxscorers::wpxPrefix(q.call), 1}}};
        if (q.where.dxcc == QLatin1String("Germany") && dok(q.info))
            c.multipliers.push_back({QStringLiteral("DOK ") + where + up(q.info), 1});
        return c;
    });
}

} // namespace darcscorers
