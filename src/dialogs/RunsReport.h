#pragma once
// The rules of the Runs report: a run is an unbroken series of contacts by
// one operator within one clock hour of one date. The walk takes the log in
// date and time order and gives one line per run with its rate, then the
// operators' totals. The window gathers the records and shows the text.
#include <QString>
#include <functional>
#include <vector>

namespace runs {

// One record of the log, as the walk reads it.
struct Record
{
    QString date;     // the date as text; two characters or fewer mark a record before the log's start
    QString time;     // hh:mm:ss
    QString freq;     // kHz, as stored
    QString op;       // the operator, blanks trimmed; compared exactly
    double pts = 0;   // 0 marks a duplicate contact
};

// Contacts over minutes as the report shows them: rounded to 4 decimals,
// times 60, cut after the first decimal (a zero becomes "1"). The last run of
// the log shows a whole number. A run of 0 minutes is rated over one minute.
QString rateText(int contacts, double minutes, bool lastRun);

// The whole report text (run lines, the blank line, "TOTAL Active Hours" and
// the operators' lines). line() gets each run line as soon as it is known,
// and may let events run.
QString report(const std::vector<Record>& records, bool includeDupes,
               const std::function<void(const QString&)>& line = {});

} // namespace runs
