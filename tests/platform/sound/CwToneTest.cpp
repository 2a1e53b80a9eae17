// The CW decoders' shared tone detector on keyed tones made in the test.
#include "modes/KeyedTone.h"
#include "platform/sound/CwTone.h"

#include <gtest/gtest.h>

namespace {

using platform::cw::KeyEdge;
using platform::cw::ToneDetector;

std::vector<KeyEdge> listen(ToneDetector& tone, const std::vector<int16_t>& sound, size_t block = 256)
{
    std::vector<KeyEdge> edges;
    for (size_t at = 0; at < sound.size(); at += block)
        tone.feed(sound.data() + at, std::min(block, sound.size() - at), edges);
    return edges;
}

// The lengths between edges (marks, spaces, alternately), from a key-down.
std::vector<double> lengths(const std::vector<KeyEdge>& edges)
{
    std::vector<double> out;
    for (size_t i = 1; i < edges.size(); ++i)
        out.push_back(edges[i].ms - edges[i - 1].ms);
    return out;
}

TEST(CwToneTest, AKeyedToneInNoiseKeysItsMarksAndSpacesToAFifthOfADot)
{
    // PARIS at 25 words a minute, 10 dB over the noise in 2.5 kHz, at the
    // rates the decoders meet.
    const QString text = QStringLiteral("PARIS 5NN");
    const std::vector<double> sent = keyed::timing(text, 25);
    for (int rate : {48000, 11025, 8000}) {
        keyed::Signal s;
        s.rate = rate;
        s.wpm = 25;
        s.noiseRms = keyed::noiseFor(s.amplitude, 10, 2500, rate);
        ToneDetector tone(rate);
        tone.setSearchBand(650, 850);
        tone.setDotHint(48);
        const std::vector<KeyEdge> edges = listen(tone, keyed::samples(text, s));
        ASSERT_EQ(edges.size(), sent.size()) << rate;
        EXPECT_TRUE(edges.front().down);
        const std::vector<double> heard = lengths(edges);
        for (size_t i = 0; i < heard.size(); ++i)
            EXPECT_NEAR(heard[i], sent[i], 0.2 * 48) << rate << " Hz, length " << i;
        EXPECT_TRUE(tone.toneFound());
        EXPECT_NEAR(tone.frequency(), 750, 4);
        EXPECT_FALSE(tone.keyDown());
    }
}

TEST(CwToneTest, TheThresholdFollowsTheNoiseFloor)
{
    // The same keying at noise 20 dB apart, each time 10 dB under the tone
    // in 2.5 kHz: the same marks come out, the threshold stands as far above
    // each floor.
    const QString text = QStringLiteral("TEST");
    std::vector<double> thresholdOverFloor;
    std::vector<double> floors;
    for (double amplitude : {0.03, 0.3}) {
        keyed::Signal s;
        s.amplitude = amplitude;
        s.noiseRms = keyed::noiseFor(amplitude, 10, 2500, s.rate);
        ToneDetector tone(s.rate);
        tone.setSearchBand(650, 850);
        const std::vector<KeyEdge> edges = listen(tone, keyed::samples(text, s));
        EXPECT_EQ(edges.size(), keyed::timing(text, s.wpm).size()) << amplitude;
        floors.push_back(tone.noiseDb());
        thresholdOverFloor.push_back(tone.thresholdDb() - tone.noiseDb());
        EXPECT_GE(thresholdOverFloor.back(), ToneDetector::kMarginDb - 0.01);
    }
    EXPECT_NEAR(floors[1] - floors[0], 20, 1.5);
    EXPECT_NEAR(thresholdOverFloor[0], thresholdOverFloor[1], 1.5);
}

TEST(CwToneTest, NoiseAloneKeysNothingAlsoWhenItStartsAfterSilence)
{
    // Noise for 20 s, at once or after the silence a sound server's monitor
    // gives before anything plays, at the rates the decoders meet: no edge.
    for (int rate : {48000, 11025, 8000}) {
        for (double rms : {0.001, 0.05, 0.2}) {
            for (int silentMs : {0, 100, 2000}) {
                keyed::Signal s;
                s.rate = rate;
                s.noiseRms = rms;
                s.leadMs = 20000;
                s.tailMs = 0;
                std::vector<int16_t> sound(static_cast<size_t>(silentMs * rate / 1000), 0);
                const std::vector<int16_t> noise = keyed::samples(QString(), s);
                sound.insert(sound.end(), noise.begin(), noise.end());
                ToneDetector tone(rate);
                tone.setSearchBand(200, 2800);
                EXPECT_EQ(listen(tone, sound).size(), 0u) << rate << " Hz, noise " << rms << " after " << silentMs << " ms";
                EXPECT_FALSE(tone.toneFound());
            }
        }
    }
}

TEST(CwToneTest, TheToneIsLookedForInItsBandAndStaysWhenHeld)
{
    struct Case
    {
        double low, high, hz;
        bool keys;
    } cases[] = {
        {650, 850, 700, true},   {650, 850, 840, true},   {200, 2800, 1830, true},
        {650, 850, 1000, false}, {745, 755, 750, true},   {745, 755, 650, false},
    };
    for (const Case& c : cases) {
        keyed::Signal s;
        s.hz = c.hz;
        s.noiseRms = keyed::noiseFor(s.amplitude, 20, 2500, s.rate);
        ToneDetector tone(s.rate);
        tone.setSearchBand(c.low, c.high);
        const size_t edges = listen(tone, keyed::samples(QStringLiteral("EEE"), s)).size();
        EXPECT_EQ(edges == 6, c.keys) << c.hz << " Hz in " << c.low << " to " << c.high << ": " << edges;
        if (c.keys && c.high - c.low > 20) {
            EXPECT_NEAR(tone.frequency(), c.hz, 5);
        }
    }

    // Found at 700 Hz and held: a stronger steady tone at 820 Hz does not
    // take the detector away, and the keying at 700 still comes through.
    keyed::Signal s;
    s.hz = 700;
    s.noiseRms = keyed::noiseFor(s.amplitude, 20, 2500, s.rate);
    ToneDetector tone(s.rate);
    tone.setSearchBand(650, 850);
    listen(tone, keyed::samples(QStringLiteral("TT"), s));
    ASSERT_NEAR(tone.frequency(), 700, 5);
    tone.setFrequencyHeld(true);
    const std::vector<int16_t> both = keyed::withSteadyTone(keyed::samples(QStringLiteral("EE"), s), 820, 0.5, s.rate);
    EXPECT_EQ(listen(tone, both).size(), 4u);
    EXPECT_NEAR(tone.frequency(), 700, 5);
}

TEST(CwToneTest, AnOperatorsThresholdReplacesTheDetectorsOwn)
{
    for (double above : {40.0, 10.0}) {
        keyed::Signal s;
        s.noiseRms = keyed::noiseFor(s.amplitude, 10, 2500, s.rate);
        ToneDetector tone(s.rate);
        tone.setSearchBand(650, 850);
        tone.setThresholdAboveNoise(above);
        const size_t edges = listen(tone, keyed::samples(QStringLiteral("EE"), s)).size();
        EXPECT_EQ(edges, above > 30 ? 0u : 4u) << above;
        EXPECT_NEAR(tone.thresholdDb() - tone.noiseDb(), above, 0.01);
    }
}

} // namespace
