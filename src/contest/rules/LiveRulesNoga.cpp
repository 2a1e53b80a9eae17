// Live rule rows from NOGA to LOW POWER SPRING. Each row is one contest's
// rule over the contact being scored; later rows overwrite the points of
// earlier ones, and the award contest's row can end the run.
#include "contest/definitions/ContestCalls.h"
#include "contest/definitions/ContestState.h"
#include "contest/rules/LiveRowTools.h"
#include "contest/lookup/LookupState.h"
#include "core/startup/StationSettings.h"

#include <array>

namespace livescore {
namespace {

using namespace rows;

void noga(Run& r)
{
    if (!has(col(11), QStringLiteral("W")))
        r.set(QStringLiteral("7"));
}

void fistsSprint(Run& r)
{
    if (has(col(12), QStringLiteral("W")))
        r.set(QStringLiteral("2"));
}

// The award contest: only contacts with a Belgian station on one side count;
// the two exchange columns are multipliers of their own.
void awardContest(Run& r)
{
    if (!r.has(contestcalls::AwardContestKey))
        return;
    const QString on = QStringLiteral("ON_");
    if (MyEntity != on && col(25) != on) {
        r.set(QStringLiteral("0"));
        r.end();
        return;
    }
    r.set(QStringLiteral("1"));
    if (col(25) == on)
        r.set(QStringLiteral("3"));
    if (col(11).size() > 1)
        enterAndCount(r, Run::unscoped(col(11)));
    if (col(12).size() > 1)
        enterAndCount(r, Run::unscoped(col(12)));
    if (col(11).size() > 1 && col(12).size() > 1)
        r.set(QStringLiteral("10"));
}

void alara(Run& r)
{
    if (col(12) == QLatin1String("YL"))
        r.set(QStringLiteral("4"));
    if (col(12) == QLatin1String("OM"))
        r.set(QStringLiteral("3"));
    if (col(10).size() > 1)
        r.set(QStringLiteral("5"));
    if (col(3).trimmed() == QLatin1String("CW"))
        r.multiply(2);
}

void cvaDx(Run& r)
{
    const QString py = QStringLiteral("PY");
    r.set(QStringLiteral("1"));
    if (MyEntity == py)
        r.set(col(25) == py ? QStringLiteral("2") : QStringLiteral("3"));
    else
        r.set(col(25) == py ? QStringLiteral("3") : QStringLiteral("1"));
    if (has(QStringLiteral("MIL,YL,TEEN,FD,MIL,HQ,RB"), col(10)))
        r.set(QStringLiteral("5"));
    if (col(10) == QLatin1String("QRP"))
        r.set(QStringLiteral("3"));
    if (!contestcalls::CvaBonusCall.isEmpty() && col(4) == contestcalls::CvaBonusCall)
        r.set(QStringLiteral("10"));
}

void arsFlight(Run& r) { r.set(has(col(11), QStringLiteral("W")) ? QStringLiteral("1") : QStringLiteral("3")); }

void drcgWw(Run& r)
{
    const QString band = col(1).trimmed();
    if (band == QLatin1String("40"))
        r.multiply(2);
    if (band == QLatin1String("80"))
        r.multiply(3);
}

// RRTC: the received zone also goes to column 11 and the main window's
// second text box.
void rrtc(Run& r)
{
    if (num(col(10)) <= 0)
        return;
    col(11) = col(10);
    r.host.setBox(Host::Box::Text2, col(10));
    if (col(10) == OwnItuZone)
        r.set(QStringLiteral("1"));
    if (col(10) != OwnItuZone && StationContinent == MyContinent)
        r.set(QStringLiteral("3"));
    if (StationContinent != MyContinent)
        r.set(QStringLiteral("5"));
}

void goldRush(Run& r)
{
    if (equalsOne(col(4), contestcalls::ClubStationCalls))
        r.set(QStringLiteral("5"));
}

void smirk(Run& r)
{
    r.set(QStringLiteral("1"));
    if (num(col(7)) > 0)
        r.set(QStringLiteral("2"));
}

// DDFM 50: the text after the call's first "/" is a multiplier.
void ddfm50(Run& r)
{
    const QString call = col(4);
    if (!has(call, QStringLiteral("/")))
        return;
    const QString after = call.mid(call.indexOf(QLatin1Char('/')) + 1);
    enterAndCount(r, r.scoped(after));
}

void wwsaCw(Run& r)
{
    const QString sa = QStringLiteral("SA");
    if (col(51) == sa && MyEntity != sa)
        r.set(QStringLiteral("5"));
    if (col(51) == sa && MyEntity == sa)
        r.set(QStringLiteral("0"));
}

void dutchKingdom(Run& r)
{
    if (has(col(4), QStringLiteral("/")))
        r.set(QStringLiteral("10"));
}

void arrPsk63(Run& r)
{
    if (equalsOne(col(4), contestcalls::ArrBonusCalls))
        r.set(QStringLiteral("10"));
}

void portugueseNavy(Run& r)
{
    const QString band = col(1).trimmed();
    const bool sameZone = col(11) == OwnCqZone;
    const bool low = band == QLatin1String("80") || band == QLatin1String("40");
    const bool high = band == QLatin1String("20") || band == QLatin1String("10") || band == QLatin1String("15");
    if (low)
        r.set(sameZone ? QStringLiteral("2") : QStringLiteral("4"));
    if (high)
        r.set(sameZone ? QStringLiteral("6") : QStringLiteral("8"));
    // A letter anywhere in the serial column marks a navy station.
    for (const QChar c : col(7))
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            r.set(QStringLiteral("10"));
}

void tenTenOpen(Run& r)
{
    r.set(QStringLiteral("1"));
    const auto blanks = col(11).count(QLatin1Char(' '));
    if (blanks == 1)
        r.set(QStringLiteral("2"));
    if (blanks == 3)
        r.set(QStringLiteral("3"));
    if (blanks == 5)
        r.set(QStringLiteral("4"));
}

void aegean(Run& r)
{
    if (has(col(4), QStringLiteral("/QRP")))
        r.multiply(2);
    if (!col(4).isEmpty() && has(QStringLiteral("SV5,SV8,SV9"), first(col(4), 3)))
        r.multiply(3);
}

void allMie(Run& r)
{
    r.set(QStringLiteral("1"));
    if (!has(col(4), QStringLiteral("/ME")))
        r.set(QStringLiteral("0"));
    if (has(col(4), QStringLiteral("/MEJ")))
        r.set(QStringLiteral("1"));
    else if (has(col(4), QStringLiteral("/ME")))
        r.set(QStringLiteral("3"));
}

void okOm(Run& r)
{
    const QString ok = QStringLiteral("OK_");
    const QString om = QStringLiteral("OM");
    if (MyEntity == ok || MyEntity == om) {
        if (WorkedEntity == ok || WorkedEntity == om)
            r.set(QStringLiteral("2"));
        if (WorkedEntity != MyEntity && StationContinent == MyContinent)
            r.set(QStringLiteral("3"));
        if (StationContinent != MyContinent && WorkedEntity != MyEntity)
            r.set(QStringLiteral("5"));
    }
    if (has(col(4), QStringLiteral("/MM")))
        r.set(QStringLiteral("5"));
    if (num(col(10)) == 0)
        enterAndCount(r, r.scoped(col(10)));
}

// The district-bonus contest: a listed district earns a bonus, the own
// square earns points.
void districtContest(Run& r)
{
    if (!r.has(contestcalls::DistrictContestKey))
        return;
    static const QString districts = QStringLiteral(
        ",SP01,SP02,SP03,SP04,SP05,SP06 ,SP07,SP08,SP09,SP10,SP12,SP13,SP14,SP16,SP17,SP18,SP19,SP20,"
        "LO16,LO20,LO21,LO22,LO23,LO24,LO25,LO26,LO27,LO28,LO29,LO30,LO31,LO32,LO33,LO34,LO35,LO36,");
    if (has(districts, first(col(10), 4)))
        r.addBonus(50);
    if (first(OwnGrid.left(GridLength), 4) == first(col(10), 4))
        r.set(QStringLiteral("5"));
}

void franceBpsk(Run& r)
{
    if (WorkedEntity == QLatin1String("F"))
        r.set(QStringLiteral("25"));
    else if (col(51) == MyContinent && MyEntity == WorkedEntity)
        r.set(QStringLiteral("10"));
    else if (col(51) == MyContinent)
        r.set(QStringLiteral("20"));
    else
        r.set(QStringLiteral("50"));
    if (equalsOne(col(4), contestcalls::BpskBonusCalls))
        r.addBonus(100);
}

void spDxNonSp(Run& r)
{
    if (MyEntity != QLatin1String("SP") && col(25) != QLatin1String("SP"))
        r.set(QStringLiteral("0"));
}

void lowPowerSpring(Run& r)
{
    if (col(25) == QLatin1String("OM"))
        r.set(QStringLiteral("18"));
    else if (StationContinent != MyContinent)
        r.set(QStringLiteral("9"));
    else
        r.set(QStringLiteral("3"));
}

const std::array kRows{
    Row{"NOGA", Match::Contains, noga},
    Row{"FISTS SPRINT", Match::Contains, fistsSprint},
    Row{"award contest key", Match::Own, awardContest},
    Row{"ALARA", Match::Contains, alara},
    Row{"CVA DX", Match::Contains, cvaDx},
    Row{"ARS FLIGHT", Match::Contains, arsFlight},
    Row{"DRCG WW", Match::Contains, drcgWw},
    Row{"RRTC", Match::Contains, rrtc},
    Row{"GOLD RUSH", Match::Contains, goldRush},
    Row{"SMIRK", Match::Contains, smirk},
    Row{"DDFM 50", Match::Contains, ddfm50},
    Row{"WWSA CW", Match::Contains, wwsaCw},
    Row{"DUTCH KINGDOM", Match::Contains, dutchKingdom},
    Row{"ARR PSK63", Match::Contains, arrPsk63},
    Row{"PORTUGUESE NAVY", Match::Contains, portugueseNavy},
    Row{"10-10 INT OPEN", Match::Contains, tenTenOpen},
    Row{"AEGEAN", Match::Contains, aegean},
    Row{"ALL MIE", Match::Contains, allMie},
    Row{"OK-OM", Match::Contains, okOm},
    Row{"district contest key", Match::Own, districtContest},
    Row{"FRANCE BPSK", Match::Contains, franceBpsk},
    Row{"SP DX CONTEST (NON SP)", Match::Contains, spDxNonSp},
    Row{"LOW POWER SPRING", Match::Contains, lowPowerSpring},
};

}  // namespace

std::span<const Row> rowsNogaToLowPowerSpring() { return kRows; }

}  // namespace livescore
