#pragma once
// The message macro tags: the operator writes every message (F-key texts,
// phrases, run and search-and-pounce messages) as text with tags in angle
// brackets. Value tags ("<CALL>", "<MYCALL>", "<COUNT>" ...) become values
// known only at sending time, "<F>" name "</F>" becomes a text file's
// contents, and the sender pairs ("<CW>", "<V>", "<S>", "<P>") are checked and
// left in place for the sender that acts on them.
//
// expandTags works on plain values (TagValues), so the main window only
// gathers them; clearTags strips the sender pairs for the routes that cannot
// use them. Tags compare exactly, letter case included.
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace sending {

// Everything the expansion reads, gathered by the caller at sending time.
struct TagValues
{
    QString currentCall;      // the last call typed on the entry screen
    QString callBeingEntered; // the call of the contact being entered (empty: none)
    QString ownCall, ownGrid, ownCounty, ownState, ownFirstName;
    int gridLength = 4;       // locator characters the contest uses
    QString ownCqZone, ownItuZone, antenna, antennaHeight;
    QString workedFirstName;  // from the call-book look-up
    QString report;           // the entry screen's report field
    QString contactCount;     // the highest number of the open log: the serial sent is one above it
    QString clockCaption;     // the main window's UTC clock, "hh:mm:ss"
    QString gridCall;         // the log grid's current row: column 4 (call)
    QString gridColumn7;      //   column 7
    QString gridColumn10;     //   column 10
    QString f6Message;        // the F6 message of the message set
    QString contestName;      // the active contest's name
    // The contest's sent exchange as its Cabrillo file gives it
    // (cabrillofile::sentStation): "<SECTION>" the section, "<PREC>" the
    // Sweepstakes precedence, "<SENTn>" what the entry's categories give as
    // the exchange sent in entry column n ("(serial number)" sends the
    // serial as "<ZCOUNT>" does); "a|b", of which at least one side is a
    // tag, sends a in the USA or Canada (northAmerican) and b elsewhere.
    QString section, precedence;
    QHash<int, QString> sent;
    bool northAmerican = false;
    bool synthOn = false;     // the synthesiser route is ticked
    bool rttyOn = false;      // the RTTY route is ticked
    bool phonetic = false;    // spoken forms use the phonetic alphabet
    // The message goes out as key notation for another program: every
    // inserted value is escaped so that it is typed as written.
    bool forKeyNotation = false;
    // Lines of a text file of the "<F>" pair, or nothing when it cannot be read.
    std::function<std::optional<QStringList>(const QString&)> readTextFile;
    // A random number 0 <= r < 1 for "<RNDTXT>"; reseeded per occurrence by the caller.
    std::function<double()> random;
};

struct TagResult
{
    // The expanded text, trimmed; empty after a failure.
    QString text;
    // The failure message to show; empty when the expansion worked.
    QString error;
    // The serial number "<COUNT>" or "<ZCOUNT>" gave, or 0 when neither occurred.
    double sentSerial = 0;
};

// The accepted tag spellings (value tags and both halves of each pair).
const QStringList& acceptedTags();

TagResult expandTags(const QString& message, const TagValues& values);

// True when the message sends a part of the contest's sent exchange that
// the station values of its Cabrillo file give (TagValues::section,
// precedence, sent, northAmerican), so that the caller gathers them.
bool usesContestExchange(const QString& message);

// Removes the sender pairs with what they enclose (and the one character
// after each pair), then any remaining bare tag; "?" becomes "AGAIN". Writes
// the stripped text back into `text` (except for "?") and returns it.
QString clearTags(QString& text);

// The given text written so that the desktop's key notation types it as it
// stands: each of + ^ % ~ ( ) { } [ ] is enclosed in braces.
QString escapeKeyNotation(const QString& text);

// The contest whose "<SUFIX>" inserts the previous contact's exchange: its
// name holds this given name.
inline constexpr const char* kSuffixRelayContestKey = "STEW";

} // namespace sending
