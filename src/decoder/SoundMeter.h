#pragma once
// The decoder program's SoundMeter module: the level meter of the level-meter
// view (the sound input as 8-bit mono at 8000 samples a second, one level
// per 8 ms buffer), and the small routines its windows share: stay on top,
// the stand-alone flag and hex text to bytes.
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

class QWidget;

namespace quenodel::SoundMeter {

// Opens the input CaptureDevice and starts the level meter's capture in
// buffers of WaveBufferSize bytes; an input that cannot be opened shows the
// sound system's text and gives false. Every caller stops first.
bool StartWaveIn();
// Stops and releases the capture; nothing when none runs.
void StopWaveIn();
bool WaveInOpen();
// Takes the next buffer of the capture when one waits (moving the stream
// clock on by its length) and gives its level in the level mode `mode` (the
// caption of the window's level-mode button); 0 when none waits. The bytes
// measured go into `bytes` when given, the block's sound (16 bits, mono) into
// `sound` (empty when none waits).
int32_t ReadWaveLevel(const QString& mode, QByteArray* bytes = nullptr, std::vector<int16_t>* sound = nullptr);
// The level of one buffer of 8-bit bytes for the level-mode caption ("Avg",
// "High", "Med", "Low"); "Avg" keeps its reference in Run.
int32_t levelOf(const QByteArray& bytes, int count, const QString& mode);

// Makes the window stay above the others, or no longer.
int32_t SetTopMost(QWidget* window, bool onTop);
inline bool IsStandAlone() { return true; }

// Hex text of a rig command to bytes: trimmed, blanks removed, an odd count
// of digits gets a "0" in front, and the caller's text then holds that form;
// the pairs are read from the end ("0B01" gives 01 0B). A pair that is not
// hexadecimal, or an empty text, gives no value.
std::optional<QByteArray> HexToBytes(QString& text);

} // namespace quenodel::SoundMeter
