#include "contest/lookup/MemberCheck.h"

#include "contest/scoring/WorkedText.h"
#include "platform/Convert.h"

#include <functional>

namespace membercheck {

namespace {

const QString Yes = QStringLiteral("Yes");
const QString No = QStringLiteral("No");

// Whether ",value," stands in the list, looked for without building it:
// each place the value stands is tried for a comma on both sides.
bool listed(const QString& list, const QString& value)
{
    const qsizetype n = value.size();
    for (qsizetype at = list.indexOf(value, 1); at > 0 && at + n < list.size(); at = list.indexOf(value, at + 1))
        if (list.at(at - 1) == u',' && list.at(at + n) == u',')
            return true;
    return false;
}

enum class Wild { Go, Yes, No };

// The list's wildcard forms. The four-character form swaps the list for the
// Info value alone; the caller puts the list back on every way out.
// "*" in the list: each value is its first character and "*".
void starForm(const QString& list, Values& v, QString& call)
{
    if (!list.contains(u'*'))
        return;
    for (QString* s : {&v.value1, &v.value2, &v.continent, &call})
        *s = s->left(1) + QLatin1Char('*');
}

// "?" in the list: each value is "?" and its last character; the list
// ",????," instead stands for the four-character Info value alone.
Wild questionForm(QString& list, Values& v, QString& call)
{
    if (!list.contains(u'?'))
        return Wild::Go;
    if (list == QLatin1String(",????,")) {
        if (v.value2.size() != 4)
            return Wild::No;
        list = QLatin1Char(',') + v.value2 + QLatin1Char(',');
        return Wild::Go;
    }
    for (QString* s : {&v.value1, &v.value2, &v.continent, &call})
        *s = QLatin1Char('?') + s->right(1);
    return Wild::Go;
}

Wild wildcards(QString& list, Values& v, QString& call)
{
    if (list.contains(QLatin1String("CALL-"))) {
        for (QString* s : {&v.value1, &v.value2, &v.memberCall})
            *s = s->right(1);
        return Wild::Yes;
    }
    starForm(list, v, call);
    return questionForm(list, v, call);
}

QString compare(const QString& list, const Flags& f, Values& v, const QString& call, bool itemIsValue,
                const QString* scanList = nullptr)
{
    if (!f.contains) {
        const bool in1 = listed(list, v.value1), in2 = listed(list, v.value2);
        const bool ok = (in1 && f.isCountry) || (in2 && f.isCountry) || (in1 && f.isEntity) ||
                        (listed(list, v.continent) && f.onlyContinent) || (listed(list, call) && f.isCall);
        if (!ok)
            return No;
        if (!in1)
            v.value1.clear();
        if (!in2)
            v.value2.clear();
        return Yes;
    }
    // Items are read between commas; a trailing piece without its comma
    // is no item.
    const QString& items = scanList ? *scanList : list;
    qsizetype start = items.startsWith(u',') ? 1 : 0;
    for (qsizetype comma = items.indexOf(u',', start); comma >= 0; comma = items.indexOf(u',', start)) {
        const QString item = items.mid(start, comma - start);
        start = comma + 1;
        if (item.isEmpty())
            continue;
        const bool in1 = v.value1.contains(item), in2 = v.value2.contains(item);
        const bool ok = (in1 && f.isCountry) || (in2 && f.isCountry) || (in1 && f.isEntity) ||
                        (v.continent.contains(item) && f.onlyContinent) || (call.contains(item) && f.isCall);
        if (!ok)
            continue;
        if (!in1)
            v.value1.clear();
        if (!in2)
            v.value2.clear();
        if (itemIsValue && f.isCall)
            v.value1 = v.value2 = item;
        return Yes;
    }
    return No;
}

// The wildcard rules, then the comparison, with the list put back.
QString common(QString& memberList, const Flags& f, Values& v, QString& call, bool itemIsValue,
               const std::function<void()>& afterWildcards = {})
{
    const QString kept = memberList;
    QString answer;
    switch (wildcards(memberList, v, call)) {
    case Wild::Yes:
        answer = Yes;
        break;
    case Wild::No:
        answer = No;
        break;
    case Wild::Go:
        if (afterWildcards)
            afterWildcards();
        answer = compare(memberList, f, v, call, itemIsValue);
        break;
    }
    memberList = kept;
    return answer;
}

}  // namespace

QString checkMember(const QString& contestUpper, QString& memberList, const Flags& f, Values& v)
{
    if (contestUpper.contains(QLatin1String("RDA CONTEST")) || contestUpper.contains(QLatin1String("RUSSIAN RTTY WW")))
        v.value1 = v.value2;
    return common(memberList, f, v, v.call, contestUpper.contains(QLatin1String("SARL HF CONTEST")));
}

QString checkMember1(const QString& contestUpper, QString& memberList, const Flags& f, Values& v)
{
    if (contestUpper.contains(QLatin1String("RDA CONTEST")) || contestUpper.contains(QLatin1String("RSGB IOTA")) ||
        contestUpper.contains(QLatin1String("RUSSIAN RTTY WW")))
        v.value1 = v.value2;
    const bool lighthouse = contestUpper.contains(QLatin1String("LIGHTHOUSE CHRISTMAS"));
    return common(memberList, f, v, v.call, contestUpper.contains(QLatin1String("SARL HF CONTEST")), [&] {
        if (lighthouse)
            v.value1.clear();
    });
}

namespace {

// The contests whose rules change the test of a stored record, read from
// the contest's name.
struct StoredRecordContest
{
    bool russianRtty = false, yuDx = false, unDx = false, snowshoeOrHoliday = false, rdaOrIota = false,
         naqcc = false, wwpmc = false, sarlOrYu = false;
};

// The test is asked for every record a rescan or an import scores while the
// contest stays the same: its name is read again only when it is another
// text.
const StoredRecordContest& storedRecordContest(const QString& name)
{
    static thread_local QString asked;
    static thread_local bool known = false;
    static thread_local StoredRecordContest rules;
    if (!known || (!name.isSharedWith(asked) && name != asked)) {
        const auto has = [&](const char* key) { return name.contains(QLatin1String(key)); };
        rules.russianRtty = has("RUSSIAN RTTY WW");
        rules.yuDx = has("YU DX");
        rules.unDx = has("UN DX");
        rules.snowshoeOrHoliday = has("SNOWSHOE") || has("QRP ARCI HOL");
        rules.rdaOrIota = has("RDA CONTEST") || has("RSGB IOTA CONTEST");
        rules.naqcc = has("NAQCC");
        rules.wwpmc = has("WWPMC");
        rules.sarlOrYu = has("SARL HF CONTEST") || has("YU DX");
        asked = name;
        known = true;
    }
    return rules;
}

}  // namespace

QString checkMem1(const Record& r, const RescanEnv& env, QString& memberList, const Flags& f, Values& v)
{
    const StoredRecordContest& contest = storedRecordContest(env.contestUpper);
    v.memberCall.clear();
    if (memberList.isEmpty())
        return No;
    v.value1.clear();
    v.value2.clear();
    v.continent.clear();
    const auto read = [](const QVariant& field, QString& into) {
        const QString t = conv::Nz(field);
        if (!t.isEmpty())
            into = t.trimmed();
    };
    read(r.Prefix, v.value1);
    read(r.Info, v.value2);
    read(r.Cont, v.continent);
    read(r.Call, v.memberCall);

    if (contest.russianRtty)
        v.value1 = v.value2;
    if (contest.yuDx)
        v.value2 = v.value1;
    if (contest.unDx) {
        v.value2 = conv::Nz(r.Info);
        v.value1 = v.value2;
    }
    if (contest.snowshoeOrHoliday && v.value2.contains(u'W')) {
        v.value2.clear();
        return No;
    }
    if (contest.rdaOrIota)
        v.value1 = v.value2;

    const QString kept = memberList;
    QString call = v.memberCall;
    QString answer;
    switch (wildcards(memberList, v, call)) {
    case Wild::Yes:
        memberList = kept;
        return Yes;
    case Wild::No:
        memberList = kept;
        return No;
    case Wild::Go:
        break;
    }
    // The wildcard rules change the call value as they change the others.
    v.memberCall = call;

    if (contest.naqcc) {
        if (v.value2.contains(u'W')) {
            v.value2 = v.value1;
        } else {
            v.value2 = conv::Nz(r.col10);
            memberList = kept;
            return Yes;
        }
    }
    if (contest.wwpmc)
        v.value1 = v.value2;

    QString prefix;
    if (env.eachBand)
        prefix += conv::Nz(r.Band).trimmed();
    if (env.perMode)
        prefix += conv::Nz(r.Mode).trimmed();
    if (contest.wwpmc)
        prefix += conv::Nz(r.Mode).trimmed();

    if (f.isCountry) {
        // The worked text holds every multiplier of the log: it is asked
        // through the answers remembered beside it, not searched whole for
        // every record.
        const QString at = QLatin1Char('@') + prefix;
        const bool credited = (v.value1.contains(u'*') && worked::has(env.worked, at + v.value1.left(1))) ||
                              (v.value2.isEmpty() && worked::has(env.worked, at + v.value1 + QLatin1Char('^'))) ||
                              worked::has(env.worked, at + v.value2 + QLatin1Char('^'));
        if (credited) {
            memberList = kept;
            return No;
        }
    }
    answer = compare(memberList, f, v, v.memberCall, contest.sarlOrYu);
    memberList = kept;
    return answer;
}

QString checkEntry(const QString& contestUpper, QString& memberList, const Flags& f, Values& v,
                   const QString& column10)
{
    const auto has = [&](const char* key) { return contestUpper.contains(QLatin1String(key)); };
    if (has("RDA CONTEST") || has("10 10 INTL") || has("RUSSIAN RTTY WW"))
        v.value1 = v.value2;
    if (memberList.contains(QLatin1String("CALL-"))) {
        for (QString* s : {&v.value1, &v.value2, &v.continent, &v.call})
            *s = s->right(1);
        v.memberCall = v.call;
        return Yes;
    }
    starForm(memberList, v, v.call);
    v.memberCall = v.call;
    if ((has("SNOWSHOE") || has("QRP ARCI HOL")) && v.value2.contains(u'W')) {
        v.value2.clear();
        return No;
    }
    if (has("NAQCC")) {
        if (!v.value2.contains(u'W')) {
            v.value2 = column10;
            return Yes;
        }
        v.value2 = v.value1;
    }
    // The containment scan reads the list as loaded, whatever the
    // four-character form puts in its place for the exact test.
    const QString kept = memberList;
    const Wild w = questionForm(memberList, v, v.call);
    v.memberCall = v.call;
    QString answer = No;
    if (w == Wild::Go) {
        if (has("WWPMC"))
            v.value1 = v.value2;
        answer = compare(memberList, f, v, v.call, has("SARL HF CONTEST") || has("YU DX"), &kept);
    }
    memberList = kept;
    return answer;
}

}  // namespace membercheck
