// The practice simulator's rules: shared steps, the practice step, the
// caller draws and the simulated station's reply, driven by a recording host
// with scripted random numbers.
#include "sending/PracticeSupport.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

using practice::Box;
using qvktest::drawOf;

class PracticeTest : public ::testing::Test
{
protected:
    void SetUp() override { qvktest::resetPracticeState(); }
    void TearDown() override { qvktest::resetPracticeState(); }
    qvktest::ScriptHost host;
    PracticeCaller& caller = PracticeState.MainCaller;
};

// ---- shared steps ----

TEST_F(PracticeTest, SpeedMinimumFollowsReceiveMax)
{
    const std::vector<std::pair<double, int>> cases = {{2, 2},   {10, 2},  {10.5, 4}, {15, 4},  {16, 6}, {20, 6},
                                                       {21, 8},  {29, 8},  {30, 10},  {35, 10}, {36, 12},
                                                       {40, 12}, {41, 14}, {99, 14}};
    for (const auto& [r, minimum] : cases)
        EXPECT_EQ(practice::speedMinimum(r), minimum) << r;
}

TEST_F(PracticeTest, SentCallIsStrippedToTheCallersCall)
{
    OwnCall = QStringLiteral("K1ABC");
    const std::vector<std::pair<QString, QString>> cases = {
        {"K1ABC DE W1AW", "W1AW"}, {" DE W1AW", "W1AW"},     {"DE W1AW", "W1AW"},
        {"K1ABCK1ABC DE W1AW", "W1AW"}, {"W1AW", "W1AW"}, {"CQ DE W1AW", "CQ DE W1AW"},
    };
    for (const auto& [sent, left] : cases)
        EXPECT_EQ(practice::stripSentCall(sent), left) << sent.toStdString();
    // Without an own call every round cuts the text to 50 characters.
    OwnCall.clear();
    EXPECT_EQ(practice::stripSentCall(QString(60, u'A')), QString(50, u'A'));
}

TEST_F(PracticeTest, OwnCallReplacesTheTagInTheF4Message)
{
    OwnCall = QStringLiteral("K1ABC");
    FKeyMessage(4) = QStringLiteral("<MYCALL> TEST <MYCALL>");
    practice::replaceOwnCallInF4(host);
    EXPECT_EQ(FKeyMessage(4), QStringLiteral("K1ABC TEST <MYCALL>"));
    host.boxes = {Box::Synth};
    practice::replaceOwnCallInF4(host);
    EXPECT_EQ(FKeyMessage(4), QStringLiteral("K1ABC TEST <K1ABC>"));
}

TEST_F(PracticeTest, SectionSplitsOnlyTheListedStates)
{
    const QStringList ny = {"ENY", "NLI", "NNJ", "NNY", "SNJ", "WNY"};
    for (int k = 1; k <= 6; ++k) {
        host.script = {drawOf(k, 6)};
        EXPECT_EQ(practice::sectionOf(QStringLiteral("NY"), host), ny.at(k - 1));
    }
    EXPECT_EQ(practice::sectionOf(QStringLiteral("OH"), host), QStringLiteral("OH"));
}

// ---- the practice step ----

TEST_F(PracticeTest, StepLogsOnlyAFinishedContactAndAlwaysClearsTheSaveRequest)
{
    EntryHoldFlags[0] = -1; // the step ends after logging and pausing
    struct Case
    {
        QString report;
        int saves;
    };
    for (const Case& c : {Case{QString(), 0}, Case{QStringLiteral("599"), 1}}) {
        host.saves = 0;
        host.call = QStringLiteral("W1AW");
        host.report = c.report;
        PracticeState.SavePending = -1;
        practice::practiceMode(QString(), host);
        EXPECT_EQ(host.saves, c.saves);
        EXPECT_EQ(PracticeState.SavePending, 0);
    }
}

TEST_F(PracticeTest, HeldStepOnlyTurnsTheNoiseUpAndPauses)
{
    host.boxes = {Box::Qrn, Box::CwKeyer};
    EntryHoldFlags[1] = -1;
    CQLoopOn = -1;
    practice::practiceMode(QString(), host);
    EXPECT_EQ(host.events, QStringList{QStringLiteral("volume 4 0")});
    EXPECT_EQ(host.pauses, 1);
    EXPECT_EQ(CQLoopOn, -1);
    EXPECT_TRUE(host.keyed.isEmpty());
    // Near midnight there is no pause.
    host.now = 15;
    practice::practiceMode(QString(), host);
    EXPECT_EQ(host.pauses, 1);
}

