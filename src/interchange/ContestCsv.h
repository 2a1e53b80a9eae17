#pragma once
// Contest definitions as CSV: every record of table Contest of CONTEST.MDB
// as one line of a comma-separated file, written as CONTESTuser.CSV and read
// back from CONTEST.CSV, so that operators can share definitions and keep a
// backup of the table.
//
// The file's 173 columns keep one fixed order (columns()), the order the
// files of other stations have; the table keeps its fields in another order,
// so a column finds its field by name, in both directions.
//
// Full layout: a header line of the column names, then one line a record;
// every name and value is followed by a comma, the last one too. A value is
// written in its display form: text as stored, True or False, a number with
// "." as its decimal point and a blank on either side ("-" in place of the
// leading blank), and a field without value as the bare word Null. A text
// that holds a comma, a double quote or a line break, or that is the word
// Null itself, stands between double quotes (inner quotes doubled).
//
// Short layout: no header; one line a record of columns 1 to 172 (AUTORst
// left out), every value trimmed and between double quotes, numbers without
// blanks, Name cut to 40 characters, no comma after the last value; a field
// without value is the bare word Null here too.
//
// Reading takes either layout, and the older files whose numbers have blanks
// around them or a decimal comma.
#include "contest/definitions/ContestRecord.h"
#include "platform/Csv.h"

#include <QString>
#include <QStringList>
#include <QVariant>

namespace platform {
class Recordset;
}

namespace contestcsv {

// The file the export writes and the file the import reads.
inline QString exportFileName() { return QStringLiteral("CONTESTuser.CSV"); }
inline QString importFileName() { return QStringLiteral("CONTEST.CSV"); }

// The 173 column names in file order; column 1 (index 0) is Contest, the
// contest's name, and column 173 is AUTORst.
const QStringList& columns();
// Columns of the short layout: all but the last.
inline constexpr int kShortColumns = 172;

// The full layout's header line (no line end).
QString headerLine();
// The line of the recordset's current record (no line end). A field that
// cannot be read is written as an empty value.
QString recordLine(const platform::Recordset& rs, bool fullLayout);

// True when the record is the full layout's header: its values are the
// column names in order (letter case and blanks around them aside), with
// or without the empty value after the last comma.
bool isHeader(const platform::csv::Record& record);

// True when the record's number of values is one the layouts write: 172
// (short), 173 (full without the final comma) or 174 (full).
bool fitsLayout(const platform::csv::Record& record);

// A file value read for a field of the given kind.
struct FieldValue
{
    // False when the text is no value of the field's kind (a yes/no field
    // holding neither True/False, Yes/No nor -1/0): the field keeps its value.
    bool ok = true;
    QVariant value;
};
// The bare word Null is no value for every kind. Texts are taken exactly;
// yes/no reads True/False, Yes/No and -1/0 in any letter case with blanks
// around; numbers are the number the text starts with, blanks anywhere and
// a decimal comma allowed (a text without a number gives 0); whole numbers
// round half to even and raise error 6 (Overflow) outside 16 bits.
FieldValue readValue(contest::FieldKind kind, const platform::csv::Value& value);

} // namespace contestcsv
