#include "decoder/StreamCapture.h"

#include "decoder/DecoderState.h"
#include "platform/Errors.h"
#include "platform/sound/Audio.h"

#include <cmath>
#include <memory>

namespace quenodel::capture {

namespace {

struct Open
{
    std::unique_ptr<platform::SoundCapture> capture;
    int frames = 0;
    std::vector<int16_t> block;
    // The stream clock when this capture was opened: it runs on from there.
    int64_t baseTicks = 0;
    // A sound file chosen in place of the sound input.
    std::shared_ptr<platform::SoundFileInput> file;
};

Open& current()
{
    static Open open;
    return open;
}

} // namespace

bool open(int rate, double blockMs)
{
    close();
    Open& o = current();
    std::unique_ptr<platform::SoundCapture> made;
    if (o.file) {
        made = o.file->createCapture(1);
    } else {
        platform::AudioDevice& audio = platform::AudioDevice::instance();
        if (!audio.captureAvailable())
            return false;
        const QList<platform::SoundDeviceEntry> inputs = audio.inputDevices();
        QByteArray id;
        if (Run.CaptureDevice >= 0) {
            const int at = Run.CaptureDevice + 1;
            if (at >= inputs.size())
                return false;
            id = inputs[at].id;
        }
        try {
            made = audio.createCaptureOn(id, rate, 1);
        } catch (const platform::RuntimeError&) {
            return false;
        }
    }
    if (!made || made->sampleRate() <= 0)
        return false;
    o.frames = std::max(1, static_cast<int>(std::lround(made->sampleRate() * blockMs / 1000.0)));
    // Deep enough for a second of sound: the loop may be held up by a
    // dialog or a slow redraw without losing what came in meanwhile.
    const int depth = std::max(8, made->sampleRate() / o.frames);
    made->setBlockQueue(o.frames, depth, [] {});
    try {
        made->start();
    } catch (const platform::RuntimeError&) {
        return false;
    }
    o.capture = std::move(made);
    o.baseTicks = Run.StreamTicks;
    // The level meter's tone detector listens to this capture afresh.
    Cw.Tone.reset();
    return true;
}

void close()
{
    Open& o = current();
    if (o.capture)
        o.capture->stop();
    o.capture.reset();
}

bool isOpen() { return current().capture != nullptr; }

bool useFile(const QString& path, QString* error)
{
    try {
        current().file = std::make_shared<platform::SoundFileInput>(path);
    } catch (const platform::RuntimeError& e) {
        if (error)
            *error = e.description();
        return false;
    }
    return true;
}

void useDevice() { current().file.reset(); }

QString filePath()
{
    const Open& o = current();
    return o.file ? o.file->path() : QString();
}

bool fileEnded()
{
    const Open& o = current();
    // What is left after the last whole block (less than a block of the
    // silence) never comes as a block of its own.
    return o.file && o.capture && waiting() == 0 &&
           o.file->framesDelivered() >= o.file->frames() + o.file->sampleRate();
}

int rate()
{
    const Open& o = current();
    return o.capture ? o.capture->sampleRate() : 0;
}

void advanceTo(int64_t frames, int rate)
{
    if (rate <= 0)
        return;
    const int64_t ticks = current().baseTicks + (frames * 4000 + rate / 2) / rate;
    const int64_t step = ticks - Run.StreamTicks;
    Run.StreamTicks = ticks;
    Run.PassTime = static_cast<double>(step) / 4000.0;
    const int64_t next = static_cast<int64_t>(Run.TickCount) + step;
    Run.TickCount = static_cast<int32_t>(std::min<int64_t>(next, INT32_MAX));
}

size_t waiting()
{
    const Open& o = current();
    return o.capture ? o.capture->blocksWaiting() : 0;
}

bool take(std::vector<int16_t>& mono)
{
    Open& o = current();
    if (!o.capture)
        return false;
    uint64_t index = 0;
    if (!o.capture->takeBlock(o.block, &index))
        return false;
    const int channels = std::max(1, o.capture->channels());
    mono.resize(o.block.size() / static_cast<size_t>(channels));
    for (size_t i = 0; i < mono.size(); ++i)
        mono[i] = o.block[i * static_cast<size_t>(channels)];
    advanceTo(static_cast<int64_t>(index + 1) * o.frames, o.capture->sampleRate());
    return true;
}

} // namespace quenodel::capture
