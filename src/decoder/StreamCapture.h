#pragma once
// The decoder's sound input: one capture at a time on the chosen input, cut
// into blocks that are handed over in order, each once. The decoder's clock
// is the position of that stream: taking a block (and any blocks dropped
// before it) moves Run.StreamTicks and TickCount on by their length, so
// sound decodes by its own time, faster than real time from a file.
#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace quenodel::capture {

// Opens the sound file chosen by useFile, or else input CaptureDevice (the
// audio layer's list: -1 the default, else entry n + 1) at the rate asked
// for, in blocks of `blockMs` milliseconds of whatever rate the input gives.
// False with nothing open when it cannot. The stream clock runs on from where
// the last capture left it.
bool open(int rate, double blockMs);
// A sound file in place of the sound input for the captures opened from now
// on (each going on where the last one stopped); false, with the reason in
// `error`, when it cannot be read. useDevice goes back to the sound input.
bool useFile(const QString& path, QString* error = nullptr);
void useDevice();
// The file in use, or "".
QString filePath();
// A file is in use and all of it (with the second of silence after it) has
// been taken: the input it stood in for may come back.
bool fileEnded();
void close();
bool isOpen();
int rate();
// Blocks waiting to be taken.
size_t waiting();
// The oldest waiting block as mono samples; false when none waits.
bool take(std::vector<int16_t>& mono);
// Moves the stream clock to a sample position of the stream.
void advanceTo(int64_t frames, int rate);

} // namespace quenodel::capture
