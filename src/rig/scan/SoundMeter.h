#pragma once
// Sound devices and the level meter, and the CAT hex-text converter.
//
// The level meter is one capture shared by the windows that show a VU bar or
// stop a scan on a signal (function memories, band scan, short-wave list):
// each sets CaptureBufferSize and CaptureDeviceId (RigState.h), starts and
// stops the capture here and reads the peak from its timer. The meter looks
// at the sound as 8-bit unsigned mono at 8000 samples a second (silence is
// 128), whatever the input delivers: the audio layer's samples are converted
// to that form block by block.
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

class QWidget;

namespace SoundMeter {
// The playback ("Transmit Devices") list: fills SoundDevices.Cmb1Devices
// when that window is loaded and selects the saved choice (PgmOutIndex, or
// VariTxIndex while SoundDevicesMode is 1); then hands the audio layer the
// playback device at that position as the program's output. A saved choice
// beyond the end of the list shows "Error accessing sound card" and leaves
// the output as it was.
void FillCmb1Devices(QWidget* window);
// The capture ("Receive Devices") list: fills SoundDevices.cmbDevices when
// that window is loaded and selects PgmInIndex (VariRxIndex while
// SoundDevicesMode is 1); then hands the audio layer its output device as
// FillCmb1Devices does. Fails silently. The main window calls it once, at
// its first activation, so that the program's sounds play on the chosen
// output.
void FillCmbDevices(QWidget* window);

// Opens the input CaptureDeviceId and starts recording blocks of
// CaptureBufferSize bytes (their length at 8000 a second). A missing or
// refused input is shown in a message box with the audio layer's text and
// gives false. A capture already running is stopped first.
bool StartCapture();
// Stops and drops the capture; nothing when none runs.
void StopCapture();
// True while a capture is open.
bool CaptureOpen();
// The peak of the latest complete block: the largest |b - 128| of its first
// CaptureBufferSize bytes (at most 5001), 0 to 128. 0 with no capture or
// before the first block. It never waits: with no new block since the last
// reading it measures the last block again.
int16_t GetPeak();

// The largest |b - 128| of the first `count` bytes (at most 5001).
int16_t peakOf(const QByteArray& bytes, int count);

// Hex text of a CAT command to bytes. For the KENWOOD family (any letter
// case) the text itself comes back, untouched. Otherwise a text holding "."
// or ";" gives no value; the text is trimmed, blanks are removed and an odd
// length gets a "0" in front, and the caller's variable then holds that form;
// the pairs are read from the end, so the last pair becomes the first byte. A
// pair that is not hexadecimal gives no value.
std::optional<QByteArray> HexToBytes(QString& text, const QString& rigType);
// The same for the family of the rig definition in use.
std::optional<QByteArray> HexToBytes(QString& text);
} // namespace SoundMeter