TEST_F(PracticeTest, RepeatSendsTheSameCallerCleaned)
{
    OwnCall = QStringLiteral("K1ABC");
    host.boxes = {Box::CwKeyer};
    caller.SoundSpeed = 9;
    caller.KeyerSpeed = 0;
    caller.Tone = 0;
    PracticeState.SecondCaller.Call = QStringLiteral("N2XX");
    PracticeState.ThirdCaller.Call = QStringLiteral("N3YY");
    CQLoopOn = -1;
    const std::vector<std::tuple<QString, QString, QString>> cases = {
        {"599W1AW", " W1AW", "W1AW"},
        {"K1ABC DE W1AW", " K1ABC DE W1AW", "W1AW"},
    };
    for (const auto& [call, keyed, left] : cases) {
        host.keyed.clear();
        caller.Call = call;
        practice::practiceMode(QStringLiteral("Again"), host);
        EXPECT_EQ(host.keyed, keyed);
        EXPECT_EQ(caller.Call, left);
    }
    EXPECT_EQ(CQLoopOn, 0);
    EXPECT_TRUE(PracticeState.SecondCaller.Call.isEmpty());
    EXPECT_EQ(PracticeState.ThirdCaller.Call, QStringLiteral("N3YY"));
    EXPECT_FALSE(host.xmt);
    // Unset speed and tone become 26 wpm and the tone box.
    EXPECT_TRUE(host.events.contains(QStringLiteral("key 26 32 700")));
}

TEST_F(PracticeTest, StopRequestSilencesTheCallersAndEndsTheStep)
{
    host.boxes = {Box::CwKeyer};
    caller.SoundSpeed = 9;
    caller.Call = QStringLiteral("DE W1AW");
    host.stopAfter = 2;
    practice::practiceMode(QStringLiteral("Again"), host);
    EXPECT_EQ(host.keyed, QStringLiteral(" DE"));
    EXPECT_TRUE(host.events.contains(QStringLiteral("volume 2 -10000")));
    EXPECT_TRUE(host.events.contains(QStringLiteral("volume 5 -10000")));
    EXPECT_FALSE(host.events.contains(QStringLiteral("volume 3 -10000")));
    EXPECT_EQ(StopSend, 0);
    EXPECT_TRUE(host.xmt);
    EXPECT_EQ(caller.Call, QStringLiteral("DE W1AW"));
}

TEST_F(PracticeTest, RttyCallCarriesTheOwnCallUnlessTheProgramRuns)
{
    host.boxes = {Box::Rtty};
    SetDefMyCall = QStringLiteral("K1ABC");
    caller.SoundSpeed = 9;
    caller.Call = QStringLiteral("W1AW");
    practice::practiceMode(QStringLiteral("Again"), host);
    EXPECT_EQ(host.rtty, QStringList{QStringLiteral("K1ABC DE W1AW")});
    QVKRTTYRunning = -1;
    practice::practiceMode(QStringLiteral("Again"), host);
    EXPECT_EQ(host.rtty.size(), 1);
    EXPECT_EQ(host.events.count(QStringLiteral("focusBack")), 2);
}

TEST_F(PracticeTest, ReplyRequestSendsTheExchangeInsteadOfACaller)
{
    host.boxes = {Box::CwKeyer};
    Practice1 = QStringLiteral("599");
    caller.Call = QStringLiteral("W1AW");
    QsoCols[4] = QStringLiteral("W1AW");
    PracticeState.ReplyRequested = -1;
    PracticeState.PileUpOn = -1;
    // The step's own pile-up draw, then the reply's framing and false-start draws.
    host.script = {0.5, drawOf(2, 12), drawOf(2, 9)};
    practice::practiceMode(QString(), host);
    EXPECT_TRUE(host.keyed.contains(QStringLiteral("599")));
    EXPECT_EQ(PracticeState.ReplyRequested, 0);
    EXPECT_EQ(PracticeState.PileUpOn, 0);
    EXPECT_EQ(caller.Call, QStringLiteral("W1AW"));
}

