#include "contest/rescan/RecordFill.h"

#include "contest/lookup/CallEntity.h"
#include "contest/lookup/PrefixTable.h"
#include "platform/db/Database.h"

#include <cmath>
#include <exception>

namespace recordfill {
namespace {

std::optional<double> numberOf(const QVariant& v, QString* error)
{
    if (!v.isValid() || v.isNull()) {
        if (error)
            *error = QStringLiteral("Invalid use of Null");
        return std::nullopt;
    }
    bool ok = false;
    const double d = v.toString().trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(d)) {
        if (error)
            *error = QStringLiteral("Type mismatch");
        return std::nullopt;
    }
    return d;
}

// Runs one step of the walk; a failure skips just that step.
template <class F> void step(F&& f)
{
    try {
        f();
    } catch (const std::exception&) {
    }
}

QString textOf(const QVariant& v) { return v.isValid() && !v.isNull() ? v.toString() : QString(); }

bool emptyField(const QVariant& v) { return !v.isValid() || v.isNull() || v.toString().trimmed().isEmpty(); }

}  // namespace

std::optional<QString> fieldSquare(const QVariant& latitude, const QVariant& longitudeWest, QString* error)
{
    const std::optional<double> lat = numberOf(latitude, error);
    if (!lat)
        return std::nullopt;
    const std::optional<double> lng = numberOf(longitudeWest, error);
    if (!lng)
        return std::nullopt;
    // Whole degrees from the south-west corner of the grid, so that a point
    // on a square's edge (51.0 N) lands in the square it starts and not,
    // by a rounding of lat / 10, in the one below.
    const double x = (180 - *lng) / 2;  // 2-degree columns from 180 W
    const double y = *lat + 90;         // 1-degree rows from 90 S
    const double fx = std::floor(x / 10);
    const double fy = std::floor(y / 10);
    const double sx = std::floor(x) - fx * 10;
    const double sy = std::floor(y) - fy * 10;
    QString s;
    s += QChar(u'A' + static_cast<int>(fx));
    s += QChar(u'A' + static_cast<int>(fy));
    s += QString::number(static_cast<int>(sx));
    s += QString::number(static_cast<int>(sy));
    return s;
}

bool isLocator(const QString& text)
{
    const QString t = text.trimmed();
    return !t.isEmpty() && t != QLatin1String("00");
}

FillResult fillLog(const FillRequest& request, QString& wpxPrefix, QString& lastLocator)
{
    FillResult result;
    std::optional<platform::Database> prefixDb;
    std::optional<platform::Recordset> country;
    std::optional<platform::Database> logDb;
    std::shared_ptr<platform::Recordset> log;
    prefix::PrefixTable table;
    step([&] { table.open(request.prefixPath); });
    step([&] { prefixDb.emplace(request.prefixPath); });
    step([&] {
        if (prefixDb) {
            country.emplace(prefixDb->openTable(QStringLiteral("Country"), platform::LockMode::ReadOnly));
            country->setIndex(QStringLiteral("Prefix"));
        }
    });
    step([&] { logDb.emplace(request.logPath); });
    step([&] {
        if (logDb) {
            log = std::make_shared<platform::Recordset>(logDb->openTable(QStringLiteral("LOG")));
            log->setIndex(QStringLiteral("NR"));
        }
    });
    result.walked = log;
    if (!log)
        return result;
    step([&] {
        if (log->RecordCount() > 0)
            log->MoveFirst();
    });
    auto seek = [&](const QString& key) {
        bool found = false;
        step([&] {
            if (country) {
                country->seek(QStringLiteral("="), key);
                found = !country->noMatch();
            }
        });
        return found;
    };
    const bool anyway = request.msg == QLatin1String("DoAnyWay");
    auto atEnd = [&] {
        bool end = true;
        step([&] { end = log->RecordCount() == 0 || log->eof(); });
        return end;
    };
    while (!atEnd()) {
        ++result.records;
        if (request.yield)
            request.yield();
        wpxPrefix.clear();
        QString call;
        step([&] { call = textOf(log->field(QStringLiteral("Call"))); });
        wpxPrefix = callentity::wpxPrefix(call);
        step([&] { log->Edit(); });
        step([&] {
            if (emptyField(log->field(QStringLiteral("Operator"))))
                log->setField(QStringLiteral("Operator"), request.myCall);
        });
        step([&] {
            if (emptyField(log->field(QStringLiteral("Pref"))))
                log->setField(QStringLiteral("Pref"), wpxPrefix);
        });
        // The country of the call as every look-up finds it, else that of
        // the entity the record names.
        bool found = false;
        step([&] {
            const callentity::Match m = callentity::lookUp(table, call);
            found = m.rec && seek(m.key);
        });
        if (!found) {
            QString entity;
            step([&] { entity = textOf(log->field(QStringLiteral("Entity"))); });
            found = seek(prefix::primaryPrefixOf(entity));
        }
        QString grid;
        step([&] { grid = textOf(log->field(QStringLiteral("Grid"))); });
        const bool mayWrite = anyway || grid.trimmed().size() != 4;
        if (found && mayWrite) {
            QVariant lat, lng;
            step([&] {
                lat = country->field(QStringLiteral("Lat"));
                lng = country->field(QStringLiteral("Lng"));
            });
            QString error;
            const std::optional<QString> square = fieldSquare(lat, lng, &error);
            lastLocator = square.value_or(QString());
            if (!square && request.report)
                request.report(error);
            if (isLocator(lastLocator))
                step([&] { log->setField(QStringLiteral("Grid"), lastLocator); });
        }
        step([&] {
            if (log->editMode() != platform::Recordset::EditMode::None)
                log->Update();
        });
        step([&] { log->CancelUpdate(); });
        if (request.yield)
            request.yield();
        bool moved = false;
        step([&] {
            log->MoveNext();
            moved = true;
        });
        if (!moved)
            break;
    }
    return result;
}

}  // namespace recordfill
