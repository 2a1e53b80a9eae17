#pragma once
// Contest-name keys that the rules match and that are not plain contest
// names: contests named after a person's call sign or name. Their texts are
// settings with this program's own defaults; a contest whose name holds the
// key gets the rule.
#include <QLatin1StringView>
#include <QString>

#include <span>

namespace contestkeys {

// Each key is a setting of the settings file (the table below gives its
// line and built-in text); the value read there replaces the built-in text
// at start-up. Held upper-cased, never empty.

// The memorial VHF contest (its own square list and square bonus); its grid
// passes go on with the callbook phase.
inline QString MemorialContestKey = QStringLiteral("VHF MEMORIAL");
// A memorial VHF contest scored by grid and distance like the 50 MHz
// contests; in the distance rules every contact scores at least 90 points.
inline QString GridMemorialKey = QStringLiteral("GRID MEMORIAL");
inline const QString& MinimumPointsMemorialKey = GridMemorialKey;
// A memorial contest whose multipliers count anew every day (the date joins
// the multiplier key).
inline QString DailyMemorialKey = QStringLiteral("DAILY MEMORIAL");
// A memorial contest whose multiplier is the worked member's call.
inline QString MemberCallMemorialKey = QStringLiteral("MEMORIAL CALL PARTY");
// A memorial contest where the members "LB" and "RC" count as one shared multiplier.
inline QString SharedMultMemorialKey = QStringLiteral("MEMORIAL CLUB CONTEST");
// A memorial CW sprint: prefixes count only for USA and Canadian stations,
// and entities never enter the worked multipliers.
inline QString SprintMemorialKey = QStringLiteral("MEMORIAL SPRINT");
// A contest named after a person: an already-worked multiplier gives no points,
// and the points the rules gave are never replaced.
inline QString NameMemorialKey = QStringLiteral("MEMORIAL CUP");
// Two contests named after a station's call sign: in the first a
// two-letter exchange is registered like an empty one, in the second a
// one-letter multiplier is never counted on the band.
inline QString CallKeyOne = QStringLiteral("N0QVK");
inline QString CallKeyTwo = QStringLiteral("N1QVK");
// The distance contest named after a person: the distance scores one point
// per 500 km, and on the top band power decides the points.
inline QString DistanceMemorialKey = QStringLiteral("DISTANCE MEMORIAL");
// A QSO party named after a person (its multipliers and exchange checks in
// the whole-log rescan).
inline QString QsoPartyMemorialKey = QStringLiteral("MEMORIAL QSO PARTY");
// The memorial contest whose name is a radio amateur's call sign (its
// multiplier-step exemption).
inline QString MemorialContestCall = QStringLiteral("MEMORIAL-CONTEST-CALL");
// The award contest named after a person: only contacts with a Belgian
// station on one side count.
inline QString AwardContestKey = QStringLiteral("(AWARD CONTEST)");
// The district-bonus contest whose key is a call sign.
inline QString DistrictContestKey = QStringLiteral("(DISTRICT CONTEST)");
// The club contest whose key is a call sign (21 member stations).
inline QString ClubContestKey = QStringLiteral("(CLUB CONTEST)");
// The coordinate-distance contest whose key is a call sign.
inline QString CoordinateContestKey = QStringLiteral("(COORDINATE CONTEST)");
// The radio-club contest whose key is a call sign.
inline QString RadioClubContestKey = QStringLiteral("(RADIO CLUB CONTEST)");

struct KeySetting
{
    const char* line;        // the settings file's key, "=" included
    QString* value;          // the program-wide key
    const char* builtIn;     // the text used when the settings file has none
};

// Every contest key with its settings line, in one table.
inline std::span<const KeySetting> keySettings()
{
    static const KeySetting table[] = {
        {"CONTESTKEY VHF MEMORIAL=", &MemorialContestKey, "VHF MEMORIAL"},
        {"CONTESTKEY GRID MEMORIAL=", &GridMemorialKey, "GRID MEMORIAL"},
        {"CONTESTKEY DAILY MEMORIAL=", &DailyMemorialKey, "DAILY MEMORIAL"},
        {"CONTESTKEY MEMBER CALL=", &MemberCallMemorialKey, "MEMORIAL CALL PARTY"},
        {"CONTESTKEY SHARED MULT=", &SharedMultMemorialKey, "MEMORIAL CLUB CONTEST"},
        {"CONTESTKEY SPRINT=", &SprintMemorialKey, "MEMORIAL SPRINT"},
        {"CONTESTKEY NAME MEMORIAL=", &NameMemorialKey, "MEMORIAL CUP"},
        {"CONTESTKEY CALL ONE=", &CallKeyOne, "N0QVK"},
        {"CONTESTKEY CALL TWO=", &CallKeyTwo, "N1QVK"},
        {"CONTESTKEY DISTANCE=", &DistanceMemorialKey, "DISTANCE MEMORIAL"},
        {"CONTESTKEY QSO PARTY=", &QsoPartyMemorialKey, "MEMORIAL QSO PARTY"},
        {"CONTESTKEY MEMORIAL CALL=", &MemorialContestCall, "MEMORIAL-CONTEST-CALL"},
        {"CONTESTKEY AWARD=", &AwardContestKey, "(AWARD CONTEST)"},
        {"CONTESTKEY DISTRICT=", &DistrictContestKey, "(DISTRICT CONTEST)"},
        {"CONTESTKEY CLUB=", &ClubContestKey, "(CLUB CONTEST)"},
        {"CONTESTKEY COORDINATE=", &CoordinateContestKey, "(COORDINATE CONTEST)"},
        {"CONTESTKEY RADIO CLUB=", &RadioClubContestKey, "(RADIO CLUB CONTEST)"},
    };
    return table;
}

// A settings value for a key: upper-cased and trimmed, since the rules test
// upper-cased contest names; an empty value keeps the key as it was (an
// empty key would match every contest).
inline void setKey(QString& key, const QString& value)
{
    const QString text = value.trimmed().toUpper();
    if (!text.isEmpty())
        key = text;
}

} // namespace contestkeys

// Contest names that some rules spelt wrongly, and one the look-up and the
// rescan spelt apart. A contest named either way gets every rule meant for
// it: the old spelling keeps records made with it scoring, the contest's own
// spelling is the one the shipped definitions use. Each takes the upper-cased
// contest name.
namespace contestkeys {

inline bool isWestVirginiaQsoParty(const QString& upper)
{
    for (const char* name : {"WEST VIRGINIA QSO PARTY", "WEST VIRGINIA QSO PARTY (WV)", "WEST VERGINIA QSO PARTY",
                             "WEST VERGINIA QSO PARTY (WV)"})
        if (upper == QLatin1String(name))
            return true;
    return false;
}

inline bool isMaineQsoParty(const QString& upper)
{
    return upper == QLatin1String("MAINE QSO PARTY") || upper == QLatin1String("MAIN QSO PARTY");
}

inline bool hasCommonwealthKey(const QString& upper)
{
    return upper.contains(QLatin1String("RSGB COMMONWEALTH")) || upper.contains(QLatin1String("RSGB COMMONWELTH"));
}

} // namespace contestkeys
