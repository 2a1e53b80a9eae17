/*
 * Turns the mixer backend's raw lines and control values into the percentages, flags and fallback
 * values that callers receive. DeviceOpen has to succeed first: it sets MixerHandle, which the
 * line members test before they touch the backend, while DeviceCount and DeviceName work with no
 * device open. Members that address a destination line pass source -1 into the code for source
 * lines, so one path serves both. Volumes go through level and setLevel, which read the control's
 * range again on each call.
 */
#include "modes/WinMixer.h"

#include "platform/Errors.h"

#include <algorithm>
#include <cmath>

namespace {

// Indexed by the result of kindIndex, so the order must match it: kWaveIn gives 2, which picks
// MixerKind::WaveIn.
constexpr platform::MixerKind kKinds[5] = {platform::MixerKind::Mixer, platform::MixerKind::WaveOut,
                                           platform::MixerKind::WaveIn, platform::MixerKind::MidiOut,
                                           platform::MixerKind::MidiIn};

[[noreturn]] void channelOutOfRange()
{
    throw platform::RuntimeError(platform::err::SubscriptOutOfRange, QStringLiteral("Subscript out of range"));
}

// The channel addressed: -1 all, else a channel of the line.
void checkChannel(int32_t channel, size_t channels)
{
    // On a two-channel line -1, 0 and 1 pass, while 2 and -2 raise the error.
    if (channel != -1 && (channel < 0 || static_cast<size_t>(channel) >= channels))
        channelOutOfRange();
}

} // namespace

clsWinMixer::clsWinMixer(std::unique_ptr<platform::MixerBackend> backend) : mixer_(std::move(backend)) {}

clsWinMixer::~clsWinMixer() { DeviceClose(); }

int clsWinMixer::kindIndex(int32_t kind)
{
    switch (kind) {
    case kMixer: return 0;
    case kWaveOut: return 1;
    case kWaveIn: return 2;
    case kMidiOut: return 3;
    case kMidiIn: return 4;
    default: return -1;
    }
}

int32_t clsWinMixer::DeviceCount(int32_t kind)
{
    const int k = kindIndex(kind);
    return k < 0 || !mixer_ ? 0 : mixer_->deviceCount(kKinds[k]);
}

QString clsWinMixer::DeviceName(int32_t index, int32_t kind)
{
    const int k = kindIndex(kind);
    if (k < 0)
        return QString();
    // Cutting to 31 characters leaves at least one NUL at the end of the 32-character field,
    // however long the name is.
    QString name = mixer_ ? mixer_->deviceName(index, kKinds[k]).left(31) : QString();
    return name.leftJustified(32, QChar(0));
}

bool clsWinMixer::DeviceOpen(int32_t index, int32_t kind)
{
    // The close comes before any check, so an unknown kind or a failed open also ends the use of
    // the former device.
    DeviceClose();
    const int k = kindIndex(kind);
    if (k < 0 || !mixer_ || !mixer_->open(index, kKinds[k]))
        return false;
    // Set only once the backend has opened, so a handle set here also means that mixer_ is not
    // null; the line members rely on this.
    MixerHandle = 1;
    return true;
}

void clsWinMixer::DeviceClose()
{
    // Makes a repeated close do nothing and lets DeviceOpen and the destructor call this with no
    // device open or with a null backend.
    if (MixerHandle == 0)
        return;
    mixer_->close();
    MixerHandle = 0;
}

int32_t clsWinMixer::DestinationCount() { return MixerHandle ? mixer_->destinationCount() : -1; }

int32_t clsWinMixer::SourceCount(int32_t destination) { return MixerHandle ? mixer_->sourceCount(destination) : -1; }

int32_t clsWinMixer::DestinationChannels(int32_t destination) { return SourceChannels(destination, -1); }

int32_t clsWinMixer::SourceChannels(int32_t destination, int32_t source)
{
    const auto line = MixerHandle ? mixer_->line(destination, source) : std::nullopt;
    return line ? line->channels : -1;
}

int32_t clsWinMixer::DestinationType(int32_t destination) { return SourceType(destination, -1); }

int32_t clsWinMixer::SourceType(int32_t destination, int32_t source)
{
    const auto line = MixerHandle ? mixer_->line(destination, source) : std::nullopt;
    return line ? line->componentType : -1;
}

QString clsWinMixer::DestinationName(int32_t destination) { return SourceName(destination, -1); }

