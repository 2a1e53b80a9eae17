// Values between the program and the file: what a field takes when it is
// written, what it gives when it is read, and how dates and numbers are
// stored.
#include "platform/db/DatabaseValues.h"
#include "platform/Convert.h"

#include <QDateTime>
#include <cmath>
#include <limits>
#include <optional>

namespace platform::detail {

bool isNullValue(const QVariant& v) { return !v.isValid() || v.isNull(); }

bool isNumberType(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return true;
    default:
        return false;
    }
}

QString numberText(double d)
{
    if (d == std::trunc(d) && std::fabs(d) < 1e15)
        return QString::number(qint64(d));
    return QString::number(d, 'g', 15);
}

namespace {

const QString DateFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

// A value written to a number field, as a number (True is -1).
double numberOf(const QVariant& v)
{
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? -1 : 0;
    if (isNumberType(v))
        return v.toDouble();
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString();
        if (s.trimmed().isEmpty() || !conv::IsNumeric(s))
            throw databaseError(dberr::ConversionError);
        return conv::Val(s);
    }
    throw databaseError(dberr::ConversionError);
}

QString textOf(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::QString: {
        QString s = v.toString();
        return s.isNull() ? QStringLiteral("") : s;
    }
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::QDate:
        return v.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    case QMetaType::QDateTime:
        return v.toDateTime().toString(DateFormat);
    default:
        break;
    }
    if (isNumberType(v))
        return numberText(v.toDouble());
    const QString s = v.toString();
    return s.isNull() ? QStringLiteral("") : s;
}

// The digits of text[from, from + n) as a number; -1 when one is no digit.
int digitsAt(const QString& text, qsizetype from, int n)
{
    int v = 0;
    for (int i = 0; i < n; ++i) {
        const char16_t c = text[from + i].unicode();
        if (c < u'0' || c > u'9')
            return -1;
        v = v * 10 + (c - u'0');
    }
    return v;
}

// "yyyy-MM-dd", with a time "HH:mm", "HH:mm:ss" or "HH:mm:ss.zzz" after a
// blank or a "T". Date and time are read apart, so no local clock change
// can shift them.
std::optional<QDateTime> parseDate(const QString& text)
{
    // The stored form "yyyy-MM-dd HH:mm:ss" is read digit by digit: a pass
    // over a whole log meets it once a record.
    if (text.size() == 19 && text[4] == u'-' && text[7] == u'-' && text[10] == u' ' && text[13] == u':' &&
        text[16] == u':') {
        const QDate date(digitsAt(text, 0, 4), digitsAt(text, 5, 2), digitsAt(text, 8, 2));
        const QTime time(digitsAt(text, 11, 2), digitsAt(text, 14, 2), digitsAt(text, 17, 2));
        if (date.isValid() && time.isValid())
            return QDateTime(date, time, Qt::UTC);
    }
    const QString s = text.trimmed();
    const QDate date = QDate::fromString(s.left(10), QStringLiteral("yyyy-MM-dd"));
    if (!date.isValid())
        return std::nullopt;
    if (s.size() == 10)
        return QDateTime(date, QTime(0, 0), Qt::UTC);
    if (s[10] != u' ' && s[10] != u'T')
        return std::nullopt;
    const QString rest = s.mid(11);
    for (const char* format : {"HH:mm:ss", "HH:mm", "HH:mm:ss.zzz"}) {
        const QTime time = QTime::fromString(rest, QLatin1String(format));
        if (time.isValid())
            return QDateTime(date, time, Qt::UTC);
    }
    return std::nullopt;
}

QDateTime dateOf(const QVariant& v)
{
    if (v.typeId() == QMetaType::QDateTime) {
        const QDateTime dt = v.toDateTime();
        return QDateTime(dt.date(), dt.time(), Qt::UTC);
    }
    if (v.typeId() == QMetaType::QDate)
        return QDateTime(v.toDate(), QTime(0, 0), Qt::UTC);
    if (v.typeId() == QMetaType::QString)
        if (auto dt = parseDate(v.toString()))
            return *dt;
    throw databaseError(dberr::ConversionError);
}

QVariant wholeNumber(double d, double low, double high)
{
    if (!std::isfinite(d))
        throw databaseError(dberr::NumericOverflow);
    const double r = std::nearbyint(d); // to nearest, ties to even
    if (r < low || r > high)
        throw databaseError(dberr::NumericOverflow);
    return int(r);
}

} // namespace

