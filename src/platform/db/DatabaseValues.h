#pragma once
// Value conversion of the database layer; not for callers. Values are
// converted here between what the program hands over (QString, numbers,
// bool, QDate/QDateTime, Null as an invalid QVariant) and what a field stores,
// by the rules of the original engine.
#include "platform/db/Database.h"

#include <QString>
#include <QVariant>

namespace platform::detail {

// Null is an invalid or null QVariant.
bool isNullValue(const QVariant& v);
bool isNumberType(const QVariant& v);
// A number in its shortest plain form: whole numbers without a decimal point.
QString numberText(double d);

// A value as it is bound: Null stays Null, a null QString becomes the empty
// text, dates become "yyyy-MM-dd HH:mm:ss".
QVariant toStorage(const QVariant& value);
// A value written to a field, converted to the field's type (3163, 3349,
// 3421, 3164 as the original engine).
QVariant toFieldValue(const FieldInfo& field, const QVariant& value);
// The same, put where the field's value is held; a refused value leaves it
// as it was.
void toFieldValueInto(const FieldInfo& field, const QVariant& value, QVariant& held);
// A stored value read from a field, in the field's type.
QVariant fromStorage(const FieldInfo& field, const QVariant& raw);
// The same, on the value where it stands: a text read from a text field is
// kept as it is, without a copy.
void fromStorageInPlace(const FieldInfo& field, QVariant& value);
// The field type and text size of a declared SQL type.
FieldType typeFromDeclared(const QString& declared, int* size);
// The value of a DEFAULT clause as the catalogue gives it; invalid for none
// and for an expression (which the database applies when the record is stored).
QVariant parseDefault(const QString& sqlText);

} // namespace platform::detail
