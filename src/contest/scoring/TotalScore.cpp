// The total-score formula of the main window.
#include "contest/scoring/TotalScore.h"

#include "contest/lookup/CountryTests.h"
#include "platform/Convert.h"

namespace totalscore {

namespace {

double T(const QString& box) { return conv::Val(box); }

void writeTotalMult(State& s, const QString& text)
{
    s.boxes.totalMult = text;
    ++s.totalMultWrites;
    if (T(text) > 0)
        s.multTotal = T(text);
}

void setPoints(State& s, const char* points) { s.qsoPoints = QLatin1String(points); }

// Own rules of three contests for the points of the contact.
void contactRules(State& s, const QString& upper)
{
    const QString& cont = s.qsoContinent;
    if (upper.contains(QLatin1String("UBA DX"))) {
        setPoints(s, "1");
        const bool own = s.ownEntity == QLatin1String("ON_");
        if (own && cont != QLatin1String("ON"))
            setPoints(s, "3");
        if (own && cont == QLatin1String("EU"))
            setPoints(s, "2");
        if (!own && cont == QLatin1String("ON"))
            setPoints(s, "10");
        if (!own && cont == QLatin1String("EU"))
            setPoints(s, "3");
    }
    if (T(s.boxes.totalMult) != 0)
        s.multTotal = T(s.boxes.totalMult);
    if (upper.contains(QLatin1String("JAPAN INT DX"))) {
        const bool mine = country::checkJA(s.ownCall).answer == QLatin1String("Yes");
        const bool his = country::checkJA(s.qsoCall).answer == QLatin1String("Yes");
        if (mine == his)
            setPoints(s, "0");  // only a contact between Japan and the rest scores
    }
    if (upper.contains(QLatin1String("IARU REGION ONE FD"))) {
        const bool eu = cont == QLatin1String("EU");
        setPoints(s, eu ? "2" : "3");
        for (const char* suffix : {"/P", "/M", "/MM", "/AM"})
            if (s.qsoCall.contains(QLatin1String(suffix)))
                setPoints(s, eu ? "4" : "6");
    }
}

double base(const State& s, double mults)
{
    return (T(s.boxes.totalPoints) + T(s.boxes.pPower)) * mults * T(s.boxes.pwm);
}

// The score without the bonus, by the contest's switches.
void score(State& s)
{
    const Switches& sw = s.switches;
    double total = base(s, s.multTotal + T(s.boxes.pMult));
    s.boxes.totalScore = plain(total);
    if (sw.ituZone && !sw.sumMult && !s.contestName.contains(QLatin1String("IARU REGION ONE FD"))) {
        writeTotalMult(s, QStringLiteral(" 0"));
        s.boxes.totalScore = plain(base(s, T(s.boxes.ituz)));
        return;
    }
    if (sw.continentMult)
        s.boxes.totalScore = plain(T(s.boxes.totalScore) * T(s.boxes.mCont));
    if (sw.totalQsos) {
        const double contacts = T(s.boxes.cCount) + 1;
        s.boxes.totalScore = plain(T(s.boxes.totalScore) * contacts);
        writeTotalMult(s, plain(contacts));
    }
    s.boxes.totalScore = plain(T(s.boxes.totalScore) * T(s.boxes.novTec));
    if (sw.sumMult && sw.cqZone)
        s.boxes.totalScore = plain(base(s, s.multTotal + T(s.boxes.cqz)));
    if (sw.sumMult && T(s.boxes.ituz) != 0)
        s.boxes.totalScore = plain(base(s, s.multTotal + T(s.boxes.ituz)));
}

void finish(State& s)
{
    if (s.switches.noMult) {
        writeTotalMult(s, QStringLiteral(" 1"));
        s.boxes.totalScore = s.boxes.totalPoints;
    }
    s.boxes.totalScore = plain(T(s.boxes.totalScore) + T(s.boxes.bonus));
}

}  // namespace

QString plain(double value) { return conv::Str(value).trimmed(); }

void calcIt(State& s, const QString& argument)
{
    const QString upper = s.contestName.toUpper();
    if (T(s.boxes.pwm) == 0)
        s.boxes.pwm = QStringLiteral("1");
    contactRules(s, upper);

    const Switches& sw = s.switches;
    if (!sw.wCall && !sw.firstW)
        s.firstLetters.clear();
    if (sw.useCQTable)
        s.firstLetters.clear();
    if (sw.firstW && !sw.useCQTable)
        s.boxes.pMult = QString::number(s.firstLetters.size());

    if (sw.countyContest && !sw.myCounty && s.qsoCounty.isEmpty()) {
        // A contact without its county scores nothing.
        s.qsoPoints = QStringLiteral("0");
        if (sw.noMult)
            finish(s);
        return;
    }
    if (argument != QLatin1String("CALC"))
        s.boxes.totalPoints = plain(T(s.boxes.totalPoints) + T(s.qsoPoints));
    score(s);
    finish(s);
}

}  // namespace totalscore