// The value of a DEFAULT clause as the catalogue gives it.
QVariant parseDefault(const QString& sqlText)
{
    const QString t = sqlText.trimmed();
    if (t.isEmpty() || t.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0)
        return {};
    if (t.size() >= 2 && t.startsWith(u'\'') && t.endsWith(u'\''))
        return t.mid(1, t.size() - 2).replace(QLatin1String("''"), QLatin1String("'"));
    if (t.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QLatin1String("FALSE"), Qt::CaseInsensitive) == 0)
        return false;
    bool ok = false;
    const double d = t.toDouble(&ok);
    if (ok)
        return d;
    return {}; // an expression: the database applies it when the record is stored
}

namespace {

// A date and time as DateFormat writes them, digit by digit: a long import
// stores a date with every record and every save stores its time stamp,
// where the general formatter costs far more than the text. Nothing for a
// year of other than four digits, which the formatter writes.
std::optional<QString> stampText(const QDate& d, const QTime& t)
{
    if (!d.isValid() || !t.isValid() || d.year() < 1000 || d.year() > 9999)
        return std::nullopt;
    char text[] = "yyyy-MM-dd HH:mm:ss";
    const auto put = [&text](int at, int digits, int n) {
        for (int i = at + digits - 1; i >= at; --i, n /= 10)
            text[i] = char('0' + n % 10);
    };
    put(0, 4, d.year());
    put(5, 2, d.month());
    put(8, 2, d.day());
    put(11, 2, t.hour());
    put(14, 2, t.minute());
    put(17, 2, t.second());
    return QString::fromLatin1(text, sizeof text - 1);
}

} // namespace

QVariant toStorage(const QVariant& value)
{
    if (isNullValue(value))
        return {};
    switch (value.typeId()) {
    case QMetaType::QString: {
        const QString s = value.toString();
        return s.isNull() ? QVariant(QStringLiteral("")) : value;
    }
    case QMetaType::QDate: {
        // A date is stored as its midnight.
        const QDate d = value.toDate();
        if (std::optional<QString> text = stampText(d, QTime(0, 0)))
            return *text;
        return QDateTime(d, QTime(0, 0), Qt::UTC).toString(DateFormat);
    }
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        if (dt.isValid())
            if (std::optional<QString> text = stampText(dt.date(), dt.time()))
                return *text;
        return dt.toString(DateFormat);
    }
    default:
        return value;
    }
}

namespace {

// A text field of a given size takes no longer text.
void requireRoomFor(const FieldInfo& field, const QString& text)
{
    if (field.type == FieldType::Text && field.size > 0 && text.size() > field.size)
        throw databaseError(dberr::FieldTooSmall);
}

// A text given for a text field, as most writes give theirs: the text
// (checked for room), which the field keeps as it is, sharing it (the null
// text is the empty one, as textOf has it). Nothing for any other value.
const QString* textForTextField(const FieldInfo& field, const QVariant& value)
{
    if ((field.type != FieldType::Text && field.type != FieldType::Memo) || value.typeId() != QMetaType::QString)
        return nullptr;
    const QString& s = *static_cast<const QString*>(value.constData());
    requireRoomFor(field, s);
    return &s;
}

// Any value but a text for a text field.
QVariant convertedForField(const FieldInfo& field, const QVariant& value);

} // namespace

QVariant toFieldValue(const FieldInfo& field, const QVariant& value)
{
    QVariant held;
    toFieldValueInto(field, value, held);
    return held;
}

void toFieldValueInto(const FieldInfo& field, const QVariant& value, QVariant& held)
{
    if (const QString* text = textForTextField(field, value)) {
        if (text->isNull())
            held = QVariant(QStringLiteral(""));
        else
            held = value;
        return;
    }
    held = convertedForField(field, value);
}

namespace {

QVariant convertedForField(const FieldInfo& field, const QVariant& value)
{
    if (field.type == FieldType::Counter)
        throw databaseError(dberr::FieldNotUpdatable);
    if (isNullValue(value))
        return {};
    switch (field.type) {
    case FieldType::Text:
    case FieldType::Memo: {
        const QString s = textOf(value);
        requireRoomFor(field, s);
        return s;
    }
    case FieldType::Boolean: {
        if (value.typeId() == QMetaType::Bool)
            return value.toBool();
        if (value.typeId() == QMetaType::QString) {
            const QString s = value.toString().trimmed();
            for (const char* yes : {"True", "Yes", "On"})
                if (s.compare(QLatin1String(yes), Qt::CaseInsensitive) == 0)
                    return true;
            for (const char* no : {"False", "No", "Off"})
                if (s.compare(QLatin1String(no), Qt::CaseInsensitive) == 0)
                    return false;
        }
        return numberOf(value) != 0;
    }
    case FieldType::Integer:
        return wholeNumber(numberOf(value), -32768, 32767);
    case FieldType::Long:
        return wholeNumber(numberOf(value), std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max());
    case FieldType::Single: {
        const double d = numberOf(value);
        if (!std::isfinite(d) || std::fabs(d) > double(std::numeric_limits<float>::max()))
            throw databaseError(dberr::NumericOverflow);
        return d;
    }
    case FieldType::Double: {
        const double d = numberOf(value);
        if (!std::isfinite(d))
            throw databaseError(dberr::NumericOverflow);
        return d;
    }
    case FieldType::DateTime:
        return dateOf(value);
    case FieldType::Counter:
    case FieldType::Other:
        break;
    }
    return toStorage(value);
}

} // namespace

