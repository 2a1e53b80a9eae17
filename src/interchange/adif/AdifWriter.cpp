#include "interchange/adif/AdifWriter.h"

#include "interchange/adif/AdifReader.h"
#include "interchange/adif/AsciiText.h"

#include "log/Bands.h"
#include "log/LogDate.h"
#include "log/Modes.h"
#include "platform/Convert.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <charconv>
#include <cstring>
#include <cmath>
#include <iterator>
#include <memory>

namespace adif {

namespace {

// The size in bytes of the UTF-8 form of a text, counted without making it.
qsizetype utf8Size(QStringView value)
{
    qsizetype n = 0;
    for (const QChar c : value) {
        const char16_t u = c.unicode();
        if (u < 0x80)
            n += 1;
        else if (u < 0x800)
            n += 2;
        else if (c.isSurrogate())
            return value.toUtf8().size(); // pairs and lone halves as the encoder writes them
        else
            n += 3;
    }
    return n;
}

QString count(const QString& value) { return QString::number(utf8Size(value)); }

// The line of a record is built as the bytes the file gets, on the stack
// for the usual record: "<NAME:count>" and the value's UTF-8, the count
// that of the bytes written.
// Bytes are only ever added at the end, into room that grows by doubling.
class AdifLineBytes
{
public:
    AdifLineBytes() = default;
    AdifLineBytes(const AdifLineBytes&) = delete;
    AdifLineBytes& operator=(const AdifLineBytes&) = delete;
    qsizetype size() const { return size_; }
    const char* constData() const { return data_; }
    void clear() { size_ = 0; }
    // Room for `n` more bytes at the end, counted in the line; the bytes
    // are the caller's to write.
    char* grow(qsizetype n)
    {
        if (size_ + n > capacity_)
            makeRoom(size_ + n);
        char* at = data_ + size_;
        size_ += n;
        return at;
    }
    void append(const char* bytes, qsizetype n)
    {
        if (n > 0)
            std::memcpy(grow(n), bytes, size_t(n));
    }
    void push_back(char c) { *grow(1) = c; }

private:
    void makeRoom(qsizetype needed)
    {
        qsizetype capacity = capacity_ * 2;
        while (capacity < needed)
            capacity *= 2;
        auto bigger = std::make_unique<char[]>(size_t(capacity));
        std::memcpy(bigger.get(), data_, size_t(size_));
        heap_ = std::move(bigger);
        data_ = heap_.get();
        capacity_ = capacity;
    }
    char local_[1536];
    char* data_ = local_;
    qsizetype size_ = 0;
    qsizetype capacity_ = sizeof local_;
    std::unique_ptr<char[]> heap_;
};

// A field's name as the line writes it, its length known where it is a
// literal.
struct AdifTag
{
    template<size_t N>
    constexpr AdifTag(const char (&literal)[N]) : name(literal), size(qsizetype(N) - 1)
    {
    }
    explicit AdifTag(QByteArrayView bytes) : name(bytes.data()), size(bytes.size()) {}
    const char* name;
    qsizetype size;
};

// The decimal digits of a byte count written at `out`; the end of them.
char* adifCountDigits(char* out, qsizetype n)
{
    // Most counts are of one or two digits.
    if (n >= 0 && n < 10) {
        *out++ = char('0' + n);
        return out;
    }
    if (n >= 10 && n < 100) {
        *out++ = char('0' + n / 10);
        *out++ = char('0' + n % 10);
        return out;
    }
    char digits[20];
    int used = 0;
    do {
        digits[used++] = char('0' + n % 10);
        n /= 10;
    } while (n > 0 && used < 20);
    while (used > 0)
        *out++ = digits[--used];
    return out;
}

// "<NAME:count>", written straight onto the end of the line.
void appendOpening(AdifLineBytes& line, AdifTag tag, qsizetype count)
{
    char digits[20];
    const qsizetype used = adifCountDigits(digits, count) - digits;
    char* out = line.grow(tag.size + used + 3);
    *out++ = '<';
    std::memcpy(out, tag.name, size_t(tag.size));
    out += tag.size;
    *out++ = ':';
    std::memcpy(out, digits, size_t(used));
    out[used] = '>';
}

// A field of ASCII text (every character below 0x80), copied byte for byte.
void appendAsciiField(AdifLineBytes& line, AdifTag tag, QStringView ascii)
{
    appendOpening(line, tag, ascii.size());
    char* out = line.grow(ascii.size());
    for (const QChar c : ascii)
        *out++ = char(c.unicode());
}

// A text's field. The file is ASCII: text beyond it goes out in its ASCII
// form, and a field whose text has none is left out.
void appendTextField(AdifLineBytes& line, AdifTag tag, QStringView value)
{
    if (isAscii(value)) {
        appendAsciiField(line, tag, value);
        return;
    }
    const QString ascii = asciiForm(value).trimmed();
    if (!ascii.isEmpty())
        appendAsciiField(line, tag, ascii);
}

bool allAscii(QByteArrayView bytes);

// A field of a text's UTF-8 bytes: ASCII bytes as they are, any other text
// as appendTextField gives it. `ascii` tells that the bytes are known to be
// ASCII.
void appendUtf8Field(AdifLineBytes& line, AdifTag tag, QByteArrayView utf8, bool ascii = false)
{
    if (!ascii && !allAscii(utf8)) {
        // Latin letters with marks take their bare letters from the bytes.
        char bare[512];
        const qsizetype n = utf8.size() <= qsizetype(sizeof bare) ? bareLatinAscii(utf8, bare) : -1;
        if (n < 0) {
            appendTextField(line, tag, QString::fromUtf8(utf8));
            return;
        }
        const QByteArrayView trimmed = QByteArrayView(bare, n).trimmed();
        if (!trimmed.isEmpty()) {
            appendOpening(line, tag, trimmed.size());
            line.append(trimmed.data(), trimmed.size());
        }
        return;
    }
    appendOpening(line, tag, utf8.size());
    line.append(utf8.data(), utf8.size());
}

// "<NAME:count>first,second" without the text of the two joined.
void appendPairField(AdifLineBytes& line, AdifTag tag, const QString& first, const QString& second)
{
    if (!isAscii(first) || !isAscii(second)) {
        appendTextField(line, tag, first + QLatin1Char(',') + second);
        return;
    }
    appendOpening(line, tag, first.size() + 1 + second.size());
    for (const QChar c : first)
        line.push_back(char(c.unicode()));
    line.push_back(',');
    for (const QChar c : second)
        line.push_back(char(c.unicode()));
}

// The bytes without the ASCII blanks at their ends (a blank, tab, line
// feed, vertical tab, form feed, carriage return), as QByteArrayView's
// trim gives them.
QByteArrayView trimmedBytes(QByteArrayView bytes)
{
    auto blank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    qsizetype begin = 0;
    qsizetype end = bytes.size();
    while (begin < end && blank(bytes[begin]))
        ++begin;
    while (end > begin && blank(bytes[end - 1]))
        --end;
    return bytes.sliced(begin, end - begin);
}

bool allAscii(QByteArrayView bytes)
{
    for (const char c : bytes)
        if (uchar(c) >= 0x80)
            return false;
    return true;
}

// The trimmed UTF-8 of a text field. The record's stored bytes serve as
// they are where their text would come out the same: valid UTF-8 whose
// first and last characters after the ASCII blanks are ASCII (the text
// trim also takes other blanks, such as U+00A0). Any other value goes
// through its text, trimmed and in its ASCII form, into `scratch`. `ascii`
// tells whether the bytes given are all ASCII.
QByteArrayView trimmedUtf8(const Record& record, Field f, QByteArray& scratch, bool& ascii)
{
    QByteArrayView stored;
    ascii = true;
    if (record.storedText(f, stored)) {
        const QByteArrayView trimmed = trimmedBytes(stored);
        if (trimmed.isEmpty())
            return {};
        if (uchar(trimmed.front()) < 0x80 && uchar(trimmed.back()) < 0x80) {
            ascii = allAscii(trimmed);
            if (ascii || trimmed.isValidUtf8())
                return trimmed;
        }
    }
    // Text beyond ASCII becomes its ASCII form here, before it is encoded
    // (the encoder would write half of a surrogate pair as "?").
    const QString text = record.text(f).trimmed();
    scratch = (isAscii(text) ? text : asciiForm(text).trimmed()).toLatin1();
    ascii = allAscii(scratch);
    return scratch;
}

// A field's text, false for Null; a text field's stored bytes tell it
// without its value.
bool textOrNull(const Record& record, Field f, QString& out)
{
    QByteArrayView stored;
    if (record.storedText(f, stored)) {
        if (stored.isNull())
            return false;
        out = QString::fromUtf8(stored);
        return true;
    }
    const QVariant v = record.value(f);
    if (conv::IsNull(v))
        return false;
    out = v.toString();
    return true;
}

// The trimmed text of a field, made from its stored bytes where they are
// ASCII (an empty or Null value makes no text at all).
QString trimmedText(const Record& record, Field f)
{
    QByteArrayView stored;
    if (record.storedText(f, stored)) {
        const QByteArrayView trimmed = trimmedBytes(stored);
        if (allAscii(trimmed))
            return trimmed.isEmpty() ? QString() : QString::fromLatin1(trimmed);
    }
    return record.text(f).trimmed();
}

// A frequency text of plain decimal digits ("14025", "14025.50") as its
// number, read as the program's number parse reads it: up to 15 digits are
// exact in a double, and one division by an exact power of ten rounds as
// the parse does. False for any other text, which takes the parse itself.
bool plainDecimal(QStringView text, double& value)
{
    static constexpr double kPowers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8};
    qint64 mantissa = 0;
    int digits = 0;
    int decimals = -1; // digits after the point; -1 before any point
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u >= u'0' && u <= u'9') {
            mantissa = mantissa * 10 + (u - u'0');
            if (++digits > 15)
                return false;
            if (decimals >= 0)
                ++decimals;
        } else if (u == u'.' && decimals < 0 && digits > 0) {
            decimals = 0;
        } else {
            return false;
        }
    }
    if (digits == 0 || decimals == 0 || decimals >= int(std::size(kPowers)))
        return false;
    value = decimals > 0 ? double(mantissa) / kPowers[decimals] : double(mantissa);
    return true;
}

