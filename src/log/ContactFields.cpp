#include "log/ContactFields.h"

#include "contest/definitions/ContestKeys.h"
#include "contest/lookup/CallEntity.h"
#include "contest/lookup/Zones.h"
#include "contest/rescan/RescanPassTests.h"
#include "log/Bands.h"
#include "log/LogDate.h"
#include "platform/Convert.h"

#include <array>
#include <optional>
#include <vector>

using logstore::CallPlace;
using logstore::FieldWrite;
using logstore::FieldWrites;
using logstore::MessageForm;
using logstore::PointsPlace;

namespace contactfields {

namespace {

QString s(const char* text) { return QString::fromLatin1(text); }

// The two characters that begin two places after the first comma of a QTH
// ("SPRINGFIELD, IL" gives "IL"); empty without a comma.
QString stateOfQth(const QString& qth)
{
    const int comma = conv::InStr(qth, QStringLiteral(","));
    return comma == 0 ? QString() : conv::Mid(qth, comma + 2, 2);
}

QString column(const Columns& cols, int n) { return n >= 0 && n < int(cols.size()) ? cols[size_t(n)] : QString(); }

} // namespace

namespace {

// The writes of an entry save in the order of writing, each kept only when
// `keeps` takes its field: the value of a write left out is never worked
// out. The exchange columns are written last. `keeps` is told whether the
// field's name is one of the fixed names here (a literal, whose text lies
// in one place for the life of the program) or an exchange field's.
template <class Keeps>
FieldWrites entryWritesKept(const Entry& e, Keeps keeps, qsizetype room)
{
    const Columns& c = e.cols;
    FieldWrites w;
    w.reserve(room);
    auto put = [&](const QString& field, auto value, bool ignoreErrors = false, int place = 0,
                   MessageForm form = MessageForm::Text) {
        if (keeps(field, true))
            w.emplaceBack(FieldWrite{field, QVariant(value()), ignoreErrors, place, form});
    };
    put(QStringLiteral("Call"), [&] { return e.callField.left(10).trimmed(); }, false, CallPlace);
    put(QStringLiteral("name"), [&] { return e.handle.left(40).trimmed(); });
    put(QStringLiteral("Info5"), [&] { return e.iota.left(10); }, false, 1);
    put(QStringLiteral("Address"), [&] { return e.address.left(40); });

    // The prefix: the contest's prefix column when it holds one, else the
    // prefix box; a state after the comma of the QTH stands in for an empty
    // prefix or one of the "V" blocks.
    QString prefix = (e.prefixColumn > 0 && !column(c, e.prefixColumn).isEmpty()) ? column(c, e.prefixColumn).trimmed()
                                                                                  : e.prefixBox;
    if (prefix.isEmpty() && e.qth.contains(u','))
        prefix = stateOfQth(e.qth);
    if (prefix.startsWith(u'V') && e.qth.contains(u','))
        prefix = stateOfQth(e.qth);
    std::optional<QString> entity;
    if (c[25].isEmpty()) {
        if (!e.entityBox.isEmpty())
            entity = e.entityBox;
    } else {
        entity = c[25].left(10).trimmed();
    }
    if (e.callIsK && e.useK)
        entity = prefix = s("K");
    if (e.callIsVe && e.useVe)
        entity = prefix = s("VE");
    // A maritime-mobile station is at sea: it has no entity, whatever its
    // home call's country.
    if (callentity::maritimeMobile(e.callField))
        entity = QString();
    put(QStringLiteral("Prefix"), [&] { return prefix; }, false, 3);
    if (entity)
        put(QStringLiteral("Entity"), [&] { return *entity; }, false, 2);

    put(QStringLiteral("QTH"), [&] { return e.qth.left(40); });
    // The date is worked out even when its write is left out: a contact
    // whose date is none fails here as its save does.
    const QVariant date = logdate::storedDate(c[13], e.todayUtc);
    put(QStringLiteral("Date"), [&] { return date; }, false, 4, MessageForm::Date);
    if (!c[5].isEmpty())
        put(QStringLiteral("Time"), [&] { return logdate::storedTime(c[5]); }, false, 5);
    put(QStringLiteral("hisRST"), [&] { return e.hisRst.trimmed(); }, false, 6);
    put(QStringLiteral("myRST"), [&] { return e.myRst.trimmed(); }, false, 7);
    put(QStringLiteral("info"), [&] { return column(c, e.infoColumn).trimmed(); }, false, 8, MessageForm::Trimmed);
    put(QStringLiteral("power"), [&] { return e.power; });
    put(QStringLiteral("mode"), [&] { return c[3].trimmed(); }, false, 9, MessageForm::Trimmed);
    put(QStringLiteral("Operator"), [&] { return e.op.left(10); }, false, 10);
    put(QStringLiteral("Cont"), [&] { return c[51].trimmed(); }, false, 11);
    put(QStringLiteral("invalid"), [] { return false; });
    put(QStringLiteral("nprefix"), [&] { return c[14].trimmed(); });
    put(QStringLiteral("Info1"), [&] { return c[15].trimmed(); }, false, 12);
    put(QStringLiteral("Info2"), [&] { return c[16].trimmed(); }, false, 13);
    put(QStringLiteral("Info3"), [&] { return c[17].trimmed(); }, false, 14);
    put(QStringLiteral("Info4"), [&] { return c[18].trimmed(); }, false, 15);
    put(QStringLiteral("Info5"), [&] { return c[19].trimmed(); }, false, 16);
    put(QStringLiteral("user3"), [&] { return e.ownCall; }, true);
    put(QStringLiteral("user2"), [&] { return e.ownCall; }, true);
    put(QStringLiteral("Antenna"), [&] { return e.antenna; }, true);
    put(QStringLiteral("AntennaHeight"), [&] { return e.antennaHeight; }, true);
    put(QStringLiteral("Multiplier"), [&] { return e.multGain; });
    put(QStringLiteral("contestname"), [&] { return c[21].trimmed(); }, false, 17);
    put(QStringLiteral("dupe"), [&] { return c[22] == QLatin1String("True"); });
    put(QStringLiteral("memo"), [&] { return c[24]; });
    put(QStringLiteral("Grid"), [&] { return e.grid; }, false, 18);
    put(QStringLiteral("Zone"), [&] { return zones::storedZone(e.zone); }, false, 19);
    put(QStringLiteral("Pref"), [&] { return e.wpxPrefix; }, false, 20);
    put(QStringLiteral("County"), [&] { return e.county; }, false, 21);
    if (e.countyColumn != 0 && !column(c, e.countyColumn).isEmpty())
        put(QStringLiteral("County"), [&] { return column(c, e.countyColumn).trimmed(); });
    // The contest's name is put in capitals once for the run of saves that
    // share it, and only when the exchange could be a county at all.
    if (column(c, e.exchangeColumn).size() > 2
        && contestkeys::isMaineQsoParty(rescanpass::upperContestName(e.contestName)))
        put(QStringLiteral("County"), [&] { return column(c, e.exchangeColumn).trimmed(); });
    put(QStringLiteral("CQzone"), [&] { return zones::storedZone(e.cqZone); }, false, 22);
    put(QStringLiteral("Freq"), [&] { return c[2].trimmed(); }, false, 23, MessageForm::Number);
    put(QStringLiteral("Band"), [&] { return c[1].trimmed(); }, false, 24, MessageForm::Number);
    put(QStringLiteral("pts"), [&] { return conv::Val(c[8]); }, false, PointsPlace, MessageForm::Number);

    // The exchange columns last, into the fields the contest assigns them;
    // a zone typed there is stored as every zone is.
    auto exchange = [&](const QString& field, const QString& text) {
        if (const QString name = field.trimmed(); !name.isEmpty() && keeps(name, false)) {
            const bool zone = name.compare(QLatin1String("Zone"), Qt::CaseInsensitive) == 0 ||
                              name.compare(QLatin1String("CQzone"), Qt::CaseInsensitive) == 0;
            w.emplaceBack(FieldWrite{name, QVariant(zone ? zones::storedZone(text) : text), false, 0, MessageForm::Text});
        }
    };
    exchange(e.field7, e.col7);
    if (e.lastExchangeColumn >= 10)
        exchange(e.field10, e.col10);
    if (e.lastExchangeColumn >= 11)
        exchange(e.field11, e.col11);
    if (e.lastExchangeColumn >= 12)
        exchange(e.field12, e.col12);
    return w;
}

} // namespace

FieldWrites entryWrites(const Entry& e)
{
    // Room for every write, the exchange columns' too.
    return entryWritesKept(e, [](const QString&, bool) { return true; }, 48);
}

namespace {

// Whether recalcWrites keeps the write of each of the fixed field names, in
// the order they are offered (the same from contact to contact), each with
// the place and length of the name's text it was worked out for.
struct KeptAnswers
{
    struct Answer
    {
        const QChar* text = nullptr;
        qsizetype size = 0;
        bool keeps = false;
    };
    std::array<QString, 4> exchange;
    std::vector<Answer> answers;
    size_t next = 0; // the place of the next name offered

