#include "platform/sound/Audio.h"
#include "platform/sound/AudioQt.h"
#include "platform/sound/AudioRender.h"
#include "platform/sound/AudioWav.h"
#include "platform/Errors.h"

#include "TestSupport.h"

#include <QAudioDevice>
#include <cmath>
#include <cstring>
#include <functional>

namespace {

using platform::ClipPlayer;
using platform::PcmClip;
using platform::RuntimeError;

// Runs `f` and returns the number of the RuntimeError it throws, or -1 when
// it throws none.
int errorNumberOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const RuntimeError& e) {
        return e.number();
    }
    return -1;
}

// Upward zero crossings: one per cycle of a tone.
template <class Sample>
int upwardCrossings(const std::vector<Sample>& s, int channels = 1)
{
    int count = 0;
    for (size_t i = size_t(channels); i < s.size(); i += size_t(channels))
        if (s[i - size_t(channels)] < 0 && s[i] >= 0)
            ++count;
    return count;
}

void put16(QByteArray& b, qsizetype at, uint16_t v)
{
    b[at] = char(v & 0xFF);
    b[at + 1] = char(v >> 8);
}

void put32(QByteArray& b, qsizetype at, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = char((v >> (8 * i)) & 0xFF);
}

// A valid 16-bit mono file of four samples: header fields at their usual
// offsets (format tag 20, channels 22, rate 24, block align 32, bits 34, data
// chunk id 36, data length 40, samples from 44).
QByteArray smallWav()
{
    return platform::encodeWav16({1000, -1000, 2000, -2000}, 8000, 1);
}

// smallWav() in the extensible layout, whose sub-format names the encoding.
QByteArray extensibleWav(uint16_t subFormat)
{
    QByteArray wav = smallWav();
    QByteArray ext(24, '\0');
    put16(ext, 0, 22); // extension size
    put16(ext, 2, 16); // valid bits
    put32(ext, 4, 4);  // channel mask
    put16(ext, 8, subFormat);
    const unsigned char suffix[14] = {0, 0, 0, 0, 0x10, 0, 0x80, 0, 0, 0xAA, 0, 0x38, 0x9B, 0x71};
    std::memcpy(ext.data() + 10, suffix, sizeof suffix);
    wav.insert(36, ext);
    put32(wav, 16, 40);
    put16(wav, 20, 0xFFFE);
    return wav;
}

// ---------------------------------------------------------------- WAV files

class AudioWavTest : public qvktest::ProgramFolderTest
{
};

TEST_F(AudioWavTest, ReadsBackWhatWasWritten)
{
    struct Case { int rate; int channels; std::vector<int16_t> samples; };
    const Case cases[] = {
        {8000, 1, {0, 1, -1, 32767, -32768}},
        {44100, 2, {100, -100, 200, -200, 300, -300}},
        {11025, 1, {42}},
    };
    for (const auto& c : cases) {
        platform::writeWav16(path("x.wav"), c.samples, c.rate, c.channels);
        const PcmClip clip = platform::readWav("x.wav");
        EXPECT_EQ(clip.sampleRate, c.rate);
        EXPECT_EQ(clip.channels, c.channels);
        EXPECT_EQ(clip.bitsPerSample, 16);
        EXPECT_EQ(clip.frames(), int64_t(c.samples.size()) / c.channels);
        EXPECT_EQ(clip.samples, c.samples);
    }
}

TEST_F(AudioWavTest, ReadsEightBitStereoAsSignedSixteenBit)
{
    QByteArray wav = smallWav();
    put16(wav, 22, 2);         // channels
    put32(wav, 28, 8000 * 2);  // byte rate
    put16(wav, 32, 2);         // block align
    put16(wav, 34, 8);         // bits
    const char pcm[] = {char(0), char(128), char(255), char(129)};
    wav.replace(44, 8, QByteArray(pcm, 4));
    put32(wav, 40, 4);
    const PcmClip clip = platform::parseWav(wav);
    EXPECT_EQ(clip.channels, 2);
    EXPECT_EQ(clip.bitsPerSample, 8);
    EXPECT_EQ(clip.frames(), 2);
    EXPECT_EQ(clip.samples, (std::vector<int16_t>{-32768, 0, 32512, 256}));
}