char16_t adifCodeUnit(QChar c) { return c.unicode(); }
char16_t adifCodeUnit(char c) { return uchar(c); }

// A time of day "H:MM", "HH:MM" or "HH:MM:SS" in ASCII digits (a text or
// its bytes) as its parts; false for any other text, which takes the full
// time parse.
template<typename Text>
bool plainClockTime(Text t, int& h, int& m, int& sec, bool& seconds)
{
    int parts[3] = {0, 0, 0};
    int count = 0;
    int width = 0;
    for (const auto c : t) {
        const char16_t u = adifCodeUnit(c);
        if (u >= u'0' && u <= u'9') {
            if (++width > 2)
                return false;
            parts[count] = parts[count] * 10 + (u - u'0');
        } else if (u == u':' && width > 0 && count < 2) {
            ++count;
            width = 0;
        } else {
            return false;
        }
    }
    if (count == 0 || width == 0)
        return false;
    h = parts[0];
    m = parts[1];
    sec = parts[2];
    seconds = count == 2;
    return true;
}

// Two digits of a date or time, with a leading zero.
void appendTwoDigits(QString& out, int value)
{
    out += QChar(u'0' + value / 10 % 10);
    out += QChar(u'0' + value % 10);
}

// A list of words as a set, for the test of every record.
QSet<QString> adifWordSet(const QString& words)
{
    const QStringList list = words.split(u' ');
    return QSet<QString>(list.begin(), list.end());
}