TEST_F(PracticeTest, SpeedDrawsStayInTheirRanges)
{
    host.prefixes = {QStringLiteral("DL"), QStringLiteral("F")};
    for (unsigned seed = 1; seed <= 20; ++seed) {
        host.engine.seed(seed);
        caller.SoundSpeed = 0;
        practice::practiceMode(QString(), host);
        EXPECT_GE(caller.SoundSpeed, 10);
        EXPECT_LE(caller.SoundSpeed, 12);
        EXPECT_GE(caller.KeyerSpeed, 18);
        EXPECT_LE(caller.KeyerSpeed, 30);
        EXPECT_GE(caller.Tone, 500);
        EXPECT_LE(caller.Tone, 700);
    }
    // "Receive Max" 2 never reaches its minimum: the speed becomes 2.
    host.receiveMax = QStringLiteral("2");
    caller.SoundSpeed = 0;
    practice::practiceMode(QString(), host);
    EXPECT_EQ(caller.SoundSpeed, 2);
}

TEST_F(PracticeTest, PileUpMakesSecondAndThirdCallers)
{
    host.boxes = {Box::CwKeyer, Box::Qrn, Box::PileUp};
    host.prefixes = {QStringLiteral("DL"), QStringLiteral("F"), QStringLiteral("JA")};
    PracticeState.PileUpOn = -1;
    practice::practiceMode(QString(), host);
    EXPECT_FALSE(PracticeState.SecondCaller.Call.isEmpty());
    EXPECT_FALSE(PracticeState.ThirdCaller.Call.isEmpty());
    EXPECT_FALSE(PracticeState.SecondCaller.Call.contains(QLatin1String("CQ")));
    EXPECT_TRUE(host.events.contains(QStringLiteral("load 3 test_Wave.wav")));
    EXPECT_TRUE(host.events.contains(QStringLiteral("load 5 test_Wave.wav")));
    EXPECT_TRUE(host.events.contains(QStringLiteral("load 2 cw1.WAV")));
    EXPECT_EQ(host.events.count(QStringLiteral("wavex *")), 2);
    EXPECT_EQ(PracticeState.OverlayCall.isEmpty(), false);
    EXPECT_EQ(PracticeState.PileUpOn, -1);
    // Fading keeps the volume within its bounds while the call is sounded.
    EXPECT_GE(caller.Volume, -3000);
    EXPECT_LE(caller.Volume, 0);
}

TEST_F(PracticeTest, CqStationFallsSilentAtItsStopTime)
{
    struct Case
    {
        double now;
        bool ends;
    };
    for (const Case& c : {Case{43199, false}, Case{43200, true}, Case{43300, true}, Case{10, true}}) {
        host.events.clear();
        PracticeState.CqStationPlaying = -1;
        PracticeState.CqStationStopTime = 43200;
        host.now = c.now;
        practice::endCqStation(host);
        EXPECT_EQ(PracticeState.CqStationPlaying == 0, c.ends) << c.now;
        EXPECT_EQ(host.events.contains(QStringLiteral("stop 6")), c.ends) << c.now;
    }
}

// ---- caller draws ----

TEST_F(PracticeTest, DxCallerFromThePrefixTable)
{
    host.prefixes = {QStringLiteral("DL"), QStringLiteral("F"), QStringLiteral("JA"), QStringLiteral("ABCD")};
    const QRegularExpression shape(QStringLiteral("^[A-Z]{1,2}[0-9][A-Z]{1,3}$"));
    for (unsigned seed = 1; seed <= 30; ++seed) {
        host.engine.seed(seed);
        caller.Section = QStringLiteral("OLD");
        practice::drawCaller(practice::Variant::Main, host);
        EXPECT_TRUE(host.prefixes.contains(caller.State)) << caller.State.toStdString();
        EXPECT_TRUE(caller.Call.startsWith(caller.State));
        EXPECT_GE(caller.Call.size(), 5) << caller.Call.toStdString();
        EXPECT_TRUE(shape.match(caller.Call).hasMatch()) << caller.Call.toStdString();
        EXPECT_TRUE(caller.Section.isEmpty());
    }
    TMode = -1;
    practice::drawCaller(practice::Variant::Main, host);
    EXPECT_EQ(caller.ExchangeState, QStringLiteral("DX"));
    host.contest = QStringLiteral("ARRL Field Day");
    practice::drawCaller(practice::Variant::Main, host);
    EXPECT_TRUE(caller.Call.startsWith(QLatin1String("DX")));
    EXPECT_EQ(caller.Section, QStringLiteral("DX"));
}

