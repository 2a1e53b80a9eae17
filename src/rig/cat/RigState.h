#pragma once
// Program-wide values of the rig window that other windows share.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <cstdint>

// Rig panel colours (32-bit colours held as numbers) and the look of the
// panel's buttons. The rig window sets their defaults when it loads and keeps
// them in its position file; the button and background chooser changes them.
inline double PanelBackColor = 0;  // window background
inline double ButtonUpColor = 0;   // face of the panel buttons
inline double ButtonBrightColor = 0; // ColorBright of the panel buttons; 0 = take ButtonUpColor
inline double ButtonTextColor = 0; // caption colour of the panel buttons
inline double ButtonOnColor = 0;   // face of a function button that is on
inline double ButtonOffColor = 0;  // face of a function button that is off
// The program itself writes the rig display, so its change does not tune.
inline int16_t FreqFromRig = 0;
inline int16_t ButtonStyle = 0;    // STYLE of the panel buttons

// A mouse button is down on a slider picture: values arriving from the rig
// or the link do not move the sliders meanwhile.
inline int16_t SliderPressed = 0;
// FORCEPOLL=: the rig is polled also while working as a remote client.
inline int16_t ForcePoll = 0;
// The large display is on (1) or off (0); the main window reopens it at start when on.
inline int16_t LargeDisplayOn = 0;
// The rig window's first activation after its load has run; its close clears it.
inline int16_t RigWindowActivated = 0;
// A test hook: while on, the rig window keeps the names of the commands it
// sends, the lamp reports and the panel calls in its record lists. Off in the
// program, where those lists would only grow.
inline bool RigCallRecording = false;

// The band name ("160" ... "23"); start-up sets "20", FREQ= and the rig
// window's band changes set it.
inline QString CurBand;
// The mode name of the current operating mode ("CW", "PH", "RY" ...); the
// rig window's band logic and the keyer choice set it.
inline QString CurrentMode;
// A scan runs (function memories, band scan, short-wave list).
inline int16_t ScanOn = 0;
// The scan window's next load fills its boxes from the scan values (the rig
// panel's Scan button sets it; the window's load clears it).
inline int16_t ScanWindowInit = 0;
// The Spot button's click runs: the band windows then refill the rig
// panel's spot markers.
inline int16_t PanelSpotRequest = 0;
// The audio spectrum is drawn on the rig panel (RIGform.Picture9).
inline int16_t PanelSpectrumOn = 0;

// Frequency offset in kHz for digital operation ("0" after a message set load).
inline QString RigRttyOffset;
// This station controls its rig through another station's rig server ("I Am A Client").
inline int16_t ClientMode = 0;

// ---- entry screen keys ----
// The current rig is the TS-520, a rig without CAT whose frequency the
// operator types in (the quote key opens the frequency box).
inline int16_t TS520Mode = 0;

// ---- rig definitions ----
// The rig definition in use: the row of the rig's name in table rigsetup of
// RIGSETUP.MDB and the row of the same name in table rigsetup1, as
// RIGform.SetRig loads them. Members are named after their columns; numbered
// families are arrays indexed by the column's number (Meter[1] is column
// Meter1), element 0 unused unless said. A load never clears the record: a
// member changes only when its column is read, so a rig loaded after another
// keeps the other's value wherever its own column is Null or missing (except
// where the loader says the member empties).
struct RigDefinition
{
    QString RigName; // XRIG=: the rig's name; "NONE" = no rig
    QString RigType; // RIGTYPE=: the rig family as stored; readers upper-case it

