#pragma once
// From one ADIF record to the values an import uses (ImportedQso), by a
// profile: which tags the import reads, which of two tags filling one value
// wins, and the conversions every import shares. Every value starts empty
// for each record: nothing carries over from the record before.
//
// Shared conversions:
//  - calls, modes, exchanges, prefixes, zones and the other codes in upper
//    case (the log keeps them so, and the imports compare them so); names,
//    places, addresses, counties and comments as the file holds them;
//  - FREQ is in MHz: `freq` is the frequency in kHz ("14.0745" gives
//    "14074.5") and `band` the band it lies in (bands::bandOf); a BAND tag
//    whose name the band table knows ("20M", "70CM") replaces that band;
//  - MODE and SUBMODE give the log's mode (logmodes::fromAdif: SSB is
//    "PH", RTTY "RY", MFSK with FT4 "FT4");
//  - QSO_DATE YYYYMMDD gives `date`; TIME_ON HHMMSS gives "HH:MM:SS" and
//    HHMM "HH:MM";
//  - QTH holding "@" (as older versions wrote it) gives the QTH before it
//    and the address after it (at most 1024 characters); otherwise ADDRESS
//    is the address, and a QTH over 40 characters without one gives its
//    first 40 characters as the address and the rest as the QTH;
//  - CNTY holding "," keeps the text after the first comma (at most 255);
//  - the entity: APP_QVK_ENTITY, else ENTITY (older files); "CT", "ON",
//    "OH", "HI", "OK", "PA", "TN" get a trailing "_", as the country table
//    writes them; DXCC is kept as the entity's number;
//  - CQZ over CQZONE, ITUZ over ZONE (older files), as numbers ("05" is 5);
//  - PFX is the call's WPX prefix; STX, STX_STRING and SRX_STRING are kept
//    as the serial and exchange texts sent and received;
//  - COMMENT over NOTES; PREFIX, then STATE, then ARRL_SECT, then
//    APP_QVK_PREFIX; APP_N1MM_POINTS, POINTS, APP_QVK_POINTS; POWER,
//    TX_PWR, APP_QVK_POWER (the later one of each list wins when present,
//    also with an empty value);
//  - QSL_SENT and QSL_RCVD: set only when the tag is there ("Y" is true, a
//    verified "V" too); an R, Q or I is kept as the mark's status;
//    LOTW_QSL_RCVD is kept as its letter.
//
// The special import pairs of the import window name a tag ("<APP_X:", the
// "<" and ":" may be left out) and the log field that receives its value;
// a pair whose tag is not in the record, or whose field is empty or
// "Blank", takes no part.
#include "interchange/adif/AdifReader.h"

#include <QDate>
#include <QString>
#include <array>
#include <memory>
#include <optional>
#include <span>

