#include "reports/TmpDb.h"

#include "platform/db/DatabaseErrors.h"
#include "platform/Files.h"

#include <QFileInfo>

namespace tmpdb {

platform::TableDef table()
{
    platform::TableDef t{QStringLiteral("TMP"), {}};
    for (char letter = 'a'; letter <= 'z'; ++letter)
        t.fields.append({QString(QLatin1Char(letter)), platform::FieldType::Text});
    return t;
}

void create(const QString& path)
{
    if (QFileInfo::exists(path))
        throw platform::databaseError(platform::dberr::DatabaseExists, path);
    platform::OpenOptions options;
    options.create = true;
    platform::Database db(path, options);
    db.createTable(table());
}

void clear()
{
    try {
        platform::Database tmp(platform::resolveCase(QStringLiteral("TMP.MDB")));
        tmp.execute(QStringLiteral("DELETE FROM TMP"));
    } catch (const std::exception&) {
        // Nothing to empty.
    }
}

} // namespace tmpdb
