#pragma once
// WAV files: reading RIFF PCM (8 or 16 bits, mono or stereo, any rate) into
// memory, writing 16-bit PCM, and the tone and noise makers that produce the
// program's own sound files and the tests' samples.
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

namespace platform {

// Error numbers of the sound layer, beside the run-time ones in Errors.h.
namespace audioerr {
// The sound device is missing: the program met this as the error of a sound
// object that was never made.
constexpr int NoSoundDevice = 91;
// The file is not a WAV file this layer plays.
constexpr int InvalidFileFormat = 321;
} // namespace audioerr

// A sound held in memory. 8-bit files are widened to 16 bits (the unsigned
// byte centred on 128 moved to a signed sample), so every sample is signed
// 16-bit; stereo samples are interleaved left, right.
struct PcmClip
{
    int sampleRate = 0;
    int channels = 0;
    int bitsPerSample = 0; // as stored in the file: 8 or 16
    std::vector<int16_t> samples;

    int64_t frames() const { return channels > 0 ? int64_t(samples.size()) / channels : 0; }
};

// Reads a WAV file. When no file has the exact name, a file whose name
// differs only in letter case is used, since the program's files come from a
// case-blind file system. Throws RuntimeError: 53 when there is no such file,
// 70 when it cannot be read, 321 (audioerr::InvalidFileFormat) when it is not
// a PCM WAV file of 8 or 16 bits with one or two channels.
PcmClip readWav(const QString& path);
// The same from bytes already in memory.
PcmClip parseWav(const QByteArray& bytes);

// Writes 16-bit PCM, samples interleaved when there are two channels; the old
// file is replaced in one step. Throws RuntimeError 76 when the folder does
// not exist, 70 when the file cannot be written.
void writeWav16(const QString& path, const std::vector<int16_t>& samples, int sampleRate, int channels = 1);
QByteArray encodeWav16(const std::vector<int16_t>& samples, int sampleRate, int channels = 1);

// A sine tone starting at phase 0. `amplitude` is the peak as a fraction of
// full scale (0 to 1).
std::vector<int16_t> toneSamples(double freqHz, int64_t frames, int sampleRate, double amplitude);
// White noise, evenly spread between -amplitude and +amplitude of full scale;
// the same seed gives the same samples on every machine.
std::vector<int16_t> noiseSamples(int64_t frames, double amplitude, uint32_t seed = 1);

// The number of frames of a tone of about `ms` milliseconds that holds a whole
// number of cycles (at least one) in a whole number of frames, as near as the
// rates allow, so that it loops without a click.
int64_t loopableToneFrames(double freqHz, int ms, int sampleRate);

// A 16-bit mono WAV file holding a sine tone of about `ms` milliseconds,
// rounded to a whole number of cycles so that it loops cleanly.
void makeToneWav(const QString& path, double freqHz, int ms, int sampleRate, double amplitude);
// A 16-bit mono WAV file holding `ms` milliseconds of white noise.
void makeNoiseWav(const QString& path, int ms, int sampleRate, double amplitude, uint32_t seed = 1);

} // namespace platform