    void clear()
    {
        answers.clear();
        next = 0;
    }
    std::optional<bool> find(const QString& field) const
    {
        if (next < answers.size() && answers[next].text == field.constData() && answers[next].size == field.size())
            return answers[next].keeps;
        return std::nullopt;
    }
    // The answer worked out for the name at this place, in place of one
    // kept there for another name; the next name's place follows.
    void take(const QString& field, bool keeps)
    {
        if (next < answers.size())
            answers[next] = {field.constData(), field.size(), keeps};
        else
            answers.push_back({field.constData(), field.size(), keeps});
        ++next;
    }
};

KeptAnswers& keptAnswers()
{
    thread_local KeptAnswers answers;
    return answers;
}

} // namespace

FieldWrites recalcWrites(const Entry& e)
{
    // Everything the look-up and the scoring work out for the contact; what
    // the record holds as logged (call, time, band, reports, operator ...)
    // stays. The exchange is entered from the record and written back as
    // the entry screen holds it, after the fields derived from it.
    static constexpr std::array<QLatin1StringView, 11> derived{
        QLatin1StringView("Prefix"), QLatin1StringView("Entity"), QLatin1StringView("Cont"),
        QLatin1StringView("nprefix"), QLatin1StringView("Multiplier"), QLatin1StringView("dupe"),
        QLatin1StringView("Pref"), QLatin1StringView("Zone"), QLatin1StringView("CQzone"),
        QLatin1StringView("info"), QLatin1StringView("pts")};
    std::array<QString, 4> exchange;
    size_t exchanges = 0;
    for (const QString& field : {e.field7, e.field10, e.field11, e.field12})
        if (QString name = field.trimmed(); !name.isEmpty())
            exchange[exchanges++] = std::move(name);
    // Field names are nearly always plain letters: those are compared
    // letter by letter without regard to case, any other by Qt's rules.
    auto same = [](QStringView field, auto name) {
        if (field.size() != name.size())
            return false;
        for (qsizetype i = 0; i < field.size(); ++i) {
            const char16_t a = field[i].unicode();
            const char16_t b = QChar(name[i]).unicode();
            if (a >= 0x80 || b >= 0x80)
                return field.compare(name, Qt::CaseInsensitive) == 0;
            auto lower = [](char16_t ch) { return ch >= u'A' && ch <= u'Z' ? char16_t(ch + 32) : ch; };
            if (lower(a) != lower(b))
                return false;
        }
        return true;
    };
    // Most of the fields offered are none of these: a field is compared
    // with them only when one of them has its length and the same first
    // letter without regard to case. Where either first letter is not
    // plain ASCII (or the name is long), the field is always compared.
    constexpr qsizetype kShortNames = 16;
    std::array<quint64, kShortNames> firstLetters{};
    auto firstLetterBit = [](char16_t ch) { return quint64(1) << ((ch >= u'A' && ch <= u'Z' ? ch + 32 : ch) & 63); };
    auto mayBe = [&](qsizetype size, char16_t first) {
        if (size > 0 && size < kShortNames)
            firstLetters[size_t(size)] |= first >= 0x80 ? ~quint64(0) : firstLetterBit(first);
    };
    for (const QLatin1StringView name : derived)
        mayBe(name.size(), QChar(name[0]).unicode());
    for (size_t i = 0; i < exchanges; ++i)
        mayBe(exchange[i].size(), exchange[i][0].unicode());
    auto answer = [&](const QString& field) {
        if (field.size() < kShortNames && !field.isEmpty() && field[0].unicode() < 0x80
            && (firstLetters[size_t(field.size())] & firstLetterBit(field[0].unicode())) == 0)
            return false;
        for (const QLatin1StringView name : derived)
            if (same(field, name))
                return true;
        for (size_t i = 0; i < exchanges; ++i)
            if (same(field, QStringView(exchange[i])))
                return true;
        return false;
    };
    // The fixed names come in the same order record after record: each
    // one's answer is kept by its place in that order and where its text
    // lies, for as long as the exchange fields stay the same. An exchange
    // field's name is always worked out.
    KeptAnswers& kept = keptAnswers();
    if (kept.exchange != exchange) {
        kept.exchange = exchange;
        kept.clear();
    }
    kept.next = 0;
    auto keeps = [&](const QString& field, bool literal) {
        if (!literal)
            return answer(field);
        const std::optional<bool> known = kept.find(field);
        const bool keep = known ? *known : answer(field);
        if (!known)
            kept.take(field, keep);
        else
            ++kept.next;
        return keep;
    };
    return entryWritesKept(e, keeps, qsizetype(derived.size() + exchanges));
}

namespace {

QString net(const QStringList& f, int k) { return f.value(k); }

// Points of a received record: characters 7 to 16 of its "//PTS:" field.
std::optional<double> receivedPoints(const QStringList& f)
{
    const QString p = net(f, 25);
    if (p.isEmpty() || p == QLatin1String("//PTS:"))
        return std::nullopt;
    return conv::Val(conv::Mid(p, 7, 10));
}

} // namespace

ReceivedKey receivedKey(const QStringList& netFields)
{
    // The whole call after the seven-character tag: a long call cut short
    // would never match and be added again at every receipt.
    return {conv::Mid(net(netFields, 0), 8), net(netFields, 23), net(netFields, 10)};
}

FieldWrites receivedWrites(const QStringList& f)
{
    FieldWrites w;
    auto put = [&](const char* field, int k, bool trimmed = false, bool ignore = false) {
        const QString v = k == 19 || k == 22 ? zones::storedZone(net(f, k)) : net(f, k);
        if (!v.isEmpty())
            w << FieldWrite{s(field), trimmed ? v.trimmed() : v, ignore};
    };
    const QString call = receivedKey(f).call;
    if (!call.isEmpty())
        w << FieldWrite{s("Call"), call};
    put("Info5", 1);
    put("Entity", 2);
    put("Prefix", 3);
    if (!net(f, 4).isEmpty())
        w << FieldWrite{s("Date"), logdate::storedDate(net(f, 4), QDate())};
    if (!net(f, 5).isEmpty())
        w << FieldWrite{s("Time"), logdate::storedTime(net(f, 5))};
    put("hisRST", 6);
    put("myRST", 7);
    put("info", 8, true);
    put("mode", 9, true);
    put("Operator", 10);
    put("Cont", 11);
    w << FieldWrite{s("invalid"), false};
    put("Info1", 12);
    put("Info2", 13);
    put("Info3", 14);
    put("Info4", 15);
    put("Info5", 16);
    put("user3", 10, false, true);
    put("user2", 10, false, true);
    put("contestname", 17, true);
    w << FieldWrite{s("dupe"), false};
    put("Grid", 18);
    put("Zone", 19);
    put("Pref", 20);
    put("County", 21);
    put("CQzone", 22);
    put("Freq", 23);
    put("Band", 24);
    if (const auto pts = receivedPoints(f))
        w << FieldWrite{s("pts"), *pts};
    return w;
}

FieldWrites receivedRecalcWrites(const QStringList& f)
{
    if (const auto pts = receivedPoints(f))
        return {FieldWrite{s("pts"), *pts}};
    return {};
}

FieldWrites dailyLogWrites(const DailyLogPage& p)
{
    FieldWrites w{
        {s("Call"), p.callSign},
        {s("name"), p.handle},
        {s("Info5"), p.iota},
        {s("Address"), p.address},
        {s("Prefix"), p.prefix},
        {s("Entity"), p.entity},
        {s("QTH"), p.qth},
        {s("memo"), p.memoRcv},
        {s("Date"), logdate::storedDate(p.qsoDate, p.todayUtc)},
        {s("Time"), logdate::storedTime(p.qsoTime)},
        {s("hisRST"), p.hisRst},
        {s("myRST"), p.myRst[0]},
        {s("info"), p.myRst[1]},
        {s("info1"), p.myRst[2]},
        {s("info2"), p.myRst[3]},
        {s("info3"), p.myRst[4]},
        {s("Antenna"), p.antenna, true},
        {s("AntennaHeight"), p.antennaHeight, true},
        {s("Freq"), p.freq.trimmed()},
        {s("power"), p.power},
        {s("mode"), p.mode},
        {s("qsl"), p.qsl},
        {s("QSLSent"), p.qslSent},
        {s("Contest"), p.qslRcvd}, // the QSL-received mark
        {s("Operator"), p.ownCall},
        {s("Grid"), p.grid},
        {s("Zone"), zones::storedZone(p.zone)},
        {s("Pref"), p.pref},
        {s("County"), p.county},
        {s("CQzone"), zones::storedZone(p.cqZone)},
        // Logged outside the contest (a log without the field is still written).
        {s("DailyLog"), true, true},
    };
    const QString band = bands::bandOfText(p.freq.trimmed());
    if (!band.isEmpty())
        w << FieldWrite{s("Band"), band};
    return w;
}

QString prefixUpToDigit(const QString& call)
{
    for (qsizetype i = 0; i < call.size(); ++i)
        if (call[i] >= u'0' && call[i] <= u'9')
            return call.left(i + 1);
    return call;
}

} // namespace contactfields
