#include "contest/rules/ExchangeRules.h"

#include "contest/definitions/ContestKeys.h"
#include "contest/rescan/RescanPassTests.h"
#include "contest/scoring/MultRegistry.h"
#include "platform/Convert.h"

namespace exchrules {

const QLatin1StringView UBASections{
    "AAA,CLR,HAC,MTT,RAF,TRA,ACC,CPN,HCC,MWV,RAM,TRC,ALT,CRD,HOB,NBT,RAT,TRK,ARC,DNZ,HRT,NLB,RBO,TWS,"
    "AST,DRC,IPR,NMR,RCA,UBA,ATH,DST,KSD,NNV,RCB,VHF,ATO,EKO,KTK,NOK,RCN,WLD,BDX,ERA,LGE,NOL,REM,WRA,"
    "BFA,ESM,LIR,ODE,RST,WRC,BLW,GBN,LLV,ONZ,RSX,WTN,BRC,GBX,LUS,ORA,SBS,WTO,BSE,GDV,LVN,OSA,SNW,XXX,"
    "BTS,GNT,MCL,OSB,THN,ZLB,BXE,GRC,MLB,OST,TLS,ZLZ,CDZ,GTM,MNS,RAC,TOR,ZTM"};
const QLatin1StringView UKPrefixList{",G,M,2E,GD,MD,2D,GI,MI,2I,GJ,MJ,2J,GM,MM,2M,GU,MU,2U,GW,MW,2W,"};

namespace {

bool isNull(const QVariant& v) { return conv::IsNull(v); }
QString text(const QVariant& v) { return conv::Nz(v); }

// A field with a value that occurs anywhere in the list text.
bool inList(const QVariant& v, const QString& list) { return !isNull(v) && list.contains(text(v)); }
bool is(const QVariant& v, QStringView value) { return !isNull(v) && text(v) == value; }

void count(const Env& env, Tally& t)
{
    if (env.countMult)
        env.countMult(t);
}

// Belgian sections count 3 once per log; the Belgian entity, and for a
// station in Belgium every other entity, count 1 once per log.
void ubaSections(const Record& r, const Env& env, Tally& t)
{
    if (inList(r.Info4, QString(UBASections))) {
        if (registry::record(t.worked, text(r.Info4)))
            addToBox(t.totalMult, 3);
    } else if (is(r.Info4, u"UAB")) {
        if (registry::record(t.worked, QStringLiteral("UAB")))
            addToBox(t.totalMult, 1);
    } else if (is(r.Entity, u"ON_")) {
        if (registry::record(t.worked, QStringLiteral("ON_")))
            addToBox(t.totalMult, 1);
    } else if (env.ownEntity == QLatin1String("ON_") && !isNull(r.Entity)) {
        if (registry::record(t.worked, text(r.Entity)))
            addToBox(t.totalMult, 1);
    }
}

bool isUkEntity(const QString& e)
{
    static const QStringList uk{"G", "GW", "GI", "GD", "GU", "GJ"};
    return uk.contains(e);
}

}  // namespace

void addToBox(QString& box, double n) { box = conv::Str(conv::Val(box) + n).trimmed(); }

void checkToT(const Record& r, const Env& env, Tally& t)
{
    if (rescanpass::upperNameHas(env.contestUpper, QLatin1StringView("UBA SPRING")))
        ubaSections(r, env, t);
    else
        addToBox(t.totalMult, 1);
}

namespace {

bool hasAny(const QString& upper, std::initializer_list<const char*> keys)
{
    for (const char* key : keys)
        if (rescanpass::upperNameHas(upper, QLatin1StringView(key)))
            return true;
    return false;
}

constexpr auto kMillsKey = "MILLS AWARD";
constexpr auto kPhraseKey = "070 CLUB ST";
constexpr auto kRopocoKey = "RSGB ROPOCO";

}  // namespace

namespace {

// Whether each rule applies, for the one name last asked about: the rescan
// asks for every record of a walk with the same name, and the answers are
// found again until another name is asked about.
struct RulesApplying
{
    bool checkUBA = false, esStuff = false, chkaa = false, setBonus = false;
};

const RulesApplying& rulesApplying(const QString& upper)
{
    static QString asked;
    static bool known = false;
    static RulesApplying answers;
    // A name sharing the kept copy's letters at the same length is the same
    // text: a change to either would have made it a copy of its own.
    const bool same = known && ((upper.isSharedWith(asked) && upper.size() == asked.size()) || upper == asked);
    if (!same) {
        answers.checkUBA = hasAny(upper, {"UBA SPRING", "NAURYZ", "QCWA QSO"}) || contestkeys::hasCommonwealthKey(upper);
        answers.esStuff = hasAny(upper, {kMillsKey});
        answers.chkaa = hasAny(upper, {kPhraseKey, kRopocoKey});
        answers.setBonus = hasAny(upper, {"50MHZ", "MISSOURI QSO", "NEW JERSEY QSO", "NEBRASKA QSO", "WV QSO",
                                          "TENNESSEE QSO", "SOUTH DAKOTA", "HAWAII QSO"});
        asked = upper;
        known = true;
    }
    return answers;
}

}  // namespace

bool checkUBAApplies(const QString& contestUpper) { return rulesApplying(contestUpper).checkUBA; }

bool esStuffApplies(const QString& contestUpper) { return rulesApplying(contestUpper).esStuff; }

bool chkaaApplies(const QString& contestUpper) { return rulesApplying(contestUpper).chkaa; }

bool setBonusApplies(const QString& contestUpper) { return rulesApplying(contestUpper).setBonus; }

void checkUBA(const Record& r, const QString& prefix, const Env& env, Tally& t)
{
    const QString& name = env.contestUpper;
    if (rescanpass::upperNameHas(name, QLatin1StringView("UBA SPRING")))
        ubaSections(r, env, t);
    if (rescanpass::upperNameHas(name, QLatin1StringView("NAURYZ")) && !isNull(r.Info4)) {
        if (registry::record(t.worked, prefix + text(r.Info4)))
            addToBox(t.totalMult, 1);
    }
    if (contestkeys::hasCommonwealthKey(name)) {
        if (!env.recalcBonus)
            return;
        // The first three contacts with each UK entity (or headquarters
        // station) on each band and mode earn 10 bonus points each.
        QString list = UKPrefixList;
        if (text(r.Info).contains(QLatin1String("HQ")) && !isNull(r.Call))
            list += text(r.Call) + QLatin1Char(',');
        QString key;
        bool keyed = true;
        if (inList(r.Entity, list))
            key = text(r.Entity);
        else if (inList(r.Call, list))
            key = text(r.Call);
        else
            keyed = false;
        if (keyed) {
            for (int n = 1; n <= 3; ++n) {
                if (registry::record(t.worked, QString::number(n) + prefix + key)) {
                    addToBox(t.bonus, 10);
                    break;
                }
            }
        }
    }
    if (rescanpass::upperNameHas(name, QLatin1StringView("QCWA QSO")) && env.recalcBonus &&
        is(r.Call, QString(QcwaSpecialStation))) {
        if (registry::record(t.worked, prefix + text(r.Call)))
            addToBox(t.bonus, 100);
    }
}

void esStuff(const Record& r, const Env& env, Tally& t)
{
    if (!rescanpass::upperNameHas(env.contestUpper, QLatin1StringView(kMillsKey)))
        return;
    for (const QVariant* v : {&r.Info, &r.Info1}) {
        if (!isNull(*v) && text(*v).size() > 1 && registry::record(t.worked, text(*v)))
            count(env, t);
    }
}

void ddfm(const Record& r, const QString& prefix, const Env& env, Tally& t)
{
    if (!rescanpass::upperNameHas(env.contestUpper, QLatin1StringView("DDFM 50")))
        return;
    const QString call = text(r.Call);
    const qsizetype slash = call.indexOf(u'/');
    if (slash < 0)
        return;
    if (registry::record(t.worked, prefix + call.mid(slash + 1, 255)))
        count(env, t);
}

void chkKVEx(const QVariant& call, const QString& prefix, bool isK, bool isVe, const Env& env, Tally& t)
{
    if (rescanpass::upperNameHas(env.contestUpper, QLatin1StringView("QRP ARCI HOL")) || !env.kvehikl || isNull(call))
        return;
    const QString c = text(call);
    const QChar second = c.size() >= 2 ? c.at(1) : QChar();
    auto both = [&](const char* state, const char* entity) {
        if (registry::record(t.worked, prefix + QLatin1String(state)))
            count(env, t);
        if (registry::record(t.worked, prefix + QLatin1String(entity)))
            count(env, t);
    };
    if (isK && second == u'L') {
        both("AK", "KL7");
        return;
    }
    if (isK && second == u'H') {
        both("HI", "KH6");
        return;
    }
    // The PODXS party counts the USA and Canada once per log.
    const bool once = rescanpass::upperNameHas(env.contestUpper, QLatin1StringView("PODXS 070 31"));
    if (isVe && registry::record(t.worked, (once ? QString() : prefix) + QLatin1String("VE")))
        count(env, t);
    if (isK && registry::record(t.worked, (once ? QString() : prefix) + QLatin1String("K")))
        count(env, t);
}

void chkaa(const QString& contestUpper, const Record& r, const QString& ownEntity, Phrase& phrase, QString& bonus,
           QVariant& pts)
{
    if (rescanpass::upperNameHas(contestUpper, QLatin1StringView(kPhraseKey)) && !isNull(r.Call)) {
        if (phrase.target.isEmpty())
            phrase.target = QStringLiteral("ERINGOBRAGH");
        if (phrase.letters.isEmpty())
            phrase.letters = QString(11, u' ');
        // Letters kept from an older set-up file may be short.
        if (phrase.letters.size() < 11)
            phrase.letters = phrase.letters.leftJustified(11, u' ');
        const QString call = text(r.Call);
        if (!call.isEmpty()) {
            const qsizetype pos = phrase.target.indexOf(call.back());
            if (pos >= 0 && pos < phrase.letters.size() && phrase.letters.at(pos) == u' ')
                phrase.letters[pos] = call.back();
        }
        if (phrase.letters.contains(QLatin1String("ERIN"))) {
            addToBox(bonus, 100);
            phrase.letters.replace(0, 4, QStringLiteral("XXXX"));
            phrase.target.replace(0, 4, QStringLiteral("XXXX"));
        }
        if (phrase.letters.contains(QLatin1String("GO"))) {
            addToBox(bonus, 100);
            phrase.letters.replace(4, 2, QStringLiteral("XX"));
            phrase.target.replace(4, 2, QStringLiteral("XX"));
        }
        if (phrase.letters.contains(QLatin1String("BRAGH"))) {
            addToBox(bonus, 100);
            phrase.letters.replace(6, 5, QStringLiteral("XXXXX"));
        }
        if (phrase.letters == QLatin1String("XXXXXXXXXXX")) {
            phrase.letters = QStringLiteral("NNNNNNNNNNN");
            addToBox(bonus, 200);
        }
    }
    if (rescanpass::upperNameHas(contestUpper, QLatin1StringView(kRopocoKey))) {
        if (!isNull(r.Entity) && isUkEntity(text(r.Entity).trimmed()))
            pts = QStringLiteral("10");
        else if (!isUkEntity(ownEntity))
            pts = QStringLiteral("0");
    }
}

void setBonus(const QString& contestUpper, const Record& r, QString& bonus, QVariant& pts)
{
    const auto has = [&](const char* key) { return rescanpass::upperNameHas(contestUpper, QLatin1StringView(key)); };
    const auto station = [&](int n) { return is(r.Call, QString(BonusStations[n - 1])); };
    if (has("50MHZ") && text(r.Grid).left(4) == QLatin1String("JO02"))
        addToBox(bonus, 500);
    if (has("MISSOURI QSO") && station(1))
        addToBox(bonus, 100);
    if (has("NEW JERSEY QSO") && station(2))
        addToBox(bonus, 100);
    // The rescan judges the record it rescores, so the bonus station's
    // points go into that record.
    if (has("NEBRASKA QSO") && station(3)) {
        pts = is(r.Mode, u"PH") ? QStringLiteral("1") : QStringLiteral("2");
        addToBox(bonus, 100);
    }
    if (has("WV QSO") && station(4))
        addToBox(bonus, 100);
    if (has("TENNESSEE QSO") && station(5))
        addToBox(bonus, 100);
    if (has("SOUTH DAKOTA") && station(6))
        addToBox(bonus, 100);
    if (has("HAWAII QSO") && station(7))
        addToBox(bonus, 150);
}

QString set8(const ScoredContact& row, const Set8Env& env)
{
    const QString& name = env.contestUpper;
    for (const char* key : {"WAKE", "50MHZ", "50 MHZ IARU", "FRANCE BPSK", "50 MHZ SPRING", "QRP ARCI HOOT",
                            "UKSMG SUMMER"}) {
        if (rescanpass::upperNameHas(name, QLatin1StringView(key)))
            return row.points;
    }
    QString points;
    if (row.continent == env.ownContinent && row.entity != env.ownEntity)
        points = conv::Str(env.pointsOwnContinent);
    else if (row.continent != env.ownContinent)
        points = conv::Str(env.pointsOtherContinent);
    else
        points = conv::Str(env.pointsOwnEntity);

    if (rescanpass::upperNameHas(name, QLatin1StringView("FOC QSO"))) {
        // A description ending in ">" marks the operator as no member.
        const bool member = !env.opName.endsWith(u'>');
        bool digit = false;
        for (QChar c : row.col11) {
            if (c >= u'0' && c <= u'9') {
                digit = true;
                break;
            }
        }
        if (digit && member)
            points = conv::Str(conv::Val(points) + 1).trimmed();
        else if (!digit && !member)
            points = QStringLiteral("0");
    }

    const bool us = env.isK && env.isK(row.call);
    const bool ve = env.isVe && env.isVe(row.call);
    const auto listed = [&](const QString& v) { return env.multListNames.contains(QLatin1Char('@') + v); };
    if ((us || ve) && env.countyColumn != 0 && !listed(row.county))
        return QStringLiteral("0");

    if (!rescanpass::upperNameHas(name, QLatin1StringView("LIGHTHOUSE CHRISTMAS")) && env.stateColumn > 0 &&
        !row.state.isEmpty()) {
        if (us) {
            if (!listed(row.state))
                points = QStringLiteral("0");
        } else if (ve) {
            if (!listed(row.state))
                points = QStringLiteral("0");
        } else if (!env.prefixFound || !env.prefixFound(row.call)) {
            points = QStringLiteral("0");
        }
    }
    return points;
}

}  // namespace exchrules
