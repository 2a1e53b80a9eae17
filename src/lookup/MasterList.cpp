#include "lookup/MasterList.h"

#include "platform/DelimitedInput.h"

#include <QSet>

namespace masterlist {

platform::TableDef callTable()
{
    return {QStringLiteral("Call"),
            {{QStringLiteral("Call"), platform::FieldType::Text, 20}},
            {{QStringLiteral("Call"), {QStringLiteral("Call")}}}};
}

platform::Database openForWriting(const QString& path)
{
    platform::OpenOptions options;
    options.create = true;
    platform::Database db(path, options);
    if (!db.tableExists(QStringLiteral("Call")))
        db.createTable(callTable());
    return db;
}

bool isCall(const QString& field) { return !field.isEmpty() && !field.startsWith(u'#'); }

int importCalls(platform::Database& db, const QString& text, const std::function<void()>& progress)
{
    // The calls already held, by the index's comparison (without regard to case).
    QSet<QString> held;
    {
        platform::Recordset rs =
            db.openDynaset(QStringLiteral("SELECT Call FROM Call"), {}, platform::LockMode::ReadOnly);
        for (int i = 0, n = rs.RecordCount(); i < n; ++i) {
            rs.setAbsolutePosition(i);
            held.insert(rs.field(0).toString().toUpper());
        }
    }
    int added = 0;
    platform::DelimitedInput in(text);
    db.BeginTrans();
    try {
        while (!in.atEnd()) {
            bool lineEnded = false;
            const QString field = in.next(lineEnded);
            // A comment runs to the end of its line, commas and all.
            if (field.startsWith(u'#') && !lineEnded)
                in.skipLine();
            if (isCall(field) && !held.contains(field.toUpper())) {
                db.execute(QStringLiteral("INSERT INTO Call (Call) VALUES (?)"), {field});
                held.insert(field.toUpper());
                ++added;
            }
            if (progress)
                progress();
        }
        db.CommitTrans();
    } catch (...) {
        if (db.transactionLevel() > 0)
            db.Rollback();
        throw;
    }
    return added;
}

int deleteAll(platform::Database& db)
{
    db.BeginTrans();
    try {
        const int n = db.execute(QStringLiteral("DELETE FROM Call WHERE Call > ?"), {QStringLiteral(" ")});
        db.CommitTrans();
        return n;
    } catch (...) {
        db.Rollback();
        throw;
    }
}

} // namespace masterlist
