// The closing score update of the live scoring: after the last rule row it
// turns the contact's points into the main window's score line, or, for a
// contact that earns nothing, puts the line back as the look-up found it.
#include "contest/definitions/ContestCalls.h"
#include "contest/definitions/ContestState.h"
#include "contest/rules/LiveScoring.h"
#include "contest/lookup/LookupState.h"
#include "contest/scoring/ScoringState.h"
#include "entry/EntryState.h"
#include "entry/MainWindowState.h"
#include "platform/Convert.h"
#include "platform/Errors.h"

#include <cmath>

namespace livescore {

namespace {

using Box = Host::Box;

double val(Host& h, Box b) { return conv::Val(h.box(b)); }

// Writes a computed number; a result that overflows leaves the box as it was.
void setNumber(Host& h, Box b, double value, bool trimmed = false)
{
    if (!std::isfinite(value))
        return;
    const QString text = conv::Str(value);
    h.setBox(b, trimmed ? text.trimmed() : text);
}

// The zone caption read as a whole number; a caption that is not a number
// (or too large) gives no answer, and the test it guards counts as false.
bool wholeNumber(const QString& caption, int& out)
{
    if (!conv::IsNumeric(caption))
        return false;
    try {
        out = conv::CInt(conv::Val(caption));
    } catch (const platform::RuntimeError&) {
        return false;
    }
    return true;
}

void restoreSnapshot(Host& h)
{
    const ScoreBeforeRecord& s = ScoreBefore;
    h.setBox(Box::TotalMult, s.TotalMult);
    WorkedEntities = s.WorkedEntities;
    WorkedMults = s.WorkedMults;
    h.setBox(Box::NovTec, s.NovTec);
    h.setBox(Box::TotalPoints, s.TotalPoints);
    h.setBox(Box::MCont, s.MCont);
    h.setBox(Box::CQZ, s.CQZ);
    h.setBox(Box::ITUZ, s.ITUZ);
    h.setBox(Box::Bonus, s.Bonus);
    h.setBox(Box::PPower, s.PPower);
    h.setBox(Box::PMult, s.PMult);
    // The whole-log rescan passes over a record worth nothing before any
    // rule: it records neither its country, group letter, zone nor continent.
    FirstCountryMults = s.FirstCountryMults;
    FirstLetters = s.FirstLetters;
    WorkedCQZones = s.WorkedCQZones;
    WorkedContinents = s.WorkedContinents;
}

// (P + PP) x (multipliers) x factor, with the boxes as they stand now.
double points(Host& h) { return val(h, Box::TotalPoints) + val(h, Box::PPower); }
double standard(Host& h) { return points(h) * (MultTotal + val(h, Box::PMult)) * val(h, Box::PWM); }

}  // namespace

void closingUpdate(Run& run)
{
    Host& h = run.host;
    QString& qsoPoints = QsoCols[8];

    // A contact worth nothing leaves no trace of what the rows recorded.
    if (conv::Val(qsoPoints) == 0 && qsoPoints != QLatin1String("X") && !ScoreBefore.TotalMult.isEmpty()) {
        restoreSnapshot(h);
        return;
    }

    const double shownMult = val(h, Box::TotalMult);
    if (shownMult != 0)
        MultTotal = shownMult;

    if (!WCall && !FirstW)
        FirstLetters.clear();
    if (UseCQTable)
        FirstLetters.clear();
    if (WCall && !UseCQTable)
        h.setBox(Box::PMult, conv::Str(FirstLetters.size()));

    // A county contest's contact without its county earns nothing.
    bool countyMissing = false;
    if (HasCountyColumn && !MYCounty && CountyColumn >= 0 && CountyColumn < static_cast<int>(QsoCols.size()) &&
        QsoCols[static_cast<size_t>(CountyColumn)].isEmpty()) {
        qsoPoints = QStringLiteral("0");
        countyMissing = true;
    }

    if (!countyMissing) {
        if (CPrefixCB && !run.has(QStringLiteral("BARTG")))
            MultTotal += val(h, Box::MCont);
        if (run.msg != QLatin1String("CALC"))
            setNumber(h, Box::TotalPoints, val(h, Box::TotalPoints) + conv::Val(qsoPoints));
        setNumber(h, Box::TotalScore, standard(h));
        if (!run.contest.contains(QLatin1String("IARU REGION ONE FD")) && ITUZoneCB && !SumMult) {
            h.setBox(Box::TotalMult, QStringLiteral(" 0"));
            setNumber(h, Box::TotalScore, points(h) * val(h, Box::ITUZ) * val(h, Box::PWM));
        } else {
            setNumber(h, Box::TotalScore, val(h, Box::TotalScore) * val(h, Box::NovTec));
            if (SumMult && CQZoneCB)
                setNumber(h, Box::TotalScore, points(h) * (MultTotal + val(h, Box::CQZ)) * val(h, Box::PWM));
            int ituZones = 0;
            if (SumMult && wholeNumber(h.box(Box::ITUZ), ituZones) && ituZones != 0)
                setNumber(h, Box::TotalScore, points(h) * (MultTotal + val(h, Box::ITUZ)) * val(h, Box::PWM));
        }
    }

    if (NoMult) {
        if (val(h, Box::PWM) == 0)
            h.setBox(Box::PWM, QStringLiteral("1"));
        h.setBox(Box::TotalMult, QStringLiteral("1"));
        setNumber(h, Box::TotalScore, val(h, Box::TotalPoints) * val(h, Box::PWM), true);
    }

    if (run.has(QStringLiteral("TOPS ACTIVITY"))) {
        if (QsoCols[4] == contestcalls::TopsBonusCall)
            setNumber(h, Box::PPower, val(h, Box::PPower) + 10, true);
        if (QsoCols[11].size() > 1)
            setNumber(h, Box::PPower, val(h, Box::PPower) + 2, true);
        setNumber(h, Box::TotalScore, standard(h));
    }

    if (run.has(QStringLiteral("BARTG")))
        setNumber(h, Box::TotalScore,
                  points(h) * (MultTotal + val(h, Box::PMult)) * val(h, Box::MCont));

    setNumber(h, Box::TotalScore, val(h, Box::TotalScore) + val(h, Box::Bonus), true);
}

}  // namespace livescore
