#include "platform/sound/SpeechEspeak.h"

#include "platform/sound/Audio.h"
#include "platform/Errors.h"
#include "ui/Pause.h"

#include <QCoreApplication>
#include <QFile>
#include <QtDebug>
#include <espeak-ng/espeak_ng.h>
#include <espeak-ng/speak_lib.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform {

namespace {

// espeak-ng's process-wide state: initialised on first use, again when the
// data folder changes, and only ever touched under `lock`.
struct Engine
{
    std::mutex lock;
    bool tried = false;
    bool ok = false;
    QString path;      // the data folder it was initialised with
    QString wanted;    // the data folder to use
    QString error;
    int sampleRate = 0;
    QStringList names;
    QList<QByteArray> ids;

    // With `lock` held.
    bool ensure()
    {
        if (tried && path == wanted)
            return ok;
        tried = true;
        ok = false;
        path = wanted;
        names.clear();
        ids.clear();
        const QByteArray folder = QFile::encodeName(path);
        const char* folderArg = path.isEmpty() ? nullptr : folder.constData();
        // Checked through the status-returning entry first: the classic one
        // prints to the terminal and carries on without its data.
        espeak_ng_InitializePath(folderArg);
        espeak_ng_ERROR_CONTEXT context = nullptr;
        const espeak_ng_STATUS status = espeak_ng_Initialize(&context);
        espeak_ng_ClearErrorContext(&context);
        if (status != ENS_OK) {
            char message[256] = {};
            espeak_ng_GetStatusCodeMessage(status, message, sizeof message);
            error = QStringLiteral("Speech output is not available: espeak-ng cannot load its data%1 (%2). "
                                   "Install the package espeak-ng-data.")
                        .arg(path.isEmpty() ? QString() : QStringLiteral(" from ") + path, QString::fromLocal8Bit(message));
            return false;
        }
        // Phoneme events drive the talking face; the synchronous mode hands
        // the samples to the callback instead of playing them.
        const int rate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, folderArg,
                                           espeakINITIALIZE_PHONEME_EVENTS | espeakINITIALIZE_DONT_EXIT);
        if (rate <= 0) {
            error = QStringLiteral("Speech output is not available: espeak-ng could not be started.");
            return false;
        }
        sampleRate = rate;
        const espeak_VOICE** list = espeak_ListVoices(nullptr);
        for (int i = 0; list != nullptr && list[i] != nullptr; ++i) {
            names << QString::fromUtf8(list[i]->name);
            ids << QByteArray(list[i]->identifier);
        }
        if (names.isEmpty()) {
            error = QStringLiteral("Speech output is not available: espeak-ng has no voices installed.");
            return false;
        }
        error.clear();
        ok = true;
        return true;
    }
};

Engine& engine()
{
    static Engine e;
    return e;
}

// What the synthesis callback fills; one at a time, under the engine's lock.
struct SynthTarget
{
    EspeakVoice::Synthesis* out = nullptr;
    std::function<bool()> cancelled;
    std::vector<int> utf16At; // code point index -> position in the QString
};
SynthTarget* currentTarget = nullptr;

int utf16Position(const SynthTarget& t, int codePoint)
{
    if (t.utf16At.empty())
        return 0;
    return t.utf16At[std::clamp<size_t>(size_t(std::max(codePoint, 0)), 0, t.utf16At.size() - 1)];
}

int synthCallback(short* wav, int count, espeak_EVENT* events)
{
    SynthTarget* t = currentTarget;
    if (t == nullptr)
        return 1;
    if (wav != nullptr && count > 0)
        t->out->samples.insert(t->out->samples.end(), wav, wav + count);
    for (espeak_EVENT* e = events; e != nullptr && e->type != espeakEVENT_LIST_TERMINATED; ++e) {
        EspeakVoice::Mark m;
        m.ms = e->audio_position;
        if (e->type == espeakEVENT_WORD) {
            // The end of a clause sometimes comes with a word of no length:
            // a flag left in espeak-ng's phoneme list by a clause it made
            // before, of this text or of an earlier one. No word of the text
            // is spoken there.
            if (e->length <= 0)
                continue;
            // espeak-ng counts characters from 1.
            m.kind = EspeakVoice::Mark::Word;
            m.position = utf16Position(*t, e->text_position - 1);
            m.length = utf16Position(*t, e->text_position - 1 + e->length) - m.position;
            t->out->marks.push_back(m);
        } else if (e->type == espeakEVENT_PHONEME) {
            char name[9] = {};
            std::memcpy(name, e->id.string, 8);
            m.kind = EspeakVoice::Mark::Viseme;
            m.viseme = speechaudio::visemeForPhoneme(QString::fromUtf8(name));
            t->out->marks.push_back(m);
        }
    }
    return t->cancelled && t->cancelled() ? 1 : 0;
}