namespace adif {

struct Profile
{
    // CLASS fills Info and gives the contact 2 points (the full import).
    bool classIsInfo = false;
    // APP_JS8CALL_OP and APP_FT8_OP replace OP (the full import).
    bool appOperatorTags = false;
    // The last OPERATOR of a record counts, kept apart from OP (the full
    // import); otherwise the first.
    bool lastOperator = false;
    // OPERATOR replaces OP in `op` (the new-records import).
    bool operatorReplacesOp = false;
};

// The full import (the file and network import).
inline constexpr Profile FullImport{true, true, true, false};
// The import that may add only records the log lacks.
inline constexpr Profile NewRecordsImport{false, false, false, true};
// The QSL update: it uses the call, date, mode, band, QSL flags and pairs.
inline constexpr Profile QslUpdate{false, false, false, false};

struct ImportPair
{
    QString lookFor; // "<APP_N1MM_EXCHANGE1:"
    QString column;  // a field of LOG
};
using ImportPairs = std::array<ImportPair, 6>;

// The value a pair found in a record and the field it goes to.
struct PairValue
{
    QString column;
    QString value;
};

struct ImportedQso
{
    QString call;               // control characters kept: a call with one is refused by name
    QString cont;
    QString notes;              // NOTES or COMMENT
    std::array<QString, 6> info; // APP_QVK_INFO (or CLASS), APP_QVK_INFO1 .. 5
    QString srx;
    QString points;             // POINTS, APP_N1MM_POINTS, or "2" for CLASS
    QString antenna;
    QString antennaHeight;
    std::optional<bool> qslSent; // absent when the record has no QSL_SENT
    std::optional<bool> qslRcvd;
    QString qslSentStatus;      // R, Q or I; "" for Y and N
    QString qslRcvdStatus;      // R or I
    QString lotwRcvd;           // LOTW_QSL_RCVD: Y, N, R or I
    QString sentNr;             // STX
    QString sentExchange;       // STX_STRING
    QString rcvdExchange;       // SRX_STRING
    QString dxcc;               // DXCC
    QString pfx;                // PFX: the call's WPX prefix
    QString freq;               // kHz
    bool badFrequency = false; // FREQ given but no frequency: freq and band stay empty
    QString band;               // the log's band name ("20", "440")
    QString mode;               // the log's mode of MODE and SUBMODE
    QString submode;
    QDate date;                 // invalid when missing or not a date
    QString time;               // HH:MM(:SS), or the value when not HHMM(SS)
    QString name;
    QString qth;
    QString address;
    QString hisRst;             // RST_SENT
    QString myRst;              // RST_RCVD
    QString prefix;             // PREFIX, STATE or ARRL_SECT
    QString entity;
    QString power;
    QString county;
    QString iota;
    QString zone;
    QString grid;
    QString cqZone;
    QString exchange1;          // APP_N1MM_EXCHANGE1
    QString op;                 // the logging operator, as the profile decides
    QString operatorTag;        // OPERATOR alone (first or last, by the profile)
    std::array<std::optional<PairValue>, 6> pairs;
    // The fields the log has no place for, as ADIF text in the order of the
    // file ("<TIME_OFF:4>1410<NAME_INTL:6>..."), values as read: the export
    // gives them back. A sideband (SUBMODE USB or LSB) is kept here, as the
    // log's mode holds phone as phone.
    QString kept;
};

// The log fields the special pair lists of the import and export windows
// offer, in their order ("Blank" names none; "Power" stands twice, as the
// lists always had it).
std::span<const char* const> pairFieldChoices();

ImportedQso readQso(const ReadRecord& record, const Profile& profile, const ImportPairs& pairs = {});

struct QsoMemo;

// Reads the records of one input one after another by a profile, as
// readQso does. A file repeats many short values from record to record
// (band, mode, reports, the operator): each is converted once and its text
// shared by the records that repeat it.
class QsoReader
{
public:
    explicit QsoReader(const Profile& profile);
    ~QsoReader();
    QsoReader(const QsoReader&) = delete;
    QsoReader& operator=(const QsoReader&) = delete;

    ImportedQso read(const ReadRecord& record, const ImportPairs& pairs = {});

private:
    Profile profile_;
    std::unique_ptr<QsoMemo> memo_;
};

// The field name a pair's look-for text names ("<app_x:" gives "APP_X"),
// "" when it names none.
QString pairTagName(const QString& lookFor);

// A frequency in MHz as kHz text ("14.074" gives "14074", ".4755" gives
// "475.5"); "" when the text does not begin with a number.
QString megahertzToKilohertz(const QString& mhz);
// The same for a FREQ value, which must be a number as a whole and a radio
// frequency (above 0, at most 300 GHz): "" for "abc", "14.07x" or
// "99999999999".
QString frequencyKilohertz(const QString& mhz);
// The text without control characters (line breaks and tabs kept when
// asked, for notes and addresses).
QString withoutControls(const QString& text, bool keepLineBreaks);

} // namespace adif
