// The entry screen's key dispatcher through a recording host: the preamble
// every key runs, the key code each key leaves, the routes of the F-key
// messages, the CQ, resend and stop sequences, and the practice steps.
#include "EntryKeysSupport.h"

#include "contest/definitions/ContestState.h"
#include "core/startup/StartupState.h"
#include "entry/EntryState.h"
#include "rig/setup/PortConfig.h"
#include "sending/SendingState.h"
#include "speech/SpeechState.h"

#include <gtest/gtest.h>

using entrykeys::Box;
namespace k = entrykeys;

namespace {

class EntryKeysTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (int f = 2; f <= 9; ++f)
            FKeyMessage(f) = QStringLiteral("M%1").arg(f);
        RescanDone = -1;
    }
    int press(int code)
    {
        k::dispatch(code, host);
        return code;
    }
    entrytest::RecordingHost host;
};

TEST_F(EntryKeysTest, ATypingKeyRunsOnlyThePreamble)
{
    host.hintText = QStringLiteral("DUPE K1ABC");
    StopSend = -1;
    ClickFocus = -1;
    EXPECT_EQ(press('A'), 'A');
    EXPECT_EQ(host.hintText, QStringLiteral("Send(Ctrl K)"));
    EXPECT_EQ(StopSend, 0);
    EXPECT_EQ(ClickFocus, 0);
    EXPECT_EQ(host.log, QStringList{QStringLiteral("hint")});
}

TEST_F(EntryKeysTest, TheSendBoxHintAndARunningSenderAreKept)
{
    host.hintText = QStringLiteral("the send box");
    SendingOn = -1;
    StopSend = -1;
    EXPECT_EQ(press('A'), 'A');
    EXPECT_EQ(StopSend, -1);
    EXPECT_TRUE(host.log.isEmpty());
}

TEST_F(EntryKeysTest, WhileADigitalMessageGoesOutEveryKeyRunsOnlyThePreamble)
{
    host.boxes[Box::Digital] = 1;
    host.boxes[Box::CwKeyer] = 1;
    DigitalSendingOn = -1;
    for (int code : {int(k::Esc), int(k::F3), int(k::F2), int(k::Enter), int(k::ShiftEnter)}) {
        SCOPED_TRACE(code);
        EXPECT_EQ(press(code), code);
    }
    EXPECT_TRUE(host.log.isEmpty());
    EXPECT_EQ(StopSend, 0);
}

TEST_F(EntryKeysTest, AnyKeyStopsTheCqLoopInARun)
{
    host.runMark = true;
    host.voicePlayer = true;
    CQLoopOn = -1;
    EXPECT_EQ(press('A'), 'A');
    EXPECT_EQ(CQLoopOn, 0);
    EXPECT_EQ(StopSend, -1);
    EXPECT_TRUE(host.log.contains(QStringLiteral("player stop")));
}

// The key code each key leaves, and what it did.
struct KeyCase
{
    const char* name;
    int code;
    std::function<void(entrytest::RecordingHost&)> setup;
    int expectedCode;
    QStringList expectedLog;
};

TEST_F(EntryKeysTest, KeysLeaveTheirCodes)
{
    const auto none = [](entrytest::RecordingHost&) {};
    const std::vector<KeyCase> cases = {
        {"quote without a manual rig", k::Quote, none, k::Quote, {}},
        {"quote with a manual rig", k::Quote, [](auto& h) { h.manualVfo = true; }, 0, {"frequency box"}},
        {"shift enter wipes the entry", k::ShiftEnter, none, 0, {"clear"}},
        {"scroll lock", k::ScrollLock, none, 0, {"speaker off"}},
        {"space outside a run", k::Space, none, k::Space, {}},
        {"space in a CW run with XP adjust", k::Space,
         [](auto& h) {
             h.boxes[Box::CwKeyer] = 1;
             EntryActive = -1;
             XpAdjust = -1;
         },
         0, {"key  "}},
        {"space in a CW run with QRN", k::Space,
         [](auto& h) {
             h.boxes[Box::CwKeyer] = 1;
             h.boxes[Box::Qrn] = 1;
             EntryActive = -1;
             XpAdjust = -1;
         },
         0, {}},
        {"left", k::Left, none, k::Left, {}},
        {"open bracket", k::OpenBracket, none, k::OpenBracket, {}},
        {"up with the rig closed", k::Up, none, 0, {}},
        {"up tunes down", k::Up, [](auto& h) { h.rig = true; }, 0, {"tune down", "focus back"}},
        {"down tunes up", k::Down, [](auto& h) { h.rig = true; }, 0, {"tune up", "focus back"}},
        {"minus takes the spots", k::Minus, none, 0, {"spots"}},
        {"enter outside a run", k::Enter, none, k::Enter, {}},
        {"enter in a run", k::Enter, [](auto&) { EntryActive = -1; }, 0, {}},
        {"close bracket", k::CloseBracket, none, k::CloseBracket, {"find call", "focus back"}},
        {"F12 with call and exchange", k::F12,
         [](auto& h) {
             h.call = QStringLiteral("K1ABC");
             h.col7 = QStringLiteral("5");
         },
         k::F12, {"focus report", "count back", "clear"}},
        {"F12 without exchange", k::F12, [](auto& h) { h.call = QStringLiteral("K1ABC"); }, k::F12,
         {"focus report", "clear"}},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        host = entrytest::RecordingHost();
        EntryActive = 0;
        XpAdjust = 0;
        c.setup(host);
        EXPECT_EQ(press(c.code), c.expectedCode);
        EXPECT_EQ(host.log, c.expectedLog);
    }
}

