#include "log/ContactFields.h"

#include "contest/definitions/ContestKeys.h"
#include "log/Bands.h"
#include "log/LogDate.h"
#include "platform/Convert.h"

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

// The time of a contact as it is stored; an empty text stays unwritten.
void addTime(FieldWrites& w, const QString& time, int place)
{
    if (!time.isEmpty())
        w << FieldWrite{s("Time"), logdate::storedTime(time), false, place};
}

} // namespace

FieldWrites entryWrites(const Entry& e)
{
    const Columns& c = e.cols;
    FieldWrites w;
    // Room for every write below, the exchange columns' too.
    w.reserve(48);
    w << FieldWrite{s("Call"), e.callField.left(10).trimmed(), false, CallPlace};
    w << FieldWrite{s("name"), e.handle.left(40).trimmed()};
    w << FieldWrite{s("Info5"), e.iota.left(10), false, 1};
    w << FieldWrite{s("Address"), e.address.left(40)};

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
    w << FieldWrite{s("Prefix"), prefix, false, 3};
    if (entity)
        w << FieldWrite{s("Entity"), *entity, false, 2};

    w << FieldWrite{s("QTH"), e.qth.left(40)};
    w << FieldWrite{s("Date"), logdate::storedDate(c[13], e.todayUtc), false, 4, MessageForm::Date};
    addTime(w, c[5], 5);
    w << FieldWrite{s("hisRST"), e.hisRst.trimmed(), false, 6};
    w << FieldWrite{s("myRST"), e.myRst.trimmed(), false, 7};
    w << FieldWrite{s("info"), column(c, e.infoColumn).trimmed(), false, 8, MessageForm::Trimmed};
    w << FieldWrite{s("power"), e.power};
    w << FieldWrite{s("mode"), c[3].trimmed(), false, 9, MessageForm::Trimmed};
    w << FieldWrite{s("Operator"), e.op.left(10), false, 10};
    w << FieldWrite{s("Cont"), c[51].trimmed(), false, 11};
    w << FieldWrite{s("invalid"), false};
    w << FieldWrite{s("nprefix"), c[14].trimmed()};
    w << FieldWrite{s("Info1"), c[15].trimmed(), false, 12};
    w << FieldWrite{s("Info2"), c[16].trimmed(), false, 13};
    w << FieldWrite{s("Info3"), c[17].trimmed(), false, 14};
    w << FieldWrite{s("Info4"), c[18].trimmed(), false, 15};
    w << FieldWrite{s("Info5"), c[19].trimmed(), false, 16};
    w << FieldWrite{s("user3"), e.ownCall, true};
    w << FieldWrite{s("user2"), e.ownCall, true};
    w << FieldWrite{s("Antenna"), e.antenna, true};
    w << FieldWrite{s("AntennaHeight"), e.antennaHeight, true};
    w << FieldWrite{s("Multiplier"), e.multGain};
    w << FieldWrite{s("contestname"), c[21].trimmed(), false, 17};
    w << FieldWrite{s("dupe"), c[22] == QLatin1String("True")};
    w << FieldWrite{s("memo"), c[24]};
    w << FieldWrite{s("Grid"), e.grid, false, 18};
    w << FieldWrite{s("Zone"), e.zone, false, 19};
    w << FieldWrite{s("Pref"), e.wpxPrefix, false, 20};
    w << FieldWrite{s("County"), e.county, false, 21};
    if (e.countyColumn != 0 && !column(c, e.countyColumn).isEmpty())
        w << FieldWrite{s("County"), column(c, e.countyColumn).trimmed()};
    if (contestkeys::isMaineQsoParty(e.contestName.toUpper()) && column(c, e.exchangeColumn).size() > 2)
        w << FieldWrite{s("County"), column(c, e.exchangeColumn).trimmed()};
    w << FieldWrite{s("CQzone"), e.cqZone, false, 22};
    w << FieldWrite{s("Freq"), c[2].trimmed(), false, 23, MessageForm::Number};
    w << FieldWrite{s("Band"), c[1].trimmed(), false, 24, MessageForm::Number};
    w << FieldWrite{s("pts"), conv::Val(c[8]), false, PointsPlace, MessageForm::Number};

    // The exchange columns last, into the fields the contest assigns them.
    auto exchange = [&](const QString& field, const QString& text) {
        if (!field.trimmed().isEmpty())
            w << FieldWrite{field.trimmed(), text};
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

FieldWrites recalcWrites(const Entry& e)
{
    // Everything the look-up and the scoring work out for the contact; what
    // the record holds as logged (call, time, band, reports, operator ...)
    // stays. The exchange is entered from the record and written back as
    // the entry screen holds it, after the fields derived from it.
    static const QStringList derived{s("Prefix"), s("Entity"), s("Cont"),    s("nprefix"), s("Multiplier"),
                                     s("dupe"),   s("Pref"),   s("Zone"),    s("CQzone"),  s("info"),
                                     s("pts")};
    QStringList exchange;
    for (const QString& field : {e.field7, e.field10, e.field11, e.field12})
        if (!field.trimmed().isEmpty())
            exchange << field.trimmed();
    FieldWrites w;
    w.reserve(derived.size() + exchange.size());
    for (FieldWrite& f : entryWrites(e))
        if (derived.contains(f.field, Qt::CaseInsensitive) || exchange.contains(f.field, Qt::CaseInsensitive))
            w << std::move(f);
    return w;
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
        const QString v = net(f, k);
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
        {s("name"), p.handle.left(40)},
        {s("Info5"), p.iota},
        {s("Address"), p.address},
        {s("Prefix"), p.prefix},
        {s("Entity"), p.entity},
        {s("QTH"), p.qth.left(40)},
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
        {s("Zone"), p.zone},
        {s("Pref"), p.pref},
        {s("County"), p.county},
        {s("CQzone"), p.cqZone},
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
