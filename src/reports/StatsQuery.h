#pragma once
// The statistics cross-table: the log grouped by a row key (band, call,
// prefix, hour of a day, zone, CQ zone, grid, WPX prefix, entity, county,
// operator or continent) and counted by a column key (points, modes,
// operators or bands), written as the rows of table TMP.
//
// The statistics window reads the log once and hands its records here; the
// rows are grouped in one pass, so a row's records are found without reading
// the log again. The window's waits and its stop button reach the run
// through a small host interface, so tests run it without windows.
//
// Row keys (the row key text, compared in upper case):
//   Band      the log's own bands, in the order of the band table (bands
//             it lacks after them), and "None" for contacts without one
//   Call      one row of the whole log in call order; with the row key text
//             exactly "Call" every contact writes a row of its own
//   Prefix, Entity   the field as stored, in sorted order; spellings that
//             differ only in letter case make one row (the first met names it)
//   Time      the first two characters of Time on each date, in stored order;
//             a row holds the contacts of its own date and hour
//   Zone, CQZone   the log's own zones as numbers ("05" and "5" are zone 5),
//             in number order
//   Cont      the log's own continents (AF, AS, EU, NA, OC, SA first), and
//             "None" for contacts without one
//   Grid      four-character squares (the stored value exactly 4 long),
//             trimmed and upper-cased, in sorted order
//   WPX, Operator   Pref / Operator trimmed and upper-cased (WPX sorted,
//             Operator in stored order)
//   County    the county list's pairs in its order; a contact falls in the
//             row whose county and state equal its County and Prefix
// Other values missing or blank give no key. Every distinct key gets its row.
//
// Column keys (compared exactly): "Pts" (points: one cell, then "Count" and
// "Total" rows), "Mode" and "Band" (the log's own modes, in its one
// vocabulary (logmodes::normal), and its own bands, with "None" for
// contacts without one, at most 24 columns, then the row's total; then
// "Count" and "Total" rows), "Operator" (one column per operator, at most
// 25, then "Total" with its totals written without the leading blank).
// Numbers are written in the program's number text (" 12"). A row key text
// or column key text that is none of these writes nothing. So the Total row
// of Band or Cont rows by Mode or Band columns counts every contact of the
// log.
//
// The Count row's cell of the "Total" column holds the number of row keys
// with at least one contact counted in any column; the Total row's "Total"
// cell holds the contacts counted in all columns. With the Call rows no key
// is counted, so every Count cell is " 0".
#include <QString>
#include <QVariant>
#include <array>
#include <utility>
#include <vector>

namespace statsquery {

// One contact as the query reads it; a field the log lacks or that holds no
// value is Null. date is the Date field as read (a date, or its stored text).
struct Record
{
    QVariant call, prefix, pref, entity, time, date, zone, cqzone, grid, county, op, cont, band, mode, pts;
};

struct Request
{
    QString rowKey;    // the row key box's text
    QString columnKey; // the column key box's text
    std::vector<Record> log; // the contacts in stored order
    // Table County of AWARDS.MDB in county order: county and state.
    std::vector<std::pair<QString, QString>> counties;
};

// The fields a to z of a TMP row; a null text is a field left unset.
using Fields = std::array<QString, 26>;

class Host
{
public:
    virtual ~Host() = default;
    // Lets the window's pending events run.
    virtual void events() = 0;
    // Whether the operator asked the run to stop (Stop Query, Close).
    virtual bool stopRequested() = 0;
    // Shows grid column 0 to 11 under the caption (higher ones: nothing).
    virtual void showColumn(int column, const QString& caption) = 0;
    // Appends one row to TMP.
    virtual void addRow(const Fields& row) = 0;
};

// The fields of table LOG that a run with these keys reads, with the member
// of Record each goes into.
struct LogField
{
    const char* name;
    QVariant Record::*member;
};
std::vector<LogField> fieldsFor(const QString& rowKey, const QString& columnKey);

// Builds the table: the grid's columns, then the rows in order. A stop ends
// the run at the next test, leaving the rows written and no summary rows.
void run(const Request& request, Host& host);

// The row keys the row key text gives for the log, each with the indexes
// of its contacts (in stored order; for Call in call order).
struct Row
{
    QString key;   // for County the county
    QString date;  // Time rows: the date text
    QString state; // County rows: the state
    std::vector<int> records;
};
std::vector<Row> rows(const Request& request);

} // namespace statsquery
