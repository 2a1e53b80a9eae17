// The Russian contests, each by its published rules: the Russian DX
// Contest of the Union of Radioamateurs of Russia (SRR,
// https://www.rdxc.org/rules_eng), the Russian 160 Meter Contest and the
// "Radio" magazine's Russian RTTY WW Contest.
#include "contest/rules/RuleBookDxTables.h"
#include "contest/rules/RuleBookFamilies.h"

namespace rulebook::family {

namespace {

// ---- Russian DX Contest ---------------------------------------------------------

constexpr const char* kRussianDxNames[] = {"RUSSIAN DX CONTEST"};
constexpr const char* kRussianDxIds[] = {"RDXC"};

// Russia as the contest counts its stations: European and Asiatic Russia,
// Kaliningrad and Franz Josef Land, by their DXCC numbers.
bool russianStation(const Station& s) { return tables::inRussia(s) || tables::dxccIs(s, {61}); }

// The rules: CW and SSB on 160 to 10 m, a station once per band and mode,
// everyone working everyone. A station outside Russia scores a Russian
// station 10 points, a station of its own DXCC country 2, of another
// country on its continent 3, of another continent 5. A Russian station
// scores another Russian station 2 points on its own continent and 5 on the
// other (European and Asiatic Russia), any other station 3 on its continent
// and 5 elsewhere. A maritime mobile station is 5 points to everyone and no
// multiplier. Each DXCC country (Russia's entities among them) and each
// Russian oblast, by the two letters a Russian station sends in place of a
// serial, count once per band whatever the mode: a Russian station gives
// both.
Credit russianDxCredit(const Rules& r, const Contact& c)
{
    const QString mode = modeFamily(c.mode);
    const Station& w = c.station;
    if ((mode != QLatin1String("CW") && mode != QLatin1String("PH")) || w.entity.isEmpty())
        return {};
    if (maritimeMobile(c.call))
        return {true, 5, {}};
    const bool russian = russianStation(w);
    const bool ownContinent = sameContinent(r.own, w);
    double points = 0;
    if (russianStation(r.own))
        points = russian ? (ownContinent ? 2 : 5) : (ownContinent ? 3 : 5);
    else
        points = russian ? 10 : dxccKey(r.own) == dxccKey(w) ? 2 : ownContinent ? 3 : 5;
    Credit out{true, points, {}};
    out.multipliers.push_back({Kind::Country, bandKey(c, dxccKey(w))});
    if (russian)
        if (const QString oblast = tables::russianOblastOf(c.field("INFO")); !oblast.isEmpty())
            out.multipliers.push_back({Kind::Location, bandKey(c, oblast)});
    return out;
}

// ---- Russian 160 Meter Contest -------------------------------------------------------

constexpr const char* kRussian160Names[] = {"RUSSIAN 160 METER CONTEST"};
constexpr const char* kRussian160Ids[] = {"RUSSIAN-160"};
constexpr const char* kTopBandOnly[] = {"160"};

// The rules of the TopBand DX Club, the Russian Contest Club and the Radio
// magazine: CW and SSB on 160 m, a station once in each mode. A station
// outside Russia scores a Russian station 10 points, the own DXCC entity 2,
// another of the own continent 3, another continent 5; a Russian station
// scores a Russian station of the own continent 2, of the other 5, another
// entity of the own continent 3, another continent 5 (Kaliningrad scores as
// European Russia, which it is part of by continent). An SSB contact's
// points count twice. Each DXCC entity and each oblast (its two letters:
// the rules' list of them is not at hand) count once, whatever the mode.
Credit russian160Credit(const Rules& r, const Contact& c)
{
    const Station& w = c.station;
    if (!cwOrPhoneContact(c) || w.entity.isEmpty())
        return {};
    const bool russian = tables::inRussia(w);
    const bool sameCont = sameContinent(r.own, w);
    double points = 0;
    if (tables::inRussia(r.own))
        points = russian ? (sameCont ? 2 : 5) : (sameCont ? 3 : 5);
    else
        points = russian ? 10 : dxccKey(r.own) == dxccKey(w) ? 2 : sameCont ? 3 : 5;
    if (modeFamily(c.mode) == QLatin1String("PH"))
        points *= 2;
    Credit out{true, points, {}};
    if (!maritimeMobile(c.call))
        out.multipliers.push_back({Kind::Country, dxccKey(w)});
    if (russian)
        if (const QString oblast = tables::russianOblastOf(c.field("INFO")); !oblast.isEmpty())
            out.multipliers.push_back({Kind::Location, oblast});
    return out;
}

// ---- Russian RTTY WW ------------------------------------------------------------

constexpr const char* kRussianRttyNames[] = {"RUSSIAN RTTY WW CONTEST"};
constexpr const char* kRussianRttyIds[] = {"RUSSIAN-RTTY"};

// The rules of the "Radio" magazine: RTTY on 80 to 10 m, a station once per
// band; 5 points within the own continent, 10 with another. Each DXCC
// country (Russia's too) and each Russian oblast, by the two letters a
// Russian station sends, counts once per band; the CQ zones the others send
// count nothing. A maritime mobile station counts no country.
Credit russianRttyCredit(const Rules& r, const Contact& c)
{
    const Station& w = c.station;
    if (!rttyContact(c) || w.entity.isEmpty())
        return {};
    Credit out{true, sameContinent(r.own, w) ? 5.0 : 10.0, {}};
    if (maritimeMobile(c.call))
        return out;
    out.multipliers.push_back({Kind::Country, bandKey(c, dxccKey(w))});
    if (const QString oblast = tables::russianOblastOf(c.field("INFO")); tables::inRussia(w) && !oblast.isEmpty())
        out.multipliers.push_back({Kind::Location, bandKey(c, oblast)});
    return out;
}

} // namespace

std::span<const ContestRules> russia()
{
    static const ContestRules kRules[] = {
        {Contest::RussianDx, kRussianDxNames, kRussianDxIds, tables::kBands160To10, Scope::CallBandMode,
         russianDxCredit, "oblasts"},
        {Contest::Russian160, kRussian160Names, kRussian160Ids, kTopBandOnly, Scope::CallMode, russian160Credit,
         "oblasts"},
        {Contest::RussianRttyWw, kRussianRttyNames, kRussianRttyIds, tables::kBands80To10, Scope::CallBand,
         russianRttyCredit, "oblasts"},
    };
    return kRules;
}

} // namespace rulebook::family
