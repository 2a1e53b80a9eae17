#pragma once
// Call signs and names that single contests' rules single out: bonus and
// club stations, and contests whose key is a call sign or a person's name.
// Kept together so a new year's bonus station is changed in one place.
#include "contest/definitions/ContestKeys.h"

#include <QString>
#include <QStringList>

namespace contestcalls {

// TOPS ACTIVITY: the bonus station.
inline const QString TopsBonusCall = QStringLiteral("OK5TOPS");

// ---- Live rule rows from NOGA onwards and the exchange-multiplier rules ----
// Entries the contests' public rules did not name are placeholders (each
// says so): they match no real call or contest name until they are set.

// CVA DX: the bonus station (placeholder).
inline const QString CvaBonusCall = QStringLiteral("CVA-BONUS");
// GOLD RUSH and SNOWSHOE: the two club stations (placeholders).
inline const QStringList ClubStationCalls = {QStringLiteral("CLUB-STATION1"), QStringLiteral("CLUB-STATION2")};
// ARR PSK63: the three bonus stations (placeholders).
inline const QStringList ArrBonusCalls = {QStringLiteral("ARR-BONUS1"), QStringLiteral("ARR-BONUS2"),
                                          QStringLiteral("ARR-BONUS3")};
// FRANCE BPSK: the four bonus stations (placeholders).
inline const QStringList BpskBonusCalls = {QStringLiteral("BPSK-BONUS1"), QStringLiteral("BPSK-BONUS2"),
                                           QStringLiteral("BPSK-BONUS3"), QStringLiteral("BPSK-BONUS4")};
// The award contest named after a person.
using contestkeys::AwardContestKey;  // a setting
// The district-bonus contest whose key is a call sign.
using contestkeys::DistrictContestKey;  // a setting
// The club contest whose key is a call sign, and its 21 member stations
// joined by ", " (placeholders).
using contestkeys::ClubContestKey;  // a setting
inline const QString ClubContestCalls = QStringLiteral(
    "CLUB-01, CLUB-02, CLUB-03, CLUB-04, CLUB-05, CLUB-06, CLUB-07, CLUB-08, CLUB-09, CLUB-10, CLUB-11, "
    "CLUB-12, CLUB-13, CLUB-14, CLUB-15, CLUB-16, CLUB-17, CLUB-18, CLUB-19, CLUB-20, CLUB-21");
// DSW CONTEST: the four stations (placeholders).
inline const QStringList DswStationCalls = {QStringLiteral("DSW-STATION1"), QStringLiteral("DSW-STATION2"),
                                            QStringLiteral("DSW-STATION3"), QStringLiteral("DSW-STATION4")};
// The coordinate-distance contest whose key is a call sign.
using contestkeys::CoordinateContestKey;  // a setting
// State QSO parties: the bonus station of each party's key (Missouri's and
// Tennessee's are the stations their rules name; the others are placeholders).
struct StatePartyBonus
{
    const char* contestKey;
    QString call;
};
inline const StatePartyBonus StatePartyBonusCalls[] = {
    {"MISSOURI QSO", QStringLiteral("W0MA")},
    {"NEW JERSEY QSO", QStringLiteral("NJ-BONUS")},
    {"NEBRASKA QSO", QStringLiteral("NE-BONUS")},
    {"WV QSO", QStringLiteral("WV-BONUS")},
    {"SOUTH DAKOTA", QStringLiteral("SD-BONUS")},
    {"TENNESSEE QSO", QStringLiteral("K4TCG")},
    {"HAWAII QSO", QStringLiteral("HI-BONUS")},
};
// NEW HAMPSHIRE: the nine digital-mode bonus stations (placeholders).
inline const QStringList NewHampshireBonusCalls = {
    QStringLiteral("NH-BONUS1"), QStringLiteral("NH-BONUS2"), QStringLiteral("NH-BONUS3"),
    QStringLiteral("NH-BONUS4"), QStringLiteral("NH-BONUS5"), QStringLiteral("NH-BONUS6"),
    QStringLiteral("NH-BONUS7"), QStringLiteral("NH-BONUS8"), QStringLiteral("NH-BONUS9")};
// SNOWSHOE: the station worth 100 points (placeholder).
inline const QString SnowshoeBonusCall = QStringLiteral("SNOWSHOE-BONUS");
// GTC CW CUP: the station worth 100 points (placeholder).
inline const QString GtcBonusCall = QStringLiteral("GTC-BONUS");
// FISTS LADDER: the seven club stations (placeholders).
inline const QStringList FistsClubCalls = {
    QStringLiteral("FISTS-CLUB1"), QStringLiteral("FISTS-CLUB2"), QStringLiteral("FISTS-CLUB3"),
    QStringLiteral("FISTS-CLUB4"), QStringLiteral("FISTS-CLUB5"), QStringLiteral("FISTS-CLUB6"),
    QStringLiteral("FISTS-CLUB7")};
// The radio-club contest whose key is a call sign, and its club station
// (placeholders).
using contestkeys::RadioClubContestKey;  // a setting
inline const QString RadioClubStationCall = QStringLiteral("RADIO-CLUB");
// FRACAP: the two bonus stations (placeholders).
inline const QStringList FracapBonusCalls = {QStringLiteral("FRACAP-BONUS1"), QStringLiteral("FRACAP-BONUS2")};
// HUNTINGTON LIONS: the club station with its "/L" suffix (placeholder).
inline const QString LionsClubCall = QStringLiteral("LIONS-CLUB/L");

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
// QCWA QSO Party: the bonus station.
inline const QString QcwaBonusCall = QStringLiteral("QCWA-BONUS-CALL");
// AWA AM contest: the two bonus stations.
inline const QStringList AwaBonusCalls = {QStringLiteral("AWA-BONUS-CALL-1"), QStringLiteral("AWA-BONUS-CALL-2")};
// Autumn Sprint: the bonus station.
inline const QString AutumnSprintBonusCall = QStringLiteral("AUTUMN-SPRINT-BONUS-CALL");
// The top-band distance contest named after a person: its key, the same as
// the distance rules use.
inline const QString& TopBandContestKey = contestkeys::DistanceMemorialKey;
// The memorial contest whose name is a radio amateur's call sign.
using contestkeys::MemorialContestCall;  // a setting

}  // namespace contestcalls
