#pragma once
// The entry screen's keyboard dispatcher and its call sender, as rules over
// the program-wide entry and sending flags. Everything they do to windows,
// senders and sounds goes through KeyHost, so that tests drive every key
// with a recording host; InpScreen::formkeydown binds the real windows.
#include "sending/SendingState.h"

#include <QString>

namespace entrykeys {

// Key codes the dispatcher handles (virtual-key codes; 213 is Shift+Enter
// as the entry fields recode it).
enum Key : int {
    Enter = 13,
    Esc = 27,
    Space = 32,
    PageUp = 33,
    PageDown = 34,
    Left = 37,
    Up = 38,
    Right = 39,
    Down = 40,
    Insert = 45,
    F1 = 112,
    F2 = 113,
    F3 = 114,
    F4 = 115,
    F5 = 116,
    F6 = 117,
    F7 = 118,
    F8 = 119,
    F9 = 120,
    F10 = 121,
    F11 = 122,
    F12 = 123,
    ScrollLock = 145,
    Minus = 189,
    ShiftEnter = 213,
    OpenBracket = 219,
    CloseBracket = 221,
    Quote = 222,
};
// The key code the common exit leaves.
constexpr int Consumed = 255;

// The main window's keyer-panel boxes the keys read (value 1 = ticked).
enum class Box { CwKeyer, VoiceKeyer, Synth, Digital, Practice, Qrn };

// What the keys do outside the flags. Each call is one effect named as the
// operator sees it; the host decides how (real windows or a recording).
class KeyHost
{
public:
    virtual ~KeyHost() = default;

    virtual int box(Box which) = 0;
    // The first mode option (CW) of the main window is chosen.
    virtual bool cwModeChosen() = 0;
    // Seconds since midnight (the waits and the practice guards).
    virtual double clock() = 0;
    // Re-seeds the random numbers the practice callers are drawn from.
    virtual void reseed() = 0;
    // Lets other events run once.
    virtual void letEventsRun() = 0;
    // The guarded waits: one second after F2 and F7, one second after Esc
    // (not near midnight), and the 0.4 s WinKey pace of the call sender.
    virtual void pause(double seconds) = 0;

    // The send-box hint over the call: its caption, and its plain restore.
    virtual QString hint() = 0;
    virtual void restoreHint() = 0;
    // RUN and CQ-loop markers.
    virtual bool runMarkShown() = 0;
    virtual void showRunMark() = 0;
    virtual bool loopMarkShown() = 0;
    // The speech button drawn off.
    virtual void speechButtonOff() = 0;
    // The voice keyer's player: open, and its "stop" command.
    virtual bool voicePlayerShown() = 0;
    virtual void stopVoicePlayer() = 0;

    // The CW speed slider.
    virtual int speedSlider() = 0;
    virtual void setSpeedSlider(int value) = 0;
    // The PC speaker box unticked.
    virtual void speakerOff() = 0;
    // One character keyed on the CW keyer at the panel's speed and tone, and
    // one sounded as practice CW at the sound speed.
    virtual void keyChar(int code) = 0;
    virtual void soundChar(int code) = 0;

    // The entry fields.
    virtual QString callText() = 0;
    virtual QString col7Text() = 0;
    virtual void clearCallField() = 0;
    virtual void focusHisReport() = 0;
    // Focus back: the entry screen when shown, else the main window's log.
    virtual void focusBack() = 0;
    // The entry screen takes the focus when it is shown.
    virtual void focusEntryIfShown() = 0;

    // Windows reached by the keys.
    virtual bool manualVfoRig() = 0;
    virtual void openFrequencyBox() = 0;
    virtual bool rigShown() = 0;
    virtual void tuneDown() = 0;
    virtual void tuneUp() = 0;
    // Takes the first spot of each open band window into the entry, in the
    // order 10, 12, 15, 20, 30, 160, 6, 80, 17, 40 m.
    virtual void takeFirstSpots() = 0;
    virtual bool qtcUnsaved() = 0;
    virtual void sendBoxEsc() = 0;

    // The entry's operations.
    virtual void clearEntry() = 0;
    virtual void startEntry() = 0;
    virtual void countBack() = 0;
    virtual void findCall() = 0;
    virtual void runSequencerStep5() = 0;

    // Senders; the message text is handed over as the routes take it.
    virtual void sendDigital(QString& message) = 0;
    virtual void sendCw(const QString& message) = 0;
    virtual void sendVoice(const QString& message) = 0;
    virtual void sendBoth(const QString& message) = 0;
    virtual void sendSynth(QString& message) = 0;
    virtual void resend() = 0;
    virtual void practiceStep(const QString& message) = 0;
    virtual void practiceReply(const QString& message) = 0;
    virtual void silencePractice() = 0;
    virtual void restorePractice() = 0;
    // The practice caller just taken over: its tone loaded into sound slot 2
    // and playing muted (slots 3 and 6 stopped too with a pile-up).
    virtual void playTakenCaller(double toneHz, bool pileUp) = 0;

    // A message box with an OK button, and the speak box.
    virtual void message(const QString& text) = 0;
    virtual void speak(const QString& text) = 0;

    // The rig window's port number text, and whether the port set-up names
    // the device on this keyer COM number "WINKEY" (the call sender paces it).
    virtual QString rigPortText() = 0;
    virtual bool winKeyOn(int comNumber) = 0;
};

// The dispatcher: runs the preamble and the one case of the key; keyCode is
// left, set to 0 (consumed) or to Consumed (the common exit).
void dispatch(int& keyCode, KeyHost& host);

// F1 and F10: the typed call sent character by character, with the practice
// caller take-over.
void sendCall(int key, KeyHost& host);

// The practice take-over: the first of the two waiting callers whose call
// contains the typed text becomes the current caller; true when one did.
bool takeOverCaller(const QString& typed, KeyHost& host);

// The keyer COM number of the rig slot (the "COMn" of its keyer port), 9
// when the slot is out of range or names no COM port above 0.
int keyerComNumber(const QString& rigPortText);

} // namespace entrykeys

namespace entrykeys {

// The virtual-key code of a Qt key (0 for a key the program does not name).
int virtualKeyOf(int qtKey);

// The text the download status shows for a state of the transfer control;
// state 12 shows the response's first 1024 characters, or a notice of a
// blank response. known is cleared for a state without a text.
QString transferStateText(int state, const QString& response, bool* known);

} // namespace entrykeys
