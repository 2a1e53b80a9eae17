#pragma once
// clsWinMixer: one mixer device at a time, over the machine's mixer
// (platform/sound/Mixer.h). It lists the devices of a kind, opens the mixer
// a device belongs to, and reads or sets the open mixer's destination and
// source lines: names, channel counts, component types, mute, volume and
// the destination's source selection. Every call asks the mixer afresh; the
// object keeps only which device is open.
//
// Values as callers take them: volume as a whole percentage of the
// control's range ((value - minimum) / (maximum - minimum) x 100, halves to
// even), mute and selection as true/false, counts as numbers with -1 for
// "not available". No operation shows a message; failures are the values
// of the table in each member's comment. A channel number that is neither
// -1 (all channels) nor a channel of the line is the caller's error: the
// volume members raise error 9 (subscript out of range).
#include "platform/sound/Mixer.h"

#include <QString>
#include <cstdint>
#include <memory>

class clsWinMixer
{
public:
    // The device kinds (the mixer API's object kinds).
    static constexpr int32_t kMixer = 0;
    static constexpr int32_t kWaveOut = 0x10000000;
    static constexpr int32_t kWaveIn = 0x20000000;
    static constexpr int32_t kMidiOut = 0x30000000;
    static constexpr int32_t kMidiIn = 0x40000000;

    explicit clsWinMixer(std::unique_ptr<platform::MixerBackend> backend = platform::makeMixerBackend());
    ~clsWinMixer();
    clsWinMixer(const clsWinMixer&) = delete;
    clsWinMixer& operator=(const clsWinMixer&) = delete;

    // Devices of a kind; any other kind 0.
    int32_t DeviceCount(int32_t kind);
    // The device's name in a 32-character field, padded with NUL characters;
    // a name that cannot be read is all NULs; any other kind gives "".
    QString DeviceName(int32_t index, int32_t kind);
    // Closes the open device, then opens the mixer of that device; false
    // (and none open) when it cannot.
    bool DeviceOpen(int32_t index, int32_t kind);
    void DeviceClose();

    // -1 with no device open or no such line.
    int32_t DestinationCount();
    int32_t SourceCount(int32_t destination);
    int32_t DestinationChannels(int32_t destination);
    int32_t SourceChannels(int32_t destination, int32_t source);
    int32_t DestinationType(int32_t destination);
    int32_t SourceType(int32_t destination, int32_t source);
    // "" with no device open or no such line.
    QString DestinationName(int32_t destination);
    QString SourceName(int32_t destination, int32_t source);
    // False with no device open; true when the line or its mute cannot be read.
    bool DestinationMute(int32_t destination);
    bool SourceMute(int32_t destination, int32_t source);
    void setDestinationMute(int32_t destination, bool muted);
    void setSourceMute(int32_t destination, int32_t source, bool muted);
    // The percentage of the channel, or with -1 the largest of all channels;
    // -1 with no device open or no readable volume.
    int32_t DestinationVolume(int32_t destination, int32_t channel);
    int32_t SourceVolume(int32_t destination, int32_t source, int32_t channel);
    // Sets the channel (-1: every channel) to the percentage; the other
    // channels keep their values; nothing when the volume cannot be read.
    void setDestinationVolume(int32_t destination, int32_t channel, int32_t percent);
    void setSourceVolume(int32_t destination, int32_t source, int32_t channel, int32_t percent);
    // True with no device open or no readable destination; false without a
    // selection list or when the source has no item in it.
    bool SourceSelected(int32_t destination, int32_t source);
    // Makes the source the only selected one, whatever the value.
    void setSourceSelected(int32_t destination, int32_t source, bool selected);

    // Non-zero while a device is open.
    intptr_t MixerHandle = 0;

private:
    static int kindIndex(int32_t kind);
    int32_t level(int32_t destination, int32_t source, int32_t channel);
    void setLevel(int32_t destination, int32_t source, int32_t channel, int32_t percent);
    std::unique_ptr<platform::MixerBackend> mixer_;
};
