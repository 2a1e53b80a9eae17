#pragma once
// The log database: one SQLite file per log, named after the log with the
// extension ".LG", holding the contacts (table LOG) and the operators' off
// times (table Offtime). New logs are made from the schema here. The spot
// database DXSPOT.MDB (table DXspot) is described here too, for the spot
// clean-up after a save.
#include "platform/db/Database.h"

#include <QString>
#include <optional>

namespace logdb {

// Table LOG. Its fields keep this order, since code addresses them by
// position as well as by name; text fields compare without regard to case.
platform::TableDef logTable();
// The indexes of table LOG that the log browser's name, QSL and operator
// searches use; logs made before them get them by addBrowseIndexes (which leaves a log
// that has them as it is).
QList<platform::IndexDef> browseIndexes();
void addBrowseIndexes(const QString& path);
// Table Offtime: Operator, StartDate, StartTime, EndDate, EndTime.
platform::TableDef offtimeTable();
// Table DXspot of DXSPOT.MDB, index "call" on Call and Freq.
platform::TableDef spotTable();

// Table RecCheck of a log on a server: the record-check notices of the
// stations (Machine, Record, LockTime), in place of RECCHECK.TXT.
platform::TableDef recordCheckTable();
// The name this machine goes by in RecCheck and in lock reports.
QString thisMachine();

// Creates a new, empty log at path (a file, or a log on a server named by
// its address, PostgresAddress.h) (error 3204 when the file exists).
void createLog(const QString& path);
// Gives an existing but empty database file (no tables at all, as a blank
// log of 0 bytes is) the tables of a log. Returns true when it did; a file
// that already holds tables is left as it is.
bool makeEmptyFileALog(const QString& path);
// A log file that holds no log: a file of 0 bytes (as the shipped blank log
// is), or a database of at most two pages without a table (a log whose
// making was broken off), becomes a new, empty log before anything reads
// it, and the operator is told (not of the blank log). Other files, and
// logs on a server, are left as they are.
void makeLogOfEmptyFile(const QString& path);
// Gives a log on a server the tables of a log it lacks (a database made
// empty on the server, or a log whose first station stopped before it had
// them all); a log that has them all is left as it is. True when a table was
// made. Two stations doing so at once make each table once. With
// makeDatabase, a server without the log's database is asked to make it
// first (a new log named where a log is opened, as USEDATABASE= names it
// at the start); the error says when it has none and may not make one.
bool makeServerLogWhole(const QString& address, bool makeDatabase = false);
// Creates a new, empty spot database at path (error 3204 when it exists).
void createSpotDatabase(const QString& path);

// The contest a log belongs to, as its stamp: the contest's name, "@" and
// the set key ("CQ WPX Contest@C"), as the entry stamps the first contacts
// of a log. The log keeps it in its table LogInfo (Name "Contest"), where
// deleting or editing contacts cannot remove it; a log made before that
// table has it only on its first contacts, and the first of them (by NR)
// that carries one names the contest. Empty when neither names one.
platform::TableDef logInfoTable();
// With logFile, the name the saves write the log by: while nothing but
// contacts this program's saves added has changed the file since the last
// look, only those contacts are read (an export after every save reads no
// more than the contacts it added). For a log on a server (logFile its
// address) the look reads the contacts any station stored since the last
// look, and reads afresh when the first stamped contact found was deleted,
// renumbered or stamped anew; a contact still being stored while a look
// reads is read by a later look.
QString contestStamp(platform::Database& log, const QString& logFile = QString());
// Forgets the last look (the end of a test).
void forgetContestStampLook();
// Keeps the stamp in table LogInfo (made when the log lacks it): always, or
// with onlyWhenMissing only when the log keeps none yet. An empty stamp
// changes nothing. Errors as the database raises them.
void keepContestStamp(platform::Database& log, const QString& stamp, bool onlyWhenMissing);

// The name rule of the log name box: the file name is upper-cased and its
// extension made ".LG" (everything after its first "." is dropped), the
// folder in front of it is kept as typed. The base name (before the ".")
// must be made of the letters A to Z, the digits and blanks only, and must
// not be empty; otherwise there is no log name. A server address
// ("postgresql://user@host:port/database", PostgresAddress.h) names a log on
// a server: it is kept in its plain form, any password dropped.
std::optional<QString> logFileName(const QString& typed);

} // namespace logdb
