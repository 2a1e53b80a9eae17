#pragma once
// Program-wide values of message sending and the keyers.
#include <QString>
#include <array>
#include <cstdint>

// The operator asked to stop; the sender that acts on it clears it; shutdown sets it.
inline int16_t StopSend = 0;
// The speaker-output argument of every keying call: 1 side tone on the PC speaker.
inline int16_t KeyerOutputMode = 0;
// The own RTTY program QVKRTTY.EXE was started from a launcher; start-up clears it.
inline int16_t QVKRTTYRunning = 0;
// The keyer reports that it is still sending.
inline int16_t KeyerBusy = 0;
// The rig window's transmit lamp was lit by a sender and waits to be put out.
inline int16_t XmitLampPending = 0;

// A message is going out; every sender sets it at its start and clears it at its end.
inline int16_t SendingOn = 0;
// An RTTY or digital message is going out.
inline int16_t DigitalSendingOn = 0;
// The message the resend sends again: as handed to the F-key sender, tags not expanded.
inline QString LastMsg;
// The fully expanded text the CW loop is keying.
inline QString KeyText;
// Requests to the keyer dispatch: key the transmitter before the next
// character, release it after; the dispatch clears both.
inline int16_t PttStartFlag = 0;
inline int16_t PttEndFlag = 0;
// The keyer dispatch's own copy of the timing argument (CWOFFSET= at start).
inline int16_t CwCalValue = 0;

// The keyer dispatch between calls: inside a speed tag and the digits
// collected so far, the port type last derived from the keyer port's name,
// the WinKey key held down by code 253, the parallel line offset the Key
// Xmtr button set for the next call, and the SO2R run radio's port digit.
inline int16_t CwTagMode = 0;
inline QString CwTagDigits;
inline int16_t KeyerPortType = 0;
inline int16_t WinKeyKeyDown = 0;
inline int16_t LptLineOffset = 0;
inline int16_t RunRadioIndex = 0;
// The bytes last received on the keyer port.
inline QString KeyerReply;
// The status scan of the keyer port's input runs: a second port event that
// arrives while a sender lets events run only takes the input.
inline int16_t KeyerReplyScanning = 0;

// The worked station's first name that "<NAME>" inserts; each call-book look-up empties it first.
inline QString WorkedFirstName;
// The spoken spelling that Kestrion.Pronounce1 leaves.
inline QString PronouncedText;
// Callers that want the phonetic spelling whatever the option box says:
// element 0 the speech-command and digital-mode windows, element 1 the rig window.
inline int16_t ForcePhonetic[2] = {0, 0};

// Seconds the synthesiser route waits for the speech to end while the
// transmitter is keyed; then it releases the transmitter and cancels.
inline double SynthSpeechLimitSeconds = 120;

// The practice simulator's callers and run state, as far as the senders
// read them (the simulator keeps the rest).
struct PracticeCaller
{
    QString Call;
    QString State;
    QString ExchangeState;
    QString Section;
    double Tone = 0;
    double KeyerSpeed = 0;
    double SoundSpeed = 0;
    double Volume = 0;
    double PlaybackRate = 0;
};
struct PracticeStateRecord
{
    int16_t PileUpOn = 0;
    PracticeCaller MainCaller;
    // ---- the practice simulator's own run state ----
    // The Enter sequence asks the next practice step to log the contact.
    int16_t SavePending = 0;
    // The next practice step sends the simulated exchange instead of callers
    // (F9 button), or a fresh one after the station asked for a number.
    int16_t ReplyRequested = 0;
    int16_t NumberRequestPending = 0;
    // The waiting callers heard behind the main caller; an empty Call means
    // the place is free.
    PracticeCaller SecondCaller;
    PracticeCaller ThirdCaller;
    // A station nearby calls CQ instead of the operator: made, being played,
    // and the time of day (seconds) at which it falls silent.
    int16_t CqStationPending = 0;
    int16_t CqStationPlaying = 0;
    double CqStationStopTime = 0;
    // The operator asked more than once: the caller sends slower.
    int16_t SlowRepeat = 0;
    // Playback-rate offset (Hz) of the callers' sounds, following the dial.
    double DialOffset = 0;
    // The main caller's call for the SSTV picture overlay.
    QString OverlayCall;
    // The volume a waiting caller keeps when it becomes the main caller.
    double WaitingVolume = 0;
};
inline PracticeStateRecord PracticeState;

// The four parts of the simulated station's last exchange, reused when the
// operator asks for a repeat.
inline std::array<QString, 4> ReplyParts;
// The simulated station offered QTCs (" RX QTC"); stays set for the run.
inline int16_t QtcOffered = 0;

// ---- CW as sound, run start and the digital routes ----
// The sound sender between calls: inside a speed pair and its characters so far.
inline int16_t SoundTagMode = 0;
inline QString SoundTagDigits;
// Morse patterns collected for the next render of the practice wave file.
inline QString SoundPatternText;
// Raised while the run start, the entry screen's start and the CQ loop send F1.
inline int16_t CqSending = 0;
// Task ids of programs the main window's launchers started: the outside
// telnet program, and the last other program; 0 when none.
inline qint64 TelnetTask = 0;
inline qint64 LaunchedTaskId = 0;
// The rig window's mode caption, trimmed, as last read while it was loaded.
inline QString RigModeCaption;
// Longest wait of the keystroke route for the send box, and of the HamScope
// SSTV and HamScope routes for the end of a transmission (each change of state).
inline double SendBoxWaitLimitSeconds = 5;
inline double DigitalStateLimitSeconds = 120;

// ---- The keyer panel and the paddle input ----
// A tick of the paddle input timer is inside its keying call.
inline int16_t PaddleTimerBusy = 0;
// The practice simulator's calling-station tone on sound slot 6: playing,
// asked for, and the time of day (seconds since midnight) it ends.
inline int16_t PracticeTonePlaying = 0;
inline int16_t PracticeToneRequested = 0;
inline double PracticeToneDeadline = 0;
// SavedVolume (the practice sound volumes given back after muting) lives in entry/EntryState.h.
// Voice keyer: the file was opened for playing, so recording asks first.
inline int16_t VoiceFileForPlay = 0;

// ---- Main-window message buttons and the memo pad ----
// The keyer window is asked to stop sending its text between characters.
inline int16_t KeyerStop = 0;
// The keyer window's section switch: the focus moves on to the other box.
inline int16_t KeyerTabPending = 0;
