// More DX contests, each by its published rules: the GACW WWSA CW DX
// Contest.
#include "contest/rules/RuleBookDxTables.h"
#include "contest/rules/RuleBookFamilies.h"

namespace rulebook::family {

namespace {

// ---- GACW WWSA CW DX Contest ------------------------------------------------------

// The contest is shipped under three names, one of them an older one.
constexpr const char* kWwsaCwNames[] = {"GACW CW DX CONTEST", "WWSA CW CONTEST", "WORLD-WIDE S. A. CW CONTEST"};
constexpr const char* kWwsaCwIds[] = {"WWSA-CW", "GACW-WWSA-CW"};

// The Grupo Argentino de CW's rules (2019): CW on 80 to 10 m, a station
// once per band, everyone working everyone. 0 points within the own country
// (the contact still counts its zone and country), 1 between countries of
// one continent, 3 between continents; a station outside South America
// scores 5 a contact with a South American station. Each CQ zone and each
// country (the DXCC and WAE lists) counts once per band.
Credit wwsaCwCredit(const Rules& r, const Contact& c)
{
    const Station& w = c.station;
    if (modeFamily(c.mode) != QLatin1String("CW") || w.entity.isEmpty())
        return {};
    const auto inSouthAmerica = [](const Station& s) {
        return s.continent.compare(QLatin1String("SA"), Qt::CaseInsensitive) == 0;
    };
    const double points = sameCountry(r.own, w)                           ? 0
                          : !inSouthAmerica(r.own) && inSouthAmerica(w) ? 5
                          : sameContinent(r.own, w)                     ? 1
                                                                        : 3;
    Credit out{true, points, {}};
    if (const QString zone = cqZoneOf(c.zone); !zone.isEmpty())
        out.multipliers.push_back({Kind::Zone, bandKey(c, zone)});
    out.multipliers.push_back({Kind::Country, bandKey(c, w.entity.toUpper())});
    return out;
}

} // namespace

std::span<const ContestRules> moreDxContests()
{
    static const ContestRules kRules[] = {
        {Contest::WwsaCw, kWwsaCwNames, kWwsaCwIds, tables::kBands80To10, Scope::CallBand, wwsaCwCredit},
    };
    return kRules;
}

} // namespace rulebook::family
