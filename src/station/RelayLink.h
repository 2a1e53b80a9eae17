#pragma once
// The messages on the relay link between networked stations, and the reader
// that takes the relay's text stream apart.
//
// The relay passes on whatever any station sends, unchecked, so everything
// read here is outside input. The reader takes messages from the head of its
// buffer in arrival order: text before the next known marker is dropped, a
// message runs from its marker to the first ";" after it (the update request
// and the transfer prefix have no terminator). A message longer than
// kMaxMessage is dropped up to the next marker; the buffer never holds more
// than kMaxBuffer characters. A message not complete yet stays in the buffer
// for the next arrival.
//
// The record and delete messages are checked field by field before anything
// is stored: parseRecord and parseDelete give the values or nothing.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace relaylink {

inline constexpr qsizetype kMaxMessage = 8 * 1024;
inline constexpr qsizetype kMaxBuffer = 1024 * 1024;

enum class Kind {
    Stop,           // "//STOP:;"
    Delete,         // "//DELETE://CALL:..^//FREQ:..^//OPERATOR:..^;"
    TransferPrefix, // "//IMUPDATEING:" before a record of a whole-log send
    UpdateRequest,  // "//UPDATE:"
    Record,         // "//DBUPDATE:" ... ";"
    Login,          // "Login:" ... ";"
    LogReply,       // "A0:LOG" ... ";"
    Chat,           // "//MSG:" ... ";"
};

struct Message
{
    Kind kind;
    // From the first character of the marker through the ";" (the marker
    // alone for the two kinds without terminator).
    QString text;
};

class Reader
{
public:
    // Adds received bytes (the link's 8-bit text). What would pass
    // kMaxBuffer is dropped and counted; the link reads at most room() bytes
    // at a time, so nothing is dropped there.
    void append(const QByteArray& bytes);
    // The next complete message from the head of the buffer, or nothing
    // when no complete message waits.
    std::optional<Message> next();
    qsizetype buffered() const { return buffer_.size() - head_; }
    qsizetype room() const { return kMaxBuffer - buffered(); }
    // Messages dropped for their length, and bytes dropped for the buffer
    // bound, since the last call of takeDropped.
    int takeDropped();
    void clear();

private:
    void dropToNextMarker();
    void keepTail();
    void compact();
    // The text not taken yet begins at head_.
    QString buffer_;
    qsizetype head_ = 0;
    int dropped_ = 0;
};

// The texts of a chat line and a record value as they go on the link: ";"
// ends a message and "^" a record part, so both travel as ",".
QString safeValue(const QString& value);

// The chat message of a station.
QString chatMessage(const QString& station, const QString& text);
// The log-in line: "Login:" + station + " " + HH:MM:SS + " " + MM-DD-YYYY + ";".
QString loginMessage(const QString& station, const QDateTime& localNow);

// The 27 parts of a record message (part 0 reduced to "//CALL:" or
// "//Call:" + the call), or nothing when the message is malformed: not 27
// parts, no call lead-in, part 25 without "//PTS:", part 26 neither
// "//DONE:" nor "//LAST:", a value longer than its column, a number that is
// not one, a date that names none.
struct Record
{
    QStringList parts;
    QString call, freq, op;
    bool last = false; // ends "//DONE:": the transfer is over
};
std::optional<Record> parseRecord(const QString& message);

struct Delete
{
    QString call, freq, op;
};
std::optional<Delete> parseDelete(const QString& message);

} // namespace relaylink
