#include "interchange/adif/AdifProfile.h"

#include "interchange/adif/AdifWriter.h"

#include "log/Bands.h"
#include "log/LogDate.h"
#include "log/Modes.h"

#include <charconv>
#include <optional>
#include <string_view>
#include <vector>
#include <unordered_map>
#include <QRegularExpression>

namespace adif {

namespace {

enum Tag {
    Call, Cont, Notes, Comment, Info, Info1, Info2, Info3, Info4, Info5, Srx, Class, Antenna, AntennaHeight,
    QslSent, QslRcvd, Freq, Band, Mode, Submode, QsoDate, TimeOn, Name, N1mmPoints, Qth, RstSent, Prefix, State,
    ArrlSect, Entity, Power, RstRcvd, Points, Cnty, Iota, Zone, Gridsquare, CqZone, Exchange1, Op, Js8Op, Ft8Op,
    Operator, Cqz, Ituz, TxPwr, LotwQslRcvd, Stx, StxString, SrxString, Dxcc, Address, QvkPrefix, QvkEntity,
    QvkPoints, QvkPower, Pfx, TagCount
};

using TagTable = std::unordered_map<std::u16string_view, Tag>;

const TagTable& tagTable()
{
    static const TagTable table{
        {u"CALL", Call},
        {u"CONT", Cont},
        {u"NOTES", Notes},
        {u"COMMENT", Comment},
        {u"APP_QVK_INFO", Info},
        {u"APP_QVK_INFO1", Info1},
        {u"APP_QVK_INFO2", Info2},
        {u"APP_QVK_INFO3", Info3},
        {u"APP_QVK_INFO4", Info4},
        {u"APP_QVK_INFO5", Info5},
        {u"SRX", Srx},
        {u"CLASS", Class},
        {u"APP_QVK_ANTENNA", Antenna},
        {u"APP_QVK_ANTENNAHEIGHT", AntennaHeight},
        {u"QSL_SENT", QslSent},
        {u"QSL_RCVD", QslRcvd},
        {u"FREQ", Freq},
        {u"BAND", Band},
        {u"MODE", Mode},
        {u"SUBMODE", Submode},
        {u"QSO_DATE", QsoDate},
        {u"TIME_ON", TimeOn},
        {u"NAME", Name},
        {u"APP_N1MM_POINTS", N1mmPoints},
        {u"QTH", Qth},
        {u"RST_SENT", RstSent},
        {u"PREFIX", Prefix},
        {u"STATE", State},
        {u"ARRL_SECT", ArrlSect},
        {u"ENTITY", Entity},
        {u"POWER", Power},
        {u"RST_RCVD", RstRcvd},
        {u"POINTS", Points},
        {u"CNTY", Cnty},
        {u"IOTA", Iota},
        {u"ZONE", Zone},
        {u"GRIDSQUARE", Gridsquare},
        {u"CQZONE", CqZone},
        {u"APP_N1MM_EXCHANGE1", Exchange1},
        {u"OP", Op},
        {u"APP_JS8CALL_OP", Js8Op},
        {u"APP_FT8_OP", Ft8Op},
        {u"OPERATOR", Operator},
        {u"CQZ", Cqz},
        {u"ITUZ", Ituz},
        {u"TX_PWR", TxPwr},
        {u"LOTW_QSL_RCVD", LotwQslRcvd},
        {u"STX", Stx},
        {u"STX_STRING", StxString},
        {u"SRX_STRING", SrxString},
        {u"DXCC", Dxcc},
        {u"ADDRESS", Address},
        {u"APP_QVK_PREFIX", QvkPrefix},
        {u"APP_QVK_ENTITY", QvkEntity},
        {u"APP_QVK_POINTS", QvkPoints},
        {u"APP_QVK_POWER", QvkPower},
        {u"PFX", Pfx},
    };
    return table;
}

QString timeText(const QString& v)
{
    const QString t = v.trimmed();
    bool digits = !t.isEmpty();
    for (const QChar c : t)
        digits = digits && c.isDigit();
    if (digits && t.size() == 4)
        return t.left(2) + u':' + t.mid(2, 2);
    if (digits && t.size() == 6)
        return t.left(2) + u':' + t.mid(2, 2) + u':' + t.mid(4, 2);
    return t;
}

QString entityCode(const QString& v)
{
    static const char* const codes[] = {"CT", "ON", "OH", "HI", "OK", "PA", "TN"};
    for (const char* c : codes)
        if (v == QLatin1String(c))
            return v + u'_';
    return v;
}

// YYYYMMDD, else an invalid date.
QDate dateOf(const QString& v)
{
    const QString t = v.trimmed();
    if (t.size() != 8)
        return {};
    int digits[8];
    for (int i = 0; i < 8; ++i) {
        if (!t[i].isDigit())
            return {};
        digits[i] = t[i].digitValue();
    }
    return QDate(digits[0] * 1000 + digits[1] * 100 + digits[2] * 10 + digits[3], digits[4] * 10 + digits[5],
                 digits[6] * 10 + digits[7]);
}

// A zone as the log keeps it: a plain number ("05" and " 5" give "5"); a
// text that is no number stays as it is.
QString zoneText(const QString& v)
{
    const QString t = v.trimmed();
    bool ok = !t.isEmpty();
    for (const QChar c : t)
        ok = ok && c.isDigit() && c.unicode() < 128;
    return ok && t.toInt() > 0 ? QString::number(t.toInt()) : t;
}

// A QSL mark's letter: true for Y (and V, verified), false otherwise; the
// letters of the statuses it may keep go to `status`.
bool qslLetter(const QString& v, const char* statuses, QString& status)
{
    const QString t = v.trimmed().toUpper();
    if (t == QLatin1String("Y") || t == QLatin1String("V"))
        return true;
    if (t.size() == 1 && QLatin1String(statuses).contains(t))
        status = t;
    return false;
}

const char* const kPairFields[] = {"Blank", "call",   "name",  "qth",   "date",  "time",   "hisRST", "myRST",
                                   "Band",  "Power",  "Count", "freq",  "Mode",  "NR",     "PTS",    "HisNr",
                                   "Prefix", "Info",  "Cont",  "Power", "MyCall", "Info1", "Info2",  "Info3",
                                   "Info4", "Info5",  "Zone",  "CQZone", "Grid", "County", "Pref"};

} // namespace

std::span<const char* const> pairFieldChoices() { return kPairFields; }

QString pairTagName(const QString& lookFor)
{
    QString t = lookFor.trimmed();
    if (t.startsWith(u'<'))
        t.remove(0, 1);
    const qsizetype cut = t.indexOf(QRegularExpression(QStringLiteral("[:>]")));
    if (cut >= 0)
        t.truncate(cut);
    return t.trimmed().toUpper();
}

QString megahertzToKilohertz(const QString& mhz)
{
    const QString t = mhz.trimmed();
    qsizetype i = 0;
    QString whole, fraction;
    while (i < t.size() && t[i].isDigit())
        whole += t[i++];
    if (i < t.size() && t[i] == u'.')
        for (++i; i < t.size() && t[i].isDigit(); ++i)
            fraction += t[i];
    if (whole.isEmpty() && fraction.isEmpty())
        return {};
    while (fraction.size() < 3)
        fraction += u'0';
    QString kHz = whole + fraction.left(3);
    QString rest = fraction.mid(3);
    while (kHz.size() > 1 && kHz.startsWith(u'0'))
        kHz.remove(0, 1);
    while (rest.endsWith(u'0'))
        rest.chop(1);
    return rest.isEmpty() ? kHz : kHz + u'.' + rest;
}

namespace {

// Digits with at most one decimal point and at least one digit ("14",
// "14.", ".5") as a number; nullopt for any other text (digits of other
// scripts too, which the number parser does not read either).
std::optional<double> decimalNumber(QStringView t)
{
    bool point = false;
    bool digit = false;
    for (const QChar ch : t) {
        const char16_t c = ch.unicode();
        if (c >= u'0' && c <= u'9')
            digit = true;
        else if (c == u'.' && !point)
            point = true;
        else
            return std::nullopt;
    }
    if (!digit)
        return std::nullopt;
    // "0" + the digits, without a point at the end, for the parser.
    char buffer[64];
    if (t.size() + 1 >= qsizetype(sizeof buffer))
        return t.toDouble();
    qsizetype n = 0;
    buffer[n++] = '0';
    for (const QChar ch : t)
        buffer[n++] = char(ch.unicode());
    if (buffer[n - 1] == '.')
        --n;
    double value = 0;
    const auto [at, error] = std::from_chars(buffer, buffer + n, value);
    if (error != std::errc() || at != buffer + n)
        return t.toDouble();
    return value;
}

} // namespace

QString frequencyKilohertz(const QString& mhz)
{
    const QString t = mhz.trimmed();
    const std::optional<double> value = decimalNumber(t);
    if (!value || !(*value > 0) || *value > 300000)
        return {};
    return megahertzToKilohertz(t);
}

QString withoutControls(const QString& text, bool keepLineBreaks)
{
    // Most values are printable ASCII: those are kept as they are.
    bool printable = true;
    for (const QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() >= 0x7F) {
            printable = false;
            break;
        }
    if (printable && !text.isEmpty())
        return text;
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        const bool control = c.category() == QChar::Other_Control;
        const bool lineBreak = c == u'\n' || c == u'\r' || c == u'\t';
        if (!control || (keepLineBreaks && lineBreak))
            out += c;
        else if (lineBreak)
            out += u' ';
    }
    return out;
}

