#pragma once
// The ADIF file as this program writes it: a header of two lines
// ("Kestrion (QVK)", "<EOH>"), then one line per contact holding its fields
// back to back in a fixed order and ending in "<EOR>", every line ended by
// CR LF, the text in the program's 8-bit code page. A field is
// "<NAME:count>value"; the count is the number of bytes the value takes in
// the file, so a character the code page lacks (written as "?") counts one.
//
// This file turns one log record into its line. It knows nothing of files,
// windows or databases: the record comes as a field reader, the look-ups
// (entity number, long county name, country tests) as functions, so the
// export run, the tests and the benchmarks drive it alike.
#include <QDate>
#include <QString>
#include <QVariant>
#include <array>
#include <functional>

namespace adif {

// The two header lines, each ended by CR LF.
inline constexpr const char* Header = "Kestrion (QVK)\r\n<EOH>\r\n";

// "<" + name + ":" + count + ">" + value.
QString field(QStringView name, const QString& value);
// The same under an opening the operator typed ("<APP_N1MM_POINTS:").
QString fieldAfterOpening(const QString& opening, const QString& value);
// True for an opening "<" + a field name + ":" (the name a letter, then
// letters, digits and "_").
bool isFieldOpening(const QString& opening);

// The log's band name as an ADIF band: "20" gives "20M"; the four bands
// ADIF names by wavelength in centimetres or 1.25 m get those names.
QString bandName(const QString& logBand);
// The log's mode as an ADIF mode: "PH" gives "SSB", "RY" "RTTY", "PSK"
// "PSK31"; other modes as stored (trimmed).
QString modeName(const QString& logMode);
// YYYYMMDD of a stored date, "" for a missing or invalid one.
QString dateValue(const QVariant& storedDate);
// HHMM of a stored time ("14:05", "9:30:12" or "0930"), "" when the text
// holds no time of day.
QString timeValue(const QString& storedTime);
// A frequency text in kHz as MHz ("14025.5" gives "14.0255", "475" ".475").
QString frequencyValue(const QString& kHzText);

// One user pair of the export window: a log field and the opening it goes
// out under.
struct UserPair
{
    QString field;   // as the chooser shows it; "" or "Blank": none
    QString opening; // "<APP_N1MM_POINTS:"
    bool active() const;
};

struct Options
{
    bool qslOnly = false;    // only contacts marked for QSL
    bool modeOnly = false;   // only contacts whose mode holds modeEquals
    QString modeEquals;
    QDate start;             // invalid: no limit
    QDate end;
    bool longCounty = false; // county abbreviation to long name
    bool infoSerial = false; // Info holds the received serial
    QString operatorFilter;  // "" : every operator
    std::array<UserPair, 6> pairs;
    QString contestUpper;    // the active contest's name, upper case
};

// What the record needs from outside.
struct Lookups
{
    // The DXCC number of a Prefix value ("" when not found).
    std::function<QString(const QString& prefix)> dxccOf;
    // The long county name of a call and QTH (either may be Null), "".
    std::function<QString(const QVariant& call, const QVariant& qth)> longCountyOf;
    // Country tests of a call.
    std::function<bool(const QString& call)> isUs;
    std::function<bool(const QString& call)> isCanada;
};

// The log fields the writer reads (besides those the user pairs name).
enum class Field
{
    Address,
    Antenna,
    AntennaHeight,
    Band,
    CQzone,
    Call,
    Cont,
    Contest,
    County,
    Date,
    Entity,
    Freq,
    Grid,
    Info4,
    Info5,
    Invalid,
    NPrefix,
    NR,
    Operator,
    PTS,
    Pref,
    Prefix,
    QSL,
    QSLSent,
    QTH,
    Time,
    Zone,
    HisRST,
    Info,
    Info1,
    Info2,
    Info3,
    Memo,
    Mode,
    MyRST,
    Name,
    Power
};
inline constexpr size_t FieldCount = size_t(Field::Power) + 1;
// The field's name in the log.
const char* fieldName(Field f);

// A record of the log. Null (an invalid QVariant) stands for a Null value
// and for a field the log lacks; names compare without regard to case.
class Record
{
public:
    virtual ~Record() = default;
    virtual QVariant value(Field f) const = 0;
    virtual QVariant value(const QString& name) const = 0;
};

enum class Outcome
{
    Written,  // line holds the record
    Skipped,  // left out by the window's filters
    NoDate,   // would be written, but has no date
};

struct Built
{
    Outcome outcome = Outcome::Skipped;
    QString line; // the record's fields and "<EOR>", without the line end
};

Built buildRecord(const Record& record, const Options& options, const Lookups& lookups);

} // namespace adif
