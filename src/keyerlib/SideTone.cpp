#include "keyerlib/SideTone.h"

#include <alsa/asoundlib.h>
#include <chrono>
#include <cmath>
#include <numbers>
#include <vector>

namespace keyer {

SideToneSynth::SideToneSynth(int sampleRate, double rampMs, double level)
    : rate_(sampleRate), rampStep_(1.0 / (rampMs * sampleRate / 1000.0)), level_(level)
{
}

void SideToneSynth::render(int16_t* out, size_t frames)
{
    // Pitches the ear and the sound card handle; others are silence.
    const bool audible = hz_ >= 20 && hz_ < rate_ / 2;
    const double target = (down_ && audible) ? 1.0 : 0.0;
    const double step = audible ? 2.0 * std::numbers::pi * hz_ / rate_ : 0.0;
    for (size_t i = 0; i < frames; ++i) {
        if (gain_ < target)
            gain_ = std::min(target, gain_ + rampStep_);
        else if (gain_ > target)
            gain_ = std::max(target, gain_ - rampStep_);
        if (gain_ == 0.0) {
            // Start each tone from the zero crossing.
            phase_ = 0.0;
            out[i] = 0;
            continue;
        }
        out[i] = static_cast<int16_t>(std::lround(32767.0 * level_ * gain_ * std::sin(phase_)));
        phase_ += step;
        if (phase_ >= 2.0 * std::numbers::pi)
            phase_ -= 2.0 * std::numbers::pi;
    }
}

std::unique_ptr<AlsaSideTone> AlsaSideTone::open(const std::string& pcmName, std::string* error)
{
    snd_pcm_t* pcm = nullptr;
    int rc = snd_pcm_open(&pcm, pcmName.c_str(), SND_PCM_STREAM_PLAYBACK, 0);
    if (rc < 0) {
        if (error)
            *error = "cannot open sound output " + pcmName + ": " + snd_strerror(rc);
        return nullptr;
    }
    // Mono, 16 bit, resampled to whatever the card runs at; 20 ms of latency.
    rc = snd_pcm_set_params(pcm, SND_PCM_FORMAT_S16_LE, SND_PCM_ACCESS_RW_INTERLEAVED, 1, kRate, 1, 20000);
    if (rc < 0) {
        if (error)
            *error = "cannot set up sound output " + pcmName + ": " + snd_strerror(rc);
        snd_pcm_close(pcm);
        return nullptr;
    }
    return std::unique_ptr<AlsaSideTone>(new AlsaSideTone(pcm));
}

AlsaSideTone::AlsaSideTone(snd_pcm_t* pcm) : pcm_(pcm)
{
    thread_ = std::thread([this] { run(); });
}

AlsaSideTone::~AlsaSideTone()
{
    stop_.store(true);
    if (thread_.joinable())
        thread_.join();
    snd_pcm_drop(pcm_);
    snd_pcm_close(pcm_);
}

void AlsaSideTone::run()
{
    // 2 ms blocks: the key is looked at once a block.
    constexpr size_t kBlock = kRate / 500;
    SideToneSynth synth(kRate);
    std::vector<int16_t> block(kBlock);
    while (!stop_.load()) {
        synth.setKey(down_.load());
        synth.setTone(hz_.load());
        synth.render(block.data(), block.size());
        size_t done = 0;
        while (done < block.size() && !stop_.load()) {
            snd_pcm_sframes_t n = snd_pcm_writei(pcm_, block.data() + done, block.size() - done);
            if (n < 0) {
                // An underrun or a suspended device: recover, or give up on
                // this block and try again a little later.
                if (snd_pcm_recover(pcm_, static_cast<int>(n), 1) < 0) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
                    break;
                }
                continue;
            }
            done += static_cast<size_t>(n);
        }
    }
}

} // namespace keyer
