#pragma once
// A log on disk as the file chooser's delete, copy and repair see it: the
// database file NAME.LG, its score file NAME.SCR, and the write-ahead log
// and shared-memory files the database engine keeps beside it while the log
// is open (NAME.LG-wal, NAME.LG-shm). A log on a database server is none of
// these: it is never deleted, copied or repaired as files.
//
// The operations raise platform::RuntimeError for the failure that ends
// them (nothing further is done); failures with a companion file do not end
// them and come back as descriptions, one each.
#include <QString>
#include <QStringList>

namespace logfiles {

// The score file of a log: its folder, its name up to the first ".", ".SCR".
QString scoreFile(const QString& logPath);
// The engine's companions of the database file.
QString walFile(const QString& logPath);
QString shmFile(const QString& logPath);

// A file whose name, upper-cased, holds ".LG".
bool isLogName(const QString& name);

// Both texts name the same log file (the text of the main window's log box
// completed by the log name rule, paths compared absolute and without regard
// to case).
bool sameLog(const QString& path, const QString& logBoxText);

// The copy target the operator typed: upper-cased, cut before its first ".",
// with ".LG" added.
QString copyTarget(const QString& typed);

// Raises 3045 ("file in use") when another connection has the log open; a
// file the engine can not read at all is not in use.
void refuseWhenOpen(const QString& logPath);

// Deletes the log and then its companions. A log open elsewhere raises 3045
// and nothing is deleted; a log that can not be deleted raises, and its
// companions stay. The engine's companions are removed when present; a
// missing score file is reported.
QStringList deleteLog(const QString& logPath);

// Copies the log to target (a .LG path): a consistent copy through the
// database engine, written beside the target under a temporary name and
// renamed over it, so that a target open elsewhere (3045) or a failed copy
// leaves the target as it was. Then the score file is copied; without one the
// target keeps no score file of an earlier log. Copying a log onto itself
// raises 3204.
QStringList copyLog(const QString& logPath, const QString& target);

// Writes a consistent copy of the log over copyPath while the log may be
// open and written elsewhere: through the database engine into a temporary
// file beside copyPath, renamed over it, so a failed copy leaves copyPath as
// it was and the live file is never copied byte by byte. A log on a server
// raises 3251; a copy onto the log itself raises 3204. A copy never writes
// over a log in use: copyPath the log in use (logInUse, the main window's
// log), a database this program holds open, or one open in another program
// (each however its path is spelt) raises 3045 naming copyPath, and nothing
// is written.
void backUpLog(const QString& logPath, const QString& copyPath, const QString& logInUse = QString());

// The text of that refusal.
QString inUseRefusal(const QString& copyPath);

// Copies a plain file over `to` the same way (a temporary file renamed over
// it). False with the reason when the copy fails; `to` is then unchanged.
bool copyFileOver(const QString& from, const QString& to, QString* error = nullptr);

// What a repair did.
struct Repair
{
    // The problems the engine's check still finds (none: the log is sound).
    QStringList problems;
    // When the log was too damaged to compact, or still damaged after: the
    // rows it still held were read into a new log of its name, and the
    // damaged file is kept beside it. What the operator is told of it
    // (empty when the compaction alone mended the log).
    QString salvaged;
    int contacts = 0;   // contacts read back
    int unreadable = 0; // stretches of the file that could not be read
};

// Compacts the log in place and checks the result. A log the compaction
// cannot mend (cut short, pages damaged) is rebuilt: every row it still
// holds goes into a new log of its name, and the damaged file is kept as
// "<name>.DAMAGED". A log open elsewhere raises; so does one of which
// nothing can be read, and it is left as it was.
Repair repairLog(const QString& logPath);

} // namespace logfiles
