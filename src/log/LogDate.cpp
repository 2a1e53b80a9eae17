#include "log/LogDate.h"

#include "platform/db/DatabaseErrors.h"

#include <QRegularExpression>
#include <array>
#include <optional>

namespace logdate {

namespace {

// The whole number of the ASCII digits of `s` from `at`, `n` of them; -1
// when one is no such digit.
int asciiDigits(QStringView s, qsizetype at, qsizetype n)
{
    int value = 0;
    for (qsizetype i = at; i < at + n; ++i) {
        const char16_t c = s[i].unicode();
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c - u'0');
    }
    return value;
}

bool isAscii(QStringView s)
{
    for (const QChar c : s)
        if (c.unicode() >= 0x80)
            return false;
    return true;
}

// The parts of a text made of whole numbers of one or two digits between
// `separator`s, `parts` of them at the most (the last of `lastDigits`
// digits when given); nothing when it is not made so.
std::optional<std::array<int, 3>> digitParts(QStringView s, char16_t separator, int parts, int lastDigits = 0)
{
    std::array<int, 3> found{};
    int count = 0;
    qsizetype at = 0;
    while (count < parts) {
        qsizetype end = at;
        while (end < s.size() && s[end] != separator)
            ++end;
        const qsizetype n = end - at;
        const bool last = end == s.size();
        const bool fits = (lastDigits > 0 && count == parts - 1) ? n == lastDigits : n >= 1 && n <= 2;
        if (!fits)
            return std::nullopt;
        const int value = asciiDigits(s, at, n);
        if (value < 0)
            return std::nullopt;
        found[size_t(count++)] = value;
        if (last)
            return count == parts || lastDigits == 0 ? std::optional(found) : std::nullopt;
        at = end + 1;
    }
    return std::nullopt;
}

// The ASCII forms of a date, read digit by digit (a save reads its date and
// its time from text, where the expressions below cost far more): M/D/YYYY
// or YYYY-MM-DD, this one with a time of day HH:MM or HH:MM:SS after a blank
// or a T.
QDate asciiDate(QStringView s)
{
    if (s.contains(u'/')) {
        const auto p = digitParts(s, u'/', 3, 4);
        return p ? QDate((*p)[2], (*p)[0], (*p)[1]) : QDate();
    }
    const qsizetype n = s.size();
    if (n != 10 && n != 16 && n != 19)
        return {};
    if (s[4] != u'-' || s[7] != u'-')
        return {};
    if (n > 10) {
        const bool timeAt = (s[10] == u' ' || s[10] == u'T') && s[13] == u':' && asciiDigits(s, 11, 2) >= 0
                            && asciiDigits(s, 14, 2) >= 0;
        const bool seconds = n == 16 || (s[16] == u':' && asciiDigits(s, 17, 2) >= 0);
        if (!timeAt || !seconds)
            return {};
    }
    const int year = asciiDigits(s, 0, 4), month = asciiDigits(s, 5, 2), day = asciiDigits(s, 8, 2);
    if (year < 0 || month < 0 || day < 0)
        return {};
    return QDate(year, month, day);
}

} // namespace

QDate parseDate(const QString& text)
{
    const QString s = text.trimmed();
    if (isAscii(s))
        return asciiDate(s);
    static const QRegularExpression us(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{4})$"));
    static const QRegularExpression iso(QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})(?:[ T]\\d{2}:\\d{2}(?::\\d{2})?)?$"));
    if (const auto m = us.match(s); m.hasMatch())
        return QDate(m.captured(3).toInt(), m.captured(1).toInt(), m.captured(2).toInt());
    if (const auto m = iso.match(s); m.hasMatch())
        return QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    return {};
}

namespace {

// Two digits of a number below 100 written at `at`.
void putTwoDigits(QChar* at, int n)
{
    at[0] = QChar(u'0' + n / 10);
    at[1] = QChar(u'0' + n % 10);
}

} // namespace

QString dateText(const QDate& date)
{
    if (!date.isValid())
        return {};
    // Written digit by digit: every save and every record shown formats a
    // date, and the locale's formatter costs far more than the text. Years
    // outside four digits take the formatter's own form.
    int year = 0, month = 0, day = 0;
    date.getDate(&year, &month, &day);
    if (year < 1 || year > 9999)
        return date.toString(QStringLiteral("MM/dd/yyyy"));
    QString text(10, Qt::Uninitialized);
    QChar* at = text.data();
    putTwoDigits(at, month);
    at[2] = u'/';
    putTwoDigits(at + 3, day);
    at[5] = u'/';
    putTwoDigits(at + 6, year / 100);
    putTwoDigits(at + 8, year % 100);
    return text;
}

QString timeText(const QTime& time, bool seconds)
{
    if (!time.isValid())
        return {};
    QString text(seconds ? 8 : 5, Qt::Uninitialized);
    QChar* at = text.data();
    putTwoDigits(at, time.hour());
    at[2] = u':';
    putTwoDigits(at + 3, time.minute());
    if (seconds) {
        at[5] = u':';
        putTwoDigits(at + 6, time.second());
    }
    return text;
}

QString dateText(const QVariant& fieldValue)
{
    if (fieldValue.isNull() || !fieldValue.isValid())
        return {};
    if (fieldValue.typeId() == QMetaType::QDateTime)
        return dateText(fieldValue.toDateTime().date());
    if (fieldValue.typeId() == QMetaType::QDate)
        return dateText(fieldValue.toDate());
    return dateText(parseDate(fieldValue.toString()));
}

QVariant storedDate(const QString& text, const QDate& todayUtc)
{
    if (text.trimmed().isEmpty())
        return todayUtc;
    const QDate d = parseDate(text);
    if (!d.isValid())
        throw platform::databaseError(platform::dberr::ConversionError);
    return d;
}

QTime parseTime(const QString& text)
{
    if (const QString s = text.trimmed(); isAscii(s)) {
        const auto p = digitParts(s, u':', 3);
        if (!p || s.count(u':') < 1)
            return {};
        return QTime((*p)[0], (*p)[1], (*p)[2]);
    }
    static const QRegularExpression re(QStringLiteral("^(\\d{1,2}):(\\d{1,2})(?::(\\d{1,2}))?$"));
    const auto m = re.match(text.trimmed());
    if (!m.hasMatch())
        return {};
    return QTime(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).isEmpty() ? 0 : m.captured(3).toInt());
}

QString storedTime(const QString& text)
{
    const QTime t = parseTime(text);
    if (!t.isValid())
        return text;
    return timeText(t, text.count(u':') == 2);
}

} // namespace logdate