    // Switch buttons (toggle templates "on/off" or one command).
    QString ADesc;  // XRCV, receive
    QString BDesc;  // XPROC, speech processor
    QString Band;   // xBand, CW break-in
    QString User5;  // xUSER5, noise blanker
    QString User6;  // xUSER6, IPO
    QString User7;  // xUSER7, RF attenuator
    QString User8;  // xUSER8, noise reduction
    std::array<QString, 5> USRD; // 1..4: the user button's four state texts
    std::array<QString, 5> USRF; // 1..4: XUSRF1..4, sent on entering a state
    QString US7;    // start-up data sent once after the port opens
    QString altsliderdesc; // the slider descriptions, comma-separated
    QString Memo6;  // xMemo6, the spare button
    QString GENON;  // only whether it holds something matters (enables Gen)
    QString Memo5;  // the power pair "on/off"
    QString PowerOn;  // Memo5 before its first "/"
    QString PowerOff; // Memo5 after it (at most 1024 characters)
    std::array<QString, 7> Meter; // 1..6: ALC, Pwr, SWR, ID, VDD, Comp
    std::array<QString, 6> AGC;   // 1..5: AGCOFF, AGCAUTO, AGCFAST, AGCMED, AGCSLOW
    QString US3;    // xLock, dial lock
    QString GENOFF; // XAUTOINFO, automatic information
    QString VFOA, VFOB;
    QString RITON, RITDOWN, RITUP, XITON, XITDOWN, XITUP;

    // Frequency, scan, read-back and mode templates; the family.
    QString SetFreq, SSScan, ReadFreq, ReadMode;
    QString RTTY, FMw, FMn, AM, CWn, CWw, LSB, USB;
    std::array<QString, 12> tooltip; // 1..11
    QString Alpha; // XAL, transmit
    QString Bravo; // XBR, receive
    bool SendAsHex = false; // templates are hexadecimal text sent as bytes
    bool RevData = false;   // the reverse-data flag of the frequency encoders
    std::array<QString, 10> Fdesc; // 1..9: columns F1desc..F9desc

    // The rest of the rigsetup row, and second copies under their commands.
    QString GetSMeter, GetFreq;
    QString GetFreqB; // second copy of ReadFreq: XGETFREQB
    QString Meter7;   // XSETFREQB, VFO B's set-frequency template
    std::array<QString, 5> ANT; // 1..4
    std::array<QString, 8> Add; // 1..7: the rig's address for rig number n
    QString Gen;      // second copy of GENON: XGEN
    QString SetHam;   // second copy of SSScan: XSETHAM
    QString SetAlpha; // second copy of Alpha: XSETALPHA
    QString SetBravo; // second copy of Bravo: XSETBRAVO

    // The rigsetup1 row.
    std::array<QString, 16> SLIDER;   // 1..15: set templates, range text {a-b} allowed
    std::array<QString, 16> GSLIDER;  // 2..15: get templates
    std::array<QString, 10> Function; // 1..9: XFN1..XFN9
    // 0..15: the slider on/off pairs from columns S0ONOFF..S15ONOFF, Null
    // kept apart from the empty text; element 0 has no column.
    std::array<QVariant, 16> SONOFF;
    QString SideTone; // a copy of SLIDER1: XSIDETONE
    std::array<QString, 6> FF;  // 1..5: XFF1..XFF5
    std::array<QString, 6> FFT; // 1..5: their tool tips
};
inline RigDefinition RigDef;
// The slider descriptions of the rig panel, entry 0 for the first slider
// ("Cw tone"), tidied from altsliderdesc by the rig load; the rig panel's
// slider tool tips read them by position. The rig editor replaces them when
// its description list is left.
inline QStringList SliderDesc;

// ---- rig settings ----
// SCREENCOLOR=: the display colour the operator chose (a colour value), and
// the display colour shown now (0 = dark: rig off or link lost).
inline double DisplaySchemeSetting = 0;
inline double DisplaySchemeActive = 0;
// SCREENMETER=: which face (0 to 4) the meter shows.
inline int16_t MeterFaceChoice = 0;
// RIGSTART=: the rig port's start-bit value, kept for the port settings.
inline QString RigStart;
// RIGNUMBER=: the rig number "1" to "7", choosing the address RigDef.Add[n].
inline QString RigNumber;
// BANDREMnn= and BANDMODEnn=: the last dial frequency and mode text of band
// slots 1 to 15 (160, 80, 40, 20, 15, 10, 60, 30, 17, 12, 6, 2 m, 220, 440
// and 902 MHz).
inline std::array<QString, 16> BandFreqMemory;
inline std::array<QString, 16> BandModeMemory;
// The note waiting to be stored with the frequency's function memory by the
// next RIGform.UpdateRig; empty when none waits.
inline QString FnDesc;

