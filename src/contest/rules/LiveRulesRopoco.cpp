// Live rule rows from RSGB ROPOCO to RUSSIAN 160. Each row is one contest's
// rule over the contact being scored; later rows overwrite the points of
// earlier ones. None of them ends the run.
#include "contest/definitions/ContestCalls.h"
#include "contest/definitions/ContestState.h"
#include "contest/rules/LivePhraseBonus.h"
#include "contest/rules/LiveRowTools.h"
#include "contest/lookup/LookupState.h"
#include "contest/scoring/ScoringState.h"
#include "core/startup/StartupState.h"
#include "core/startup/StationSettings.h"

#include <array>
#include <cmath>

namespace livescore {
namespace {

using namespace rows;

bool isUk(const QString& entity)
{
    static const QStringList uk = {QStringLiteral("G"),  QStringLiteral("GW"), QStringLiteral("GI"),
                                   QStringLiteral("GD"), QStringLiteral("GU"), QStringLiteral("GJ")};
    return uk.contains(entity);
}

void ropoco(Run& r)
{
    if (isUk(col(25).trimmed()))
        r.set(QStringLiteral("10"));
    else if (!isUk(MyEntity))
        r.set(QStringLiteral("0"));
}

void rsgb21(Run& r)
{
    if (isUk(MyEntity) && isUk(col(25)))
        r.set(QStringLiteral("0"));
    if (!isUk(MyEntity) && !isUk(col(25)))
        r.set(QStringLiteral("0"));
}

void texasState(Run& r)
{
    if (col(10) == QLatin1String("TEXAS") || col(10) == QLatin1String("DX"))
        r.set(col(3) == QLatin1String("PH") ? QStringLiteral("2") : QStringLiteral("3"));
}

void podxs(Run& r) { r.set(QStringLiteral("1")); }

void bucharest(Run& r)
{
    if (has(QStringLiteral(",XA,XB,XC,XD,XE,XF,"), QLatin1Char(',') + col(10) + QLatin1Char(',')))
        r.set(QStringLiteral("4"));
}

void clubValentine(Run& r)
{
    if (col(10) == QLatin1String("YL"))
        r.set(QStringLiteral("2"));
}

void jlrs(Run& r)
{
    if (has(col(7), QStringLiteral("YL")))
        r.set(QStringLiteral("10"));
}

// Points by zone and continent, shared by the BLACK SEA and NAURYZ rows.
void zonePoints(Run& r)
{
    r.set(QStringLiteral("1"));
    const bool otherZone = num(col(10)) > 0 && col(10) != OwnItuZone;
    if (otherZone && StationContinent == MyContinent)
        r.set(QStringLiteral("3"));
    if (otherZone && StationContinent != MyContinent)
        r.set(QStringLiteral("5"));
}

// BLACK SEA: a listed prefix in the multiplier column is worth 10 the first
// time it is worked in its scope.
void blackSea(Run& r)
{
    zonePoints(r);
    static const QString prefixes = QStringLiteral(
        "4L,4O,9A,DL,E7,ER,EU,HA,HB,I,LZ,OE,OK,OM,RA1,RA2,RA3,RA4,RA5,RA6,RA7,S5,SP,TA,UR,YO,YU,Z3,ZA");
    // A multiplier column outside the contact's columns names nothing.
    if (PutCell < 0 || PutCell >= static_cast<int>(QsoCols.size()))
        return;
    const QString value = col(PutCell);
    const QString token = r.scoped(value);
    if (has(prefixes, value) && !WorkedMults.contains(token)) {
        r.set(QStringLiteral("10"));
        WorkedMults += token;
        r.count();
    }
}

// NAURYZ: every listed region is worth 10; its token is kept once per scope
// without counting; an unlisted zone is shown on the main window.
void nauryz(Run& r)
{
    zonePoints(r);
    static const QString regions = QStringLiteral(
        ",AA,AL,AK,AT,AY,AR,SG,ZM,BY,KG,KT,KO,MN,PV,SL,ON,BS,OS,BT,DA,IK,NR,OK,TL,CK,TK,AN,BR,DK,KD,NV,M,SM,SR,"
        "SD,TN,FG,HZ,KL,DB,GB,SO,HL,DR,AB,AH,BL,DZ,LB,MR,");
    if (has(regions, QLatin1Char(',') + col(10) + QLatin1Char(','))) {
        r.set(QStringLiteral("10"));
        Run::enter(r.scoped(col(10)));
    } else if (num(col(10)) > 0) {
        r.host.setBox(Host::Box::Text2, col(10));
    }
}

void triathlon(Run& r)
{
    const QString sv = QStringLiteral("SV");
    if (MyEntity != sv && WorkedEntity == sv)
        r.set(StationContinent == MyContinent ? QStringLiteral("4") : QStringLiteral("6"));
    if (MyEntity == sv) {
        if (WorkedEntity == sv)
            r.set(QStringLiteral("4"));
        if (WorkedEntity == QLatin1String("DL"))
            r.set(QStringLiteral("5"));
        if (WorkedEntity == QLatin1String("JA"))
            r.set(QStringLiteral("6"));
    }
}

// SNOWSHOE: the club stations' bonus is paid once per contest, marked by a
// token of its own.
void snowshoeClub(Run& r)
{
    if (has(col(12), QStringLiteral("W")))
        r.set(QStringLiteral("4"));
    const QString done = QStringLiteral("@DONE^");
    if (equalsOne(col(4), contestcalls::ClubStationCalls) && !WorkedMults.contains(done)) {
        r.host.setBox(Host::Box::Bonus, QStringLiteral("1000"));
        WorkedMults += done;
    }
}

void runForTheBacon(Run& r)
{
    if (has(col(11), QStringLiteral("W")))
        r.set(StationContinent == MyContinent ? QStringLiteral("1") : QStringLiteral("5"));
}

void oldNewYear(Run& r) { r.set(col(10)); }

void clubContest(Run& r)
{
    if (r.has(contestcalls::ClubContestKey) && !col(4).isEmpty() && has(contestcalls::ClubContestCalls, col(4)))
        r.set(QStringLiteral("10"));
}

void qrpArci(Run& r)
{
    static const char* const keys[] = {"QRP ARCI WINTER", "QRP ARCI SPRING", "QRP ARCI HOOT", "QRP ARCI QRP"};
    bool any = false;
    for (const char* k : keys)
        any = any || r.has(QLatin1String(k));
    if (any && has(col(11), QStringLiteral("W")))
        r.set(StationContinent == MyContinent ? QStringLiteral("2") : QStringLiteral("4"));
}

void qrpArciNew(Run& r)
{
    if (has(col(10), QStringLiteral("W")))
        r.set(StationContinent == MyContinent ? QStringLiteral("2") : QStringLiteral("4"));
}

void dswContest(Run& r)
{
    if (containsOne(col(4), contestcalls::DswStationCalls))
        r.set(QStringLiteral("5"));
}

// The distance in degrees along one axis between the own position text and
// the worked one ("55N", "37E"): same hemisphere letter, the difference;
// otherwise the sum. Rounded half to even.
double axisDistance(const QString& own, const QString& worked)
{
    const double d = own.right(1) == worked.right(1) ? std::fabs(num(worked) - num(own)) : num(worked) + num(own);
    return std::nearbyint(d);
}

// The coordinate-distance contest: 50 points plus the degrees of latitude
// and longitude between the stations, with bonuses for the far north and
// for stations whose call-book text names the contest.
void coordinateContest(Run& r)
{
    if (!r.has(contestcalls::CoordinateContestKey))
        return;
    r.set(QStringLiteral("50"));
    const QString exchange = FKeyMessage(9);
    const QString ownLongitude = exchange.right(3);
    const QString ownLatitude = exchange.size() < 7 ? QString() : exchange.mid(exchange.size() - 7, 3);
    r.add(axisDistance(ownLatitude, col(10)) + axisDistance(ownLongitude, col(11)));
    if (num(col(10)) >= 66)
        r.add(100);
    if (has(r.host.box(Host::Box::AllText).toUpper(), contestcalls::CoordinateContestKey))
        r.add(300);
}

void lighthouseChristmas(Run& r)
{
    if (has(r.host.box(Host::Box::AllText).toUpper(), QStringLiteral("ARLHS")))
        r.add(3);
}

void russian160(Run& r)
{
    const QString ua9 = QStringLiteral("UA9");
    if (MyEntity == ua9 && WorkedEntity == ua9)
        r.set(QStringLiteral("2"));
    if (col(51) != MyContinent && MyEntity == ua9 && WorkedEntity == ua9)
        r.set(QStringLiteral("3"));
    if (MyEntity == ua9 && WorkedEntity != ua9 && col(51) != QLatin1String("EU"))
        r.set(QStringLiteral("5"));
}

const std::array kRows{
    Row{"RSGB ROPOCO", Match::Contains, ropoco},
    Row{"RSGB 21", Match::Contains, rsgb21},
    Row{"TEXAS STATE", Match::Contains, texasState},
    Row{"PODXS 070 31", Match::Contains, podxs},
    Row{"070 CLUB ST", Match::Contains, spellPhraseBonus},
    Row{"BUCHAREST", Match::Contains, bucharest},
    Row{"CLUB VALENTINE", Match::Contains, clubValentine},
    Row{"JLRS", Match::Contains, jlrs},
    Row{"BLACK SEA", Match::Contains, blackSea},
    Row{"NAURYZ", Match::Contains, nauryz},
    Row{"TRIATHLON", Match::Contains, triathlon},
    Row{"SNOWSHOE", Match::Contains, snowshoeClub},
    Row{"RUN FOR THE BACON", Match::Contains, runForTheBacon},
    Row{"OLD NEW YEAR", Match::Contains, oldNewYear},
    Row{"club contest key", Match::Own, clubContest},
    Row{"QRP ARCI WINTER, SPRING, HOOT or QRP", Match::Own, qrpArci},
    Row{"QRP ARCI NEW", Match::Contains, qrpArciNew},
    Row{"DSW CONTEST", Match::Contains, dswContest},
    Row{"coordinate contest key", Match::Own, coordinateContest},
    Row{"LIGHTHOUSE CHRISTMAS", Match::Contains, lighthouseChristmas},
    Row{"RUSSIAN 160", Match::Contains, russian160},
};

}  // namespace

std::span<const Row> rowsRopocoToRussian160() { return kRows; }

}  // namespace livescore
