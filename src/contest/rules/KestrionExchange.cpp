// The main window's exchange rules of the rescan and its member tests: each
// reads the record (or grid row, or entry columns) it judges, hands it to
// the plain rules of ExchangeRules and MemberCheck, and writes back the
// registry, the score boxes and the record.
#include "contest/rescan/RescanPassTests.h"
#include "contest/definitions/ContestState.h"
#include "log/LogGridEditing.h"
#include "contest/rules/ExchangeRules.h"
#include "contest/lookup/LookupState.h"
#include "contest/lookup/MemberCheck.h"
#include "contest/scoring/SameText.h"
#include "contest/scoring/ScoringState.h"
#include "core/Kestrion.h"
#include "core/startup/StationSettings.h"
#include "entry/EntryState.h"
#include "entry/InpScreen.h"
#include "entry/MainWindowState.h"
#include "platform/Convert.h"
#include "platform/db/Database.h"
#include "platform/Errors.h"
#include "rig/cat/RigState.h"
#include "ui/Dialogs.h"
#include "ui/Form.h"

#include <QAbstractItemModel>
#include <QTableView>

namespace {

// Asked for every record of a rescan: the name is put in capitals once.
QString contestUpper(const Kestrion& k) { return rescanpass::upperContestName(k.ContestCombo->currentText()); }

// A field of the rescan's current record; a field the log lacks reads Null.
QVariant fieldOf(platform::Recordset& rs, const QString& name)
{
    try {
        return rs.field(name);
    } catch (const platform::RuntimeError&) {
        return QVariant();
    }
}

platform::Recordset& current(Kestrion& k)
{
    if (!k.Data2 || k.Data2->eof())
        throw platform::RuntimeError(3021, QStringLiteral("No current record."));
    return *k.Data2;
}

exchrules::Record recordOf(platform::Recordset& rs)
{
    exchrules::Record r;
    r.Call = fieldOf(rs, QStringLiteral("Call"));
    r.Entity = fieldOf(rs, QStringLiteral("Entity"));
    r.Info = fieldOf(rs, QStringLiteral("Info"));
    r.Info1 = fieldOf(rs, QStringLiteral("Info1"));
    r.Info4 = fieldOf(rs, QStringLiteral("Info4"));
    r.Grid = fieldOf(rs, QStringLiteral("Grid"));
    r.Mode = fieldOf(rs, QStringLiteral("Mode"));
    r.PTS = fieldOf(rs, QStringLiteral("PTS"));
    return r;
}

exchrules::Env envOf(Kestrion& k, const QString& band)
{
    exchrules::Env e;
    e.contestUpper = contestUpper(k);
    e.ownEntity = MyEntity;
    e.recalcBonus = BonusRecalcOn != 0;
    e.kvehikl = User4 != 0;
    // Counting through the entry screen's rule, which writes the box itself.
    e.countMult = [&k, band](exchrules::Tally& t) {
        k.TotalMult->setText(t.totalMult);
        QString b = band;
        ui::form<InpScreen>()->AdjMult(b);
        t.totalMult = k.TotalMult->text();
    };
    return e;
}

// A score box takes a text only when it differs from what it shows: the
// rescan runs these rules for every record, mostly without a change, and a
// line edit lays its text out anew on every write.
void showInScoreBox(QLineEdit* box, const QString& text)
{
    if (box->text() != text)
        box->setText(text);
}

exchrules::Tally tallyOf(const Kestrion& k)
{
    return exchrules::Tally{WorkedMults, k.TotalMult->text(), k.Bonus->text()};
}

void keep(Kestrion& k, const exchrules::Tally& t)
{
    WorkedMults = t.worked;
    showInScoreBox(k.TotalMult, t.totalMult);
    showInScoreBox(k.Bonus, t.bonus);
}

// Runs one rule on the rescan's current record; a failure is told and ends it.
template <typename Rule>
void onRecord(Kestrion& k, Rule rule)
{
    try {
        rule(current(k));
    } catch (const platform::RuntimeError& e) {
        ui::msgBox(e.description());
    }
}

// The log grid's current row, or -1.
int gridRow(const Kestrion& k)
{
    QAbstractItemModel* model = k.TDBgrids1 ? k.TDBgrids1->model() : nullptr;
    if (!model || model->rowCount() == 0 || !k.TDBgrids1->currentIndex().isValid())
        return -1;
    return k.TDBgrids1->currentIndex().row();
}

QString gridCell(const Kestrion& k, int row, int column)
{
    QAbstractItemModel* model = k.TDBgrids1->model();
    if (row < 0)
        return QString();
    return gridedit::cellText(*model, row, column);
}

membercheck::Flags memberFlags()
{
    membercheck::Flags f;
    f.isCountry = MemberIsCountry != 0;
    f.isEntity = MemberIsEntity != 0;
    f.onlyContinent = OnlyContinent != 0;
    f.isCall = MemberIsCall != 0;
    f.contains = MContains != 0;
    return f;
}

void keepMember(const membercheck::Values& v)
{
    sametext::take(MemberValue1, v.value1);
    sametext::take(MemberValue2, v.value2);
    sametext::take(MemberCall, v.memberCall);
}

}  // namespace

