#pragma once
// The CSV export of the log: 43 columns in a fixed order, each with the
// title the file gives it, the caption of its box in the export window and
// the field of table LOG it is taken from (by name, since the log keeps its
// fields in its own order). Two columns have no field in the log and are
// written empty.
#include <QString>
#include <QVariant>
#include <array>
#include <functional>
#include <vector>

namespace csvexport {

struct Column
{
    int position;       // 0 to 43; 18 is never exported
    const char* title;  // the column title
    const char* caption;// the box caption (differs only for AntennaHeight)
    const char* field;  // the field of table LOG, nullptr for an empty cell
    int column, row;    // where the box stands in the window
};

// The 43 columns, in ascending position.
const std::vector<Column>& columns();

// The cell text of a value: commas become blanks and double quotes
// apostrophes; Null is empty; a number in the program's number text with a
// blank behind it; a date as MM/DD/YYYY; yes/no as True or False.
QString valueText(const QVariant& value);

// The title line for the ticked positions (the empty last column and CR LF included).
QString titleLine(const std::vector<int>& ticked);

// Writes every record of table LOG of the log into the file, in the order
// the table keeps them. events() runs after every record and may return a
// new set of ticked positions (the window reads its boxes for every record).
// Returns "" when the file was written, else the database's description of
// what went wrong; the file then holds what was written before it.
QString writeLog(const QString& logPath, const QString& csvPath, const std::function<std::vector<int>()>& ticked,
                 const std::function<void()>& events);

} // namespace csvexport
