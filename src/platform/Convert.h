#pragma once
// The program's own number and text conversions, used everywhere a number is
// read from or written to text (settings, position files, records).
#include <QString>
#include <QVariant>
#include <cstdint>

namespace conv {

// Leading-number parse: blanks (space, tab, line feed) are skipped anywhere in
// the number, "&H" and "&O" prefixes read hex and octal, an exponent (E or D)
// is accepted; a text that does not start with a number gives 0.
double Val(const QString& text);

// Number to text: a blank before a number that is not negative, "-" before a
// negative one; the shortest decimal form with at most 15 significant digits
// (0.5 gives " .5", 25 gives " 25", 1E+16 in exponent form).
QString Str(double value, int significantDigits = 15);

// Rounding to a whole number, half to even; values outside the 16-bit or
// 32-bit range raise error 6 (Overflow).
int16_t CInt(double value);
int32_t CLng(double value);
// Text to a whole number: a text that is not a number raises error 13.
int16_t CInt(const QString& text);
int32_t CLng(const QString& text);
// True when the text reads as a number as a whole (blanks around allowed).
bool IsNumeric(const QString& text);

// Null is kept apart from the empty text: a Null QVariant reads as "" only here.
inline bool IsNull(const QVariant& v) { return v.isNull() || !v.isValid(); }
inline QString Nz(const QVariant& v) { return IsNull(v) ? QString() : v.toString(); }

// Text positions count from 1 in the program's algorithms.
QString Mid(const QString& s, int start1, int length = -1);
int InStr(const QString& haystack, const QString& needle, int start1 = 1);

} // namespace conv