TEST_F(PracticeTest, DomesticCallerFromTheNeededList)
{
    DXRnd = 100;
    host.prefixes = {QStringLiteral("DL")};
    struct Case
    {
        QString list;
        QString pattern;
        QString state;
    };
    const std::vector<Case> cases = {
        {"@NY  2X^@NOX^", "^[WNK][A-D]?2[A-Z]{2,3}$", "NY"},
        {"@ON  VE3X^", "^VE3X[A-Z]{2,3}$", "ON"},
    };
    for (const Case& c : cases) {
        MultListNames = c.list;
        for (unsigned seed = 1; seed <= 10; ++seed) {
            host.engine.seed(seed);
            practice::drawCaller(practice::Variant::Main, host);
            EXPECT_TRUE(QRegularExpression(c.pattern).match(caller.Call).hasMatch()) << caller.Call.toStdString();
            EXPECT_EQ(caller.State, c.state);
            EXPECT_EQ(caller.ExchangeState, c.state);
        }
    }
    // The extra caller writes its state into the main caller's section.
    practice::drawCaller(practice::Variant::Extra, host);
    EXPECT_EQ(PracticeState.SecondCaller.State, QStringLiteral("ON"));
    EXPECT_EQ(caller.Section, QStringLiteral("ON"));
    // A list without a usable entry falls back to the prefix table.
    MultListNames = QStringLiteral("@OH^@MI^");
    practice::drawCaller(practice::Variant::Main, host);
    EXPECT_EQ(caller.State, QStringLiteral("DL"));
}

TEST_F(PracticeTest, MasterListCallsFollowTheDxPercentage)
{
    for (int i = 0; i < 120; ++i) {
        host.master << QStringLiteral("DL%1AA").arg(i, 3, 10, QLatin1Char('0'));
        host.master << QStringLiteral("W%1AB").arg(i, 3, 10, QLatin1Char('0'));
    }
    host.master.sort();
    host.prefixes = {QStringLiteral("DL")};
    host.lookups[host.master.first()] = {QStringLiteral("DL"), QStringLiteral("EU")};
    struct Case
    {
        int dxRnd;
        bool home;
    };
    for (const Case& c : {Case{0, false}, Case{95, true}}) {
        DXRnd = static_cast<int16_t>(c.dxRnd);
        // The fallbacks of a thin stretch of the list give home callers too
        // when the master list must.
        host.prefixes = {c.home ? QStringLiteral("K") : QStringLiteral("DL")};
        MultListNames = c.home ? QStringLiteral("@NY  2X^") : QString();
        for (unsigned seed = 1; seed <= 20; ++seed) {
            host.engine.seed(seed);
            practice::drawCaller(practice::Variant::Main, host);
            const bool home = caller.Call.startsWith(u'W') || caller.Call.startsWith(u'N') ||
                              caller.Call.startsWith(u'K');
            EXPECT_EQ(home, c.home) << c.dxRnd << " " << caller.Call.toStdString();
        }
    }
    // A call the look-up finds takes its look-up text; one it does not find is "OH".
    DXRnd = 50;
    host.script = {drawOf(2, 48), 0.0};
    caller.Section = QStringLiteral("KEEP");
    practice::drawCaller(practice::Variant::Main, host);
    EXPECT_EQ(caller.Call, host.master.first());
    EXPECT_EQ(caller.State, QStringLiteral("DL"));
    EXPECT_EQ(caller.ExchangeState, QStringLiteral("DL"));
    EXPECT_EQ(caller.Section, QStringLiteral("KEEP"));
    host.script = {drawOf(2, 48), 0.999};
    practice::drawCaller(practice::Variant::Main, host);
    EXPECT_EQ(caller.State, QStringLiteral("OH"));
    EXPECT_EQ(caller.Section, QStringLiteral("OH"));
    EXPECT_TRUE(caller.ExchangeState.isEmpty());
}

// ---- the reply ----