// ---- rig window life ----
// RigF.pos line 6: audio streaming was on; a window loaded with it on skips
// its band defaults.
inline int16_t StreamingOn = 0;
// Host and TCP port of the remote rig server (RigF.pos lines 22 and 23).
inline QString LinkHost;
inline QString LinkPort;
// The scroll bars are shown instead of the picture sliders (RigF.pos line
// 19, an integer, 1 = true); the slider switch flips it.
inline int16_t ScrollSlidersShown = 0;
// The function memory slot in use; the rig window's load sets 1.
inline int16_t MemorySlot = 0;
// The reply reader switched the panel on once because the rig started
// talking; cleared by each load.
inline int16_t AutoPowerDone = 0;
// The client's link to the remote rig server was started in this load.
inline int16_t ClientLinkStarted = 0;
// Traffic on the emulated rig port is processed (true from the load; the
// "Skim" button toggles it).
inline int16_t EmulatedPortOn = 0;
// The rig works on VFO A; the first activation sets it unless the window is
// a client of an FT2000RC server.
inline int16_t VfoASelected = 0;
// Ticks of the rig window's 100 ms timer before the "SERVER" profile
// connects its link (0: no count runs).
inline int16_t ServerStartCountdown = 0;
// The rig window never serves other rig windows.
inline constexpr bool ServerMode = false;
// The tag of the rig reply awaited ("F": a frequency).
inline QString PendingRequestTag;
// The operator switched the rig off with the power button, so replies must
// not switch it on.
inline int16_t ManualPowerOff = 0;
// The power button was pressed once already for a power-on answer.
inline int16_t PowerOnReplySeen = 0;
// Re-entry guard of the reply reader.
inline int16_t GetDataBusy = 0;
// The rig's start-up string went out for the current connection; a slot
// selection clears it so that the rig tick sends it again.
inline int16_t InitSent = 0;
// General coverage is on: the band edges are not touched.
inline int16_t GenCoverageOn = 0;

// ---- CAT commands ----
// Rig text received and not yet decoded (hex text for byte rigs); many
// commands empty it as they are sent.
inline QString RcvBuffer;
// The reply reader's working copy of a Ten-Tec answer.
inline QString TenTecReplyText;
// The kind of answer the last request asked for: "F" frequency, "S"
// S-meter, "M" mode, empty for nothing in particular.
inline QString ExpectedReply;
// Where the awaited value lies in the answer: its first character, its
// length and the answer's whole length (0 when the request named none).
inline int16_t ReplyFieldStart = 0;
inline int16_t ReplyFieldLength = 0;
inline int16_t ReplyLength = 0;
// The transmit meter the poll asks for ("RM" + n + ";"), one character.
inline QString MeterNumber = QStringLiteral("0");
// A notch template with "(" was sent: notch values go signed from then on.
inline bool NotchSigned = false;
// The dial text kept while transmitting split shows VFO B on the dial.
inline QString SplitSavedFreq;
// A split-state request went out: the reader decodes its answer.
inline bool SplitCheckPending = false;
// The band key, the function keys 1..9 and the user keys 5..8 are on.
inline bool BandKeyOn = false;
inline std::array<bool, 10> FnKeyOn{};
inline std::array<bool, 9> UserKeyOn{};
// A served link request asks for its own frequency (1) or that plus 2 kHz (2).
inline bool LinkFreqTag1 = false;
inline bool LinkFreqTag2 = false;
// After a frequency command with auto information on, the reader drops input
// for two poll ticks.
inline bool ReplyHold = false;
inline int16_t ReplyHoldTicks = 0;
// 100 ms ticks during which the reader discards what arrives.
inline int16_t QuietTicks = 0;
// The operator's command text of the port monitor, upper-cased.
inline QString ManualCommand;
// A program is attached to the emulated rig port, so answers may be written.
inline bool EmulatedPortReady = false;
// The emulated port's handler failed once: no more frequency answers.
inline bool EmulatedPortFailed = false;
// What arrived on the emulated rig port and is not yet taken as commands
// (the port's own buffer: the rig-reply parser empties RcvBuffer).
inline QString EmulatedPortRxBuffer;
// Re-entry guard of the emulated port's command reader.
inline int16_t EmulatedPortBusy = 0;
// A program on the emulated port keyed the transmitter ("TX;") and has not
// released it yet.
inline bool EmulatedPortTransmitting = false;

