#pragma once
// Dates and times of the log. A contact's Date is stored as a date value (the
// database layer keeps it in ISO form); everywhere a date meets text - the
// entry fields, the clock label, the network message, the rescue file - it
// goes through these helpers. Texts come as M/D/YYYY or MM/DD/YYYY (the
// program's own form) or as YYYY-MM-DD; times as H:M or H:M:S.
#include <QDate>
#include <QString>
#include <QTime>
#include <QVariant>

namespace logdate {

// The date a text names, or an invalid date when it names none (empty,
// blanks, an impossible day). Blanks around the text are ignored.
QDate parseDate(const QString& text);

// The program's text form of a date: MM/DD/YYYY; "" for an invalid date.
QString dateText(const QDate& date);
// The text form of a time of day: HH:MM:SS (HH:MM without the seconds), as
// the log stores it; "" for an invalid time.
QString timeText(const QTime& time, bool seconds = true);
// The same for a value read from a date field (Null gives "").
QString dateText(const QVariant& fieldValue);

// The value to store in a date field for an entered date text: the date
// itself, today's UTC date when the text is empty or blank, and error 3421
// (type conversion) when the text is not a date.
QVariant storedDate(const QString& text, const QDate& todayUtc);

// The time a text names (H:M or H:M:S, each part one or two digits), or an
// invalid time.
QTime parseTime(const QString& text);

// The stored form of an entered time: H:M becomes HH:MM and H:M:S becomes
// HH:MM:SS, so that times sort as text; any other text is kept as it is.
QString storedTime(const QString& text);

} // namespace logdate
