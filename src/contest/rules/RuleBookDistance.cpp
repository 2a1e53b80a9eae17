// The Stew Perry Topband Distance Challenge by its published rules: points
// by the distance between the grid squares, the score the points times the
// own station's power factor.
#include "contest/rules/RuleBookDxTables.h"
#include "contest/rules/RuleBookFamilies.h"

#include <cmath>

namespace rulebook::family {

namespace {

constexpr const char* kStewPerryNames[] = {"STEW PERRY TOPBAND DISTANCE CHALLENGE"};
constexpr const char* kStewPerryIds[] = {"STEW-PERRY"};
constexpr const char* kStewPerryBand[] = {"160"};

// 160 m CW, each station once. A contact is worth 1 point and 1 more for
// every 500 km between the centres of the two grid squares (1,750 km gives
// 4); a station that sends no grid square, or a log without the own one,
// earns the 1 point. No multipliers.
Credit stewPerryCredit(const Rules& r, const Contact& c)
{
    if (modeFamily(c.mode) != QLatin1String("CW") && !c.mode.trimmed().isEmpty())
        return {};
    const std::optional<double> km = tables::gridDistanceKm(r.ownGrid, c.field("GRID"));
    return {true, 1 + (km ? std::floor(*km / 500.0) : 0.0), {}};
}

// The score is the points times 1 at high power, 1.5 at low power (100 W or
// less) and 3 for QRP (5 W or less), by the power category of the entry.
double stewPerryPowerFactor(const Rules& r)
{
    const QString power = r.ownAnswers.value(QStringLiteral("CATEGORY-POWER"));
    if (power == QLatin1String("QRP"))
        return 3;
    if (power == QLatin1String("LOW"))
        return 1.5;
    return 1;
}

} // namespace

std::span<const ContestRules> distance()
{
    static const ContestRules kRules[] = {
        {Contest::StewPerry, kStewPerryNames, kStewPerryIds, kStewPerryBand, Scope::Call, stewPerryCredit, nullptr,
         nullptr, 0, stewPerryPowerFactor, 0, true},
    };
    return kRules;
}

} // namespace rulebook::family
