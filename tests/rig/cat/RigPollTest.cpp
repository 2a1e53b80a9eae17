// The rig window's poll tick and cycle, its reply reader and its upkeep
// timer, under the fake clock; then each family's simulator on a
// pseudo-terminal with polling on, and hamlib's Kenwood emulation as peer.
#include "PtyPair.h"
#include "rig/RigSimulators.h"
#include "rig/RigTestSupport.h"

#include "controls/CandyButton.h"
#include "core/startup/StationSettings.h"
#include "entry/EntryNeighbours.h"
#include "platform/comms/CommPort.h"
#include "rig/cat/RigState.h"
#include "rig/scan/SendMailStuff.h"
#include "ui/Dialogs.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include "rig/scan/SMeter.h"
#include <QProgressBar>
#include <QSlider>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <memory>

namespace {

using rigtest::PumpClock;

// The fixture ties the rig window to one end of a pseudo-terminal, so a test can read what the
// program sends and write what a rig would reply. Nothing ticks by itself: a test calls
// RIGGMT_Change for the poll tick and Timer1_Timer for the upkeep.
class RigPollTest : public rigtest::RigWindowFolderTest
{
protected:
    void SetUp() override
    {
        RigWindowFolderTest::SetUp();
        ui::setClock(&pumpClock);
        // A fatal failure here ends SetUp and gtest skips the test body, so pty.path() is not used
        // with a pseudo-terminal that failed to open.
        ASSERT_TRUE(pty.ok());
        platform::CommPort::mapDevice(2, pty.path());
        rig = ui::form<RIGform>();
        rig->Timer1->setEnabled(false); // the tests run the upkeep by hand
        RigWindowActivated = 1;
        // The reader switched the panel on once already; its press of the
        // power button is tested with the button.
        AutoPowerDone = 1;
    }
    void TearDown() override
    {
        // The pump goes first: tests store lambdas in it that capture their locals by reference,
        // and those locals are gone once the test body has returned.
        pumpClock.pump = nullptr;
        platform::CommPort::clearMappings();
        RigWindowFolderTest::TearDown();
    }
    // Adds a rig definition, then selects it by the same name. The ASSERT only returns from this
    // helper, so a test carries on after a failed SetRig with the failure recorded.
    void useRig(const QString& name, QVariantMap first, QVariantMap second = {})
    {
        addRig(name, std::move(first), std::move(second));
        RigDef.RigName = name;
        ASSERT_TRUE(rig->SetRig());
    }
    // Port 2 here must match the number mapped to the pseudo-terminal in SetUp. The last read
    // throws away whatever opening the port sent, so later comparisons see just the bytes of the
    // step under test.
    void openPort()
    {
        rig->Rport->setText(QStringLiteral("2"));
        rig->MSComm1->close();
        rig->MSComm1->setCommPort(2);
        ASSERT_TRUE(rig->MSComm1->open());
        pty.readAvailable();
    }
    // A cycle sends XGETSMETER once, ahead of its other requests, so counting that command counts
    // the cycles.
    int polls() const { return static_cast<int>(rig->SentCommands.count(QStringLiteral("XGETSMETER"))); }
    // Lets the simulator answer and the program read, until `done` or 3 s.
    void settle(const std::function<bool()>& done, int maxMs = 3000)
    {
        QElapsedTimer waited;
        waited.start();
        while (!done() && waited.elapsed() < maxMs) {
            if (pumpClock.pump)
                pumpClock.pump();
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
        }
    }
    void setTimeOfDay(const QTime& t) { pumpClock.set(QDateTime(QDate(2024, 3, 1), t)); }

