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

QString dateText(const QDate& date)
{
    return date.isValid() ? date.toString(QStringLiteral("MM/dd/yyyy")) : QString();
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
    const bool seconds = text.count(u':') == 2;
    return t.toString(seconds ? QStringLiteral("HH:mm:ss") : QStringLiteral("HH:mm"));
}

} // namespace logdate