TEST_F(AudioWavTest, AcceptsTheVariantsWritersProduce)
{
    struct Case { const char* what; std::function<QByteArray()> make; int64_t frames; };
    const Case cases[] = {
        {"an odd-sized chunk before the data, padded to even",
         [] {
             QByteArray wav = smallWav();
             QByteArray list("LIST\x03\x00\x00\x00" "abc\x00", 12);
             wav.insert(36, list);
             return wav;
         },
         4},
        {"a data length running past the end of the file",
         [] {
             QByteArray wav = smallWav();
             put32(wav, 40, 0xFFFFFFFF);
             return wav;
         },
         4},
        {"a last sample cut in half",
         [] { return smallWav().left(44 + 7); }, 3},
        {"the extensible format naming plain PCM", [] { return extensibleWav(1); }, 4},
    };
    for (const auto& c : cases) {
        try {
            const PcmClip clip = platform::parseWav(c.make());
            EXPECT_EQ(clip.frames(), c.frames) << c.what;
            EXPECT_EQ(clip.samples[0], 1000) << c.what;
        } catch (const RuntimeError& e) {
            ADD_FAILURE() << c.what << ": error " << e.number();
        }
    }
}

TEST_F(AudioWavTest, RejectsWhatIsNotAPlayableWav)
{
    struct Case { const char* what; std::function<void(QByteArray&)> spoil; };
    const Case cases[] = {
        {"empty file", [](QByteArray& b) { b.clear(); }},
        {"cut inside the header", [](QByteArray& b) { b.truncate(20); }},
        {"not RIFF", [](QByteArray& b) { b.replace(0, 4, "RIFX"); }},
        {"not WAVE", [](QByteArray& b) { b.replace(8, 4, "AVI "); }},
        {"no format chunk", [](QByteArray& b) { b.replace(12, 4, "fmtx"); }},
        {"no data chunk", [](QByteArray& b) { b.replace(36, 4, "junk"); }},
        {"format chunk too short", [](QByteArray& b) { put32(b, 16, 14); }},
        {"floating-point samples", [](QByteArray& b) { put16(b, 20, 3); }},
        {"compressed samples", [](QByteArray& b) { put16(b, 20, 2); }},
        {"24-bit samples", [](QByteArray& b) { put16(b, 34, 24); put16(b, 32, 3); }},
        {"no channels", [](QByteArray& b) { put16(b, 22, 0); }},
        {"three channels", [](QByteArray& b) { put16(b, 22, 3); put16(b, 32, 6); }},
        {"rate 0", [](QByteArray& b) { put32(b, 24, 0); }},
        {"block size not matching the samples", [](QByteArray& b) { put16(b, 32, 4); }},
        {"no whole sample", [](QByteArray& b) { b.truncate(45); }},
        {"extensible format naming floating point", [](QByteArray& b) { b = extensibleWav(3); }},
        {"extensible format with a foreign identifier",
         [](QByteArray& b) {
             b = extensibleWav(1);
             b[36 + 20] = 'x';
         }},
    };
    for (const auto& c : cases) {
        QByteArray wav = smallWav();
        c.spoil(wav);
        EXPECT_EQ(errorNumberOf([&] { platform::parseWav(wav); }), platform::audioerr::InvalidFileFormat) << c.what;
        writeFile("bad.wav", wav);
        EXPECT_EQ(errorNumberOf([&] { platform::readWav("bad.wav"); }), platform::audioerr::InvalidFileFormat)
            << c.what;
    }
}