struct JobSpec
{
    QString text;
    int flags = 0;
    QByteArray voiceId;
    int rate = 0;
    int volume = 100;
};

// Synthesises one text; the result holds the error when it failed.
void synthesize(const JobSpec& job, EspeakVoice::Synthesis& out, std::function<bool()> cancelled)
{
    Engine& e = engine();
    std::lock_guard<std::mutex> guard(e.lock);
    if (!e.ensure()) {
        out.error = e.error;
        return;
    }
    out.sampleRate = e.sampleRate;
    if (espeak_SetVoiceByName(job.voiceId.isEmpty() ? "en" : job.voiceId.constData()) != EE_OK)
        espeak_SetVoiceByName("en");
    espeak_SetParameter(espeakRATE, EspeakVoice::wordsPerMinute(job.rate), 0);
    espeak_SetParameter(espeakVOLUME, job.volume, 0);

    SynthTarget target;
    target.out = &out;
    target.cancelled = std::move(cancelled);
    // Positions come back in code points; the program counts in QString units.
    for (qsizetype i = 0; i < job.text.size(); ++i) {
        target.utf16At.push_back(int(i));
        if (job.text.at(i).isHighSurrogate() && i + 1 < job.text.size())
            ++i;
    }
    target.utf16At.push_back(int(job.text.size()));

    const QByteArray utf8 = job.text.toUtf8();
    unsigned flags = espeakCHARS_UTF8;
    if (job.flags & SpeakIsXml)
        flags |= espeakSSML;
    currentTarget = &target;
    espeak_SetSynthCallback(synthCallback);
    const espeak_ERROR result = espeak_Synth(utf8.constData(), size_t(utf8.size()) + 1, 0, POS_CHARACTER, 0, flags,
                                             nullptr, nullptr);
    currentTarget = nullptr;
    if (result != EE_OK && !(target.cancelled && target.cancelled()))
        out.error = QStringLiteral("espeak-ng could not speak the text (error %1).").arg(int(result));
}

} // namespace

struct EspeakVoice::Active
{
    int stream = 0;
    std::vector<Mark> marks;
    size_t next = 0;
    qint64 lengthMs = 0;
    QDateTime started;
    std::unique_ptr<SoundBuffer> buffer;
    QString file;
    int viseme = 0;
};

EspeakVoice::EspeakVoice()
{
    {
        Engine& e = engine();
        std::lock_guard<std::mutex> guard(e.lock);
        available_ = e.ensure();
        error_ = e.error;
        names_ = e.names;
        ids_ = e.ids;
    }
    if (!available_) {
        qWarning().noquote() << error_;
        return;
    }
    pumpTimer_.setInterval(15);
    connect(&pumpTimer_, &QTimer::timeout, this, &EspeakVoice::pump);
    worker_ = std::thread([this] { workerLoop(); });
}

EspeakVoice::~EspeakVoice()
{
    {
        std::lock_guard<std::mutex> guard(jobsMutex_);
        quit_ = true;
        jobs_.clear();
    }
    ++generation_;
    jobsCv_.notify_all();
    if (worker_.joinable())
        worker_.join();
    if (active_ && active_->buffer)
        active_->buffer->stop();
}

void EspeakVoice::setDataPath(const QString& folder)
{
    Engine& e = engine();
    std::lock_guard<std::mutex> guard(e.lock);
    e.wanted = folder;
}

