#include "log/DailyLogBinding.h"

#include "log/LogDate.h"
#include "platform/db/Database.h"
#include "ui/Dialogs.h"

#include <QRegularExpression>
#include <cmath>

namespace dailylog {

namespace {

bool fieldIs(const QString& field, const char* name) { return field.compare(QLatin1String(name), Qt::CaseInsensitive) == 0; }

// The text as a decimal number (sign, point and exponent allowed), if it is one.
std::optional<double> numberIn(const QString& text)
{
    static const QRegularExpression number(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?$"));
    const QString t = text.trimmed();
    if (!number.match(t).hasMatch())
        return std::nullopt;
    return t.toDouble();
}

// A time of day as the box takes one: H:M or H:M:S, or four digits HHMM.
bool isTimeOfDay(const QString& t)
{
    if (logdate::parseTime(t).isValid())
        return true;
    static const QRegularExpression fourDigits(QStringLiteral("^([01][0-9]|2[0-3])[0-5][0-9]$"));
    return fourDigits.match(t).hasMatch();
}

} // namespace

std::optional<QString> refusal(const QString& field, const QString& text, int fieldSize)
{
    const QString t = text.trimmed();
    if (fieldIs(field, "date")) {
        if (!t.isEmpty() && !logdate::parseDate(t).isValid())
            return QStringLiteral("takes a date such as 03/07/2024 (month, day, year); ") + ui::quotedTyped(t)
                   + QStringLiteral(" is not one.");
        return std::nullopt;
    }
    if (fieldIs(field, "time")) {
        if (!t.isEmpty() && !isTimeOfDay(t))
            return QStringLiteral("takes a time of day such as 1405, 14:05 or 14:05:30; ") + ui::quotedTyped(t)
                   + QStringLiteral(" is not one.");
        return std::nullopt;
    }
    if (fieldSize > 0 && text.size() > fieldSize)
        return QStringLiteral("holds at most %1 characters, and %2 are typed.").arg(fieldSize).arg(text.size());
    if (t.isEmpty())
        return std::nullopt;
    const std::optional<double> n = numberIn(t);
    if (fieldIs(field, "freq")) {
        if (!n || !(*n > 0) || *n > 300e6)
            return QStringLiteral("takes the frequency in kHz, a number above 0 and at most 300000000; ") + ui::quotedTyped(t)
                   + QStringLiteral(" is not one.");
        return std::nullopt;
    }
    const auto whole = [&](int highest) { return n && *n >= 1 && *n <= highest && std::floor(*n) == *n; };
    if (fieldIs(field, "zone") && n && !whole(90))
        return QStringLiteral("takes a whole number from 1 to 90; ") + ui::quotedTyped(t) + QStringLiteral(" is not one.");
    if (fieldIs(field, "cqzone") && n && !whole(40))
        return QStringLiteral("takes a whole number from 1 to 40; ") + ui::quotedTyped(t) + QStringLiteral(" is not one.");
    if (fieldIs(field, "power") && n && !(*n >= 0 && *n <= 100000))
        return QStringLiteral("takes the power in watts, a number from 0 to 100000 (or a word such as KW); ") + ui::quotedTyped(t)
               + QStringLiteral(" is not one.");
    return std::nullopt;
}

int textLimit(const QList<platform::FieldInfo>& fields, const QString& field)
{
    for (const platform::FieldInfo& f : fields)
        if (f.name.compare(field, Qt::CaseInsensitive) == 0)
            return f.type == platform::FieldType::Text ? f.size : 0;
    return 0;
}

const std::vector<BoundBox>& boundBoxes()
{
    static const std::vector<BoundBox> boxes{
        {"Callsgn", "call"},     {"Handle", "name"},      {"HisRST", "hisRST"},    {"myRST_0", "myRST"},
        {"myRST_1", "Info"},     {"myRST_2", "Info1"},    {"myRST_3", "Info2"},    {"myRST_4", "Info3"},
        {"qth", "qth"},          {"Address", "Address"},  {"CountyF", "County"},   {"Prefix", "Prefix"},
        {"Entity", "Entity"},    {"Text2", "Zone"},       {"Text4", "CQZone"},     {"Text3", "Grid"},
        {"Text5", "Pref"},       {"IOTA", "Info5"},       {"power", "power"},      {"Mode", "Mode"},
        {"freq", "freq"},        {"QSOdate", "date"},     {"QSOtime", "time"},     {"MemoRcv", "memo"},
        {"QSL", "qsl"},          {"QslSent", "QslSent"},  {"QSLRcvd", "Contest"},
    };
    return boxes;
}

QString fieldOf(const QString& boxName)
{
    for (const BoundBox& b : boundBoxes())
        if (boxName == QLatin1String(b.box))
            return QString::fromLatin1(b.field);
    return {};
}

const QStringList& tabOrder()
{
    // The prefix comes last, after the power, not before the call: the page
    // is laid out in this order, so the cursor moves as the page reads.
    static const QStringList order{
        QStringLiteral("CallSign"), QStringLiteral("Handle"),  QStringLiteral("Address"), QStringLiteral("qth"),
        QStringLiteral("CountyF"),  QStringLiteral("HisRST"),  QStringLiteral("myRST_0"), QStringLiteral("myRST_1"),
        QStringLiteral("myRST_2"),  QStringLiteral("myRST_3"), QStringLiteral("myRST_4"), QStringLiteral("Mode"),
        QStringLiteral("IOTA"),     QStringLiteral("Entity"),  QStringLiteral("Text5"),   QStringLiteral("Text2"),
        QStringLiteral("Text4"),    QStringLiteral("Text3"),   QStringLiteral("QSOdate"), QStringLiteral("freq"),
        QStringLiteral("QSOtime"),  QStringLiteral("power"),   QStringLiteral("Prefix"),
    };
    return order;
}

QString trimmedOnLeave(const QString& text, bool emptiesLoneBlank)
{
    if (emptiesLoneBlank ? text.isEmpty() : text.size() <= 1)
        return text;
    return text.trimmed();
}

QString firstName(const QString& name)
{
    const int blank = name.indexOf(u' ');
    return blank < 0 ? name : name.left(blank);
}

QVariant storedValue(const QString& field, const QString& text, const QDate& todayUtc)
{
    if (field.compare(QLatin1String("date"), Qt::CaseInsensitive) == 0)
        return logdate::storedDate(text, todayUtc);
    if (field.compare(QLatin1String("time"), Qt::CaseInsensitive) == 0)
        return logdate::storedTime(text);
    return text;
}

QVariant storedCheck(int value) { return value != 0 ? -1 : 0; }

void writeFields(platform::Recordset& rs, qint64 record, const QList<QPair<QString, QVariant>>& values)
{
    rs.setBookmark(record);
    rs.Edit();
    try {
        for (const auto& [field, value] : values)
            rs.setField(field, value);
        rs.Update();
    } catch (...) {
        rs.CancelUpdate();
        throw;
    }
}

} // namespace dailylog