TEST_F(AudioWavTest, FindsFilesWithoutRegardToCaseAndReportsMissingOnes)
{
    writeFile("test_Wave.wav", smallWav());
    for (const char* name : {"test_Wave.wav", "test_wave.wav", "TEST_WAVE.WAV"})
        EXPECT_EQ(platform::readWav(QString::fromLatin1(name)).frames(), 4) << name;
    EXPECT_EQ(errorNumberOf([] { platform::readWav("cw.WAV"); }), platform::err::FileNotFound);
    EXPECT_EQ(errorNumberOf([] { platform::readWav("nofolder/cw.WAV"); }), platform::err::FileNotFound);
    EXPECT_EQ(errorNumberOf([] { platform::writeWav16("nofolder/cw.WAV", {1}, 8000); }),
              platform::err::PathNotFound);
}

TEST_F(AudioWavTest, ToneFileHoldsTheToneAndLoopsWithoutAJump)
{
    platform::makeToneWav(path("tone.wav"), 1000, 100, 8000, 0.5);
    const PcmClip clip = platform::readWav("tone.wav");
    EXPECT_EQ(clip.sampleRate, 8000);
    EXPECT_EQ(clip.channels, 1);
    EXPECT_EQ(clip.frames(), 800);
    EXPECT_NEAR(upwardCrossings(clip.samples), 100, 1);
    const auto [lo, hi] = std::minmax_element(clip.samples.begin(), clip.samples.end());
    EXPECT_NEAR(*hi, 16384, 2);
    EXPECT_NEAR(*lo, -16384, 2);

    // The frame after the last would start the next cycle at phase 0.
    struct Case { double freq; int ms; int rate; int64_t frames; };
    const Case cases[] = {
        {1000, 100, 8000, 800},
        {44100 / 70.5, 100, 44100, 4371}, // 62 cycles of 70.5 frames
        {440, 250, 44100, 11025},
        {569.6, 1000, 8000, 7500},        // 534 cycles: the nearest count that fits
    };
    for (const auto& c : cases) {
        const int64_t frames = platform::loopableToneFrames(c.freq, c.ms, c.rate);
        EXPECT_EQ(frames, c.frames) << c.freq;
        const auto next = platform::toneSamples(c.freq, frames + 1, c.rate, 1.0);
        EXPECT_LE(std::abs(next[size_t(frames)]), 400) << c.freq << " Hz does not close its last cycle";
    }
}

TEST_F(AudioWavTest, NoiseFileIsEvenWhiteNoiseRepeatableBySeed)
{
    platform::makeNoiseWav(path("qrn.wav"), 1000, 8000, 0.3, 7);
    const PcmClip clip = platform::readWav("qrn.wav");
    EXPECT_EQ(clip.sampleRate, 8000);
    EXPECT_EQ(clip.frames(), 8000);
    const auto [lo, hi] = std::minmax_element(clip.samples.begin(), clip.samples.end());
    EXPECT_LE(*hi, 9831);
    EXPECT_GE(*lo, -9831);
    double sum = 0, squares = 0;
    for (int16_t s : clip.samples) {
        sum += s;
        squares += double(s) * s;
    }
    const double mean = sum / 8000, rms = std::sqrt(squares / 8000);
    EXPECT_NEAR(mean, 0, 300);
    EXPECT_NEAR(rms, 0.3 * 32767 / std::sqrt(3.0), 300); // even spread
    // Neighbouring samples do not follow each other (white, not a tone).
    double lag1 = 0;
    for (size_t i = 1; i < clip.samples.size(); ++i)
        lag1 += double(clip.samples[i]) * clip.samples[i - 1];
    EXPECT_LT(std::abs(lag1 / squares), 0.05);

    platform::makeNoiseWav(path("same.wav"), 1000, 8000, 0.3, 7);
    platform::makeNoiseWav(path("other.wav"), 1000, 8000, 0.3, 8);
    EXPECT_EQ(readFile("same.wav"), readFile("qrn.wav"));
    EXPECT_NE(readFile("other.wav"), readFile("qrn.wav"));
}