// ARRL sections that a contact's multiplier may hold, of calls of the USA
// and of Canadian calls.
const QSet<QString>& usSections()
{
    static const QSet<QString> list = adifWordSet(QStringLiteral("CT EMA ME NH RI VT WMA ENY NLI NNJ NNY SNJ WNY DE EPA MDC WPA AL GA KY NC NFL SC SFL WCF TN VA PR "
                 "VI AR LA MS NM NTX OK STX WTX EB LAX ORG SB SCV SDG SF SJV SV PAC AZ EWA ID MT NV OR UT WWA WY AK "
                 "MI OH WV IL IN WI CO IA KS MN MO NE ND SD"));
    return list;
}
const QSet<QString>& canadianSections() {
    static const QSet<QString> list = adifWordSet(QStringLiteral("AB BC GTA MAR MB NL NT ONE ONN ONS PE QC SK"));
    return list;
}
// ADIF's primary subdivisions of the USA (with DC) and of Canada.
const QSet<QString>& usStates()
{
    static const QSet<QString> list = adifWordSet(QStringLiteral("AK AL AR AZ CA CO CT DC DE FL GA HI IA ID IL IN KS KY LA MA MD ME MI MN MO MS MT NC ND NE NH NJ "
                 "NM NV NY OH OK OR PA RI SC SD TN TX UT VA VT WA WI WV WY"));
    return list;
}
const QSet<QString>& provinces() {
    static const QSet<QString> list = adifWordSet(QStringLiteral("AB BC MB NB NL NS NT NU ON PE QC SK YT"));
    return list;
}

