#pragma once
// The band of a logged frequency and the main window's contact counters
// (this hour's contacts and rate per band row, the contest's contacts per
// band row, and this hour's total and rate), as plain rules over the texts
// of those boxes so that they can be checked without windows.
#include <QString>
#include <QVariant>
#include <array>
#include <cstdint>

namespace entryband {

// The band of a frequency in kHz, through the program's one band table: a
// number, a frequency text such as "14000.00" or a log field. A null value
// lies in no band. notNumber (when given) is set when the value is a text
// that is empty or no number, which the caller reports.
QString bandOfFrequency(const QVariant& kHz, bool* notNumber = nullptr);

// The counter row of a band: "160" 0, "80" 1, "40" 2, "20" 3, "15" 4; every
// other band, and no band, shares row 5 with 10 m.
int counterRow(const QString& band);

// The texts of the counter boxes: hourly[row] "count/rate", totals[row] a
// plain count, hourTotal "count/rate".
struct CounterBoxes
{
    std::array<QString, 6> hourly;
    std::array<QString, 6> totals;
    QString hourTotal;
};

// A count of the hour with its rate per hour, "count/rate", both whole
// numbers (the rate rounded); the rate is 0 while no time of the hour has
// passed.
QString countAndRate(double count, double elapsedMinutes);

// Counts one contact on the band (back: takes one back) at the UTC clock
// text "hh:mm:ss", and gives every band row that has a count its rate of
// this moment. The rate is measured from rateStartMinute, which moves to the
// current minute when the clock is below it (a missed top of the hour).
// While rescanning the hourly rows stay as they are; the hour's total is
// still rewritten. A count never goes below zero, and no rate is given for
// a time at or before the start of the measured hour (the rate shows 0).
void countContact(CounterBoxes& boxes, int16_t& rateStartMinute, const QString& band, const QString& utc, bool back,
                  bool rescanning);

} // namespace entryband