// ------------------------------------------------------------ volume to gain

TEST(AudioVolumeTest, ClampsAndConvertsHundredthsOfADecibel)
{
    struct Case { int volume; int clamped; double gain; };
    const Case cases[] = {
        {0, 0, 1.0},           {100, 0, 1.0},          {-600, -600, 0.501187},
        {-2000, -2000, 0.1},   {-4000, -4000, 0.01},   {-9999, -9999, 1.0011e-5},
        {-10000, -10000, 0.0}, {-10001, -10000, 0.0},  {-32768, -10000, 0.0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::clampVolume(c.volume), c.clamped) << c.volume;
        EXPECT_NEAR(platform::gainFromVolume(c.volume), c.gain, c.gain * 1e-4 + 1e-9) << c.volume;
    }
}

// --------------------------------------------------------------- clip player

class AudioClipPlayerTest : public ::testing::Test
{
protected:
    // Half a second of a 1 kHz tone.
    static std::shared_ptr<const PcmClip> tone(int rate = 8000, double freq = 1000, int64_t frames = 4000)
    {
        auto clip = std::make_shared<PcmClip>();
        clip->sampleRate = rate;
        clip->channels = 1;
        clip->bitsPerSample = 16;
        clip->samples = platform::toneSamples(freq, frames, rate, 0.5);
        return clip;
    }
    // A clip holding one value throughout, to read the gain off the output.
    static std::shared_ptr<const PcmClip> level(int16_t value, int64_t frames = 8000)
    {
        auto clip = std::make_shared<PcmClip>();
        clip->sampleRate = 8000;
        clip->channels = 1;
        clip->bitsPerSample = 16;
        clip->samples.assign(size_t(frames), value);
        return clip;
    }
    static std::vector<float> renderAll(ClipPlayer& p, int chunk = 333)
    {
        std::vector<float> out, buf(size_t(chunk) * size_t(p.channels()));
        for (int guard = 0; guard < 100000; ++guard) {
            const int n = p.render(buf.data(), chunk);
            out.insert(out.end(), buf.begin(), buf.begin() + n * p.channels());
            if (n < chunk)
                break;
        }
        return out;
    }
    static std::vector<float> render(ClipPlayer& p, int frames)
    {
        std::vector<float> out(size_t(frames) * size_t(p.channels()));
        out.resize(size_t(p.render(out.data(), frames)) * size_t(p.channels()));
        return out;
    }
};

TEST_F(AudioClipPlayerTest, RateScalesLengthAndPitchTogether)
{
    struct Case { int outputRate; int rate; size_t frames; double pitch; };
    const Case cases[] = {
        {8000, 8000, 4000, 1000},   {8000, 16000, 2000, 2000},  {8000, 4000, 8000, 500},
        {48000, 8000, 24000, 1000}, {48000, 12000, 16000, 1500}, {44100, 39690, 4445, 4961.25},
    };
    for (const auto& c : cases) {
        ClipPlayer p(tone(), c.outputRate);
        p.setRate(c.rate);
        p.play(false);
        const auto out = renderAll(p);
        EXPECT_EQ(out.size(), c.frames) << c.outputRate << " " << c.rate;
        const double seconds = double(out.size()) / c.outputRate;
        EXPECT_NEAR(upwardCrossings(out) / seconds, c.pitch, c.pitch * 0.01) << c.outputRate << " " << c.rate;
        EXPECT_FALSE(p.playing());
    }
}

TEST_F(AudioClipPlayerTest, LoopedClipRunsOnSeamlessly)
{
    const auto clip = tone(8000, 1000, 800);
    ClipPlayer p(clip, 8000);
    p.play(true);
    const auto out = render(p, 2500);
    ASSERT_EQ(out.size(), 2500u);
    for (size_t k = 0; k < out.size(); ++k)
        ASSERT_FLOAT_EQ(out[k], clip->samples[k % 800] / 32768.0f) << k;
    EXPECT_TRUE(p.playing());

    // At twice the rate the loop still wraps without a jump in phase.
    p.setRate(16000);
    const auto fast = render(p, 8000);
    EXPECT_NEAR(upwardCrossings(fast), 2000, 2);
}