    PumpClock pumpClock{QDateTime(QDate(2024, 3, 1), QTime(12, 0)), 0.05};
    qvktest::PtyPair pty;
    RIGform* rig = nullptr;
};

// ---- the tick ----

TEST_F(RigPollTest, KnobReleaseHoldOffAndTuningDelayLetTheThirdTickPoll)
{
    RigDef.RigType = QStringLiteral("Kenwood");
    rig->PollOn->show();
    // Both hold-offs must swallow two ticks and let the third poll. A released knob starts its
    // countdown at 3, while the tuning delay starts at -2 and has to be back at 0.
    struct Case
    {
        bool knob;
        int16_t holdOff;
    } cases[] = {{true, 0}, {false, -2}};
    for (const Case& c : cases) {
        // Each case arms one hold-off and clears the other, so neither can hide a fault in its
        // partner.
        PollBusy = c.knob;
        PollBusyCountdown = c.knob ? 3 : 0;
        rig->PollHoldOff = c.holdOff;
        rig->SentCommands.clear();
        rig->RIGGMT_Change();
        rig->RIGGMT_Change();
        EXPECT_EQ(polls(), 0);
        rig->RIGGMT_Change();
        EXPECT_EQ(polls(), 1);
        EXPECT_FALSE(PollBusy);
        EXPECT_EQ(rig->PollHoldOff, 0);
    }
    // The lamp off: no poll, the hold-offs still count.
    rig->PollingOF();
    // PollingOF is a toggle: this call put the lamp out, and the same call at the end of the test
    // lights it again.
    EXPECT_TRUE(rig->PollOn->isHidden());
    ReplyHold = true;
    // A count of 2 holds replies for three ticks: it goes 2, 1, 0 with ReplyHold still set, and
    // the tick that finds it at 0 lifts the hold.
    ReplyHoldTicks = 2;
    const int before = polls();
    rig->RIGGMT_Change();
    EXPECT_EQ(ReplyHoldTicks, 1);
    rig->RIGGMT_Change();
    EXPECT_EQ(ReplyHoldTicks, 0);
    EXPECT_TRUE(ReplyHold);
    rig->RIGGMT_Change();
    EXPECT_FALSE(ReplyHold);
    EXPECT_EQ(polls(), before);
    rig->PollingOF();
    EXPECT_FALSE(rig->PollOn->isHidden());
    EXPECT_EQ(rig->Polling->ColorButtonUp(), static_cast<ColorMath::OleColor>(ButtonOnColor));
}

TEST_F(RigPollTest, AnFt2000rcClientPollsOnlyWithForcePolling)
{
    RigDef.RigType = QStringLiteral("Kenwood");
    rig->PollOn->show();
    ClientMode = 1;
    RemoteServerMode = 1;
    rig->RIGGMT_Change();
    EXPECT_EQ(polls(), 0);
    // Nothing else changes between the two ticks, so the poll that follows is down to ForcePoll
    // alone.
    ForcePoll = 1;
    rig->RIGGMT_Change();
    EXPECT_EQ(polls(), 1);
}

TEST_F(RigPollTest, ADroppedServerLinkIsReportedOnce)
{
    ClientMode = 1;
    rig->Shape9->show();
    rig->Shape2->show();
    DisplaySchemeActive = 5;
    ui::ScriptedDialogs dialogs;
    // One answer is queued for two ticks; the second tick must not ask again.
    dialogs.answer(1);
    rig->RIGGMT_Change();
    rig->RIGGMT_Change();
    EXPECT_EQ(dialogs.prompts(), QStringList{"Connection Lost with Server"});
    // The poll tick does not use this count up; Timer1_Timer does, so it still reads 40 after two
    // ticks.
    EXPECT_EQ(QuietTicks, 40);
    EXPECT_EQ(DisplaySchemeActive, 0);
    EXPECT_TRUE(rig->Shape9->isHidden());
    EXPECT_TRUE(rig->Shape2->isHidden());
    EXPECT_EQ(rig->CandyButton2->Caption(), "Connect");
}

// ---- the cycle of the other families ----

TEST_F(RigPollTest, ACycleDecodesWaitingBytesFirstAndStopsForTheKnob)
{
    useRig(QStringLiteral("Yaesu 817"), {{"RigType", "Yaesu"}, {"SendAsHEX", -1}, {"GetFreq", "0000000003[1-8]10"},
                                         {"GetSMeter", "00000000E7[5-4]8"}, {"ReadMode", "0000000003[9-2]10"}});
    openPort();
    GetDataBusy = 1; // keep the port event from reading first
    pty.write(QByteArray::fromHex("01"));
    settle([&] { return rig->MSComm1->inBufferCount() > 0; });
    rig->SentCommands.clear();
    // The reader is marked busy and a byte is waiting, so this cycle can neither read nor ask.
    rig->PollRig(QStringLiteral(" 1"));
    EXPECT_TRUE(rig->SentCommands.isEmpty());
    GetDataBusy = 0;
    // The reader is free now, but the waiting byte takes up this cycle, and the requests are left
    // for a later one.
    rig->PollRig(QStringLiteral(" 1"));
    EXPECT_TRUE(rig->SentCommands.isEmpty());

    rig->TuneButtonHeld = true;
    rig->PollRig(QStringLiteral(" 1"));
    EXPECT_TRUE(rig->SentCommands.isEmpty());
    // This is the same -2 that makes the tick wait until its third call, so a held tune button
    // delays polling beyond its release.
    EXPECT_EQ(rig->PollHoldOff, -2);
    rig->TuneButtonHeld = false;
    // The cycle ends by showing the band plan of the dial.
    DisplaySchemeActive = 1;
    // A placeholder the cycle has to replace. The test checks just that the text changed, not what
    // the band plan says.
    rig->MsgArea->setText(QStringLiteral("stale"));
    rig->PollRig(QStringLiteral(" 1"));
    // The cycle runs although PollHoldOff was left at -2: the tick honours that hold-off, a direct
    // call of PollRig does not.
    EXPECT_EQ(rig->SentCommands, (QStringList{"XGETSMETER", "XREADMODE", "XGETFREQ"}));
    EXPECT_NE(rig->MsgArea->text(), QStringLiteral("stale"));
}

// ---- the reader ----

TEST_F(RigPollTest, TheReaderIsNotEnteredTwiceAndAlwaysReleasesItsGuard)
{
    useRig(QStringLiteral("Kenny"), {{"RigType", "Kenwood"}, {"SetFreq", "FA<FREQ11>;"}});
    openPort();
    // A call while one runs returns at once and touches nothing.
    GetDataBusy = 1;
    // The eleven digits are Hz and the dial shows kHz, so 00014025000 must read 14025.00.
    pty.write("FA00014025000;");
    settle([&] { return rig->MSComm1->inBufferCount() > 0; });
    rig->GetData(QString());
    EXPECT_EQ(rig->FreqDisp->text(), "14000.00");
    // The guard belongs to the call that is running. If a refused call cleared it, the next one
    // could enter the reader halfway through a reply.
    EXPECT_EQ(GetDataBusy, 1);
    GetDataBusy = 0;
    // The dial's change runs inside the reader: a call from there returns at
    // once, and the dial was written as the rig's own report.
    int nestedBusy = -1;
    // The -1 start values tell a slot that did not run from one that saw 0.
    int fromRig = -1;
    QObject::connect(rig->FreqDisp, &QLineEdit::textChanged, rig, [&] {
        fromRig = rig->DialFromRig ? 1 : 0;
        nestedBusy = GetDataBusy;
        rig->GetData(QString());
    });
    rig->GetData(QString());
    EXPECT_EQ(rig->FreqDisp->text(), "14025.00");
    EXPECT_EQ(nestedBusy, 1);
    EXPECT_EQ(fromRig, 1);
    EXPECT_FALSE(rig->DialFromRig);
    EXPECT_EQ(GetDataBusy, 0);
    // Nothing waiting, or a hold: the guard is released too.
    rig->GetData(QString());
    EXPECT_EQ(GetDataBusy, 0);
    ReplyHold = true;
    // The guard is taken by hand while the bytes arrive, so that the explicit GetData below meets
    // them under the hold, and not the port's own event.
    GetDataBusy = 1;
    pty.write("FA00007000000;");
    settle([&] { return rig->MSComm1->inBufferCount() > 0; });
    GetDataBusy = 0;
    rig->GetData(QString());
    EXPECT_EQ(rig->FreqDisp->text(), "14025.00");
    EXPECT_EQ(GetDataBusy, 0);
}

TEST_F(RigPollTest, OneCallReadsAtMostTheCapAndLeavesTheRest)
{
    useRig(QStringLiteral("Kenny"), {{"RigType", "Kenwood"}, {"SetFreq", "FA<FREQ11>;"}});
    openPort();
    // A rig that keeps talking without a ";": the call ends at the cap.
    GetDataBusy = 1;
    // With no ";" in the data a Kenwood reply has no end, so the reader cannot stop at a complete
    // one.
    pty.write(QByteArray(64, 'x'));
    settle([&] { return rig->MSComm1->inBufferCount() > 0; });
    // The pump supplies 64 more bytes each time it is called, so the input does not dry up while
    // the reader waits. It is taken away again as soon as the call returns.
    pumpClock.pump = [&] { pty.write(QByteArray(64, 'x')); };
    const double before = ui::monotonicSeconds();
    GetDataBusy = 0;
    rig->GetData(QString());
    pumpClock.pump = nullptr;
    // The extra 0.1 s allows for the last wait running slightly past the cap.
    EXPECT_LE(ui::monotonicSeconds() - before, RIGform::MaxReplySeconds + 0.1);
    EXPECT_EQ(GetDataBusy, 0);
}

// ---- the upkeep ----

TEST_F(RigPollTest, StartupStringGoesOutOncePerConnection)
{
    // The trailing XX has no ";" and must not be sent. NR1; matches the "on" half of User8's pair,
    // so sending it also marks that key as on.
    useRig(QStringLiteral("Kenny"), {{"RigType", "Kenwood"}, {"US7", "AI0;NR1;XX"}, {"User8", "NR1;/NR0;"}},
           {{"Function3", "NR1;"}});
    openPort();
    rig->Shape2->show();
    const double before = ui::monotonicSeconds();
    rig->Timer1_Timer();
    EXPECT_EQ(pty.readAvailable(), "AI0;NR1;");
    // Two commands need at least 0.2 s between them on the clock; the 1e-9 absorbs floating-point
    // rounding.
    EXPECT_GE(ui::monotonicSeconds() - before, 0.2 - 1e-9);
    EXPECT_TRUE(UserKeyOn[8]);
    EXPECT_FALSE(FnKeyOn[3]); // its template has no on/off pair
    // The string has gone out for this connection, so a second tick sends nothing. Setting
    // InitSent back to 0 below makes it due again.
    rig->Timer1_Timer();
    EXPECT_EQ(pty.readAvailable(), "");
    // Near midnight only the first command goes out.
    InitSent = 0;
    setTimeOfDay(QTime(0, 0, 10));
    rig->Timer1_Timer();
    EXPECT_EQ(pty.readAvailable(), "AI0;");
}

TEST_F(RigPollTest, BinaryStartupStringsGoOutInFiveByteCommands)
{
    // Ten hex digits make one five-byte command. The 25 digits of the first case give two
    // commands, and the five left over are dropped. With RevData the bytes of a command are
    // reversed, so 01 02 03 04 05 goes out as 05 04 03 02 01.
    struct Case
    {
        bool revData;
        const char* us7;
        QByteArray sent;
    } cases[] = {{false, "0000000001000000000200000", QByteArray::fromHex("00000000010000000002")},
                 {true, "0102030405", QByteArray::fromHex("0504030201")}};
    int n = 0;
    for (const Case& c : cases) {
        // Each case gets its own rig name, so the second definition cannot be mistaken for the
        // first.
        const QString name = QStringLiteral("Yaesu%1").arg(++n);
        useRig(name, {{"RigType", "Yaesu"}, {"SendAsHEX", -1}, {"RevData", c.revData ? -1 : 0}, {"US7", c.us7}});
        openPort();
        rig->Shape2->show();
        InitSent = 0;
        rig->Timer1_Timer();
        EXPECT_EQ(pty.readAvailable(), c.sent);
    }
}

TEST_F(RigPollTest, FtDxRigsAreKeptTalkingOnceASecond)
{
    // Only the name is set, without SetRig: this part of the upkeep goes by RigName.
    RigDef.RigName = QStringLiteral("FT-DX5000");
    openPort();
    rig->Shape2->show();
    for (int i = 0; i < 10; ++i)
        rig->Timer1_Timer();
    EXPECT_EQ(pty.readAvailable(), "PS;FR0;BI1;SD0300;AN0;RM1;PS;SM0;");
    // With these three settings the next ten ticks leave out FR0;BI1;SD0300;AN0; and end with RM2;
    // where the first round ended with SM0;.
    rig->PowerOnTicks = 200;
    rig->XmitDot1->show();
    MeterNumber = QStringLiteral("2");
    for (int i = 0; i < 10; ++i)
        rig->Timer1_Timer();
    EXPECT_EQ(pty.readAvailable(), "PS;RM1;PS;RM2;");
}

TEST_F(RigPollTest, HoldOffsOfTheUpkeep)
{
    // One tick is run per case. The boundary lies between 4, which keeps ManualPowerOff set, and
    // 3, which already clears it.
    struct Case
    {
        int16_t holdOff;
        int16_t manualAfter;
    } cases[] = {{4, 1}, {3, 0}, {2, 0}, {1, 0}};
    for (const Case& c : cases) {
        PowerOffHoldOff = c.holdOff;
        ManualPowerOff = 1;
        rig->Timer1_Timer();
        EXPECT_EQ(ManualPowerOff, c.manualAfter) << c.holdOff;
    }
    rig->KnobDirection = 2;
    rig->KnobIdleTicks = 0;
    // The direction survives three idle ticks and is cleared by the fourth.
    for (int i = 0; i < 3; ++i)
        rig->Timer1_Timer();
    EXPECT_EQ(rig->KnobDirection, 2);
    rig->Timer1_Timer();
    EXPECT_EQ(rig->KnobDirection, 0);
    QuietTicks = 2;
    rig->Timer1_Timer();
    EXPECT_EQ(QuietTicks, 1);
}

TEST_F(RigPollTest, ASignalSendsOneAlertUntilItHasGone)
{
    // The stub returns a default result in place of sending, so no mail leaves the test.
    SendMailStuff::Transport = [](const platform::mail::Message&) { return platform::mail::Result{}; };
    SetScanF* scan = ui::form<SetScanF>();
    scan->Show();
    scan->Slider1->setValue(30);
    scan->Slider2->setValue(1);
    scan->SendAlert->setValue(1);
    VuOn = -1;
    int peak = 80;
    // The level is read through a reference, so assigning `peak` changes what the next tick
    // measures.
    rig->levelPeak = [&] { return peak; };
    for (int i = 0; i < 10; ++i)
        rig->Timer1_Timer();
    EXPECT_EQ(scan->AlertsSent, 1);
    EXPECT_EQ(scan->ProgressBar1->value(), 80);
    // One quiet tick is enough to arm the alert again; without it the ten loud ticks above gave a
    // single mail.
    peak = 10;
    rig->Timer1_Timer();
    peak = 80;
    rig->Timer1_Timer();
    EXPECT_EQ(scan->AlertsSent, 2);
    // A threshold of 10 needs more than 89.
    scan->Slider1->setValue(10);
    // The level drops first so that the alert is armed. The missing third mail is then due to the
    // threshold and not to an alert already sent.
    peak = 10;
    rig->Timer1_Timer();
    peak = 80;
    rig->Timer1_Timer();
    EXPECT_EQ(scan->AlertsSent, 2);
}

TEST_F(RigPollTest, TheScanStepsThroughItsRange)
{
    SetScanF* scan = ui::form<SetScanF>();
    scan->Show();
    scan->Command4->setText(QStringLiteral("Stop"));
    BandScan.ScanStart = 14000;
    BandScan.ScanEnd = 14010;
    BandScan.ScanStep = 5;
    // The scan steps on from this text, so the first tick shows 14005 and not the start itself.
    rig->ScanFreqText = QStringLiteral("14000");
    QStringList visited;
    for (int i = 0; i < 3; ++i) {
        rig->Timer1_Timer();
        visited << rig->FreqDisp->text();
    }
    // The end frequency is still visited. The next step would be 14015, past the end, so the scan
    // returns to its start.
    EXPECT_EQ(visited, (QStringList{"14005.00", "14010.00", "14000.00"}));
}

// Writes down each request instead of acting on it. The comma expressions append to `done` first
// and then return true, so each call counts as a success.
struct RecordingDesktop : RIGform::Desktop
{
    bool display = true;
    QStringList done;
    bool hasDisplay() override { return display; }
    bool activateWindow(const QString& title) override { return done << "activate " + title, true; }
    bool typeKeys(const QString& keys) override { return done << keys, true; }
};

TEST_F(RigPollTest, CwSkimmerIsToldTheDialOnceAfterAChange)
{
    RecordingDesktop desk;
    rig->desktop = &desk;
    SkimmerHeader = QStringLiteral("CW Skimmer");
    rig->FreqDisp->setText(QStringLiteral("14025.5"));
    rig->SkimmerUpdatePending = true;
    // Twelve ticks outlast the delay after a dial change. The list below holds a single round, so
    // the ticks left over do not send it again.
    for (int i = 0; i < 12; ++i)
        rig->Timer1_Timer();
    // In SendKeys notation % is Alt and ~ is Enter. The dial's 14025.5 is typed with two decimals.
    EXPECT_EQ(desk.done, (QStringList{"activate CW Skimmer", "%C", "T", "14025.50", "~"}));
    EXPECT_EQ(rig->SkimmerLastFreq, "14025.50");
    // Without a display it says so once.
    desk.display = false;
    desk.done.clear();
    ui::ScriptedDialogs dialogs;
    dialogs.answer(1);
    for (const char* f : {"7000", "7001"}) {
        rig->FreqDisp->setText(QLatin1String(f));
        rig->SkimmerUpdatePending = true;
        // Restarts the delay so that the second frequency gets the same full wait as the first.
        rig->SkimmerDelayTicks = 0;
        for (int i = 0; i < 12; ++i)
            rig->Timer1_Timer();
    }
    EXPECT_EQ(dialogs.prompts().size(), 1);
    EXPECT_TRUE(desk.done.isEmpty());
}

// ---- each family's simulator, polling on ----

struct FamilyCase
{
    const char* name;
    QVariantMap first;
    QVariantMap second;
    std::function<std::unique_ptr<rigsim::RigSimulator>()> make;
    int modeCode;        // the simulator's code for USB
    const char* modeCaption;
    uint64_t tuneTo;     // Hz
    const char* dial;
};

// The parameter is an index into the table of familyCase, not the case itself.
class RigFamilyPollTest : public RigPollTest, public ::testing::WithParamInterface<int>
{
};

const FamilyCase& familyCase(int i)
{
    // Built on first use and kept, so the returned reference stays valid. An index outside the
    // table is not checked. The ICOM address must agree in three places: Add1, the commands and
    // the simulator's 0x58.
    static const FamilyCase cases[] = {
        {"TS-2000",
         {{"RigType", "Kenwood"}, {"SetFreq", "FA<FREQ11>;"}, {"GetFreq", "FA;"}, {"GetSMeter", "SM0;"}, {"ReadMode", "IF;"}},
         {},
         [] { return std::make_unique<rigsim::KenwoodSimulator>(); },
         2, " USB", 144300000, "144300.00"},
        {"FT-817",
         {{"RigType", "Yaesu"}, {"SendAsHEX", -1}, {"GetFreq", "0000000003[1-8]10"}, {"GetSMeter", "00000000E7[5-4]8"},
          {"ReadMode", "0000000003[9-2]10"}, {"USB", "0100000007"}, {"LSB", "0000000007"}},
         {},
         [] { return std::make_unique<rigsim::YaesuSimulator>(); },
         1, " USB", 144300000, "144300.00"},
        {"IC-706MKIIG",
         {{"RigType", "ICOM"}, {"SendAsHEX", -1}, {"Add1", "58"}, {"GetFreq", "FEFE58E003FD"}, {"ReadMode", "FEFE58E004FD"},
          {"GetSMeter", "FEFE58E01502FD"}, {"USB", "FEFE58E0060101FD"}, {"LSB", "FEFE58E0060001FD"}},
         {},
         [] { return std::make_unique<rigsim::IcomSimulator>(0x58); },
         1, " USB", 144300000, "144300.00"},
        {"TT-538",
         {{"RigType", "Ten-Tec"}, {"SendAsHEX", -1}, {"GetFreq", "3F410D"}, {"ReadMode", "3F4D0D"}, {"GetSMeter", "3F530D"}},
         {},
         [] { return std::make_unique<rigsim::TenTecSimulator>(); },
         1, " USB", 21074000, "21074.00"},
    };
    return cases[i];
}

TEST_P(RigFamilyPollTest, ThePanelFollowsTheRigWithinTwoTicks)
{
    const FamilyCase& c = familyCase(GetParam());
    SCOPED_TRACE(c.name);
    useRig(QLatin1String(c.name), c.first, c.second);
    RigNumber = QStringLiteral("1");
    openPort();
    std::unique_ptr<rigsim::RigSimulator> sim = c.make();
    // The pump plays the rig's end of the cable: it takes what the program has sent without
    // waiting, feeds it to the simulator and writes the answer back.
    pumpClock.pump = [&] {
        const QByteArray got = pty.read(1 << 16, 0);
        if (!got.isEmpty())
            pty.write(sim->feed(got));
    };
    rig->PollOn->show();
    rig->Shape2->show();
    // The condition stays false, so each tick is followed by a full 400 ms in which the replies
    // arrive before the next poll.
    auto tick = [&] {
        rig->RIGGMT_Change();
        settle([] { return false; }, 400);
    };
    const int gaugeBefore = rig->Gauge1->value();
    sim->vfoA = c.tuneTo;
    sim->mode = c.modeCode;
    sim->sMeter = 9;
    tick();
    tick();
    EXPECT_EQ(rig->FreqDisp->text(), QLatin1String(c.dial));
    EXPECT_EQ(rig->Mode->Caption(), QLatin1String(c.modeCaption));
    EXPECT_NE(rig->Gauge1->value(), gaugeBefore);
    const int gauge = rig->Gauge1->value();
    // The second round moves the rig by itself, down in both level and frequency, to show that the
    // panel follows changes and not just its first reading.
    sim->sMeter = 3;
    sim->vfoA = 7025000;
    tick();
    tick();
    EXPECT_EQ(rig->FreqDisp->text(), "7025.00");
    EXPECT_LT(rig->Gauge1->value(), gauge);
    EXPECT_EQ(GetDataBusy, 0);
}

// Range leaves out its upper bound, so this runs indexes 0 to 3. A new row in the table needs a
// higher bound to be tested.
INSTANTIATE_TEST_SUITE_P(Families, RigFamilyPollTest, ::testing::Range(0, 4));

// ---- hamlib's Kenwood emulation as the peer ----

TEST_F(RigPollTest, HamlibsKenwoodEmulationStoresAndAnswersTheFrequency)
{
    if (QStandardPaths::findExecutable(QStringLiteral("rigctlcom")).isEmpty() ||
        QStandardPaths::findExecutable(QStringLiteral("socat")).isEmpty())
        GTEST_SKIP() << "rigctlcom (libhamlib-utils) or socat is not installed";
    QTemporaryDir dir;
    const QString ours = dir.filePath("ours");
    const QString theirs = dir.filePath("theirs");
    QProcess link;
    // socat joins two pseudo-terminals back to back: what the program writes to `ours`, rigctlcom
    // reads from `theirs`, and the other way round.
    link.start(QStringLiteral("socat"), {"pty,raw,echo=0,link=" + ours, "pty,raw,echo=0,link=" + theirs});
    QElapsedTimer waited;
    waited.start();
    // waitForFinished serves as a 20 ms pause between looks at the file system.
    while (!(QFile::exists(ours) && QFile::exists(theirs)) && waited.elapsed() < 5000)
        link.waitForFinished(20);
    ASSERT_TRUE(QFile::exists(theirs));
    QProcess hamlib;
    // Model 1 is hamlib's dummy rig, which remembers the frequency it is given, so no radio is
    // needed.
    hamlib.start(QStringLiteral("rigctlcom"), {"-m", "1", "-R", theirs, "-S", "9600"});
    ASSERT_TRUE(hamlib.waitForStarted());
    // Port 2 is already mapped to the fixture's own pseudo-terminal, so the peer gets port 3.
    platform::CommPort::mapDevice(3, ours);
    useRig(QStringLiteral("Kenny"), {{"RigType", "Kenwood"}, {"SetFreq", "FA<FREQ11>;"}, {"GetFreq", "FA;"}});
    rig->Rport->setText(QStringLiteral("3"));
    rig->MSComm1->close();
    rig->MSComm1->setCommPort(3);
    ASSERT_TRUE(rig->MSComm1->open());
    // rigctlcom empties its port when it opens it: ask until it answers.
    for (int i = 0; i < 25 && rig->FreqDisp->text() == QLatin1String("14000.00"); ++i) {
        // Up to 25 tries of 200 ms each. A dial that has left its starting 14000.00 is the sign
        // that an answer came.
        rig->SendData(QStringLiteral("XGETFREQ"));
        settle([&] { return rig->FreqDisp->text() != QLatin1String("14000.00"); }, 200);
    }
    // 1296000.00 kHz is 1296000000 Hz, ten digits, so it also tests the padding to eleven.
    for (const char* dial : {"144300.00", "1296000.00"}) {
        SCOPED_TRACE(dial);
        rig->FreqDisp->setText(QLatin1String(dial));
        rig->SendFreq();
        // Gives the set command time to reach the peer before the frequency is asked for again.
        settle([] { return false; }, 300);
        // A marker on the dial, written as a reply is so that it tunes nothing.
        FreqFromRig = 1;
        // The marker differs from both test frequencies, so the right value can only come back
        // through the peer's reply.
        rig->FreqDisp->setText(QStringLiteral("7000.00"));
        FreqFromRig = 0;
        rig->SendData(QStringLiteral("XGETFREQ"));
        settle([&] { return rig->FreqDisp->text() != QLatin1String("7000.00"); });
        // Compared as numbers, so the way the dial writes its digits does not matter.
        EXPECT_DOUBLE_EQ(rig->FreqDisp->text().toDouble(), QString::fromLatin1(dial).toDouble());
    }
    // The program lets go of its port before the peers are stopped, and each process is waited for
    // so that none is still running when its QProcess is destroyed.
    rig->MSComm1->close();
    hamlib.kill();
    hamlib.waitForFinished();
    link.kill();
    link.waitForFinished();
}

} // namespace