ImportedQso readQso(const ReadRecord& record, const Profile& profile, const ImportPairs& pairs)
{
    // The first field of each known tag (the last for OPERATOR when asked).
    std::array<const QString*, TagCount> at{};
    const TagTable& table = tagTable();
    // Each field's tag, found once (TagCount: none of the known ones).
    std::vector<Tag> tags;
    tags.reserve(size_t(record.fields.size()));
    for (const FieldValue& f : record.fields) {
        const auto it = table.find(std::u16string_view(reinterpret_cast<const char16_t*>(f.name.utf16()), size_t(f.name.size())));
        tags.push_back(it == table.end() ? TagCount : it->second);
        if (it == table.end())
            continue;
        const Tag t = it->second;
        if (!at[t] || (t == Operator && profile.lastOperator))
            at[t] = &f.value;
    }
    auto has = [&](Tag t) { return at[t] != nullptr; };
    // Control characters (BEL, ESC, NUL ...) never reach the log.
    auto get = [&](Tag t) { return at[t] ? withoutControls(*at[t], false).toUpper() : QString(); };
    // Names, places and comments keep their letters; notes and addresses
    // their line breaks.
    auto asWritten = [&](Tag t) {
        return at[t] ? withoutControls(*at[t], t == Notes || t == Comment || t == Address) : QString();
    };

    ImportedQso q;
    // The call as the file has it: one with a control character is no call
    // sign, and the import refuses it by name.
    q.call = at[Call] ? at[Call]->toUpper().trimmed() : QString();
    q.cont = get(Cont).trimmed();
    if (has(Notes))
        q.notes = asWritten(Notes);
    if (has(Comment))
        q.notes = asWritten(Comment);
    q.info[0] = get(Info);
    const Tag infos[] = {Info1, Info2, Info3, Info4, Info5};
    for (int k = 0; k < 5; ++k)
        q.info[k + 1] = get(infos[k]);
    q.srx = get(Srx);
    if (profile.classIsInfo && has(Class)) {
        q.info[0] = get(Class);
        q.points = QStringLiteral("2");
    }
    q.antenna = get(Antenna);
    q.antennaHeight = get(AntennaHeight);
    if (has(QslSent))
        q.qslSent = qslLetter(get(QslSent), "RQI", q.qslSentStatus);
    if (has(QslRcvd))
        q.qslRcvd = qslLetter(get(QslRcvd), "RI", q.qslRcvdStatus);
    if (has(LotwQslRcvd)) {
        const QString l = get(LotwQslRcvd).trimmed();
        q.lotwRcvd = l == QLatin1String("V") ? QStringLiteral("Y") : l.left(1);
    }
    q.sentNr = get(Stx).trimmed();
    q.sentExchange = get(StxString).trimmed();
    q.rcvdExchange = get(SrxString).trimmed();
    q.dxcc = get(Dxcc).trimmed();
    q.pfx = get(Pfx).trimmed();
    if (has(Freq)) {
        q.freq = frequencyKilohertz(get(Freq));
        q.badFrequency = q.freq.isEmpty() && !get(Freq).trimmed().isEmpty();
        const std::optional<double> kHz = decimalNumber(q.freq);
        q.band = q.freq.isEmpty() ? QString() : bands::bandOf(kHz ? *kHz : q.freq.toDouble());
    }
    if (has(Band)) {
        const QString band = bands::fromAdifName(get(Band));
        if (!band.isEmpty())
            q.band = band;
    }
    q.submode = get(Submode).trimmed();
    q.mode = logmodes::fromAdif(get(Mode), q.submode);
    if (has(QsoDate))
        q.date = dateOf(get(QsoDate));
    q.time = timeText(get(TimeOn));
    q.name = asWritten(Name).trimmed();
    if (has(N1mmPoints))
        q.points = get(N1mmPoints).trimmed();
    if (has(Points))
        q.points = get(Points);
    if (has(QvkPoints))
        q.points = get(QvkPoints).trimmed();
    if (has(Qth)) {
        const QString v = asWritten(Qth);
        const qsizetype atSign = v.indexOf(u'@');
        if (atSign >= 0) {
            q.qth = v.left(atSign);
            q.address = v.mid(atSign + 1, 1024);
        } else {
            q.qth = v;
        }
        if (q.address.isEmpty() && has(Address))
            q.address = asWritten(Address).left(1024);
        if (q.address.isEmpty() && q.qth.size() > 40) {
            q.address = q.qth.left(40);
            q.qth = q.qth.mid(40, 1024);
        }
    }
    q.hisRst = get(RstSent);
    q.myRst = get(RstRcvd);
    if (!has(Qth) && has(Address))
        q.address = asWritten(Address).left(1024);
    for (const Tag t : {Prefix, State, ArrlSect, QvkPrefix})
        if (has(t))
            q.prefix = get(t).trimmed();
    q.entity = entityCode((has(QvkEntity) ? get(QvkEntity) : get(Entity)).trimmed());
    for (const Tag t : {Power, TxPwr, QvkPower})
        if (has(t))
            q.power = get(t).trimmed();
    if (has(Cnty)) {
        const QString v = asWritten(Cnty);
        const qsizetype comma = v.indexOf(u',');
        q.county = comma >= 0 ? v.mid(comma + 1, 255) : v;
    }
    q.iota = get(Iota);
    q.zone = zoneText(has(Ituz) ? get(Ituz) : get(Zone));
    q.grid = get(Gridsquare);
    q.cqZone = zoneText(has(Cqz) ? get(Cqz) : get(CqZone));
    q.exchange1 = get(Exchange1);
    q.op = get(Op);
    if (profile.appOperatorTags)
        for (const Tag t : {Js8Op, Ft8Op})
            if (has(t))
                q.op = get(t);
    q.operatorTag = get(Operator);
    if (profile.operatorReplacesOp && has(Operator))
        q.op = q.operatorTag;

    for (size_t k = 0; k < pairs.size(); ++k) {
        const QString column = pairs[k].column.trimmed();
        if (column.isEmpty() || column.compare(QLatin1String("Blank"), Qt::CaseInsensitive) == 0)
            continue;
        const QString tag = pairTagName(pairs[k].lookFor);
        if (tag.isEmpty())
            continue;
        if (const FieldValue* f = record.find(tag))
            q.pairs[k] = PairValue{column, f->value.toUpper()};
    }

    // What no column holds goes with the record as it came.
    auto paired = [&pairs](const QString& name) {
        for (const ImportPair& p : pairs)
            if (!p.column.trimmed().isEmpty() && pairTagName(p.lookFor) == name)
                return true;
        return false;
    };
    for (qsizetype i = 0; i < record.fields.size(); ++i) {
        const FieldValue& f = record.fields[i];
        // The country's name is the one of the entity the log holds.
        if (tags[size_t(i)] == TagCount && !f.value.isEmpty() && !paired(f.name) && f.name != QLatin1String("COUNTRY"))
            q.kept += field(f.name, f.value);
    }
    if (!q.submode.isEmpty() && logmodes::toAdif(q.mode).submode.compare(q.submode, Qt::CaseInsensitive) != 0)
        q.kept += field(u"SUBMODE", q.submode);
    return q;
}

} // namespace adif