void Kestrion::CheckToT()
{
    onRecord(*this, [this](platform::Recordset& rs) {
        exchrules::Tally t = tallyOf(*this);
        exchrules::checkToT(recordOf(rs), envOf(*this, CurBand), t);
        keep(*this, t);
    });
}

void Kestrion::CheckUBA(QString& prefix)
{
    if (MyEntity.isEmpty())
        ui::form<InpScreen>()->GetEntityX(QStringLiteral("Mine"));
    onRecord(*this, [&](platform::Recordset& rs) {
        if (!exchrules::checkUBAApplies(contestUpper(*this)))
            return;
        exchrules::Tally t = tallyOf(*this);
        exchrules::checkUBA(recordOf(rs), prefix, envOf(*this, CurBand), t);
        keep(*this, t);
    });
}

void Kestrion::ESStuff(QString& prefix, QString& unused)
{
    (void)prefix;
    (void)unused;
    onRecord(*this, [this](platform::Recordset& rs) {
        if (!exchrules::esStuffApplies(contestUpper(*this)))
            return;
        exchrules::Tally t = tallyOf(*this);
        exchrules::esStuff(recordOf(rs), envOf(*this, CurBand), t);
        keep(*this, t);
    });
}

void Kestrion::ddfm(QString& prefix)
{
    onRecord(*this, [&](platform::Recordset& rs) {
        exchrules::Tally t = tallyOf(*this);
        exchrules::ddfm(recordOf(rs), prefix, envOf(*this, CurBand), t);
        keep(*this, t);
    });
}

void Kestrion::chkKVEx(QString& call, QString& key, QString& lookKey, QString& band)
{
    (void)lookKey;
    const exchrules::Env e = envOf(*this, band);
    if (!e.kvehikl || e.contestUpper.contains(QLatin1String("QRP ARCI HOL")))
        return;
    const bool isK = CheckK(call) == QLatin1String("Yes");
    const bool isVe = CheckVe(call) == QLatin1String("Yes");
    exchrules::Tally t = tallyOf(*this);
    exchrules::chkKVEx(call, key, isK, isVe, e, t);
    keep(*this, t);
}

void Kestrion::CHKAA()
{
    onRecord(*this, [this](platform::Recordset& rs) {
        // A contest without these rules leaves the record and the boxes be:
        // the rescan asks for every record.
        if (!exchrules::chkaaApplies(contestUpper(*this)))
            return;
        const exchrules::Record r = recordOf(rs);
        exchrules::Phrase phrase{PhraseTarget, PhraseLetters};
        QString bonus = Bonus->text();
        QVariant pts = r.PTS;
        exchrules::chkaa(contestUpper(*this), r, MyEntity, phrase, bonus, pts);
        PhraseTarget = phrase.target;
        PhraseLetters = phrase.letters;
        showInScoreBox(Bonus, bonus);
        // A walk that only reads the log scores without writing the points.
        if (contestUpper(*this).contains(QLatin1String("RSGB ROPOCO")) && rs.updatable()) {
            rs.Edit();
            rs.setField(QStringLiteral("PTS"), pts);
            rs.Update();
        }
    });
}

