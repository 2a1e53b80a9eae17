#include "modes/ModemSpectrum.h"

#include "modes/ModemControl.h"
#include "platform/Errors.h"
#include "platform/Fft.h"
#include "platform/sound/Audio.h"

#include <QPointer>
#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;
// How much of each new block goes into the levels shown.
constexpr float kNewWeight = 0.5f;

} // namespace

ModemSpectrum::ModemSpectrum(ModemControl& control)
    : control_(control),
      fft_(std::make_unique<platform::Fft>(kBlock)),
      window_(kBlock),
      samples_(kBlock),
      re_(kBlock / 2 + 1),
      im_(kBlock / 2 + 1)
{
    for (int i = 0; i < kBlock; ++i)
        window_[static_cast<size_t>(i)] = 0.5 - 0.5 * std::cos(2 * kPi * i / kBlock);
}

ModemSpectrum::~ModemSpectrum() { stop(); }

bool ModemSpectrum::listen(int device)
{
    stop();
    platform::AudioDevice& audio = platform::AudioDevice::instance();
    try {
        QByteArray id;
        const QList<platform::SoundDeviceEntry> inputs = audio.inputDevices();
        if (device >= 0 && device + 1 < inputs.size())
            id = inputs[device + 1].id;
        std::unique_ptr<platform::SoundCapture> made = audio.createCaptureOn(id, kRate, 1);
        QPointer<ModemSpectrum> self(this);
        made->setBlockQueue(kBlock, 8, [self] {
            if (self)
                self->blocksArrived();
        });
        made->start();
        capture_ = std::move(made);
    } catch (const platform::RuntimeError&) {
        capture_.reset();
        return false;
    }
    return true;
}

void ModemSpectrum::stop()
{
    if (!capture_)
        return;
    try {
        capture_->stop();
    } catch (const platform::RuntimeError&) {
        // A capture that will not stop still goes.
    }
    capture_.reset();
}

void ModemSpectrum::blocksArrived()
{
    if (!capture_)
        return;
    // Only the newest block is drawn; what waited before it goes.
    bool got = false;
    while (capture_->takeBlock(block_))
        got = true;
    if (!got || block_.size() < static_cast<size_t>(kBlock))
        return;
    for (int i = 0; i < kBlock; ++i)
        samples_[static_cast<size_t>(i)] = block_[static_cast<size_t>(i)] / 32768.0 * window_[static_cast<size_t>(i)];
    fft_->forwardReal(samples_.data(), re_.data(), im_.data());
    const double binHz = static_cast<double>(capture_->sampleRate()) / kBlock;
    // A full-scale sine reads N / 4 through the Hann window.
    const double fullScale = kBlock / 4.0;
    const bool first = levels_.size() != kPoints;
    if (first)
        levels_ = QList<float>(kPoints, 0.0f);
    for (int p = 0; p < kPoints; ++p) {
        const double hz = (p + 0.5) * 3000.0 / kPoints;
        const int k = std::clamp(static_cast<int>(std::lround(hz / binHz)), 0, kBlock / 2);
        const double magnitude = std::hypot(re_[static_cast<size_t>(k)], im_[static_cast<size_t>(k)]) / fullScale;
        const double db = 20 * std::log10(std::max(magnitude, 1e-12));
        const auto level = static_cast<float>(std::clamp((db - kFloorDb) / (kTopDb - kFloorDb), 0.0, 1.0));
        levels_[p] = first ? level : levels_[p] + kNewWeight * (level - levels_[p]);
    }
    control_.setViewData(levels_);
}
