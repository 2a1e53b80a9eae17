#pragma once
// RIGNAME.CSV: the decoder's rig command records of table rigsetup as text,
// written by the Command Setup window's Export and read back by its Import.
// (The station program's RIGNAME.CSV.TXT and RIGNAME1.CSV.TXT are another
// format.)
//
// Windows-1252 text, one rig a line, CR LF after every line, no header. A
// line holds 59 fields in the order of fileColumns(), each between double
// quotes with its own double quotes doubled, joined by commas; field 58
// holds Band again (field 7). A field may hold commas and line breaks.
//
// Export writes every rig in RigName order, each value with its blanks
// around it trimmed, a Null as the empty text, the two flags as "True" or
// "False".
//
// Import reads the lines with the program's CSV reader, which also takes
// the files of older versions, written with their values unquoted inside the
// quotes (a lone quote inside a value reads whole). An empty line is passed
// over; a line of fewer than 59 fields is refused and stores nothing; fields
// after the 59th are not used. Each line stores the rig named by field 1,
// found without regard to case, or adds it: the file's columns take the
// line's values exactly as read (Band that of field 58), the columns the file
// does not carry keep theirs. The flags take "True", "Yes" and "On" as set,
// "False", "No", "Off" and the empty text as clear, and any number. A line
// whose record cannot be stored is told by its line number; the lines
// around it are stored all the same, each by its own save.
//
// Plain functions over a record set and a database; the window asks the
// questions, reads and writes the file and shows the messages.
#include "platform/db/Database.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace quenodel::rignamecsv {

inline QString fileName() { return QStringLiteral("RIGNAME.CSV"); }
inline constexpr int FieldCount = 59;

// The rigsetup column of each field, field 1 first.
const QStringList& fileColumns();

// One rig's line of the current record, its line end included.
QString exportLine(const platform::Recordset& rig);
// Every record of the set from its first to its last, in the set's order;
// afterRig runs after each line. Raises the database layer's errors.
QString exportText(platform::Recordset& rigs, const std::function<void()>& afterRig = {});

struct ImportResult
{
    int stored = 0;  // lines stored
    int refused = 0; // lines of fewer than 59 fields
    struct Failure
    {
        int line = 0;        // from 1
        QString description; // the database's error
    };
    std::vector<Failure> failures;
};

// Stores the file's lines in table rigsetup. Raises the database layer's
// errors only when the table cannot be opened.
ImportResult importText(platform::Database& db, const QString& text);

// What the import tells the operator when it has ended: "DONE", then the
// refused lines and each line not stored.
QString importReport(const ImportResult& result);

} // namespace quenodel::rignamecsv