TEST_F(AudioClipPlayerTest, StopHoldsThePlaceAndASinglePlayWindsBackAtItsEnd)
{
    const auto clip = tone(8000, 1000, 800);
    ClipPlayer p(clip, 8000);
    p.play(false);
    render(p, 101);
    p.stop();
    EXPECT_FALSE(p.playing());
    EXPECT_TRUE(render(p, 10).empty());
    p.play(false);
    auto out = render(p, 1);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_FLOAT_EQ(out[0], clip->samples[101] / 32768.0f);

    // Switching to looping while it plays goes on from the same place.
    p.play(true);
    EXPECT_DOUBLE_EQ(p.position(), 102.0);
    p.play(false);
    out = renderAll(p);
    EXPECT_EQ(out.size(), 800u - 102u);
    EXPECT_FALSE(p.playing());
    EXPECT_DOUBLE_EQ(p.position(), 0.0);

    p.play(false);
    out = render(p, 3);
    ASSERT_EQ(out.size(), 3u);
    EXPECT_FLOAT_EQ(out[2], clip->samples[2] / 32768.0f);
}

TEST_F(AudioClipPlayerTest, GainChangesEaseInWithoutAStep)
{
    ClipPlayer p(level(16384), 8000); // 0.5 of full scale
    p.setGain(platform::gainFromVolume(-10000));
    EXPECT_EQ(p.gain(), 0.0f); // a clip not sounding takes it at once
    p.play(true);
    EXPECT_EQ(render(p, 1)[0], 0.0f);

    // Keying the tone on: the rise takes a few milliseconds, in small steps.
    p.setGain(1.0f);
    const auto rise = render(p, 80);
    float previous = 0.0f;
    for (float v : rise) {
        EXPECT_LE(v - previous, 0.5f / 30);
        EXPECT_GE(v, previous);
        previous = v;
    }
    EXPECT_FLOAT_EQ(rise[40], 0.5f); // settled within 5 ms
    EXPECT_LT(rise[0], 0.05f);

    p.setGain(platform::gainFromVolume(-600));
    const auto fall = render(p, 80);
    EXPECT_NEAR(fall.back(), 0.5 * 0.501187, 1e-4);
}

TEST(AudioConvertTest, MapsChannelsAndSampleFormats)
{
    auto format = [](int channels, QAudioFormat::SampleFormat kind) {
        QAudioFormat f;
        f.setSampleRate(8000);
        f.setChannelCount(channels);
        f.setSampleFormat(kind);
        return f;
    };
    const float mono[] = {0.5f, -1.5f};
    const float stereo[] = {0.5f, -0.25f, 1.0f, 0.0f};

    std::vector<int16_t> i16(4);
    platform::convertFrames(mono, 1, 2, reinterpret_cast<char*>(i16.data()), format(2, QAudioFormat::Int16));
    EXPECT_EQ(i16, (std::vector<int16_t>{16384, 16384, -32767, -32767})); // copied to both sides, clipped

    i16.assign(2, 0);
    platform::convertFrames(stereo, 2, 2, reinterpret_cast<char*>(i16.data()), format(1, QAudioFormat::Int16));
    EXPECT_EQ(i16, (std::vector<int16_t>{4096, 16384})); // the mean of both sides

    std::vector<float> f(4);
    platform::convertFrames(stereo, 2, 1, reinterpret_cast<char*>(f.data()), format(4, QAudioFormat::Float));
    EXPECT_EQ(f, (std::vector<float>{0.5f, -0.25f, 0.0f, 0.0f}));

    std::vector<uint8_t> u8(2);
    platform::convertFrames(mono, 1, 2, reinterpret_cast<char*>(u8.data()), format(1, QAudioFormat::UInt8));
    EXPECT_EQ(u8, (std::vector<uint8_t>{192, 1}));

    std::vector<int32_t> i32(1);
    platform::convertFrames(mono, 1, 1, reinterpret_cast<char*>(i32.data()), format(1, QAudioFormat::Int32));
    EXPECT_NEAR(i32[0], 1073741824, 128);
}

