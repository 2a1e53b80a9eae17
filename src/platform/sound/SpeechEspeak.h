#pragma once
// The program's voice: espeak-ng, driven in its synchronous mode. Speak
// requests are synthesised one after the other on a background thread of the
// voice; each finished stream comes back to the user-interface thread, where
// its sound goes out through the audio layer as a WAV buffer and its word and
// viseme events are raised as the program's clock reaches them. The stream
// ends when the output has played its sound to the end (on an output with a
// long latency that is well after the sound's length), and the next stream
// starts only then.
//
// espeak-ng keeps its state in one place for the whole process, so every call
// into it, from any voice or thread, runs under one lock.
#include "platform/sound/Speech.h"

#include <QDateTime>
#include <QTemporaryDir>
#include <QTimer>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace platform {

class SoundBuffer;

class EspeakVoice : public SpeechVoice
{
    Q_OBJECT
public:
    EspeakVoice();
    ~EspeakVoice() override;

    bool available() const override { return available_; }
    QString errorText() const override { return error_; }
    QStringList voices() const override { return names_; }
    int voiceIndex() const override { return voice_; }
    bool setVoice(int index) override;
    int rate() const override { return rate_; }
    bool setRate(int rate) override;
    int volume() const override { return volume_; }
    bool setVolume(int volume) override;
    QStringList audioOutputs() const override;
    bool setAudioOutput(int index) override;
    int formatType() const override { return format_; }
    bool setFormatType(int type) override;
    int speak(const QString& text, int flags) override;
    QByteArray speakToWav(const QString& text, int flags = SpeakIsXml) override;

    // The folder that holds espeak-ng-data; empty for espeak-ng's own place.
    // Voices made after the call use it.
    static void setDataPath(const QString& folder);
    // espeak-ng's words a minute for a rate of -10 to 10.
    static int wordsPerMinute(int rate);

    // Blocks until every request made so far has been synthesised, then
    // delivers the finished streams (tests use it instead of waiting).
    void waitForSynthesis();
    // Moves the playing stream on to the program clock's time: raises the word
    // and viseme events that are due and ends the stream when its sound is
    // over (played to its end by the output). A timer calls it while a
    // stream plays.
    void pump();
    // True while a stream plays.
    bool streaming() const { return active_ != nullptr; }
    // Length of the playing stream's sound in milliseconds (0 when none).
    int streamLengthMs() const;
    // How long past its length a stream waits for an output that plays
    // nothing at all before it ends anyway.
    static constexpr qint64 kStalledOutputMs = 10000;

    // A timed event of a synthesised stream.
    struct Mark
    {
        enum Kind { Word, Viseme } kind = Word;
        int ms = 0;
        int position = 0; // word: first character, counted from 0, in the text as given
        int length = 0;   // word: length in characters
        int viseme = 0;
    };
    struct Synthesis
    {
        int stream = 0;
        unsigned generation = 0;
        int sampleRate = 0;
        std::vector<int16_t> samples; // mono
        std::vector<Mark> marks;
        QString error;
    };

private:
    struct Job
    {
        int stream = 0;
        unsigned generation = 0;
        QString text;
        int flags = 0;
        QByteArray voiceId;
        int rate = 0;
        int volume = 100;
    };
    struct Active;

    Job makeJob(const QString& text, int flags, int stream) const;
    void workerLoop();
    void purge();
    void delivered(Synthesis s);
    void startNext();
    void finishStream();
    // Whether the active stream's sound is over, `elapsedMs` after it began.
    static bool soundOver(const Active& a, qint64 elapsedMs);

    bool available_ = false;
    QString error_;
    QStringList names_;
    QList<QByteArray> ids_;
    int voice_ = -1;
    int rate_ = 0;
    int volume_ = 100;
    int format_ = kDefaultSpeechFormat;
    int output_ = 0;
    int lastStream_ = 0;
    int endedThrough_ = 0;

    std::atomic<unsigned> generation_{0};
    std::atomic<bool> quit_{false};
    std::mutex jobsMutex_;
    std::condition_variable jobsCv_;
    std::condition_variable idleCv_;
    std::deque<Job> jobs_;
    bool busy_ = false;
    std::thread worker_;

    std::deque<Synthesis> ready_;
    std::unique_ptr<Active> active_;
    QTimer pumpTimer_;
    QTemporaryDir tempDir_;
};

} // namespace platform
