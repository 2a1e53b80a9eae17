#pragma once
// The decoder program's program-wide state: the run state of its main loop,
// the timing and word state of the Morse engine, and the keyer and port
// set-up that its settings file fills. One instance of each, shared by the
// decoder's windows; the decoder's test main resets all of them.
#include "platform/sound/CwTiming.h"
#include "platform/sound/CwTone.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace quenodel {

// The main loop and the views.
struct RunState
{
    int16_t ViewMode = 4;        // the view mode's number less one; 4 is the level-meter view
    bool StopRequested = false;  // ends the main loop at its next pass
    bool LoopPaused = false;     // the loop does nothing but wait for events
    bool RunPending = false;     // start-up is done and the loop not yet entered
    int32_t TickCount = 0;       // quarter milliseconds of the capture stream
    double PassTime = 0;         // length of the last pass in seconds of sound
    int32_t ClickX = 0;          // tuning point in twips; 0 = not set
    int32_t ClickY = 0;
    int16_t CaptureDevice = -1;  // -1 the default input, else 0 to 20
    double LastLevel = 0;        // memory of the level meter's threshold adaptation
    double PrevLevel = 0;
    double PeakLevel = 0;
    std::array<int16_t, 11> AgcStep{}; // entries 1 to 10, by view mode number
    bool StandAlone = true;
    bool LevelMeterPending = false;
    QString SettingsFile;
    QString WordList;            // first line of dict.txt, upper-cased
    int WaveBufferSize = 64;     // bytes of each level-meter buffer
    bool ZoomOn = false;
    // Public variables of the main window, read and written by other windows.
    int16_t Mode5SP = 0;
    bool ViewMD1 = false, ViewMD2 = false, ViewMD3 = false, ViewMD4 = false, ViewMD5 = false;
    bool ViewLoaded = false;
    bool AutoXMT = false;
    bool OnTop = false;
    bool AutoH = false;
    bool WideMode = false;
    bool DoTimer = false;
    bool CountResetX = false;
    bool ResetTimer = false;
    bool NoPrompts = false;
    // The level strip's column, calls since its last column, and whether it
    // has drawn yet.
    int16_t StripX = 0;
    int16_t StripCount = 0;
    bool StripArmed = false;
    // The "Avg" level mode's reference and hold count.
    double LevelReference = 0;
    int16_t LevelHoldCount = 0;
    // Where the stream clock stood at the end of the last pass, in ticks
    // since the capture was made.
    int64_t StreamTicks = 0;
};

// Mark and space timing, the pending character and the received words.
struct CwState
{
    bool InMark = false;
    double EdgeTick = 0;      // stream ticks: start of the current mark, then of the space
    double MarkTicks = 0;     // length of the last mark
    double DitTime = 0;       // the dot length the timing goes by, in ticks
    double DahTime = 0;
    QString Elements;         // dots and dashes of the character being decoded
    QString CurWord;
    std::array<QString, 6> PrevWord; // entries 1 to 5, 1 the newest
    int16_t CharFloor = 0;    // below 6: the character counts as unreliable
    // The speed and the marks of the character being received.
    platform::cw::MorseTiming Timing;
    // The level meter's tone detector, made for its capture's rate at the
    // first block, and the stream tick at which its clock began.
    std::shared_ptr<platform::cw::ToneDetector> Tone;
    double ToneStartTick = 0;
};

// The keyer, port and rig set-up: the program-wide values that the settings
// file fills at start, the configuration window edits and saves, and the
// keyer reads while it keys. The boxes of the holder windows, the rig panel
// and the configuration window are those windows' own controls.
struct KeyerSetup
{
    QString RigNumber;                   // RIGNUMBER=
    int16_t PaddleCom = 0;               // COM port 1 to 8 of the paddle input, 0 none
    int16_t PaddleLpt = 0;               // parallel port of the paddle input: 0 none, 1 LPT1, 2 LPT2
    QString PttLeadTime, PttTailTime;    // WinKey PTT times in steps of 10 ms
    int16_t WinKey1Port = 0, WinKey2Port = 0; // the rig port keyed by WinKey output KEY1 / KEY2, 0 none
    std::array<QString, 21> PortKeyer;   // slot n: the keyer port of the device on COM n
    std::array<QString, 9> PortDevice;   // slots 1 to 8: device, speed and bits of COM n
    std::array<QString, 9> PortSpeed;
    std::array<QString, 9> PortStartBits;
    std::array<QString, 9> PortStopBits;
    int16_t AdjustCw = 0;                // "Adjust CW for XP": 1 or 0, the keying library's paddle flag
    QString CurrentRig;                  // the rig on the rig port, XRIG=; "NONE" no rig
    // The keyer's speed boxes and calibration (the position file keeps them).
    QString CWSpeed = QStringLiteral("28");
    QString CWspeed1 = QStringLiteral("18");
    QString Speed_Adj = QStringLiteral("6000");
    // The keying arguments the main window passes: never set, so 0.
    int16_t KeyerCalibration = 0;
    int16_t KeyerOutputMode = 0;
    // Added to the parallel-port codes by the keyer: 400 for the tune key
    // down, 300 for its release.
    int16_t TuneLptBase = 0;
    // Bytes received from the WinKey and not yet taken, one character a byte.
    QByteArray WinKeyReply;
    bool WinKeyReplyBusy = false;
    // The WinKey asked the host to hold its characters back.
    bool WinKeyXoff = false;
};

// The live views' picture, magnitudes and newest sound.
struct SpectrumState
{
    std::vector<uint8_t> SpectrumPixels = std::vector<uint8_t>(368 * 128 + 1); // row 0 the bottom line
    std::vector<float> FftValues = std::vector<float>(257);
    int16_t ScrollColumn = 0;
    int16_t Mode3Count = 0;
    // The newest sound at 22050 a second, oldest first, and the resampler's
    // place in the input stream.
    std::vector<int16_t> Newest = std::vector<int16_t>(1024);
    int64_t InputFrames = 0;
    int64_t OutputFrames = 0;
    int16_t LastInput = 0;
};

inline RunState Run;
inline CwState Cw;
inline KeyerSetup Setup;
inline SpectrumState Spec;

} // namespace quenodel
