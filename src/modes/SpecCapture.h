#pragma once
// The spectrum window's sound capture and transform: mono 16-bit sound from
// the chosen input at the chosen rate, cut into blocks of Bins frames and
// handed over in order, each block once (the audio layer's in-order mode);
// the samples as numbers from -1 to +1; the forward transform on FFTW
// (platform::Fft). The window takes one block per pass of its chain; the
// stream clock StreamClockMs moves on by the length of every block taken or
// dropped.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Module3 {

// Opens the capture when it is not open: on the sound file SpecSoundFile when
// one is chosen (at its own rate), else on input CaptureDevice of the audio
// layer's list, at the rate in the window's rate list, in blocks of CaptureBytes
// / 2 frames; an open capture whose blocks no longer have that length is
// opened afresh, so a block is never shorter or longer than Bins. Only the
// listed rates and block lengths are opened. A failure shows the sound
// system's description in a message box and returns false with the capture
// closed. Sets CaptureOpen.
bool StartCapture();
// Closes the capture; blocks not yet taken go with it. Clears CaptureOpen.
void StopCapture();

// While one of these lives, StartCapture only notes that a start is wanted;
// the last one to go starts the capture once, if it was wanted, so that a
// set-up that changes rate, size and scope in a row opens the sound input
// once.
class StartHold
{
public:
    StartHold();
    ~StartHold();
    StartHold(const StartHold&) = delete;
    StartHold& operator=(const StartHold&) = delete;
};

// The current block's samples and the rate the capture delivers them at
// (the input may give another rate than the one asked for, and a sound file
// has its own).
const std::vector<int16_t>& Block();
int32_t CaptureRate();

// Takes the oldest waiting block as the current one and moves the stream
// clock to its end; false when none waits.
bool TakeBlock();
std::size_t BlocksWaiting();
// Frames in the current block (0 before the first).
int32_t BlockFrames();
// Sample frame `index` of the current block as a number from -1 to +1
// (-32768 reads -1); a frame outside the block reads 0.
void GetSample(int32_t index, double& value);

// Forward transform in place of n complex values (unnormalised, no window).
void FFT(int16_t n, double* re, double* im);

// The rates and transform lengths the window offers, the only ones opened.
bool IsListedRate(double rate);
bool IsListedBins(double bins);

} // namespace Module3
