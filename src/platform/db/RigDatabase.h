#pragma once
// The rig definition database RIGSETUP.MDB: table rigsetup (a rig's family,
// command templates, captions and tool tips), table rigsetup1 (its slider,
// function-key and FF-key templates) and table rigfn (the function memories,
// one row per stored frequency of a rig). A rig is the pair of rows with the
// same RigName in rigsetup and rigsetup1.
//
// The two definition tables keep a fixed column order, since Copy to New
// Record copies a row column by column by position and the interchange files
// RIGNAME.CSV.TXT and RIGNAME1.CSV.TXT carry the first 163 and 39 columns by
// position; the CW decoder program's function codes Function1 to Function9
// follow them in rigsetup (openRigDatabase adds them to an older file). RigName is column 0 of both. In rigsetup, columns 1 to 5 are
// spares (the interchange file always writes them empty) and column 97 is the
// flag SendAsHEX (the import reads it as a number). In rigsetup1 the columns
// that the file carries are the templates (SLIDER1..15, GSLIDER2..15,
// Function1..9); the descriptions, on/off pairs and FF keys follow them.
//
// Both flags are small integers: -1 when set, 0 when clear. Every other
// column is text without a length limit, compared without regard to case.
// RigName is unique in both tables (index "rigname"), so a name stands for
// one rig; a row may have no name (a blank record being filled in).
//
// Defined here, below the program's own folders, because the CW decoder
// program opens the same file, and the build-time generator of the shipped
// RIGSETUP.MDB uses the same schema.
#include "platform/db/Database.h"

#include <QString>
#include <QStringList>

namespace platform::rigdb {

// The file name in the program folder.
inline QString databaseName() { return QStringLiteral("RIGSETUP.MDB"); }

inline const QString RigSetup = QStringLiteral("rigsetup");
inline const QString RigSetup1 = QStringLiteral("rigsetup1");
inline const QString RigFunctions = QStringLiteral("rigfn");
// The index on RigName of rigsetup and rigsetup1.
inline const QString NameIndex = QStringLiteral("rigname");

// How many leading columns the interchange files carry.
inline constexpr int RigSetupFileColumns = 163;
inline constexpr int RigSetup1FileColumns = 39;
// The rigsetup column that the import stores as a number.
inline constexpr int NumericColumn = 97;

// The columns in their stored order.
const QStringList& rigSetupColumns();
const QStringList& rigSetup1Columns();
const QStringList& rigFunctionColumns();
// The position of a column (name without regard to case), -1 when none.
int rigSetupPosition(const QString& column);
int rigSetup1Position(const QString& column);

TableDef rigSetupTable();
TableDef rigSetup1Table();
TableDef rigFunctionTable();

// Opens RIGSETUP.MDB (found without regard to case). With `create`, a missing
// file is made and each of the three tables that the file lacks is added. A
// rigsetup table without the decoder's function codes gets them (a file that
// cannot be written keeps its table as it is).
// Raises the database layer's errors.
Database openRigDatabase(const QString& path, bool create = false);

// The rig family names the reply reader knows, exactly as written: "Icom",
// "Kenwood", "Yaesu" and "Ten-Tec". Both rig editors accept any other rig
// type, after the warning rigTypeWarning().
bool isKnownFamilySpelling(const QString& rigType);
QString rigTypeWarning();

// The RigName of every rigsetup row in the order of index rigname; a row
// without a name gives "".
QStringList rigNames(Database& db);

} // namespace platform::rigdb
