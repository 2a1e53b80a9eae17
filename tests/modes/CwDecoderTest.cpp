// The spectrum window's decoder on a host of plain values: keyed tones made
// in the test through the shared tone detector and timing, the character
// decoder and the word step.
#include "modes/CwHost.h"
#include "modes/KeyedTone.h"
#include "platform/sound/CwTone.h"

#include <cmath>
#include <tuple>

#include <gtest/gtest.h>

namespace cwdecodertest {

namespace {

using cwtest::FakeHost;

class CwDecoderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        cw::MakeChar();
        cw::start();
        SpecTiming = {};
    }
    // A character end with `code` in the buffer.
    void endCharacter(const QString& code)
    {
        CodeBuffer = code;
        CharEnded = 1;
        cw::DECode(host);
    }
    // Sound through the decoder in the blocks of its 48000-a-second preset
    // (256 samples).
    void listen(const std::vector<int16_t>& sound, int rate = 48000, size_t block = 256)
    {
        for (size_t at = 0; at < sound.size(); at += block)
            cw::decodeBlock(host, sound.data() + at, std::min(block, sound.size() - at), rate);
    }
    // The box's text with its separators as blanks.
    QString decoded() const { return QString(host.box).replace(u'_', u' ').simplified(); }
    FakeHost host;
};

TEST_F(CwDecoderTest, TheToneIsLookedForAroundTheScopesMiddle)
{
    // The scope from 500 to 1000 Hz: the middle 750, the tone looked for
    // from 650 to 850 Hz, or 745 to 755 with the filter.
    struct Case
    {
        double hz;
        bool filter;
        bool decodes;
    } cases[] = {
        {700, false, true}, {840, false, true}, {750, false, true}, {600, false, false},
        {900, false, false}, {750, true, true}, {700, true, false},
    };
    for (const Case& c : cases) {
        cw::start();
        SpecTiming = {};
        host.box.clear();
        host.colours.clear();
        FirstCharShown = 256;
        FilterOn = c.filter ? 1 : 0;
        keyed::Signal s;
        s.hz = c.hz;
        s.noiseRms = keyed::noiseFor(s.amplitude, 20, 2500, s.rate);
        listen(keyed::samples(QStringLiteral("TEST"), s));
        EXPECT_EQ(decoded() == QStringLiteral("TEST"), c.decodes) << c.hz << " Hz, filter " << c.filter << ": "
                                                                 << host.box.toStdString();
        EXPECT_DOUBLE_EQ(PassLow, c.filter ? 745 : 650);
        EXPECT_DOUBLE_EQ(PassHigh, c.filter ? 755 : 850);
    }
    FilterOn = 0;
}

TEST_F(CwDecoderTest, KeyedTextInNoiseComesThroughWhateverTheNoiseLevelAndRate)
{
    // The threshold follows the noise floor: loud and quiet receivers, 10 dB
    // over the noise in 2.5 kHz, at both preset rates, from the first
    // character on.
    FirstCharShown = 256;
    const QString sent = QStringLiteral("VVV CQ DE W1AW/P 5NN");
    for (const auto& [amplitude, rate, wpm] :
         {std::tuple{0.4, 48000, 30.0}, std::tuple{0.004, 48000, 18.0}, std::tuple{0.1, 11025, 25.0}}) {
        cw::start();
        SpecTiming = {};
        host.box.clear();
        host.colours.clear();
        Word0.clear();
        Word1.clear();
        Word2.clear();
        Word3.clear();
        keyed::Signal s;
        s.rate = rate;
        s.wpm = wpm;
        s.amplitude = amplitude;
        s.noiseRms = keyed::noiseFor(amplitude, 10, 2500, rate);
        listen(keyed::samples(sent, s), rate, rate == 48000 ? 256 : 128);
        EXPECT_EQ(host.box, sent + u' ') << amplitude << " at " << rate;
        EXPECT_EQ(host.speed, QString::number(std::lround(wpm))) << amplitude << " at " << rate;
        EXPECT_NEAR(DitLen, 1200 / wpm, 0.05 * 1200 / wpm);
        EXPECT_DOUBLE_EQ(DahAvg, 3 * DitLen);
        EXPECT_GE(host.thresholdDb - host.noiseDb, platform::cw::ToneDetector::kMarginDb - 0.01);
        EXPECT_GT(host.levelsShown, 0);
    }
}