// ---- polling and replies ----
// The last S-meter value decoded; the emulated rig port answers with it.
inline int16_t SMeterReading = 0;
// The narrow filter is on (CW goes as "XCWN"); the lamp RIGform.Nar1 shows it.
inline bool NarrowOn = false;
// Values read from the rig are being written into slider controls: their
// change handlers send nothing back.
inline bool SlidersFromRig = false;
// A VScroll1 change does not move its picture slider.
inline bool SliderHold = false;
// Like SliderPressed, for Icom rigs: the reply reader leaves the slider
// records alone.
inline bool IcomSliderPressed = false;
// A mouse move over a picture slider is being handled: the level bars'
// change handlers leave the slider records and pictures alone meanwhile.
inline bool SliderMoving = false;
// The slider column is being set up: moving over the sliders and their
// covers shows no value box.
inline bool SlidersInitialising = false;
// One of the RIT and XIT step buttons is held with the left button.
inline bool RitXitRepeat = false;
// The start-up sequence asked for the VFO state: the next hex reply tells it.
inline bool VfoStatusPending = false;
// Frequency answers of the VFOs are applied to the dial (an FT2000RC client
// takes them only during its start-up sequence and VFO changes).
inline bool AcceptFreqReply = true;
// The band scan's dwell (seconds), range and step (kHz): kept for the run,
// whether or not the rig window or the scan window is loaded.
struct BandScanValues
{
    double ScanSeconds = 0;
    double ScanStart = 0;
    double ScanEnd = 0;
    double ScanStep = 0;
};
inline BandScanValues BandScan;
// 100 ms ticks after the operator switched the rig off; ManualPowerOff is
// cleared when it has run down to 2.
inline int16_t PowerOffHoldOff = 0;
// The power button has been used since the rig window loaded.
inline bool PowerButtonUsed = false;
// The power button's on or off sequence is running.
inline bool PowerSwitching = false;
// The link replays a power press because the FT2000RC server reported the
// rig on: the press switches locally instead of asking the server.
inline bool PowerReportReplay = false;
// The FT2000RC server accepted the log-in; the link button and "I Am A
// Client" clear it.
inline bool FT2000RCLoggedIn = false;
// Polling is suspended from the knob's press until PollBusyCountdown ticks
// have passed after its release.
inline bool PollBusy = false;
inline int16_t PollBusyCountdown = 0;

// ---- scanning and the level meter ----
// The level-meter capture runs (-1 on); shared by the "Start VU" buttons.
inline int16_t VuOn = 0;
// The level meter's block in bytes of 8-bit sound at 8000 a second (800:
// a tenth of a second), as the window that starts it last set it.
inline int CaptureBufferSize = 800;
// The sound input the level meter opens: -1 the default input, 0 and up the
// machine's inputs in the order the audio layer lists them.
inline int16_t CaptureDeviceId = -1;
// The world map's beacon watch runs.
inline bool BeaconWatch = false;
// A stepping scan runs.
inline bool ScanStepping = false;