int EspeakVoice::wordsPerMinute(int rate)
{
    // Below normal the rate falls evenly to espeak-ng's slowest; above it it
    // grows by a constant factor a step up to its fastest.
    rate = std::clamp(rate, kSpeechRateMin, kSpeechRateMax);
    if (rate <= 0)
        return int(std::lround(espeakRATE_NORMAL + (espeakRATE_NORMAL - espeakRATE_MINIMUM) * rate / 10.0));
    return int(std::lround(espeakRATE_NORMAL * std::pow(double(espeakRATE_MAXIMUM) / espeakRATE_NORMAL, rate / 10.0)));
}

bool EspeakVoice::setVoice(int index)
{
    if (index < 0 || index >= names_.size())
        return false;
    voice_ = index;
    return true;
}

bool EspeakVoice::setRate(int rate)
{
    if (rate < kSpeechRateMin || rate > kSpeechRateMax)
        return false;
    rate_ = rate;
    return true;
}

bool EspeakVoice::setVolume(int volume)
{
    if (volume < kSpeechVolumeMin || volume > kSpeechVolumeMax)
        return false;
    volume_ = volume;
    return true;
}

QStringList EspeakVoice::audioOutputs() const
{
    // The voice plays through the program's one sound output.
    if (!AudioDevice::instance().available())
        return {};
    return {QStringLiteral("Default sound output")};
}

bool EspeakVoice::setAudioOutput(int index)
{
    if (index < 0 || index >= audioOutputs().size())
        return false;
    output_ = index;
    return true;
}

bool EspeakVoice::setFormatType(int type)
{
    if (!speechFormat(type))
        return false;
    format_ = type;
    return true;
}

EspeakVoice::Job EspeakVoice::makeJob(const QString& text, int flags, int stream) const
{
    Job j;
    j.stream = stream;
    j.generation = generation_;
    j.text = text;
    j.flags = flags;
    j.voiceId = voice_ >= 0 && voice_ < ids_.size() ? ids_[voice_] : QByteArray();
    j.rate = rate_;
    j.volume = volume_;
    return j;
}

int EspeakVoice::speak(const QString& text, int flags)
{
    if (!available_)
        return 0;
    if (flags & SpeakPurgeBeforeSpeak)
        purge();
    const int stream = ++lastStream_;
    const unsigned generation = generation_;
    {
        std::lock_guard<std::mutex> guard(jobsMutex_);
        jobs_.push_back(makeJob(text, flags, stream));
    }
    jobsCv_.notify_all();
    if (!(flags & SpeakAsync)) {
        // Spoken before returning; events keep running meanwhile. A purge by
        // another request ends the wait.
        while (endedThrough_ < stream && generation_ == generation) {
            ui::clock().waitForEvents(0.02);
            pump();
        }
    }
    return stream;
}

QByteArray EspeakVoice::speakToWav(const QString& text, int flags)
{
    if (!available_)
        return {};
    const Job j = makeJob(text, flags, 0);
    Synthesis s;
    synthesize({j.text, j.flags, j.voiceId, j.rate, j.volume}, s, {});
    if (!s.error.isEmpty()) {
        qWarning().noquote() << s.error;
        return {};
    }
    const SpeechFormat f = *speechFormat(format_);
    return speechaudio::encodeWav(speechaudio::toFormat(s.samples, s.sampleRate, f), f);
}

void EspeakVoice::workerLoop()
{
    for (;;) {
        Job job;
        {
            std::unique_lock<std::mutex> guard(jobsMutex_);
            jobsCv_.wait(guard, [this] { return quit_ || !jobs_.empty(); });
            if (quit_)
                return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
            busy_ = true;
        }
        Synthesis s;
        s.stream = job.stream;
        s.generation = job.generation;
        if (job.generation == generation_)
            synthesize({job.text, job.flags, job.voiceId, job.rate, job.volume}, s,
                       [this, g = job.generation] { return quit_ || generation_ != g; });
        if (!quit_ && job.generation == generation_)
            QMetaObject::invokeMethod(this, [this, s]() { delivered(s); }, Qt::QueuedConnection);
        {
            std::lock_guard<std::mutex> guard(jobsMutex_);
            busy_ = false;
        }
        idleCv_.notify_all();
    }
}

