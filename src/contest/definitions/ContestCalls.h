#pragma once
// Call signs and names that single contests' rules single out: bonus and
// club stations, and contests whose key is a call sign or a person's name.
// Kept together so a new year's bonus station is changed in one place.
#include "contest/definitions/ContestKeys.h"

#include <QString>
#include <QStringList>

#include <array>
#include <span>

namespace contestcalls {

// TOPS ACTIVITY: the bonus station.
inline const QString TopsBonusCall = QStringLiteral("OK5TOPS");

// ---- Live rule rows from NOGA onwards and the exchange-multiplier rules ----
// Stations that change from year to year are settings of the settings file
// (callSettings() below gives each its line), empty until the operator
// fills them from the year's rules: an empty one matches no call, and the
// contest's set-up says which of its stations are not set.

// CVA DX: the bonus station.
inline QString CvaBonusCall;
// GOLD RUSH and SNOWSHOE: the club stations.
inline QStringList ClubStationCalls;
// ARR PSK63: the bonus stations.
inline QStringList ArrBonusCalls;
// FRANCE BPSK: the bonus stations.
inline QStringList BpskBonusCalls;
// The award contest named after a person.
using contestkeys::AwardContestKey;  // a setting
// The district-bonus contest whose key is a call sign.
using contestkeys::DistrictContestKey;  // a setting
// The club contest whose key is a call sign, and its member stations
// joined by ", ".
using contestkeys::ClubContestKey;  // a setting
inline QString ClubContestCalls;
// DSW CONTEST: the club stations.
inline QStringList DswStationCalls;
// The coordinate-distance contest whose key is a call sign.
using contestkeys::CoordinateContestKey;  // a setting
// State QSO parties: the bonus station of each party's key (Missouri's and
// Tennessee's default to the stations their rules name).
struct StatePartyBonus
{
    const char* contestKey;
    QString call;
};
inline std::array<StatePartyBonus, 7> StatePartyBonusCalls = {{
    {"MISSOURI QSO", QStringLiteral("W0MA")},
    {"NEW JERSEY QSO", QString()},
    {"NEBRASKA QSO", QString()},
    {"WV QSO", QString()},
    {"SOUTH DAKOTA", QString()},
    {"TENNESSEE QSO", QStringLiteral("K4TCG")},
    {"HAWAII QSO", QString()},
}};
// NEW HAMPSHIRE: the digital-mode bonus stations.
inline QStringList NewHampshireBonusCalls;
// SNOWSHOE: the station worth 100 points.
inline QString SnowshoeBonusCall;
// GTC CW CUP: the station worth 100 points.
inline QString GtcBonusCall;
// FISTS LADDER: the club stations.
inline QStringList FistsClubCalls;
// The radio-club contest whose key is a call sign, and its club station.
using contestkeys::RadioClubContestKey;  // a setting
inline QString RadioClubStationCall;
// FRACAP: the bonus stations.
inline QStringList FracapBonusCalls;
// HUNTINGTON LIONS: the club station with its "/L" suffix.
inline QString LionsClubCall;
// The dupe rule: a call of the Hawaii and of the West Virginia party that is
// never a dupe, and the call that names a contest in which each station
// counts once per band per day.
inline QString DupeFreeHawaiiCall;
inline QString DupeFreeWestVirginiaCall;
inline QString OncePerDayContestCall;

}  // namespace contestcalls

// ---- Live scoring of the entry screen: bonus, club and headquarters stations ----
namespace contestcalls {

// The following stations are named by the contests' published rules.
// SKCC sprints: the club call, worth a bonus once per band.
inline const QString SkccClubCall = QStringLiteral("K9SKC");
// RSGB Commonwealth: the society's headquarters station, which UK stations may work.
inline const QString CommonwealthHqCall = QStringLiteral("GB5CC");
// RAC Canada Winter: the RAC official stations, joined by commas.
inline const QString RacOfficialCalls = QStringLiteral(
    "VA2RAC,VA3RAC,VE1RAC,VE2RAC,VE3RAC,VE4RAC,VE5RAC,VE6RAC,VE7RAC,VE8RAC,VE9RAC,VO1RAC,VO2RAC,VY2RAC");

// The following stations change from year to year: settings like those above.
// QCWA QSO Party: the bonus station.
inline QString QcwaBonusCall;
// AWA AM contest: the bonus stations.
inline QStringList AwaBonusCalls;
// Autumn Sprint: the bonus station.
inline QString AutumnSprintBonusCall;
// The top-band distance contest named after a person: its key, the same as
// the distance rules use.
inline const QString& TopBandContestKey = contestkeys::DistanceMemorialKey;
// The memorial contest whose name is a radio amateur's call sign.
using contestkeys::MemorialContestCall;  // a setting

}  // namespace contestcalls

// ---- The station settings ---------------------------------------------------
namespace contestcalls {

struct CallSetting
{
    const char* line;      // the settings file's key, "=" included
    const char* contests;  // the contest-name texts it is for, "|" between them ("" = none)
    QString* call = nullptr;      // a single call ...
    QStringList* calls = nullptr; // ... or a list of calls
    bool joined = false;          // the single call holds a list joined by ", "
};

// Every station setting with its line, in one table.
std::span<const CallSetting> callSettings();

// A settings value for a station setting: upper-cased calls, split at commas
// or blanks for a list; an empty value empties the setting.
void setCalls(const CallSetting& setting, const QString& value);

// The setting holds no call.
bool isEmpty(const CallSetting& setting);

// The settings lines of the stations a contest (its upper-cased name) scores
// or checks that are not set, in the table's order.
QStringList emptyCallLines(const QString& upperContest);

// The set-up's notice for those lines ("" when none is empty).
QString emptyCallsNotice(const QString& upperContest);

}  // namespace contestcalls
