#pragma once
// The sound server (PulseAudio, or PipeWire through its PulseAudio service)
// through libpulse: its capture sources, monitors of the playback sinks
// included (Qt's device list leaves those out, and a station that takes its
// receiver's audio from a virtual cable or a null sink has only a monitor),
// its playback sinks, their levels and mutes, and recordings from any
// source by name (libpulse-simple, on a thread of the capture's own).
//
// Every call connects afresh, waits at most about a second for the server
// and gives up quietly: no server, an empty list and false. Nothing here is
// asked with the null audio device (QVK_AUDIO=null): tests give the server
// to ask for explicitly (PULSE_SERVER, as every libpulse client reads it).
#include "platform/sound/Audio.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace platform::pulse {

struct Device
{
    QByteArray name;      // the server's name of the device
    QString description;  // what the operator reads
    bool monitor = false; // a source that hears a sink
    // Per channel, 0 to kNormalVolume (100 %); above it is amplification.
    std::vector<uint32_t> volume;
    bool muted = false;
};

// PA_VOLUME_NORM: 100 %.
constexpr uint32_t kNormalVolume = 0x10000;

// False when no sound server answers.
bool available();
std::vector<Device> sources();
std::vector<Device> sinks();
// The server's default source and sink ("" when it has none or does not answer).
QByteArray defaultSource();
QByteArray defaultSink();
// Sets every channel's level (0 to kNormalVolume), or the mute; false when
// the device is not there or the server does not answer.
bool setSourceVolume(const QByteArray& name, const std::vector<uint32_t>& volume);
bool setSinkVolume(const QByteArray& name, const std::vector<uint32_t>& volume);
bool setSourceMute(const QByteArray& name, bool muted);
bool setSinkMute(const QByteArray& name, bool muted);

// A recording on the source of that name (an empty name: the server's
// default source), 16-bit at the rate and channels asked for (the server
// converts). Its start throws RuntimeError 91 when the server or the source
// refuses.
std::unique_ptr<SoundCapture> createCapture(const QByteArray& source, int sampleRate, int channels);

// The id under which the audio layer lists a source that Qt does not:
// "pulse:" and its name.
QByteArray idOf(const QByteArray& source);
// The source an id names, or nothing when the id is not one of these.
std::optional<QByteArray> sourceOf(const QByteArray& id);

} // namespace platform::pulse
