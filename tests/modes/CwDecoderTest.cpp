// The tone detector, the character decoder and the word step, driven by
// scripted tables of (bin, scope y, time) on a host of plain values.
#include "modes/CwHost.h"

#include <gtest/gtest.h>

namespace {

using cwtest::FakeHost;

class CwDecoderTest : public ::testing::Test
{
protected:
    void SetUp() override { cw::MakeChar(); }
    // One bin of a scan: k, its scope y and its frequency.
    void bin(int k, double y, double hz)
    {
        BinY = y;
        BinFreq = static_cast<float>(hz);
        cw::detectBin(host, k);
    }
    // The in-band bin 8 (689.1 Hz, 128 points at 11025 per second) at `y`, at time `ms`.
    void at(double ms, double y)
    {
        host.clock = ms;
        bin(8, y, 8 * 11025.0 / 128);
    }
    // A character end with `code` in the buffer.
    void endCharacter(const QString& code)
    {
        CodeBuffer = code;
        CharEnded = 1;
        cw::DECode(host);
    }
    FakeHost host;
};

TEST_F(CwDecoderTest, PassBandHoldsTheBinsNearTheScopeMiddleEdgesExcluded)
{
    // 460 to 920 Hz: centre 690, 590 to 790 Hz, or 685 to 695 with the filter.
    struct Case
    {
        double hz;
        bool filter;
        bool keys;
    } cases[] = {
        {7 * 11025.0 / 128, false, true},  // 602.9 Hz
        {8 * 11025.0 / 128, false, true},  // 689.1 Hz
        {9 * 11025.0 / 128, false, true},  // 775.2 Hz
        {6 * 11025.0 / 128, false, false}, // 516.8 Hz
        {10 * 11025.0 / 128, false, false},
        {590, false, false}, // on the edge
        {790, false, false},
        {8 * 11025.0 / 128, true, true},
        {7 * 11025.0 / 128, true, false},
        {9 * 11025.0 / 128, true, false},
        {685, true, false},
        {695, true, false},
    };
    for (const Case& c : cases) {
        ToneOn = 0;
        FilterOn = c.filter ? 1 : 0;
        bin(1, 100, c.hz);
        EXPECT_EQ(ToneOn != 0, c.keys) << c.hz << " Hz, filter " << c.filter;
    }
    EXPECT_DOUBLE_EQ(PassLow, 685);
    EXPECT_DOUBLE_EQ(PassHigh, 695);
}

TEST_F(CwDecoderTest, KeyGoesDownBelowTheThresholdAndUpOnlyThreePercentLower)
{
    host.threshold = 600;
    DitLen = 0;
    host.speed = QStringLiteral("20");
    at(0, 600); // not below
    EXPECT_EQ(ToneOn, 0);
    at(10, 599);
    EXPECT_EQ(ToneOn, 1);
    EXPECT_DOUBLE_EQ(KeyDownTime, 10);
    EXPECT_EQ(StripLevel, 13); // (1000 - 599) / 30
    at(20, 610);
    EXPECT_EQ(ToneOn, 1);
    at(30, 617);
    EXPECT_EQ(ToneOn, 1);
    at(40, 618);
    EXPECT_EQ(ToneOn, 0);
    EXPECT_EQ(CodeBuffer, QStringLiteral("-")); // the first mark after a clearing is a dash
    EXPECT_DOUBLE_EQ(SpaceStart, 40);
    EXPECT_EQ(StripLevel, 1);
}

TEST_F(CwDecoderTest, AGapWithinAFifthOfADotKeepsTheKeyDown)
{
    for (const auto& [gap, released] : {std::pair{8.0, false}, std::pair{9.0, true}}) {
        ToneOn = 0;
        DitLen = 40;
        DahAvg = 120;
        DahLen = 120;
        host.speed = QStringLiteral("20");
        at(1000, 100);
        at(1000 + gap, 1000);
        EXPECT_EQ(ToneOn == 0, released) << "gap " << gap;
    }
}

TEST_F(CwDecoderTest, ACharacterEndsWhenTheSpaceReachesSixTenthsOfADah)
{
    DahAvg = 120;
    DitLen = 40;
    ToneOn = 0;
    SpaceStart = 1000;
    CodeBuffer = QStringLiteral(".-");
    FirstCharShown = 256;
    at(1071, 1000);
    EXPECT_EQ(host.box, QString());
    // Any silent bin of the scan counts, in band or not.
    host.clock = 1072;
    bin(30, 1000, 2500);
    EXPECT_EQ(host.box, QStringLiteral("A"));
    EXPECT_EQ(CharEnded, 0);
    EXPECT_EQ(CodeBuffer, QString());
}

TEST_F(CwDecoderTest, GainControlSetsThresholdAndScaleByTheBinsHeight)
{
    AgcOn = 1;
    struct Case
    {
        double y;
        int scaleBefore;
        std::vector<int> scales; // after each scan
        int threshold;
    } cases[] = {
        {500, 10, {9, 8, 7, 6, 5, 5}, 880},
        {900, 6, {8, 10, 10}, 930},
        {900, 7, {9, 9}, 930},
        {1000, 7, {7}, 600}, // the bottom line is no signal
        {960, 7, {7}, 600},  // 990 is below the weak band
    };
    for (const Case& c : cases) {
        host.scale = c.scaleBefore;
        host.threshold = 600;
        for (int scale : c.scales) {
            ToneOn = 1; // no key-down, so only the gain control acts
            DitLen = 1e9;
            at(0, c.y);
            EXPECT_EQ(host.scale, scale) << "y " << c.y;
        }
        EXPECT_EQ(host.threshold, c.threshold) << "y " << c.y;
    }
    // Out of band the gain control does nothing.
    host.threshold = 600;
    host.clock = 0;
    bin(3, 500, 300);
    EXPECT_EQ(host.threshold, 600);
    AgcOn = 0;
}

TEST_F(CwDecoderTest, ASpeedBelowFiveIsClearedAtTheNextKeyUpUnlessTheFrequencyIsLocked)
{
    for (const int16_t lock : {int16_t(0), int16_t(1)}) {
        FreqLock = lock;
        host.speed = QStringLiteral("3");
        host.locked = true;
        DahAvg = 300;
        DahLen = 300;
        DitLen = 100;
        SyncRequest = 0;
        ToneOn = 1;
        SpaceStart = 0;
        at(0, 1000); // a gap of no length: the key stays down either way
        EXPECT_EQ(ToneOn, 1);
        EXPECT_EQ(host.speed == QStringLiteral("0"), lock == 0);
        EXPECT_EQ(SyncRequest, lock == 0 ? 1 : 0);
        EXPECT_EQ(DahAvg == 0, lock == 0);
        EXPECT_EQ(host.locked, lock != 0);
    }
    FreqLock = 0;
}

TEST_F(CwDecoderTest, PeakHoldKeepsTheFirstBinAndANeighbourCannotReleaseIt)
{
    PeakHold = 1;
    DitLen = 0;
    host.speed = QStringLiteral("20");
    host.clock = 0;
    bin(8, 100, 689.1);
    EXPECT_EQ(HeldPeakBin, 8);
    host.clock = 100;
    bin(9, 1000, 775.2);
    EXPECT_EQ(ToneOn, 1);
    bin(8, 1000, 689.1);
    EXPECT_EQ(ToneOn, 0);
    // "<" and ">" release the held bin; the peak hold's end does so at the next bin.
    PeakHold = 0;
    bin(9, 1000, 775.2);
    EXPECT_EQ(HeldPeakBin, 0);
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

TEST_F(CwDecoderTest, MarksAreClassedAndTheSpeedFollowsTwoMarksOutOfRange)
{
    auto mark = [&](double length) {
        KeyDownTime = 0;
        SpaceStart = 0;
        host.clock = length;
        CharEnded = 0;
        cw::DECode(host);
    };
    auto steady = [&] {
        DahAvg = 180;
        DahLen = 180;
        DitRef = 60;
        DitLen = 60;
        OddCount = 0;
        SyncRequest = 0;
        CodeBuffer.clear();
        host.speed = QStringLiteral("20");
    };
    // 0.7 x 180 = 126: a mark of exactly that is a dash.
    steady();
    mark(125.9);
    mark(126);
    EXPECT_EQ(CodeBuffer, QStringLiteral(".-"));
    // Within 0.8 x DitRef to 1.2 x DahLen is in range: nothing changes.
    steady();
    mark(48);
    mark(216);
    EXPECT_EQ(OddCount, 0);
    EXPECT_DOUBLE_EQ(DahAvg, 180);
    // One mark out of range alone changes nothing, an in-range one starts the count again.
    steady();
    mark(300);
    EXPECT_EQ(OddCount, 1);
    mark(60);
    EXPECT_EQ(OddCount, 0);
    mark(300);
    EXPECT_DOUBLE_EQ(DahAvg, 180);
    // The second in a row re-estimates.
    mark(300);
    EXPECT_EQ(OddCount, 0);
    EXPECT_DOUBLE_EQ(DahAvg, (2 * 180 + 300) / 3.0);
    EXPECT_DOUBLE_EQ(DitLen, DahAvg / 3);
    EXPECT_DOUBLE_EQ(DahLen, DahAvg);
    EXPECT_DOUBLE_EQ(DitRef, DitLen);
    EXPECT_EQ(host.speed, QStringLiteral("13")); // 50 / (300 / 76) = 12.7
    EXPECT_EQ(host.mark, QStringLiteral("300"));
    // A mark of 20 ms shows 50 words per minute, the most.
    steady();
    SyncRequest = 1;
    mark(20);
    EXPECT_EQ(host.speed, QStringLiteral("50"));
    // With the speed locked nothing of the estimate moves; marks are still classed.
    steady();
    host.locked = true;
    mark(300);
    mark(300);
    EXPECT_EQ(host.speed, QStringLiteral("20"));
    EXPECT_DOUBLE_EQ(DahAvg, 180);
    EXPECT_EQ(CodeBuffer, QStringLiteral("--"));
}

TEST_F(CwDecoderTest, AfterAClearingTheFirstMarkIsADashAndReestimatesAtTheSecond)
{
    DahAvg = 0;
    DahLen = 0;
    DitRef = 0;
    OddCount = 0;
    SyncRequest = 0;
    host.speed = QStringLiteral("0");
    KeyDownTime = 0;
    SpaceStart = 0;
    host.clock = 60;
    cw::DECode(host);
    EXPECT_EQ(CodeBuffer, QStringLiteral("-"));
    EXPECT_DOUBLE_EQ(DahAvg, 60);
    EXPECT_EQ(host.speed, QStringLiteral("0"));
    KeyDownTime = 1000;
    SpaceStart = 1000;
    host.clock = 1180;
    cw::DECode(host);
    EXPECT_DOUBLE_EQ(DahAvg, (2 * 60 + 180) / 3.0);
    EXPECT_EQ(host.speed, QStringLiteral("21"));
}

TEST_F(CwDecoderTest, ACharacterEndWithAnEmptyBufferChangesOnlyTheLastMark)
{
    DahAvg = 150;
    Word0 = QStringLiteral("CQ");
    SpaceStart = 100;
    for (const double t : {400.0, 500.0, 600.0}) {
        host.clock = t;
        CharEnded = 1;
        CodeBuffer.clear();
        cw::DECode(host);
        EXPECT_DOUBLE_EQ(LastMark, t - 100);
    }
    EXPECT_EQ(host.box, QString());
    EXPECT_DOUBLE_EQ(DahAvg, 150);
    EXPECT_EQ(CharEnded, 1);
    EXPECT_EQ(Word0, QStringLiteral("CQ"));
}

TEST_F(CwDecoderTest, SyncAndTheSpeedButtons)
{
    DahAvg = 100;
    DahLen = 100;
    DitLen = 33;
    host.locked = true;
    cw::sync(host);
    EXPECT_EQ(DahAvg, 0);
    EXPECT_EQ(DahLen, 0);
    EXPECT_EQ(DitLen, 0);
    EXPECT_EQ(host.speed, QStringLiteral("0"));
    EXPECT_FALSE(host.locked);
    EXPECT_EQ(SyncRequest, 1);

    // "<" does nothing while the speed shows 0, but the zero lengths become 200.
    cw::nudgeSpeed(host, false);
    EXPECT_EQ(host.speed, QStringLiteral("0"));
    EXPECT_DOUBLE_EQ(DahLen, 200);
    DahAvg = 0;
    DahLen = 0;
    cw::nudgeSpeed(host, true);
    EXPECT_EQ(host.speed, QStringLiteral("21"));
    EXPECT_NEAR(DahAvg, 186.67, 0.01);
    EXPECT_NEAR(DitLen, 62.22, 0.01);
    EXPECT_NEAR(DahLen, 186.67, 0.01);

    host.speed = QStringLiteral("30");
    DahLen = DahAvg = 126.67;
    cw::nudgeSpeed(host, true);
    EXPECT_EQ(host.speed, QStringLiteral("33"));
    EXPECT_NEAR(DahAvg, 118.22, 0.01);
    EXPECT_NEAR(DahLen, 118.22, 0.01);

    // ">" does nothing above 50.
    host.speed = QStringLiteral("51");
    cw::nudgeSpeed(host, true);
    EXPECT_EQ(host.speed, QStringLiteral("51"));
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
    }
    // Prints letters as the decoder does and runs the word step after each
    // character end, `ms` into the space.
    void letters(const QString& s, double ms = 110)
    {
        for (QChar c : s) {
            host.insertText(static_cast<int>(host.box.size()), QString(c), cw::Black);
            Word0 += c;
            host.clock = ms;
            cw::wordStep(host);
        }
    }
    void wordStepAt(double ms)
    {
        host.clock = ms;
        cw::wordStep(host);
    }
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