void Kestrion::SetBonus()
{
    onRecord(*this, [this](platform::Recordset& rs) {
        if (!exchrules::setBonusApplies(contestUpper(*this)))
            return;
        const exchrules::Record r = recordOf(rs);
        QString bonus = Bonus->text();
        QVariant pts = r.PTS;
        exchrules::setBonus(contestUpper(*this), r, bonus, pts);
        showInScoreBox(Bonus, bonus);
        if (pts != r.PTS && rs.updatable()) {
            rs.Edit();
            rs.setField(QStringLiteral("PTS"), pts);
            rs.Update();
        }
    });
}

void Kestrion::Set8()
{
    // The contact being scored, never the log grid's current row.
    auto column = [](int n) { return n >= 0 && n < static_cast<int>(QsoCols.size()) ? QsoCols[size_t(n)] : QString(); };
    exchrules::ScoredContact g;
    g.mode = QsoCols[3];
    g.call = QsoCols[4];
    g.points = QsoCols[8];
    g.col11 = QsoCols[11];
    g.entity = QsoCols[25];
    g.continent = QsoCols[51];
    if (CountyColumn != 0)
        g.county = column(CountyColumn);
    if (StateColumn > 0)
        g.state = column(StateColumn);
    exchrules::Set8Env e;
    e.contestUpper = contestUpper(*this);
    e.ownContinent = MyContinent;
    e.ownEntity = MyEntity;
    e.pointsOwnEntity = PointsHome;
    e.pointsOwnContinent = PointsNear;
    e.pointsOtherContinent = PointsDX;
    e.countyColumn = CountyColumn;
    e.stateColumn = StateColumn;
    e.multListNames = MultListNames;
    e.opName = OPName->text();
    e.isK = [this](const QString& c) { return CheckK(c) == QLatin1String("Yes"); };
    e.isVe = [this](const QString& c) { return CheckVe(c) == QLatin1String("Yes"); };
    e.prefixFound = [this](const QString& c) {
        GetPre(c);
        return LookupFound != 0;
    };
    QsoCols[8] = exchrules::set8(g, e);
}

QString Kestrion::CheckMember(int16_t column)
{
    membercheck::Values v;
    if (column >= 0 && column < static_cast<int>(QsoCols.size()))
        v.value1 = QsoCols[column];
    if (InfoCol >= 0 && InfoCol < static_cast<int>(QsoCols.size()))
        v.value2 = QsoCols[InfoCol];
    v.continent = QsoCols[51];
    v.call = QsoCols[4];
    v.memberCall = MemberCall;
    const QString answer = membercheck::checkMember(contestUpper(*this), Member, memberFlags(), v);
    keepMember(v);
    return answer;
}

QString Kestrion::CheckMember1(int16_t column)
{
    membercheck::Values v;
    const int row = gridRow(*this);
    if (row >= 0) {
        v.value1 = gridCell(*this, row, column);
        v.value2 = gridCell(*this, row, InfoCol);
        v.continent = gridCell(*this, row, 34);
        v.call = gridCell(*this, row, 4);
    }
    v.memberCall = MemberCall;
    const QString answer = membercheck::checkMember1(contestUpper(*this), Member, memberFlags(), v);
    keepMember(v);
    return answer;
}

QString Kestrion::CheckMem1(const QString& unused)
{
    (void)unused;
    membercheck::Record r;
    if (Data2 && !Data2->eof()) {
        platform::Recordset& rs = *Data2;
        r.Prefix = fieldOf(rs, QStringLiteral("Prefix"));
        r.Info = fieldOf(rs, QStringLiteral("Info"));
        r.Cont = fieldOf(rs, QStringLiteral("Cont"));
        r.Call = fieldOf(rs, QStringLiteral("Call"));
        r.Band = fieldOf(rs, QStringLiteral("Band"));
        r.Mode = fieldOf(rs, QStringLiteral("Mode"));
        if (!Col10Field.isEmpty())
            r.col10 = fieldOf(rs, Col10Field);
    }
    return checkMemberOf(r);
}

QString Kestrion::checkMemberOf(const membercheck::Record& r)
{
    membercheck::RescanEnv env{contestUpper(*this), Each_Band != 0, PerMode != 0, WorkedMults};
    membercheck::Values v{MemberValue1, MemberValue2, {}, {}, MemberCall};
    const QString answer = membercheck::checkMem1(r, env, Member, memberFlags(), v);
    keepMember(v);
    return answer;
}
