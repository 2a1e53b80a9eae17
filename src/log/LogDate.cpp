#include "log/LogDate.h"

#include "platform/db/DatabaseErrors.h"

#include <QRegularExpression>

namespace logdate {

QDate parseDate(const QString& text)
{
    const QString s = text.trimmed();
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
