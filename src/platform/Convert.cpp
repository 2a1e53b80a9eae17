#include "platform/Convert.h"
#include "platform/Errors.h"

#include <QRegularExpression>
#include <cmath>
#include <iterator>
#include <limits>
#include <optional>

namespace conv {

namespace {

bool isBlank(QChar c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r'; }

// The text with every blank removed, as the leading-number parse reads it.
QString withoutBlanks(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text)
        if (!isBlank(c))
            out.append(c);
    return out;
}

double radixValue(const QString& s, int start, int radix)
{
    qint64 v = 0;
    int digits = 0;
    for (int i = start; i < s.size(); ++i) {
        int d = QString(s[i]).toInt(nullptr, 16);
        bool ok = s[i].isDigit() || (radix == 16 && QStringLiteral("abcdefABCDEF").contains(s[i]));
        if (!ok || d >= radix)
            break;
        v = v * radix + d;
        ++digits;
        if (v > 0xFFFFFFFFLL)
            break;
    }
    if (digits == 0)
        return 0;
    // Up to 16 bits the value is a signed 16-bit number, up to 32 bits a signed 32-bit one.
    if (v <= 0xFFFF && ((radix == 16 && digits <= 4) || (radix == 8 && digits <= 6)))
        return static_cast<int16_t>(static_cast<uint16_t>(v));
    return static_cast<int32_t>(static_cast<uint32_t>(v));
}

} // namespace

// The value of a text that is a whole number of at most 15 digits (with
// blanks anywhere and a leading sign), as the full reading below gives it;
// nullopt for any other text. Counts and points in the score boxes are
// such texts, read again and again.
namespace {
std::optional<double> wholeNumberValue(const QString& text)
{
    const QChar* c = text.constData();
    const QChar* const end = c + text.size();
    const auto skipBlanks = [&] {
        while (c != end && isBlank(*c))
            ++c;
    };
    skipBlanks();
    bool negative = false;
    if (c != end && (*c == u'+' || *c == u'-')) {
        negative = *c == u'-';
        ++c;
    }
    qint64 value = 0;
    int digits = 0;
    for (skipBlanks(); c != end && c->unicode() >= '0' && c->unicode() <= '9'; skipBlanks()) {
        if (++digits > 15)
            return std::nullopt;
        value = value * 10 + (c->unicode() - '0');
        ++c;
    }
    if (digits == 0)
        return std::nullopt;
    if (c != end) {
        const char16_t next = c->unicode();
        if (next == u'.' || next == u'E' || next == u'e' || next == u'D' || next == u'd' || next > 127)
            return std::nullopt;
    }
    const double v = double(value);
    return negative ? -v : v;
}
} // namespace

double Val(const QString& text)
{
    if (const std::optional<double> whole = wholeNumberValue(text))
        return *whole;
    const QString s = withoutBlanks(text);
    if (s.isEmpty())
        return 0;
    if (s.size() >= 2 && s[0] == u'&') {
        QChar p = s[1].toUpper();
        if (p == u'H')
            return radixValue(s, 2, 16);
        if (p == u'O')
            return radixValue(s, 2, 8);
        return radixValue(s, 1, 8);
    }
    int i = 0;
    QString num;
    if (i < s.size() && (s[i] == u'+' || s[i] == u'-'))
        num.append(s[i++]);
    int mantissaDigits = 0;
    while (i < s.size() && s[i].isDigit() && s[i].unicode() < 128) {
        num.append(s[i++]);
        ++mantissaDigits;
    }
    if (i < s.size() && s[i] == u'.') {
        num.append(s[i++]);
        while (i < s.size() && s[i].isDigit() && s[i].unicode() < 128) {
            num.append(s[i++]);
            ++mantissaDigits;
        }
    }
    if (mantissaDigits == 0)
        return 0;
    if (i < s.size() && (s[i].toUpper() == u'E' || s[i].toUpper() == u'D')) {
        int j = i + 1;
        QString exp = QStringLiteral("e");
        if (j < s.size() && (s[j] == u'+' || s[j] == u'-'))
            exp.append(s[j++]);
        int expDigits = 0;
        while (j < s.size() && s[j].isDigit() && s[j].unicode() < 128) {
            exp.append(s[j++]);
            ++expDigits;
        }
        if (expDigits > 0)
            num.append(exp);
    }
    bool ok = false;
    double v = num.toDouble(&ok);
    return ok ? v : 0;
}

QString Str(double value, int significantDigits)
{
    if (value == 0)
        return QStringLiteral(" 0");
    // A whole number of no more digits than asked for is written as it is
    // in 'g' form, without the general formatter's long way round.
    if (significantDigits >= 15 && std::fabs(value) < 1e15 && std::trunc(value) == value) {
        // Written from the back into one buffer: the blank or minus sign and
        // the digits, made into the text in one allocation.
        const qint64 whole = qint64(value);
        quint64 rest = whole < 0 ? quint64(-whole) : quint64(whole);
        char16_t text[20];
        char16_t* const end = text + std::size(text);
        char16_t* at = end;
        do {
            *--at = char16_t(u'0' + rest % 10);
            rest /= 10;
        } while (rest != 0);
        *--at = whole < 0 ? u'-' : u' ';
        return QString(reinterpret_cast<const QChar*>(at), end - at);
    }
    QString s = QString::number(value, 'g', significantDigits);
    s.replace(u'e', u'E');
    if (s.startsWith(QLatin1String("0.")))
        s.remove(0, 1);
    else if (s.startsWith(QLatin1String("-0.")))
        s.remove(1, 1);
    if (value >= 0)
        s.prepend(u' ');
    return s;
}

namespace {
double roundHalfEven(double value)
{
    double r = std::nearbyint(value); // the default rounding mode rounds half to even
    return r;
}
} // namespace

int16_t CInt(double value)
{
    double r = roundHalfEven(value);
    if (std::isnan(r) || r < std::numeric_limits<int16_t>::min() || r > std::numeric_limits<int16_t>::max())
        throw platform::RuntimeError(platform::err::Overflow, QStringLiteral("Overflow"));
    return static_cast<int16_t>(r);
}

int32_t CLng(double value)
{
    double r = roundHalfEven(value);
    if (std::isnan(r) || r < std::numeric_limits<int32_t>::min() || r > std::numeric_limits<int32_t>::max())
        throw platform::RuntimeError(platform::err::Overflow, QStringLiteral("Overflow"));
    return static_cast<int32_t>(r);
}

bool IsNumeric(const QString& text)
{
    static const QRegularExpression number(
        QStringLiteral("^\\s*[+-]?\\s*(\\d+\\.?\\d*|\\.\\d+)([ED][+-]?\\d+)?\\s*$|^\\s*&H[0-9A-F]+\\s*$|^\\s*&O?[0-7]+\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    return number.match(text).hasMatch();
}

int16_t CInt(const QString& text)
{
    if (!IsNumeric(text))
        throw platform::RuntimeError(platform::err::TypeMismatch, QStringLiteral("Type mismatch"));
    return CInt(Val(text));
}

int32_t CLng(const QString& text)
{
    if (!IsNumeric(text))
        throw platform::RuntimeError(platform::err::TypeMismatch, QStringLiteral("Type mismatch"));
    return CLng(Val(text));
}

QString Mid(const QString& s, int start1, int length)
{
    if (start1 < 1)
        throw platform::RuntimeError(platform::err::InvalidProcedureCall, QStringLiteral("Invalid procedure call or argument"));
    if (start1 > s.size())
        return QString();
    return length < 0 ? s.mid(start1 - 1) : s.mid(start1 - 1, length);
}

int InStr(const QString& haystack, const QString& needle, int start1)
{
    if (start1 < 1)
        throw platform::RuntimeError(platform::err::InvalidProcedureCall, QStringLiteral("Invalid procedure call or argument"));
    if (start1 > haystack.size() + (needle.isEmpty() ? 1 : 0))
        return 0;
    if (needle.isEmpty())
        return start1;
    int idx = haystack.indexOf(needle, start1 - 1);
    return idx < 0 ? 0 : idx + 1;
}

} // namespace conv
