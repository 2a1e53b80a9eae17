// The keyer panel's rules on a plain snapshot: the cascades of the route
// boxes, the mode options, the PC Speaker twins and the input boxes; the
// speech echo and hints; the paddle poll codes, the speed clamp and the
// practice tone's end.
#include "sending/KeyerPanel.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

namespace {

using namespace keyerpanel;
using Boxes = std::vector<std::pair<Box, int>>;

struct CascadeCase
{
    const char* name;
    Boxes start;
    int startOption;
    std::function<void(Panel&, PanelState&)> act;
    Boxes expect;
    int expectOption;
    QString expectMode;
    // The input timer afterwards: 1 running, 0 stopped, -1 not checked.
    int expectTimer = -1;
};

PanelState stateOf(const CascadeCase& c)
{
    PanelState s;
    for (auto [b, v] : c.start)
        s.box[b] = v;
    s.option = c.startOption;
    s.modeColumn = QStringLiteral("old");
    s.digiMode = QStringLiteral(" PSK31 ");
    return s;
}

// A box changed by the operator: its new state, then its handler.
auto tick(Box b, int v)
{
    return [b, v](Panel& p, PanelState& s) {
        s.box[b] = v;
        p.click(b);
    };
}

TEST(KeyerPanelTest, RouteCascades)
{
    const Boxes cwOn = {{CwKey, 1}, {UseP2, 1}, {UseP4, 1}};
    const std::vector<CascadeCase> cases = {
        {"DigiWhileCwWithPaddle",
         {{CwKey, 1}, {UseP2, 1}, {UseP4, 1}, {Paddle, 1}, {SpeakerYN, 1}, {PcSpkr, 1}, {Pileup, 1}},
         OptionCw,
         tick(RttyKeyer, 1),
         {{CwKey, 0}, {Paddle, 0}, {UseP2, 0}, {UseP4, 0}, {UseP3, 1}, {UseP5, 1}, {SpeakerYN, 0}, {PcSpkr, 0},
          {Pileup, 0}},
         OptionDigital,
         "PSK31",
         0},
        {"CwWhileDigi",
         {{RttyKeyer, 1}, {UseP3, 1}, {UseP5, 1}},
         OptionDigital,
         tick(CwKey, 1),
         {{RttyKeyer, 0}, {UseP3, 0}, {UseP5, 0}, {UseP2, 1}, {UseP4, 1}},
         OptionCw,
         "CW"},
        {"CwOffStopsTheInputs",
         {{CwKey, 1}, {UseP2, 1}, {UseP4, 1}, {SKey, 1}},
         OptionCw,
         tick(CwKey, 0),
         {{SKey, 0}, {UseP2, 0}, {UseP4, 0}},
         OptionCw,
         "PH",
         0},
        {"DigiOffOnlyClearsItsMirrors",
         {{RttyKeyer, 1}, {UseP3, 1}, {UseP5, 1}},
         OptionDigital,
         tick(RttyKeyer, 0),
         {{UseP3, 0}, {UseP5, 0}},
         OptionDigital,
         "old"},
        {"VoiceLeavesSynth",
         {{CwKey, 1}, {UseP2, 1}, {UseP4, 1}, {VSynth, 1}, {Practice, 1}, {Qrn, 1}, {Paddle, 1}},
         OptionCw,
         tick(VoiceKeyer, 1),
         {{VSynth, 1}, {CwKey, 0}, {Practice, 0}, {Qrn, 0}, {Paddle, 0}, {UseP2, 0}},
         OptionPhone,
         "PH"},
        {"SynthLeavesVoiceAndOption",
         {{VoiceKeyer, 1}, {RttyKeyer, 1}, {UseP3, 1}, {UseP5, 1}, {SpeakerYN, 1}, {PcSpkr, 1}},
         OptionPhone,
         tick(VSynth, 1),
         {{VoiceKeyer, 1}, {RttyKeyer, 0}, {UseP3, 0}, {UseP5, 0}, {SpeakerYN, 0}, {PcSpkr, 0}},
         OptionPhone,
         "PH"},
        {"SynthWhileNewContestOnlySetsTheMode",
         cwOn,
         OptionCw,
         [](Panel& p, PanelState& s) {
             s.newContestPending = true;
             s.box[VSynth] = 1;
             p.click(VSynth);
         },
         {{CwKey, 1}, {UseP2, 1}, {VSynth, 1}},
         OptionCw,
         "PH"},
        {"SetupLoadGuardsTheRoutes",
         {{RttyKeyer, 1}, {UseP3, 1}},
         OptionDigital,
         [](Panel& p, PanelState& s) {
             s.setupLoading = true;
             p.set(CwKey, 1);
         },
         {{CwKey, 1}, {RttyKeyer, 1}, {UseP3, 1}, {UseP2, 0}},
         OptionDigital,
         "old"},
        {"MirrorTicksTheKeyerAndTheOtherMirror",
         {},
         OptionNone,
         tick(UseP4, 1),
         {{CwKey, 1}, {UseP2, 1}, {UseP4, 1}},
         OptionCw,
         "CW"},
        {"PaddleNeedsTheCwKeyer",
         {},
         OptionNone,
         tick(Paddle, 1),
         {{Paddle, 0}, {SKey, 0}},
         OptionNone,
         "old",
         0},
        {"PaddleUnticksStraightKey",
         {{CwKey, 1}, {SKey, 1}},
         OptionCw,
         tick(Paddle, 1),
         {{Paddle, 1}, {SKey, 0}},
         OptionCw,
         "old",
         1},
        {"StraightKeyStopsPracticeNoiseAndPaddle",
         {{CwKey, 1}, {Paddle, 1}, {Practice, 1}, {Qrn, 1}},
         OptionCw,
         tick(SKey, 1),
         {{SKey, 1}, {Paddle, 0}, {Practice, 0}, {Qrn, 0}},
         OptionCw,
         "old",
         1},
        {"PhoneClickThenReleaseTicksTheVoiceKeyer",
         {{CwKey, 1}, {UseP2, 1}, {UseP4, 1}, {Paddle, 1}},
         OptionCw,
         [](Panel& p, PanelState&) {
             p.select(OptionPhone);
             p.optionMouseUp();
         },
         {{Paddle, 0}, {VoiceKeyer, 1}, {CwKey, 0}, {RttyKeyer, 0}, {UseP2, 0}},
         OptionPhone,
         "PH",
         0},
        {"ReleaseOverDigitalTicksDigiAndItsMirrors",
         {},
         OptionDigital,
         [](Panel& p, PanelState&) { p.optionMouseUp(); },
         {{RttyKeyer, 1}, {UseP3, 1}, {UseP5, 1}},
         OptionDigital,
         "PSK31"},
        {"ReleaseOverCwTicksTheCwKeyer",
         {},
         OptionCw,
         [](Panel& p, PanelState&) { p.optionMouseUp(); },
         {{CwKey, 1}, {UseP2, 1}, {UseP4, 1}},
         OptionCw,
         "CW"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PanelState s = stateOf(c);
        // The timer starts in the other state, so an expected state is a change.
        s.inputTimerRunning = c.expectTimer != 1;
        Panel p(s);
        c.act(p, s);
        for (auto [b, v] : c.expect)
            EXPECT_EQ(s.box[b], v) << "box " << b;
        EXPECT_EQ(s.option, c.expectOption);
        EXPECT_EQ(s.modeColumn, c.expectMode);
        if (c.expectTimer >= 0) {
            EXPECT_EQ(s.inputTimerRunning, c.expectTimer == 1);
        }
    }
}

TEST(KeyerPanelTest, RoutesShowTheOperatorFieldsOutsidePractice)
{
    for (bool practice : {false, true}) {
        PanelState s;
        s.box[Practice] = practice ? 1 : 0;
        Panel p(s);
        p.set(CwKey, 1);
        EXPECT_EQ(s.operatorShown, !practice);
    }
}

TEST(KeyerPanelTest, SynthOpensTheSpeechSetupUnlessOpen)
{
    for (bool open : {false, true}) {
        PanelState s;
        s.speechSetupOpen = open;
        Panel p(s);
        p.set(VSynth, 1);
        EXPECT_EQ(s.showSpeechSetup, !open);
    }
    PanelState s;
    s.newContestPending = true;
    Panel p(s);
    p.set(VSynth, 1);
    EXPECT_FALSE(s.showSpeechSetup);
}

TEST(KeyerPanelTest, SpeakerTwinsStayInStepAndSetTheOutputMode)
{
    struct Case
    {
        Box changed;
        int value;
        bool loading;
        int outputMode;
    };
    const Case cases[] = {
        {PcSpkr, 1, false, 1}, {SpeakerYN, 1, false, 1}, {PcSpkr, 0, false, 0},
        {SpeakerYN, 0, false, 0}, {SpeakerYN, 1, true, 7}, {PcSpkr, 1, true, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.changed << " " << c.value << " loading " << c.loading);
        PanelState s;
        s.box[PcSpkr] = s.box[SpeakerYN] = 1 - c.value;
        s.box[Qrn] = s.box[RttyKeyer] = s.box[UseP3] = 1;
        s.keyerOutputMode = 7;
        s.setupLoading = c.loading;
        Panel p(s);
        p.set(c.changed, c.value);
        EXPECT_EQ(s.box[PcSpkr], c.value);
        EXPECT_EQ(s.box[SpeakerYN], c.value);
        EXPECT_EQ(s.keyerOutputMode, c.outputMode);
        const int cleared = c.value == 1 && !c.loading ? 0 : 1;
        EXPECT_EQ(s.box[Qrn], cleared);
        EXPECT_EQ(s.box[RttyKeyer], c.loading ? 1 : cleared);
    }
}

TEST(KeyerPanelTest, PaddleClickClearsTheBusyMark)
{
    PanelState s;
    s.box[CwKey] = 1;
    s.paddleTimerBusy = true;
    Panel p(s);
    p.set(Paddle, 1);
    EXPECT_FALSE(s.paddleTimerBusy);
}

TEST(KeyerPanelTest, SpeechEchoAndHints)
{
    EXPECT_EQ(echoText(CwKey, true, false), "C W keyer on");
    EXPECT_EQ(echoText(RttyKeyer, false, true), "RTTY keyer off");
    EXPECT_EQ(echoText(PcSpkr, true, true), "P C Speaker on");
    EXPECT_EQ(echoText(PcSpkr, true, false), "P C Speaker  on");
    EXPECT_EQ(echoText(PcSpkr, false, false), "P C Speaker off");
    EXPECT_EQ(echoText(UseP0, true, false), "Use phonetics with synth on");
    EXPECT_EQ(echoText(UseP2, true, false), "");
    EXPECT_EQ(optionEchoText(OptionDigital, false), "RTTY not selected");
    EXPECT_EQ(optionEchoText(OptionCw, true), "CW/Synth selected");
    EXPECT_EQ(toolTip(VSynth), toolTip(VoiceKeyer));
    EXPECT_EQ(toolTip(PcSpkr), "");
    EXPECT_EQ(hintLabel(VSynth), "Voice Synth ");
    EXPECT_EQ(hintLabel(UseP5), "Send RTTY  ");
    EXPECT_EQ(optionHintLabel(OptionDigital), "RTTY/Digital ");
    EXPECT_EQ(optionToolTip(OptionPhone), "Select phone mode");
}

TEST(KeyerPanelTest, PollCodes)
{
    struct Case
    {
        int16_t lpt, com;
        bool paddle, straightKey;
        int16_t code;
    };
    const Case cases[] = {
        {0, 0, true, false, 0},    {1, 3, true, false, 249}, {1, 0, false, true, 246},
        {2, 0, true, false, 250},  {2, 0, false, true, 247}, {3, 0, true, false, 0},
        {0, 3, false, true, 248},  {0, 3, true, false, 251}, {-1, 0, true, false, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(pollCode(c.lpt, c.com, c.paddle, c.straightKey), c.code)
            << c.lpt << " " << c.com << " " << c.paddle << " " << c.straightKey;
}

TEST(KeyerPanelTest, PollSpeedNeverReachesTheLibraryAsZero)
{
    const std::pair<const char*, int16_t> cases[] = {
        {"", kMinSpeed}, {"0", kMinSpeed}, {"x", kMinSpeed}, {"-3", kMinSpeed}, {"4", kMinSpeed},
        {"5", 5},        {"25 WPM", 25},   {"24.5", 24},     {"50", 50},        {"900", kMaxSpeed},
    };
    for (auto [text, speed] : cases)
        EXPECT_EQ(pollSpeed(QString::fromLatin1(text)), speed) << text;
}

TEST(KeyerPanelTest, PracticeToneEnds)
{
    const struct
    {
        double deadline, now;
        bool ends;
    } cases[] = {{1000, 999, false}, {1000, 1000, true}, {1000, 1001, true}, {1000, 10, true}, {30, 20, false}};
    for (const auto& c : cases)
        EXPECT_EQ(practiceToneEnds(c.deadline, c.now), c.ends) << c.deadline << " " << c.now;
}

TEST(KeyerPanelTest, SpeedAndToneTwinsStayInStep)
{
    struct Case
    {
        const char* name;
        SliderId moved;
        int value;
        int speed;         // every speed slider afterwards
        QString speedText; // every speed box afterwards
        int hTone, vTone;
        QString toneText;
        QString hint;
        QStringList spoken;
    };
    const Case cases[] = {
        {"KeyerPanelSpeed", HScroll1, 5, 5, "5", 700, 600, "t", "CW Speed 5", {"CW SPEED = 5"}},
        {"MemoPadSpeed", VScroll1, 40, 40, "40", 700, 600, "t", "CW Speed 40", {"CW SPEED = 40"}},
        {"PracticeSpeed", VScroll2, 50, 50, "50", 700, 600, "t", "CW Speed 50", {"CW SPEED = 50"}},
        {"SpeedOutOfRangeIsRefused", VScroll2, 51, 24, "s", 700, 600, "t", "", {}},
        {"KeyerPanelTone", HScroll3, 450, 24, "s", 450, 450, "450", "CW TONE 450", {"CW TONE = 450"}},
        {"ToneBelowThePracticeRange", HScroll3, 350, 24, "s", 350, 600, "350", "CW TONE 350", {"CW TONE = 350"}},
        {"PracticeTone", VScroll3, 800, 24, "s", 800, 800, "800", "Tone 800", {"CW TONE = 800"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TwinsState s;
        s.cwSpeed = s.cwSpeed1 = s.cwSpeed2 = QStringLiteral("s");
        s.sendTone = s.sendTone2 = QStringLiteral("t");
        Twins(s).set(c.moved, c.value);
        for (const Slider* sl : {&s.hScroll1, &s.vScroll1, &s.vScroll2})
            EXPECT_EQ(sl->value, c.speed);
        for (const QString* t : {&s.cwSpeed, &s.cwSpeed1, &s.cwSpeed2})
            EXPECT_EQ(*t, c.speedText);
        EXPECT_EQ(s.hScroll3.value, c.hTone);
        EXPECT_EQ(s.vScroll3.value, c.vTone);
        EXPECT_EQ(s.sendTone, c.toneText);
        EXPECT_EQ(s.sendTone2, c.toneText);
        EXPECT_EQ(s.hint, c.hint);
        EXPECT_EQ(s.spoken, c.spoken);
    }
}

TEST(KeyerPanelTest, SpeedCommands)
{
    EXPECT_EQ(winKeySpeedCommand("24"), QByteArray("\x02\x18", 2));
    EXPECT_EQ(winKeySpeedCommand("40"), QByteArray("\x02\x28", 2));
    EXPECT_EQ(winKeySpeedCommand("fast"), QByteArray("\x02\x00", 2));
    EXPECT_EQ(remoteServerSpeedTexts("24"), QStringList({"WS:10|2421|40|22|1;\r\n", "WT:24|21;\r\n"}));
    EXPECT_EQ(rigLinkSpeedMessage(" 24 "), "//^CWSPEED,24@@");
    EXPECT_EQ(keyerPortOfEntry("COM5"), 5);
    EXPECT_EQ(keyerPortOfEntry("COM12"), 12);
    EXPECT_EQ(keyerPortOfEntry(""), 9);
    EXPECT_EQ(keyerPortOfEntry("NONE"), 9);
}

TEST(KeyerPanelTest, SpeedRoutes)
{
    using R = SpeedRoute;
    struct Case
    {
        bool client, server, winKey, portOpen, linkUp;
        SpeedRoute route;
    };
    const Case cases[] = {
        {false, false, true, true, true, R::WinKeyPort},   {false, false, false, true, true, R::None},
        {false, false, true, false, true, R::RemoteServer}, {false, false, true, false, false, R::None},
        {true, true, false, true, true, R::RemoteServer},  {true, false, true, true, true, R::RigLinkEcho},
        {true, false, true, true, false, R::None},
    };
    for (const auto& c : cases)
        EXPECT_EQ(speedRoute(c.client, c.server, c.winKey, c.portOpen, c.linkUp), c.route)
            << c.client << c.server << c.winKey << c.portOpen << c.linkUp;
}

TEST(KeyerPanelTest, PracticeBoxesSpeakTheirComingStateAndShowTheirHints)
{
    struct Case
    {
        Box box;
        bool ticked;
        const char* spoken;
        const char* hint;
    };
    const Case cases[] = {
        {Practice, true, "Practice mode set to on", "Practice  "},
        {Practice, false, "Practice mode set to off", "Practice  "},
        {Qrn, true, "Q R N mode set to on", "QRN  "},
        {Qrn, false, "Q R N mode set to off", "QRN  "},
        {Pileup, true, "Pile up mode set to on", "Gen Pileup "},
        {Pileup, false, "Pile up mode set to off", "Gen Pileup "},
    };
    for (const Case& c : cases) {
        for (bool right : {false, true})
            EXPECT_EQ(echoText(c.box, c.ticked, right), c.spoken) << c.spoken;
        EXPECT_EQ(hintLabel(c.box), c.hint);
    }
    EXPECT_EQ(toolTip(Pileup), "Create a pileup for reponse to QRZ or CQ");
    EXPECT_EQ(toolTip(Qrn), toolTip(Practice));
    EXPECT_TRUE(toolTip(Qrn).endsWith(QStringLiteral("click filter on or off. ")));
}

TEST(KeyerPanelTest, SpeedAndToneBoxesEchoWithOrWithoutAPause)
{
    struct Case
    {
        int box;
        const char* spoken;
        bool pause;
        const char* hint;
    };
    const Case cases[] = {
        {CwSpeedBox, "C W Speed = ", true, "CW Speed "},  {CwSpeed1Box, "CW Speed is ", true, "CW Speed "},
        {CwSpeed2Box, "C W Speed = ", false, "Cw Speed "}, {SendToneBox, "Tone set to ", true, "Tone "},
        {SendTone2Box, "C W Tone = ", false, "CW Tone "},
    };
    for (const Case& c : cases) {
        const SpeedBoxTexts t = speedBoxTexts(c.box);
        EXPECT_EQ(t.spoken, c.spoken) << c.box;
        EXPECT_EQ(t.pause, c.pause) << c.box;
        EXPECT_EQ(t.hint, c.hint) << c.box;
        EXPECT_FALSE(t.toolTip.isEmpty()) << c.box;
    }
}

TEST(KeyerPanelTest, PracticeToneRateFollowsTheSideTone)
{
    const std::pair<const char*, int> cases[] = {
        {"700", 49350}, {"500", 35250}, {"350", 24675}, {"701", 49420}, {" 600", 42300}, {"", 0}, {"tone", 0}};
    for (auto [text, rate] : cases)
        EXPECT_EQ(practiceToneRate(QString::fromLatin1(text)), rate) << text;
}

TEST(KeyerPanelTest, LeadingNumberReadsOnlyTheLeadingDigits)
{
    const std::pair<const char*, long long> cases[] = {{"999", 999},  {"999abc", 999}, {" 999 ", 999}, {"0999", 999},
                                                       {"12.5", 12},  {"RTTY", 0},     {"", 0},        {"-999", 0},
                                                       {"&H3E7", 0}, {"998", 998}};
    for (auto [text, number] : cases)
        EXPECT_EQ(leadingNumber(QString::fromLatin1(text)), number) << text;
}

TEST(KeyerPanelTest, DecoderLaunchFindsTheProgramWithoutRegardToCase)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    EXPECT_FALSE(decoderLaunch(dir.path()).has_value());
    // A folder of that name is no program.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("quenodel")));
    EXPECT_FALSE(decoderLaunch(dir.path()).has_value());
    ASSERT_TRUE(QDir(dir.path()).rmdir(QStringLiteral("quenodel")));

    QFile program(dir.filePath(QStringLiteral("Quenodel")));
    ASSERT_TRUE(program.open(QIODevice::WriteOnly));
    program.close();
    const std::optional<Launch> launch = decoderLaunch(dir.path());
    ASSERT_TRUE(launch.has_value());
    EXPECT_EQ(launch->program, QDir(dir.path()).absoluteFilePath(QStringLiteral("Quenodel")));
    // Nothing is passed to it, and no command line is built.
    EXPECT_TRUE(launch->arguments.isEmpty());
    EXPECT_EQ(launch->folder, QDir(dir.path()).absolutePath());
}

TEST(KeyerPanelTest, DecoderLaunchTakesTheProgramBesideTheStationProgramFirst)
{
    QTemporaryDir home;
    QTemporaryDir installed;
    ASSERT_TRUE(home.isValid() && installed.isValid());
    // Only beside the station program: found there, run in the program folder.
    QFile beside(installed.filePath(QStringLiteral("quenodel")));
    ASSERT_TRUE(beside.open(QIODevice::WriteOnly));
    beside.close();
    std::optional<Launch> launch = decoderLaunch(home.path(), installed.path());
    ASSERT_TRUE(launch.has_value());
    EXPECT_EQ(launch->program, QDir(installed.path()).absoluteFilePath(QStringLiteral("quenodel")));
    EXPECT_EQ(launch->folder, QDir(home.path()).absolutePath());
    // In both places: the one beside the station program wins.
    QFile own(home.filePath(QStringLiteral("quenodel")));
    ASSERT_TRUE(own.open(QIODevice::WriteOnly));
    own.close();
    launch = decoderLaunch(home.path(), installed.path());
    ASSERT_TRUE(launch.has_value());
    EXPECT_EQ(launch->program, QDir(installed.path()).absoluteFilePath(QStringLiteral("quenodel")));
    // Gone from beside it: the program folder's.
    ASSERT_TRUE(QFile::remove(installed.filePath(QStringLiteral("quenodel"))));
    launch = decoderLaunch(home.path(), installed.path());
    ASSERT_TRUE(launch.has_value());
    EXPECT_EQ(launch->program, QDir(home.path()).absoluteFilePath(QStringLiteral("quenodel")));
}

} // namespace
