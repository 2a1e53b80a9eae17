#pragma once
// The rules of the spot table window: the statements its buttons list the
// spot table with (fixed pieces, with the boxes' values bound), the age
// bound and its time text, and the RTTY tuning offset.
#include "log/LogOperations.h"

#include <QString>

namespace spottable {

// The three sort buttons.
enum class Sort { Freq, Date, Entity };

// The texts of the window's three boxes.
struct Boxes
{
    QString from;  // Text1, lower frequency, kHz
    QString to;    // Text2, upper frequency, kHz
    QString lag;   // Text3, age in seconds
};

// What the window lists first, newest first.
logops::Query loadStatement();

// A sort button's list. A box counts as filled when its text is not empty.
// The lag box filled: the spots whose time is earlier than the age bound
// (ageBound), within the frequency range when there is one. The frequency
// range compares the frequency's leading number with From and To, and
// counts only when both boxes hold numbers; otherwise there is no range.
// Nothing filled, or no range and no lag: the whole table in the button's
// order.
logops::Query sortStatement(Sort sort, const Boxes& boxes, double utcSecondsOfDay);

// "Insert Blank Line"'s list: the spots whose frequency text lies between
// the From and To texts (compared as text) when both boxes are filled, else
// the whole table, newest first.
logops::Query insertStatement(const Boxes& boxes);

// The age bound: the time of day lag seconds ago (the lag box's leading
// number), where in the first hour of the UTC day the end of the day stands
// for now. Raises error 6 when the lag is too large for a time.
QString ageBound(double utcSecondsOfDay, const QString& lagText);

// Seconds as "hh:mm:ss": whole hours, minutes and seconds (rounded half to
// even first, truncated towards zero, the sign kept on each part), a
// one-character part with a "0" in front (3725 "01:02:05", -5 "00:00:-5").
// Raises error 6 beyond the 32-bit range.
QString ConvertSecs(double seconds);

// The kHz added to a spot's frequency when tuning in RTTY operation, by the
// rig's mode text (trimmed): +1 for "LSB" and "RTTY", -1 for "USB", else 0.
double rttyOffset(const QString& mode);

} // namespace spottable