// ----------------------------------------------------------------- devices

class AudioDeviceTest : public qvktest::ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        platform::makeToneWav(path("cw.WAV"), 625.5, 100, 44100, 0.5);
        writeFile("broken.wav", "RIFF....WAVEnothing");
    }
};

TEST_F(AudioDeviceTest, NullDeviceRecordsWhatWouldHaveBeenPlayed)
{
    platform::NullAudioDevice device;
    auto buffer = device.createBuffer("cw.WAV");
    EXPECT_EQ(buffer->fileName(), "cw.WAV");
    EXPECT_EQ(buffer->nativeFrequency(), 44100);
    EXPECT_EQ(buffer->frequency(), 44100);
    EXPECT_EQ(buffer->volume(), 0);
    EXPECT_FALSE(buffer->isPlaying());

    buffer->setFrequency(39690);
    buffer->play(false);
    EXPECT_TRUE(buffer->isPlaying());
    buffer->play(true);
    buffer->setVolume(-20000);
    EXPECT_EQ(buffer->volume(), -10000);
    buffer->setVolume(300);
    EXPECT_EQ(buffer->volume(), 0);
    buffer->setVolume(-1500);
    buffer->setFrequency(0);
    EXPECT_EQ(buffer->frequency(), 44100);
    EXPECT_TRUE(buffer->isPlaying());
    buffer->stop();
    EXPECT_FALSE(buffer->isPlaying());

    const std::pair<const char*, int> expected[] = {
        {"load", 44100},    {"frequency", 39690}, {"play", 0},          {"loop", 1},  {"volume", -10000},
        {"volume", 0},      {"volume", -1500},    {"frequency", 44100}, {"stop", 0},
    };
    const auto& events = device.events();
    ASSERT_EQ(events.size(), std::size(expected));
    for (size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(events[i].file, "cw.WAV") << i;
        EXPECT_EQ(events[i].action, expected[i].first) << i;
        EXPECT_EQ(events[i].value, expected[i].second) << i;
    }

}

TEST_F(AudioDeviceTest, NullBufferOutlivesItsDevice)
{
    auto device = std::make_unique<platform::NullAudioDevice>();
    auto buffer = device->createBuffer("cw.WAV");
    device.reset();
    buffer->play(true);
    buffer->setVolume(-100);
    EXPECT_TRUE(buffer->isPlaying());
    EXPECT_EQ(buffer->volume(), -100);
}

TEST_F(AudioDeviceTest, RefusedRateLeavesTheBufferAsItWas)
{
    platform::NullAudioDevice device;
    auto buffer = device.createBuffer("cw.WAV");
    buffer->setFrequency(83790);
    device.clear();
    for (int hz : {99, -1, 200001, 1000000}) {
        EXPECT_EQ(errorNumberOf([&] { buffer->setFrequency(hz); }), platform::err::InvalidProcedureCall) << hz;
        EXPECT_EQ(buffer->frequency(), 83790) << hz;
    }
    EXPECT_TRUE(device.events().empty());
    for (int hz : {100, 200000}) {
        buffer->setFrequency(hz);
        EXPECT_EQ(buffer->frequency(), hz);
    }
}

