// F1 and F10: the typed call keyed character by character (read again before
// each one), the practice caller take-over and repeat, and the WinKey pace.
#include "EntryKeysSupport.h"

#include "entry/EntryState.h"
#include "rig/setup/PortConfig.h"
#include "sending/SendingState.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using entrykeys::Box;
namespace k = entrykeys;

namespace {

class EntryCallSenderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        host.boxes[Box::CwKeyer] = 1;
        // The hint stays, so the preamble writes nothing into the log.
        host.hintText = QStringLiteral("SEND BOX");
        EntryActive = -1;
    }
    QStringList keyed() const { return host.log.filter(QRegularExpression(QStringLiteral("^(key|sound) "))); }
    int press(int code)
    {
        k::dispatch(code, host);
        return code;
    }
    entrytest::RecordingHost host;
};

TEST_F(EntryCallSenderTest, EveryCharacterOfTheCallIsKeyedUpperCased)
{
    host.call = QStringLiteral("k1abc");
    EXPECT_EQ(press(k::F1), k::F1);
    EXPECT_EQ(keyed(), (QStringList{"key K", "key 1", "key A", "key B", "key C"}));
}

TEST_F(EntryCallSenderTest, XpAdjustKeysALeadingSpaceButNotUnderQrn)
{
    host.call = QStringLiteral("K1ABC");
    XpAdjust = -1;
    press(k::F1);
    EXPECT_EQ(keyed().size(), 6);
    EXPECT_EQ(keyed().first(), QStringLiteral("key  "));

    host.log.clear();
    host.boxes[Box::Qrn] = 1;
    press(k::F1);
    EXPECT_EQ(keyed(), (QStringList{"sound K", "sound 1", "sound A", "sound B", "sound C"}));
}

