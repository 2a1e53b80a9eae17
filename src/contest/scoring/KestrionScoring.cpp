// The main window's country tests and score file.
#include "contest/rescan/RescanPassTests.h"
#include "contest/definitions/ContestState.h"
#include "log/LogGridEditing.h"
#include "contest/lookup/CountryTests.h"
#include "contest/rules/CqZonePoints.h"
#include "contest/lookup/LookupState.h"
#include "contest/scoring/MultRegistry.h"
#include "contest/scoring/SameText.h"
#include "contest/scoring/ScoreFile.h"
#include "contest/scoring/ScoringState.h"
#include "contest/rules/SuffixPoints.h"
#include "contest/scoring/TotalScore.h"
#include "core/Kestrion.h"
#include "log/LogDatabase.h"
#include "entry/EntryState.h"
#include "entry/MainWindowState.h"
#include "log/LogState.h"
#include "log/LogView.h"
#include "core/startup/StationSettings.h"
#include "platform/Convert.h"
#include "platform/db/Database.h"
#include "platform/db/PostgresAddress.h"
#include "platform/Errors.h"
#include "platform/Files.h"
#include "ui/Dialogs.h"
#include "ui/Controls.h"

#include <optional>
#include <QFileInfo>
#include <algorithm>

namespace {

// The country tests' context, made afresh for every test in the one kept
// for them: the tests ask it record after record with the same contest and
// mostly the same call, whose texts it then holds already.
const country::Context& contextOf(const Kestrion& k)
{
    static country::Context c;
    if (k.ContestCombo)
        sametext::take(c.contestUpper, rescanpass::upperContestName(k.ContestCombo->Text()));
    else
        c.contestUpper.clear();
    sametext::take(c.qsoCall, QsoCols[4]);
    c.spotTestActive = SpotTestActive;
    return c;
}

// The tests that say "Yes" for a country also mark the contact's entity,
// when the call tested is the contact's: the own station's call, tested for
// its own entity, says nothing of the station worked (an unknown call would
// be stored as the own country's).
QString apply(const country::Answer& a, const QString& tested)
{
    if (!a.entity.isEmpty() && (OwnCall.isEmpty() || tested.trimmed().compare(OwnCall.trimmed(), Qt::CaseInsensitive) != 0))
        QsoCols[25] = a.entity;
    return a.answer;
}

}  // namespace

void Kestrion::buildScoreControls()
{
    static const char* const bands[6] = {"160", "80", "40", "20", "15", "10"};
    for (int i = 0; i < 6; ++i) {
        ContTotal[i] = new QLabel(this);
        ContTotal[i]->setTextFormat(Qt::PlainText);
        ContTotal[i]->setObjectName(QStringLiteral("ContTotal%1").arg(i));
        ContTotal[i]->setAccessibleName(QStringLiteral("%1 m contacts").arg(QLatin1String(bands[i])));
        ContTotal[i]->hide();
    }
    // Every write of the total-multipliers box, by the operator or by code,
    // runs its change handler.
    connect(TotalMult, &QLineEdit::textChanged, this, [this] { TotalMult_Change(); });
}