TEST_F(PracticeTest, ReplyPartsByKind)
{
    host.usa = {QStringLiteral("W8XX")};
    caller.Call = QStringLiteral("W8XX");
    caller.State = QStringLiteral("OH");
    caller.ExchangeState = QStringLiteral("OHX");
    caller.Section = QStringLiteral("NLI");
    MultListNames = QStringLiteral("@AAAAAAA^@BB^@CCC^");
    struct Case
    {
        QString kind;
        std::deque<double> script;
        QString part;
    };
    const std::vector<Case> cases = {
        {"5NN", {}, "5NN"},
        {"Other text", {}, "Other text"},
        {"QRP MEM", {drawOf(3, 5), drawOf(2000, 4000)}, "3"},
        {"QRP MEM", {drawOf(3, 5), drawOf(2001, 4000)}, "3 2001"},
        {"Grid", {drawOf(1, 10), drawOf(7, 99)}, "EM07"},
        {"Year", {drawOf(10, 99), drawOf(49, 99), drawOf(50, 99)}, "50"},
        {"Time", {}, "0905"},
        {"Op/Class", {drawOf(2, 3), drawOf(4, 4)}, "2D"},
        {"RST Ant", {drawOf(10, 10)}, "5NN Wirl"},
        {"Name", {drawOf(3, 10)}, "Linda"},
        {"Power", {drawOf(3, 3)}, "K"},
        {"RAC", {}, "NLI"},
        {"Prefix", {}, "OH"},
        {"CQ Zone", {drawOf(40, 40)}, "40"},
        {"Pwr Yr", {drawOf(2, 3), drawOf(60, 99)}, "B 60"},
        // Draws above the list's three entries are repeated.
        {"County", {drawOf(15, 20), drawOf(19, 20), drawOf(2, 20)}, "BB^@C"},
        {"County", {drawOf(1, 20)}, "AAAAA"},
    };
    for (const Case& c : cases) {
        host.script = c.script;
        EXPECT_EQ(practice::replyPart(c.kind, 1, QString(), host), c.part) << c.kind.toStdString();
        EXPECT_TRUE(host.script.empty()) << c.kind.toStdString();
    }
    // A caller outside the USA and Canada sends "DX"; one without an 8 in
    // its call sends its exchange state.
    caller.Call = QStringLiteral("DL1AA");
    host.script = {drawOf(1, 20)};
    EXPECT_EQ(practice::replyPart(QStringLiteral("County"), 1, QString(), host), QStringLiteral("DX"));
    host.usa.insert(QStringLiteral("W1AA"));
    caller.Call = QStringLiteral("W1AA");
    host.script = {drawOf(1, 20)};
    EXPECT_EQ(practice::replyPart(QStringLiteral("County"), 1, QString(), host), QStringLiteral("OHX"));
    // The state typed in the slot's own column, when the entry screen shows.
    host.visible = true;
    host.columns[10] = QStringLiteral("MI");
    EXPECT_EQ(practice::replyPart(QStringLiteral("State"), 2, QString(), host), QStringLiteral("MI"));
    // Entity: the state for a typed USA call, spoken with the synthesiser.
    QsoCols[4] = QStringLiteral("W1AA");
    host.boxes = {Box::Synth};
    EXPECT_EQ(practice::replyPart(QStringLiteral("Entity"), 1, QString(), host), QStringLiteral("<OH>"));
}

TEST_F(PracticeTest, ReplyFramings)
{
    host.boxes = {Box::CwKeyer};
    OwnCall = QStringLiteral("K1ABC");
    FKeyMessage(4) = QStringLiteral("K1ABC");
    Practice1 = QStringLiteral("599");
    Practice2 = QStringLiteral("05");
    caller.Call = QStringLiteral("W1AW");
    struct Case
    {
        int f;
        QString typed;
        QString out;
    };
    const std::vector<Case> cases = {
        {2, "W1AW", "599 05"},        {1, "W1AW", "DE W1AW 599 05"}, {3, "W1AW", "QSL 599 05"},
        {4, "W1AW", "?"},             {7, "W1AW", "599 05"},         {12, "W1AW", "TU 599 05"},
        {2, "W1AX", "DE W1AW 599 05"}, {1, "W1AX", "DE W1AW 599 05"}, {11, "W1AW", "NR ?"},
    };
    for (const Case& c : cases) {
        host.keyed.clear();
        QsoCols[4] = c.typed;
        host.script = {drawOf(c.f, 12), drawOf(2, 9)};
        practice::reply(QString(), host);
        EXPECT_EQ(host.keyed, QStringLiteral(" ") + c.out) << c.f;
        EXPECT_FALSE(host.xmt);
    }
    EXPECT_EQ(PracticeState.NumberRequestPending, -1);
    // A false start: three characters, the error sign, then the whole text.
    host.keyed.clear();
    host.script = {drawOf(3, 12), drawOf(1, 9)};
    practice::reply(QString(), host);
    EXPECT_EQ(host.keyed, QStringLiteral(" QSLTEEEEEEEE QSL 599 05"));
}

