#pragma once
// Deleting one contact from the log, with its backup copy and the message
// that tells the networked stations.
//
// The order is what keeps the stations' logs and the backup sound: the
// record is checked first against the number the log grid shows (a grid row
// that no longer matches the current record deletes nothing, writes no
// backup and tells nobody), then the backup copy is written, then the record
// is deleted, and only a deletion that went through is announced to the
// other stations.
//
// The backup file LastDeletedRec.txt holds one line per field of table LOG
// in the table's order, every field included. A Null field is written as the
// null marker, so it comes back as Null and not as a blank or 0; a text that
// holds a backslash or a line break is escaped, so every field stays on its
// own line:
//   \N        Null
//   \\        one backslash
//   \r  \n    carriage return, line feed
// Yes/no fields read True or False, dates MM/DD/YYYY, numbers in their plain
// decimal form. A line without any escape is read as it stands, so a file
// written in the older form (Null as a single blank) still reads back.
#include "platform/db/Database.h"

#include <QString>
#include <QStringList>
#include <QVariant>

namespace logstore {

constexpr const char* DeletedRecordFile = "LastDeletedRec.txt";
constexpr const char* BackupNullMarker = "\\N";

// One field value as a line of the backup file, and back.
QString backupLine(const QVariant& value, platform::FieldType type);
QVariant backupValue(const QString& line, platform::FieldType type);

// The lines of the current record (one per field of table LOG, in its
// order; a field the record source lacks is written as Null). Raises the
// recordset's error when there is no current record.
QStringList deletionBackupLines(const platform::Recordset& record);

// The values of a backup file's lines, one per field of table LOG in its
// order (Null where the line is the null marker, or missing).
QVariantList readDeletionBackup(const QStringList& lines);

// The relay-link message that asks the other stations to delete their copy;
// empty when the call, frequency or operator is Null.
QString deleteMessage(const QVariant& call, const QVariant& freq, const QVariant& op);

// The station network as a deletion sees it.
class DeletionHost
{
public:
    virtual ~DeletionHost() = default;
    // The log is networked and the relay link is up.
    virtual bool networkReady() = 0;
    virtual void sendNetwork(const QString& text) = 0;
};

struct DeletionResult
{
    enum class End {
        Deleted,        // the record is gone
        NumberMismatch, // the current record is not the one the grid shows: nothing done
        NoRecord,       // no current record: nothing done
        Failed,         // the delete itself failed (a lock): the record stays, nobody is told
    };
    End end = End::NoRecord;
    bool backupWritten = false;
    bool told = false;
};

// Deletes the current record of the recordset when its NR equals the number
// the grid shows (the numeric value of shownNr, 0 for a text without one).
DeletionResult deleteShownRecord(platform::Recordset& record, const QString& shownNr, const QString& backupPath,
                                 DeletionHost& host);

} // namespace logstore