QString clsWinMixer::SourceName(int32_t destination, int32_t source)
{
    const auto line = MixerHandle ? mixer_->line(destination, source) : std::nullopt;
    if (!line)
        return QString();
    // The name ends at its first NUL; trimmed() alone would keep NULs, as they are not white
    // space.
    const qsizetype nul = line->name.indexOf(QChar(0));
    return (nul < 0 ? line->name : line->name.left(nul)).trimmed();
}

bool clsWinMixer::DestinationMute(int32_t destination) { return SourceMute(destination, -1); }

bool clsWinMixer::SourceMute(int32_t destination, int32_t source)
{
    if (!MixerHandle)
        return false;
    const auto muted = mixer_->mute(destination, source);
    return muted ? *muted : true;
}

void clsWinMixer::setDestinationMute(int32_t destination, bool muted) { setSourceMute(destination, -1, muted); }

void clsWinMixer::setSourceMute(int32_t destination, int32_t source, bool muted)
{
    if (MixerHandle)
        mixer_->setMute(destination, source, muted);
}

int32_t clsWinMixer::DestinationVolume(int32_t destination, int32_t channel) { return level(destination, -1, channel); }

int32_t clsWinMixer::SourceVolume(int32_t destination, int32_t source, int32_t channel)
{
    return level(destination, source, channel);
}

void clsWinMixer::setDestinationVolume(int32_t destination, int32_t channel, int32_t percent)
{
    setLevel(destination, -1, channel, percent);
}

void clsWinMixer::setSourceVolume(int32_t destination, int32_t source, int32_t channel, int32_t percent)
{
    setLevel(destination, source, channel, percent);
}

int32_t clsWinMixer::level(int32_t destination, int32_t source, int32_t channel)
{
    if (!MixerHandle)
        return -1;
    const auto v = mixer_->volume(destination, source);
    // An empty range is turned away here because the span is the divisor below.
    if (!v || v->maximum <= v->minimum || v->values.empty())
        return -1;
    // The channel count is known only after the read, so without a readable volume even a bad
    // channel number gives -1 and no error.
    checkChannel(channel, v->values.size());
    const double span = static_cast<double>(v->maximum - v->minimum);
    auto percentOf = [&](long value) {
        // With a range of 0 to 8, value 1 is 12.5 and gives 12, value 3 is 37.5 and gives 38.
        return static_cast<int32_t>(std::nearbyint(static_cast<double>(value - v->minimum) / span * 100.0));
    };
    if (channel != -1)
        return percentOf(v->values[static_cast<size_t>(channel)]);
    int32_t largest = 0;
    for (long value : v->values)
        largest = std::max(largest, percentOf(value));
    return largest;
}

void clsWinMixer::setLevel(int32_t destination, int32_t source, int32_t channel, int32_t percent)
{
    if (!MixerHandle)
        return;
    auto v = mixer_->volume(destination, source);
    if (!v || v->values.empty())
        return;
    checkChannel(channel, v->values.size());
    const double span = static_cast<double>(v->maximum - v->minimum);
    // The inverse of percentOf: 50 percent of a range of 0 to 65535 is 32767.5, rounded to 32768,
    // which level reads back as 50.
    const long value = v->minimum + static_cast<long>(std::nearbyint(static_cast<double>(percent) / 100.0 * span));
    // Only the addressed entries change, but the whole list is written back, so the other channels
    // get the values just read.
    for (size_t c = 0; c < v->values.size(); ++c)
        if (channel == -1 || static_cast<size_t>(channel) == c)
            v->values[c] = value;
    mixer_->setVolume(destination, source, v->values);
}

bool clsWinMixer::SourceSelected(int32_t destination, int32_t source)
{
    // Source -1 asks for the destination line itself, to tell an unreadable destination (true)
    // from a missing selection list (false).
    if (!MixerHandle || !mixer_->line(destination, -1))
        return true;
    const auto list = mixer_->selection(destination);
    if (!list || source < 0 || static_cast<size_t>(source) >= list->size())
        return false;
    return (*list)[static_cast<size_t>(source)];
}

void clsWinMixer::setSourceSelected(int32_t destination, int32_t source, bool selected)
{
    (void)selected;
    if (!MixerHandle || !mixer_->line(destination, -1))
        return;
    const auto list = mixer_->selection(destination);
    if (!list)
        return;
    // The new selection starts with every entry off, so setting one entry deselects the others; a
    // source outside the list sends it with none set.
    std::vector<bool> only(list->size(), false);
    if (source >= 0 && static_cast<size_t>(source) < only.size())
        only[static_cast<size_t>(source)] = true;
    mixer_->setSelection(destination, only);
}
