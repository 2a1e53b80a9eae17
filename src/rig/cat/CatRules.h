#pragma once
// The rules that turn a rig definition's command templates into the text the
// rig is sent: on/off template halves, the template filler (reply field,
// blanks, bus address, slider values, AGC and meter templates, the "+"
// split), the frequency digits of the set-frequency templates, the option
// bytes of the Yaesu memory-write commands, the FT2000RC framing and the byte
// helpers. Plain functions over plain inputs: the rig window (RIGformCat.cpp)
// gathers the panel's state into these structs and acts on the results.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <utility>
#include <vector>

namespace CatRules {

// A template with a "/" has an on half (before the first "/") and an off half
// (after it, at most 255 characters, further "/" included); one without "/"
// is sent whole every time.
struct OnOff
{
    bool twoForm = false;
    QString on;
    QString off;
};
OnOff splitOnOff(const QString& templ);

// The leading decimal number of a text (blanks skipped, 0 when none), rounded
// half to even.
int leadingNumber(const QString& text);

// One picture slider's value and bounds.
struct Slider
{
    double value = 0;
    double max = 0;
    double min = 0;
};

// What the filler reads of the rig definition and the panel.
struct FillInput
{
    QString name;    // the command name in force (after a function key's rewrite)
    QString rigType; // family as stored
    QString rigName;
    bool sendAsHex = false;
    QString address; // the bus address of the current rig number ("" when none)
    std::array<QString, 6> agc;      // 1..5
    std::array<QString, 7> meter;    // 1..6
    std::array<QString, 10> function; // 1..9, for the reply kind of XFN1..XFN8
    std::array<Slider, 18> sliders;  // 1..17
    int filterScroll = 0;            // the filter scroll bar's value
};

// What the filler writes besides the parts: the reply field the reader cuts
// the answer with, the kind of answer awaited, the transmit meter and the
// notch latch. Values not touched by a text keep what they held.
struct FillState
{
    int replyStart = 0;
    int replyLength = 0;
    int replyTotal = 0;
    QString expectedReply;
    QString meterNumber = QStringLiteral("0");
    bool notchSigned = false;
};

// Fills a working text: one part, or two when it holds "+" (the second at
// most 10 characters). Each part has its bus address filled.
QStringList fillTemplate(const QString& working, const FillInput& in, FillState& state);

// The value text of one slider placeholder ("<AFGAIN>" ... "<SLIDER15>") put
// into the text; the text unchanged when it does not hold it.
QString fillSliderPlaceholder(const QString& text, const QString& placeholder, const FillInput& in,
                              FillState& state);

// ---- frequency set commands ----
struct FreqInput
{
    QString templ;   // SetFreq or Meter7, blanks removed
    double khz = 0;  // the frequency to set
    QString rigType;
    bool revData = false;
    QString address;
};
// The digits for a placeholder of the given width (8, 9, 10 or 11): the count
// of Hz (of 10 Hz for the Yaesu family, but for "<FREQ9>") padded with zeros
// in front, pair-reversed for RevData. No value when the count does not fit.
std::optional<QString> freqDigits(double khz, int width, bool yaesu, bool revData);
// The template with its address and frequency placeholders filled; no value
// for a frequency that is not above 0 or that a placeholder cannot hold.
std::optional<QString> fillFreqTemplate(const FreqInput& in);
// The hex text of a filled template as it goes to a byte rig: for the
// Ten-Tec family the two command bytes, the frequency in Hz as a 32-bit
// big-endian number and 0D; for the others the text itself.
QString freqHexCommand(const QString& filled, const QString& rigType);

// The Ten-Tec Pegasus tuning command: "N" (receive) or "T" (transmit), the
// coarse, fine and BFO factors high byte first, and a carriage return.
QByteArray pegasusTuning(double khz, const QString& mode, bool transmit);
// The Pegasus start-up block sent before its first tuning command.
QByteArray pegasusStartup();

// ---- bytes ----
inline int HiByte(int32_t value) { return (value >> 8) & 255; }
inline int LoByte(int32_t value) { return value & 255; }
// Elements 1..4: bytes 0..3 of the value as two upper-case hex digits ("00"
// for a zero byte); all "00" for a value of 0 or less. Element 0 stays empty.
std::array<QString, 5> byteArrayFromDec(int32_t value);
// Hex text to bytes two characters at a time from the left, each pair through
// SoundMeter::HexToBytes (a pair it gives no value for adds nothing).
QByteArray hexTextToBytes(const QString& hex, const QString& rigType);

// ---- option bytes of the Yaesu memory-write commands ----
struct OptionPanel
{
    bool userKey7 = false;  // CandyButton1(4)
    bool receive = false;   // CandyButton1(12)
    bool fnKey6 = false;    // Command7
    bool bandKey = false;   // CandyButton1(6)
    bool slider2 = false;   // CandyButton1(22)
    bool userKey8 = false;  // Command42
    double fnKey6Colour = 0;
    double onColour = 0;
    double offColour = 0;
    QString meterCaption;   // Label7(6)
    int bandCode = 0;
    QString vfoBText;
};
struct OptionResult
{
    QString command;
    std::vector<std::pair<QString, double>> lamps; // lamp reports in order
};
OptionResult setBits(const QString& command, const QString& source, const OptionPanel& panel);

// ---- link texts ----
// The pieces sent to an FT2000RC server: "A0:" + each ";"-ended piece + CR
// LF ("TX1;"/"TX0;" left last become "MX1;"/"MX0;"); text after the last ";"
// is dropped.
QStringList ft2000rcPieces(const QString& output);
// A slider value as the link writes it: at most seven significant digits, no
// zero before the decimal point (12.5, -3, .5).
QString linkNumber(double value);

} // namespace CatRules
