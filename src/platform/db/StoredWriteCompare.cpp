// The comparison of a field write with the value a log file stores, by the
// storage rules of SQLite: a bound value takes the column's conversion
// (TEXT for text fields, NUMERIC for yes/no and dates, INTEGER for whole
// numbers, REAL for numbers) before it is stored.
#include "platform/db/Database.h"
#include "platform/db/DatabaseValues.h"

#include <cmath>
#include <cstring>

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
    }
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