void EspeakVoice::waitForSynthesis()
{
    if (!available_)
        return;
    {
        std::unique_lock<std::mutex> guard(jobsMutex_);
        idleCv_.wait(guard, [this] { return jobs_.empty() && !busy_; });
    }
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
}

void EspeakVoice::purge()
{
    ++generation_;
    {
        std::lock_guard<std::mutex> guard(jobsMutex_);
        jobs_.clear();
    }
    ready_.clear();
    if (active_)
        finishStream();
}

void EspeakVoice::delivered(Synthesis s)
{
    if (s.generation != generation_)
        return;
    if (!s.error.isEmpty())
        qWarning().noquote() << s.error;
    ready_.push_back(std::move(s));
    if (!active_)
        startNext();
}

void EspeakVoice::startNext()
{
    if (ready_.empty() || active_)
        return;
    Synthesis s = std::move(ready_.front());
    ready_.pop_front();
    auto a = std::make_unique<Active>();
    a->stream = s.stream;
    a->marks = std::move(s.marks);
    a->lengthMs = s.sampleRate > 0 ? qint64(s.samples.size()) * 1000 / s.sampleRate : 0;
    if (!s.samples.empty() && tempDir_.isValid()) {
        const SpeechFormat f = *speechFormat(format_);
        a->file = tempDir_.filePath(QStringLiteral("stream%1.wav").arg(s.stream));
        QFile out(a->file);
        if (out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            out.write(speechaudio::encodeWav(speechaudio::toFormat(s.samples, s.sampleRate, f), f));
            out.close();
            try {
                AudioDevice& device = AudioDevice::instance();
                if (device.available())
                    a->buffer = device.createBuffer(a->file);
                if (a->buffer)
                    a->buffer->play(false);
            } catch (const RuntimeError& e) {
                // Without a sound output the stream still runs its course, unheard.
                qWarning().noquote() << "Speech output:" << e.description();
            }
        }
    }
    a->started = ui::clock().now();
    const int stream = a->stream;
    active_ = std::move(a);
    emit StartStream(stream);
    if (!active_ || active_->stream != stream)
        return;
    pumpTimer_.start();
    pump();
}

void EspeakVoice::pump()
{
    if (!active_)
        return;
    const int stream = active_->stream;
    const qint64 elapsed = active_->started.msecsTo(ui::clock().now());
    while (active_ && active_->stream == stream && active_->next < active_->marks.size()
           && active_->marks[active_->next].ms <= elapsed) {
        const Mark m = active_->marks[active_->next++];
        if (m.kind == Mark::Word) {
            emit Word(stream, m.position, m.length);
        } else if (m.viseme != active_->viseme) {
            active_->viseme = m.viseme;
            emit Viseme(stream, m.viseme);
        }
    }
    if (active_ && active_->stream == stream && soundOver(*active_, elapsed))
        finishStream();
}

bool EspeakVoice::soundOver(const Active& a, qint64 elapsedMs)
{
    // A stream that goes out ends when the output has played its last
    // sample, however long the output takes; only an output that makes no
    // progress at all is given up, long after the sound should have ended.
    if (a.buffer && a.buffer->playsInTime()) {
        if (!a.buffer->isPlaying())
            return true;
        if (elapsedMs < a.lengthMs + kStalledOutputMs)
            return false;
        qWarning("Speech output made no progress; the stream was ended");
        return true;
    }
    // Unheard (no sound output, or one where no time passes), the stream
    // takes as long as its sound would.
    return elapsedMs >= a.lengthMs;
}

int EspeakVoice::streamLengthMs() const { return active_ ? int(active_->lengthMs) : 0; }

void EspeakVoice::finishStream()
{
    std::unique_ptr<Active> a = std::move(active_);
    pumpTimer_.stop();
    if (a->buffer)
        a->buffer->stop();
    a->buffer.reset();
    if (!a->file.isEmpty())
        QFile::remove(a->file);
    endedThrough_ = std::max(endedThrough_, a->stream);
    emit EndStream(a->stream);
    if (!active_)
        startNext();
}

} // namespace platform
