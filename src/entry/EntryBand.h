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

// Contacts counted one after another at one clock text, each as
// countContact counts it, the boxes' texts made once at the end: the boxes
// are read as numbers once and their texts written only by writeTo.
class ContactCounter
{
public:
    ContactCounter(const CounterBoxes& boxes, const QString& utc);
    void count(int16_t& rateStartMinute, const QString& band, bool back, bool rescanning);
    // The boxes as countContact would have left them; a box that no count
    // wrote keeps its text.
    void writeTo(CounterBoxes& boxes) const;

private:
    // A box's number as its text reads, and the count and elapsed minutes
    // its text was last made of.
    struct Box
    {
        double value = 0;
        bool empty = true;
        bool written = false;
        double count = 0, minutes = 0;
    };
    double minute_, second_;
    std::array<Box, 6> hourly_, totals_;
    Box hourTotal_;
};

} // namespace entryband
