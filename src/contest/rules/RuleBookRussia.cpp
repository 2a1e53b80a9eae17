// The Russian DX Contest of the Union of Radioamateurs of Russia (SRR), by
// its published rules: https://www.rdxc.org/rules_eng
#include "contest/rules/RuleBookDxTables.h"
#include "contest/rules/RuleBookFamilies.h"

namespace rulebook::family {

namespace {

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

} // namespace

std::span<const ContestRules> russia()
{
    static const ContestRules kRules[] = {
        {Contest::RussianDx, kRussianDxNames, kRussianDxIds, tables::kBands160To10, Scope::CallBandMode,
         russianDxCredit, "oblasts"},
    };
    return kRules;
}

} // namespace rulebook::family
