#pragma once
// The Cabrillo 3.0 file as this program writes it: a header of tags from
// the contest record, the station settings and the claimed score, the
// operators and off-times of the log, the soapbox lines, one "QSO:" line per
// valid contact laid out by the contest's column template (and, in log
// order among them, one "QTC:" line per QTC passed), and "END-OF-LOG:".
// Every line ends with CR LF.
//
// This file builds the lines. It knows nothing of files, windows or
// databases: the contest record and the log record come as field readers,
// so the window's run, the tests and the benchmarks drive it alike.
#include <QDate>
#include <QHash>
#include <QList>
#include <QMap>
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
//
// A source of two alternatives, "a|b", gives `a` for a station in the USA or
// Canada and `b` for any other ("<STATE>|<CQZONE>": W/VE stations send their
// state, the others their zone).
struct Column
{
    QString source; // keyword, "<TAG>", "@fixed text", "Blank", "a|b" or a log field name
    int width = 0;
};

// An exchange column of the contest: the LOG field the entry writes it to
// and its heading ("CQzone", "CQ Zone"); `number` is the entry column (7,
// 10, 11 or 12).
struct ExchangeColumn
{
    int number = 0;
    QString field;
    QString label;
};

// Whether a station sends nothing in an exchange by the contest's rules (a
// station outside Germany sends no DOK in the DARC 10m-Contest): given the
// LOG field that keeps the exchange ("Info") and the contact, whether the
// worked station sends nothing there, or with own the own station (the
// contact is then not read).
// held: the text the file would carry there ("" for none).
using SendsNothing = std::function<bool(const QString& field, bool own, const FieldReader& contact, const QString& held)>;

struct Template
{
    bool countPresent = false; // NumCols holds a value
    int count = 0;             // columns used, 0 when none
    std::array<Column, 20> columns;
    QString power;             // the text of the source "Power"
    QList<ExchangeColumn> exchange; // the contest's exchange columns 7, 10, 11, 12 that have a field
    // The exchanges a station sends nothing in: their columns stay blank in
    // their widths and the line is written. Empty: every station sends all.
    SendsNothing sendsNothing = {};
};

// The template of a contest record. A column count that holds no value,
// or one beyond a 16-bit number, leaves countPresent false.
Template templateOf(const FieldReader& contest);

// The first source of the used columns that holds a "<" tag the writer does
// not know, or "" when every source is usable.
QString unknownTag(const Template& t);

// The tags of the exchange a station sends, besides those of the station
// settings: "<SENT7>", "<SENT10>", "<SENT11>" and "<SENT12>" stand for what
// the operator gave as the exchange sent in that entry column (the contest's
// Cabrillo answers); "<PREC>" is the Sweepstakes precedence of the entry's
// categories; "<SECTION>" the ARRL or RAC section of the contest set-up,
// else the station's (its state where that is a section of its own).
// The answer of a sent exchange that stands for the contact's own serial
// number.
inline constexpr const char* SerialAnswer = "(serial number)";
// The entry columns whose sent exchange the template asks of the operator,
// in template order.
QList<int> sentColumns(const Template& t);
// The answer tag of the sent exchange of an entry column ("SENT11").
QString sentTag(int column);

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
    bool northAmerican = false; // in the USA or Canada: the first of "a|b"
    QString section;    // <SECTION>
    QString precedence; // <PREC>
    QHash<int, QString> sent; // <SENTn> by entry column
};

// The Sweepstakes precedence of the categories of an entry (by tag:
// "CATEGORY-POWER" ...): M multi-op, S school club, U assisted, Q QRP, A low
// and B high power.
QString precedenceOf(const QMap<QString, QString>& categories);

// Field values as they go into a QSO line.
// Whole kHz below 30 MHz ("14025.50" gives "14025"); above it the band as
// the Cabrillo QSO line names it ("144200" gives "144", "1296000" "1.2G").
QString frequencyValue(const QString& storedKHz);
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
    // The columns that came out empty (a field the contact lacks, an own
    // value not set), but for those whose station sends nothing there
    // (Template::sendsNothing): their checker would read the fields after
    // them in the wrong places. Named as the operator knows them ("CQ Zone").
    QStringList missing;
};

// The line of one contact. `cqwwRtty` applies the CQ WW RTTY rule: column 12
// (the state or province) is kept only when column 11 (the zone) is 3 to 5,
// else it reads "DX". Call with a template whose unknownTag() is "".
Line qsoLine(const FieldReader& contact, const Template& t, const Station& s, bool cqwwRtty);

// The line of one row of a QTC series (the WAE contest), laid out as the
// sponsor's template has it:
//   QTC: freq mo date time <received by> <series>/<count> <sent by> <time> <call> <serial>
// freq, mode, date and time of the series' traffic; the station that
// received the QTC (the row's user3) and the one that sent it (its Call);
// the header as "003/10"; the reported contact's time, call and serial
// number (myRST, info2, info3). A row marked invalid gives no line;
// `missing` names the parts a row lacks.
Line qtcLine(const FieldReader& row, const QString& digiMode);

// The own values the template sends that are not set, each as the operator
// sets it ("your CQ zone (station settings)"); empty when all are set. An
// exchange the own station sends nothing in by the rules is none of them.
QStringList missingOwnValues(const Template& t, const Station& s);

// The modes of the contacts of a log, as their QSO lines give them.
struct ModeCounts
{
    int cw = 0, phone = 0, fm = 0, rtty = 0, digital = 0;
    void add(const QString& cabrilloMode); // CW, PH, FM, RY or DG
    int total() const { return cw + phone + fm + rtty + digital; }
};
// The Cabrillo mode category of the contacts: "CW", "SSB", "FM", "RTTY" or
// "DIGI" when they are all of one, "MIXED" otherwise, "" for none.
QString categoryMode(const ModeCounts& counts);
// The contest name of a log: a contest whose sponsor names one identifier
// per mode ("CQ-WW-CW", "CQ-WW-SSB") takes the one of the mode most of its
// contacts were made in; any other keeps the name it is set up with.
QString contestIdentifier(const QString& setUp, const ModeCounts& counts);
// The one mode a contest name stands for ("CQ-WW-SSB" gives "SSB",
// "ARRL-RR-DIG" "DIGI"), "" for a contest of several modes.
QString modeOfIdentifier(const QString& identifier);

// What the header is made of.
struct HeaderInput
{
    FieldReader contest;     // the contest record
    QString contestName;     // CONTEST:, "" for the record's ContestName
    QString ownCall;
    QString firstName, lastName;
    std::array<QString, 4> address; // the address settings 1 to 4
    // The parts of the address the settings keep apart (the town, the state
    // or province, the postal code) and the country of the own call; a line
    // each where given.
    QString city, stateProvince, postalCode, country;
    QString totalScore;      // the main window's score caption
    QStringList categories;  // the CATEGORY- lines of the entry
    QString location;        // LOCATION: the section, state or "DX"; "" for none
};

// Header lines from "START-OF-LOG: 3.0" to the last address line
// ("ADDRESS-COUNTRY: ").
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
