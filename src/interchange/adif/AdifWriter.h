#pragma once
// The ADIF file as this program writes it, by ADIF 3.1.4: a header (a first
// line of text, then ADIF_VER, PROGRAMID, PROGRAMVERSION and
// CREATED_TIMESTAMP, then "<EOH>"), then one line per contact holding its
// fields back to back and ending in "<EOR>", every line ended by CR LF. A
// field is "<NAME:count>value". The file is ASCII, as ADIF keeps .ADI files:
// a reader that counts the value's bytes and one that counts its characters
// read the same value. Text beyond ASCII goes out in its ASCII form
// (AsciiText.h: "Łukasz" as "Lukasz"), while the log keeps it as it was; the
// international fields (NAME_INTL ...) an import kept are left out.
//
// Fields carry ADIF's names and forms: CQZ and ITUZ, DXCC as the entity's
// number from the country table, MODE with SUBMODE by ADIF's mode table,
// STATE for US states and Canadian provinces, SRX and STX for the serial
// numbers, SRX_STRING and STX_STRING for other exchanges, TX_PWR, the QSL
// and LoTW marks as stored. What only this program needs back travels as
// application fields APP_QVK_... (the exchange texts, the multiplier, the
// entity code, the points), which its own import reads.
//
// This file turns one log record into its line. It knows nothing of files,
// windows or databases: the record comes as a field reader, the look-ups
// (entity number and name, long county name, country tests, the contest's
// exchange) as functions, so the export run, the tests and the benchmarks
// drive it alike.
#include <QByteArray>
#include <QByteArrayView>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <array>
#include <functional>

namespace adif {

// The program's name in the file: PROGRAMID, and the APP_QVK_ fields.
inline constexpr const char* ProgramId = "QVK";
// The import's note, among the fields it keeps with a record, of a value it
// looked up in place of a field the file did not carry: this opening and
// the field's name ("APP_QVK_LOOKED_UP_GRIDSQUARE"), the value looked up.
// While the record still holds that value, the export leaves the field out:
// a locator placed at the entity's centre is no station's locator, and a
// frequency taken from the band is nobody's frequency. The note itself is
// never written out.
inline constexpr const char* LookedUpPrefix = "APP_QVK_LOOKED_UP_";
// The header lines, each ended by CR LF, for a file made at `created` (UTC).
QByteArray header(const QDateTime& created);

// "<" + name + ":" + count + ">" + value; the count in bytes of the UTF-8
// value (the form the import keeps fields in with a record).
QString field(QStringView name, const QString& value);
// The field of the value's ASCII form under an opening the operator typed
// ("<APP_N1MM_POINTS:").
QString fieldAfterOpening(const QString& opening, const QString& value);
// True for an opening "<" + a field name + ":" (the name a letter, then
// letters, digits and "_").
bool isFieldOpening(const QString& opening);

// The log's band name as an ADIF band: "20" gives "20M"; the four bands
// ADIF names by wavelength in centimetres or 1.25 m get those names.
QString bandName(const QString& logBand);
// YYYYMMDD of a stored date, "" for a missing or invalid one.
QString dateValue(const QVariant& storedDate);
// HHMM of a stored time ("14:05", "0930"), HHMMSS where it holds seconds
// ("9:30:12" gives "093012"); "" when the text holds no time of day.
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
    QString contestUpper;    // the log's contest's name, upper case ("" for a log of no contest)
    // The active contest exchanges serial numbers: a contact without a
    // stored sent number went out with its number in the log (STX = NR).
    bool sendsSerial = false;
};

class Record;

// An entity as the country table knows it.
struct EntityInfo
{
    QString dxcc; // the DXCC entity number ("291"), "" when not known
    QString name; // the entity's name
};

// What the record needs from outside.
struct Lookups
{
    // The entity of a contact: by its stored entity code, else by its call.
    std::function<EntityInfo(const QString& entity, const QString& call)> entityOf;
    // The contest identifier of a contact of the log's contest ("CQ-WW-SSB"
    // for a phone contact of CQ World Wide), "" when the log's contest has
    // none; unset outside a contest. The contest lookups are asked only for
    // a contact logged in the contest: a contact of the Daily Log page
    // (DailyLog set) was made outside it and carries no contest fields.
    std::function<QString(const Record&)> contestId;
    // The exchange the contest's QSO line gives a contact, sent and
    // received, without reports and serial numbers ("" for none).
    std::function<QString(const Record& record)> sentExchange;
    std::function<QString(const Record& record)> receivedExchange;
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
    AdifFields,
    Antenna,
    AntennaHeight,
    Band,
    CQzone,
    Call,
    Cont,
    Contest,
    Count,
    County,
    DailyLog,
    Date,
    Entity,
    Freq,
    Grid,
    Info4,
    Info5,
    Invalid,
    LotwQslRDate,
    LotwRcvd,
    NPrefix,
    NR,
    Operator,
    PTS,
    Pref,
    Prefix,
    QSL,
    QSLSent,
    QslRDate,
    QslRcvdStatus,
    QslSentStatus,
    QTH,
    RcvdExch,
    SentExch,
    SentNr,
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
    // The field's value as text, "" for Null; a record that holds its
    // values gives it without copying the value.
    virtual QString text(Field f) const;
    // The UTF-8 bytes of a text field as the record stores them (a null
    // view for Null, an empty one for an empty text), valid while the
    // record is being read; false where the record has no such bytes to
    // give, and the writer takes text() instead.
    virtual bool storedText(Field f, QByteArrayView& utf8) const;
    // A yes/no field as set (a non-zero number, a number text not zero);
    // false for Null.
    virtual bool flag(Field f) const;
    // The day of a date field (an invalid date for Null or a value that
    // holds no date), as the value gives it; a record that keeps its dates
    // in their stored text reads the day from that.
    virtual QDate date(Field f) const;
    // A field's value as a number, converted as its value converts to
    // one; false for Null.
    virtual bool number(Field f, double& n) const;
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
    // The record's fields and "<EOR>" as the file gets them (UTF-8),
    // without the line end.
    QByteArray line;
};

Built buildRecord(const Record& record, const Options& options, const Lookups& lookups);
// The same line appended to `out` when the record is written; `out` is
// left as it was otherwise (and when reading the record throws).
Outcome appendRecord(QByteArray& out, const Record& record, const Options& options, const Lookups& lookups);

} // namespace adif
