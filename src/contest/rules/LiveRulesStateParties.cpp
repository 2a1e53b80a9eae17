// Live rule rows of the state QSO parties and from TRC DX to AGCW QRP, in the
// order they run. Each row is one contest's rule over the contact being
// scored; later rows overwrite the points of earlier ones. None of them ends
// the run.
#include "contest/definitions/ContestCalls.h"
#include "contest/lookup/CountryTests.h"
#include "contest/rules/LiveRowTools.h"
#include "contest/lookup/LookupState.h"
#include "contest/scoring/ScoringState.h"
#include "core/startup/StartupState.h"
#include "core/startup/StationSettings.h"
#include "entry/InpScreen.h"
#include "rig/cat/RigState.h"
#include "ui/Form.h"

#include <QLineEdit>

#include <array>

namespace livescore {

QString rows::entryCol10Box()
{
    InpScreen* entry = ui::ifLoaded<InpScreen>();
    return entry ? entry->Col10->text() : QString();
}

namespace {

using namespace rows;

// Phone contacts are worth 1, every other mode 2.
QString phoneOneElseTwo() { return col(3) == QLatin1String("PH") ? QStringLiteral("1") : QStringLiteral("2"); }

// TRC DX: every "TRC" already in the worked string is blotted out.
void trcDx(Run& r)
{
    if (col(11) != QLatin1String("TRC"))
        r.set(QStringLiteral("1"));
    WorkedMults.replace(QStringLiteral("TRC"), QStringLiteral("XXX"), Qt::CaseSensitive);
}

// How often the text occurs in the worked string, each search starting one
// character after the previous find (an empty text is found at every
// character).
int occurrences(const QString& text)
{
    if (text.isEmpty())
        return static_cast<int>(WorkedMults.size());
    int n = 0;
    for (auto at = WorkedMults.indexOf(text); at >= 0; at = WorkedMults.indexOf(text, at + 1))
        ++n;
    return n;
}

// SNOWSHOE: a station is worth 3, 2 and 1 on its first three contacts and
// nothing after.
void snowshoeRepeats(Run& r)
{
    const int n = 1 + occurrences(col(4));
    if (n < 4)
        WorkedMults += Run::unscoped(col(4));
    static const char* const points[] = {"3", "2", "1"};
    r.set(n < 4 ? QString::fromLatin1(points[n - 1]) : QStringLiteral("0"));
}

void snowshoeBonus(Run& r)
{
    if (!contestcalls::SnowshoeBonusCall.isEmpty() && has(col(4), contestcalls::SnowshoeBonusCall))
        r.set(QStringLiteral("100"));
}

// FELD-HELL: a QRP station adds 2 to the points, also to points not yet set.
void feldHell(Run& r)
{
    if (has(col(4), QStringLiteral("/QRP")))
        r.set(conv::Str(num(Run::points()) + 2).trimmed());
}

void uftYl(Run& r)
{
    const QString own = FKeyMessage(9);
    if (col(11) == QLatin1String("YL") && has(own, QStringLiteral("YL")))
        r.set(QStringLiteral("2"));
    if (col(11) == QLatin1String("YL") && has(own, QStringLiteral("OM")))
        r.set(QStringLiteral("1"));
    if (col(11) == QLatin1String("OM") && has(own, QStringLiteral("OM")))
        r.set(QStringLiteral("0"));
}

// HOT PARTY: points by the own class (across) and the worked class (down).
void hotParty(Run& r)
{
    static const QString classes = QStringLiteral("ABCD");
    static const int table[4][4] = {{3, 2, 3, 3}, {2, 1, 2, 2}, {3, 2, 3, 3}, {3, 2, 3, 4}};
    const QString own = FKeyMessage(9).right(1);
    const QString worked = col(11);
    if (own.size() != 1 || worked.size() != 1)
        return;
    const auto across = classes.indexOf(own);
    const auto down = classes.indexOf(worked);
    if (across >= 0 && down >= 0)
        r.set(QString::number(table[down][across]));
}

void cqWe(Run& r) { r.set(col(12)); }

void gtcCwCup(Run& r)
{
    if (!contestcalls::GtcBonusCall.isEmpty() && has(col(4), contestcalls::GtcBonusCall))
        r.set(QStringLiteral("100"));
}

void sstv15(Run& r)
{
    if (col(51) == MyContinent && col(25) == MyEntity)
        r.set(QStringLiteral("1"));
    else if (col(51) == MyContinent)
        r.set(QStringLiteral("3"));
}

void fieldHell(Run& r)
{
    if (has(col(4), QStringLiteral("/QRP")))
        r.add(2);
}

// A state party's bonus station: the party's points by mode and a bonus.
template <int Party, int Bonus> void statePartyBonus(Run& r)
{
    const QString& station = contestcalls::StatePartyBonusCalls[Party].call;
    if (station.isEmpty() || col(4) != station)
        return;
    r.set(phoneOneElseTwo());
    r.addBonus(Bonus);
}

void fistsLadder(Run& r)
{
    if (has(r.host.box(Host::Box::AllText).toUpper(), QStringLiteral("CLUB")))
        r.set(QStringLiteral("3"));
    if (equalsOne(col(4), contestcalls::FistsClubCalls))
        r.set(QStringLiteral("5"));
}

void radioClub(Run& r)
{
    if (!r.has(QStringLiteral("VERNON")) && !r.has(contestcalls::RadioClubContestKey))
        return;
    if (has(col(11).toUpper(), QStringLiteral("RC")))
        r.set(QStringLiteral("5"));
    if (!contestcalls::RadioClubStationCall.isEmpty() && col(4) == contestcalls::RadioClubStationCall)
        r.set(QStringLiteral("50"));
}

void cqDxMarathon(Run& r)
{
    r.set(QStringLiteral("1"));
    r.host.setBox(Host::Box::TotalPoints, QStringLiteral("0"));
}

void alaska(Run& r)
{
    if (col(3) == QLatin1String("CW"))
        r.set(QStringLiteral("2"));
    else if (col(3) == QLatin1String("PH"))
        r.set(QStringLiteral("1"));
    else
        r.set(QStringLiteral("4"));
}

// IARU HF: points by the received ITU zone and continent. An own zone that
// is not a number compares with nothing, so the zone tests then give no
// points of their own.
void iaruHf(Run& r)
{
    const double zone = num(col(10));
    if (zone == 0)
        r.set(QStringLiteral("1"));
    if (conv::IsNumeric(OwnItuZone)) {
        const double own = conv::Val(OwnItuZone);
        if (zone == own)
            r.set(QStringLiteral("1"));
        if (zone != own && StationContinent == MyContinent)
            r.set(QStringLiteral("3"));
        if (zone != own && StationContinent != MyContinent)
            r.set(QStringLiteral("5"));
    }
    if (num(r.host.box(Host::Box::PWM)) == 0)
        r.host.setBox(Host::Box::PWM, QStringLiteral("1"));
}

void rsgbSsb(Run& r)
{
    r.set(QStringLiteral("3"));
    const QString c = col(51);
    if (c == QLatin1String("EU") || c == QLatin1String("AF") || c == QLatin1String("AS")) {
        r.set(QStringLiteral("2"));
        if (has(col(4), QStringLiteral("/")))
            r.set(QStringLiteral("5"));
    }
}

// The field days: portable and mobile stations are worth more; the RSGB CW
// field day gives nothing for the own country and doubles 160 and 10 metres.
void fieldDay(Run& r)
{
    if (!r.has(QStringLiteral("IARU REGION ONE FD")) && !r.has(QStringLiteral("IRTS HF FIELD DAY")) &&
        !r.has(QStringLiteral("RSGB CW FIELD")))
        return;
    const bool europe = col(51) == QLatin1String("EU");
    r.set(QStringLiteral("3"));
    if (europe)
        r.set(QStringLiteral("2"));
    for (const char* suffix : {"/P", "/M", "/MM", "/AM"})
        if (has(col(4), QLatin1String(suffix)))
            r.set(europe ? QStringLiteral("4") : QStringLiteral("6"));
    if (r.has(QStringLiteral("RSGB CW FIELD"))) {
        if (MyEntity == WorkedEntity)
            r.set(QStringLiteral("0"));
        const QString band = col(1).trimmed();
        if (band == QLatin1String("160"))
            r.multiply(2);
        if (band == QLatin1String("10"))
            r.multiply(2);
    }
}

void newHampshire(Run& r)
{
    const bool digital = col(3) == QLatin1String("RY") || col(3) == QLatin1String("PSK");
    if (digital && equalsOne(col(4), contestcalls::NewHampshireBonusCalls))
        r.set(QStringLiteral("10"));
}

void southCarolina(Run& r)
{
    const QString exchange = entryCol10Box();
    if (exchange == QLatin1String("SC") || exchange.size() > 2)
        r.set(phoneOneElseTwo());
}

void bartg(Run& r)
{
    if (Run::points().isEmpty())
        r.set(QStringLiteral("1"));
}

void waedx(Run& r) { r.host.setBox(Host::Box::PMult, QStringLiteral("0")); }

// FRACAP with its capitals: Central America on 40 metres, and maritime
// mobiles on 40 metres.
void fracapCentralAmerica(Run& r)
{
    if (!Run::contains(r.contest, QStringLiteral("FRACAP")))
        return;
    if (CurBand == QLatin1String("40") && country::isFRACAP(col(25)).answer == QLatin1String("Yes"))
        r.set(QStringLiteral("10"));
}

void fracapMaritime(Run& r)
{
    if (!Run::contains(r.contest, QStringLiteral("FRACAP")))
        return;
    if (CurBand == QLatin1String("40") && has(col(4), QStringLiteral("/MM")))
        r.set(QStringLiteral("3"));
}

// FRACAP in any case, tested on the contest box as it reads now.
void fracapBonus(Run& r)
{
    if (!Run::contains(r.host.contestText().toUpper(), QStringLiteral("FRACAP")))
        return;
    if (equalsOne(col(4), contestcalls::FracapBonusCalls))
        r.set(QStringLiteral("20"));
}

void huntingtonLions(Run& r)
{
    if (Run::contains(r.contest, QStringLiteral("HUNTINGTON LIONS")) && !contestcalls::LionsClubCall.isEmpty() && has(col(4), contestcalls::LionsClubCall))
        r.set(QStringLiteral("25"));
}

bool japanese(Run& r, const QString& call) { return r.host.isIn(Host::Country::Japan, call); }

void kcj(Run& r)
{
    if (Run::contains(r.contest, QStringLiteral("KCJ")) && !japanese(r, col(4)) && !japanese(r, OwnCall))
        r.set(QStringLiteral("0"));
}

void japanIntDx(Run& r)
{
    const bool own = japanese(r, OwnCall);
    const bool worked = japanese(r, col(4));
    if (own && worked)
        r.set(QStringLiteral("0"));
    if (!own && !worked)
        r.set(QStringLiteral("0"));
}

void midwinter(Run& r)
{
    if (r.contest != QLatin1String("Midwinter Contest"))
        return;
    r.set(QStringLiteral("3"));
    if (num(entryCol10Box()) >= 2000)
        r.set(QStringLiteral("5"));
}

void ubaDx(Run& r)
{
    const QString on = QStringLiteral("ON_");
    const bool europe = col(51) == QLatin1String("EU");
    r.set(QStringLiteral("1"));
    if (MyEntity == on && WorkedEntity != on)
        r.set(QStringLiteral("3"));
    if (MyEntity == on && europe)
        r.set(QStringLiteral("2"));
    if (MyEntity != on && europe)
        r.set(QStringLiteral("3"));
    if (MyEntity != on && WorkedEntity == on)
        r.set(QStringLiteral("10"));
}

void nacw(Run& r)
{
    using C = Host::Country;
    const bool northAmerican = r.host.isIn(C::Usa, col(4)) || r.host.isIn(C::Canada, col(4)) ||
                               r.host.isIn(C::Usa, OwnCall) || r.host.isIn(C::Canada, OwnCall);
    if (!northAmerican)
        r.set(QStringLiteral("0"));
}

// AGCW STRAIGHT: points by the own class (last letter of the operator box)
// and the worked class.
void agcwStraight(Run& r)
{
    struct Pair
    {
        const char* own;
        const char* worked;
        const char* points;
    };
    static const Pair pairs[] = {{"A", "A", "9"}, {"A", "B", "7"}, {"A", "C", "5"},
                                 {"B", "B", "4"}, {"B", "C", "3"}, {"C", "C", "2"}};
    const QString own = r.host.box(Host::Box::OPName).trimmed().right(1);
    for (const Pair& p : pairs)
        if (own == QLatin1String(p.own) && col(10) == QLatin1String(p.worked))
            r.set(QString::fromLatin1(p.points));
}

void agcwQrp(Run& r)
{
    if (has(col(10), QStringLiteral("/A")))
        r.multiply(2);
}

const std::array kRows{
    Row{"TRC DX", Match::Contains, trcDx},                                       // 1
    Row{"SNOWSHOE", Match::Contains, snowshoeRepeats},                           // 2
    Row{"SNOWSHOE", Match::Contains, snowshoeBonus},                             // 3
    Row{"FELD-HELL CLUB SPRINT", Match::Contains, feldHell},                     // 4
    Row{"UFT YL", Match::Contains, uftYl},                                       // 5
    Row{"HOT PARTY", Match::Contains, hotParty},                                 // 6
    Row{"CQ-WE", Match::Contains, cqWe},                                         // 7
    Row{"GTC CW CUP", Match::Contains, gtcCwCup},                                // 8
    Row{"15-METER SSTV", Match::Contains, sstv15},                               // 9
    Row{"FIELD-HELL CLUB SPRINT", Match::Contains, fieldHell},                   // 10
    Row{"MISSOURI QSO", Match::Contains, statePartyBonus<0, 100>},               // 11
    Row{"NEW JERSEY QSO", Match::Contains, statePartyBonus<1, 100>},             // 12
    Row{"NEBRASKA QSO", Match::Contains, statePartyBonus<2, 100>},               // 13
    Row{"WV QSO", Match::Contains, statePartyBonus<3, 100>},                     // 14
    Row{"SOUTH DAKOTA", Match::Contains, statePartyBonus<4, 100>},               // 15
    Row{"TENNESSEE QSO", Match::Contains, statePartyBonus<5, 100>},              // 16
    Row{"HAWAII QSO", Match::Contains, statePartyBonus<6, 150>},                 // 17
    Row{"FISTS LADDER", Match::Contains, fistsLadder},                           // 18
    Row{"VERNON or the radio club key", Match::Own, radioClub},                  // 19
    Row{"CQ DX MARATHON", Match::Contains, cqDxMarathon},                        // 20
    Row{"ALASKA QSO", Match::Contains, alaska},                                   // 21
    Row{"IARU HF WORLD", Match::Contains, iaruHf},                               // 22
    Row{"RSGB SSB", Match::Contains, rsgbSsb},                                   // 23
    Row{"the field days", Match::Own, fieldDay},                                 // 24
    Row{"NEW HAMPSHIRE", Match::Contains, newHampshire},                         // 25
    Row{"SOUTH CAROLINA QSO PARTY", Match::Equals, southCarolina},               // 26
    Row{"BARTG", Match::Contains, bartg},                                        // 27
    Row{"WAEDX", Match::Contains, waedx},                                        // 28
    Row{"FRACAP (with its capitals)", Match::Own, fracapCentralAmerica},        // 29
    Row{"FRACAP (with its capitals)", Match::Own, fracapMaritime},              // 30
    Row{"FRACAP (contest box read again)", Match::Own, fracapBonus},            // 31
    Row{"HUNTINGTON LIONS (with its capitals)", Match::Own, huntingtonLions},   // 32
    Row{"KCJ (with its capitals)", Match::Own, kcj},                            // 33
    Row{"JAPAN INT DX", Match::Contains, japanIntDx},                            // 34
    Row{"Midwinter Contest (exactly)", Match::Own, midwinter},                  // 35
    Row{"UBA DX", Match::Contains, ubaDx},                                        // 36
    Row{"NACW", Match::Contains, nacw},                                          // 37
    Row{"AGCW STRAIGHT", Match::Contains, agcwStraight},                         // 38
    Row{"AGCW QRP", Match::Contains, agcwQrp},                                   // 39
};

}  // namespace

std::span<const Row> rowsStatePartiesToAgcw() { return kRows; }

}  // namespace livescore
