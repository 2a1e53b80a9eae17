#include "log/DailyLogBinding.h"

#include "log/LogDate.h"
#include "platform/db/Database.h"

namespace dailylog {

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
