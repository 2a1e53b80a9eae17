#pragma once
// The contest record: one row of table Contest in CONTEST.MDB per contest
// definition. The table's 173 fields keep a fixed order, since the editor's
// "Copy To New Contest" copies a record field by field by position (the CSV
// interchange has a column order of its own and finds fields by name).
// Field names match without regard to case.
//
// This file depends on the database layer only, so that the build-time
// generator of the shipped CONTEST.MDB uses the same schema as the program.
#include "platform/db/Database.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace contest {

// How a field's value is read and written.
enum class FieldKind {
    Text,      // a string; blank is ""
    YesNo,     // a Boolean
    FlagText,  // a text that holds exactly "True" when set, "" when not
    Number,    // read as a floating-point number
    Whole,     // a small whole number
};

struct ContestField
{
    const char* name;
    FieldKind kind;
};

// The 173 fields in their stored order; position 0 is the contest's name.
const std::vector<ContestField>& contestFields();
// The position of a field (name without regard to case), -1 when none.
int contestFieldPosition(const QString& name);

// The table definition of Contest, with its index "Contest" on field Contest.
platform::TableDef contestTable();

// The file name of the contest database in the program folder.
inline QString contestDatabaseName() { return QStringLiteral("CONTEST.MDB"); }

// Opens CONTEST.MDB (found without regard to case); when `create` is set a
// missing file is made with an empty table Contest, and a file without the
// table gets it. Raises the database layer's errors.
platform::Database openContestDatabase(const QString& path, bool create = false);

// The value a new record gets for a field: "" for texts, False for yes/no,
// 0 for numbers.
QVariant blankValue(FieldKind kind);

// The set-up name derived from a contest's name: its letters A-Z, a-z and
// digits, upper-cased, at most 7 ("CQ 160 Meter Contest" gives "CQ160ME").
QString setNameFromContestName(const QString& contestName);

// The Cabrillo column count: the highest column number (from 1) whose width
// text starts with a number above 0; 0 when none.
int columnCount(const QStringList& widths);

// The names of all contests in the order of index Contest.
QStringList contestNames(platform::Database& db);

} // namespace contest
