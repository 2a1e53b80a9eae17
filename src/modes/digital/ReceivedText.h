#pragma once
// The rules of the digital-mode window's received text: which characters go
// where, the transmit marker lines, the gathering of spoken sentences and the
// recognition of calls for the call list. Plain functions over the window's
// state; the window (QVKVARIF) supplies the look-ups and acts on the results.
#include <QString>
#include <QStringList>
#include <QTime>
#include <cstdint>
#include <functional>

namespace rxtext {

// What the received-text event does with one character of a channel.
// `previous` is the channel's character before it: a line feed after a
// carriage return belongs to that line break, a line feed alone (as fldigi
// ends its lines) is a line break of its own.
enum class Route { Ignore, Backspace, Add, LineBreak };
Route route(int16_t channel, const QString& character, const QString& previous = QString());

// "\r\n<TX 14:03:07>\r\n" (or RX) for a switch between transmit and receive.
QString markerLine(bool transmitting, const QTime& now);

// The receive windows keep this many lines; older ones go.
constexpr int kRxLines = 5000;

// Height of the call list in twips for its number of entries.
int listHeight(int entries);

// ---- Spoken sentences ----
struct TalkState
{
    QString& line;    // text gathered for speaking, upper-cased
    QString& word;    // the word being gathered, as received
    bool& pending;    // the line is due at the next flush point
};
struct TalkHost
{
    bool transmitting = false; // BtnTX down
    bool voiceIdle = true;     // the speech window's Speak button is enabled
    int signalToNoise = 99;    // S/N of channel 0, rounded
    QString selectedCall;      // the call selected in the call list
    // The speakable spelling of a call with the phonetic alphabet forced.
    std::function<QString(const QString&)> spell;
    // Lets pending events run (the flush yields before each test).
    std::function<void()> yield;
};
struct TalkOutcome
{
    bool flushed = false;
    bool speak = false;     // write `sentence` into the speak box
    QString sentence;
    bool lineBreak = false; // add a line break to receive window 0
};
// One character of channel 0 while Talk is down. The character may be
// replaced (":" by ". " while receiving, control characters by "."); the
// later steps of the received-text routine use the replaced text.
TalkOutcome talkStep(QString& character, TalkState state, const TalkHost& host);

// ---- Call recognition ----
struct CallHost
{
    // "Yes" when the master call database holds the call, "No" when not,
    // empty after an error.
    std::function<QString(const QString&)> findIt;
    // True when the call-book knows the call; may be empty (no call-book).
    std::function<bool(const QString&)> callbook;
    QString lastListCall;
    QString ownCall;
};
// One upper-cased character of channel 0 (a carriage return alone): gathers
// the candidate in callWord and adds recognised calls to the bottom of list,
// which then holds at most nine entries.
void collectCall(QString& callWord, QStringList& list, const QString& character, const CallHost& host);

} // namespace rxtext