bool allDigits(const QString& s)
{
    if (s.isEmpty())
        return false;
    for (const QChar c : s)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// A zone as ADIF's integer: "05" and " 5" give "5"; "" for no number.
QString zoneNumber(const QString& stored)
{
    const QString z = stored.trimmed();
    return allDigits(z) && z.toInt() > 0 ? QString::number(z.toInt()) : QString();
}

// A power text as watts ("100", "100W", "1.5 w"); "" when it is none.
QString watts(const QString& stored)
{
    QString p = stored.trimmed();
    if (p.isEmpty())
        return {};
    if (p.endsWith(u'W', Qt::CaseInsensitive))
        p = p.chopped(1).trimmed();
    static const QRegularExpression number(QStringLiteral("^([0-9]+(\\.[0-9]*)?|\\.[0-9]+)$"));
    return number.match(p).hasMatch() ? p : QString();
}

// A QSL mark: "Y" when the yes/no field is set, else the stored status
// letter where it is one the mark may take, else "N".
QString qslMark(bool yes, const QString& status, const char* letters)
{
    if (yes)
        return QStringLiteral("Y");
    const QString s = status.trimmed().toUpper();
    return s.size() == 1 && QLatin1String(letters).contains(s) ? s : QStringLiteral("N");
}

bool isNull(const QVariant& v) { return conv::IsNull(v); }

bool truthy(const QVariant& v)
{
    if (isNull(v))
        return false;
    if (v.typeId() == QMetaType::QString)
        return conv::Val(v.toString()) != 0;
    return v.toBool();
}

QDate dateOf(const QVariant& v)
{
    if (isNull(v))
        return {};
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    return logdate::parseDate(v.toString());
}

// A positive fraction between 0.001 and 10^9 whose shortest exact form has
// at most 15 significant digits, in that form ("14.025", ".475"): the
// digits the 15-digit text of conv::Str gives it, without its formatter.
// False for any other number.
bool shortFraction(double n, QString& out)
{
    if (!(n >= 0.001 && n < 1e9))
        return false;
    char digits[48];
    const std::to_chars_result r = std::to_chars(digits, digits + sizeof digits, n, std::chars_format::fixed);
    if (r.ec != std::errc())
        return false;
    const char* begin = digits;
    if (*begin == '0')
        ++begin; // "0.475" is written ".475"
    int significant = 0;
    bool leading = true;
    for (const char* p = begin; p < r.ptr; ++p) {
        if (*p == '.')
            continue;
        if (*p != '0')
            leading = false;
        if (!leading)
            ++significant;
    }
    if (significant > 15)
        return false;
    out = QString::fromLatin1(begin, r.ptr - begin);
    return true;
}

// A number as plain decimal text (".5", "12").
QString numberText(double n)
{
    // A whole number well inside the range whose digits are exact.
    if (n > -1e15 && n < 1e15 && n == std::trunc(n) && !(n == 0 && std::signbit(n)))
        return QString::number(qint64(n));
    QString shortText;
    if (shortFraction(n, shortText))
        return shortText;
    return conv::Str(n).trimmed();
}

// A user field's value: numbers for the count fields, else the text.
bool userValue(const QString& fieldName, const QVariant& v, QString& out)
{
    const QString upper = fieldName.toUpper();
    if (upper == QLatin1String("PTS") || upper == QLatin1String("NR") || upper == QLatin1String("COUNT")) {
        if (v.typeId() == QMetaType::QString) {
            if (!conv::IsNumeric(v.toString()))
                return false;
            out = numberText(conv::Val(v.toString()));
        } else {
            bool ok = false;
            const double n = v.toDouble(&ok);
            if (!ok)
                return false;
            out = numberText(n);
        }
        return true;
    }
    if (v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QDate)
        out = logdate::dateText(v);
    else if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
        out = numberText(v.toDouble());
    else
        out = v.toString().trimmed();
    return true;
}

// The last answer of a conversion of one text, kept for the next record:
// a log keeps to one time format, band, frequency and mode for many
// contacts in a row. The conversions depend on the text alone.
template<typename Answer>
class AdifLastAnswer
{
public:
    template<typename Work>
    const Answer& of(const QString& text, Work work)
    {
        if (!held_ || text != asked_) {
            answer_ = work();
            asked_ = text;
            held_ = true;
        }
        return answer_;
    }

private:
    QString asked_;
    Answer answer_{};
    bool held_ = false;
};

// The same keyed by a field of the record: its stored bytes where the
// record has them, so that no text is made while the field repeats; a
// record without them makes its text each time.
template<typename Answer>
class AdifLastFieldAnswer
{
public:
    // `work` makes the answer of the field's text.
    template<typename Work>
    const Answer& of(const Record& record, Field f, Work work)
    {
        QByteArrayView stored;
        if (!record.storedText(f, stored)) {
            held_ = false;
            answer_ = work(record.text(f));
        } else if (!held_ || stored != QByteArrayView(asked_)) {
            answer_ = work(QString::fromUtf8(stored));
            asked_ = stored.toByteArray();
            held_ = true;
        }
        return answer_;
    }

private:
    QByteArray asked_;
    Answer answer_{};
    bool held_ = false;
};

// A field's text or Null (false) as textOrNull gives it, the text of the
// record before kept while the field's stored bytes repeat (a log keeps to
// one mode for many contacts in a row), so that no text is made for it.
class AdifLastStoredText
{
public:
    bool of(const Record& record, Field f, QString& out)
    {
        QByteArrayView stored;
        if (!record.storedText(f, stored)) {
            held_ = false;
            return textOrNull(record, f, out);
        }
        if (stored.isNull())
            return false;
        if (!held_ || stored != QByteArrayView(asked_)) {
            text_ = QString::fromUtf8(stored);
            asked_ = stored.toByteArray();
            held_ = true;
        }
        out = text_;
        return true;
    }

private:
    QByteArray asked_;
    QString text_;
    bool held_ = false;
};

// HHMM or HHMMSS of a stored time kept as ASCII "H:MM", "HH:MM" or
// "HH:MM:SS" (with blanks around it), written at `out` (nothing for a time
// of day that does not exist); false where the time takes its text.
bool storedClockTime(const Record& record, char* out, qsizetype& size)
{
    QByteArrayView stored;
    if (!record.storedText(Field::Time, stored))
        return false;
    int hour = 0, minute = 0, second = 0;
    bool withSeconds = false;
    if (!plainClockTime(stored.trimmed(), hour, minute, second, withSeconds))
        return false;
    size = 0;
    if (!QTime::isValid(hour, minute, second))
        return true;
    for (const int part : {hour, minute, second}) {
        if (size == 4 && !withSeconds)
            break;
        out[size++] = char('0' + part / 10 % 10);
        out[size++] = char('0' + part % 10);
    }
    return true;
}

// The fields of a line of ADIF text, as they came.
QList<FieldValue> keptFieldsOfLine(QByteArrayView utf8)
{
    Reader reader(utf8.toByteArray() + "<EOR>");
    ReadRecord r;
    return reader.next(r) ? r.fields : QList<FieldValue>{};
}

// The fields an import kept with a record.
QList<FieldValue> keptFields(const QString& kept)
{
    if (kept.trimmed().isEmpty())
        return {};
    return keptFieldsOfLine(kept.toUtf8());
}

const FieldValue* keptField(const QList<FieldValue>& kept, QStringView name)
{
    for (const FieldValue& f : kept)
        if (f.name == name)
            return &f;
    return nullptr;
}

// A field kept with an imported record that goes out again: one of a
// proper field name (a letter, then letters, digits and "_") that is no
// international field (ADIF keeps "_INTL" fields out of .ADI files) and no
// note of the import's own (LookedUpPrefix).
bool keptGoesOut(const QString& name)
{
    if (name.isEmpty() || !(name.front() >= u'A' && name.front() <= u'Z'))
        return false;
    for (const QChar c : name)
        if (!((c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_'))
            return false;
    return !name.endsWith(QLatin1String("_INTL")) && !name.startsWith(QLatin1String(LookedUpPrefix));
}

// An IOTA reference: a continent and a three-digit number ("EU-005").
bool isIotaReference(const QString& s)
{
    if (s.size() != 6)
        return false;
    static const QRegularExpression re(QStringLiteral("^(AF|AN|AS|EU|NA|OC|SA)-[0-9]{3}$"));
    return re.match(s).hasMatch();
}

} // namespace

QByteArray header(const QDateTime& created)
{
    QByteArray out = "Kestrion (QVK) ADIF export\r\n";
    const QDateTime utc = created.toUTC();
    const QString fields = field(u"ADIF_VER", QStringLiteral("3.1.4")) + QLatin1Char(' ') +
                           field(u"PROGRAMID", QString::fromLatin1(ProgramId)) + QLatin1Char(' ') +
                           field(u"PROGRAMVERSION", QStringLiteral(QVK_VERSION)) + QLatin1Char(' ') +
                           field(u"CREATED_TIMESTAMP", utc.toString(QStringLiteral("yyyyMMdd HHmmss")));
    out += fields.toUtf8();
    out += "\r\n<EOH>\r\n";
    return out;
}

QString field(QStringView name, const QString& value)
{
    QString out;
    out.reserve(name.size() + value.size() + 8);
    out += QLatin1Char('<');
    out += name;
    out += QLatin1Char(':');
    out += count(value);
    out += QLatin1Char('>');
    out += value;
    return out;
}

QString fieldAfterOpening(const QString& opening, const QString& value)
{
    const QString ascii = isAscii(value) ? value : asciiForm(value).trimmed();
    return opening + QString::number(ascii.size()) + QLatin1Char('>') + ascii;
}

bool isFieldOpening(const QString& opening)
{
    static const QRegularExpression re(QStringLiteral("^<[A-Za-z][A-Za-z0-9_]*:$"));
    return re.match(opening).hasMatch();
}

QString bandName(const QString& logBand) { return bands::adifName(logBand); }

namespace {

// The eight digits of a day of a four-digit year written at `c`, the year
// first, then month and day; false for an invalid day or another year.
template<typename Unit>
bool adifDateDigits(const QDate& d, Unit* c)
{
    if (!d.isValid())
        return false;
    int year = 0, month = 0, day = 0;
    d.getDate(&year, &month, &day);
    if (year < 1000 || year > 9999)
        return false;
    for (const int part : {year / 100, year % 100, month, day}) {
        *c++ = Unit('0' + part / 10 % 10);
        *c++ = Unit('0' + part % 10);
    }
    return true;
}

QString dateText(const QDate& d)
{
    if (!d.isValid())
        return QString();
    QString out(8, Qt::Uninitialized);
    if (adifDateDigits(d, reinterpret_cast<char16_t*>(out.data())))
        return out;
    return d.toString(QStringLiteral("yyyyMMdd"));
}

// QSO_DATE's value as the line writes it: in `digits` for a four-digit
// year, else the text dateText makes in `other`; empty for an invalid day.
QByteArrayView adifDateBytes(const QDate& d, char (&digits)[8], QByteArray& other)
{
    if (adifDateDigits(d, digits))
        return QByteArrayView(digits, 8);
    other = dateText(d).toUtf8();
    return other;
}

} // namespace

QString dateValue(const QVariant& storedDate) { return dateText(dateOf(storedDate)); }

QString timeValue(const QString& storedTime)
{
    const QString t = storedTime.trimmed();
    int hour = 0, minute = 0, second = 0;
    bool withSeconds = false;
    if (plainClockTime(t, hour, minute, second, withSeconds)) {
        if (!QTime::isValid(hour, minute, second))
            return {};
        QString out;
        out.reserve(6);
        appendTwoDigits(out, hour);
        appendTwoDigits(out, minute);
        if (withSeconds)
            appendTwoDigits(out, second);
        return out;
    }
    if (t.contains(u':')) {
        const QTime time = logdate::parseTime(t);
        if (!time.isValid())
            return {};
        QString out;
        out.reserve(6);
        appendTwoDigits(out, time.hour());
        appendTwoDigits(out, time.minute());
        if (t.count(u':') == 2)
            appendTwoDigits(out, time.second());
        return out;
    }
    // A time kept without its colon: HHMM or HHMMSS.
    static const QRegularExpression digits(QStringLiteral("^([0-9]{2})([0-9]{2})([0-9]{2})?$"));
    const QRegularExpressionMatch m = digits.match(t);
    if (!m.hasMatch() || m.captured(1).toInt() > 23 || m.captured(2).toInt() > 59 || m.captured(3).toInt() > 59)
        return {};
    return m.captured(1) + m.captured(2) + m.captured(3);
}

QString frequencyValue(const QString& kHzText) { return numberText(conv::Val(kHzText) * 0.001); }

const char* fieldName(Field f)
{
    static const char* const names[] = {
        "Address", "AdifFields", "Antenna", "AntennaHeight", "Band",    "CQzone",        "Call",          "Cont",   "Contest",
        "Count",   "County",  "DailyLog",      "Date",          "Entity",  "Freq",          "Grid",          "Info4",  "Info5",
        "Invalid", "LotwQslRDate", "LotwRcvd", "NPrefix", "NR", "Operator", "PTS", "Pref", "Prefix",
        "QSL",     "QSLSent", "QslRDate", "QslRcvdStatus", "QslSentStatus", "QTH",     "RcvdExch",      "SentExch", "SentNr",
        "Time",    "Zone",    "hisRST",        "info",    "info1",         "info2",         "info3",  "memo",
        "mode",    "myRST",   "name",          "power"};
    static_assert(std::size(names) == FieldCount);
    return names[static_cast<int>(f)];
}

bool UserPair::active() const
{
    const QString f = field.trimmed();
    return !f.isEmpty() && f.compare(QLatin1String("Blank"), Qt::CaseInsensitive) != 0;
}

QString Record::text(Field f) const
{
    const QVariant v = value(f);
    return isNull(v) ? QString() : v.toString();
}

bool Record::storedText(Field, QByteArrayView&) const { return false; }

bool Record::flag(Field f) const { return truthy(value(f)); }

QDate Record::date(Field f) const { return dateOf(value(f)); }

bool Record::number(Field f, double& n) const
{
    const QVariant v = value(f);
    if (isNull(v))
        return false;
    n = v.toDouble();
    return true;
}

Built buildRecord(const Record& record, const Options& options, const Lookups& lookups)
{
    Built built;
    built.line.reserve(640);
    built.outcome = appendRecord(built.line, record, options, lookups);
    return built;
}

Outcome appendRecord(QByteArray& out, const Record& record, const Options& o, const Lookups& lookups)
{
    auto text = [&record](Field name) { return trimmedText(record, name); };

    // The window's filters.
    const QString rawCall = record.text(Field::Call);
    if (rawCall.startsWith(u' ') || rawCall.startsWith(u'-'))
        return Outcome::Skipped;
    const QDate date = record.date(Field::Date);
    if (date.isValid() && ((o.start.isValid() && date < o.start) || (o.end.isValid() && date > o.end)))
        return Outcome::Skipped;
    if (o.qslOnly) {
        const QVariant qsl = record.value(Field::QSL);
        if (!isNull(qsl) && !truthy(qsl))
            return Outcome::Skipped;
    }
    QString modeText;
    static AdifLastStoredText lastModeText;
    const bool modeNull = !lastModeText.of(record, Field::Mode, modeText);
    if (o.modeOnly && !modeNull) {
        // The filter and the log each in the log's words ("SSB" finds the
        // log's "PH", "PH" an older log's "SSB"), or by ADIF's mode name.
        const QString mode = logmodes::normal(modeText);
        const QString wanted = logmodes::normal(o.modeEquals);
        if (mode.isEmpty() || (!mode.contains(wanted) && logmodes::toAdif(mode).mode != o.modeEquals.trimmed().toUpper()))
            return Outcome::Skipped;
    }
    if (record.flag(Field::Invalid))
        return Outcome::Skipped;
    if (!o.operatorFilter.isEmpty()) {
        const QVariant operatorValue = record.value(Field::Operator);
        if (!isNull(operatorValue) && operatorValue.toString().trimmed() != o.operatorFilter.trimmed().toUpper())
            return Outcome::Skipped;
    }
    char dateDigits[8];
    QByteArray otherDate;
    const QByteArrayView qsoDate = adifDateBytes(date, dateDigits, otherDate);
    if (qsoDate.isEmpty()) {
        return Outcome::NoDate;
    }

    const QString call = rawCall.trimmed();
    const QString prefix = record.text(Field::Prefix).trimmed();
    const bool us = !prefix.isEmpty() && lookups.isUs && lookups.isUs(call);
    const bool canada = !prefix.isEmpty() && !us && lookups.isCanada && lookups.isCanada(call);

    // The line is built on its own and goes onto the output whole, so that
    // a record whose reading throws leaves nothing there.
    AdifLineBytes line;
    auto put = [&line](AdifTag tag, const QString& value) {
        if (!value.isEmpty())
            appendTextField(line, tag, value);
    };
    // A text field as it is stored, trimmed: its bytes, without a text.
    QByteArray scratch;
    auto common = [&line, &record, &scratch](AdifTag tag, Field name) {
        bool ascii = true;
        const QByteArrayView utf8 = trimmedUtf8(record, name, scratch, ascii);
        if (!utf8.isEmpty())
            appendUtf8Field(line, tag, utf8, ascii);
    };

    // A record that came from a file keeps what the log has no place for.
    // (A log file's Null is known from its bytes, without a value.)
    QByteArrayView keptBytes;
    const bool keptStored = record.storedText(Field::AdifFields, keptBytes);
    const bool noneKept = keptStored && keptBytes.isNull();
    const bool fromFile = !noneKept && (keptStored || !isNull(record.value(Field::AdifFields)));
    const QList<FieldValue> kept = noneKept ? QList<FieldValue>{} : keptFields(text(Field::AdifFields));
    // A value the import looked up where the file gave none, while the
    // record still holds it.
    auto lookedUp = [&kept, &text](QStringView name, Field f) {
        if (kept.isEmpty())
            return false;
        const FieldValue* note = keptField(kept, QLatin1String(LookedUpPrefix) + name.toString());
        const QString value = note ? text(f) : QString();
        return !value.isEmpty() && note->value.trimmed().compare(value, Qt::CaseInsensitive) == 0;
    };
    // A contact of the Daily Log page was made outside any contest.
    const bool inContest = !record.flag(Field::DailyLog);

    put("CALL", call);
    appendUtf8Field(line, "QSO_DATE", qsoDate);
    static AdifLastFieldAnswer<QString> lastBand, lastFrequency, lastContinent;
    static AdifLastAnswer<logmodes::AdifMode> lastMode;
    char clockDigits[6];
    qsizetype clockSize = 0;
    QByteArray timeText;
    QByteArrayView timeOn;
    if (storedClockTime(record, clockDigits, clockSize)) {
        timeOn = QByteArrayView(clockDigits, clockSize);
    } else {
        timeText = timeValue(record.text(Field::Time)).toUtf8();
        timeOn = timeText;
    }
    if (!timeOn.isEmpty())
        appendUtf8Field(line, "TIME_ON", timeOn);
    // The log keeps one time: unless the file gave its end, the contact
    // ended when it began.
    if (const FieldValue* off = keptField(kept, u"TIME_OFF"))
        put("TIME_OFF", off->value);
    else if (!timeOn.isEmpty())
        appendUtf8Field(line, "TIME_OFF", timeOn);
    put("BAND", lastBand.of(record, Field::Band,
                            [](const QString& band) { return band.trimmed().isEmpty() ? QString() : bandName(band); }));
    if (!lookedUp(u"FREQ", Field::Freq))
        put("FREQ", lastFrequency.of(record, Field::Freq, [](const QString& stored) {
            const QString freq = stored.trimmed();
            if (freq.isEmpty())
                return QString();
            double kHz = 0;
            if (!plainDecimal(freq, kHz))
                kHz = conv::Val(freq);
            return kHz > 0 ? numberText(kHz * 0.001) : QString();
        }));
    if (!modeNull) {
        const logmodes::AdifMode& m = lastMode.of(modeText, [&modeText] { return logmodes::toAdif(modeText); });
        put("MODE", m.mode);
        put("SUBMODE", m.submode);
        // The sideband the file gave, while the contact is still phone.
        const FieldValue* sideband = keptField(kept, u"SUBMODE");
        if (m.submode.isEmpty() && sideband &&
            logmodes::fromAdif(m.mode, sideband->value.toUpper()) == logmodes::normal(modeText))
            put("SUBMODE", sideband->value);
    }
    common("RST_SENT", Field::HisRST);
    common("RST_RCVD", Field::MyRST);

    // Serial numbers and the other exchange, sent and received.
    const QString sentNr = text(Field::SentNr);
    if (allDigits(sentNr)) {
        put("STX", sentNr);
    } else if (o.sendsSerial && inContest) {
        double nr = 0;
        if (record.number(Field::NR, nr) && nr > 0)
            put("STX", numberText(nr));
    }
    const QString received = text(Field::Count);
    if (allDigits(received)) {
        put("SRX", received);
    } else if (o.infoSerial && allDigits(text(Field::Info))) {
        put("SRX", text(Field::Info));
    }
    // A contact logged here gives the exchange its contest lays out; one
    // from a file the texts the file gave (the columns of an imported
    // contact hold what the import filled in, such as the call's prefix).
    // A contact of the Daily Log page has none: its columns hold what that
    // page filled in (the call's prefix), no exchange.
    const bool contestLookups = !fromFile && inContest;
    QString sentExchange = text(Field::SentExch);
    if (sentExchange.isEmpty() && contestLookups && lookups.sentExchange)
        sentExchange = lookups.sentExchange(record).trimmed();
    put("STX_STRING", sentExchange);
    QString receivedExchange = text(Field::RcvdExch);
    if (receivedExchange.isEmpty() && contestLookups && lookups.receivedExchange)
        receivedExchange = lookups.receivedExchange(record).trimmed();
    put("SRX_STRING", receivedExchange);

    // A contact logged here in a contest; one from a file keeps the
    // identifier the file gave, if any.
    if (contestLookups && lookups.contestId)
        put("CONTEST_ID", lookups.contestId(record).trimmed());
    common("OPERATOR", Field::Operator);
    common("NAME", Field::Name);
    common("QTH", Field::QTH);
    common("ADDRESS", Field::Address);

    // Section, state and county: of the USA, and of Canada.
    AdifLineBytes arrlSect;
    if ((us && usSections().contains(prefix)) || (canada && canadianSections().contains(prefix)))
        appendTextField(arrlSect, "ARRL_SECT", prefix);
    if (us && usStates().contains(prefix)) {
        QString county = text(Field::County);
        if (o.longCounty && lookups.longCountyOf) {
            const QString name = lookups.longCountyOf(record.value(Field::Call), record.value(Field::QTH)).trimmed();
            if (!name.isEmpty())
                county = name;
        }
        if (!county.isEmpty())
            appendPairField(line, "CNTY", prefix, county);
        put("STATE", prefix);
    } else if (canada && provinces().contains(prefix)) {
        put("STATE", prefix);
    }
    // Field Day: stations outside North America are "DX".
    const bool fieldDay = inContest && o.contestUpper.contains(QLatin1String("FIELD DAY"));
    if (fieldDay) {
        const QVariant cont = record.value(Field::Cont);
        if (!isNull(cont) && cont.toString() != QLatin1String("NA")) {
            arrlSect.clear();
            appendUtf8Field(arrlSect, "ARRL_SECT", "DX");
        }
    }
    line.append(arrlSect.constData(), arrlSect.size());

    put("CONT", lastContinent.of(record, Field::Cont, [](const QString& cont) { return cont.trimmed().toUpper(); }));
    put("CQZ", zoneNumber(text(Field::CQzone)));
    put("ITUZ", zoneNumber(text(Field::Zone)));
    const QString entity = text(Field::Entity);
    if (lookups.entityOf) {
        const EntityInfo e = lookups.entityOf(entity, call);
        if (allDigits(e.dxcc.trimmed()))
            put("DXCC", e.dxcc.trimmed());
        put("COUNTRY", e.name.trimmed());
    }
    common("PFX", Field::Pref);
    if (!lookedUp(u"GRIDSQUARE", Field::Grid))
        common("GRIDSQUARE", Field::Grid);
    const QString power = text(Field::Power);
    const QString txPower = watts(power);
    put("TX_PWR", txPower);
    // A note of several lines is NOTES, of one line COMMENT.
    QByteArray memoScratch;
    bool memoAscii = true;
    const QByteArrayView memo = trimmedUtf8(record, Field::Memo, memoScratch, memoAscii);
    if (!memo.isEmpty())
        appendUtf8Field(line, memo.contains('\n') || memo.contains('\r') ? AdifTag("NOTES") : AdifTag("COMMENT"), memo,
                        memoAscii);
    appendTextField(line, "QSL_SENT", qslMark(record.flag(Field::QSLSent), text(Field::QslSentStatus), "RQI"));
    appendTextField(line, "QSL_RCVD", qslMark(record.flag(Field::Contest), text(Field::QslRcvdStatus), "RI"));
    common("QSLRDATE", Field::QslRDate);
    const QString lotw = text(Field::LotwRcvd).toUpper();
    if (lotw.size() == 1 && QLatin1String("YNRI").contains(lotw))
        put("LOTW_QSL_RCVD", lotw);
    common("LOTW_QSLRDATE", Field::LotwQslRDate);

    // The contest logger's own fields in Field Day.
    if (fieldDay) {
        const QVariant info = record.value(Field::Info);
        if (!isNull(info))
            appendTextField(line, "APP_N1MM_EXCHANGE1", info.toString().trimmed());
        const QVariant pts = record.value(Field::PTS);
        if (!isNull(pts))
            appendTextField(line, "APP_N1MM_POINTS",
                            pts.typeId() == QMetaType::QString ? pts.toString().trimmed() : numberText(pts.toDouble()));
        static constexpr char kFixed[] = "<APP_N1MM_RADIO_NR:1>0<APP_N1MM_RUN1RUN2:1>0<APP_N1MM_RADIOINTERFACED:1>0";
        line.append(kFixed, qsizetype(sizeof(kFixed)) - 1);
    }
    // What only this program reads back.
    common("APP_QVK_INFO", Field::Info);
    common("APP_QVK_INFO1", Field::Info1);
    common("APP_QVK_INFO2", Field::Info2);
    common("APP_QVK_INFO3", Field::Info3);
    common("APP_QVK_INFO4", Field::Info4);
    if (const QString info5 = text(Field::Info5).toUpper(); isIotaReference(info5))
        put("IOTA", info5);
    else
        common("APP_QVK_INFO5", Field::Info5);
    common("APP_QVK_ANTENNA", Field::Antenna);
    common("APP_QVK_ANTENNAHEIGHT", Field::AntennaHeight);
    common("APP_QVK_NPREFIX", Field::NPrefix);
    put("APP_QVK_PREFIX", prefix);
    // The trailing "_" of some codes is the country table's own mark.
    put("APP_QVK_ENTITY", entity.endsWith(u'_') ? entity.chopped(1) : entity);
    double points = 0;
    if (record.number(Field::PTS, points) && points > 0) {
        if (points < 1e15 && points == std::trunc(points)) {
            char digits[20];
            appendUtf8Field(line, "APP_QVK_POINTS",
                            QByteArrayView(digits, adifCountDigits(digits, qsizetype(points)) - digits), true);
        } else {
            put("APP_QVK_POINTS", numberText(points));
        }
    }
    if (txPower.isEmpty())
        put("APP_QVK_POWER", power);
    for (const UserPair& pair : o.pairs) {
        if (pair.field.isEmpty() || !pair.active())
            continue;
        const QVariant v = record.value(pair.field.trimmed());
        QString value;
        if (!isNull(v) && userValue(pair.field.trimmed(), v, value) &&
            (isAscii(value) || !asciiForm(value).trimmed().isEmpty())) {
            const QByteArray opened = fieldAfterOpening(pair.opening, value).toLatin1();
            line.append(opened.constData(), opened.size());
        }
    }
    // The kept fields, each where the record holds no value of its own.
    if (!kept.isEmpty()) {
        QSet<QString> written;
        for (const FieldValue& f : keptFieldsOfLine(QByteArrayView(line.constData(), line.size())))
            written.insert(f.name);
        for (const FieldValue& f : kept)
            if (!written.contains(f.name) && f.name != QLatin1String("SUBMODE") && keptGoesOut(f.name)) {
                appendTextField(line, AdifTag(f.name.toUtf8()), f.value);
                written.insert(f.name);
            }
    }
    line.append("<EOR>", 5);
    out.append(line.constData(), line.size());
    return Outcome::Written;
}

} // namespace adif
