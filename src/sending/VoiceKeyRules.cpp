#include "sending/VoiceKeyRules.h"

#include "platform/Audio.h"
#include "platform/Errors.h"
#include "platform/Files.h"

#include <QFileInfo>

namespace voicekey {

namespace {
// The audio layer offers no capture device yet: recording reports this.
constexpr int kNoCaptureDevice = 91;
constexpr int kFileNotFound = 53;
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
MediaControl::~MediaControl() = default;

bool MediaControl::playing() const { return buffer_ && buffer_->isPlaying(); }

void MediaControl::finished()
{
    if (Done)
        Done();
}

void MediaControl::Command(const QString& command)
{
    const QString c = command.toLower();
    Error = 0;
    if (c == QLatin1String("open")) {
        buffer_.reset();
        recording_ = false;
        open_ = FileName;
        if (!RecordMode && !platform::existsNoCase(FileName)) {
            Error = kFileNotFound;
            open_.clear();
        }
        return;
    }
    if (c == QLatin1String("close")) {
        buffer_.reset();
        recording_ = false;
        open_.clear();
        return;
    }
    if (c == QLatin1String("play")) {
        if (open_.isEmpty()) {
            Error = kFileNotFound;
            return;
        }
        try {
            buffer_ = platform::AudioDevice::instance().createBuffer(platform::resolveCase(open_));
            buffer_->play(false);
        } catch (const platform::RuntimeError& e) {
            buffer_.reset();
            Error = e.number();
        }
        return;
    }
    if (c == QLatin1String("stop")) {
        const bool wasBusy = playing() || recording_;
        if (buffer_)
            buffer_->stop();
        recording_ = false;
        if (wasBusy)
            finished();
        return;
    }
    if (c == QLatin1String("record") || c == QLatin1String("save")) {
        Error = kNoCaptureDevice;
        return;
    }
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
