#pragma once
// The rig window's band rules as plain data and functions: band codes and
// edges (taken from the one shared band table, log/Bands.h), the band memory
// slots, the band plan with its licence classes, the VFO dial reading, the
// tuning bar's positions, the band switches' table, the mode commands of a
// mode caption and the tuning knob's direction. The rig window's handlers
// read the panel, call these and write the panel.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

namespace bandplan {

// ---- band codes ----
// The rig window's code of a frequency in kHz: 160, 80, 60, 40, 30, 20, 17,
// 15, 12, 10, 6, 2, 220, 440, 35 (902 MHz), 23 (1240 MHz); 0 outside every band.
int16_t codeOf(double kHz);
// The code of a band name ("20" -> 20, "35" -> 35); 0 for any other text.
int16_t codeOfName(const QString& name);
// The band name of a code ("20"); "" for 0 and unknown codes.
QString nameOf(int16_t code);
struct Edges
{
    double low;
    double high;
};
// The edges of a code's band in kHz; none for 0 and unknown codes.
std::optional<Edges> edgesOf(int16_t code);

// ---- the dial's text ----
// How a frequency stands on screen: kHz with two decimals ("14025.00").
QString dialText(double kHz);
// The screen form of a text that is a plain frequency above 0 (digits with
// at most one decimal point, blanks around them); none for any other text.
std::optional<QString> dialTextOf(const QString& text);
// The screen form of a frequency the operator typed: a number with a decimal
// point below 1000 is in MHz ("3.795" is 3795.00 kHz, "144.3" 144300.00),
// any other number in kHz; none for a text that is no frequency, or one
// above the highest a dial is tuned to.
std::optional<QString> typedDialText(const QString& text);
// The highest frequency typed on a dial, in kHz (300 GHz).
constexpr double HighestTypedKHz = 300e6;

// ---- band memory ----
// The memory slot of a band code (1 to 15), 0 when it has none (23 cm, 0).
int memorySlot(int16_t code);
// True when the dial lies in the range a slot remembers (kHz, ends included).
bool remembers(int slot, double kHz);

// ---- band plan ----
struct Privileges
{
    bool tech = false;
    bool general = false;
    bool advanced = false;
    bool extra = false;
    QString text; // the allocation or sub-band use shown under the dial
    bool operator==(const Privileges&) const = default;
};
// What the panel shows for a dial frequency: the allocation outside the
// amateur bands, or the sub-band use and the four classes' privileges inside.
Privileges privilegesAt(double kHz);

// ---- VFO dial ----
// The analogue VFO dial reading for the dial on a band ("5500 - (dial -
// base)", a plain number with its sign blank); none on the bands without one
// (60, 30, 17, 12, 6, 2 m, 220, 440 and 902 MHz).
std::optional<QString> vfoReading(int16_t code, double dialKHz);
// True when a tuning step also moves the VFO box (the bands with a reading).
bool vfoFollowsSteps(int16_t code);

// ---- tuning bar ----
// The bar counts positions of `factor` kHz above `base` kHz (16-bit).
struct ScrollScale
{
    double base;
    int factor;
};
// Scale of a band code; HF, no band and general coverage count in kHz from 0.
ScrollScale scrollScale(int16_t code);
struct ScrollRange
{
    int max;                  // position of the lower edge
    int min;                  // position of the upper edge
    std::optional<int> value; // position of the dial, when it lies in the band
};
// The bar's range and position for the edges and the dial; none when a
// position does not fit 16 bits.
std::optional<ScrollRange> scrollRange(int16_t code, double low, double high, double dialKHz);
// The dial frequency of a bar position.
double scrollFrequency(int16_t code, int position);

// ---- band switches ----
enum class LastFocus { OwnButton, LargeDisplayButton };
struct BandSwitch
{
    int16_t code;
    const char* name;
    int slot;
    const char* defaultText; // frequency text tuned when the band has no memory
    bool resetsStep;         // moves the dial marker home and sets the step to 0.05 kHz
    const char* vfoDefault;  // VFO box text with no memory; nullptr = left alone
    bool scrollStep;         // sets the tuning bar to the dial in its closing calls
    int closingOrder;        // 1 to 4, see RIGformBand.cpp
    bool stopsOnError;       // the first failing step ends the switch
};
// The switch of a band code; nullptr for codes without one (23, 0).
const BandSwitch* bandSwitch(int16_t code);

// The mode commands a mode caption sends ("XCWW", "XUSB" ...), in order; a
// caption may match several words, or none.
QStringList modeCommands(const QString& modeCaption, bool narrow);

// ---- modes ----
// RTTY is the rig's FSK; Data a sound-card data mode on a sideband (DATA-USB).
enum class RigMode { CW, USB, LSB, FM, AM, RTTY, Data };
// The mode a mode caption names: the first of the words CW, USB, LSB, FM,
// AM, RTTY and DATA found anywhere in it (case counts); none when it holds
// none.
std::optional<RigMode> modeOfCaption(const QString& caption);
// The automatic mode of a band for the dial (kHz): the band's CW segment
// (both edges in it) gives CW, the rest of the band its voice sideband; with
// the RTTY keyer ticked the upper HF bands and 6 m give LSB for "RY"
// wherever the dial lies and USB for "PSK" in the CW segment, the lower HF
// bands LSB for any digital mode. 30 m is always CW, 60 m USB, 2 m FM.
// None for the bands above 2 m and for no band.
std::optional<RigMode> autoMode(int16_t code, double kHz, bool rttyKeyer, const QString& digiMode);
// The log's mode of a contact made in a rig mode caption: "CW" for CW, "RY"
// for RTTY, "PH" for the voice modes (USB, LSB, AM, FM), the log's data
// mode "FT8" for a data mode (the rig window's caller may know the data mode
// better); "" when the caption names no mode.
QString contactModeOf(const QString& caption);
// The rig mode a spot's comment names, for a spot at kHz: USB, LSB, CW,
// AM, FM and RTTY by their words; SSB and phone as the band's voice sideband
// (LSB below 10 MHz but on 60 m); the sound-card data modes (FT8, FT4, PSK
// ...) as Data, which tunes the rig's data mode on USB; SSTV as USB. None
// when the comment names no mode.
std::optional<RigMode> modeOfSpot(const QString& comment, double kHz);
// The TS-520's dial offset box for a mode caption: "-1.5" with USB in it,
// "1.5" with LSB, "0" with CW (tested in that order, the last match
// winning); none when it names none of them.
std::optional<QString> ts520Offset(const QString& caption);

// ---- tuning knob ----
// The direction a drag chooses: 0 none yet, 1 down, 2 up. x against the last
// step's x, y against the knob's middle line 735.
int16_t knobDirection(double x, int16_t lastX, double y);

} // namespace bandplan
