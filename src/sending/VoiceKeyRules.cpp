#include "sending/VoiceKeyRules.h"

#include "platform/sound/Audio.h"
#include "platform/Errors.h"
#include "platform/Files.h"
#include "ui/Pause.h"

#include <algorithm>

#include <QFileInfo>

namespace voicekey {

namespace {
// A command that needs an open file, given while none is open.
constexpr int kNotOpen = platform::err::FileNotFound;
} // namespace

QString recordFileName(const QString& text)
{
    if (text.isEmpty())
        return text;
    QString up = text.toUpper();
    const qsizetype dot = up.indexOf(u'.');
    if (dot >= 0)
        return up.left(dot + 1) + QStringLiteral("WAV");
    return up + QStringLiteral(".WAV");
}

void releaseTransmitter(const ReleaseSettings& s, ReleaseHost& host)
{
    if (s.pttOnOff != 1)
        return;
    if (s.delayKeyOff == 1 && host.secondsSinceMidnight() > 0)
        host.wait(s.delaySeconds);
    host.sendRig(QStringLiteral("XBR"));
    host.sendRig(QStringLiteral("XSETBRAVO"));
    if (s.relayCompensate) {
        host.toggleKey();
        const double now = host.secondsSinceMidnight();
        if (now > 20 && now < 85000)
            host.wait(0.5);
        host.toggleKey();
    }
}

MediaControl::MediaControl() = default;
MediaControl::~MediaControl() { *alive_ = false; }

bool MediaControl::playing() const { return buffer_ && buffer_->isPlaying(); }

bool MediaControl::recording() const { return capture_ && capture_->isRecording(); }

int64_t MediaControl::recordedFrames() const
{
    if (!capture_)
        return 0;
    return static_cast<int64_t>(capture_->samples().size()) / std::max(1, capture_->channels());
}

void MediaControl::fail(int number, const QString& description)
{
    Error = number;
    ErrorMessage = description;
}

void MediaControl::finished()
{
    if (Done)
        Done();
}

// Lets go of the file: playback stopped, a recording not saved dropped.
void MediaControl::release()
{
    if (playing())
        stopped_ = true; // a playback waited for ends without completing
    if (buffer_)
        buffer_->stop();
    buffer_.reset();
    capture_.reset();
}

void MediaControl::Command(const QString& command)
{
    const QString c = command.toLower();
    Error = 0;
    ErrorMessage.clear();
    if (c == QLatin1String("open")) {
        release();
        open_ = FileName;
        // A file opened for recording need not exist yet.
        if (!RecordMode && !platform::existsNoCase(FileName)) {
            fail(platform::err::FileNotFound, QStringLiteral("File not found"));
            open_.clear();
        }
    } else if (c == QLatin1String("close")) {
        release();
        open_.clear();
    } else if (c == QLatin1String("play")) {
        play();
    } else if (c == QLatin1String("record")) {
        record();
    } else if (c == QLatin1String("save")) {
        save();
    } else if (c == QLatin1String("stop")) {
        stop();
    }
}

void MediaControl::play()
{
    if (open_.isEmpty()) {
        fail(kNotOpen, QStringLiteral("The device is not open"));
        return;
    }
    if (recording())
        capture_->stop();
    std::shared_ptr<platform::SoundBuffer> buffer;
    // The window, and this control with it, may go while events run.
    const std::shared_ptr<bool> alive = alive_;
    try {
        platform::AudioDevice& device = platform::AudioDevice::instance();
        buffer = std::shared_ptr<platform::SoundBuffer>(device.createBuffer(platform::resolveCase(open_)));
        buffer_ = buffer;
        buffer->play(false);
        if (!Wait)
            return;
        stopped_ = false;
        // The buffer is held here: a command given while events run may let
        // go of it.
        device.waitForEnd(*buffer, [] { ui::clock().waitForEvents(0.02); });
    } catch (const platform::RuntimeError& e) {
        if (!*alive)
            return;
        if (buffer_ == buffer)
            buffer_.reset();
        fail(e.number(), e.description());
        return;
    }
    if (*alive && !stopped_)
        finished();
}

void MediaControl::record()
{
    if (open_.isEmpty()) {
        fail(kNotOpen, QStringLiteral("The device is not open"));
        return;
    }
    if (playing())
        buffer_->stop();
    try {
        if (!capture_)
            capture_ = platform::AudioDevice::instance().createCapture(kRecordRate, 1);
        capture_->start();
    } catch (const platform::RuntimeError& e) {
        capture_.reset();
        fail(e.number(), e.description());
    }
}

void MediaControl::save()
{
    if (open_.isEmpty()) {
        fail(kNotOpen, QStringLiteral("The device is not open"));
        return;
    }
    if (!capture_)
        return; // nothing was recorded: the file stays as it is
    if (capture_->isRecording())
        capture_->stop();
    try {
        capture_->save(platform::resolveCase(open_));
    } catch (const platform::RuntimeError& e) {
        fail(e.number(), e.description());
    }
}

void MediaControl::stop()
{
    const bool wasPlaying = playing();
    const bool wasRecording = recording();
    if (wasPlaying) {
        buffer_->stop();
        stopped_ = true;
    }
    if (wasRecording)
        capture_->stop();
    if (wasPlaying || wasRecording)
        finished();
}

void MediaControl::pressRecord()
{
    int cancel = 0;
    if (RecordClick)
        RecordClick(cancel);
    if (cancel == 0 && !open_.isEmpty())
        Command(QStringLiteral("record"));
}

} // namespace voicekey