TEST_F(EntryCallSenderTest, ACorrectionTypedWhileSendingChangesWhatIsStillToCome)
{
    const struct
    {
        const char* name;
        QString after2; // the field after the second character went out
        QStringList expected;
    } cases[] = {
        {"shortened", QStringLiteral("K1A"), {"key K", "key 1", "key A"}},
        {"lengthened", QStringLiteral("K1ABCD/P"), {"key K", "key 1", "key A", "key B", "key C", "key D", "key /", "key P"}},
        {"changed", QStringLiteral("K1XYZ"), {"key K", "key 1", "key X", "key Y", "key Z"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        host.log.clear();
        host.call = QStringLiteral("K1ABC");
        int calls = 0;
        host.onEvents = [&] {
            if (++calls == 3)
                host.call = c.after2;
        };
        press(k::F1);
        EXPECT_EQ(keyed(), c.expected);
    }
}

TEST_F(EntryCallSenderTest, EmptyCallOrNoCwRun)
{
    press(k::F1);
    EXPECT_TRUE(keyed().isEmpty());

    host.call = QStringLiteral("K1ABC");
    EntryActive = 0;
    press(k::F1);
    EXPECT_TRUE(keyed().isEmpty());
    press(k::F10);
    EXPECT_EQ(host.log, QStringList{"step 5"});
}

TEST_F(EntryCallSenderTest, F10InACwRunSendsTheCallWithoutTheRepeatCheck)
{
    host.boxes[Box::Practice] = 1;
    host.call = QStringLiteral("W1AW");
    PracticeState.MainCaller.Call = QStringLiteral("W1AW");
    PracticeState.PileUpOn = -1;
    press(k::F10);
    EXPECT_EQ(keyed().size(), 4);
    EXPECT_FALSE(host.log.contains(QStringLiteral("practice Again")));
    EXPECT_EQ(PracticeState.PileUpOn, -1);

    press(k::F1);
    EXPECT_TRUE(host.log.contains(QStringLiteral("practice Again")));
    EXPECT_EQ(PracticeState.PileUpOn, 0);
}

TEST_F(EntryCallSenderTest, TypingPartOfAWaitingCallerTakesItOver)
{
    host.boxes[Box::Practice] = 1;
    const struct
    {
        const char* name;
        QString typed, second, third;
        QString taken; // "" when none
        bool secondFreed, thirdFreed;
    } cases[] = {
        {"suffix of the second", QStringLiteral("abc"), QStringLiteral("K1ABC"), QStringLiteral("W2XYZ"),
         QStringLiteral("K1ABC"), true, false},
        {"only the third matches", QStringLiteral("XYZ"), QStringLiteral("K1ABC"), QStringLiteral("W2XYZ"),
         QStringLiteral("W2XYZ"), false, true},
        {"both match: the second is taken", QStringLiteral("1"), QStringLiteral("K1ABC"), QStringLiteral("W1XYZ"),
         QStringLiteral("K1ABC"), true, false},
        {"no match", QStringLiteral("DL"), QStringLiteral("K1ABC"), QStringLiteral("W2XYZ"), QString(), false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        host.log.clear();
        host.hintText = QStringLiteral("SEND BOX");
        PracticeState.MainCaller = PracticeCaller{};
        PracticeState.MainCaller.SoundSpeed = 0;
        PracticeState.SecondCaller = {c.second, QStringLiteral("MA"), {}, QStringLiteral("599"), 0, 0, 0, 0, 600};
        PracticeState.ThirdCaller = {c.third, QStringLiteral("CT"), {}, QStringLiteral("579"), 0, 0, 0, 0, 700};
        PracticeState.WaitingVolume = -1500;
        host.call = c.typed;
        press(k::F1);
        EXPECT_EQ(PracticeState.MainCaller.Call, c.taken);
        EXPECT_EQ(PracticeState.SecondCaller.Call.isEmpty(), c.secondFreed);
        EXPECT_EQ(PracticeState.ThirdCaller.Call.isEmpty(), c.thirdFreed);
        if (!c.taken.isEmpty()) {
            EXPECT_EQ(PracticeState.MainCaller.SoundSpeed, 9);
            EXPECT_EQ(PracticeState.MainCaller.Volume, -1500);
            EXPECT_TRUE(host.log.first().startsWith(QStringLiteral("caller tone ")));
        } else {
            EXPECT_EQ(PracticeState.MainCaller.SoundSpeed, 0);
        }
    }
}

TEST_F(EntryCallSenderTest, TheTakenCallerBringsItsExchangeAndTone)
{
    host.boxes[Box::Practice] = 1;
    PracticeState.PileUpOn = -1;
    PracticeState.ThirdCaller = {QStringLiteral("W2XYZ"), QStringLiteral("NY"), {}, QStringLiteral("ENY"), 0, 0, 0, 0, 650};
    host.call = QStringLiteral("W2XYZ");
    press(k::F10);
    EXPECT_EQ(PracticeState.MainCaller.State, QStringLiteral("NY"));
    EXPECT_EQ(PracticeState.MainCaller.Section, QStringLiteral("ENY"));
    EXPECT_EQ(host.log.first(), QStringLiteral("caller tone 650 pile-up"));
}

TEST_F(EntryCallSenderTest, TheWinKeyIsPacedOutsidePracticeAndNotNearMidnight)
{
    PortKeyerPort[2] = QStringLiteral("COM4");
    host.rigPort = QStringLiteral("2");
    host.winKeyCom = 4;
    host.call = QStringLiteral("AB");
    press(k::F1);
    EXPECT_EQ(host.log.count(QStringLiteral("pause 0.4")), 2);

    for (auto setup : {std::function<void()>([&] { host.boxes[Box::Practice] = 1; }),
                       std::function<void()>([&] { host.now = 15; })}) {
        host.log.clear();
        host.boxes.erase(Box::Practice);
        host.now = 40000;
        setup();
        press(k::F1);
        EXPECT_EQ(host.log.count(QStringLiteral("pause 0.4")), 0);
    }
}

TEST(KeyerComNumberTest, TakesTheComNumberOfTheRigSlotsKeyerPort)
{
    PortKeyerPort[0] = QStringLiteral("COM3");
    PortKeyerPort[1] = QStringLiteral("COM12");
    PortKeyerPort[2] = QStringLiteral("NONE");
    PortKeyerPort[8] = QStringLiteral("COM7");
    const struct
    {
        const char* slot;
        int com;
    } cases[] = {{"0", 3}, {"1", 12}, {"2", 9}, {"3", 9}, {"8", 7}, {"9", 9}, {"-1", 9}, {"", 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.slot);
        EXPECT_EQ(entrykeys::keyerComNumber(QString::fromLatin1(c.slot)), c.com);
    }
}

} // namespace
