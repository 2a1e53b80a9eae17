#include "platform/sound/Recogniser.h"

#include "platform/sound/Audio.h"
#include "platform/sound/AudioWav.h"
#include "platform/Errors.h"
#include "platform/sound/Speech.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <pocketsphinx.h>
#include <sphinxbase/ckd_alloc.h>
#include <sphinxbase/cmd_ln.h>
#include <sphinxbase/fsg_model.h>
#include <sphinxbase/jsgf.h>
#include <sphinxbase/err.h>

namespace platform {

const QString Recogniser::kRuleName = QStringLiteral("command");

namespace {

const char* kSearchName = "commands";
// Sound is handed to the decoder in pieces of 100 ms, so that the start and
// end of a phrase are seen as the sound goes by.
constexpr size_t kPiece = Recogniser::kSampleRate / 10;
// The sound input's recording restarts after this many samples with no
// phrase under way, so a long listening session keeps little in memory.
constexpr size_t kCaptureRestart = size_t(Recogniser::kSampleRate) * 30;

// The words a grammar alternative may hold: dictionary spellings.
bool isGrammarWord(const QString& word)
{
    static const QRegularExpression re(QStringLiteral("^[a-z0-9][a-z0-9'._-]*$"));
    return re.match(word).hasMatch();
}

// Noise and silence marks of the decoder's word list, which are no words.
bool isFiller(const char* word)
{
    return word == nullptr || word[0] == '<' || word[0] == '[' || word[0] == '+';
}

std::vector<int16_t> toMono16k(const PcmClip& clip)
{
    std::vector<int16_t> mono;
    if (clip.channels <= 1) {
        mono = clip.samples;
    } else {
        mono.reserve(size_t(clip.frames()));
        for (int64_t f = 0; f < clip.frames(); ++f) {
            int sum = 0;
            for (int c = 0; c < clip.channels; ++c)
                sum += clip.samples[size_t(f * clip.channels + c)];
            mono.push_back(int16_t(sum / clip.channels));
        }
    }
    if (clip.sampleRate == Recogniser::kSampleRate)
        return mono;
    SpeechFormat f;
    f.sampleRate = Recogniser::kSampleRate;
    f.bits = 16;
    f.channels = 1;
    return speechaudio::toFormat(mono, clip.sampleRate, f);
}

} // namespace

struct Recogniser::Decoder
{
    ps_decoder_t* ps = nullptr;
    ~Decoder()
    {
        if (ps != nullptr)
            ps_free(ps);
    }
};

QString Recogniser::defaultModelFolder() { return QStringLiteral("/usr/share/pocketsphinx/model/en-us"); }

Recogniser::Recogniser(const QString& modelFolder) : modelFolder_(modelFolder)
{
    const QString hmm = QDir(modelFolder).filePath(QStringLiteral("en-us"));
    const QString dict = QDir(modelFolder).filePath(QStringLiteral("cmudict-en-us.dict"));
    if (!QFileInfo(hmm).isDir() || !QFileInfo::exists(QDir(hmm).filePath(QStringLiteral("mdef")))) {
        error_ = QStringLiteral("The speech recognition model is missing: %1 (install pocketsphinx-en-us)").arg(hmm);
        return;
    }
    if (!QFileInfo::exists(dict)) {
        error_ = QStringLiteral("The pronouncing dictionary is missing: %1 (install pocketsphinx-en-us)").arg(dict);
        return;
    }
    // The decoder's own progress messages are of no use to the operator.
    err_set_logfp(nullptr);
    const QByteArray hmmPath = QFile::encodeName(hmm);
    const QByteArray dictPath = QFile::encodeName(dict);
    cmd_ln_t* config =
        cmd_ln_init(nullptr, ps_args(), TRUE, "-hmm", hmmPath.constData(), "-dict", dictPath.constData(), "-samprate",
                    "16000", "-logfn", "/dev/null", static_cast<const char*>(nullptr));
    if (config == nullptr) {
        error_ = QStringLiteral("The speech recogniser could not be set up");
        return;
    }
    ps_decoder_t* ps = ps_init(config);
    cmd_ln_free_r(config);
    if (ps == nullptr) {
        error_ = QStringLiteral("The speech recognition model could not be loaded from %1").arg(modelFolder);
        return;
    }
    decoder_ = new Decoder;
    decoder_->ps = ps;
}

Recogniser::~Recogniser()
{
    capture_.reset();
    // An utterance still open holds the search's lists, which only its end
    // frees.
    if (decoder_ != nullptr && inUtterance_)
        ps_end_utt(decoder_->ps);
    delete decoder_;
}

QStringList Recogniser::engines() const
{
    if (!available())
        return {};
    return {QStringLiteral("PocketSphinx US English (%1)").arg(QDir::toNativeSeparators(modelFolder_))};
}

bool Recogniser::knowsWord(const QString& word) const { return !pronunciation(word).isEmpty(); }

QString Recogniser::pronunciation(const QString& word) const
{
    if (!available() || word.isEmpty())
        return {};
    const QByteArray w = word.toLower().toUtf8();
    char* phones = ps_lookup_word(decoder_->ps, w.constData());
    if (phones == nullptr)
        return {};
    const QString out = QString::fromUtf8(phones).simplified();
    ckd_free(phones);
    return out;
}

bool Recogniser::addWord(const QString& word, const QString& phones)
{
    const QString w = word.trimmed().toLower();
    const QString p = phones.simplified();
    if (!available() || !isGrammarWord(w) || p.isEmpty() || knowsWord(w))
        return false;
    return ps_add_word(decoder_->ps, w.toUtf8().constData(), p.toUtf8().constData(), FALSE) >= 0;
}

bool Recogniser::setGrammar(const QStringList& phrases, const std::map<QString, QStringList>& valueRules)
{
    hasGrammar_ = false;
    grammar_.clear();
    skipped_.clear();
    if (!available())
        return false;
    static const QRegularExpression ruleName(QStringLiteral("^[a-z][a-z0-9_]*$"));
    QString ruleText;
    QStringList defined;
    for (const auto& [name, words] : valueRules) {
        QStringList known;
        for (const QString& w : words) {
            const QString word = w.trimmed().toLower();
            if (isGrammarWord(word) && knowsWord(word) && !known.contains(word))
                known << word;
        }
        if (!ruleName.match(name).hasMatch() || name == kRuleName || known.isEmpty())
            continue;
        defined << name;
        ruleText += QStringLiteral("<%1> = (%2)+;\n").arg(name, known.join(QStringLiteral(" | ")));
    }
    QStringList alternatives;
    for (const QString& phrase : phrases) {
        const QStringList words = phrase.toLower().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        bool usable = !words.isEmpty();
        for (const QString& w : words) {
            const bool rule = w.size() > 2 && w.startsWith(u'<') && w.endsWith(u'>') &&
                              defined.contains(w.mid(1, w.size() - 2));
            usable = usable && (rule || (isGrammarWord(w) && knowsWord(w)));
        }
        const QString tidy = words.join(QLatin1Char(' '));
        if (!usable) {
            skipped_ << phrase;
            continue;
        }
        if (!alternatives.contains(tidy))
            alternatives << tidy;
    }
    if (alternatives.isEmpty())
        return false;
    const QString text = QStringLiteral("#JSGF V1.0;\ngrammar qvk;\npublic <%1> = %2;\n")
                             .arg(kRuleName, alternatives.join(QStringLiteral(" | "))) +
                         ruleText;
    // The grammar is parsed here rather than by the decoder's own JSGF call,
    // which keeps the parsed grammar for ever: parse, build the search's
    // state graph, hand it over, free both.
    jsgf_t* jsgf = jsgf_parse_string(text.toUtf8().constData(), nullptr);
    if (jsgf == nullptr)
        return false;
    jsgf_rule_t* rule = jsgf_get_public_rule(jsgf);
    fsg_model_t* fsg = rule != nullptr ? jsgf_build_fsg(jsgf, rule, ps_get_logmath(decoder_->ps),
                                                        cmd_ln_float32_r(ps_get_config(decoder_->ps), "-lw"))
                                       : nullptr;
    const int set = fsg != nullptr ? ps_set_fsg(decoder_->ps, kSearchName, fsg) : -1;
    if (fsg != nullptr)
        fsg_model_free(fsg);
    jsgf_grammar_free(jsgf);
    if (set != 0)
        return false;
    if (ps_set_search(decoder_->ps, kSearchName) != 0)
        return false;
    grammar_ = text;
    hasGrammar_ = true;
    return true;
}

bool Recogniser::setActive(bool on, QString* error)
{
    auto fail = [&](const QString& why) {
        if (error != nullptr)
            *error = why;
        return false;
    };
    if (!on) {
        if (!capture_)
            return true;
        capture_->stop();
        capture_.reset();
        captureRead_ = 0;
        endStream();
        return true;
    }
    if (capture_)
        return true;
    if (!available())
        return fail(error_);
    if (!hasGrammar_)
        return fail(QStringLiteral("There is no command grammar to listen for"));
    AudioDevice& device = AudioDevice::instance();
    if (!device.captureAvailable())
        return fail(QStringLiteral("No sound input device"));
    try {
        auto capture = device.createCapture(kSampleRate, 1);
        capture->start();
        capture_ = std::move(capture);
    } catch (const RuntimeError& e) {
        return fail(e.description());
    }
    captureRead_ = 0;
    startStream();
    return true;
}

void Recogniser::poll()
{
    // An event handler that lets events run must not decode inside itself.
    if (!capture_ || polling_)
        return;
    polling_ = true;
    const std::vector<int16_t> recorded = capture_->samples();
    if (recorded.size() > captureRead_) {
        PcmClip clip;
        clip.sampleRate = capture_->sampleRate();
        clip.channels = capture_->channels();
        clip.bitsPerSample = 16;
        clip.samples.assign(recorded.begin() + std::ptrdiff_t(captureRead_), recorded.end());
        captureRead_ = recorded.size();
        const std::vector<int16_t> mono = toMono16k(clip);
        feed(mono.data(), mono.size());
    }
    if (capture_ && !inPhrase_ && captureRead_ > kCaptureRestart) {
        capture_->stop();
        try {
            auto capture = AudioDevice::instance().createCapture(kSampleRate, 1);
            capture->start();
            capture_ = std::move(capture);
        } catch (const RuntimeError&) {
            capture_.reset();
            endStream();
        }
        captureRead_ = 0;
    }
    polling_ = false;
}

bool Recogniser::decodeWav(const QByteArray& wav, QString* error)
{
    PcmClip clip;
    try {
        clip = parseWav(wav);
    } catch (const RuntimeError& e) {
        if (error != nullptr)
            *error = e.description();
        return false;
    }
    return decodeSamples(toMono16k(clip), error);
}

bool Recogniser::decodeSamples(const std::vector<int16_t>& mono16k, QString* error)
{
    if (!available() || !hasGrammar_ || capture_) {
        if (error != nullptr)
            *error = !available() ? error_
                     : capture_   ? QStringLiteral("The recogniser is listening to the sound input")
                                  : QStringLiteral("There is no command grammar to listen for");
        return false;
    }
    startStream();
    feed(mono16k.data(), mono16k.size());
    endStream();
    return true;
}

// The decoder's utterance is started and ended once each, also when an
// event handler stops or restarts listening in between.
void Recogniser::startUtterance()
{
    if (!inUtterance_)
        ps_start_utt(decoder_->ps);
    inUtterance_ = true;
}

void Recogniser::endUtterance()
{
    if (inUtterance_)
        ps_end_utt(decoder_->ps);
    inUtterance_ = false;
}

// Each event goes through a copy of its handler: a handler may replace or
// clear the events (its window unloading) while it runs.

void Recogniser::startStream()
{
    ++streamNumber_;
    position_ = 0;
    inStream_ = true;
    inPhrase_ = false;
    lastHypothesis_.clear();
    startUtterance();
    if (wants(recoevent::StreamStart) && events_.startStream)
        std::function(events_.startStream)(streamNumber_, position_);
}

void Recogniser::feed(const int16_t* samples, size_t count)
{
    for (size_t at = 0; at < count && inStream_; at += kPiece) {
        const size_t n = std::min(kPiece, count - at);
        ps_process_raw(decoder_->ps, samples + at, n, FALSE, FALSE);
        position_ += int64_t(n) * 2;
        const bool speech = ps_get_in_speech(decoder_->ps) != 0;
        if (speech && !inPhrase_) {
            inPhrase_ = true;
            lastHypothesis_.clear();
            if (wants(recoevent::SoundStart) && events_.soundStart)
                std::function(events_.soundStart)(streamNumber_, position_);
            if (wants(recoevent::PhraseStart) && events_.phraseStart)
                std::function(events_.phraseStart)(streamNumber_, position_);
        }
        if (inPhrase_ && speech) {
            int32 score = 0;
            const char* hyp = ps_get_hyp(decoder_->ps, &score);
            const QString text = hyp != nullptr ? QString::fromUtf8(hyp) : QString();
            if (!text.isEmpty() && text != lastHypothesis_) {
                lastHypothesis_ = text;
                if (wants(recoevent::Hypothesis) && events_.hypothesis)
                    std::function(events_.hypothesis)(streamNumber_, position_, text);
            }
        }
        if (!speech && inPhrase_) {
            finishPhrase();
            if (inStream_)
                startUtterance();
        }
    }
}

void Recogniser::finishPhrase()
{
    endUtterance();
    inPhrase_ = false;
    // The result is read before any event runs: a handler may start the
    // next utterance.
    const int stream = streamNumber_;
    const int64_t position = position_;
    int32 score = 0;
    const char* hyp = ps_get_hyp(decoder_->ps, &score);
    const QString text = hyp != nullptr ? QString::fromUtf8(hyp).simplified() : QString();
    if (text.isEmpty()) {
        if (wants(recoevent::SoundEnd) && events_.soundEnd)
            std::function(events_.soundEnd)(stream, position);
        if (wants(recoevent::FalseRecognition) && events_.falseRecognition)
            std::function(events_.falseRecognition)(stream, position, lastHypothesis_);
        return;
    }
    RecoResult result;
    result.phrase.text = text;
    result.phrase.rule = kRuleName;
    for (ps_seg_t* seg = ps_seg_iter(decoder_->ps); seg != nullptr; seg = ps_seg_next(seg)) {
        const char* word = ps_seg_word(seg);
        if (isFiller(word))
            continue;
        // Alternative pronunciations are marked "word(2)"; the word is the same.
        QString w = QString::fromUtf8(word);
        const qsizetype paren = w.indexOf(QLatin1Char('('));
        if (paren > 0)
            w.truncate(paren);
        result.phrase.elements.push_back(phraseFor(w).elements.front());
    }
    std::vector<RecoPhrase> alternates;
    // The iterator frees itself when it runs out; stopped early, it is freed here.
    ps_nbest_t* n = ps_nbest(decoder_->ps);
    while (n != nullptr && alternates.size() < 5) {
        int32 s = 0;
        const char* h = ps_nbest_hyp(n, &s);
        const QString alt = h != nullptr ? QString::fromUtf8(h).simplified() : QString();
        bool seen = alt.isEmpty() || alt == text;
        for (const RecoPhrase& a : alternates)
            seen = seen || a.text == alt;
        if (!seen)
            alternates.push_back(phraseFor(alt));
        n = ps_nbest_next(n);
    }
    if (n != nullptr)
        ps_nbest_free(n);
    result.alternates = std::move(alternates);
    if (wants(recoevent::SoundEnd) && events_.soundEnd)
        std::function(events_.soundEnd)(stream, position);
    if (wants(recoevent::Recognition) && events_.recognition)
        std::function(events_.recognition)(stream, position, 0, result);
}

void Recogniser::endStream()
{
    if (!inStream_)
        return;
    if (inPhrase_)
        finishPhrase();
    else
        endUtterance();
    inStream_ = false;
    if (wants(recoevent::StreamEnd) && events_.endStream)
        std::function(events_.endStream)(streamNumber_, position_, true);
}

RecoPhrase Recogniser::phraseFor(const QString& text) const
{
    RecoPhrase p;
    p.text = text.simplified();
    p.rule = kRuleName;
    for (const QString& w : p.text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        RecoElement e;
        e.displayText = w;
        e.phones = pronunciation(w).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        p.elements.push_back(e);
    }
    return p;
}

bool Recogniser::emulate(const QString& text)
{
    if (!available() || !hasGrammar_ || text.trimmed().isEmpty())
        return false;
    RecoResult result;
    result.phrase = phraseFor(text);
    if (wants(recoevent::Recognition) && events_.recognition)
        std::function(events_.recognition)(streamNumber_, position_, 0, result);
    return true;
}

} // namespace platform
