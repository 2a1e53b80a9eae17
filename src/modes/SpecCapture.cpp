#include "modes/SpecCapture.h"

#include "modes/ModesState.h"
#include "modes/SpecDisplay.h"
#include "platform/Convert.h"
#include "platform/Errors.h"
#include "platform/Fft.h"
#include "platform/sound/Audio.h"
#include "platform/sound/AudioWav.h"
#include "ui/Dialogs.h"
#include "ui/Form.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace Module3 {

namespace {

struct SpectrumCapture
{
    std::unique_ptr<platform::SoundCapture> capture;
    int frames = 0;
    // The number of the next block expected, to count the dropped ones.
    uint64_t nextIndex = 0;
    std::vector<int16_t> block;
    std::unique_ptr<platform::Fft> fft;
};

SpectrumCapture& state()
{
    static SpectrumCapture s;
    return s;
}

// StartCapture calls held back by StartHold.
int holds = 0;
bool startWanted = false;

// About two seconds of sound may wait for the window before blocks are dropped.
int queueDepth(int frames, int rate) { return std::max(8, static_cast<int>(std::ceil(2.0 * rate / frames))); }

void blockArrived()
{
    if (SpecDisplay* window = ui::ifLoaded<SpecDisplay>())
        window->BlockArrived();
}

} // namespace

bool IsListedRate(double rate)
{
    for (double r : {48000.0, 44100.0, 22050.0, 11025.0, 5512.0})
        if (rate == r)
            return true;
    return false;
}

bool IsListedBins(double bins)
{
    for (int n = 64; n <= 16384; n *= 2)
        if (bins == n)
            return true;
    return false;
}

StartHold::StartHold() { ++holds; }

StartHold::~StartHold()
{
    if (--holds > 0 || !startWanted)
        return;
    startWanted = false;
    StartCapture();
}

bool StartCapture()
{
    if (holds > 0) {
        startWanted = true;
        return true;
    }
    SpectrumCapture& s = state();
    const int frames = static_cast<int>(CaptureBytes / 2);
    if (CaptureOpen && s.capture && s.frames == frames)
        return true; // the queued blocks keep coming
    if (CaptureOpen)
        StopCapture();
    SpecDisplay* window = ui::ifLoaded<SpecDisplay>();
    if (!window)
        return false;
    const double rate = std::nearbyint(conv::Val(window->cboSRate->Text()));
    if (!IsListedRate(rate) || !IsListedBins(frames))
        return false;
    platform::AudioDevice& audio = platform::AudioDevice::instance();
    try {
        QByteArray id;
        if (CaptureDevice >= 0 && !SpecSoundFile) {
            const QList<platform::SoundDeviceEntry> inputs = audio.inputDevices();
            if (CaptureDevice + 1 >= inputs.size())
                throw platform::RuntimeError(platform::audioerr::NoSoundDevice,
                                             QStringLiteral("The sound input device is not there"));
            id = inputs[CaptureDevice + 1].id;
        }
        std::unique_ptr<platform::SoundCapture> made =
            SpecSoundFile ? SpecSoundFile->createCapture(1) : audio.createCaptureOn(id, static_cast<int>(rate), 1);
        made->setBlockQueue(frames, queueDepth(frames, made->sampleRate()), blockArrived);
        // The frequencies of the bins follow the rate the sound comes at.
        SampleRate = made->sampleRate();
        s.capture = std::move(made);
        s.frames = frames;
        s.nextIndex = 0;
        CaptureOpen = 1;
        s.capture->start();
    } catch (const platform::RuntimeError& e) {
        s.capture.reset();
        CaptureOpen = 0;
        ui::msgBox(e.description());
        return false;
    }
    return true;
}

void StopCapture()
{
    startWanted = false;
    SpectrumCapture& s = state();
    CaptureOpen = 0;
    std::unique_ptr<platform::SoundCapture> open = std::move(s.capture);
    if (!open)
        return;
    try {
        open->stop();
    } catch (const platform::RuntimeError&) {
        // A capture that will not stop still goes.
    }
}

bool TakeBlock()
{
    SpectrumCapture& s = state();
    if (!s.capture)
        return false;
    uint64_t index = 0;
    if (!s.capture->takeBlock(s.block, &index))
        return false;
    const double blockMs = 1000.0 * s.frames / std::max(1, s.capture->sampleRate());
    StreamClockMs += static_cast<double>(index + 1 - std::min(index, s.nextIndex)) * blockMs;
    s.nextIndex = index + 1;
    return true;
}

std::size_t BlocksWaiting()
{
    const SpectrumCapture& s = state();
    return s.capture ? s.capture->blocksWaiting() : 0;
}

int32_t BlockFrames() { return static_cast<int32_t>(state().block.size()); }

const std::vector<int16_t>& Block() { return state().block; }

int32_t CaptureRate()
{
    const SpectrumCapture& s = state();
    return s.capture ? s.capture->sampleRate() : SampleRate;
}

void GetSample(int32_t index, double& value)
{
    const std::vector<int16_t>& block = state().block;
    value = index >= 0 && static_cast<size_t>(index) < block.size() ? block[static_cast<size_t>(index)] / 32768.0 : 0;
}

void FFT(int16_t n, double* re, double* im)
{
    if (n < 1)
        return;
    std::unique_ptr<platform::Fft>& fft = state().fft;
    if (!fft || fft->length() != n)
        fft = std::make_unique<platform::Fft>(n);
    fft->forward(re, im);
}

} // namespace Module3
