#pragma once
// The keyer panel's rules: which route boxes, input boxes and mode option a
// change ticks, unticks or selects, what the change writes to the mode column
// and the keyer output mode, and when the paddle input timer runs. The rules
// work on a plain snapshot of the panel; the main window copies its controls
// in, runs one handler and shows the result. A change made by a rule runs the
// changed box's own handler at once, nested, and only when the state really
// changes, exactly as a change made by the operator would.
#include <QByteArray>
#include <QString>
#include <QStringList>

class QWidget;
#include <array>
#include <optional>
#include <cstdint>

namespace keyerpanel {

enum Box : int {
    CwKey,      // "CW Keyer"
    RttyKeyer,  // "Digi/RY"
    VoiceKeyer, // "Voice Keyer"
    VSynth,     // "Synth Keyer"
    PcSpkr,     // "PC Speaker" of the keyer panel
    SpeakerYN,  // "PC Speaker" of the CW practice panel
    Paddle,     // "Use Paddle"
    SKey,       // "Straight Key"
    Practice,   // practice boxes of the simulator: the panel only unticks them
    Qrn,
    Pileup,
    UseP0,      // "Use Phonetics with Synth "
    UseP1,      // "F": stay on top
    UseP2,      // "Send CW" mirrors
    UseP3,      // "Send RTTY" mirrors
    UseP4,
    UseP5,
    BoxCount
};

// The mode options.
enum Option : int { OptionNone = -1, OptionCw = 0, OptionPhone = 1, OptionDigital = 2 };

struct PanelState
{
    std::array<int, BoxCount> box{};
    int option = OptionNone;
    // The mode column of the contact being entered, and the digital mode box.
    QString modeColumn;
    QString digiMode;
    // The operator call field, its caption and "Show Only Operator Calls" were made visible.
    bool operatorShown = false;
    int16_t keyerOutputMode = 0;
    // The paddle input timer and its busy mark.
    bool inputTimerRunning = false;
    bool paddleTimerBusy = false;
    // Read-only flags: a contest set-up is being applied; a new contest is
    // being set up; the speech set-up window is open.
    bool setupLoading = false;
    bool newContestPending = false;
    bool speechSetupOpen = false;
    // Set when a rule asks for the speech set-up window to be shown.
    bool showSpeechSetup = false;
};

class Panel
{
public:
    explicit Panel(PanelState& state) : s_(state) {}
    // Sets a box from code: runs its handler when the state changes.
    void set(Box b, int value);
    // Selects an option from code: runs its Click when the selection changes.
    void select(int option);
    // The Click handler of a box whose new state is already in the snapshot.
    void click(Box b);
    // The option group's Click (the option just selected) and mouse release.
    void optionClick(int option);
    void optionMouseUp();

private:
    bool on(Box b) const { return s_.box[b] == 1; }
    void showOperator();
    void cwKeyClick();
    void rttyKeyerClick();
    void voiceKeyerClick();
    void vSynthClick();
    void speakerYNClick();
    void paddleClick();
    void sKeyClick();
    PanelState& s_;
};

// Speech echo of a press on a box: the state the press is about to produce,
// or with the right button the present state. Empty for boxes that speak nothing.
QString echoText(Box b, bool ticked, bool rightButton);
// The right-button echo of an option: its name and whether it is selected.
QString optionEchoText(int option, bool selected);
// Mouse-over hints: the tool tip (empty for none) and the large-print label.
QString toolTip(Box b);
QString hintLabel(Box b);
QString optionToolTip(int option);
QString optionHintLabel(int option);

// ---- Paddle and straight-key input ----
// The keying library's poll code for one tick of the input timer: from the
// parallel port when one is set (1 or 2; any other value polls nothing), else
// from the COM port; 0 when nothing is polled.
int16_t pollCode(int16_t lptPort, int16_t comPort, bool paddle, bool straightKey);
// The keying speed of a poll: the speed box's number, kept inside the speed
// range, so an empty or zero box never reaches the keying library as 0.
int16_t pollSpeed(const QString& speedBoxText);
inline constexpr int16_t kMinSpeed = 5;
inline constexpr int16_t kMaxSpeed = 50;
// Whether a playing practice tone must stop at this time of day (seconds
// since midnight): when its deadline has come, and always before 20 s.
bool practiceToneEnds(double deadline, double now);

// ---- CW speed and tone twins ----
// The speed and tone sliders and boxes of the keyer panel, the memo pad and
// the practice tab. A slider refuses a value outside its range, and setting a
// slider to the value it holds changes nothing: that ends the cascades in
// which the speed sliders set one another.
struct Slider
{
    int min = 0;
    int max = 0;
    int value = 0;
};
struct TwinsState
{
    Slider hScroll1{5, 50, 24}; // keyer panel speed
    Slider vScroll1{5, 50, 24}; // memo pad speed
    Slider vScroll2{5, 50, 24}; // practice tab speed
    Slider hScroll3{300, 800, 700}; // keyer panel tone
    Slider vScroll3{400, 800, 600}; // practice tab tone
    QString cwSpeed, cwSpeed1, cwSpeed2;
    QString sendTone, sendTone2;
    // The keyer panel's speed slider changed: the rig window's slider and the
    // keyer window follow it. The keyer panel's tone slider changed: the
    // entry screen's local CW audio takes the new tone.
    bool keyerPanelSpeedChanged = false;
    bool keyerPanelToneChanged = false;
    // What the changes said (while speech is on) and the last large-print hint.
    QStringList spoken;
    QString hint;
};
enum SliderId { HScroll1, VScroll1, VScroll2, HScroll3, VScroll3 };
class Twins
{
public:
    explicit Twins(TwinsState& state) : s_(state) {}
    // Sets a slider from code or by the operator: refused outside its
    // range, nothing when unchanged, else its change handling runs.
    void set(SliderId id, int value);
    // The change handling of a slider whose new value is already in the state.
    void changed(SliderId id);

private:
    Slider& slider(SliderId id);
    void writeSpeed(int value);
    TwinsState& s_;
};

// The speed and tone boxes: what a right click speaks, whether the box then
// pauses (disabled for one second), the tool tip and the large-print hint
// (each followed by the box's text, except the tool tip).
enum SpeedBoxId : int { CwSpeedBox, CwSpeed1Box, CwSpeed2Box, SendToneBox, SendTone2Box };
struct SpeedBoxTexts
{
    QString spoken;
    bool pause = false;
    QString toolTip;
    QString hint;
};
SpeedBoxTexts speedBoxTexts(int box);

// The practice tone's playback rate (samples a second) at a side-tone pitch
// given as the tone box's text.
int practiceToneRate(const QString& toneText);

// The speed command for the keyer when the keyer panel's speed box changes.
// The WinKey's: 0x02 and the speed as one byte (text that is no number gives 0).
QByteArray winKeySpeedCommand(const QString& speedText);
// The outside FT2000RC server's two texts, each sent on its own.
QStringList remoteServerSpeedTexts(const QString& speedText);
// The echo message to the remote rig station, from a client.
QString rigLinkSpeedMessage(const QString& memoSpeedText);
// The keyer port number of a keyer-port entry (its 4th and 5th characters);
// 9 when that reads as 0.
int keyerPortOfEntry(const QString& entry);
enum class SpeedRoute { None, WinKeyPort, RemoteServer, RigLinkEcho };
// Where a speed change goes: a client of a remote rig station that is not the
// FT2000RC server echoes it on the link; otherwise a WinKey gets it on the
// open keyer port, or the FT2000RC server over the connected link.
SpeedRoute speedRoute(bool linkClient, bool remoteServer, bool winKeyDevice, bool keyerPortOpen, bool linkConnected);

// ---- Keyer panel commands ----
// A program to start: its file, its argument list (never a shell command
// line) and its working folder.
struct Launch
{
    QString program;
    QStringList arguments;
    QString folder;
};
// The decoder program, started with no arguments in the program folder
// `folder`: the one beside the station program's own executable (in
// `programFolder`) first, else the one in the program folder (file names
// compared without regard to case); nothing when neither is there.
std::optional<Launch> decoderLaunch(const QString& folder, const QString& programFolder = QString());
inline constexpr const char* kDecoderProgram = "quenodel";
// The number that a text begins with: its leading decimal digits after any
// blanks, 0 when it begins with none.
long long leadingNumber(const QString& text);

// The right-click echo of a box that pauses: the box is disabled while its
// text is spoken and for one second on the monotonic clock, events running
// meanwhile (also across midnight), then enabled again with the focus.
void echoWithPause(QWidget* box, const QString& text);

} // namespace keyerpanel