TEST_F(EntryKeysTest, PageKeysStepTheSpeedWithinItsRange)
{
    const struct
    {
        int code, from, to;
    } cases[] = {{k::PageUp, 20, 21}, {k::PageUp, 50, 50}, {k::PageDown, 20, 19}, {k::PageDown, 5, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        host.slider = c.from;
        EXPECT_EQ(press(c.code), c.code);
        EXPECT_EQ(host.slider, c.to);
    }
}

TEST_F(EntryKeysTest, EnterEndsThePileUp)
{
    PracticeState.PileUpOn = -1;
    press(k::Enter);
    EXPECT_EQ(PracticeState.PileUpOn, 0);
}

TEST_F(EntryKeysTest, InsertStartsARunWithoutACq)
{
    host.call = QStringLiteral("K1ABC");
    SpeechOn = -1;
    EXPECT_EQ(press(k::Insert), 0);
    EXPECT_EQ(EntryActive, -1);
    EXPECT_TRUE(host.runMark);
    EXPECT_EQ(SpeechOn, 0);
    EXPECT_TRUE(host.call.isEmpty());
    EXPECT_EQ(CqSent, 0);
}

// The routes an F-key message takes, by the ticked boxes.
TEST_F(EntryKeysTest, FKeyMessagesTakeTheTickedRoutes)
{
    struct RouteCase
    {
        const char* name;
        std::map<Box, int> boxes;
        int key;
        QStringList expected;
    };
    const std::vector<RouteCase> cases = {
        {"CW", {{Box::CwKeyer, 1}}, k::F4, {"cw M4"}},
        {"voice keyer", {{Box::VoiceKeyer, 1}}, k::F4, {"voice M4"}},
        {"voice and synth", {{Box::VoiceKeyer, 1}, {Box::Synth, 1}}, k::F4, {"both M4"}},
        {"synth", {{Box::Synth, 1}}, k::F8, {"synth M8"}},
        {"CW and voice", {{Box::CwKeyer, 1}, {Box::VoiceKeyer, 1}}, k::F6, {"cw M6", "voice M6"}},
        {"digital ends F3", {{Box::Digital, 1}, {Box::CwKeyer, 1}}, k::F3, {"digital M3", "focus back"}},
        {"digital F7 goes on", {{Box::Digital, 1}, {Box::CwKeyer, 1}}, k::F7, {"digital M7", "focus back", "cw M7"}},
        {"no route", {}, k::F9, {}},
    };
    for (const RouteCase& c : cases) {
        SCOPED_TRACE(c.name);
        host = entrytest::RecordingHost();
        host.boxes = c.boxes;
        press(c.key);
        EXPECT_EQ(host.log, c.expected);
    }
}

TEST_F(EntryKeysTest, OnlyF3InARunMarksTheMessageSent)
{
    host.boxes[Box::CwKeyer] = 1;
    const struct
    {
        int key;
        int16_t run;
        int16_t expected;
    } cases[] = {{k::F3, -1, -1}, {k::F3, 0, 0}, {k::F4, -1, 0}, {k::F9, -1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        FkeySentInEntry = 0;
        EntryActive = c.run;
        press(c.key);
        EXPECT_EQ(FkeySentInEntry, c.expected);
    }
}

TEST_F(EntryKeysTest, F9SendsTheExchangeAndClearsSilentAdvance)
{
    host.boxes[Box::CwKeyer] = 1;
    SilentAdvance = -1;
    press(k::F9);
    EXPECT_EQ(PracticeExchangeSent, -1);
    EXPECT_EQ(SilentAdvance, 0);
    EXPECT_EQ(SendingExchange, 0); // only while the sender keys it
}

TEST_F(EntryKeysTest, F7InQrnPracticeCountsRepeatRequests)
{
    host.boxes = {{Box::CwKeyer, 1}, {Box::Practice, 1}, {Box::Qrn, 1}};
    FieldInFocus = 1;
    EXPECT_EQ(press(k::F7), k::Consumed);
    EXPECT_EQ(RepeatRequestCount, 1);
    EXPECT_EQ(RepeatRequested, 0);
    EXPECT_EQ(host.log, (QStringList{"silence", "cw M7", "sound on", "sound on", "practice Again"}));
    press(k::F7);
    EXPECT_EQ(RepeatRequested, -1);
    FieldInFocus = 7;
    host.log.clear();
    press(k::F7);
    EXPECT_TRUE(host.log.contains(QStringLiteral("reply No")));
}

TEST_F(EntryKeysTest, PracticeEndingsOfF5AndF6)
{
    host.boxes = {{Box::CwKeyer, 1}, {Box::Practice, 1}};
    EXPECT_EQ(press(k::F5), k::Consumed);
    EXPECT_EQ(host.log, (QStringList{"cw M5", "practice "}));
    host.log.clear();
    EXPECT_EQ(press(k::F6), k::F6);
    EXPECT_EQ(host.log, QStringList{"cw M6"});
    // A voice route ends F5 before its practice step.
    host.boxes[Box::VoiceKeyer] = 1;
    host.log.clear();
    EXPECT_EQ(press(k::F5), k::F5);
    EXPECT_EQ(host.log, (QStringList{"cw M5", "voice M5"}));
}

TEST_F(EntryKeysTest, F2StartsARunWithTheCq)
{
    host.boxes = {{Box::CwKeyer, 1}, {Box::VoiceKeyer, 1}};
    SpeechSetting = -1;
    SilentAdvance = FkeySentInEntry = -1;
    PracticeState.MainCaller.SoundSpeed = 12;
    EXPECT_EQ(press(k::F2), k::F2);
    EXPECT_EQ(CqSent, -1);
    EXPECT_EQ(EntryActive, -1);
    EXPECT_EQ(RunOn, -1);
    EXPECT_EQ(SilentAdvance, 0);
    EXPECT_EQ(FkeySentInEntry, 0);
    EXPECT_EQ(PracticeState.MainCaller.SoundSpeed, 0);
    EXPECT_EQ(SpeechOn, 0);
    EXPECT_EQ(host.log,
              (QStringList{"focus back", "start entry", "speech button off", "voice M2", "key  "}));
}

TEST_F(EntryKeysTest, F2WithTheLoopMarkStartsTheCqLoop)
{
    host.boxes[Box::CwKeyer] = 1;
    host.loopMark = true;
    press(k::F2);
    EXPECT_EQ(CQLoopOn, -1);
    EXPECT_EQ(CQLoopCount, 111);
    EXPECT_EQ(EntryActive, 0);
    EXPECT_TRUE(host.log.isEmpty());
}

TEST_F(EntryKeysTest, F2RefusesWhileQtcEntriesAreUnsaved)
{
    host.qtc = true;
    press(k::F2);
    EXPECT_EQ(CqSent, -1);
    EXPECT_EQ(host.log, QStringList{"message You have not saved the QTC entries"});
    EXPECT_EQ(EntryActive, 0);
}

TEST_F(EntryKeysTest, TheFirstF2AfterAnInterruptedRecalcWarnsOnce)
{
    RescanDone = 0;
    SpeechOn = -1;
    press(k::F2);
    ASSERT_GE(host.log.size(), 2);
    EXPECT_TRUE(host.log[0].startsWith(QStringLiteral("speak Recalc interrupted.")));
    EXPECT_TRUE(host.log[1].startsWith(QStringLiteral("message Recalc interrupted.")));
    host.log.clear();
    press(k::F2);
    EXPECT_FALSE(host.log.join(' ').contains(QStringLiteral("Recalc")));
}

TEST_F(EntryKeysTest, F2ByTheDigitalRouteInPractice)
{
    host.boxes = {{Box::Digital, 1}, {Box::Practice, 1}};
    EXPECT_EQ(press(k::F2), k::Consumed);
    EXPECT_EQ(host.log, (QStringList{"digital M2", "focus back", "pause 1", "practice "}));
    EXPECT_EQ(EntryActive, 0);
}

TEST_F(EntryKeysTest, EscStopsSending)
{
    host.voicePlayer = true;
    FkeySentInEntry = SilentAdvance = -1;
    EXPECT_EQ(press(k::Esc), 0);
    EXPECT_EQ(StopSend, -1);
    EXPECT_EQ(FkeySentInEntry, 0);
    EXPECT_EQ(SilentAdvance, 0);
    EXPECT_EQ(host.log, (QStringList{"ESC", "player stop", "pause 1", "focus entry"}));
}

TEST_F(EntryKeysTest, F11ResendsAndRepliesInPractice)
{
    XpAdjust = -1;
    EXPECT_EQ(press(k::F11), k::F11);
    EXPECT_EQ(host.log, (QStringList{"key  ", "resend"}));
    host.log.clear();
    host.boxes = {{Box::Practice, 1}, {Box::Qrn, 1}};
    EXPECT_EQ(press(k::F11), k::Consumed);
    EXPECT_EQ(host.log, (QStringList{"silence", "resend", "sound on", "reply "}));
}

} // namespace
