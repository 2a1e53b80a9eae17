#include "log/WipeRestore.h"

#include "log/LogDatabase.h"
#include "log/RecordDeletion.h"
#include "log/RecordStore.h"
#include "platform/Convert.h"
#include "platform/db/Database.h"
#include "platform/Errors.h"
#include "platform/Files.h"

namespace wiperestore {

using platform::FieldType;

int wipeLog(const QString& logPath, const std::function<void()>& yield)
{
    // The entry screen reads the log afresh once the wipe is done.
    platform::Database::releaseKeptReader();
    logstore::releaseKeptLogWriter();
    platform::Database db(platform::resolveCase(logPath));
    // Calls that sort after a single blank, in call order.
    platform::Recordset rs =
        db.openDynaset(QStringLiteral("SELECT * FROM LOG WHERE Call > ? ORDER BY Call"), {QStringLiteral(" ")});
    int deleted = 0;
    while (!rs.eof()) {
        rs.Delete();
        ++deleted;
        if (yield)
            yield();
        rs.MoveNext();
    }
    rs.Close();
    db.close();
    return deleted;
}

QStringList readBackup()
{
    QStringList lines;
    if (!platform::readLines(platform::resolveCase(QString::fromLatin1(BackupFile)), lines))
        return {};
    return lines;
}

namespace {

bool isText(FieldType type) { return type == FieldType::Text || type == FieldType::Memo; }

} // namespace

QString summaryOf(const QStringList& lines)
{
    static const struct
    {
        const char* field;
        const char* label;
    } kShown[] = {{"Call", "Call: "}, {"name", "Name: "}, {"QTH", "QTH: "},   {"Date", "DaTE: "},
                  {"Time", "Time: "}, {"Freq", "Freq: "}, {"Band", "Band: "}, {"mode", "Mode: "}};
    const auto fields = logdb::logTable().fields;
    QString summary;
    for (const auto& s : kShown) {
        for (qsizetype i = 0; i < fields.size(); ++i) {
            if (fields[i].name.compare(QLatin1String(s.field), Qt::CaseInsensitive) != 0)
                continue;
            if (i >= lines.size())
                break;
            // A text as it was before the copy escaped it, a Null as nothing.
            const QString& line = lines.at(i);
            const bool asRead = !isText(fields[i].type) && line != QLatin1String(logstore::BackupNullMarker);
            summary += QLatin1String(s.label) + (asRead ? line : conv::Nz(logstore::backupValue(line, fields[i].type)))
                       + QChar(13);
            break;
        }
    }
    return summary;
}

QString restoreQuestion(const QStringList& lines)
{
    return summaryOf(lines) + QChar(13) + QStringLiteral("Are you sure you want to restore this record. ");
}

qsizetype oldestBackupLines()
{
    // The fields from Count on were added to the log after the first
    // layout; a backup an older version wrote ends before them.
    const auto fields = logdb::logTable().fields;
    for (qsizetype i = 0; i < fields.size(); ++i)
        if (fields[i].name == QLatin1String("Count"))
            return i;
    return fields.size();
}

void restoreRecord(const QString& logPath, const QStringList& lines)
{
    const auto fields = logdb::logTable().fields;
    if (lines.size() < oldestBackupLines())
        throw platform::RuntimeError(platform::err::InputPastEnd, QStringLiteral("Input past end of file"));
    platform::Database db(platform::resolveCase(logPath));
    platform::Recordset rs = db.openTable(QStringLiteral("LOG"));
    rs.AddNew();
    // Fields a shorter (older) backup has no line for keep their defaults.
    for (qsizetype i = 0; i < std::min(fields.size(), lines.size()); ++i) {
        const platform::FieldDef& f = fields[i];
        // The record number is the database's to give.
        if (f.type != FieldType::Counter)
            rs.setField(f.name, logstore::backupValue(lines.at(i), f.type));
    }
    rs.Update();
    rs.Close();
    db.close();
}

}  // namespace wiperestore