TEST_F(PracticeTest, ReplyRepeatsAndQtcTexts)
{
    host.boxes = {Box::CwKeyer};
    Practice2 = QStringLiteral("Name");
    caller.Call = QStringLiteral("W1AW");
    QsoCols[4] = QStringLiteral("W1AW");
    host.script = {drawOf(5, 10), drawOf(2, 12), drawOf(2, 9)};
    practice::reply(QString(), host);
    EXPECT_EQ(ReplyParts[1], QStringLiteral("John"));
    // "NO" sends the same parts with a new framing.
    host.keyed.clear();
    host.script = {drawOf(12, 12), drawOf(2, 9)};
    practice::reply(QStringLiteral("NO"), host);
    EXPECT_EQ(host.keyed, QStringLiteral(" TU  JOHN"));
    // A QTC text replaces the framing, whatever the draw gave.
    host.keyed.clear();
    host.script = {drawOf(3, 12), drawOf(2, 9)};
    practice::reply(QStringLiteral("QTCQRV"), host);
    EXPECT_EQ(host.keyed, QStringLiteral(" QRV"));
    EXPECT_EQ(ReplyParts[1], QStringLiteral("John"));
    // Field Day: a typed call outside the USA gets "DX" as its second part, on a repeat too.
    host.contest = QStringLiteral("ARRL FIELD DAY");
    QsoCols[4] = QStringLiteral("DL1AA");
    caller.Call = QStringLiteral("DL1AA");
    host.keyed.clear();
    host.script = {drawOf(2, 12), drawOf(2, 9)};
    practice::reply(QStringLiteral("NO"), host);
    EXPECT_EQ(host.keyed, QStringLiteral(" DX"));
}

TEST_F(PracticeTest, ReplyRoutesAndQtcOffer)
{
    Practice1 = QStringLiteral("599");
    caller.Call = QStringLiteral("DL1AA");
    QsoCols[4] = QStringLiteral("DL1AA");
    host.call = QStringLiteral("DL1AA");
    // RTTY always frames with the caller's call and no "DE".
    host.boxes = {Box::Rtty, Box::CwKeyer};
    practice::reply(QString(), host);
    EXPECT_EQ(host.rtty, QStringList{QStringLiteral("DL1AA 599")});
    EXPECT_TRUE(host.events.contains(QStringLiteral("focusBack")));
    // The synthesiser gets the text; the WAE contest offers QTCs to a DX call.
    host.boxes = {Box::Synth, Box::Practice, Box::Qrn};
    host.contest = QStringLiteral("WAEDX CW");
    host.script = {drawOf(2, 12), drawOf(1, 4)};
    practice::reply(QString(), host);
    EXPECT_EQ(host.synth, QStringList{QStringLiteral("599 RX QTC")});
    EXPECT_EQ(QtcOffered, -1);
    EXPECT_TRUE(host.events.contains(QStringLiteral("makeSound")));
    // Held replies send nothing.
    EntryHoldFlags[0] = -1;
    practice::reply(QString(), host);
    EXPECT_EQ(host.synth.size(), 1);
}

TEST_F(PracticeTest, StoppedReplyLeavesTheIndicatorOn)
{
    host.boxes = {Box::CwKeyer};
    Practice1 = QStringLiteral("599");
    caller.Call = QStringLiteral("W1AW");
    QsoCols[4] = QStringLiteral("W1AW");
    host.stopAfter = 1;
    host.script = {drawOf(2, 12), drawOf(2, 9)};
    practice::reply(QString(), host);
    EXPECT_EQ(host.keyed, QStringLiteral(" 5"));
    EXPECT_EQ(StopSend, 0);
    EXPECT_TRUE(host.xmt);
}

} // namespace
