// The main window's country tests and score file.
#include "contest/ContestState.h"
#include "contest/CountryTests.h"
#include "contest/ScoreFile.h"
#include "contest/ScoringState.h"
#include "core/Kestrion.h"
#include "entry/EntryState.h"
#include "log/LogState.h"
#include "platform/Files.h"
#include "ui/Dialogs.h"
#include "ui/Controls.h"

namespace {

country::Context contextOf(const Kestrion& k)
{
    country::Context c;
    c.contestUpper = k.ContestCombo ? k.ContestCombo->Text().toUpper() : QString();
    c.qsoCall = QsoCols[4];
    c.spotTestActive = SpotTestActive;
    return c;
}

// The tests that say "Yes" for a country also mark the contact's entity.
QString apply(const country::Answer& a)
{
    if (!a.entity.isEmpty())
        QsoCols[25] = a.entity;
    return a.answer;
}

}  // namespace

void Kestrion::buildScoreControls()
{
    static const char* const bands[6] = {"160", "80", "40", "20", "15", "10"};
    for (int i = 0; i < 6; ++i) {
        ContTotal[i] = new QLineEdit(this);
        ContTotal[i]->setObjectName(QStringLiteral("ContTotal%1").arg(i));
        ContTotal[i]->setAccessibleName(QStringLiteral("%1 m contacts").arg(QLatin1String(bands[i])));
        ContTotal[i]->hide();
    }
    TotalScore = new ui::Label(QStringLiteral("0"), this);
    TotalScore->setObjectName(QStringLiteral("TotalScore"));
    TotalScore->setAccessibleName(QStringLiteral("Total Score"));
    TotalScore->hide();
}

namespace {

QString scorePath(const Kestrion& k)
{
    const QString name = scorefile::fileNameFor(k.UsingDataBase->text());
    return name.isEmpty() ? name : platform::resolveCase(name);
}

}  // namespace

// Reads the log's score file into the score fields and registers. Every
// value is reset first, so lines a short file lacks never keep the values of
// the log shown before; a file that cannot be read is reported.
void Kestrion::GetScore(const QString& text)
{
    (void)text;
    SetupKey.clear();
    const QString path = scorePath(*this);
    if (path.isEmpty())
        return;
    const scorefile::ReadResult r = scorefile::read(path);
    if (r.outcome == scorefile::ReadOutcome::Missing)
        return;
    const scorefile::Values& v = r.values;
    for (int i = 0; i < 6; ++i)
        ContTotal[i]->setText(v.bandTotals[i]);
    CCount->setText(v.contacts);
    LastCont->setText(v.lastContact);
    MCont->setCaption(v.continents);
    ITUZ->setCaption(v.ituZones);
    CQZ->setCaption(v.cqZones);
    NovTec->setCaption(v.noviceMults);
    PMult->setText(v.extraMults);
    PPower->setText(v.extraPoints);
    TotalScore->setCaption(v.totalScore);
    TotalPoints->setCaption(v.totalPoints);
    TotalMult->setText(v.totalMults);
    PWM->setText(v.powerMult);
    WorkedMults = v.workedMults;
    MultListNames = v.multListNames;
    MultListLines = v.multListLines;
    SetupKey = v.setupKey;
    WorkedPrefixes = v.workedPrefixes;
    WorkedEntities = v.workedEntities;
    QtcAvailable = v.qtcAvailable;
    Bonus->setText(v.bonus);
    WorkedCQZones = v.workedZones;
    WorkedContinents = v.workedContinents;
    if (r.outcome == scorefile::ReadOutcome::Failed)
        ui::msgBox(r.error);
}

// Writes the score file whole; a failure leaves the previous file and is
// reported.
void Kestrion::SaveScore(const QString& text)
{
    (void)text;
    if (UsingDataBase->text().trimmed().isEmpty())
        return;  // no log open: there is no score to keep
    const QString name = scorefile::fileNameFor(UsingDataBase->text());
    if (name.isEmpty()) {
        ui::msgBox(QStringLiteral("The score cannot be kept: the log name %1 has no .LG extension.")
                       .arg(UsingDataBase->text()));
        return;
    }
    scorefile::Values v;
    for (int i = 0; i < 6; ++i)
        v.bandTotals[i] = ContTotal[i]->text();
    v.contacts = CCount->text();
    v.lastContact = LastCont->Text();
    v.continents = MCont->Caption();
    v.ituZones = ITUZ->Caption();
    v.cqZones = CQZ->Caption();
    v.noviceMults = NovTec->Caption();
    v.extraMults = PMult->text();
    v.extraPoints = PPower->text();
    v.totalScore = TotalScore->Caption();
    v.totalPoints = TotalPoints->Caption();
    v.totalMults = TotalMult->text();
    v.powerMult = PWM->text();
    v.workedMults = WorkedMults;
    v.multListNames = MultListNames;
    v.multListLines = MultListLines;
    v.setupKey = ContestCombo->Text() + QLatin1Char('@') + Operator->text();
    v.workedPrefixes = WorkedPrefixes;
    v.workedEntities = WorkedEntities;
    v.qtcAvailable = QtcAvailable;
    v.bonus = Bonus->text();
    v.workedZones = WorkedCQZones;
    v.workedContinents = WorkedContinents;
    scorefile::flattenRegisters(v);
    // The registers keep the flattened form in memory too.
    WorkedMults = v.workedMults;
    MultListNames = v.multListNames;
    MultListLines = v.multListLines;
    WorkedPrefixes = v.workedPrefixes;
    WorkedEntities = v.workedEntities;
    QString error;
    if (!scorefile::write(scorePath(*this), v, &error))
        ui::msgBox(QStringLiteral("The score file %1 could not be written: %2").arg(name, error));
}

QString Kestrion::CheckJA(const QString& call) { return apply(country::checkJA(call)); }
QString Kestrion::CheckK(const QString& call) { return apply(country::checkK(call, contextOf(*this))); }
QString Kestrion::CheckVe(const QString& call) { return apply(country::checkVe(call, contextOf(*this))); }
QString Kestrion::CheckVK(const QString& call) { return apply(country::checkVK(call, contextOf(*this))); }
QString Kestrion::CheckTA(const QString& call) { return apply(country::checkTA(call)); }
QString Kestrion::CheckXE(const QString& call) { return apply(country::checkXE(call)); }
QString Kestrion::CheckPY(const QString& call) { return apply(country::checkPY(call)); }
QString Kestrion::CheckZS(const QString& call) { return apply(country::checkZS(call)); }
QString Kestrion::IsFRACAP(const QString& entity) { return apply(country::isFRACAP(entity)); }
