// The CQ RTTY contests, the Japan International DX Contest, the UN DX
// Contest and the Africa All Mode International DX Contest, each by its
// sponsor's published rules.
#include "contest/rules/RuleBookDxTables.h"
#include "contest/rules/RuleBookFamilies.h"

namespace rulebook::family {

namespace {

using tables::inJapan;
using tables::onBand;

// ---- CQ World Wide RTTY -----------------------------------------------------

constexpr const char* kCqWwRttyNames[] = {"CQ WWDX RTTY", "CQ/RJ WORLD-WIDE RTTY DX"};
constexpr const char* kCqWwRttyIds[] = {"CQ-WW-RTTY"};

// 3 points between continents, 2 between countries of one continent, 1
// within the own country. Each CQ zone, each country (the DXCC and WAE
// lists, IG9/IH9 with them) and each W/VE QTH (the 48 contiguous states, DC
// and the 14 Canadian call areas) counts once per band; a maritime mobile
// station counts for its zone only, Alaska and Hawaii as countries only.
Credit cqWwRttyCredit(const Rules& r, const Contact& c)
{
    const Station& w = c.station;
    Credit out{true, sameCountry(r.own, w) ? 1.0 : sameContinent(r.own, w) ? 2.0 : 3.0, {}};
    if (const QString zone = cqZoneOf(c.zone); !zone.isEmpty())
        out.multipliers.push_back({Kind::Zone, bandKey(c, zone)});
    if (maritimeMobile(c.call))
        return out;
    if (!w.entity.isEmpty())
        out.multipliers.push_back({Kind::Country, bandKey(c, w.entity.toUpper())});
    const QString qth = c.location.trimmed().toUpper();
    if ((inUsa(w) && tables::isContiguousState(qth)) || (inCanada(w) && tables::isCanadianCallArea(qth)))
        out.multipliers.push_back({Kind::Location, bandKey(c, qth)});
    return out;
}

// ---- CQ WPX RTTY --------------------------------------------------------------

constexpr const char* kWpxRttyIds[] = {"CQ-WPX-RTTY"};

} // namespace

// 80 to 10 m. Between continents 3 points, between countries of one
// continent 2, within the own country 1, each doubled on 80 and 40 m; each
// prefix counts once.
Credit wpxRttyCredit(const Rules& r, const Contact& c)
{
    const bool low = onBand(c, "80") || onBand(c, "40");
    if (!low && !onBand(c, "20") && !onBand(c, "15") && !onBand(c, "10"))
        return {};
    const Station& w = c.station;
    Credit out{true, sameCountry(r.own, w) ? 1.0 : sameContinent(r.own, w) ? 2.0 : 3.0, {}};
    if (low)
        out.points *= 2;
    if (!c.prefix.isEmpty())
        out.multipliers.push_back({Kind::Prefix, c.prefix.toUpper()});
    return out;
}

namespace {

// ---- Japan International DX -----------------------------------------------------

constexpr const char* kJidxNames[] = {"JAPAN INT DX CONTEST"};
constexpr const char* kJidxIds[] = {"JIDX-CW", "JIDX-SSB"};

// Only contacts between Japan (JA and the JD1 islands) and the rest of the
// world count: 4 points on 160 m, 2 on 80 and 10 m, 1 on 40, 20 and 15 m
// (the phone contest has no 160 m). Japanese stations count each DXCC
// entity and each CQ zone the station sends once per band (a maritime
// mobile station its zone only); the others each prefecture (1 to 50, the
// JD1 islands among them) once per band.
Credit jidxCredit(const Rules& r, const Contact& c)
{
    const Station& w = c.station;
    if (w.entity.isEmpty() || inJapan(r.own) == inJapan(w))
        return {};
    if (onBand(c, "160") && modeFamily(c.mode) == QLatin1String("PH"))
        return {};
    const double points = onBand(c, "160") ? 4 : onBand(c, "80") || onBand(c, "10") ? 2 : 1;
    Credit out{true, points, {}};
    const QString received = c.field("INFO");
    if (inJapan(r.own)) {
        if (const QString zone = cqZoneOf(received); !zone.isEmpty())
            out.multipliers.push_back({Kind::Zone, bandKey(c, zone)});
        if (!maritimeMobile(c.call))
            out.multipliers.push_back({Kind::Country, bandKey(c, dxccKey(w))});
    } else if (const QString prefecture = tables::prefectureOf(received); !prefecture.isEmpty()) {
        out.multipliers.push_back({Kind::Location, bandKey(c, prefecture)});
    }
    return out;
}

// ---- UN DX ------------------------------------------------------------------

constexpr const char* kUnDxNames[] = {"UN DX CONTEST"};
constexpr const char* kUnDxIds[] = {"UN-DX"};

// The Kazakhstan Federation of Radiosport and Radioamateur's rules: CW and
// SSB on 80 to 10 m, a station once per band and mode, everyone working
// everyone. A contact in the own country is worth 2 points, in another
// country of the own continent 3, on another continent 5; a Kazakh station
// is worth 10 to a station outside Kazakhstan. Each KDA district (the
// exchange of a Kazakh station) and each DXCC entity count once per band.
Credit unDxCredit(const Rules& r, const Contact& c)
{
    const Station& w = c.station;
    const QString mode = modeFamily(c.mode);
    if ((mode != QLatin1String("CW") && mode != QLatin1String("PH")) || w.entity.isEmpty())
        return {};
    const bool kazakh = tables::inKazakhstan(w);
    double points = sameCountry(r.own, w) ? 2 : sameContinent(r.own, w) ? 3 : 5;
    if (kazakh && !tables::inKazakhstan(r.own))
        points = 10;
    Credit out{true, points, {}};
    if (kazakh)
        if (const QString district = tables::kdaDistrictOf(c.field("INFO")); !district.isEmpty())
            out.multipliers.push_back({Kind::Location, bandKey(c, district)});
    if (!maritimeMobile(c.call))
        out.multipliers.push_back({Kind::Country, bandKey(c, dxccKey(w))});
    return out;
}

// ---- Africa All Mode -------------------------------------------------------------

constexpr const char* kAfricaNames[] = {"AFRICA ALL MD INTERNATIONAL DX CONTEST"};
constexpr const char* kAfricaIds[] = {"AFRICA-ALL-MODE"};

// An African DXCC entity: a station the prefix table puts in Africa, but
// for the Pelagian Islands, which it lists apart while the DXCC list counts
// them as Italy.
bool africanEntity(const Station& s)
{
    return s.continent.compare(QLatin1String("AF"), Qt::CaseInsensitive) == 0 && !tables::dxccIs(s, {248});
}

// The South African Radio League's rules: CW and SSB on 160 to 10 m, a
// station once per band and mode, everyone working everyone. A contact
// with a station in an African DXCC entity is worth 10 points, any other
// 1; each African entity counts once per band and mode. The score is the
// sum over the bands of each band's points times its multipliers.
Credit africaCredit(const Rules&, const Contact& c)
{
    const Station& w = c.station;
    const QString mode = modeFamily(c.mode);
    if ((mode != QLatin1String("CW") && mode != QLatin1String("PH")) || w.entity.isEmpty())
        return {};
    const bool african = africanEntity(w);
    Credit out{true, african ? 10.0 : 1.0, {}};
    if (african && !maritimeMobile(c.call))
        out.multipliers.push_back({Kind::Country, bandKey(c, keyOf(dxccKey(w), mode))});
    return out;
}

} // namespace

std::span<const ContestRules> dx()
{
    static const ContestRules kRules[] = {
        {Contest::CqWwRtty, kCqWwRttyNames, kCqWwRttyIds, tables::kBands80To10, Scope::CallBand, cqWwRttyCredit,
         "W/VE QTHs"},
        {Contest::CqWpxRtty, {}, kWpxRttyIds, tables::kBands80To10, Scope::CallBand, wpxRttyCredit},
        {Contest::Jidx, kJidxNames, kJidxIds, tables::kBands160To10, Scope::CallBand, jidxCredit, "prefectures"},
        {Contest::UnDx, kUnDxNames, kUnDxIds, tables::kBands80To10, Scope::CallBandMode, unDxCredit, "districts"},
        {Contest::AfricaAllMode, kAfricaNames, kAfricaIds, tables::kBands160To10, Scope::CallBandMode, africaCredit,
         nullptr, nullptr, 0, nullptr, 0, false, true},
    };
    return kRules;
}

} // namespace rulebook::family
