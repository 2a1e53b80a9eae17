#pragma once
// The machine's sound mixers.
//
// The system's output volume, as the rig window reads it, and the mixer
// model the program's mixer window works on: devices of five kinds, each
// with the mixer it belongs to, whose lines can be read and set. Where a
// sound server runs (PulseAudio or PipeWire) the mixer is its devices
// (PulseMixer.cpp); else the model is ALSA's:
// - the "Mixer" devices are the sound cards; "WaveOut" and "WaveIn" are the
//   cards' playback and capture devices; the MIDI kinds are the raw MIDI
//   devices, which have names but no mixer (they do not open);
// - an open mixer has two destinations: 0 the card's playback side, 1 its
//   capture side; the sources of a destination are the card's simple mixer
//   elements with controls on that side, in ALSA's order; a destination's
//   own controls are those of its "Master" (playback) or "Capture" element;
// - the selection list of destination 1 is the capture-source choice (the
//   elements' capture switches); destination 0 has none.
// With the null audio device (QVK_AUDIO=null) nothing reads or touches the
// machine's mixer: there are no devices.
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace platform {

// The left channel of the default mixer's master volume on a scale of 0 to
// 65535; nothing when there is no such mixer or control, and nothing with
// the null audio device (QVK_AUDIO=null), so that tests never read the
// machine's mixer.
std::optional<int> masterVolumeLeft();

enum class MixerKind { Mixer, WaveOut, WaveIn, MidiOut, MidiIn };

// A line of an open mixer. `source` -1 names the destination itself.
struct MixerLineInfo
{
    QString name;
    int channels = 0;
    int componentType = 0;
};

// A volume control: its range and the value of each channel.
struct MixerLevel
{
    long minimum = 0;
    long maximum = 0;
    std::vector<long> values;
};

class MixerBackend
{
public:
    virtual ~MixerBackend() = default;
    virtual int deviceCount(MixerKind kind) = 0;
    // The device's name; empty when it cannot be read.
    virtual QString deviceName(int index, MixerKind kind) = 0;
    // Opens the mixer that device `index` of the kind belongs to (closing
    // one that is open); false when there is none.
    virtual bool open(int index, MixerKind kind) = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    // On the open mixer; -1 when there is no mixer or no such line.
    virtual int destinationCount() = 0;
    virtual int sourceCount(int destination) = 0;
    virtual std::optional<MixerLineInfo> line(int destination, int source) = 0;
    // Mute (true: muted) and volume of a line; none when it has no such control.
    virtual std::optional<bool> mute(int destination, int source) = 0;
    virtual bool setMute(int destination, int source, bool muted) = 0;
    virtual std::optional<MixerLevel> volume(int destination, int source) = 0;
    virtual bool setVolume(int destination, int source, const std::vector<long>& values) = 0;
    // The destination's selection list, one value a source in source order;
    // none when the destination has no selection list.
    virtual std::optional<std::vector<bool>> selection(int destination) = 0;
    virtual bool setSelection(int destination, const std::vector<bool>& selected) = 0;
};

// The program's mixer: the installed factory's (tests), else the sound
// server's when one answers, else ALSA's, or an empty mixer with the null
// audio device.
std::unique_ptr<MixerBackend> makeMixerBackend();
using MixerBackendFactory = std::function<std::unique_ptr<MixerBackend>()>;
void setMixerBackendFactory(MixerBackendFactory factory);

// ALSA's mixers as the model above says.
std::unique_ptr<MixerBackend> makeAlsaMixer();
// The sound server's devices in the same model (PulseMixer.cpp): its sinks
// ("Mixer", "WaveOut") and sources ("WaveIn"), each with its own level.
std::unique_ptr<MixerBackend> makePulseMixer();

// A mixer in memory for tests: its devices and lines are set up by hand,
// and it answers and records as a mixer would.
class FakeMixer : public MixerBackend
{
public:
    struct Line
    {
        MixerLineInfo info;
        std::optional<bool> mute;
        std::optional<MixerLevel> volume;
    };
    struct Destination
    {
        Line line;
        std::vector<Line> sources;
        std::optional<std::vector<bool>> selection;
    };
    struct Device
    {
        QString name;
        // The mixer it belongs to (an index into `mixers`), -1 none.
        int mixer = -1;
    };
    std::vector<Device> devices[5];
    std::vector<std::vector<Destination>> mixers;
    // Every open and close, for tests: "open 0", "close".
    std::vector<QString> calls;

    int deviceCount(MixerKind kind) override;
    QString deviceName(int index, MixerKind kind) override;
    bool open(int index, MixerKind kind) override;
    void close() override;
    bool isOpen() const override { return open_ >= 0; }
    int destinationCount() override;
    int sourceCount(int destination) override;
    std::optional<MixerLineInfo> line(int destination, int source) override;
    std::optional<bool> mute(int destination, int source) override;
    bool setMute(int destination, int source, bool muted) override;
    std::optional<MixerLevel> volume(int destination, int source) override;
    bool setVolume(int destination, int source, const std::vector<long>& values) override;
    std::optional<std::vector<bool>> selection(int destination) override;
    bool setSelection(int destination, const std::vector<bool>& selected) override;
    // The line of the open mixer, null when there is none.
    Line* find(int destination, int source);

private:
    int open_ = -1;
};

} // namespace platform
