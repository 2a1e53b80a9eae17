#pragma once
// Parts of the database layer shared by its source files; not for callers.
#include "platform/Database.h"
#include "platform/DatabaseValues.h"
#include "platform/SqlDialect.h"

#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <optional>
#include <vector>

namespace platform::detail {

struct IndexInfo
{
    QString name;
    QStringList columns;
    bool unique = false;
};

// A table as the file's catalogue describes it.
struct TableInfo
{
    QString name; // as the catalogue spells it
    QList<FieldInfo> fields;
    QHash<QString, int> byName; // case-folded name -> position
    QList<IndexInfo> indexes;
    QStringList primaryKey;
    int indexOf(const QString& field) const { return byName.value(field.toCaseFolded(), -1); }
};

// One SQLite connection, shared by its Database and the recordsets opened on it.
struct Connection
{
    QString name;
    QString path;
    QSqlDatabase db;
    bool open = false;
    bool readOnly = false;
    int busyTimeout = 0;
    int transactionLevel = 0;
    QHash<QString, std::shared_ptr<const TableInfo>> tables; // case-folded name
    // Prepared statements by their text, with the number of "?" they take;
    // each is finished (reset) after use, so none holds a lock.
    struct Statement
    {
        QSqlQuery query;
        qsizetype parameters = 0;
    };
    QHash<QString, std::shared_ptr<Statement>> statements;

    ~Connection();
    void close();
    void ensureOpen() const; // 3420 once closed
    // The catalogue entry of a table; 3078 when it is missing.
    std::shared_ptr<const TableInfo> table(const QString& name);
    std::optional<QString> canonicalTableName(const QString& name);
    void forgetSchema()
    {
        tables.clear();
        statements.clear();
    }
};

// Rows of a query: each QVariantList holds the selected columns in order,
// Null as an invalid QVariant.
using Rows = std::vector<QVariantList>;

// Runs a statement with its parameters. A query's result is read and the
// statement finished before these return, so no read stays open on the file.
Rows selectRows(Connection& c, const QString& sql, const QVariantList& params, SqlOperation op,
                const QString& object = {}, QStringList* columnNames = nullptr,
                QStringList* columnTables = nullptr);
std::vector<qint64> selectIds(Connection& c, const QString& sql, const QVariantList& params,
                              SqlOperation op, const QString& object = {});
struct WriteResult
{
    int rowsAffected = 0;
    qint64 lastInsertId = 0;
};
WriteResult runWrite(Connection& c, const QString& sql, const QVariantList& params, SqlOperation op,
                     const QString& object = {});

} // namespace platform::detail