TEST_F(AudioDeviceTest, BuffersFailWithTheNumberOfTheirCause)
{
    platform::NullAudioDevice present;
    platform::NullAudioDevice absent(false);
    platform::QtAudioDevice noCard{QAudioDevice()};
    EXPECT_TRUE(present.available());
    EXPECT_FALSE(absent.available());
    EXPECT_FALSE(noCard.available());

    struct Case { platform::AudioDevice* device; const char* file; int number; };
    const Case cases[] = {
        {&present, "missing.wav", platform::err::FileNotFound},
        {&present, "broken.wav", platform::audioerr::InvalidFileFormat},
        {&absent, "cw.WAV", platform::audioerr::NoSoundDevice},
        {&absent, "missing.wav", platform::audioerr::NoSoundDevice},
        {&noCard, "cw.WAV", platform::audioerr::NoSoundDevice},
    };
    for (const auto& c : cases)
        EXPECT_EQ(errorNumberOf([&] { c.device->createBuffer(QString::fromLatin1(c.file)); }), c.number) << c.file;
    EXPECT_TRUE(present.events().empty());
}

TEST_F(AudioDeviceTest, InstanceIsTheNullDeviceWhenAskedFor)
{
    const QByteArray saved = qgetenv("QVK_AUDIO");
    qputenv("QVK_AUDIO", "null");
    platform::AudioDevice::setInstance(nullptr);
    auto* device = dynamic_cast<platform::NullAudioDevice*>(&platform::AudioDevice::instance());
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(&platform::AudioDevice::instance(), device); // made once

    auto installed = std::make_unique<platform::NullAudioDevice>(false);
    auto* raw = installed.get();
    platform::AudioDevice::setInstance(std::move(installed));
    EXPECT_EQ(&platform::AudioDevice::instance(), raw);

    platform::AudioDevice::setInstance(nullptr);
    if (saved.isNull())
        qunsetenv("QVK_AUDIO");
    else
        qputenv("QVK_AUDIO", saved);
}

} // namespace

// ----------------------------------------------------------------- capture

TEST(AudioCaptureConvertTest, TakesEveryInputFormatToSixteenBits)
{
    auto format = [](int channels, QAudioFormat::SampleFormat kind) {
        QAudioFormat f;
        f.setSampleRate(8000);
        f.setChannelCount(channels);
        f.setSampleFormat(kind);
        return f;
    };
    auto bytes = [](const auto& values) {
        return QByteArray(reinterpret_cast<const char*>(values.data()), qsizetype(values.size() * sizeof(values[0])));
    };
    struct Case
    {
        const char* what;
        QByteArray in;
        QAudioFormat format;
        int outChannels;
        std::vector<int16_t> out;
    };
    const Case cases[] = {
        {"16-bit mono as it is", bytes(std::vector<int16_t>{-32768, 1, 32767}), format(1, QAudioFormat::Int16), 1,
         {-32768, 1, 32767}},
        {"16-bit stereo to mono: the mean", bytes(std::vector<int16_t>{16384, -16384, 8192, 8192}),
         format(2, QAudioFormat::Int16), 1, {0, 8192}},
        {"mono to stereo: both sides", bytes(std::vector<int16_t>{100, -7}), format(1, QAudioFormat::Int16), 2,
         {100, 100, -7, -7}},
        {"float, clipped", bytes(std::vector<float>{0.5f, -2.0f}), format(1, QAudioFormat::Float), 1,
         {16384, -32767}},
        {"unsigned bytes centred on 128", bytes(std::vector<uint8_t>{128, 192, 0}), format(1, QAudioFormat::UInt8), 1,
         {0, 16384, -32767}},
        {"32-bit", bytes(std::vector<int32_t>{1073741824}), format(1, QAudioFormat::Int32), 1, {16384}},
        {"four channels to stereo: the first two", bytes(std::vector<int16_t>{1, 2, 3, 4}),
         format(4, QAudioFormat::Int16), 2, {1, 2}},
    };
    for (const Case& c : cases) {
        std::vector<int16_t> out{42};
        platform::captureFrames(c.in.constData(), int(c.in.size() / c.format.bytesPerFrame()), c.format,
                                c.outChannels, out);
        std::vector<int16_t> expected{42};
        expected.insert(expected.end(), c.out.begin(), c.out.end());
        EXPECT_EQ(out, expected) << c.what;
    }
}

