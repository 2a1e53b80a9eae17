#pragma once
// The client's reader of the rig link: what the remote rig server sends is
// text made of messages (a name, then for most a payload ended by "@@"),
// arriving in arbitrary pieces. The interpreter keeps the text that is not
// complete yet, takes every complete message out of it and hands them back
// in the order the rig window applies them. It touches no window: the rig
// window applies each message to its panel (RIGformLink.cpp).
//
// Order. The messages are applied in passes: pass p applies the p-th
// message of each kind, the kinds in a fixed order (power answer, frequency,
// mixer list, antenna, slider reset, slider, the lamp and state names, the
// sound-device tick and list, spectrum text, error, mode, lamp colour,
// spectrum text again, echo). So "//Group3" followed by "//ScreenC" applies
// "//ScreenC" first, and two slider messages move their sliders one pass
// apart. Every frequency message goes in the first pass, in the order they
// stand.
//
// Extent. A payload message runs through the first "@@" after its name and
// waits while that has not come; a bare name is its own length; a list
// ("MIX//", "RTX//") runs to the next message name or the end of the text;
// "//Ant" takes the one digit after it; "CHECKED//" takes "10" or one digit
// and waits for its digit. Text that belongs to no message (an unknown word,
// noise) is dropped, except a tail that may be the start of a name still
// arriving. What is kept never exceeds MaxBuffer characters: the oldest
// text goes first.
#include <QString>
#include <vector>

namespace riglink {

enum class Kind {
    Power,    // "PS1;": the remote rig switched on
    Freq,     // "//Freq" + kHz + "@@"
    Mixer,    // "MIX//" + device names, each followed by ","
    Ant,      // "//Ant" + digit (value: the digit, empty when none came)
    Adjustem, // "//Adjustem": the level sliders to 0
    Slider,   // "//Slider" + name + "*" + value + "@@"
    Bare,     // a lamp or state name (name: the whole name)
    Checked,  // "CHECKED//" + 0..10 (value: the code)
    RtxList,  // "RTX//" + device names
    Rich,     // "//RICH" + text + "," + position + "@@"
    Err,      // "//ERR" + text + "@@"
    Mode,     // "//Mode" + caption + "@@"
    Lamp,     // "//~" + name + "," + value + "@@"
    Echo,     // "//^" + name + "," + value + "@@"
    Ignored,  // "//WINB", "//SendC", "//SendChar1", "Invalid port number"
};

struct Message
{
    Kind kind = Kind::Ignored;
    QString name;   // Bare: the name; Slider, Lamp, Echo: the control name
    QString value;  // the payload, or its value part
    QStringList items; // Mixer, RtxList: the pieces up to the first empty one
    int pass = 0;
    qsizetype at = 0; // where it stood in the buffer
    QString source; // the message's text as it stood in the buffer
};

class Interpreter
{
public:
    static constexpr qsizetype MaxBuffer = 64 * 1024;

    // Adds arrived text at the end.
    void append(const QString& text);
    // Takes every complete message out of the buffer, in the order of
    // application (Message::pass rising). What stays is an incomplete
    // message or the possible start of a name.
    std::vector<Message> take();
    // Puts back messages that were not applied (their texts, in the order
    // given) in front of what is kept.
    void putBack(const std::vector<Message>& messages);
    const QString& buffer() const { return buffer_; }
    void clear() { buffer_.clear(); }

private:
    QString buffer_;
};

// The serial code of "CHECKED//" + code: 0 to 10, -1 for anything else.
int checkedCode(const QString& code);
// A frequency from the link reaches the dial only when it reads as one:
// digits with at most one point, at most 12 characters, above 0.
bool isLinkFrequency(const QString& text);
// A mode caption from the link: 1 to 10 printable characters.
bool isModeCaption(const QString& text);
// An error text as shown: the server's "Invalid port number" taken out, at
// most 200 characters. Empty means no box.
QString errorText(const QString& text);
// The slider number of "Slider(1)" to "Slider(16)"; 0 for any other name.
int sliderNumber(const QString& name);
// A value held to lo..hi (unchanged when lo is not below hi).
double clampTo(double value, double lo, double hi);

// The FT2000RC client's text handling (the server's own line protocol).
namespace ft {
// Removes every "A0:" prefix; the rest of the text stays whole.
QString stripPrefixes(QString text);
// The dial text of an "IF" answer (eleven digits of hertz after "IF", the
// first taken as "0") or of an "AF" answer (the same, first kept): kHz with
// two decimals, "00014250.00". Empty when the answer is not there or not a
// frequency above 0.
QString ifFrequency(const QString& text, const QString& tag);
// The dial text of an "FA" or "FB" answer: the digits up to ";", eight of
// them taken as eleven with "000" in front. Empty as above.
QString faFrequency(const QString& text, const QString& tag);
// The text holds one of the answer markers the log-in phase looks at.
bool hasMarker(const QString& text);
} // namespace ft

} // namespace riglink
