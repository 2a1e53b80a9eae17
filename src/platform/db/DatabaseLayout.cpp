// The current layouts of tables that files of older versions of the program
// hold with fewer fields: an open that may write adds the missing fields.
#include "platform/db/DatabaseInternal.h"

#include <QMutex>
#include <QSet>
#include <tuple>
#include <vector>

namespace platform {

namespace {

struct Layouts
{
    QMutex mutex;
    std::vector<TableDef> tables;
    quint64 generation = 0;
};

Layouts& layouts()
{
    static Layouts l;
    return l;
}

std::vector<TableDef> currentLayouts()
{
    Layouts& l = layouts();
    QMutexLocker lock(&l.mutex);
    return l.tables;
}

// A file's table of that name, as its catalogue spells it, and the names
// of its fields case-folded: read in one statement, for a look at which
// fields it has (an open looks at every layout's table, whose whole
// description no one may need). Nothing when the file has no such table.
std::optional<std::pair<QString, QSet<QString>>> fileTableFields(detail::Connection& c, const QString& table)
{
    std::optional<std::pair<QString, QSet<QString>>> found;
    detail::liteEachRow(c,
                        QStringLiteral("SELECT m.name, p.name FROM sqlite_master AS m, pragma_table_info(m.name) AS p "
                                       "WHERE m.type = 'table' AND m.name = ? COLLATE NOCASE"),
                        {table}, SqlOperation::Read, [&found](const StoredRow& row) {
                            if (!found)
                                found.emplace(QString::fromUtf8(row.at(0).bytes), QSet<QString>());
                            found->second.insert(QString::fromUtf8(row.at(1).bytes).toCaseFolded());
                        });
    return found;
}

// The fields of each layout that the database's table of that name lacks;
// tables the database does not have are left out.
std::vector<std::pair<QString, QList<FieldDef>>> lackingFields(detail::Connection& c,
                                                               const std::vector<TableDef>& tables)
{
    std::vector<std::pair<QString, QList<FieldDef>>> lacking;
    for (const TableDef& t : tables) {
        QString name;
        QList<FieldDef> missing;
        if (c.lite && !c.server) {
            const std::optional<std::pair<QString, QSet<QString>>> fields = fileTableFields(c, t.name);
            if (!fields)
                continue;
            name = fields->first;
            for (const FieldDef& f : t.fields)
                if (!fields->second.contains(f.name.toCaseFolded()))
                    missing << f;
        } else {
            const std::optional<QString> canonical = c.canonicalTableName(t.name);
            if (!canonical)
                continue;
            const auto info = c.table(*canonical);
            name = info->name;
            for (const FieldDef& f : t.fields)
                if (info->indexOf(f.name) < 0)
                    missing << f;
        }
        // A table of that name with much less than the layout is some other
        // table, not an older form of this one: it is left alone.
        if (missing.isEmpty() || 4 * missing.size() > t.fields.size())
            continue;
        missing.removeIf([](const FieldDef& f) { return f.type == FieldType::Counter; });
        if (!missing.isEmpty())
            lacking.emplace_back(name, missing);
    }
    return lacking;
}

// On a server, the fields of each layout that the database's table spells
// otherwise (a log made by an older version): table, its spelling, the
// layout's. The server's names are matched without regard to case, so two
// spellings of one name in a log clash.
std::vector<std::tuple<QString, QString, QString>> misspeltFields(detail::Connection& c,
                                                                  const std::vector<TableDef>& tables)
{
    std::vector<std::tuple<QString, QString, QString>> misspelt;
    if (!c.server)
        return misspelt;
    for (const TableDef& t : tables) {
        const std::optional<QString> name = c.canonicalTableName(t.name);
        if (!name)
            continue;
        const auto info = c.table(*name);
        for (const FieldDef& f : t.fields)
            if (const int at = info->indexOf(f.name); at >= 0 && info->fields[at].name != f.name)
                misspelt.emplace_back(info->name, info->fields[at].name, f.name);
    }
    return misspelt;
}

} // namespace

void Database::addCurrentLayout(const TableDef& table)
{
    Layouts& l = layouts();
    QMutexLocker lock(&l.mutex);
    ++l.generation;
    for (TableDef& t : l.tables)
        if (t.name.compare(table.name, Qt::CaseInsensitive) == 0) {
            t = table;
            return;
        }
    l.tables.push_back(table);
}

quint64 detail::layoutsGeneration()
{
    Layouts& l = layouts();
    QMutexLocker lock(&l.mutex);
    return l.generation;
}

bool detail::bringLayoutsUpToDate(Connection& c)
{
    if (c.readOnly)
        return false;
    const std::vector<TableDef> tables = currentLayouts();
    if (tables.empty() || (lackingFields(c, tables).empty() && misspeltFields(c, tables).empty()))
        return false;
    // Under the write lock, and looked at again there: another user may have
    // added the fields meanwhile. The layer's own statements name the tables
    // and fields as the catalogue spells them.
    const bool verbatim = c.verbatim;
    c.verbatim = true;
    // A lock met here is one an open meets (3262), which callers retry.
    beginTransaction(c, SqlOperation::Open);
    try {
        c.forgetSchema();
        for (const auto& [table, fields] : lackingFields(c, tables))
            for (const FieldDef& f : fields)
                runWrite(c,
                         QStringLiteral("ALTER TABLE %1 ADD COLUMN %2")
                             .arg(quoteId(table), columnDefinition(f, c.server, false)),
                         {}, SqlOperation::Schema, table);
        for (const auto& [table, spelt, layout] : misspeltFields(c, tables))
            runWrite(c,
                     QStringLiteral("ALTER TABLE %1 RENAME COLUMN %2 TO %3")
                         .arg(quoteId(table), quoteId(spelt), quoteId(layout)),
                     {}, SqlOperation::Schema, table);
        runWrite(c, QStringLiteral("COMMIT"), {}, SqlOperation::Commit);
        c.transactionLevel = 0;
    } catch (...) {
        if (!c.unanswered) {
            AnswerWatch watch(c);
            QSqlQuery(c.db).exec(QStringLiteral("ROLLBACK"));
        }
        ++c.changes;
        c.transactionLevel = 0;
        c.verbatim = verbatim;
        c.schemaChanged();
        throw;
    }
    c.verbatim = verbatim;
    c.schemaChanged();
    return true;
}

} // namespace platform
