#include "interchange/adif/AdifProfile.h"

#include "interchange/adif/AdifWriter.h"

#include "contest/lookup/PrefixTable.h"

#include "log/Bands.h"
#include "log/LogDate.h"
#include "log/Modes.h"

#include <QVarLengthArray>
#include <charconv>
#include <cstring>
#include <optional>
#include <tuple>
#include <vector>

namespace adif {

namespace {

enum Tag {
    Call, Cont, Notes, Comment, Info, Info1, Info2, Info3, Info4, Info5, Srx, Class, Antenna, AntennaHeight,
    QslSent, QslRcvd, Freq, Band, Mode, Submode, QsoDate, TimeOn, Name, N1mmPoints, Qth, RstSent, Prefix, State,
    ArrlSect, Entity, Power, RstRcvd, Points, Cnty, Iota, Zone, Gridsquare, CqZone, Exchange1, Op, Js8Op, Ft8Op,
    Operator, Cqz, Ituz, TxPwr, LotwQslRcvd, Stx, StxString, SrxString, Dxcc, Address, QvkPrefix, QvkEntity,
    QvkPoints, QvkPower, Pfx, TagCount
};

struct TagName
{
    const char* name;
    Tag tag;
};

constexpr TagName kTagNames[] = {
    {"CALL", Call},
    {"CONT", Cont},
    {"NOTES", Notes},
    {"COMMENT", Comment},
    {"APP_QVK_INFO", Info},
    {"APP_QVK_INFO1", Info1},
    {"APP_QVK_INFO2", Info2},
    {"APP_QVK_INFO3", Info3},
    {"APP_QVK_INFO4", Info4},
    {"APP_QVK_INFO5", Info5},
    {"SRX", Srx},
    {"CLASS", Class},
    {"APP_QVK_ANTENNA", Antenna},
    {"APP_QVK_ANTENNAHEIGHT", AntennaHeight},
    {"QSL_SENT", QslSent},
    {"QSL_RCVD", QslRcvd},
    {"FREQ", Freq},
    {"BAND", Band},
    {"MODE", Mode},
    {"SUBMODE", Submode},
    {"QSO_DATE", QsoDate},
    {"TIME_ON", TimeOn},
    {"NAME", Name},
    {"APP_N1MM_POINTS", N1mmPoints},
    {"QTH", Qth},
    {"RST_SENT", RstSent},
    {"PREFIX", Prefix},
    {"STATE", State},
    {"ARRL_SECT", ArrlSect},
    {"ENTITY", Entity},
    {"POWER", Power},
    {"RST_RCVD", RstRcvd},
    {"POINTS", Points},
    {"CNTY", Cnty},
    {"IOTA", Iota},
    {"ZONE", Zone},
    {"GRIDSQUARE", Gridsquare},
    {"CQZONE", CqZone},
    {"APP_N1MM_EXCHANGE1", Exchange1},
    {"OP", Op},
    {"APP_JS8CALL_OP", Js8Op},
    {"APP_FT8_OP", Ft8Op},
    {"OPERATOR", Operator},
    {"CQZ", Cqz},
    {"ITUZ", Ituz},
    {"TX_PWR", TxPwr},
    {"LOTW_QSL_RCVD", LotwQslRcvd},
    {"STX", Stx},
    {"STX_STRING", StxString},
    {"SRX_STRING", SrxString},
    {"DXCC", Dxcc},
    {"ADDRESS", Address},
    {"APP_QVK_PREFIX", QvkPrefix},
    {"APP_QVK_ENTITY", QvkEntity},
    {"APP_QVK_POINTS", QvkPoints},
    {"APP_QVK_POWER", QvkPower},
    {"PFX", Pfx},
};

// The known tags by the length of their names: a field's name is compared
// with the few of its length.
constexpr qsizetype kLongestTag = 24;

struct TagsByLength
{
    std::array<std::vector<TagName>, kLongestTag + 1> of;
    TagsByLength()
    {
        for (const TagName& t : kTagNames)
            of[std::strlen(t.name)].push_back(t);
    }
};

char asciiUpper(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }

// The tag a field's name (in any case) is, TagCount for none of them.
Tag tagOf(QByteArrayView name)
{
    static const TagsByLength tags;
    const qsizetype n = name.size();
    if (n <= 0 || n > kLongestTag)
        return TagCount;
    for (const TagName& t : tags.of[size_t(n)]) {
        qsizetype i = 0;
        while (i < n && t.name[i] == asciiUpper(name[i]))
            ++i;
        if (i == n)
            return t.tag;
    }
    return TagCount;
}

bool printableAscii(QByteArrayView bytes)
{
    for (const char c : bytes)
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7F)
            return false;
    return true;
}

// A value as the import reads a code: without control characters, in upper
// case. A short value of printable ASCII (nearly all of them) is made in
// place, without a string.
class UpperValue
{
public:
    UpperValue(const ReadRecord& record, qsizetype at)
    {
        if (at < 0)
            return;
        const QByteArrayView bytes = record.valueBytes(at);
        if (!bytes.isEmpty() && bytes.size() <= qsizetype(sizeof buffer_ / sizeof buffer_[0]) && printableAscii(bytes)) {
            for (qsizetype i = 0; i < bytes.size(); ++i)
                buffer_[i] = char16_t(static_cast<unsigned char>(asciiUpper(bytes[i])));
            size_ = bytes.size();
            inBuffer_ = true;
            return;
        }
        text_ = withoutControls(record.valueAt(at), false).toUpper();
    }
    UpperValue(const UpperValue&) = delete;
    UpperValue& operator=(const UpperValue&) = delete;

