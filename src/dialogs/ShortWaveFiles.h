#pragma once
// The short-wave station list ShortW.MDB and its three text files, apart
// from the window that shows them:
//  - swave.csv, read by Import: one station a line, Country, Station, Freq
//    (Convert's three values), then Mode (four), or Notes and Mode (five, as
//    Export writes them); a line whose first value holds "*" is a comment;
//  - SWAVEuser.CSV, written by Export: Country, Station, Freq, Notes, Mode,
//    a value holding a comma or a double quote between quotes;
//  - sw_upd.dat, read by Convert: fixed records of 389 characters (the
//    first a header), written to swave.csv as three quoted values.
// Every value is text; Freq is compared and sorted as text.
#include "platform/db/Database.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace shortwave {

// The table ShortW with its index Country over (Country, Freq); its last
// field ID numbers the rows.
platform::TableDef table();
// A new, empty ShortW.MDB at the path (error 3010 when the table exists).
void createDatabase(const QString& path);

// The longest values Import stores.
constexpr int CountryLength = 50;
constexpr int StationLength = 50;
constexpr int FreqLength = 15;
constexpr int ModeLength = 6;

struct Station
{
    QString country;
    QString station;
    QString freq;
    QString mode;
    QString notes;
    bool hasMode = false;  // four or five values
    bool hasNotes = false; // five values
};

// The stations of an import file's text, in reading order. Comment lines,
// blank lines and lines of fewer than three or more than five values are
// left out; values as read (quotes removed, nothing trimmed).
QList<Station> readImport(const QString& text);

struct ImportResult
{
    int added = 0;
    int updated = 0;
};

// Stores the stations in one transaction: a row with the same Country and
// Freq (as stored: trimmed and cut to their lengths, compared without
// regard to case) has its Station and Mode rewritten, and its notes when
// the line carried them; any other station adds a row. Raises
// platform::RuntimeError when the table cannot be written (nothing stored).
ImportResult importStations(platform::Database& db, const QList<Station>& stations);

// The export file's text of every row, in stored order, CR LF after each.
// Raises platform::RuntimeError 3021 (no current record) for an empty table.
QString exportText(platform::Database& db);

// The swave.csv text Convert makes of sw_upd.dat's bytes.
QString convertUpdate(const QByteArray& data);
// One record's length in sw_upd.dat, line ends included.
constexpr int UpdateRecordLength = 389;

} // namespace shortwave
