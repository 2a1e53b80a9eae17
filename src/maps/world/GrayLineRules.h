#pragma once
// The gray line of the world map: two columns of 22 bars, the sunrise and
// the sunset side of the boundary between day and night. Each column is
// placed by timing: from the sunrise (sunset) at 40 north, 0 east it moves
// 7.114583 twips a minute away from x 5250 (a day is the 10245 twips between
// 435 and 10680, where it wraps); the bars are then bent row by row by a
// tilt that follows the month, and a bar shows only inside the outline of
// the world picture. Plain arithmetic; the window places its bars from it.
#include <QDate>
#include <QString>
#include <array>
#include <optional>

namespace grayline {

// The widths of bars 0 to 50 (twips).
std::array<double, 51> barWidths();

// A date text month first ("06/21/2024"); nothing for one that is no date.
std::optional<QDate> parseDate(const QString& dateText);

// The month's offset (twips) and tilt (twips a row, its sign already
// turned for March to September), by month and day.
struct MonthBend
{
    int offset;
    double tilt;
};
MonthBend monthBend(int month, int day);

// Summer as the bars lean: the date text, compared as text, lies from
// "03/20/yy" to "09/22/yy" with yy its own last two characters.
bool summer(const QString& dateText);

// Where a column starts: x stepped from 5250 towards the given minute of the
// sun time, from the chosen minute of the day; one step at least when they
// are equal and the step is to the left.
double columnStart(int sunMinute, int chosenMinute);

struct Bar
{
    double left = 0;
    double top = 0;
    bool visible = false;
};
struct Drawing
{
    QString sunTimes;          // "h:mm,h:mm" at 40 north, 0 east, one hour added
    std::array<Bar, 45> bars{}; // 1 to 22 sunrise, 23 to 44 sunset; 0 unused
};
// The drawing for a date text (month first) and a time text ("HH:MM" or
// "HH:MM:SS", seconds ignored); nothing when the date is no date or the sun
// times cannot be had.
std::optional<Drawing> draw(const QString& dateText, const QString& timeText);

} // namespace grayline
