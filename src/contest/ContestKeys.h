#pragma once
// Contest-name keys that the rules match and that are not plain contest
// names: contests named after a person's call sign or name. Their texts are
// this program's own choice; a contest whose name holds the key gets the rule.
#include <QLatin1StringView>

namespace contestkeys {

// The memorial VHF contest (its own square list and square bonus); its grid
// passes go on with the callbook phase.
inline constexpr QLatin1StringView MemorialContestKey{"VHF MEMORIAL"};
// A memorial VHF contest scored by grid and distance like the 50 MHz contests.
inline constexpr QLatin1StringView GridMemorialKey{"GRID MEMORIAL"};
// A memorial contest whose multipliers count anew every day (the date joins
// the multiplier key).
inline constexpr QLatin1StringView DailyMemorialKey{"DAILY MEMORIAL"};
// A memorial contest whose multiplier is the worked member's call.
inline constexpr QLatin1StringView MemberCallMemorialKey{"MEMORIAL CALL PARTY"};
// A memorial contest where the members "LB" and "RC" count as one shared multiplier.
inline constexpr QLatin1StringView SharedMultMemorialKey{"MEMORIAL CLUB CONTEST"};
// A memorial CW sprint: prefixes count only for USA and Canadian stations,
// and entities never enter the worked multipliers.
inline constexpr QLatin1StringView SprintMemorialKey{"MEMORIAL SPRINT"};
// A contest named after a person: an already-worked multiplier gives no points,
// and the points the rules gave are never replaced.
inline constexpr QLatin1StringView NameMemorialKey{"MEMORIAL CUP"};
// Two contests named after a station's call sign: in the first a
// two-letter exchange is registered like an empty one, in the second a
// one-letter multiplier is never counted on the band.
inline constexpr QLatin1StringView CallKeyOne{"N0QVK"};
inline constexpr QLatin1StringView CallKeyTwo{"N1QVK"};

} // namespace contestkeys

namespace contestkeys {

// Two distance contests named after a person: in the first the distance
// scores one point per 500 km, in the second every contact scores at least
// 90 points.
inline constexpr QLatin1StringView DistanceMemorialKey{"DISTANCE MEMORIAL"};
inline constexpr QLatin1StringView MinimumPointsMemorialKey = GridMemorialKey;

} // namespace contestkeys