TEST_F(CwDecoderTest, NoiseAloneKeysNothingAndTheSpeedStays)
{
    SpecTiming.setDotMs(1200.0 / 28);
    keyed::Signal s;
    s.noiseRms = 0.05;
    s.leadMs = 20000;
    s.tailMs = 0;
    listen(keyed::samples(QString(), s));
    EXPECT_LE(host.box.size(), 1) << host.box.toStdString();
    EXPECT_NEAR(SpecTiming.wpm(), 28, 0.5);
}

TEST_F(CwDecoderTest, TheFrequencyLockHoldsTheToneAStrongerOneCannotTakeIt)
{
    FirstCharShown = 256;
    keyed::Signal s;
    s.hz = 700;
    s.noiseRms = keyed::noiseFor(s.amplitude, 20, 2500, s.rate);
    listen(keyed::samples(QStringLiteral("TT"), s));
    ASSERT_NEAR(SpecTone->frequency(), 700, 5);
    // A left press: the plain frequency lock. A steady tone at 820 Hz, louder
    // than the keyed one, comes up.
    FreqLock = 1;
    const std::vector<int16_t> both = keyed::withSteadyTone(keyed::samples(QStringLiteral("CQ"), s), 820, 0.5, s.rate);
    host.box.clear();
    listen(both);
    EXPECT_EQ(decoded(), QStringLiteral("CQ"));
    EXPECT_TRUE(SpecTone->frequencyHeld());
    FreqLock = 0;
}

TEST_F(CwDecoderTest, ThePeakHoldTakesTheFirstMarksToneUntilReleased)
{
    FreqLock = 1;
    PeakHold = 1;
    keyed::Signal s;
    s.hz = 800;
    s.noiseRms = keyed::noiseFor(s.amplitude, 20, 2500, s.rate);
    listen(keyed::samples(QStringLiteral("E"), s));
    EXPECT_NEAR(HeldPeakBin, 800, 5);
    EXPECT_TRUE(SpecTone->frequencyHeld());
    // The release buttons let the detector look again.
    HeldPeakBin = 0;
    listen(std::vector<int16_t>(256, 0));
    EXPECT_FALSE(SpecTone->frequencyHeld());
    // The end of the peak hold clears it at the next block.
    PeakHold = 0;
    HeldPeakBin = 5;
    listen(std::vector<int16_t>(256, 0));
    EXPECT_EQ(HeldPeakBin, 0);
    FreqLock = 0;
}

TEST_F(CwDecoderTest, ALockedSpeedStaysAndMarksAreClassedByIt)
{
    FirstCharShown = 256;
    SpecTiming.setDotMs(60);
    host.locked = true;
    keyed::Signal s;
    s.wpm = 35;
    s.noiseRms = keyed::noiseFor(s.amplitude, 20, 2500, s.rate);
    listen(keyed::samples(QStringLiteral("TEST TEST"), s));
    EXPECT_EQ(host.speed, QStringLiteral("20"));
    EXPECT_DOUBLE_EQ(SpecTiming.dotMs(), 60);
    EXPECT_NE(host.box, QStringLiteral("TEST TEST "));
    EXPECT_FALSE(host.mark.isEmpty());
}

TEST_F(CwDecoderTest, WholeAndSplitLookUps)
{
    FirstCharShown = 256;
    struct Case
    {
        const char* code;
        const char* printed;
        uint32_t colour;
        const char* word;
    } cases[] = {
        {"-.--.", "<KN>", cw::Black, "<KN>"},
        {"..-.--.", "I(", cw::Grey, "I("},         // split attempt 2, the last match wins
        {"...---...", "S:", cw::Grey, "S:"},       // split attempt 3
        {"-...-", "<BT>", cw::Black, "<BT>"},
        {"..--..", "?", cw::Black, "?"},
        {"........-.-.-..-.-", "", cw::Black, ""}, // neither whole nor two characters
    };
    for (const Case& c : cases) {
        host.box.clear();
        host.colours.clear();
        Word0.clear();
        endCharacter(QString::fromLatin1(c.code));
        EXPECT_EQ(host.box, QString::fromLatin1(c.printed)) << c.code;
        if (!host.box.isEmpty()) {
            EXPECT_EQ(host.lastColour(), c.colour) << c.code;
        }
        EXPECT_EQ(Word0, QString::fromLatin1(c.word)) << c.code;
        EXPECT_EQ(CodeBuffer, QString()) << c.code;
    }
}

