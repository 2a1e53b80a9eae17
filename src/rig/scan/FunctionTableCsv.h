#pragma once
// The function memories (table rigfn of RIGSETUP.MDB) as the text file
// RigFunctions.csv, written and read back by the Function Definitions window
// (full layout) and the small import and export window ImpExp (short layout).
//
// A line is one row, in the table's order, with 28 fields in this order:
// FNT1..FNT9, FNP1..FNP9 ("True" or "False"), RigName, Freq, Mode, Scan,
// Desc, Slider1..Slider5 (decimal numbers with a period). Every field stands
// between double quotes, a double quote of the value doubled; lines end with
// CR LF; there is no header.
//   Full layout: every field is followed by a comma and a 29th field, the
//   delete marker text, ends the line. An empty or Null value of fields 1 to
//   23 is written "_"; a Null slider as empty quotes. On import "_" leaves the
//   field as it is and a marker field of exactly DELETE deletes the row.
//   Short layout: 28 fields separated by commas; an empty or Null value is
//   empty quotes. The import sets every field but the row's name and
//   frequency and never deletes.
// Both imports read the file as a stream of fields, not line by line: a
// record is the next 29 (28) fields wherever the line ends fall, and a
// record cut short by the end of the file is dropped. A record names its row
// by rig name and frequency (letter case aside); the row is updated, or added
// when the table has none. A record the table refuses is skipped.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace platform {
class Database;
}

namespace fntable {

enum class Layout { Full, Short };

// The file name the export creates and the import looks for (letter case aside).
inline QString fileName() { return QStringLiteral("RigFunctions.CSV"); }
// The text of the full layout's 29th field.
inline const QString DeleteMarker = QStringLiteral("CHANGE TO THE WORD DELETE TO DELETE THIS RECORD ON IMPORT");

// The file's text for every row of rigfn, in the table's order. A failure
// while rows are read ends the text where it happened and sets failed.
QByteArray exportText(platform::Database& db, Layout layout, bool* failed = nullptr);

// The export button: asks "Do you want to export RigFunctions.csv"; on Yes
// writes the file (replacing it through a temporary file) when the table
// has rows, and shows "DONE. " in every case after a Yes.
void exportFile(Layout layout);

// The records of a file's text: groups of 29 (full) or 28 (short) fields,
// the doubled quote read as one quote.
QList<QStringList> readRecords(const QString& text, Layout layout);

// Applies the records to rigfn; returns how many were applied (a skipped
// record does not count).
int importRecords(platform::Database& db, const QList<QStringList>& records, Layout layout);

// The import button: asks "Do you want to Import RigFunctions.csv ?", tells
// "RigFunctions.csv not found" when there is no file, imports, and shows
// "DONE". Returns true when the import ran (for the grid's refresh).
bool importFile(Layout layout);

} // namespace fntable
