#pragma once
// Program-wide values of the digital-mode, SSTV and audio windows.
#include "platform/sound/CwTiming.h"

#include <QString>
#include <array>
#include <cstdint>
#include <memory>

namespace platform {
class SoundFileInput;
namespace cw {
class ToneDetector;
}
} // namespace platform

// Set at activation of the SSTV window, cleared at its unload.
inline int16_t SSTVWindowActive = 0;
// Set at activation of the digital-mode window, cleared at its unload.
inline int16_t VariWindowShown = 0;
// A picture transmission of the SSTV window is in progress.
inline int16_t SSTVSending = 0;
// The audio spectrum window stops its capture loop when set.
inline int16_t SpectrumStop = 0;

// ---- The audio spectrum window (SpecDisplay) and its CW decoder ----
// These outlive the window: a close and reopen keeps them.
// The window's first activation after its load has run; cleared by unload.
inline int16_t SpecReady = 0;
// The start-up tick has not yet started the window's pass delivery.
inline int16_t FirstTickPending = 0;
// The CW decoder runs ("Stop Decode" showing).
inline int16_t DecodeActive = 0;
// The spectrum's sound input: -1 the default input, k entry k + 1 of the
// audio layer's input list. Not the level meter's CaptureDeviceId.
inline int16_t CaptureDevice = -1;
// The spectrum capture's block length in bytes, 2 * Bins (16-bit samples);
// the spectrum's own, not the level meter's CaptureBufferSize.
inline double CaptureBytes = 0;
// Samples per second as chosen in the rate list.
inline int32_t SampleRate = 0;
// The spectrum capture is open.
inline int16_t CaptureOpen = 0;
// A sound file chosen as the spectrum's input in place of the sound input
// device (for the session only); empty: the device.
inline std::shared_ptr<platform::SoundFileInput> SpecSoundFile;
// The position of the spectrum's sound stream in ms: the blocks taken and
// dropped times their length. It is the decoder's clock ("now"): the same as
// time passing while listening live, faster when a file is analysed, never
// wrapping, and standing still while the capture is frozen.
inline double StreamClockMs = 0;
// The word list: the first line of dict.txt upper-cased.
inline QString DictLine;

// Decoder buttons.
inline int16_t FreqLock = 0;
inline int16_t AgcOn = 0;
inline int16_t FilterOn = 0;
inline int16_t PeakHold = 0;

// The keying strip and the bin being scanned.
inline int16_t StripLevel = 0;
inline int16_t StripCount = 0;
inline float BinFreq = 0;

// The decoder's tone detector, made for the capture's rate at the first block
// after each start of the decoder, and its timing, whose speed outlives the
// window.
inline std::shared_ptr<platform::cw::ToneDetector> SpecTone;
inline platform::cw::MorseTiming SpecTiming;

// The tone detector's search band (Hz), the key state, the times in ms on the
// detector's clock; with the peak hold, the frequency (Hz) held since the
// first mark, 0 none.
inline double PassLow = 0;
inline double PassHigh = 0;
inline int16_t ToneOn = 0;
inline double ToneLevel = 0;
inline double KeyDownTime = 0;
inline double SpaceStart = 0;
inline int16_t CharEnded = 0;
inline int16_t HeldPeakBin = 0;

// The speed as the timing goes by (ms: the last mark, a dash, a dot) and the
// character being resolved.
inline double LastMark = 0;
inline double DahAvg = 0;
inline double DitLen = 0;
inline double DahLen = 0;
inline QString CodeBuffer;
inline int16_t FirstCharShown = 0;
// The Morse table, entries 0 to 60 (59 and 60 stay empty).
inline std::array<QString, 61> MorseChars;
inline std::array<QString, 61> MorseCodes;

// The current word and the three pieces before it, most recent first.
inline QString Word0;
inline QString Word1;
inline QString Word2;
inline QString Word3;

// The SSTV picture editor's two overlay lines, one value per settings key;
// PONTNAME is the font name of line 1.
struct OverlaySettingsRecord
{
    QString PONTNAME, PONTSIZE, PONTTOP, PONTLEFT, PONTCOLOR, PONTIMAGE;
    int16_t PONTTRANS = 0;
    QString P1ONTNAME, P1ONTSIZE, P1ONTTOP, P1ONTLEFT, P1ONTCOLOR;
};
inline OverlaySettingsRecord OverlaySettings;
// The overlay editor was opened for editing ("&Edit Image"): only then can
// its lines be dragged.
inline int16_t OverlayEditing = 0;
// The stored font sizes (points, 0 none) of the editor's 'A' and 'B' presets.
inline std::array<double, 12> PresetSizeA{};
inline std::array<double, 12> PresetSizeB{};

// Where the modem program can be had: named by the message shown when the
// digital-mode window's modem cannot be loaded.
inline QString ModemDownloadPage = QStringLiteral("Debian's fldigi package (apt install fldigi)");

// ---- The digital-mode window ----
// Channel 0's text gathered for speaking since the last spoken sentence,
// upper-cased; kept while the window is closed and opened again.
inline QString TalkLine;
// A mouse button is held down in a receive window: received text waits.
inline int16_t RxMouseHeld = 0;
// The level meter's setting and cursor, as the options file holds them.
inline QString LvlSetting;
inline QString LvlCursorX;
inline QString LvlCursorY;
// Large text in the digital-mode window's receive windows.
inline int16_t LargeTextOn = 0;
// Asks a running signal search of the digital-mode window to end.
inline bool SearchStop = false;
