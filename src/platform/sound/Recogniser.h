#pragma once
// Speech recognition of spoken commands: an acoustic model and pronouncing
// dictionary (pocketsphinx's US English model), a command grammar built from
// a list of phrases, and a decoder fed with 16 kHz mono sound, either from the
// sound input while it listens or from a recording given to it. It reports
// what it hears as events, in the order a stream produces them: StartStream,
// SoundStart, PhraseStart, Hypothesis (while a phrase is heard), SoundEnd,
// Recognition or FalseRecognition, EndStream. Events run on the calling
// thread; the sound input is read when poll() is called (the owner calls it
// from a timer while listening).
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace platform {

class SoundCapture;

// The event kinds as bits of the set of events a listener wants.
namespace recoevent {
enum : uint32_t {
    StreamEnd = 1,
    SoundStart = 2,
    SoundEnd = 4,
    PhraseStart = 8,
    Recognition = 16,
    Hypothesis = 32,
    Bookmark = 64,
    PropertyNumChange = 128,
    PropertyStringChange = 256,
    FalseRecognition = 512,
    Interference = 1024,
    RequestUI = 2048,
    StateChange = 4096,
    Adaptation = 8192,
    StreamStart = 16384,
    RecoOtherContext = 32768,
    AudioLevel = 65536,
    Private = 262144,
};
// The events this recogniser raises.
constexpr uint32_t kRaised =
    StreamEnd | SoundStart | SoundEnd | PhraseStart | Recognition | Hypothesis | FalseRecognition | StreamStart;
} // namespace recoevent

// One word of a recognised phrase and its phones from the dictionary.
struct RecoElement
{
    QString displayText;
    QStringList phones;
};

struct RecoPhrase
{
    QString text;
    QString rule; // the grammar rule it matched
    std::vector<RecoElement> elements;
};

struct RecoResult
{
    RecoPhrase phrase;
    // The decoder's other readings of the same sound, best first; none for
    // an emulated recognition.
    std::optional<std::vector<RecoPhrase>> alternates;
};

struct RecoEvents
{
    // `position` is the stream position in bytes of 16-bit sound.
    std::function<void(int stream, int64_t position)> startStream;
    std::function<void(int stream, int64_t position, bool released)> endStream;
    std::function<void(int stream, int64_t position)> soundStart;
    std::function<void(int stream, int64_t position)> soundEnd;
    std::function<void(int stream, int64_t position)> phraseStart;
    std::function<void(int stream, int64_t position, const QString& text)> hypothesis;
    std::function<void(int stream, int64_t position, int type, const RecoResult& result)> recognition;
    std::function<void(int stream, int64_t position, const QString& text)> falseRecognition;
};

class Recogniser
{
public:
    static constexpr int kSampleRate = 16000;
    // The name of the command grammar's one public rule.
    static const QString kRuleName;
    // Where the Debian package pocketsphinx-en-us puts its model.
    static QString defaultModelFolder();

    // Loads the model from the folder (holding the acoustic model folder
    // en-us and the dictionary cmudict-en-us.dict). When that fails,
    // available() is false and errorText() says why.
    explicit Recogniser(const QString& modelFolder = defaultModelFolder());
    ~Recogniser();
    Recogniser(const Recogniser&) = delete;
    Recogniser& operator=(const Recogniser&) = delete;

    bool available() const { return decoder_ != nullptr; }
    QString errorText() const { return error_; }
    // The engine descriptions, one per loaded model.
    QStringList engines() const;

    // Whether the dictionary has the word (compared in lower case).
    bool knowsWord(const QString& word) const;
    // The phones of the word's first pronunciation, blank-separated ("" when
    // the dictionary lacks the word).
    QString pronunciation(const QString& word) const;
    // Adds a word to the dictionary with its phones (of the model's phone
    // set, blank-separated). False when the word is known already, a phone
    // is not the model's, or there is no model. Words added before the
    // grammar is set can be part of it.
    bool addWord(const QString& word, const QString& phones);
    // Builds the command grammar: each phrase, in lower case with its blanks
    // tidied, is one alternative. A phrase with a word the dictionary does
    // not know, or a character a grammar word cannot hold, is left out and
    // listed by skippedPhrases(). False (and no grammar) when no phrase is
    // left or the decoder refuses the grammar.
    // `valueRules` names runs of words a phrase may end with: a phrase word
    // "<name>" stands for one or more words of the rule of that name (the
    // digits of a frequency, the letters of a text). A rule word the
    // dictionary lacks is left out of its rule.
    bool setGrammar(const QStringList& phrases, const std::map<QString, QStringList>& valueRules = {});
    bool hasGrammar() const { return hasGrammar_; }
    QString grammarText() const { return grammar_; }
    QStringList skippedPhrases() const { return skipped_; }

    void setEvents(RecoEvents events) { events_ = std::move(events); }
    // The set of events (recoevent bits) that are reported; others are not.
    uint32_t interests() const { return interests_; }
    void setInterests(uint32_t bits) { interests_ = bits; }

    // Listening on the sound input: on opens the input and starts a stream,
    // off ends it. False with the reason when there is no grammar or no
    // input; the recogniser then stays off.
    bool setActive(bool on, QString* error = nullptr);
    bool active() const { return capture_ != nullptr; }
    // Decodes what the sound input recorded since the last call.
    void poll();

    // Decodes a whole recording at once as one stream: a WAV image of 16-bit
    // PCM sound, resampled to 16 kHz mono when needed. False with the reason
    // when the image is not such a WAV, or there is no grammar.
    bool decodeWav(const QByteArray& wav, QString* error = nullptr);
    bool decodeSamples(const std::vector<int16_t>& mono16k, QString* error = nullptr);

    // Reports a recognition of the text as if it had been heard. False when
    // there is no grammar or the text is empty.
    bool emulate(const QString& text);

private:
    struct Stream;
    void startStream();
    void feed(const int16_t* samples, size_t count);
    void endStream();
    void finishPhrase();
    void startUtterance();
    void endUtterance();
    RecoPhrase phraseFor(const QString& text) const;
    bool wants(uint32_t bit) const { return (interests_ & bit) != 0; }

    struct Decoder;
    Decoder* decoder_ = nullptr;
    QString error_;
    QString modelFolder_;
    bool hasGrammar_ = false;
    QString grammar_;
    QStringList skipped_;
    RecoEvents events_;
    uint32_t interests_ = recoevent::kRaised;
    std::unique_ptr<SoundCapture> capture_;
    size_t captureRead_ = 0;
    int streamNumber_ = 0;
    int64_t position_ = 0; // bytes into the current stream
    bool inStream_ = false;
    bool inPhrase_ = false;
    bool inUtterance_ = false;
    bool polling_ = false;
    QString lastHypothesis_;
};

} // namespace platform
