#pragma once
// The voice keyer's rules apart from its window: the file-name form of the
// record box, the release of the transmitter after every finished media
// command, and the media control that records and plays the WAV messages
// through the audio layer.
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

namespace platform {
class SoundBuffer;
class SoundCapture;
}

namespace voicekey {

// Leaving the file box: upper case; everything after the first "." becomes
// "WAV", or ".WAV" is appended when there is no ".". Empty stays empty.
QString recordFileName(const QString& text);

class ReleaseHost
{
public:
    virtual ~ReleaseHost() = default;
    virtual double secondsSinceMidnight() = 0;
    // Waits, letting events run; ends when the time has passed, also across midnight.
    virtual void wait(double seconds) = 0;
    virtual void sendRig(const QString& command) = 0;
    virtual void toggleKey() = 0; // the entry screen's transmitter toggle
};

struct ReleaseSettings
{
    int pttOnOff = 0;       // ALPHABRAVO=
    int delayKeyOff = 0;    // DELAYKEYOFF=
    double delaySeconds = 0;
    bool relayCompensate = false; // BRENLO=YES
};

// After a finished media command: releases the transmitter by rig commands
// when ALPHABRAVO is 1, after the key-off delay, then keys it once more for
// half a second when BRENLO asks (that half second skipped near midnight).
void releaseTransmitter(const ReleaseSettings& s, ReleaseHost& host);

// The stand-in for the multimedia control: a WAV device that opens a file,
// plays it through the audio layer's playback, records into memory through
// the audio layer's capture and writes the recording to the file on "save".
// Commands are the control's texts ("open", "close", "Play", "record",
// "save", "stop"), without regard to case. Error is the error number of the
// last command (0 for none) and ErrorMessage its description.
//
// With Wait on, "Play" returns only when the playback has ended or was
// stopped, letting events run meanwhile (so a stop can come in). Done is the
// completion notification: it follows the end of a playback waited for, and
// a "stop" that ended a playback or a recording.
class MediaControl
{
public:
    // A new recording is 16-bit mono at this rate.
    static constexpr int kRecordRate = 22050;

    MediaControl();
    ~MediaControl();

    QString DeviceType;
    QString FileName;
    bool Notify = false;
    bool Wait = false;
    bool Shareable = false;
    bool RecordMode = false;
    int Error = 0;
    QString ErrorMessage;

    void Command(const QString& command);
    // The open file, or empty while closed.
    QString openFile() const { return open_; }
    bool playing() const;
    bool recording() const;
    // Frames recorded since the file was opened, not yet saved.
    int64_t recordedFrames() const;

    // The press on the Record button: cancel set by the handler stops it.
    std::function<void(int& cancel)> RecordClick;
    // A command has finished (a playback or recording that ended, a stop).
    std::function<void()> Done;
    // Pressing the control's own Record button.
    void pressRecord();

private:
    void fail(int number, const QString& description);
    void finished();
    void play();
    void record();
    void save();
    void stop();
    void release();
    QString open_;
    std::shared_ptr<platform::SoundBuffer> buffer_;
    std::unique_ptr<platform::SoundCapture> capture_;
    bool stopped_ = false; // a stop came in while a playback was waited for
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace voicekey