TEST_F(CwDecoderTest, TheFirstCharacterOfAProgramRunIsGreyAndNotInTheWord)
{
    FirstCharShown = 0;
    endCharacter(QStringLiteral("-.-."));
    EXPECT_EQ(host.box, QStringLiteral("C"));
    EXPECT_EQ(host.lastColour(), cw::Grey);
    EXPECT_EQ(Word0, QString());
    EXPECT_EQ(FirstCharShown, 256);
    endCharacter(QStringLiteral("--.-"));
    EXPECT_EQ(host.box, QStringLiteral("CQ"));
    EXPECT_EQ(host.lastColour(), cw::Black);
    EXPECT_EQ(Word0, QStringLiteral("Q"));
}

TEST_F(CwDecoderTest, AWholeCharacterMakesRoomPastThreeHundredSixtyCharacters)
{
    FirstCharShown = 256;
    QString long361;
    for (int i = 0; i < 361; ++i)
        long361 += QChar(u'a' + i % 26);
    for (const int length : {360, 361}) {
        host.box.clear();
        host.colours.clear();
        host.insertText(0, long361.left(length), cw::Black);
        endCharacter(QStringLiteral(".-"));
        if (length == 360) {
            EXPECT_EQ(host.box, long361.left(360) + u'A');
        } else {
            EXPECT_EQ(host.box, long361.left(1) + long361.mid(51) + u'A');
        }
    }
    // A split result is printed without that trim.
    host.box.clear();
    host.colours.clear();
    host.insertText(0, long361, cw::Black);
    endCharacter(QStringLiteral("...---..."));
    EXPECT_EQ(host.box, long361 + QStringLiteral("S:"));
}

TEST_F(CwDecoderTest, SyncForgetsTheSpeedAndTheButtonsMoveItATenth)
{
    FirstCharShown = 256;
    keyed::Signal s;
    s.wpm = 18;
    s.noiseRms = keyed::noiseFor(s.amplitude, 20, 2500, s.rate);
    listen(keyed::samples(QStringLiteral("CQ CQ CQ"), s));
    EXPECT_EQ(host.speed, QStringLiteral("18"));
    host.locked = true;
    cw::sync(host);
    EXPECT_EQ(host.speed, QStringLiteral("0"));
    EXPECT_FALSE(host.locked);
    // After the Sync a faster sender's first characters come through.
    host.box.clear();
    s.wpm = 36;
    s.seed = 9;
    listen(keyed::samples(QStringLiteral("VVV TEST"), s));
    EXPECT_EQ(decoded(), QStringLiteral("VVV TEST"));
    EXPECT_EQ(host.speed, QStringLiteral("36"));

    // ">" and "<": a tenth faster and slower.
    SpecTiming.setDotMs(60);
    cw::nudgeSpeed(host, true);
    EXPECT_EQ(host.speed, QStringLiteral("22"));
    EXPECT_NEAR(DitLen, 60 / 1.1, 1e-9);
    EXPECT_DOUBLE_EQ(DahAvg, 3 * DitLen);
    EXPECT_DOUBLE_EQ(DahLen, DahAvg);
    cw::nudgeSpeed(host, false);
    EXPECT_EQ(host.speed, QStringLiteral("20"));
    // The speed stays within 5 to 60 words a minute.
    for (int i = 0; i < 40; ++i)
        cw::nudgeSpeed(host, true);
    EXPECT_EQ(host.speed, QStringLiteral("60"));
    for (int i = 0; i < 40; ++i)
        cw::nudgeSpeed(host, false);
    EXPECT_EQ(host.speed, QStringLiteral("5"));
}

class CwWordTest : public CwDecoderTest
{
protected:
    void SetUp() override
    {
        CwDecoderTest::SetUp();
        FirstCharShown = 256;
        DahAvg = 180;
        DitLen = 60;
        SpaceStart = 0;
        host.space = 30;
    }
    // Prints letters as the decoder does and runs the word step after each
    // character end, `ms` into the space.
    void letters(const QString& s, double ms = 110)
    {
        for (QChar c : s) {
            host.insertText(static_cast<int>(host.box.size()), QString(c), cw::Black);
            Word0 += c;
            cw::wordStep(host, ms);
        }
    }
    void wordStepAt(double ms) { cw::wordStep(host, ms); }
};