QVariant fromStorage(const FieldInfo& field, const QVariant& raw)
{
    if (isNullValue(raw))
        return {};
    switch (field.type) {
    case FieldType::Text:
    case FieldType::Memo:
        return textOf(raw);
    case FieldType::Boolean:
        if (raw.typeId() == QMetaType::QString) {
            const QString s = raw.toString().trimmed();
            if (s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
                return true;
            if (s.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
                return false;
            return conv::Val(s) != 0;
        }
        return raw.toDouble() != 0;
    case FieldType::Integer:
    case FieldType::Long:
    case FieldType::Counter: {
        const qint64 v = raw.typeId() == QMetaType::QString ? qint64(conv::Val(raw.toString())) : raw.toLongLong();
        if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max())
            return int(v);
        return v;
    }
    case FieldType::Single:
    case FieldType::Double:
        return raw.typeId() == QMetaType::QString ? conv::Val(raw.toString()) : raw.toDouble();
    case FieldType::DateTime:
        if (raw.typeId() == QMetaType::QString)
            if (auto dt = parseDate(raw.toString()))
                return *dt;
        return raw;
    case FieldType::Other:
        break;
    }
    return raw;
}

void fromStorageInPlace(const FieldInfo& field, QVariant& value)
{
    if (!value.isValid())
        return; // Null stays Null
    const int type = value.typeId();
    switch (field.type) {
    case FieldType::Text:
    case FieldType::Memo:
        if (type == QMetaType::QString && !static_cast<const QString*>(value.constData())->isNull())
            return;
        break;
    case FieldType::Single:
    case FieldType::Double:
        if (type == QMetaType::Double)
            return;
        if (type == QMetaType::LongLong) {
            value = QVariant(double(*static_cast<const qint64*>(value.constData())));
            return;
        }
        break;
    case FieldType::Integer:
    case FieldType::Long:
    case FieldType::Counter:
        // A whole number as the file stores it: the field's width when it fits.
        if (type == QMetaType::LongLong) {
            const qint64 v = *static_cast<const qint64*>(value.constData());
            if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max())
                value = QVariant(int(v));
            return;
        }
        break;
    case FieldType::Boolean:
        if (type == QMetaType::LongLong) {
            value = QVariant(*static_cast<const qint64*>(value.constData()) != 0);
            return;
        }
        break;
    default:
        break;
    }
    value = fromStorage(field, value);
}

FieldType typeFromDeclared(const QString& declared, int* size)
{
    QString t = declared.trimmed().toUpper();
    QString arg;
    if (const qsizetype paren = t.indexOf(u'('); paren >= 0) {
        arg = t.mid(paren + 1).section(u')', 0, 0).section(u',', 0, 0).trimmed();
        t = t.left(paren).trimmed();
    }
    t = t.simplified();
    auto in = [&](std::initializer_list<const char*> names) {
        for (const char* name : names)
            if (t == QLatin1String(name))
                return true;
        return false;
    };
    if (size)
        *size = 0;
    if (in({"VARCHAR", "CHAR", "NVARCHAR", "NCHAR", "CHARACTER", "CHARACTER VARYING", "VARCHAR2"})) {
        if (size)
            *size = arg.isEmpty() ? 255 : arg.toInt();
        return FieldType::Text;
    }
    if (in({"TEXT", "MEMO", "CLOB", "LONGTEXT", "NTEXT"}))
        return FieldType::Memo;
    if (in({"BOOLEAN", "BOOL", "BIT", "YESNO", "LOGICAL"}))
        return FieldType::Boolean;
    if (in({"SMALLINT", "SHORT", "INT2", "TINYINT", "BYTE"}))
        return FieldType::Integer;
    if (in({"INT", "INTEGER", "LONG", "INT4", "BIGINT", "INT8", "MEDIUMINT"}))
        return FieldType::Long;
    if (in({"REAL", "SINGLE", "FLOAT4"}))
        return FieldType::Single;
    if (in({"DOUBLE", "DOUBLE PRECISION", "FLOAT", "FLOAT8", "NUMERIC", "DECIMAL", "CURRENCY", "MONEY"}))
        return FieldType::Double;
    if (in({"TIMESTAMP", "DATETIME", "DATE", "TIME"}))
        return FieldType::DateTime;
    return FieldType::Other;
}

} // namespace platform::detail
