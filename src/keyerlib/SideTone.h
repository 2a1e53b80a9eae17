#pragma once
// The sound-card side tone: a sine at the tone pitch while the key is down,
// with short ramps so the edges do not click, played through ALSA.
#include "keyerlib/Devices.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <thread>

typedef struct _snd_pcm snd_pcm_t;

namespace keyer {

// Renders the side tone as mono 16-bit samples.
class SideToneSynth
{
public:
    explicit SideToneSynth(int sampleRate, double rampMs = 4.0, double level = 0.3);
    void setKey(bool down) { down_ = down; }
    void setTone(int hz) { hz_ = hz; }
    void render(int16_t* out, size_t frames);
    double gain() const { return gain_; }

private:
    int rate_;
    double rampStep_;
    double level_;
    bool down_ = false;
    int hz_ = 0;
    double phase_ = 0.0;
    double gain_ = 0.0;
};

// Plays the synth on an ALSA PCM from a thread of its own, from the open
// until the driver is destroyed; the key and the pitch are handed over
// through atomics.
class AlsaSideTone : public LineDriver
{
public:
    static constexpr int kRate = 48000;
    static std::unique_ptr<AlsaSideTone> open(const std::string& pcmName, std::string* error);
    ~AlsaSideTone() override;
    void setKey(bool down) override { down_.store(down); }
    void setTone(int hz) override { hz_.store(hz); }

private:
    explicit AlsaSideTone(snd_pcm_t* pcm);
    void run();

    snd_pcm_t* pcm_;
    std::atomic<bool> down_{false};
    std::atomic<int> hz_{0};
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

} // namespace keyer
