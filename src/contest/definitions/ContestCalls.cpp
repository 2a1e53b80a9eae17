#include "contest/definitions/ContestCalls.h"

#include <QRegularExpression>

namespace contestcalls {

std::span<const CallSetting> callSettings()
{
    static const CallSetting table[] = {
        {"BONUSCALL CVA DX=", "CVA DX", &CvaBonusCall},
        {"CLUBCALLS GOLD RUSH=", "GOLD RUSH|SNOWSHOE", nullptr, &ClubStationCalls},
        {"BONUSCALLS ARR PSK63=", "ARR PSK63", nullptr, &ArrBonusCalls},
        {"BONUSCALLS FRANCE BPSK=", "FRANCE BPSK", nullptr, &BpskBonusCalls},
        {"MEMBERCALLS CLUB CONTEST=", "", &ClubContestCalls, nullptr, true},
        {"CLUBCALLS DSW CONTEST=", "DSW CONTEST", nullptr, &DswStationCalls},
        {"BONUSCALL MISSOURI QSO=", "MISSOURI QSO", &StatePartyBonusCalls[0].call},
        {"BONUSCALL NEW JERSEY QSO=", "NEW JERSEY QSO", &StatePartyBonusCalls[1].call},
        {"BONUSCALL NEBRASKA QSO=", "NEBRASKA QSO", &StatePartyBonusCalls[2].call},
        {"BONUSCALL WV QSO=", "WV QSO", &StatePartyBonusCalls[3].call},
        {"BONUSCALL SOUTH DAKOTA=", "SOUTH DAKOTA", &StatePartyBonusCalls[4].call},
        {"BONUSCALL TENNESSEE QSO=", "TENNESSEE QSO", &StatePartyBonusCalls[5].call},
        {"BONUSCALL HAWAII QSO=", "HAWAII QSO", &StatePartyBonusCalls[6].call},
        {"BONUSCALLS NEW HAMPSHIRE=", "NEW HAMPSHIRE", nullptr, &NewHampshireBonusCalls},
        {"BONUSCALL SNOWSHOE=", "SNOWSHOE", &SnowshoeBonusCall},
        {"BONUSCALL GTC CW CUP=", "GTC CW CUP", &GtcBonusCall},
        {"CLUBCALLS FISTS LADDER=", "FISTS LADDER", nullptr, &FistsClubCalls},
        {"CLUBCALL RADIO CLUB CONTEST=", "", &RadioClubStationCall},
        {"BONUSCALLS FRACAP=", "FRACAP", nullptr, &FracapBonusCalls},
        {"CLUBCALL HUNTINGTON LIONS=", "HUNTINGTON LIONS|HUNTING LIONS", &LionsClubCall},
        {"BONUSCALL QCWA QSO=", "QCWA QSO", &QcwaBonusCall},
        {"BONUSCALLS AWA AM=", "AWA AM", nullptr, &AwaBonusCalls},
        {"BONUSCALL AUTUMN SPRINT=", "AUTUMN SPRINT", &AutumnSprintBonusCall},
        {"DUPEFREECALL HAWAII=", "HAWAII", &DupeFreeHawaiiCall},
        {"DUPEFREECALL WV QSO=", "WV QSO", &DupeFreeWestVirginiaCall},
        {"CONTESTKEY ONCE PER DAY=", "", &OncePerDayContestCall},
    };
    return table;
}

namespace {

QStringList callsOfSettingText(const QString& value)
{
    static const QRegularExpression between(QStringLiteral("[,;\\s]+"));
    return value.toUpper().split(between, Qt::SkipEmptyParts);
}

// The contests a setting is for: its own texts, and for the two contests
// named by a key setting that key (held upper-cased by the key settings).
QStringList contestsOf(const CallSetting& s)
{
    if (s.call == &ClubContestCalls)
        return {contestkeys::ClubContestKey};
    if (s.call == &RadioClubStationCall)
        return {contestkeys::RadioClubContestKey};
    return QString::fromLatin1(s.contests).split(u'|', Qt::SkipEmptyParts);
}

}  // namespace

void setCalls(const CallSetting& setting, const QString& value)
{
    const QStringList calls = callsOfSettingText(value);
    if (setting.calls)
        *setting.calls = calls;
    else if (setting.call)
        *setting.call = setting.joined ? calls.join(QStringLiteral(", ")) : calls.value(0);
}

bool isEmpty(const CallSetting& setting)
{
    if (setting.calls)
        return setting.calls->isEmpty();
    return setting.call == nullptr || setting.call->trimmed().isEmpty();
}

QStringList emptyCallLines(const QString& upperContest)
{
    QStringList lines;
    for (const CallSetting& s : callSettings()) {
        if (!isEmpty(s))
            continue;
        for (const QString& key : contestsOf(s))
            if (upperContest.contains(key)) {
                lines << QString::fromLatin1(s.line);
                break;
            }
    }
    return lines;
}

QString emptyCallsNotice(const QString& upperContest)
{
    const QStringList lines = emptyCallLines(upperContest);
    if (lines.isEmpty())
        return {};
    return QStringLiteral("The stations of this contest that change every year are not set: ") + lines.join(QStringLiteral(", "))
           + QStringLiteral(". Put this year's calls from the contest's rules after each in the settings file (KESTRION.INI); until "
                            "then their points do not score.");
}

}  // namespace contestcalls