TEST_F(CwWordTest, AWordEndsAfterTheWordSpace)
{
    // Factor 30 and dots of 60 ms: the word ends at 180 ms of space.
    letters(QStringLiteral("CQ"));
    EXPECT_EQ(host.box, QStringLiteral("CQ"));
    wordStepAt(179);
    EXPECT_EQ(host.box, QStringLiteral("CQ"));
    wordStepAt(180);
    EXPECT_EQ(host.box, QStringLiteral("CQ "));
    EXPECT_EQ(host.lastColour(), cw::Grey);
    EXPECT_EQ(Word1, QStringLiteral("CQ"));
    EXPECT_EQ(Word0, QString());
    // Repeated checks in the same space add nothing.
    for (const double t : {200.0, 400.0, 900.0})
        wordStepAt(t);
    EXPECT_EQ(host.box, QStringLiteral("CQ "));
    EXPECT_EQ(Word1, QStringLiteral("CQ"));
    EXPECT_EQ(Word2, QString());
}

TEST_F(CwWordTest, SeparateEndsADictionaryWordAtOnce)
{
    DictLine = QStringLiteral(",THE,QUICK,");
    host.separateOn = true;
    letters(QStringLiteral("THE"));
    EXPECT_EQ(host.box, QStringLiteral("THE_"));
    EXPECT_EQ(Word1, QStringLiteral("THE"));

    host.box.clear();
    host.colours.clear();
    Word0.clear();
    host.separateOn = false;
    letters(QStringLiteral("THE"));
    EXPECT_EQ(host.box, QStringLiteral("THE"));
    wordStepAt(180);
    EXPECT_EQ(host.box, QStringLiteral("THE "));
}

TEST_F(CwWordTest, SeparateCutsADictionaryTailOffAndALoneAEndsAtOnce)
{
    DictLine = QStringLiteral(",BAT,");
    host.separateOn = true;
    letters(QStringLiteral("XYBAT"));
    EXPECT_EQ(host.box, QStringLiteral("XY_BAT"));
    EXPECT_EQ(Word1, QStringLiteral("XY"));
    EXPECT_EQ(Word0, QStringLiteral("BAT"));
    wordStepAt(110);
    EXPECT_EQ(host.box, QStringLiteral("XY_BAT_"));

    // A tail of one letter is never cut, nor a head under two letters.
    host.box.clear();
    host.colours.clear();
    Word0.clear();
    Word1.clear();
    DictLine = QStringLiteral(",T,AT,");
    letters(QStringLiteral("AT"));
    EXPECT_EQ(host.box, QStringLiteral("A_T"));
    host.box.clear();
    host.colours.clear();
    Word0.clear();
    letters(QStringLiteral("BAT"));
    EXPECT_EQ(host.box, QStringLiteral("BAT"));
}

TEST_F(CwWordTest, GatherCorrectsAndJoins)
{
    // X6E: the word becomes XTHE and the box's first 6E too.
    letters(QStringLiteral("X6E"));
    wordStepAt(180);
    EXPECT_EQ(host.box, QStringLiteral("XTHE "));
    EXPECT_EQ(Word1, QStringLiteral("XTHE"));

    // IN and TO, with " " or "_" between: one word INTO.
    for (const QString& between : {QStringLiteral(" "), QStringLiteral("_")}) {
        host.box.clear();
        host.colours.clear();
        Word0.clear();
        Word1.clear();
        Word2.clear();
        DictLine = QStringLiteral(",INTO,NAME,");
        letters(QStringLiteral("IN"));
        wordStepAt(180);
        host.box.replace(2, 1, between);
        letters(QStringLiteral("TO"));
        wordStepAt(180);
        EXPECT_EQ(host.box, QStringLiteral("INTO "));
        EXPECT_EQ(Word1, QStringLiteral("INTO"));
    }

    // NAME? joins as NAME; the "?" goes to the piece before it and stays in the box.
    host.box.clear();
    host.colours.clear();
    Word0.clear();
    Word1.clear();
    Word2.clear();
    letters(QStringLiteral("NA"));
    wordStepAt(180);
    letters(QStringLiteral("ME?"));
    wordStepAt(180);
    EXPECT_EQ(host.box, QStringLiteral("NAME? "));
    EXPECT_EQ(Word1, QStringLiteral("NAME"));
    EXPECT_EQ(Word2, QStringLiteral("?"));
    DictLine.clear();
}

TEST_F(CwWordTest, WithoutGatherThePiecesRunTogetherAndNothingJoins)
{
    host.gatherOn = false;
    DictLine = QStringLiteral(",INTO,");
    letters(QStringLiteral("IN"));
    wordStepAt(180);
    letters(QStringLiteral("6E"));
    wordStepAt(180);
    EXPECT_EQ(host.box, QStringLiteral("IN 6E "));
    EXPECT_EQ(Word1, QStringLiteral("IN6E"));
    DictLine.clear();
}

} // namespace

} // namespace cwdecodertest
