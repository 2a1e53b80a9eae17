// Element lengths, letter and word spacing, Farnsworth spacing and the speed
// limits, all in virtual time.
#include "KeyerTestSupport.h"

namespace keyertest {
namespace {

double ms(Nanos n) { return static_cast<double>(n.count()) / 1e6; }

TEST(TimingRules, ItuLengthsFollowFromTheDit)
{
    const ElementLengths l = TimingRules{}.lengths(20);
    EXPECT_EQ(l.dit, 60ms);
    EXPECT_EQ(l.dah, 180ms);
    EXPECT_EQ(l.gap, 60ms);
    EXPECT_EQ(l.letterSpace, 180ms);
    EXPECT_EQ(l.letterSpace + l.wordExtra, 420ms); // seven dits between words
    const ElementLengths f = TimingRules{}.lengths(40);
    EXPECT_EQ(f.dit, 30ms);
    EXPECT_EQ(f.dah, 90ms);
    // Speeds that do not divide evenly keep their fraction.
    EXPECT_EQ(TimingRules{}.lengths(13).dit, Nanos{92'307'692});
}

TEST(TimingRules, LegacySpacingCountsWholeUnits)
{
    TimingRules r;
    r.spacing = Spacing::Legacy;
    const ElementLengths l = r.lengths(20);
    EXPECT_EQ(l.dit, 60ms);          // 120 units
    EXPECT_EQ(l.dah, 200ms);         // 400 units: 10/3 of a dit
    EXPECT_EQ(l.gap, 70ms);          // 140 units: 7/6 of a dit
    EXPECT_EQ(l.letterSpace, 200ms); // 400 units
    EXPECT_EQ(l.letterSpace + l.wordExtra, 400ms); // 16000 / speed units
    // Integer division of the unit counts, as the older keyer did.
    EXPECT_EQ(r.lengths(13).dit, 184 * TimingRules::unit());
}

TEST(TimingRules, FarnsworthStretchesOnlyTheSpaces)
{
    TimingRules r;
    r.farnsworthWpm = 10;
    const ElementLengths l = r.lengths(20);
    EXPECT_EQ(l.dit, 60ms);
    EXPECT_EQ(l.dah, 180ms);
    EXPECT_EQ(l.gap, 60ms);
    // (60 * 20 - 37.2 * 10) / (10 * 20) = 4.14 s of spaces in a word:
    // 3/19 of it between letters, 7/19 between words.
    EXPECT_NEAR(ms(l.letterSpace), 4140.0 * 3 / 19, 1e-3);
    EXPECT_NEAR(ms(l.letterSpace + l.wordExtra), 4140.0 * 7 / 19, 1e-3);
    // A word of "PARIS " then takes 60 / 10 = 6 s: 31 dits of characters
    // (19 of marks, 12 of element gaps) plus 4 letter spaces and a word space.
    const Nanos word = 31 * l.dit + 4 * l.letterSpace + (l.letterSpace + l.wordExtra);
    EXPECT_NEAR(ms(word), 6000.0, 1e-3);
}

TEST(TimingRules, FarnsworthAtOrAboveTheCharacterSpeedChangesNothing)
{
    TimingRules r;
    r.farnsworthWpm = 20;
    EXPECT_EQ(r.lengths(20).letterSpace, 180ms);
    r.farnsworthWpm = 30;
    EXPECT_EQ(r.lengths(20).wordExtra, 240ms);
    r.spacing = Spacing::Legacy;
    r.farnsworthWpm = 10;
    EXPECT_EQ(r.lengths(20).letterSpace, 200ms);
}

TEST_F(KeyerTest, EAtTwentyWpmIsOneDitThenALetterSpace)
{
    EXPECT_EQ(send('E'), 0);
    EXPECT_EQ(marks("COM3.DTR"), "^60");
    EXPECT_EQ(downsMs("COM3.DTR"), std::vector<double>{0.0});
    // The call returns when the letter space after the dit is over.
    EXPECT_EQ(readyMs(), 240.0);
}

TEST_F(KeyerTest, ParisAtTwentyWpmTakesThreeSeconds)
{
    sendText("PARIS ");
    EXPECT_EQ(readyMs(), 3000.0);
    // P: .--.   A: .-   R: .-.   I: ..   S: ...
    EXPECT_EQ(marks("COM3.DTR"),
              "^60 _60 ^180 _60 ^180 _60 ^60 _180 "
              "^60 _60 ^180 _180 "
              "^60 _60 ^180 _60 ^60 _180 "
              "^60 _60 ^60 _180 "
              "^60 _60 ^60 _60 ^60");
}

TEST_F(KeyerTest, CallReturnsBeforeItsSilenceEndsAndTheNextKeepsTheRhythm)
{
    EXPECT_EQ(send('E'), 0);
    EXPECT_EQ(nowMs(), 235.0);
    EXPECT_EQ(readyMs(), 240.0);
    // The caller spends 3 ms between characters: the next one still starts
    // at the end of the letter space.
    clock_.advance(3ms);
    EXPECT_EQ(send('T'), 0);
    EXPECT_EQ(downsMs("COM3.DTR"), (std::vector<double>{0.0, 240.0}));
    EXPECT_EQ(marks("COM3.DTR"), "^60 _180 ^180");
}

TEST_F(KeyerTest, LateNextCallStretchesTheSpaceNotTheMark)
{
    EXPECT_EQ(send('E'), 0);
    clock_.advance(20ms); // 15 ms past the end of the letter space
    EXPECT_EQ(send('T'), 0);
    EXPECT_EQ(marks("COM3.DTR"), "^60 _195 ^180");
}

TEST_F(KeyerTest, EarlyReturnCanBeSwitchedOff)
{
    KeyerOptions o;
    o.earlyReturn = Nanos::zero();
    makeKeyer(o);
    EXPECT_EQ(send('E'), 0);
    EXPECT_EQ(nowMs(), 240.0);
}

TEST_F(KeyerTest, DataPinModesWaitOutTheirLastSilence)
{
    EXPECT_EQ(send('E', 40, 1, 5), 0);
    EXPECT_EQ(nowMs(), 120.0);
    EXPECT_FALSE(devices_.parallel(1)->data() & 0x08);
}

TEST_F(KeyerTest, SlowPortsKeepTheElementLengths)
{
    // A port that takes 10 ms to open and 0.4 ms for each line switch: the
    // open does not shorten the first mark, and the write delays do not add
    // up along the character.
    devices_.slowSerial(10ms, 400us);
    sendText("PARIS ");
    EXPECT_EQ(marks("COM3.DTR"),
              "^60 _60 ^180 _60 ^180 _60 ^60 _180 "
              "^60 _60 ^180 _180 "
              "^60 _60 ^180 _60 ^60 _180 "
              "^60 _60 ^60 _180 "
              "^60 _60 ^60 _60 ^60");
    // The open, and its setting both lines to rest, come on top of the three
    // seconds.
    EXPECT_NEAR(readyMs(), 3000.0 + 10.0 + 2 * 0.4, 1e-6);
}

TEST_F(KeyerTest, WordSpaceAfterACharacterMakesSevenDits)
{
    sendText("E E");
    EXPECT_EQ(marks("COM3.DTR"), "^60 _420 ^60");
}

TEST_F(KeyerTest, WordSpaceAloneIsFourDitsOfSilence)
{
    EXPECT_EQ(send(' ', 20), 0);
    EXPECT_EQ(readyMs(), 240.0);
    EXPECT_TRUE(downsMs("COM3.DTR").empty());
}

TEST_F(KeyerTest, LegacySpacingKeysTheOlderLengths)
{
    KeyerOptions o;
    o.timing.spacing = Spacing::Legacy;
    makeKeyer(o);
    // "E" at 20 wpm: a 120-unit tone of 60 ms, then a 400-unit silence.
    EXPECT_EQ(send('E'), 0);
    EXPECT_EQ(marks("COM3.DTR"), "^60");
    EXPECT_EQ(readyMs(), 260.0);
    // A word space right after a character: 16000 / speed units in all.
    rec().clear();
    sendText(" A");
    EXPECT_EQ(marks("COM3.DTR"), "^60 _70 ^200");
    EXPECT_EQ(changeMs("COM3.DTR", 0), 260.0 + 200.0); // the space alone: 400 units
}

TEST_F(KeyerTest, FarnsworthSpacingReachesTheKeyer)
{
    KeyerOptions o;
    o.timing.farnsworthWpm = 10;
    makeKeyer(o);
    sendText("PARIS ");
    EXPECT_NEAR(readyMs(), 6000.0, 1e-3);
    // Characters keep their own speed.
    EXPECT_EQ(marks("COM3.DTR").substr(0, 31), "^60 _60 ^180 _60 ^180 _60 ^60 _");
}

TEST_F(KeyerTest, DitAndDahCodesEndWithAGapNotALetterSpace)
{
    EXPECT_EQ(send(QVK_CODE_DIT, 20), 0);
    EXPECT_EQ(readyMs(), 120.0);
    EXPECT_EQ(send(QVK_CODE_DAH, 20), 0);
    EXPECT_EQ(readyMs(), 120.0 + 240.0);
    EXPECT_EQ(marks("COM3.DTR"), "^60 _60 ^180");
}

TEST_F(KeyerTest, DoubleHyphenCode)
{
    EXPECT_EQ(send('[', 40), 0);
    EXPECT_EQ(marks("COM3.DTR"), "^90 _30 ^30 _30 ^30 _30 ^30 _30 ^90");
}

TEST_F(KeyerTest, SilenceCodeWaitsItsLengthInHalfMilliseconds)
{
    // Code 255: argument 2 is the length in units, not a speed.
    EXPECT_EQ(send(QVK_CODE_SILENCE, 10, kNoLine, 0), 0);
    EXPECT_EQ(nowMs(), 5.0);
    EXPECT_EQ(send(QVK_CODE_SILENCE, 0, kNoLine, 0), 0);
    EXPECT_EQ(nowMs(), 5.0);
    // Silent: no line goes down.
    EXPECT_TRUE(rec().writes().empty());
}

TEST_F(KeyerTest, CalibrationDoesNotChangeTheTiming)
{
    for (int cal : {0, 2000, 7143, 32000}) {
        CallArgs a = args('T', 20);
        a.calibration = cal;
        const double start = readyMs();
        EXPECT_EQ(send(a), 0);
        EXPECT_EQ(readyMs() - start, 360.0) << "calibration " << cal;
    }
}

TEST_F(KeyerTest, SpeedOutsideTheProgramsRangeIsRefused)
{
    for (int speed : {0, -1, -20, 4, 51, 200, 32767}) {
        EXPECT_EQ(send('E', speed), QVK_KEYER_ERR_SPEED) << speed;
        EXPECT_EQ(send(' ', speed), QVK_KEYER_ERR_SPEED) << speed;
        EXPECT_EQ(send(QVK_CODE_DIT, speed), QVK_KEYER_ERR_SPEED) << speed;
        EXPECT_EQ(send(QVK_CODE_PADDLE_COM, speed), QVK_KEYER_ERR_SPEED) << speed;
    }
    // Nothing was keyed and no time passed.
    EXPECT_TRUE(rec().writes().empty());
    EXPECT_EQ(nowMs(), 0.0);
    // The ends of the range are allowed.
    EXPECT_EQ(send('E', QVK_KEYER_MIN_WPM), 0);
    EXPECT_EQ(send('E', QVK_KEYER_MAX_WPM), 0);
}

TEST_F(KeyerTest, SetToneKeysOneElementOfHalfMillisecondUnits)
{
    EXPECT_EQ(keyer_->setTone(700, 120, kCom3, 0, 0), 0);
    EXPECT_EQ(marks("COM3.DTR"), "^60");
    EXPECT_EQ(downsMs("COM3.DTR"), std::vector<double>{0.0});
    EXPECT_EQ(nowMs(), 60.0);
}

} // namespace
} // namespace keyertest
