// Paddle and straight-key input: the operator's hands as tables of input-line
// states over time, the keyed elements read back from the recorder.
#include "KeyerTestSupport.h"

namespace keyertest {
namespace {

constexpr unsigned kDit = modem::Cts;
constexpr unsigned kDah = modem::Dsr;
constexpr int kPaddleCom = 2;

class PaddleTest : public KeyerTest
{
protected:
    // A paddle call at 20 wpm (dit 60 ms, dah 180 ms, gap 60 ms), keying
    // COM3's DTR line, with the paddle on COM2.
    int paddle(int code, int speed = 20)
    {
        CallArgs a = args(code, speed);
        a.paddlePort = kPaddleCom;
        return send(a);
    }
    void hands(std::initializer_list<LineScript::Step> steps) { devices_.scriptSerial(kPaddleCom, LineScript(steps)); }
    // Status register of LPTn: contacts pull their pins low.
    static constexpr unsigned kOpen = 0xFF;
    static constexpr unsigned kLptDit = 0xFF & ~0x10u; // pin 13
    static constexpr unsigned kLptDah = 0xFF & ~0x20u; // pin 12
};

TEST_F(PaddleTest, SerialPaddleIdleReturnsAtOnce)
{
    hands({{0ms, 0}});
    EXPECT_EQ(paddle(QVK_CODE_PADDLE_COM), QVK_KEYER_PADDLE_IDLE);
    EXPECT_TRUE(rec().changes("COM3.DTR").empty());
    EXPECT_EQ(nowMs(), 0.0);
    // The paddle port opened with DTR raised to power the paddle.
    auto c = rec().changes("COM2.DTR");
    ASSERT_EQ(c.size(), 1u);
    EXPECT_TRUE(c[0].on);
}

TEST_F(PaddleTest, ATapOfTheDitPaddleKeysOneDit)
{
    hands({{0ms, kDit}, {20ms, 0}});
    EXPECT_EQ(paddle(QVK_CODE_PADDLE_COM), QVK_KEYER_PADDLE_KEYED);
    EXPECT_EQ(marks("COM3.DTR"), "^60");
    EXPECT_EQ(nowMs(), 120.0);
}

TEST_F(PaddleTest, DitPaddleHeldKeysDitsWhileHeld)
{
    // Held for 250 ms: still down at the end of the 2nd dit's gap (240 ms),
    // released before the 3rd one's (360 ms).
    hands({{0ms, kDit}, {250ms, 0}});
    EXPECT_EQ(paddle(QVK_CODE_PADDLE_COM), QVK_KEYER_PADDLE_KEYED);
    EXPECT_EQ(marks("COM3.DTR"), "^60 _60 ^60 _60 ^60");
}

TEST_F(PaddleTest, DahPaddleHeldKeysDahs)
{
    hands({{0ms, kDah}, {400ms, 0}});
    EXPECT_EQ(paddle(QVK_CODE_PADDLE_COM), QVK_KEYER_PADDLE_KEYED);
    EXPECT_EQ(marks("COM3.DTR"), "^180 _60 ^180");
}

TEST_F(PaddleTest, SqueezeAlternatesStartingWithADah)
{
    // Both paddles from 0 to 700 ms; the first squeeze after start-up keys a
    // dah. The dit keyed at 600 ms sees the dah paddle still held, so one dah
    // more completes the iambic sequence.
    hands({{0ms, kDit | kDah}, {700ms, 0}});
    EXPECT_EQ(paddle(QVK_CODE_PADDLE_COM), QVK_KEYER_PADDLE_KEYED);
    EXPECT_EQ(marks("COM3.DTR"), "^180 _60 ^60 _60 ^180 _60 ^60 _60 ^180");
}

TEST_F(PaddleTest, SqueezeStartsOppositeToTheLastElement)
{
    // A dah, then a later squeeze: it starts with a dit.
    hands({{0ms, kDah}, {30ms, 0}, {1000ms, kDit | kDah}, {1300ms, 0}});
    EXPECT_EQ(paddle(QVK_CODE_PADDLE_COM), QVK_KEYER_PADDLE_KEYED);
    EXPECT_EQ(marks("COM3.DTR"), "^180");
    clock_.waitUntil(1000ms);
    rec().clear();
    EXPECT_EQ(paddle(QVK_CODE_PADDLE_COM), QVK_KEYER_PADDLE_KEYED);
    EXPECT_EQ(marks("COM3.DTR"), "^60 _60 ^180 _60 ^60");
}

TEST_F(PaddleTest, DitPressedDuringADahFollowsIt)
{
    hands({{0ms, kDah}, {50ms, 0}, {100ms, kDit}, {130ms, 0}});
    EXPECT_EQ(paddle(QVK_CODE_PADDLE_COM), QVK_KEYER_PADDLE_KEYED);
    EXPECT_EQ(marks("COM3.DTR"), "^180 _60 ^60");
}

TEST_F(PaddleTest, DahPressedDuringADitFollowsIt)
{
    hands({{0ms, kDit}, {20ms, 0}, {40ms, kDah}, {50ms, 0}});
    EXPECT_EQ(paddle(QVK_CODE_PADDLE_COM), QVK_KEYER_PADDLE_KEYED);
    EXPECT_EQ(marks("COM3.DTR"), "^60 _60 ^180");
}

TEST_F(PaddleTest, OnePaddleHeldKeysAtMostSixteenElements)
{
    hands({{0ms, kDit}});
    EXPECT_EQ(paddle(QVK_CODE_PADDLE_COM), QVK_KEYER_PADDLE_KEYED);
    auto c = rec().changes("COM3.DTR");
    int dits = 0;
    for (const Transition& t : c)
        dits += t.on;
    EXPECT_EQ(dits, 16);
    // The next timer tick goes on keying.
    rec().clear();
    EXPECT_EQ(paddle(QVK_CODE_PADDLE_COM), QVK_KEYER_PADDLE_KEYED);
    EXPECT_FALSE(rec().changes("COM3.DTR").empty());
}

TEST_F(PaddleTest, PaddleElementsUseTheCallsSpeedAndOutputs)
{
    hands({{0ms, kDah}, {10ms, 0}});
    CallArgs a = args(QVK_CODE_PADDLE_COM, 40, kCom3, 1);
    a.paddlePort = kPaddleCom;
    a.tone = 600;
    EXPECT_EQ(send(a), QVK_KEYER_PADDLE_KEYED);
    EXPECT_EQ(marks("COM3.DTR"), "^90");
    EXPECT_EQ(marks("speaker"), "^90");
    EXPECT_EQ(rec().changes("speaker").front().value, 600);
}

TEST_F(PaddleTest, PaddlePortArgumentZeroKeepsThePreviousPort)
{
    hands({{0ms, kDit}, {10ms, 0}});
    EXPECT_EQ(paddle(QVK_CODE_PADDLE_COM), QVK_KEYER_PADDLE_KEYED);
    CallArgs a = args(QVK_CODE_PADDLE_COM);
    a.paddlePort = 0;
    EXPECT_EQ(send(a), QVK_KEYER_PADDLE_IDLE);
    EXPECT_EQ(devices_.opens("COM2"), 1);
    a.paddlePort = 4;
    EXPECT_EQ(send(a), QVK_KEYER_PADDLE_IDLE);
    EXPECT_EQ(devices_.opens("COM4"), 1);
}

TEST_F(PaddleTest, PaddlePortThatFailsToOpenReturnsAnErrorCode)
{
    devices_.failSerial(kPaddleCom);
    hands({{0ms, kDit}});
    EXPECT_EQ(paddle(QVK_CODE_PADDLE_COM), QVK_KEYER_ERR_PADDLE_PORT);
    EXPECT_EQ(paddle(QVK_CODE_STRAIGHT_KEY_COM), QVK_KEYER_ERR_PADDLE_PORT);
    // Not tried again until another port is named.
    EXPECT_EQ(devices_.opens("COM2"), 1);
    EXPECT_TRUE(rec().changes("COM3.DTR").empty());
}

TEST_F(PaddleTest, StraightKeyUpReturnsAtOnce)
{
    hands({{0ms, 0}});
    EXPECT_EQ(paddle(QVK_CODE_STRAIGHT_KEY_COM), QVK_KEYER_PADDLE_IDLE);
    EXPECT_TRUE(rec().changes("COM3.DTR").empty());
    EXPECT_EQ(nowMs(), 0.0);
}

TEST_F(PaddleTest, StraightKeyHoldsTheLineWhileDownPlusOneDit)
{
    // Key held for 300 ms at 20 wpm: about 300 ms plus a 60 ms dit, then a
    // half-millisecond silence.
    hands({{0ms, kDah}, {300ms, 0}});
    EXPECT_EQ(paddle(QVK_CODE_STRAIGHT_KEY_COM), QVK_KEYER_PADDLE_KEYED);
    EXPECT_EQ(marks("COM3.DTR"), "^360");
    EXPECT_EQ(nowMs(), 360.5);
}

TEST_F(PaddleTest, StraightKeyHoldIsBounded)
{
    KeyerOptions o;
    o.maxHold = 2s;
    makeKeyer(o);
    hands({{0ms, kDah}});
    EXPECT_EQ(paddle(QVK_CODE_STRAIGHT_KEY_COM), QVK_KEYER_PADDLE_KEYED);
    EXPECT_EQ(marks("COM3.DTR"), "^2060");
}

TEST_F(PaddleTest, HoldFlagThreeHoldsEachKeyedElement)
{
    // A character sent with the hold flag while the straight key is down.
    hands({{0ms, 0}});
    EXPECT_EQ(paddle(QVK_CODE_STRAIGHT_KEY_COM), QVK_KEYER_PADDLE_IDLE); // opens COM2
    hands({{0ms, kDah}, {100ms, 0}});
    CallArgs a = args('E', 40);
    a.holdFlag = 3;
    EXPECT_EQ(send(a), 0);
    EXPECT_EQ(marks("COM3.DTR"), "^130");
}

TEST_F(PaddleTest, StraightKeysOnTheParallelPortKeyNothing)
{
    devices_.scriptParallel(1, LineScript{{0ms, kLptDit}});
    EXPECT_EQ(send(QVK_CODE_STRAIGHT_KEY_LPT1), 0);
    EXPECT_EQ(send(QVK_CODE_STRAIGHT_KEY_LPT2), 0);
    EXPECT_TRUE(rec().writes().empty());
}

TEST_F(PaddleTest, ParallelPaddleIdleReturnsAtOnce)
{
    devices_.scriptParallel(1, LineScript{{0ms, kOpen}});
    EXPECT_EQ(send(QVK_CODE_PADDLE_LPT1, 20, 2), QVK_KEYER_PADDLE_IDLE);
    EXPECT_TRUE(rec().changes("LPT2.C0").empty());
}

TEST_F(PaddleTest, ParallelDitContactHeldKeysTenDitsThenEnds)
{
    devices_.scriptParallel(1, LineScript{{0ms, kLptDit}});
    EXPECT_EQ(send(QVK_CODE_PADDLE_LPT1, 20, 2), QVK_KEYER_PADDLE_IDLE);
    int dits = 0;
    for (const Transition& t : rec().changes("LPT2.C0"))
        dits += t.on;
    EXPECT_EQ(dits, 10);
    EXPECT_EQ(nowMs(), 10 * 120.0);
}

TEST_F(PaddleTest, ParallelSqueezeKeysDitThenDah)
{
    // Both contacts on LPT2 from 0 to 400 ms, keying LPT2's control line:
    // dit, dah, and the dit of the next round while still squeezed.
    devices_.scriptParallel(2, LineScript{{0ms, kLptDit & kLptDah}, {400ms, kOpen}});
    EXPECT_EQ(send(QVK_CODE_PADDLE_LPT2, 20, 2), QVK_KEYER_PADDLE_KEYED);
    EXPECT_EQ(marks("LPT2.C0"), "^60 _60 ^180 _60 ^60");
}

TEST_F(PaddleTest, ParallelSqueezeReleasedDuringTheDahEndsWithIt)
{
    devices_.scriptParallel(2, LineScript{{0ms, kLptDit & kLptDah}, {300ms, kOpen}});
    EXPECT_EQ(send(QVK_CODE_PADDLE_LPT2, 20, 2), QVK_KEYER_PADDLE_KEYED);
    EXPECT_EQ(marks("LPT2.C0"), "^60 _60 ^180");
}

TEST_F(PaddleTest, ParallelPaddleReleasedEndsAfterThirtyRounds)
{
    devices_.scriptParallel(2, LineScript{{0ms, kLptDah}, {50ms, kOpen}});
    EXPECT_EQ(send(QVK_CODE_PADDLE_LPT2, 20, 1), QVK_KEYER_PADDLE_KEYED);
    EXPECT_EQ(marks("LPT1.C0"), "^180");
    EXPECT_EQ(nowMs(), 240.0);
}

TEST_F(PaddleTest, ParallelPaddlePortThatFailsReturnsAnErrorCode)
{
    devices_.failParallel(1);
    EXPECT_EQ(send(QVK_CODE_PADDLE_LPT1, 20, kCom3), QVK_KEYER_ERR_PADDLE_PORT);
}

} // namespace
} // namespace keyertest
