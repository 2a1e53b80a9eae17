#pragma once
// Speech output: a voice that speaks text, with the voice, rate, volume and
// audio format chosen by the program, and events that report the start and
// end of every spoken stream, the word being spoken and the mouth shape
// (viseme) being formed. Events arrive on the user-interface thread.
//
// The program's voice is espeak-ng (SpeechEspeak.h), whose sound goes out
// through the audio layer; tests use a RecordingVoice, which speaks nothing
// and raises events only when a test emits them.
#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace platform {

// Flags of a speak request, with the values the program passes.
enum SpeakFlags {
    SpeakSync = 0,             // return only when the text has been spoken
    SpeakAsync = 1,            // return at once; the voice speaks in the background
    SpeakPurgeBeforeSpeak = 2, // silence and discard whatever the voice still says
    SpeakIsXml = 8,            // the text carries markup, which is acted on, not read out
};

// Audio formats of the voice's output, by their numbers: for each sample rate
// of 8, 11, 12, 16, 22, 24, 32, 44 and 48 kHz four formats in the order 8-bit
// mono, 8-bit stereo, 16-bit mono, 16-bit stereo, numbered 4 to 39.
struct SpeechFormat
{
    int type = 0;
    int sampleRate = 0; // samples a second (11 kHz is 11025, 22 kHz 22050, 44 kHz 44100)
    int bits = 16;
    int channels = 1;
};
constexpr int kFirstSpeechFormat = 4;
constexpr int kLastSpeechFormat = 39;
constexpr int kDefaultSpeechFormat = 22; // 22 kHz 16-bit mono
std::optional<SpeechFormat> speechFormat(int type);

// Rate on the scale -10 (slowest) to 10 (fastest), 0 normal; volume 0 to 100.
constexpr int kSpeechRateMin = -10;
constexpr int kSpeechRateMax = 10;
constexpr int kSpeechVolumeMin = 0;
constexpr int kSpeechVolumeMax = 100;

class SpeechVoice : public QObject
{
    Q_OBJECT
public:
    ~SpeechVoice() override = default;

    // False when speech cannot be produced; errorText() says why.
    virtual bool available() const = 0;
    virtual QString errorText() const = 0;

    // The installed voices by their descriptions, in the engine's order.
    virtual QStringList voices() const = 0;
    // List position of the voice in use; -1 while the engine's default speaks.
    virtual int voiceIndex() const = 0;
    // False (and nothing changes) for a position that is not in the list.
    virtual bool setVoice(int index) = 0;

    virtual int rate() const = 0;
    // Values outside -10 to 10 are refused: false, and the rate stays.
    virtual bool setRate(int rate) = 0;
    virtual int volume() const = 0;
    // Values outside 0 to 100 are refused: false, and the volume stays.
    virtual bool setVolume(int volume) = 0;

    // The sound outputs the voice can speak through; empty when there is none.
    virtual QStringList audioOutputs() const = 0;
    virtual bool setAudioOutput(int index) = 0;
    // The audio format number of the voice's output (4 to 39).
    virtual int formatType() const = 0;
    virtual bool setFormatType(int type) = 0;

    // Speaks the text with the flags; returns the stream's number (from 1
    // on), or 0 when the request was refused.
    virtual int speak(const QString& text, int flags) = 0;
    // Speaks the text into a WAV image in the voice's format; empty when the
    // request was refused.
    virtual QByteArray speakToWav(const QString& text, int flags = SpeakIsXml) = 0;

    // Makes the program's voice: espeak-ng unless a factory was installed.
    static std::unique_ptr<SpeechVoice> create();
    // Installs a factory (an empty one restores the default).
    static void setFactory(std::function<std::unique_ptr<SpeechVoice>()> factory);

signals:
    void StartStream(int stream);
    void EndStream(int stream);
    // The word being spoken: its first character counted from 0 in the text
    // as given, and its length.
    void Word(int stream, int position, int length);
    // The mouth shape being formed, 0 (silence) to 21.
    void Viseme(int stream, int viseme);
    // The voice changed to the one with this description.
    void VoiceChange(int stream, const QString& description);
};

// Speaks nothing: records every request and raises no event by itself.
class RecordingVoice : public SpeechVoice
{
    Q_OBJECT
public:
    struct Request
    {
        QString text;
        int flags = 0;
    };
    explicit RecordingVoice(QStringList voices = {}, QStringList outputs = {});

    bool available() const override { return true; }
    QString errorText() const override { return {}; }
    QStringList voices() const override { return voices_; }
    int voiceIndex() const override { return voice_; }
    bool setVoice(int index) override;
    int rate() const override { return rate_; }
    bool setRate(int rate) override;
    int volume() const override { return volume_; }
    bool setVolume(int volume) override;
    QStringList audioOutputs() const override { return outputs_; }
    bool setAudioOutput(int index) override;
    int formatType() const override { return format_; }
    bool setFormatType(int type) override;
    int speak(const QString& text, int flags) override;
    QByteArray speakToWav(const QString& text, int flags) override;

    const std::vector<Request>& requests() const { return requests_; }
    QStringList spokenTexts() const;
    void clear() { requests_.clear(); }
    int lastStream() const { return stream_; }
    int audioOutput() const { return output_; }

private:
    QStringList voices_;
    QStringList outputs_;
    std::vector<Request> requests_;
    int voice_ = -1;
    int rate_ = 0;
    int volume_ = 100;
    int output_ = -1;
    int format_ = kDefaultSpeechFormat;
    int stream_ = 0;
};

// Speech sound handling shared by the voices.
namespace speechaudio {
// Resamples 16-bit mono samples to the format's rate (linear interpolation)
// and repeats each sample on every channel.
std::vector<int16_t> toFormat(const std::vector<int16_t>& mono, int sourceRate, const SpeechFormat& format);
// A WAV image of interleaved 16-bit samples, stored with the format's bits.
QByteArray encodeWav(const std::vector<int16_t>& samples, const SpeechFormat& format);
// The viseme number (0 to 21) of an espeak-ng phoneme name.
int visemeForPhoneme(const QString& phoneme);
} // namespace speechaudio

} // namespace platform
