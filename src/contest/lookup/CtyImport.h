#pragma once
// Table Country of PREFIX.MDB and the country file it is made from.
//
// The country file cty.dat (Debian's hamradio-files ships it in
// /usr/share/hamradio-files/; the program's download of the country file
// fetches the same format) is a list of entities, each ended by ";":
//
//   Name: CQ zone: ITU zone: continent: latitude: longitude: UTC offset: primary prefix:
//       prefix,prefix,=CALL,...;
//
// Latitude is north positive, longitude west positive. Each prefix or call
// of the list may carry overrides: "(n)" CQ zone, "[n]" ITU zone, "{cc}"
// continent, "<lat/long>" position, "~n~" UTC offset. A leading "=" marks a
// call listed exactly. A primary prefix with a leading "*" is an entity of
// the WAE list only; it is kept as an entity of its own, without the "*".
//
// Two roads lead to the table, through one reader of the file (readCtyDat),
// one row builder (rowsOf) and one table writer (replaceCountryRows): the
// build tool makes PREFIX.MDB from cty.dat; the country window's import
// converts a downloaded cty.dat into the flat list CTY.CSV (csvLine), which
// holds positions in whole degrees, and fills the table from it (readCsv).
//
// Rows: one per prefix and one per call listed exactly, each with its own
// overrides. Entity is the entity's stored code (prefix::storedEntityCode of
// its primary prefix: "K", "VE", "OH_"), Name its name as the file spells
// it, MulAbrev and CONT the continent, ARRL the DXCC entity number. A call
// listed exactly becomes a row whose Prefix and Call are that call; the
// look-up takes such a row only for the whole call (callentity::lookUp).
// Where two lines give the same key, the first one is kept: prefixes of all
// entities first, then exact calls. The primary prefix itself is a key only
// where the list holds it ("CE9" is Antarctica's label but a prefix of the
// South Shetland Islands).
//
// DXCC numbers: cty.dat has none. The build tool takes them from the cty.csv
// beside it (third column) and keeps them in table Dxcc of PREFIX.MDB, by
// primary prefix; an import of a new cty.dat reads them from there. An
// entity of the WAE list only ("*IT9" Sicily) is no DXCC entity: its rows
// carry the number of the DXCC entity it lies in (248 Italy), so that a rule
// counting distinct ARRL numbers counts DXCC entities, and table Dxcc marks
// it WAE so that a list of DXCC entities can leave it out.
#include "contest/lookup/PrefixTable.h"
#include "platform/db/Database.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>

namespace cty {

// One entity of a country file: its header and its prefix list as written.
struct Entity
{
    QString primary;    // primary prefix as written ("K", "3D2/c", "*IT9")
    QString code;       // the code its rows are stored under ("K", "3D2/c", "IT9", "OH_")
    QString name;
    QString cqZone;     // as written ("05")
    QString ituZone;
    QString continent;
    double lat = 0;     // degrees, north positive
    double lng = 0;     // degrees, west positive
    QString utcOffset;  // hours as written ("-1.0")
    QStringList entries; // the list's prefixes and "=" calls with their marks, as written
    QString arrl;       // DXCC entity number; empty when not known
    bool waeOnly() const { return primary.startsWith(u'*'); }
};

// The entity code of a primary prefix as written: without its "*", and
// with "_" where it is also a state's abbreviation (storedEntityCode).
QString entityCodeOf(const QString& primary);

struct CtyFile
{
    QList<Entity> entities;
    int unreadable = 0;    // parts between ";" that hold text but no entity
    bool complete = true;  // false when text other than blanks follows the last ";" (a file cut short)
};
// Reads the text of cty.dat.
CtyFile readCtyDat(const QString& text);

struct ImportResult
{
    QList<prefix::CountryRecord> rows;
    int entities = 0;
    int exactCalls = 0;
    int duplicates = 0; // keys given twice; the first was kept
};

// The rows of the entities (see above).
ImportResult rowsOf(const QList<Entity>& entities);
// rowsOf the entities of a cty.dat text.
ImportResult parseCtyDat(const QString& text);

// ---- DXCC numbers ----

struct DxccEntry
{
    QString number;
    bool waeOnly = false;
};
// By primary prefix without "*", upper case.
using DxccTable = QMap<QString, DxccEntry>;

// The numbers of the cty.csv of hamradio-files (one entity a line: primary
// prefix, name, DXCC number, continent, zones, position, UTC offset, list;
// a name may hold commas).
DxccTable readCtyCsvNumbers(const QString& ctyCsv);
// Sets each entity's number from the table (left empty where it has none).
void applyDxcc(QList<Entity>& entities, const DxccTable& numbers);
// Table Dxcc of an open PREFIX.MDB; empty when the file has none.
DxccTable readDxcc(platform::Database& db);

// ---- CTY.CSV: the program's flat country list ----
//
// One line per entity, twelve fields: 1 primary prefix (with its "*"),
// 2 name (quoted), 3 continent, 4 ITU zone, 5 CQ zone, 6 UTC offset,
// 7 latitude as whole degrees and N or S ("42N", "1S"), 8 longitude as whole
// degrees and W or E ("12E", "92W"), 9 entity identifier (the primary prefix
// again), 10 the prefix list (quoted, entries as written, "=" and overrides
// kept), 11 DXCC number, 12 "END". Whole degrees round a half away from zero.

// A position as CTY.CSV writes it: whole degrees, then the letter for the
// sign (positive or zero, negative).
QString wholeDegrees(double degrees, QChar positive, QChar negative);
// The line of an entity, without its line end.
QString csvLine(const Entity& entity);

struct CsvList
{
    QList<Entity> entities;
    QStringList refused; // one sentence per record that was not taken
};
// Reads CTY.CSV as comma-delimited input: blanks around unquoted fields are
// dropped, a quoted field may hold commas, a line end ends a field as a comma
// does (a short line lends fields from the next). A record whose twelfth
// field is not "END" is refused and the rest of its line skipped; so is one
// whose position is no number. Lines whose first field is empty, holds "["
// or reads "PREFIX" (a heading) are passed over. A list holding "Other"
// gives no rows. Positions: "N" and "W" positive, "S" and "E" negative; a
// value without a letter is taken as it is.
CsvList readCsv(const QString& text);

// ---- The table ----

// Table Country (index "prefix" unique on Prefix, index "Entity") and table
// Dxcc of PREFIX.MDB.
platform::TableDef countryTable();
platform::TableDef dxccTable();

struct WriteResult
{
    int written = 0;
    QStringList refused; // rows the table refused, with the reason
};
// Replaces every row of table Country with the rows, in one transaction
// (the old rows stay when anything but a single refused row fails; the
// error passes on). Table and indexes are made where the file lacks them.
// progress runs after each row (the import lets window events run there).
WriteResult replaceCountryRows(platform::Database& db, const QList<prefix::CountryRecord>& rows,
                               const std::function<void()>& progress = {});
// Writes a new database file (an existing file is replaced) with the rows in
// table Country and the numbers in table Dxcc.
void writePrefixDb(const QString& path, const QList<prefix::CountryRecord>& rows, const DxccTable& numbers = {});

} // namespace cty
