#pragma once
// The rules of the log grid and the off-time grid, apart from the widgets:
// which LOG field each grid column shows, writing one edited cell into its
// record, the texts of the lock report, the row echo and the spoken row, the
// call-first mark, the record number fix-ups of a row change, the off-time
// row check, and the look-up of an edited record for the networked stations.
#include "log/LogOperations.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <optional>

class QAbstractItemModel;

namespace platform {
class Recordset;
}

namespace gridedit {

// The log grid's columns, by the place the handlers address them with: the
// caption and the LOG field shown there.
struct Column
{
    const char* caption;
    const char* field;
};
constexpr int kColumnCount = 36;
const std::array<Column, kColumnCount>& logColumns();

// Grid columns the handlers read.
constexpr int kNr = 0, kBand = 1, kFreq = 2, kCall = 4, kOperator = 20;

// The model column that shows the field of a grid column (fields compared
// without regard to case); -1 when the model has no such field.
int modelColumn(const QAbstractItemModel& model, int gridColumn);
// The text of a grid column in a row of the model ("" when the row or field
// is missing).
QString cellText(const QAbstractItemModel& model, int row, int gridColumn);

// Writes one value into field `field` (its place in the recordset) of the
// record at `position` and stores the record at once. A text for a date field
// is read as a date (the empty text is today's UTC date). On any failure the
// edit is cancelled, so the record keeps its stored value, and the error is
// raised.
void writeCell(platform::Recordset& rs, int position, int field, const QVariant& value, const QDate& todayUtc);

// Adds a record holding the one value and stores it at once; on failure
// nothing is added and the error is raised.
void addRecord(platform::Recordset& rs, int field, const QVariant& value, const QDate& todayUtc);

// The message of a refused cell edit: "Error 8 " + number + " " + description
// and the advice.
QString lockReport(int number, const QString& description);

// The spoken row of a right click: "Serial 12, Frequency = 14025, Call sign = DL1ABC".
QString rowSentence(const QString& nr, const QString& freq, const QString& call);
// The echo line of a row: the trimmed texts joined by single blanks.
QString rowEcho(const QStringList& cells);

// A release of the mouse in the call column of a row with a call, while an
// entry is under way, marks the call to go before the next message, unless
// the F3 message sends the call itself (case respected).
bool marksCallFirst(int column, bool entryActive, const QString& call, const QString& f3Message);

// Row change: the number a row shows ("0" becomes "1"; anything else as it
// is).
std::optional<QString> fixedNr(const QString& nr);

// The check of an off-time row (cells 0 Op, 1 Start Date, 2 Start Time,
// 3 End Date, 4 End Time): the first failing test's message and column.
struct OffTimeProblem
{
    QString message;
    int column = 0;
};
std::optional<OffTimeProblem> checkOffTimeRow(const QStringList& cells);

// The record of the log that an edit of the grid changed, found by its call,
// frequency and operator (the values bound, never pasted into the SQL).
logops::Query editedRecord(const QString& call, const QString& freq, const QString& op);

// One record as the networked stations receive it: the prefix, then
// "//DBUPDATE://Call:" ... "//PTS:" points "^" end mark "^;". A ";" or "^" in
// a value travels as ",".
QString recordMessage(const platform::Recordset& rs, const QString& prefix = QString(),
                      const QString& endMark = QStringLiteral("//DONE:"));

} // namespace gridedit