TEST_F(AudioDeviceTest, NullCaptureRecordsTheGivenInputAndSavesAWavFile)
{
    platform::NullAudioDevice device;
    EXPECT_TRUE(device.captureAvailable());
    const auto input = platform::toneSamples(440, 2205, 22050, 0.5);
    device.setCaptureInput(input);
    auto capture = device.createCapture(22050, 1);
    EXPECT_FALSE(capture->isRecording());
    EXPECT_TRUE(capture->samples().empty());
    capture->start();
    EXPECT_TRUE(capture->isRecording());
    capture->stop();
    EXPECT_FALSE(capture->isRecording());
    // Going on after a stop adds to what was recorded.
    device.setCaptureInput(std::vector<int16_t>(100, 0));
    capture->start();
    capture->stop();
    ASSERT_EQ(capture->samples().size(), input.size() + 100);
    EXPECT_TRUE(std::equal(input.begin(), input.end(), capture->samples().begin()));

    capture->save(path("MSG.WAV"));
    const QByteArray file = readFile("MSG.WAV");
    ASSERT_EQ(file.size(), 44 + 2 * qsizetype(input.size() + 100));
    EXPECT_EQ(file.left(4), "RIFF");
    EXPECT_EQ(file.mid(8, 8), "WAVEfmt ");
    const platform::PcmClip clip = platform::readWav(path("MSG.WAV"));
    EXPECT_EQ(clip.sampleRate, 22050);
    EXPECT_EQ(clip.channels, 1);
    EXPECT_EQ(clip.samples, capture->samples());
}

TEST_F(AudioDeviceTest, CaptureFailsWithTheNumberOfItsCause)
{
    platform::NullAudioDevice noInput(true, false);
    platform::QtAudioDevice noCard{QAudioDevice(), QAudioDevice()};
    platform::NullAudioDevice present;
    EXPECT_FALSE(noInput.captureAvailable());
    EXPECT_FALSE(noCard.captureAvailable());
    EXPECT_EQ(errorNumberOf([&] { noInput.createCapture(22050, 1); }), platform::audioerr::NoSoundDevice);
    EXPECT_EQ(errorNumberOf([&] { noCard.createCapture(22050, 1); }), platform::audioerr::NoSoundDevice);
    EXPECT_EQ(errorNumberOf([&] { present.createCapture(22050, 3); }), platform::err::InvalidProcedureCall);

    present.setCaptureInput({1, 2, 3});
    auto capture = present.createCapture(8000, 1);
    capture->start();
    capture->stop();
    EXPECT_EQ(errorNumberOf([&] { capture->save(path("no such folder/MSG.WAV")); }), platform::err::PathNotFound);
}

TEST_F(AudioDeviceTest, WaitingForTheEndOfANullBufferPlaysItIntoTheSink)
{
    platform::NullAudioDevice device;
    auto buffer = device.createBuffer("cw.WAV");
    int turns = 0;
    buffer->play(false);
    device.waitForEnd(*buffer, [&] { ++turns; });
    EXPECT_FALSE(buffer->isPlaying());
    EXPECT_EQ(turns, 1);
    ASSERT_EQ(device.played().size(), 1u);
    EXPECT_EQ(device.played()[0].file, "cw.WAV");
    EXPECT_EQ(device.played()[0].samples, platform::readWav(path("cw.WAV")).samples);
    EXPECT_EQ(device.events().back().action, "end");

    // A stop that comes in while waiting ends the wait without the rest
    // reaching the sink.
    buffer->play(false);
    device.waitForEnd(*buffer, [&] { buffer->stop(); });
    EXPECT_FALSE(buffer->isPlaying());
    EXPECT_EQ(device.played().size(), 1u);
}
