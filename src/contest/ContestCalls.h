#pragma once
// Call signs and names that single contests' rules single out: bonus and
// club stations, and contests whose key is a call sign or a person's name.
// Kept together so a new year's bonus station is changed in one place.
#include <QString>
#include <QStringList>

namespace contestcalls {

// TOPS ACTIVITY: the bonus station.
inline const QString TopsBonusCall = QStringLiteral("OK5TOPS");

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

// The following entries are placeholders: the station changes from year to
// year and is set here before the contest. A placeholder matches no real call.
// Hunting Lions in the Air: the club station (its call ends in "/L").
inline const QString LionsClubCall = QStringLiteral("LIONS-CLUB-CALL/L");
// QCWA QSO Party: the bonus station.
inline const QString QcwaBonusCall = QStringLiteral("QCWA-BONUS-CALL");
// AWA AM contest: the two bonus stations.
inline const QStringList AwaBonusCalls = {QStringLiteral("AWA-BONUS-CALL-1"), QStringLiteral("AWA-BONUS-CALL-2")};
// Autumn Sprint: the bonus station.
inline const QString AutumnSprintBonusCall = QStringLiteral("AUTUMN-SPRINT-BONUS-CALL");
// FRACAP: the two special stations worth 20 points.
inline const QStringList FracapBonusCalls = {QStringLiteral("FRACAP-BONUS-CALL-1"),
                                             QStringLiteral("FRACAP-BONUS-CALL-2")};
// The top-band distance contest named after a person: its key (the name in capitals).
inline const QString TopBandContestKey = QStringLiteral("TOP-BAND-CONTEST-NAME");
// The memorial contest whose name is a radio amateur's call sign.
inline const QString MemorialContestCall = QStringLiteral("MEMORIAL-CONTEST-CALL");

}  // namespace contestcalls
