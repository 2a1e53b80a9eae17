#include "station/MapFeed.h"

#include "log/LogDate.h"
#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/db/Database.h"

#include <QSet>

#include <exception>

namespace mapfeed {

QString record(const QString& tag, const QString& value) { return tag + value + Terminator; }

QStringList pieces(const QString& text, int size)
{
    if (text.size() <= size)
        return {text};
    QStringList out;
    for (qsizetype at = 0; at < text.size(); at += size)
        out << text.mid(at, size);
    return out;
}

namespace {

bool present(const QVariant& v) { return v.isValid() && !v.isNull(); }

// A stored date as year, month and day. The log hands its dates over as
// "yyyy-MM-dd ..." text; anything else goes through the log's date reader.
QDate dateOf(const QVariant& date)
{
    if (!present(date))
        return {};
    if (date.typeId() == QMetaType::QString) {
        const QString s = date.toString();
        if (s.size() >= 10 && s[4] == u'-' && s[7] == u'-') {
            bool y = false, m = false, d = false;
            const QDate quick(s.mid(0, 4).toInt(&y), s.mid(5, 2).toInt(&m), s.mid(8, 2).toInt(&d));
            if (y && m && d && quick.isValid())
                return quick;
        }
    }
    return logdate::parseDate(logdate::dateText(date));
}

} // namespace

bool QsoList::add(const Contact& c)
{
    if (done_)
        return false;
    const bool whole = present(c.date) && present(c.time) && present(c.band);
    const QDate date = dateOf(c.date);
    const int month = date.isValid() ? date.year() * 12 + date.month() : 0;
    if (first_) {
        first_ = false;
        if (!whole)
            return true;
        baseMonth_ = month;
    } else {
        if (baseMonth_ == 0)
            baseMonth_ = month;
        if (month > baseMonth_ + 1 || month < baseMonth_) {
            done_ = true;
            return false;
        }
        if (!whole)
            return true;
    }
    text_ += logdate::dateText(date) + u'#' + c.time.toString() + u'@' + c.band.toString().trimmed() + u',';
    return true;
}

void GridList::add(const QVariant& grid, const QVariant& band)
{
    const QString g = present(grid) ? grid.toString().trimmed() : QString();
    if (g.isEmpty())
        return;
    const QString element = g + u'/' + (present(band) ? band.toString().trimmed() : QString()) + u',';
    if (seen_.contains(element))
        return;
    seen_.insert(element);
    text_ += element;
}

namespace {

// Runs the query over the log's fields that exist (missing ones are Null),
// handing each row's values in the order asked. Failures end the pass.
void readLog(const QString& logPath, const QStringList& wanted, const QString& order,
             const std::function<void(const QVariantList&)>& row)
{
    try {
        if (logPath.trimmed().isEmpty())
            return;
        platform::OpenOptions options;
        options.readOnly = true;
        platform::Database db(platform::resolveCase(logPath), options);
        QStringList selected;
        QList<int> position;
        const QList<platform::FieldInfo> fields = db.fields(QStringLiteral("LOG"));
        for (const QString& name : wanted) {
            int at = -1;
            for (const platform::FieldInfo& f : fields)
                if (f.name.compare(name, Qt::CaseInsensitive) == 0) {
                    at = int(selected.size());
                    selected << f.name;
                    break;
                }
            position << at;
        }
        if (selected.isEmpty())
            return;
        QVariantList values;
        db.forEachRow(QStringLiteral("SELECT %1 FROM LOG%2").arg(selected.join(QStringLiteral(", ")), order), {},
                      [&](const QVariantList& r) {
                          values.clear();
                          for (int at : position)
                              values << (at < 0 ? QVariant() : r[at]);
                          row(values);
                      });
    } catch (const std::exception&) {
    }
}

} // namespace

QString qsoListOf(const QString& logPath, const std::function<void()>& idle)
{
    QsoList list;
    readLog(logPath, {QStringLiteral("Date"), QStringLiteral("Time"), QStringLiteral("Band")},
            QStringLiteral(" ORDER BY Date, Time"), [&](const QVariantList& v) {
                list.add(Contact{v[0], v[1], v[2]});
                if (idle)
                    idle();
            });
    return list.text();
}

QString gridListOf(const QString& logPath, const std::function<void()>& idle)
{
    GridList list;
    readLog(logPath, {QStringLiteral("Grid"), QStringLiteral("Band")}, QString(), [&](const QVariantList& v) {
        list.add(v[0], v[1]);
        if (idle)
            idle();
    });
    return list.text();
}

} // namespace mapfeed
