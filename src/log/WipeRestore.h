#pragma once
// "Wipe Log" and "Restore Last Deleted Record" on the log database: the
// deletion of every contact, and the record rebuilt from the copy that the
// record deletion keeps in LastDeletedRec.txt (one line per field of table
// LOG in its order, in the form RecordDeletion.h describes; a Null field as
// the null marker, or as a single blank in older copies).
#include <QString>
#include <QStringList>

#include <functional>

namespace wiperestore {

constexpr const char* BackupFile = "LastDeletedRec.txt";

// Deletes every record whose Call sorts after a single blank (records with
// a Null or empty call stay), letting events run after each deletion.
// Returns the number deleted. Database errors are raised.
int wipeLog(const QString& logPath, const std::function<void()>& yield = {});

// The lines of the backup file, or nothing when it does not exist.
QStringList readBackup();

// The restore question's summary: call, name, QTH, date, time, frequency,
// band and mode of the backup, each labelled and ended by a carriage return
// (texts as they were before the copy escaped them, a Null as nothing);
// fields the lines do not reach are left out.
QString summaryOf(const QStringList& lines);
// The whole question: the summary, a carriage return and the question.
QString restoreQuestion(const QStringList& lines);

// Adds the record of the backup lines to the log, each line read as
// logstore::backupValue reads it: the null marker is Null; number fields take
// the line's number value (0 for a blank), yes/no fields True or False, date
// fields the date (Null for a blank), text fields the text with its escapes
// undone.
// A backup written before the later fields (Count on) were added has fewer
// lines: the fields it has no line for keep their defaults. Fewer lines than
// that raise error 62 ("Input past end of file") and nothing is added; other
// database errors are raised as well.
void restoreRecord(const QString& logPath, const QStringList& lines);

// The number of lines of a backup written by the oldest log layout.
qsizetype oldestBackupLines();

}  // namespace wiperestore
