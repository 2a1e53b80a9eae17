#pragma once
// The rig's replies decoded into the panel. One call of the reply reader
// hands the bytes it collected to readReply, which keeps them in RcvBuffer
// (hex text, two characters a byte, for rigs whose definition sends hex) and
// runs the family decoders over it: Ten-Tec, Icom CI-V, Yaesu binary records,
// then the ";"-ended text answers of Kenwood and the newer Yaesu rigs, and
// the end steps that trim the buffer.
//
// The decoders read the rig definition in use (RigDef) and the request state
// the sender left (ExpectedReply, PendingRequestTag, the reply layout), and
// write into a ReplyPanel: a small model of the panel controls they touch.
// The rig window fills the model from its controls before the call and puts
// it back afterwards, so the decoders run without any window. Every read at a
// fixed position stays inside the buffer: a cut or garbled reply changes
// nothing.
#include <QByteArray>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace RigReplies {

struct ScrollValue
{
    int min = 0;
    int max = 0;
    int value = 0;
    bool written = false;
};

struct ReplyPanel
{
    // Lamps by control name ("Shape2", "Shape29", "XmitDot1" ...): shown or
    // hidden. The window fills the ones the decoders read; the decoders set
    // the ones they switch.
    QMap<QString, bool> lamps;
    // Buttons lit (true) or unlit, by control name ("Command21",
    // "CandyButton1(8)"); only the ones a reply switched.
    QMap<QString, bool> buttons;
    // The scroll bars a reply may move, by control name ("AFGain",
    // "VScroll1(2)"), with their range as the panel holds it.
    QMap<QString, ScrollValue> bars;
    bool lockEnabled = true;   // Command41 takes the Icom lock bit
    QString meterChoice;       // Label7(6): the transmit meter chosen

    // The dial text last written (always as a value read from the rig) and
    // how many writes there were in the call.
    std::optional<QString> dial;
    int dialWrites = 0;
    std::optional<QString> vfoB;      // VFOBText
    std::optional<QString> mode;      // the caption of Mode
    std::optional<int> gauge;         // Gauge1
    std::optional<QString> clarifier; // Text4
    std::optional<QString> antenna;   // Text7
    std::optional<int> barMarkerLeft; // Shape5 shown at this Left (twips)
    QList<int> sliderRedraws;         // picture sliders to redraw
    QList<QPair<QString, QString>> echoes; // (control, value) for the link clients
    int powerPresses = 0;             // presses of the power button asked for
    bool powerOnPress = false;        // the first of them answers a power-on reply
    QStringList commands;             // logical commands to send afterwards

    bool lamp(const QString& name) const { return lamps.value(name, false); }
    void setLamp(const QString& name, bool shown) { lamps[name] = shown; }
    void light(const QString& button, bool lit) { buttons[button] = lit; }
    void writeDial(const QString& text)
    {
        dial = text;
        ++dialWrites;
    }
};

// Decodes one call's input: RcvBuffer takes it (rebuilt as hex text for hex
// rigs, appended for text rigs), the split and VFO marks of a hex reply are
// read, nothing is decoded while QuietTicks runs, and the family decoders and
// the end steps run. RcvBuffer keeps only an unfinished text answer.
void readReply(const QByteArray& input, ReplyPanel& panel);

// The text answers' frequency field: "FA"/"FB" followed by its digits up to
// the ";". Eight or nine digits are a Yaesu answer, eleven a Kenwood one; the
// kHz text with its decimal point. Empty when the length does not tell.
QString frequencyFieldKhz(const QString& digits);

// The mode caption of a Kenwood mode digit ("1" " LSB" ... "6" "RTTY"); empty
// for any other character.
QString modeOfDigit(QChar c);

// The mode caption of the field of a mode answer ("MD" + field + ";"): one
// Kenwood digit, or a Yaesu receiver digit and mode digit ("02" " USB");
// empty for a field that names no mode the panel knows. The sound-card data
// modes (a Yaesu's DATA-LSB and DATA-USB, the newer Kenwoods' data letters)
// read "DATA"; the rigs' own FSK modes "RTTY".
QString modeOfAnswer(const QString& field);

// True when a rig's RTTY button (its definition's RTTY command) puts the rig
// into a sound-card data mode on a sideband (DATA-USB, USB with data on, a
// DIG mode) rather than into its own FSK: FT-991A "MD0C;", TS-590SG
// "MD2;DA1;", K3 "MD6;DT0;", IC-7300's command 26 with a data byte,
// FT-817's DIG. False for the TS-2000's FSK "MD6;" and a rig without one.
bool rttyButtonIsData(const QString& rigType, const QString& rtty);

// True when the bytes read from a rig of binary answers hold a whole answer:
// as many bytes as the last request's answer has (`replyHexLength` hex
// characters, 0 when not known), a CI-V frame's end (FD) from an Icom, a
// carriage return from a Ten-Tec. A rig of text answers ends each with ";".
bool binaryAnswerComplete(const QByteArray& input, int replyHexLength);

// A hex text of at most 12 characters as a number; 0 for a longer one. A
// character that is not a hex digit counts as 0.
double ConvertDec(const QString& hex);
// Four bytes as hex texts, most significant first, as one number.
double GetDecFromBCD(const QString& b1, const QString& b2, const QString& b3, const QString& b4);
// Bytes as hex text, two upper-case digits a byte.
QString hexText(const QByteArray& bytes);

// The FT2000RC client's input: the server's text is searched for IF answers;
// each one of the lengths the server sends (38, 27 or 3) is cut out and added
// to `passOn` (for the emulated rig port), and what remains is decoded. With
// Force Net Polling the first IF answer alone is decoded. An IF answer of any
// other length ends the call with nothing decoded (an empty result).
QString ft2000rcInput(QString& serverText, bool forcePoll, QStringList& passOn);

// The start-up string of a Kenwood-style rig cut into its commands, each up
// to and including its ";"; text after the last ";" is not a command.
QStringList startupCommands(const QString& us7);
// The start-up string of a hex rig as the 5-byte commands written one by one:
// chunks of 10 hex characters (a shorter rest is not sent), each turned into
// bytes in order, or from its last pair to its first when `reversed`; bytes
// left over beyond a multiple of five are dropped. `adjust` may rewrite each
// chunk first (the option-bit builder).
QList<QByteArray> startupBlocks(const QString& us7, bool reversed, const std::function<QString(const QString&)>& adjust);

} // namespace RigReplies
