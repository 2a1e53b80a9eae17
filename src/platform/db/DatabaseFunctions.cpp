// SQL functions of the program, registered on every SQLite connection.
#include "platform/Convert.h"
#include "platform/db/DatabaseInternal.h"

#include <QSqlDriver>
#include <atomic>
#include <mutex>
#include <set>
#include <sqlite3.h>

namespace platform::detail {

namespace {

// val(x): the leading number of a text, 0 when it starts with none; a
// number stays itself and Null stays Null.
void val(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    if (argc != 1)
        return sqlite3_result_null(context);
    sqlite3_value* v = argv[0];
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL: sqlite3_result_null(context); return;
    case SQLITE_INTEGER:
    case SQLITE_FLOAT: sqlite3_result_double(context, sqlite3_value_double(v)); return;
    default: break;
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(v));
    const int bytes = sqlite3_value_bytes(v);
    sqlite3_result_double(context, conv::Val(QString::fromUtf8(text, bytes)));
}

// The open handles and the steps counted on them (countSqliteSteps).
struct StepCount
{
    std::mutex mutex;
    std::set<sqlite3*> handles;
    bool on = false;
    std::atomic<quint64> steps{0};
};

StepCount& stepCount()
{
    // Never destroyed: connections may close as the process ends.
    static auto* count = new StepCount;
    return *count;
}

int countStep(void*)
{
    stepCount().steps.fetch_add(1, std::memory_order_relaxed);
    return 0;
}

void countOn(sqlite3* db, bool on) { sqlite3_progress_handler(db, on ? 1 : 0, on ? &countStep : nullptr, nullptr); }

} // namespace

void forgetStepsOf(Connection& c)
{
    if (!c.lite)
        return;
    StepCount& count = stepCount();
    const std::lock_guard lock(count.mutex);
    count.handles.erase(c.lite);
}

void registerFunctions(Connection& c)
{
    const QVariant handle = c.db.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return;
    auto* db = *static_cast<sqlite3* const*>(handle.constData());
    c.lite = db;
    if (!db)
        return;
    sqlite3_create_function_v2(db, "val", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, &val, nullptr, nullptr,
                               nullptr);
    StepCount& count = stepCount();
    const std::lock_guard lock(count.mutex);
    count.handles.insert(db);
    if (count.on)
        countOn(db, true);
}

} // namespace platform::detail

namespace platform {

void countSqliteSteps(bool on)
{
    detail::StepCount& count = detail::stepCount();
    const std::lock_guard lock(count.mutex);
    count.on = on;
    for (sqlite3* db : count.handles)
        detail::countOn(db, on);
}

quint64 sqliteSteps() { return detail::stepCount().steps.load(std::memory_order_relaxed); }

} // namespace platform
