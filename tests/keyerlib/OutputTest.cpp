// Lines, data pins, tone outputs and the error codes of ports that fail.
#include "KeyerTestSupport.h"

namespace keyertest {
namespace {

TEST_F(KeyerTest, SerialPortTypesKeyTheirComPorts)
{
    const std::pair<int, int> types[] = {{3, 1}, {4, 2}, {5, 3}, {26, 4}, {7, 5}, {8, 6}, {9, 7}, {10, 8}};
    for (auto [portType, com] : types) {
        rec().clear();
        EXPECT_EQ(send('T', 40, portType), 0);
        EXPECT_EQ(marks("COM" + std::to_string(com) + ".DTR"), "^90") << "port type " << portType;
    }
}

TEST_F(KeyerTest, PortTypeSixAndOthersKeyNoLine)
{
    for (int portType : {6, 0, 11, 16, 99, -3}) {
        EXPECT_EQ(send('T', 40, portType), 0);
    }
    EXPECT_TRUE(rec().writes().empty());
    EXPECT_EQ(devices_.opens("COM4"), 0);
}

TEST_F(KeyerTest, InvertKeysTheLineTheOtherWay)
{
    CallArgs a = args('E', 40);
    a.invert = 1;
    EXPECT_EQ(send(a), 0);
    auto c = rec().changes("COM3.DTR");
    ASSERT_EQ(c.size(), 3u);
    EXPECT_TRUE(c[0].on); // rests high from the open
    EXPECT_FALSE(c[1].on); // key-down lowers DTR
    EXPECT_TRUE(c[2].on);
    EXPECT_EQ(c[2].time - c[1].time, 30ms);
}

TEST_F(KeyerTest, RtsCanKeyInsteadOfDtr)
{
    KeyerOptions o;
    o.keyLine = ModemLine::Rts;
    makeKeyer(o);
    EXPECT_EQ(send('E', 40), 0);
    EXPECT_EQ(marks("COM3.RTS"), "^30");
    EXPECT_EQ(marks("COM3.DTR"), "");
    EXPECT_FALSE(devices_.serialLines(3)->dtr);
}

// A serial port opens with DTR and RTS both up. The keyer drives one of them;
// the other often keys the transmitter's PTT. Whatever the first call keys,
// both lines rest before its first element starts, and the other line is
// never raised again.
struct FirstCall
{
    const char* what;
    ModemLine keyLine;
    int invert;
    int code;
    int speed;
};

void PrintTo(const FirstCall& c, std::ostream* os)
{
    *os << c.what;
}

class KeyerPortOpenTest : public KeyerTest, public ::testing::WithParamInterface<FirstCall>
{
};

TEST_P(KeyerPortOpenTest, BothLinesRestFromTheOpen)
{
    const FirstCall& p = GetParam();
    KeyerOptions o;
    o.keyLine = p.keyLine;
    makeKeyer(o);
    CallArgs a = args(p.code, p.speed);
    a.invert = p.invert;
    EXPECT_EQ(send(a), 0);

    const bool keyDtr = p.keyLine == ModemLine::Dtr;
    const std::string keying = keyDtr ? "COM3.DTR" : "COM3.RTS";
    const std::string other = keyDtr ? "COM3.RTS" : "COM3.DTR";
    const bool rest = p.invert != 0;

    // Both set at the open, before the element's time began.
    std::vector<Transition> first;
    for (const Transition& t : rec().writes())
        if (first.size() < 2 && (t.line == keying || t.line == other))
            first.push_back(t);
    ASSERT_EQ(first.size(), 2u);
    for (const Transition& t : first) {
        EXPECT_EQ(t.time, 0ns) << t.line;
        EXPECT_EQ(t.on, t.line == keying ? rest : false) << t.line;
    }
    // The other line never comes up.
    for (const Transition& t : rec().writes())
        EXPECT_FALSE(t.line == other && t.on) << "at " << t.time.count() << " ns";
    // And after the call both stand at rest.
    const SerialLines* lines = devices_.serialLines(3);
    ASSERT_NE(lines, nullptr);
    EXPECT_EQ(keyDtr ? lines->dtr : lines->rts, rest);
    EXPECT_EQ(keyDtr ? lines->rts : lines->dtr, false);
}

INSTANTIATE_TEST_SUITE_P(
    FirstCalls, KeyerPortOpenTest,
    ::testing::Values(FirstCall{"WordSpaceOnDtr", ModemLine::Dtr, 0, QVK_CODE_WORD_SPACE, 20},
                      FirstCall{"SilenceOnDtr", ModemLine::Dtr, 0, QVK_CODE_SILENCE, 200},
                      FirstCall{"LetterOnDtr", ModemLine::Dtr, 0, 'E', 20},
                      FirstCall{"WordSpaceOnInvertedDtr", ModemLine::Dtr, 1, QVK_CODE_WORD_SPACE, 20},
                      FirstCall{"LetterOnInvertedDtr", ModemLine::Dtr, 1, 'E', 20},
                      FirstCall{"SilenceOnRts", ModemLine::Rts, 0, QVK_CODE_SILENCE, 200},
                      FirstCall{"WordSpaceOnInvertedRts", ModemLine::Rts, 1, QVK_CODE_WORD_SPACE, 20},
                      FirstCall{"LetterOnInvertedRts", ModemLine::Rts, 1, 'E', 20}),
    [](const ::testing::TestParamInfo<FirstCall>& info) { return std::string(info.param.what); });

TEST_F(KeyerTest, ParallelControlLineKeysAndReleases)
{
    EXPECT_EQ(send('A', 40, 1), 0);
    EXPECT_EQ(marks("LPT1.C0"), "^30 _30 ^90");
    EXPECT_EQ(send('E', 40, 2), 0);
    EXPECT_EQ(marks("LPT2.C0"), "^30");
}

TEST_F(KeyerTest, KeyDownOnlyAndKeyUpOnlyPortTypes)
{
    // 301 keys LPT1's control line and leaves it keyed; 401 releases it.
    EXPECT_EQ(send(QVK_CODE_DIT, 40, 301), 0);
    auto c = rec().changes("LPT1.C0");
    ASSERT_EQ(c.size(), 1u);
    EXPECT_TRUE(c[0].on);
    EXPECT_EQ(send(QVK_CODE_SILENCE, 0, 401), 0);
    c = rec().changes("LPT1.C0");
    ASSERT_EQ(c.size(), 2u);
    EXPECT_FALSE(c[1].on);
    // 302 and 402 do the same on LPT2.
    EXPECT_EQ(send(QVK_CODE_DIT, 40, 302), 0);
    EXPECT_EQ(send(QVK_CODE_SILENCE, 0, 402), 0);
    EXPECT_EQ(rec().changes("LPT2.C0").size(), 2u);
}

TEST_F(KeyerTest, FirstElementOfTheProcessClearsTheNamedDataRegister)
{
    EXPECT_EQ(send('E', 40, 1), 0);
    ASSERT_NE(devices_.parallel(1), nullptr);
    const auto& w = rec().writes();
    ASSERT_FALSE(w.empty());
    EXPECT_EQ(w.front().line, "LPT1.DATA");
    EXPECT_EQ(w.front().value, 0);
    // Only once.
    rec().clear();
    devices_.parallel(1)->writeData(0x40);
    rec().clear();
    EXPECT_EQ(send('E', 40, 1), 0);
    for (const Transition& t : rec().writes())
        EXPECT_FALSE(t.line == "LPT1.DATA" && t.value == 0);
}

TEST_F(KeyerTest, PortTypeSixteenArmsTheResetAgain)
{
    EXPECT_EQ(send('E', 40, 1), 0);
    devices_.parallel(1)->writeData(0x20);
    EXPECT_EQ(send(QVK_CODE_SILENCE, 0, 16), 0);
    EXPECT_EQ(send(QVK_CODE_SILENCE, 0, 2), 0); // LPT2 gets the reset now
    ASSERT_NE(devices_.parallel(2), nullptr);
    EXPECT_EQ(devices_.parallel(1)->data(), 0x20);
}

TEST_F(KeyerTest, OtherPortTypesResetNoParallelPort)
{
    EXPECT_EQ(send('E', 40, kCom3), 0);
    EXPECT_EQ(devices_.opens("LPT1"), 0);
    EXPECT_EQ(devices_.opens("LPT2"), 0);
}

TEST_F(KeyerTest, SilenceCodeRaisesADataPinAndLeavesItUp)
{
    // Output mode 5 is connector pin 5: data bit D3. Line select 1 leaves it set.
    CallArgs a = args(QVK_CODE_SILENCE, 10, 1, 5);
    a.lineSelect = 1;
    EXPECT_EQ(send(a), 0x08);
    auto c = rec().changes("LPT1.D3");
    ASSERT_EQ(c.size(), 1u);
    EXPECT_TRUE(c[0].on);
    EXPECT_EQ(nowMs(), 5.0);
    EXPECT_EQ(devices_.parallel(1)->data(), 0x08);
    EXPECT_EQ(keyer_->lastDataByte(), 0x08);
}

TEST_F(KeyerTest, SilenceCodeWithLineSelectTwoPulsesThePinWithoutWaiting)
{
    CallArgs a = args(QVK_CODE_SILENCE, 10, 1, 5);
    a.lineSelect = 2;
    EXPECT_EQ(send(a), 0x00);
    auto c = rec().changes("LPT1.D3");
    ASSERT_EQ(c.size(), 2u);
    EXPECT_TRUE(c[0].on);
    EXPECT_FALSE(c[1].on);
    EXPECT_EQ(c[1].time, c[0].time);
    EXPECT_EQ(nowMs(), 0.0);
}

TEST_F(KeyerTest, DataPinsFollowEveryElement)
{
    // Modes 2 to 9 key no line; the data pin is up for each element's time,
    // the silent ones included.
    EXPECT_EQ(send('E', 40, 2, 2), 0);
    EXPECT_TRUE(rec().changes("LPT2.C0").empty());
    auto c = rec().changes("LPT2.D0");
    ASSERT_EQ(c.size(), 4u);
    EXPECT_EQ(c[1].time - c[0].time, 30ms);
    EXPECT_EQ(c[3].time - c[2].time, 90ms);
    EXPECT_EQ(devices_.parallel(2)->data(), 0);
}

TEST_F(KeyerTest, DataPinModeOutsideTheEightPinsWritesTheByteBack)
{
    CallArgs a = args(QVK_CODE_SILENCE, 10, 1, 10);
    a.lineSelect = 2;
    EXPECT_EQ(send(a), 0);
    devices_.parallel(1)->writeData(0x81);
    EXPECT_EQ(send(a), 0x81);
}

TEST_F(KeyerTest, ToneZeroKeysNothingButTheTiming)
{
    CallArgs a = args('A', 40, kCom3, 1);
    a.tone = 0;
    EXPECT_EQ(send(a), 0);
    EXPECT_TRUE(rec().changes("speaker").empty());
    EXPECT_EQ(marks("COM3.DTR"), "");
    EXPECT_EQ(readyMs(), 30.0 + 30 + 90 + 90);
}

TEST_F(KeyerTest, SpeakerModeSoundsTheToneWithTheLine)
{
    CallArgs a = args('A', 40, kCom3, 1);
    a.tone = 650;
    EXPECT_EQ(send(a), 0);
    EXPECT_EQ(marks("speaker"), "^30 _30 ^90");
    EXPECT_EQ(marks("COM3.DTR"), "^30 _30 ^90");
    EXPECT_EQ(rec().changes("speaker").front().value, 650);
}

TEST_F(KeyerTest, LineSelectThreeSoundsWithoutKeying)
{
    // As the cluster terminals sound their bell: speaker only, no key-down.
    CallArgs a = args('E', 40, 2, 1);
    a.lineSelect = 3;
    EXPECT_EQ(send(a), 0);
    EXPECT_EQ(marks("speaker"), "^30");
    for (const Transition& t : rec().changes("LPT2.C0"))
        EXPECT_FALSE(t.on);
}

TEST_F(KeyerTest, SideToneModeSoundsTheSoundCardOnly)
{
    EXPECT_EQ(send('N', 40, kCom3, 32), 0);
    EXPECT_EQ(marks("sidetone"), "^90 _30 ^30");
    EXPECT_EQ(rec().changes("sidetone").front().value, 700);
    EXPECT_TRUE(rec().changes("COM3.DTR").empty());
}

TEST_F(KeyerTest, KeyerPortThatFailsToOpenReturnsAnErrorCode)
{
    devices_.failSerial(3);
    EXPECT_EQ(send('E', 40, kCom3), QVK_KEYER_ERR_KEYER_PORT);
    EXPECT_EQ(devices_.opens("COM3"), 1);
    // Keying goes on without the line: the character keeps its time.
    EXPECT_EQ(readyMs(), 120.0);
    // The same name is not tried again, and every call reports it.
    EXPECT_EQ(send('E', 40, kCom3), QVK_KEYER_ERR_KEYER_PORT);
    EXPECT_EQ(devices_.opens("COM3"), 1);
    // Another name is tried, and the first once more after it.
    EXPECT_EQ(send('E', 40, kCom4), 0);
    devices_.allow("COM3");
    EXPECT_EQ(send('E', 40, kCom3), 0);
    EXPECT_EQ(devices_.opens("COM3"), 2);
    EXPECT_EQ(marks("COM3.DTR"), "^30");
}

TEST_F(KeyerTest, KeyerPortStaysOpenBetweenCalls)
{
    sendText("TEST", 40);
    EXPECT_EQ(devices_.opens("COM3"), 1);
}

TEST_F(KeyerTest, ParallelPortThatFailsToOpenReturnsAnErrorCode)
{
    devices_.failParallel(1);
    EXPECT_EQ(send('E', 40, 1), QVK_KEYER_ERR_KEYER_PORT);
    CallArgs a = args(QVK_CODE_SILENCE, 10, 1, 5);
    a.lineSelect = 2;
    EXPECT_EQ(send(a), QVK_KEYER_ERR_KEYER_PORT);
    EXPECT_EQ(devices_.opens("LPT1"), 1);
}

TEST_F(KeyerTest, SpeakerThatFailsToOpenReturnsAnErrorCodeAndStillKeys)
{
    devices_.failSpeaker();
    EXPECT_EQ(send('E', 40, kCom3, 1), QVK_KEYER_ERR_OUTPUT);
    EXPECT_EQ(marks("COM3.DTR"), "^30");
    EXPECT_EQ(send('E', 40, kCom3, 1), QVK_KEYER_ERR_OUTPUT);
    EXPECT_EQ(devices_.opens("speaker"), 1);
    // Without the speaker in use, nothing is wrong.
    EXPECT_EQ(send('E', 40, kCom3, 0), 0);
}

TEST_F(KeyerTest, SideToneThatFailsToOpenReturnsAnErrorCode)
{
    devices_.failSideTone();
    EXPECT_EQ(send('E', 40, kCom3, 32), QVK_KEYER_ERR_OUTPUT);
}

TEST_F(KeyerTest, PortErrorWinsOverOutputError)
{
    devices_.failSerial(3);
    devices_.failSpeaker();
    EXPECT_EQ(send('E', 40, kCom3, 1), QVK_KEYER_ERR_KEYER_PORT);
}

} // namespace
} // namespace keyertest