namespace {

// The log name the score file is named after: a log on a server keeps its
// score file in the program folder, named after its database.
QString scoreLogName(const QString& logPath)
{
    if (const auto address = platform::pg::parseAddress(logPath)) {
        QString name = address->database;
        for (QChar& c : name)
            if (!c.isLetterOrNumber() && c != u'_' && c != u'-')
                c = u'_';
        return name + QStringLiteral(".LG");
    }
    return logPath;
}

QString scorePath(const Kestrion& k)
{
    const QString name = scorefile::fileNameFor(scoreLogName(k.UsingDataBase->text()));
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
    WorkedNPrefixes = v.workedSecondPrefixes;
    FirstLetters = v.firstLetters;
    FirstCountryMults = v.firstCountries;
    BonusSquaresSeen = v.bonusSquares;
    // The boxes filled from the file are no contact's: the next contact's
    // multiplier mark counts only what it adds.
    MultGain = 0;
    if (r.outcome == scorefile::ReadOutcome::Failed)
        ui::msgBox(r.error);
}

bool Kestrion::ScoreFileRead()
{
    const QString path = scorePath(*this);
    return !path.isEmpty() && scorefile::read(path).outcome == scorefile::ReadOutcome::Read;
}

bool Kestrion::ScoreFileOfAnotherContest()
{
    const QString path = scorePath(*this);
    if (path.isEmpty())
        return false;
    const scorefile::ReadResult r = scorefile::read(path);
    if (r.outcome != scorefile::ReadOutcome::Read)
        return false;
    const QString kept = r.values.setupKey.section(u'@', 0, 0).trimmed();
    QString logs;
    try {
        platform::Database log(platform::resolveCase(UsingDataBase->text()), platform::OpenOptions{.readOnly = true});
        logs = logdb::contestStamp(log).section(u'@', 0, 0).trimmed();
    } catch (const platform::RuntimeError&) {
        return false;  // a log that cannot be read has no contest to compare
    }
    return !kept.isEmpty() && kept != QLatin1String("UNKNOWN") && !logs.isEmpty()
           && kept.compare(logs, Qt::CaseInsensitive) != 0;
}

// Writes the score file whole; a failure leaves the previous file and is
// reported.
void Kestrion::SaveScore(const QString& text)
{
    (void)text;
    saveScoreOf(UsingDataBase->text());
}

void Kestrion::saveScoreOf(const QString& logPath)
{
    if (logPath.trimmed().isEmpty())
        return;  // no log open: there is no score to keep
    // The score file lies beside the log; only the file name takes its form.
    const QFileInfo log(scoreLogName(logPath));
    const QString name = scorefile::fileNameFor(log.fileName());
    if (name.isEmpty()) {
        ui::msgBox(QStringLiteral("The score cannot be kept: the log name %1 has no .LG extension.")
                       .arg(log.fileName()));
        return;
    }
    const QString path = platform::resolveCase(log.filePath().contains(u'/') ? log.dir().filePath(name) : name);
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
    v.workedSecondPrefixes = WorkedNPrefixes;
    v.firstLetters = FirstLetters;
    v.firstCountries = FirstCountryMults;
    v.bonusSquares = BonusSquaresSeen;
    scorefile::flattenRegisters(v);
    // The registers keep the flattened form in memory too.
    WorkedMults = v.workedMults;
    MultListNames = v.multListNames;
    MultListLines = v.multListLines;
    WorkedPrefixes = v.workedPrefixes;
    WorkedEntities = v.workedEntities;
    QString error;
    if (!scorefile::write(path, v, &error))
        ui::msgBox(QStringLiteral("The score file %1 could not be written: %2. It keeps the score it held before; "
                                  "every contact is in the log, and 'Recalc Mult and Score' under the Tools menu "
                                  "counts the score from it again. Make room on its disk, or make the file and its "
                                  "folder writable.")
                       .arg(QFileInfo(path).absoluteFilePath(), error));
}

QString Kestrion::CheckJA(const QString& call) { return apply(country::checkJA(call), call); }
QString Kestrion::CheckK(const QString& call) { return apply(country::checkK(call, contextOf(*this)), call); }
QString Kestrion::CheckVe(const QString& call) { return apply(country::checkVe(call, contextOf(*this)), call); }
QString Kestrion::CheckVK(const QString& call) { return apply(country::checkVK(call, contextOf(*this)), call); }
QString Kestrion::CheckTA(const QString& call) { return apply(country::checkTA(call), call); }
QString Kestrion::CheckXE(const QString& call) { return apply(country::checkXE(call), call); }
QString Kestrion::CheckPY(const QString& call) { return apply(country::checkPY(call), call); }
QString Kestrion::CheckZS(const QString& call) { return apply(country::checkZS(call), call); }
QString Kestrion::IsFRACAP(const QString& entity) { return apply(country::isFRACAP(entity), entity); }

// ---- Multiplier marks, score formula and point tables ------------------------

namespace {

// The log grid's current row: its place, or none when the grid has no row.
std::optional<int> gridRow(QTableView* grid)
{
    QAbstractItemModel* model = grid ? grid->model() : nullptr;
    if (!model || model->rowCount() == 0 || !grid->currentIndex().isValid())
        return std::nullopt;
    return grid->currentIndex().row();
}

QString cell(QTableView* grid, int row, int column)
{
    return gridedit::cellText(*grid->model(), row, column);
}

totalscore::State scoreState(const Kestrion& k)
{
    totalscore::State s;
    s.contestName = k.ContestCombo->Text();
    totalscore::Boxes& b = s.boxes;
    b.totalPoints = k.TotalPoints->Caption();
    b.bonus = k.Bonus->text();
    b.totalMult = k.TotalMult->text();
    b.pMult = k.PMult->text();
    b.pPower = k.PPower->text();
    b.pwm = k.PWM->text();
    b.totalScore = k.TotalScore->Caption();
    b.mCont = k.MCont->Caption();
    b.novTec = k.NovTec->Caption();
    b.cqz = k.CQZ->Caption();
    b.ituz = k.ITUZ->Caption();
    b.cCount = k.CCount->text();
    totalscore::Switches& w = s.switches;
    w.wCall = WCall != 0;
    w.firstW = FirstW != 0;
    w.useCQTable = UseCQTable != 0;
    w.myCounty = MYCounty != 0;
    w.ituZone = ITUZoneCB != 0;
    w.sumMult = SumMult != 0;
    w.continentMult = CPrefixCB != 0;
    w.cqZone = CQZoneCB != 0;
    w.totalQsos = TotalQSOs != 0;
    w.noMult = NoMult != 0;
    w.countyContest = HasCountyColumn != 0;
    s.qsoCall = QsoCols[4];
    s.qsoContinent = QsoCols[51];
    s.qsoPoints = QsoCols[8];
    if (CountyColumn >= 0 && static_cast<size_t>(CountyColumn) < QsoCols.size())
        s.qsoCounty = QsoCols[static_cast<size_t>(CountyColumn)];
    s.ownCall = OwnCall;
    s.ownEntity = MyEntity;
    s.firstLetters = FirstLetters;
    s.multTotal = MultTotal;
    return s;
}

}  // namespace

void Kestrion::TotalMult_Change()
{
    registry::MarkState s{MultMarkCall, MultMarkTotal, MultMarkShown, MultGain, MultTotal};
    registry::totalMultChanged(s, QsoCols[4], conv::Val(TotalMult->text()));
    MultMarkCall = s.lastCall;
    MultMarkTotal = s.previousTotal;
    MultMarkShown = s.shown;
    // A contest without multipliers shows 1 in the box: no contact adds one.
    MultGain = NoMult ? int16_t(0) : s.gain;
    MultTotal = s.multTotal;
}

void Kestrion::upmult()
{
    if (registry::writeMultMark(Data2.get(), MultColumnsOn != 0, MultGain))
        MultGain = 0;
}

void Kestrion::CalcIt(const QString& text)
{
    totalscore::State s = scoreState(*this);
    totalscore::calcIt(s, text);

    PWM->setText(s.boxes.pwm);
    PMult->setText(s.boxes.pMult);
    TotalPoints->setCaption(s.boxes.totalPoints);
    QsoCols[8] = s.qsoPoints;
    FirstLetters = s.firstLetters;
    MultTotal = s.multTotal;
    // Writing the box runs its change handler, as the formula expects.
    if (s.totalMultWrites > 0)
        TotalMult->setText(s.boxes.totalMult);
    TotalScore->setCaption(s.boxes.totalScore);
}

void Kestrion::FindMyCountry(const QString& call)
{
    const QString code = cqzone::areaCodeOf(call, {JACall != 0, VECall != 0, VKCall != 0, ZLCall != 0});
    if (!code.isEmpty())
        OwnAreaCode = code;
}

void Kestrion::USECQtable(QString& stage)
{
    cqzone::State s;
    s.contestName = ContestCombo->Text();
    s.table = CqZonePoints;
    s.ownCall = OwnCall;
    s.ownAreaCode = OwnAreaCode;
    s.countries = {JACall != 0, VECall != 0, VKCall != 0, ZLCall != 0};
    s.qsoMult = QSOMult != 0;
    s.factors = {QSOPoints, QSOPoints8, QSOPoints4, QSOPoints2, QSOPoints5, QSOPoints0};
    s.qsoBand = QsoCols[1];
    s.qsoPoints = QsoCols[8];
    s.qsoZone = QsoCols[10];
    // The table scores the contact being entered, by the zone it received.
    auto column = [](int n) { return n >= 0 && n < static_cast<int>(QsoCols.size()) ? QsoCols[size_t(n)] : QString(); };
    s.row = cqzone::Row{QsoCols[1], QsoCols[8], QsoCols[11], QsoCols[25], column(PutCell)};
    s.bonus = Bonus->text();

    cqzone::useTable(s, [&](cqzone::State& st) {
        OwnAreaCode = st.ownAreaCode;
        QsoCols[8] = st.row->points;
        CalcIt(stage);
        st.qsoPoints = QsoCols[8];
        st.qsoBand = QsoCols[1];
        st.bonus = Bonus->text();
    });
    OwnAreaCode = s.ownAreaCode;
    QsoCols[8] = s.qsoPoints;
    if (s.bonus != Bonus->text())
        Bonus->setText(s.bonus);
}

void Kestrion::ChkQSO()
{
    if (!suffixpoints::appliesTo(ContestCombo->Text()))
        return;
    const std::optional<int> row = gridRow(TDBgrids1);
    if (!row) {
        ui::msgBox(QStringLiteral("No current record."));
        return;
    }
    const double points = suffixpoints::pointsOf(cell(TDBgrids1, *row, 4));
    for (double* v : {&QSOPointsSC, &QSOPointsSC2, &QSOPointsSC4, &QSOPointsSC0, &QSOPointsSC5, &QSOPointsSC8})
        *v = points;
}
