// The comparison of a field write with the value a log file stores, by the
// storage rules of SQLite: a bound value takes the column's conversion
// (TEXT for text fields, NUMERIC for yes/no and dates, INTEGER for whole
// numbers, REAL for numbers) before it is stored.
#include "platform/db/Database.h"
#include "platform/db/DatabaseValues.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <optional>

namespace platform {

namespace {

bool sameRealBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Whole numbers a real holds exactly, without a sign of its own on zero.
bool exactWhole(double d)
{
    return std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 9.0e15 && !(d == 0 && std::signbit(d));
}

// The bound whole number n against the stored value: a column that keeps
// numbers stores n as an integer where its conversion keeps integers, and as
// the real n where it keeps reals; a stored integer or a stored whole real of
// that number can only have come the same way.
bool keepsWhole(qint64 n, const StoredValue& stored)
{
    if (stored.kind == StoredValue::Integer)
        return stored.integer == n;
    if (stored.kind == StoredValue::Real)
        return exactWhole(stored.real) && qint64(stored.real) == n && sameRealBits(stored.real, double(n));
    return false;
}

// The bound real d: a whole one goes in as an integer where the column keeps
// integers; where it keeps reals no integer is stored.
bool keepsReal(double d, const StoredValue& stored)
{
    if (stored.kind == StoredValue::Real)
        return sameRealBits(stored.real, d);
    if (stored.kind == StoredValue::Integer)
        return exactWhole(d) && qint64(d) == stored.integer;
    return false;
}

// Whether the stored text is the text's UTF-8: letter by letter while the
// text is ASCII (the usual call, band or mode), through its UTF-8 from the
// first other letter on.
bool storedTextIs(QByteArrayView stored, const QString& text)
{
    // Every letter of the text takes at least one byte.
    if (stored.size() < text.size())
        return false;
    const QChar* letters = text.constData();
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (letters[i].unicode() >= 0x80)
            return stored == QByteArrayView(text.toUtf8());
        if (stored[i] != char(letters[i].unicode()))
            return false;
    }
    return stored.size() == text.size();
}

// The number a yes/no or a number gives a field that keeps numbers (True is
// -1), as the general conversion takes it; nothing for any other value.
std::optional<double> plainNumber(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Bool:
        return *static_cast<const bool*>(v.constData()) ? -1.0 : 0.0;
    case QMetaType::Int:
        return double(*static_cast<const int*>(v.constData()));
    case QMetaType::LongLong:
        return double(*static_cast<const qlonglong*>(v.constData()));
    case QMetaType::Double:
        return *static_cast<const double*>(v.constData());
    default:
        return std::nullopt;
    }
}

// A yes/no or a number written into a yes/no or number field, the usual
// writes of points, gains and marks: the value the field's conversion binds,
// worked out without building it. Nothing where the general way decides.
std::optional<bool> numberKeepsStored(const FieldInfo& field, const QVariant& value, const StoredValue& stored)
{
    switch (field.type) {
    case FieldType::Boolean:
    case FieldType::Integer:
    case FieldType::Long:
    case FieldType::Single:
    case FieldType::Double:
        break;
    default:
        return std::nullopt;
    }
    const std::optional<double> number = plainNumber(value);
    if (!number)
        return std::nullopt;
    const double d = *number;
    switch (field.type) {
    case FieldType::Boolean:
        return keepsWhole(d != 0 ? 1 : 0, stored);
    case FieldType::Integer:
    case FieldType::Long: {
        // Refused unless it rounds (to nearest, ties to even) into the range.
        const double low = field.type == FieldType::Integer ? -32768 : double(std::numeric_limits<qint32>::min());
        const double high = field.type == FieldType::Integer ? 32767 : double(std::numeric_limits<qint32>::max());
        if (!std::isfinite(d))
            return false;
        const double r = std::nearbyint(d);
        if (r < low || r > high)
            return false;
        return keepsWhole(qint64(int(r)), stored);
    }
    case FieldType::Single:
        if (!std::isfinite(d) || std::fabs(d) > double(std::numeric_limits<float>::max()))
            return false;
        return keepsReal(d, stored);
    default: // Double
        if (!std::isfinite(d))
            return false;
        return keepsReal(d, stored);
    }
}

} // namespace

bool fieldTakes(const FieldInfo& field, const QVariant& value)
{
    try {
        detail::toFieldValue(field, value);
        return true;
    } catch (const RuntimeError&) {
        return false;
    }
}

bool writeKeepsStored(const FieldInfo& field, const QVariant& value, const StoredValue& stored)
{
    if (field.type == FieldType::Other || field.type == FieldType::Counter)
        return false;
    // A text written into a text field, the usual write, is bound as it
    // stands: it is compared without being converted (a text too long for
    // the field is refused, so it keeps nothing).
    if ((field.type == FieldType::Text || field.type == FieldType::Memo) && value.typeId() == QMetaType::QString) {
        const QString& text = *static_cast<const QString*>(value.constData());
        if (!text.isNull()) {
            if (field.type == FieldType::Text && field.size > 0 && text.size() > field.size)
                return false;
            return stored.kind == StoredValue::Text && storedTextIs(stored.bytes, text);
        }
        // A null text is written as the empty one.
        return stored.kind == StoredValue::Text && stored.bytes.isEmpty();
    }
    if (const std::optional<bool> keeps = numberKeepsStored(field, value, stored))
        return *keeps;
    QVariant bound;
    try {
        bound = detail::toStorage(detail::toFieldValue(field, value));
    } catch (const RuntimeError&) {
        return false;
    }
    if (detail::isNullValue(bound))
        return stored.kind == StoredValue::Null;
    switch (bound.typeId()) {
    case QMetaType::QString: {
        // A stored text has been through the column's conversion already, so
        // the same text bound again is stored as it stands.
        if (stored.kind != StoredValue::Text)
            return false;
        return storedTextIs(stored.bytes, bound.toString());
    }
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::LongLong:
        if (field.type == FieldType::Text || field.type == FieldType::Memo)
            return false;
        return keepsWhole(bound.toLongLong(), stored);
    case QMetaType::Double:
        if (field.type == FieldType::Text || field.type == FieldType::Memo)
            return false;
        return keepsReal(bound.toDouble(), stored);
    default:
        return false;
    }
}

} // namespace platform
