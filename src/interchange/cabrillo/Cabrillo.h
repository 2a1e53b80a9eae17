#pragma once
// The Cabrillo 3.0 file as this program writes it: a header of tags from
// the contest record, the station settings and the claimed score, the
// operators and off-times of the log, the soapbox lines, one "QSO:" line per
// valid contact laid out by the contest's column template, and
// "END-OF-LOG:". Every line ends with CR LF.
//
// This file builds the lines. It knows nothing of files, windows or
// databases: the contest record and the log record come as field readers,
// so the window's run, the tests and the benchmarks drive it alike.
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <functional>

namespace cabrillo {

// A record's value by field name (without regard to case); an invalid
// QVariant when the record has no such field.
using FieldReader = std::function<QVariant(const QString& name)>;

// One column of the QSO line template: where its value comes from and the
// width it is aligned to. A value longer than the width is never cut: the
// column grows, since fields are told apart by the blank between them.
struct Column
{
    QString source; // keyword, "<TAG>", "@fixed text", "Blank" or a log field name
    int width = 0;
};

struct Template
{
    bool countPresent = false; // NumCols holds a value
    int count = 0;             // columns used, 0 when none
    std::array<Column, 20> columns;
    QString power;             // the text of the source "Power"
};

// The template of a contest record. A column count that holds no value,
// or one beyond a 16-bit number, leaves countPresent false.
Template templateOf(const FieldReader& contest);

// The first source of the used columns that holds a "<" tag the writer does
// not know, or "" when every source is usable.
QString unknownTag(const Template& t);

// The station values the template's tags stand for.
struct Station
{
    QString call;
    QString firstName;
    QString county;
    QString grid;
    QString state;
    QString cqZone;
    QString ituZone;
    int gridLength = 4;
    QString digiMode; // the word of RTTY contacts, "RY" when empty
};

// Field values as they go into a QSO line.
QString frequencyValue(const QString& storedKHz); // whole kHz: "14025.50" gives "14025"
QString modeValue(const QString& storedMode, const QString& digiMode); // CW, PH, FM, RY or DG
QString dateValue(const QVariant& storedDate);    // yyyy-mm-dd, "" for none
QString timeValue(const QString& storedTime);     // hhmm, "" for none
QString numberValue(const QVariant& nr);          // at least three digits: 7 gives 007

// The report a contact of the mode gets when it was logged without one:
// "59" for phone, "599" for the others.
QString defaultReport(const QString& storedMode);

// The text a column gives a contact, before it is placed in its width; a
// column of the frequency is right-aligned (rightAlign may be nullptr).
QString columnValue(const FieldReader& contact, const Column& column, const Template& t, const Station& s,
                    bool* rightAlign);

// The exchange a contact's QSO line carries besides the reports and the
// serial numbers: the columns between the own call and the worked call
// (sent) and after the worked call (received), joined by blanks.
struct Exchange
{
    QString sent;
    QString received;
};
Exchange exchangeOf(const FieldReader& contact, const Template& t, const Station& s);
// True when the template sends the contact's number (a serial contest).
bool sendsSerial(const Template& t);

// The outcome of one contact.
struct Line
{
    bool written = false; // false: the contact gives no line
    QString text;         // without its line end
};

// The line of one contact. `cqwwRtty` applies the CQ WW RTTY rule: column 12
// (the state or province) is kept only when column 11 (the zone) is 3 to 5,
// else it reads "DX". Call with a template whose unknownTag() is "".
Line qsoLine(const FieldReader& contact, const Template& t, const Station& s, bool cqwwRtty);

// What the header is made of.
struct HeaderInput
{
    FieldReader contest;     // the contest record
    QString ownCall;
    QString firstName, lastName;
    std::array<QString, 4> address; // the address settings 1 to 4
    QString totalScore;      // the main window's score caption
    QStringList categories;  // the CATEGORY- lines of the entry
    QString location;        // LOCATION: the section, state or "DX"; "" for none
};

// Header lines from "START-OF-LOG: 3.0" to the last address line.
QStringList headerLines(const HeaderInput& in);

// Adds an operator to the list unless the very same entry is in it.
void addOperator(QStringList& operators, const QString& name);
// The operators line: the log's operators, else the record's `Operators`
// text, else the own call; "" for no line.
QString operatorsLine(const QStringList& logOperators, const QString& recordOperators, const QString& ownCall = {});
// One "OFFTIME: " line: start and end as yyyy-mm-dd hhmm; "" when the
// record does not hold two dates.
QString offtimeLine(const QVariant& startDate, const QString& startTime, const QVariant& endDate,
                    const QString& endTime);
// The "SOAPBOX: " lines of the record.
QStringList soapboxLines(const FieldReader& contest);

} // namespace cabrillo