    QStringView view() const { return inBuffer_ ? QStringView(buffer_, size_) : QStringView(text_); }
    QString toString() const { return inBuffer_ ? view().toString() : text_; }

private:
    char16_t buffer_[64];
    qsizetype size_ = 0;
    bool inBuffer_ = false;
    QString text_;
};

QString timeText(QStringView v)
{
    const QStringView t = v.trimmed();
    bool digits = !t.isEmpty();
    for (const QChar c : t)
        digits = digits && c.isDigit();
    if (digits && (t.size() == 4 || t.size() == 6)) {
        QString out;
        out.reserve(t.size() + t.size() / 2 - 1);
        out.append(t.left(2)).append(u':').append(t.mid(2, 2));
        if (t.size() == 6)
            out.append(u':').append(t.mid(4, 2));
        return out;
    }
    return t.toString();
}

// An entity code as the log stores it: the codes that are also a state's
// take the country table's "_" ("OH" is stored "OH_").
QString entityCode(const QString& v) { return prefix::storedEntityCode(v); }

// YYYYMMDD, else an invalid date.
QDate dateOf(QStringView v)
{
    const QStringView t = v.trimmed();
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
bool qslLetter(QStringView v, const char* statuses, QString& status)
{
    const QStringView letter = v.trimmed();
    if (letter.size() == 1 && letter[0].unicode() < 128) {
        const char c = asciiUpper(char(letter[0].unicode()));
        if (c == 'Y' || c == 'V')
            return true;
        if (c != 0 && std::strchr(statuses, c))
            status = QString(QLatin1Char(c));
        return false;
    }
    const QString t = letter.toString().toUpper();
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
    for (qsizetype i = 0; i < t.size(); ++i)
        if (t[i] == u':' || t[i] == u'>') {
            t.truncate(i);
            break;
        }
    return t.trimmed().toUpper();
}

namespace {

QString kilohertzOf(QStringView mhz)
{
    const QStringView t = mhz.trimmed();
    qsizetype i = 0;
    const qsizetype wholeFrom = i;
    while (i < t.size() && t[i].isDigit())
        ++i;
    const QStringView whole = t.sliced(wholeFrom, i - wholeFrom);
    QStringView fraction;
    if (i < t.size() && t[i] == u'.') {
        const qsizetype fractionFrom = ++i;
        while (i < t.size() && t[i].isDigit())
            ++i;
        fraction = t.sliced(fractionFrom, i - fractionFrom);
    }
    if (whole.isEmpty() && fraction.isEmpty())
        return {};
    // The whole megahertz and three decimals are the kilohertz, padded
    // with zeros; the decimals beyond stay behind a point.
    QVarLengthArray<QChar, 32> kHz;
    kHz.append(whole.data(), whole.size());
    for (qsizetype k = 0; k < 3; ++k)
        kHz.append(k < fraction.size() ? fraction[k] : QChar(u'0'));
    QStringView rest = fraction.size() > 3 ? fraction.sliced(3) : QStringView();
    qsizetype lead = 0;
    while (kHz.size() - lead > 1 && kHz[lead] == u'0')
        ++lead;
    while (rest.endsWith(u'0'))
        rest.chop(1);
    QString out;
    out.reserve(kHz.size() - lead + (rest.isEmpty() ? 0 : rest.size() + 1));
    out.append(kHz.constData() + lead, kHz.size() - lead);
    if (!rest.isEmpty())
        out.append(u'.').append(rest);
    return out;
}

} // namespace

QString megahertzToKilohertz(const QString& mhz) { return kilohertzOf(mhz); }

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

namespace {

QString frequencyOf(QStringView mhz)
{
    const QStringView t = mhz.trimmed();
    const std::optional<double> value = decimalNumber(t);
    if (!value || !(*value > 0) || *value > 300000)
        return {};
    return kilohertzOf(t);
}

} // namespace

QString frequencyKilohertz(const QString& mhz) { return frequencyOf(mhz); }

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

// The texts made of the values a reader met last, by tag: a value of the
// same bytes (in an input read the same way) gives the same texts.
struct MemoEntry
{
    std::array<char, 32> key;
    qsizetype length = -1; // nothing kept
    bool utf8 = true;
    QString value;
    QString extra;
    bool flag = false;

    bool holds(QByteArrayView bytes, bool inUtf8) const
    {
        return length == bytes.size() && utf8 == inUtf8 &&
               (length == 0 || std::memcmp(key.data(), bytes.data(), size_t(length)) == 0);
    }
    // False for a value too long to keep.
    bool keep(QByteArrayView bytes, bool inUtf8)
    {
        if (bytes.size() > qsizetype(key.size())) {
            length = -1;
            return false;
        }
        if (!bytes.isEmpty())
            std::memcpy(key.data(), bytes.data(), size_t(bytes.size()));
        length = bytes.size();
        utf8 = inUtf8;
        return true;
    }
};

// The last two values of a tag and what they made: a log worked on two
// bands or in two modes by turns (two radios) finds both.
struct MemoPair
{
    std::array<MemoEntry, 2> entries;
    size_t newer = 0;

    MemoEntry* find(QByteArrayView bytes, bool inUtf8)
    {
        for (size_t k : {newer, 1 - newer})
            if (entries[k].holds(bytes, inUtf8)) {
                newer = k;
                return &entries[k];
            }
        return nullptr;
    }
    // The older entry, which becomes the newer, for a value not found.
    MemoEntry& replaced()
    {
        newer = 1 - newer;
        return entries[newer];
    }
};

struct QsoMemo
{
    std::array<MemoPair, TagCount> upper;   // codes: upper case, no control characters
    std::array<MemoPair, TagCount> written; // texts as written, no control characters
    std::array<MemoPair, TagCount> derived; // what a tag's value gives (time, frequency, band, QTH, mode)
};

ImportedQso readQso(const ReadRecord& record, const Profile& profile, const ImportPairs& pairs)
{
    QsoReader reader(profile);
    return reader.read(record, pairs);
}

QsoReader::QsoReader(const Profile& profile) : profile_(profile), memo_(std::make_unique<QsoMemo>()) {}

QsoReader::~QsoReader() = default;

ImportedQso QsoReader::read(const ReadRecord& record, const ImportPairs& pairs)
{
    const Profile& profile = profile_;
    QsoMemo& memo = *memo_;
    // The first field of each known tag (the last for OPERATOR when asked).
    std::array<qsizetype, TagCount> at;
    at.fill(-1);
    // Each field's tag, found once (TagCount: none of the known ones).
    QVarLengthArray<Tag, 64> tags;
    const qsizetype count = record.count();
    for (qsizetype i = 0; i < count; ++i) {
        const Tag t = tagOf(record.nameBytes(i));
        tags.append(t);
        if (t == TagCount)
            continue;
        if (at[t] < 0 || (t == Operator && profile.lastOperator))
            at[t] = i;
    }
    auto has = [&](Tag t) { return at[t] >= 0; };
    // A tag's text by `make`, taken from the memo when the value is the one
    // it was made of.
    auto memoized = [&](std::array<MemoPair, TagCount>& entries, Tag t, const auto& make) {
        if (at[t] < 0)
            return QString();
        const QByteArrayView bytes = record.valueBytes(at[t]);
        MemoPair& pair = entries[size_t(t)];
        if (const MemoEntry* found = pair.find(bytes, record.utf8))
            return found->value;
        QString v = make(bytes);
        if (MemoEntry& e = pair.replaced(); e.keep(bytes, record.utf8))
            e.value = v;
        return v;
    };
    // Control characters (BEL, ESC, NUL ...) never reach the log.
    auto get = [&](Tag t) {
        return memoized(memo.upper, t, [&](QByteArrayView) { return UpperValue(record, at[t]).toString(); });
    };
    // Names, places and comments keep their letters; notes and addresses
    // their line breaks.
    auto asWritten = [&](Tag t) {
        return memoized(memo.written, t, [&](QByteArrayView bytes) {
            return !bytes.isEmpty() && printableAscii(bytes)
                       ? QString::fromLatin1(bytes)
                       : withoutControls(record.valueAt(at[t]), t == Notes || t == Comment || t == Address);
        });
    };
    // What a tag's value gives, made once for the same bytes.
    auto derived = [&](Tag t, const auto& make) -> const MemoEntry& {
        const QByteArrayView bytes = record.valueBytes(at[t]);
        MemoPair& pair = memo.derived[size_t(t)];
        if (const MemoEntry* found = pair.find(bytes, record.utf8))
            return *found;
        MemoEntry& e = pair.replaced();
        make(e);
        if (!e.keep(bytes, record.utf8))
            e.length = -1;
        return e;
    };

    ImportedQso q;
    // The call as the file has it: one with a control character is no call
    // sign, and the import refuses it by name.
    if (has(Call)) {
        const QByteArrayView bytes = record.valueBytes(at[Call]);
        q.call = !bytes.isEmpty() && printableAscii(bytes) ? UpperValue(record, at[Call]).toString().trimmed()
                                                           : record.valueAt(at[Call]).toUpper().trimmed();
    }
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
        q.qslSent = qslLetter(UpperValue(record, at[QslSent]).view(), "RQI", q.qslSentStatus);
    if (has(QslRcvd))
        q.qslRcvd = qslLetter(UpperValue(record, at[QslRcvd]).view(), "RI", q.qslRcvdStatus);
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
        const MemoEntry& e = derived(Freq, [&](MemoEntry& m) {
            const UpperValue freq(record, at[Freq]);
            m.value = frequencyOf(freq.view());
            m.flag = m.value.isEmpty() && !freq.view().trimmed().isEmpty();
            const std::optional<double> kHz = decimalNumber(m.value);
            m.extra = m.value.isEmpty() ? QString() : bands::bandOf(kHz ? *kHz : m.value.toDouble());
        });
        q.freq = e.value;
        q.badFrequency = e.flag;
        q.band = e.extra;
    }
    if (has(Band)) {
        const QString band =
            derived(Band, [&](MemoEntry& m) { m.value = bands::fromAdifName(UpperValue(record, at[Band]).toString()); }).value;
        if (!band.isEmpty())
            q.band = band;
    }
    q.submode = get(Submode).trimmed();
    // Without a submode the log's mode is the mode's value alone.
    q.mode = has(Mode) && !has(Submode)
                 ? derived(Mode, [&](MemoEntry& m) { m.value = logmodes::fromAdif(get(Mode), QString()); }).value
                 : logmodes::fromAdif(get(Mode), q.submode);
    if (has(QsoDate))
        q.date = dateOf(UpperValue(record, at[QsoDate]).view());
    q.time = has(TimeOn) ? derived(TimeOn, [&](MemoEntry& m) { m.value = timeText(UpperValue(record, at[TimeOn]).view()); }).value
                         : timeText(QString());
    q.name = asWritten(Name).trimmed();
    if (has(N1mmPoints))
        q.points = get(N1mmPoints).trimmed();
    if (has(Points))
        q.points = get(Points);
    if (has(QvkPoints))
        q.points = get(QvkPoints).trimmed();
    if (has(Qth)) {
        const MemoEntry& e = derived(Qth, [&](MemoEntry& m) {
            const QString v = asWritten(Qth);
            const qsizetype atSign = v.indexOf(u'@');
            if (atSign >= 0) {
                m.value = v.left(atSign);
                m.extra = v.mid(atSign + 1, 1024);
            } else {
                m.value = v;
                m.extra = QString();
            }
        });
        q.qth = e.value;
        q.address = e.extra;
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

    // The tags the pairs look for, each pair with a field to fill.
    std::array<QString, std::tuple_size_v<ImportPairs>> pairTags;
    for (size_t k = 0; k < pairs.size(); ++k)
        if (!pairs[k].column.trimmed().isEmpty())
            pairTags[k] = pairTagName(pairs[k].lookFor);
    for (size_t k = 0; k < pairs.size(); ++k) {
        const QString column = pairs[k].column.trimmed();
        if (column.isEmpty() || column.compare(QLatin1String("Blank"), Qt::CaseInsensitive) == 0)
            continue;
        const QString& tag = pairTags[k];
        if (tag.isEmpty())
            continue;
        if (const qsizetype i = record.indexOf(tag); i >= 0)
            q.pairs[k] = PairValue{column, record.valueAt(i).toUpper()};
    }

    // What no column of its own holds goes with the record as it came, also
    // a field a pair copies into a column: the export gives it back under
    // its own name (another program's APP_ field is that program's).
    for (qsizetype i = 0; i < count; ++i) {
        if (tags[i] != TagCount || record.spans[size_t(i)].valueLength <= 0)
            continue;
        const QString name = record.nameAt(i);
        // The country's name is the one of the entity the log holds.
        if (name != QLatin1String("COUNTRY"))
            q.kept += field(name, record.valueAt(i));
    }
    if (!q.submode.isEmpty() && logmodes::toAdif(q.mode).submode.compare(q.submode, Qt::CaseInsensitive) != 0)
        q.kept += field(u"SUBMODE", q.submode);
    return q;
}

} // namespace adif
