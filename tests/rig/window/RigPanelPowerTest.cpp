// The rig panel's power button, antenna and rig number buttons against rig
// simulators at the far end of socat pairs, and the client paths of the
// power, polling, noise reduction and narrow buttons on a loopback link.
#include "rig/RigSimulators.h"
#include "rig/RigTestSupport.h"

#include "controls/CandyButton.h"
#include "core/Kestrion.h"
#include "core/startup/StationSettings.h"
#include "platform/comms/CommPort.h"
#include "platform/comms/Socket.h"
#include "rig/window/RIGform.h"
#include "rig/cat/RigState.h"
#include "speech/SpeechState.h"
#include "ui/Dialogs.h"
#include "ui/Form.h"
#include "ui/Pause.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QPointer>
#include <QTimer>
#include <memory>

namespace {

// Two named pseudo-terminals joined by socat: the rig window opens one as
// rig port 2, the test reads the other.
class SocatRigTest : public rigtest::LoadedRigTest
{
protected:
    void SetUp() override
    {
        LoadedRigTest::SetUp();
        const QString socat = QStandardPaths::findExecutable(QStringLiteral("socat"));
        if (socat.isEmpty())
            GTEST_SKIP() << "socat is not installed";
        const QString ours = path(QStringLiteral("rig-end"));
        const QString theirs = path(QStringLiteral("far-end"));
        QByteArray log;
        ASSERT_TRUE(rigtest::startSocatPair(pair, socat, ours, theirs, log)) << log.toStdString();
        platform::CommPort::mapDevice(2, ours);
        far.setDevice(theirs);
        ASSERT_TRUE(far.open());
        rig->Rport->setText(QStringLiteral("2"));
        rig->Timer1->setEnabled(false); // the tests run the upkeep by hand
        RigWindowActivated = 1;
        Kestrion::CommandLine.clear();
    }
    void TearDown() override
    {
        far.close();
        if (rig)
            rig->MSComm1->close();
        platform::CommPort::clearMappings();
        if (pair.state() != QProcess::NotRunning) {
            pair.terminate();
            pair.waitForFinished(3000);
        }
        LoadedRigTest::TearDown();
    }
    void openRigPort()
    {
        rig->MSComm1->close();
        rig->MSComm1->setCommPort(2);
        ASSERT_TRUE(rig->MSComm1->open());
    }
    void useRig(const QString& name, const QString& family, const QString& memo5, QVariantMap more = {})
    {
        more[QStringLiteral("RigType")] = family;
        more[QStringLiteral("Memo5")] = memo5;
        addRig(name, more);
        RigDef.RigName = name;
        ASSERT_TRUE(rig->SetRig());
    }
    // What the far end heard: at least `count` bytes or 3 s, then what
    // follows at once.
    QByteArray heard(qsizetype count)
    {
        QByteArray got = far.input();
        QSignalSpy arrived(&far, &platform::CommPort::received);
        while (got.size() < count && arrived.wait(3000))
            got += far.input();
        arrived.wait(100);
        return got + far.input();
    }
    QProcess pair;
    platform::CommPort far;
};

// ---- power on and off ----

TEST_F(SocatRigTest, PowerOnSendsTheRigsStringAndStartsPolling)
{
    struct Case
    {
        const char* family;
        const char* memo5;
        const char* rigNumber;
        QByteArray sent;
        double pauses; // seconds of the whole power-on
        QStringList commands;
        int unansweredReadBacks = 0;
    };
    const Case cases[] = {
        // An Icom rig's string gets the address of rig 3 and goes as bytes.
        {"ICOM", "FEFE<ADDR>E01801FD/FEFE<ADDR>E01800FD", "3", QByteArray::fromHex("FEFE58E01801FD"), 10.5, {}},
        // Without the placeholder it still goes as bytes.
        {"Icom", "FEFE5AE01801FD/", "3", QByteArray::fromHex("FEFE5AE01801FD"), 10.5, {}},
        // Another family's string goes as written, with the 5 s pause only.
        {"Kenwood", "PS1;/PS0;", "3", "PS1;", 7.5, {}},
        // A Yaesu rig is asked for frequency and mode afterwards.
        {"Yaesu", "0000000F/", "1", "0000000F", 8, {"XGETFREQ", "XREADMODE"}},
        // No string: nothing sent and no pause for it; lamps and polling all
        // the same. The simulated rig, never switched on, answers none of the
        // slider read-back that ends the power-on: each request waits its
        // 0.6 s (at most five of them here).
        {"Kenwood", "", "3", "", 2.5, {}, 5},
    };
    int rigs = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.family) + " " + c.memo5);
        useRig(QStringLiteral("Rig%1").arg(++rigs), QString::fromLatin1(c.family), QString::fromLatin1(c.memo5),
               {{"Add3", "58"}});
        RigNumber = QString::fromLatin1(c.rigNumber);
        openRigPort();
        rig->Shape2->hide();
        rig->PollOn->hide();
        rig->Mode->setCaption(QStringLiteral("  USB"));
        rig->SentCommands.clear();
        PowerButtonUsed = false;
        const double before = ui::monotonicSeconds();
        rig->Command1_MouseDown(1, 0, 0, 0);
        const double took = ui::monotonicSeconds() - before;
        EXPECT_GE(took, c.pauses - 1e-9);
        EXPECT_LT(took, c.pauses + 1 + 0.6 * c.unansweredReadBacks);
        EXPECT_EQ(heard(c.sent.size()), c.sent);
        EXPECT_FALSE(rig->Shape2->isHidden());
        EXPECT_TRUE(lit(rig->Command1));
        EXPECT_TRUE(lit(rig->USB));
        EXPECT_FALSE(lit(rig->CW));
        EXPECT_FALSE(rig->PollOn->isHidden());
        EXPECT_EQ(rig->Label7[6]->Caption(), QStringLiteral("ALC"));
        EXPECT_EQ(rig->Label7[7]->Caption(), QStringLiteral("Auto"));
        EXPECT_EQ(rig->SentCommands, c.commands);
        EXPECT_FALSE(PowerSwitching);
        EXPECT_TRUE(PowerButtonUsed);
    }
    // Polling switched on before (or while) the rig comes on stays on.
    rig->Shape2->hide();
    ManualPowerOff = 0;
    ASSERT_FALSE(rig->PollOn->isHidden());
    rig->Command1_MouseDown(1, 0, 0, 0);
    EXPECT_FALSE(rig->Shape2->isHidden());
    EXPECT_FALSE(rig->PollOn->isHidden());
}

TEST_F(SocatRigTest, IcomRigAnswersThePowerOnFrameOfItsAddress)
{
    useRig(QStringLiteral("IC-706"), QStringLiteral("ICOM"), QStringLiteral("FEFE<ADDR>E01801FD/FEFE<ADDR>E01800FD"),
           {{"Add2", "48"}, {"Add3", "58"}});
    RigNumber = QStringLiteral("3");
    openRigPort();
    rig->Command1_MouseDown(1, 0, 0, 0);
    rigsim::IcomSimulator icom(0x58);
    icom.feed(heard(7));
    ASSERT_EQ(icom.commands.size(), 1);
    EXPECT_EQ(icom.functions.value("1801"), QByteArray("1"));
}

TEST_F(SocatRigTest, PowerOffHoldsRepliesOffAndClosesThePort)
{
    useRig(QStringLiteral("Kenny"), QStringLiteral("Kenwood"), QStringLiteral("PS1;/PS0;"));
    openRigPort();
    rig->Shape2->show();
    rig->Command1->setColorButtonUp(ole(ButtonOnColor));
    DisplaySchemeActive = 7;
    PowerOnReplySeen = 1;
    PowerButtonUsed = true;
    rig->Command1_MouseDown(1, 0, 0, 0);
    EXPECT_EQ(heard(4), QByteArray("PS0;"));
    EXPECT_TRUE(rig->Shape2->isHidden());
    EXPECT_FALSE(lit(rig->Command1));
    EXPECT_FALSE(rig->MSComm1->isOpen());
    EXPECT_EQ(DisplaySchemeActive, 0);
    EXPECT_EQ(QuietTicks, 40);
    EXPECT_EQ(PowerOnReplySeen, 0);
    EXPECT_FALSE(PowerSwitching);
    // The operator's switch-off holds for 148 ticks of the 100 ms timer.
    EXPECT_EQ(ManualPowerOff, 1);
    EXPECT_EQ(PowerOffHoldOff, 150);
    for (int tick = 1; tick <= 147; ++tick)
        rig->Timer1_Timer();
    EXPECT_EQ(ManualPowerOff, 1);
    rig->Timer1_Timer();
    EXPECT_EQ(ManualPowerOff, 0);
    // The counter counts while above 0: from 2 and from 1 one tick ends the hold.
    for (int16_t start : {2, 1}) {
        ManualPowerOff = 1;
        PowerOffHoldOff = start;
        rig->Timer1_Timer();
        EXPECT_EQ(ManualPowerOff, 0) << start;
        EXPECT_EQ(PowerOffHoldOff, start - 1);
    }
}

TEST_F(SocatRigTest, TheRigsPowerOnReplySwitchesThePanelOnOnce)
{
    useRig(QStringLiteral("Kenny"), QStringLiteral("Kenwood"), QStringLiteral("PS1;/PS0;"));
    openRigPort();
    AutoPowerDone = 1; // the reader's first-words press is not this one
    // The port's arrival runs the reader, which presses the power button.
    far.output("PS1;");
    QElapsedTimer waited;
    waited.start();
    while (rig->Shape2->isHidden() && waited.elapsed() < 3000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    EXPECT_FALSE(rig->Shape2->isHidden());
    EXPECT_EQ(heard(4), QByteArray("PS1;"));
    EXPECT_EQ(PowerOnReplySeen, 1);
    EXPECT_TRUE(PowerButtonUsed);
}

TEST_F(SocatRigTest, AWindowClosedDuringThePowerStepsLeavesNoSwitchingFlag)
{
    useRig(QStringLiteral("Kenny"), QStringLiteral("Kenwood"), QStringLiteral("PS1;/PS0;"));
    openRigPort();
    // The window goes while the first pause lets events run.
    bool switchingSeen = false;
    QTimer::singleShot(0, [&switchingSeen] {
        switchingSeen = PowerSwitching;
        ui::resetForms();
    });
    QPointer<RIGform> window(rig);
    rig->Command1_MouseDown(1, 0, 0, 0);
    rig = nullptr;
    EXPECT_TRUE(window.isNull());
    EXPECT_TRUE(switchingSeen);
    EXPECT_FALSE(PowerSwitching);
    EXPECT_FALSE(PowerButtonUsed);
}

TEST_F(SocatRigTest, RightClickReArmsTheStartupStringAndAClientWithoutLinkIsRefused)
{
    useRig(QStringLiteral("Kenny"), QStringLiteral("Kenwood"), QStringLiteral("PS1;/PS0;"));
    openRigPort();
    InitSent = 1;
    rig->Command1_MouseDown(2, 0, 0, 0);
    EXPECT_EQ(InitSent, 0);
    EXPECT_TRUE(rig->Shape2->isHidden());
    EXPECT_EQ(heard(0), QByteArray());

    // "I Am A Client" ticked with the link down: refused, nothing changes.
    rig->IAAC->setChecked(true);
    rig->Shape9->hide();
    PowerButtonUsed = false;
    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbOK);
    rig->Command1_MouseDown(1, 0, 0, 0);
    EXPECT_EQ(dialogs.prompts(),
              QStringList{"In Setup you have 'I AM A CLIENT' selected but you are not connected to a server"});
    EXPECT_TRUE(rig->Shape2->isHidden());
    EXPECT_FALSE(PowerButtonUsed);
}

// ---- antenna and rig number ----

TEST_F(SocatRigTest, AntennaStepsOverMissingTemplatesAndWritesTheRigPort)
{
    struct Case
    {
        const char* ant1;
        const char* ant3;
        bool hex;
        const char* rigNumber;
        QByteArray first;  // sent for antenna 3
        QByteArray second; // sent for antenna 1
    };
    const Case cases[] = {
        // The address of rig 3 put in, then as bytes.
        {"FEFE<ADDR>E01200FD", "FEFE<ADDR>E01202FD", true, "3", QByteArray::fromHex("FEFE58E01202FD"),
         QByteArray::fromHex("FEFE58E01200FD")},
        // Without the placeholder the template goes as written, even as hex.
        {"AN1;", "AN3;", true, "3", "AN3;", "AN1;"},
        // A rig number without an address puts nothing in.
        {"AN<ADDR>1;", " AN<ADDR>3; ", false, "9", "AN3;", "AN1;"},
    };
    int rigs = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ant3);
        useRig(QStringLiteral("Ant%1").arg(++rigs), QStringLiteral("Icom"), QString(),
               {{"Ant1", c.ant1}, {"Ant3", c.ant3}, {"Add3", "58"}, {"SendAsHEX", c.hex ? -1 : 0}});
        RigNumber = QString::fromLatin1(c.rigNumber);
        openRigPort();
        rig->Text7->setText(QStringLiteral("1"));
        rig->CandyButton3_Click();
        EXPECT_EQ(rig->Text7->text(), QStringLiteral("3"));
        EXPECT_EQ(heard(c.first.size()), c.first);
        rig->CandyButton3_Click();
        EXPECT_EQ(rig->Text7->text(), QStringLiteral("1"));
        EXPECT_EQ(heard(c.second.size()), c.second);
    }
    // A closed port is not written to; the number still steps and is spoken.
    SpeechOn = 1;
    rig->MSComm1->close();
    rig->CandyButton3_Click();
    EXPECT_EQ(rig->Text7->text(), QStringLiteral("3"));
    EXPECT_EQ(spoken(), QStringLiteral("Antenna Number = 3"));
}

TEST_F(SocatRigTest, RigNumberGoesRoundAndTextAddressesGoOutOnlyFromAStandAloneOpenPort)
{
    useRig(QStringLiteral("Multi"), QStringLiteral("Kenwood"), QString(),
           {{"Add1", "RN1;"}, {"Add2", "RN2;"}, {"Add3", "RN3;"}, {"Add4", "RN4;"}, {"Add5", "RN5;"},
            {"Add6", "RN6;"}, {"Add7", "RN7;"}});
    openRigPort();
    SpeechOn = 1;
    rig->Text8->setText(QStringLiteral("1"));
    QByteArray expected;
    for (const char* next : {"2", "3", "4", "5", "6", "7", "1"}) {
        rig->CandyButton4_Click();
        EXPECT_EQ(rig->Text8->text(), QString::fromLatin1(next));
        EXPECT_EQ(RigNumber, QString::fromLatin1(next));
        EXPECT_EQ(spoken(), QStringLiteral("Rig Number = ") + QString::fromLatin1(next));
        expected += QByteArray("RN") + next + ';';
    }
    EXPECT_EQ(heard(expected.size()), expected);
    EXPECT_TRUE(rig->SentCommands.isEmpty());
    // A client, a closed port or a number from the settings file sends nothing.
    ClientMode = 1;
    rig->CandyButton4_Click();
    ClientMode = 0;
    rig->Text8->setText(QStringLiteral("8"));
    rig->CandyButton4_Click();
    EXPECT_EQ(rig->Text8->text(), QStringLiteral("8"));
    EXPECT_EQ(RigNumber, QStringLiteral("8"));
    EXPECT_EQ(spoken(), QStringLiteral("Rig Number = 8"));
    rig->MSComm1->close();
    rig->Text8->setText(QStringLiteral("3"));
    rig->CandyButton4_Click();
    openRigPort();
    EXPECT_EQ(heard(0), QByteArray());

    // Bus addresses: the newly chosen rig is asked for the frequency of the
    // VFO in use.
    RigDef.Add[1] = QStringLiteral("58");
    rig->Shape29->hide();
    rig->CandyButton4_Click();
    EXPECT_EQ(rig->SentCommands, QStringList{"XGETFREQB"});
    EXPECT_EQ(PendingRequestTag, QStringLiteral("F"));
}

// ---- the client's link ----

class RigPanelLinkTest : public rigtest::LoadedRigTest
{
protected:
    void SetUp() override
    {
        LoadedRigTest::SetUp();
        ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
        rig->Winsock2->Connect(QStringLiteral("127.0.0.1"), server.serverPort());
        ASSERT_TRUE(rig->Winsock2->waitConnected(3000));
        ASSERT_TRUE(server.waitForNewConnection(3000));
        peer.reset(server.nextPendingConnection());
        rig->Shape9->show();
        ClientMode = 1;
        rig->ClientNoticeShown = true;
        Kestrion::CommandLine.clear();
    }
    QByteArray linkReceived(qsizetype count) { return rigtest::linkBytes(*peer, count); }
    QTcpServer server;
    std::unique_ptr<QTcpSocket> peer;
};

TEST_F(RigPanelLinkTest, PowerButtonOfAClientAsksItsServer)
{
    // Lamp off: the server is asked; nothing changes here.
    rig->Command1_MouseDown(1, 0, 0, 0);
    EXPECT_EQ(linkReceived(24), QByteArray("//Command1//^DIGITAL,0@@"));
    EXPECT_TRUE(rig->Shape2->isHidden());
    // Lamp on: switched off here and the server told.
    rig->Shape2->show();
    rig->Command1_MouseDown(1, 0, 0, 0);
    EXPECT_EQ(linkReceived(10), QByteArray("//ShutDown"));
    EXPECT_TRUE(rig->Shape2->isHidden());
    // A right press asks the server to start its rig afresh.
    rig->Command1_MouseDown(2, 0, 0, 0);
    EXPECT_EQ(linkReceived(12), QByteArray("//^RESET,1@@"));
    // A stand-alone window says nothing on the link.
    ClientMode = 0;
    rig->Command1_MouseDown(2, 0, 0, 0);
    EXPECT_EQ(linkReceived(0), QByteArray());
}

TEST_F(RigPanelLinkTest, FirstPressTellsTheClientWhereItConnects)
{
    rig->ClientNoticeShown = false;
    LinkHost = QStringLiteral("10.0.0.5");
    LinkPort = QStringLiteral("4532");
    RigDef.SONOFF[3] = QStringLiteral("AG1;/AG0;");
    RigDef.SONOFF[4] = QStringLiteral("X");
    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbOK);
    rig->Command1_MouseDown(1, 0, 0, 0);
    EXPECT_EQ(dialogs.prompts(), QStringList{"Remote IP is set to 10.0.0.5:4532 and setup is NOT set for FT2000RC in "
                                             "default settings"});
    EXPECT_TRUE(lit(rig->CandyButton1[23]));
    EXPECT_FALSE(rig->CandyButton1[24]->Enabled());
    // Once per load.
    rig->Command1_MouseDown(1, 0, 0, 0);
    EXPECT_EQ(dialogs.prompts().size(), 1);
}

TEST_F(RigPanelLinkTest, Ft2000rcClientSwitchesHereAndDrivesTheServer)
{
    RemoteServerMode = 1;
    rig->Command1_MouseDown(1, 0, 0, 0);
    EXPECT_FALSE(rig->Shape2->isHidden());
    EXPECT_EQ(linkReceived(9), QByteArray("A0:PS1;\r\n"));
    rig->Command1_MouseDown(1, 0, 0, 0);
    EXPECT_TRUE(rig->Shape2->isHidden());
    EXPECT_EQ(linkReceived(36), QByteArray("A0:PS0;\r\n").repeated(4));
}

TEST_F(RigPanelLinkTest, ControlsOfAClientSendTheirLinkMessages)
{
    // Polling.
    rig->Polling_Click();
    EXPECT_EQ(linkReceived(9), QByteArray("//Polling"));
    // Narrow: a client of its own server echoes instead of sending.
    rig->CandyButton1[13]->setColorButtonUp(ole(ButtonOffColor));
    rig->CandyButton1_MouseDown(13);
    rig->CandyButton1_MouseDown(13);
    EXPECT_EQ(linkReceived(25), QByteArray("//^NARON,0@@//^NAROFF,0@@"));
    EXPECT_EQ(rig->SentCommands.count(QStringLiteral("xMemo6")), 0);
    // Noise reduction reports its new colour.
    rig->Command42->setColorButtonUp(ole(ButtonOffColor));
    rig->Command42_Click();
    EXPECT_EQ(linkReceived(37), QByteArray("//SendDataxUSER8@@//Command42=65280@@"));
    // The remote streamer.
    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbOK);
    rig->ASR_Click();
    EXPECT_EQ(linkReceived(20), QByteArray("//^STARTSTREAMER,1@@"));
    // The antenna of an own server: the number, with no end mark.
    RigDef.ANT[3] = QStringLiteral("AN3;");
    rig->Text7->setText(QStringLiteral("2"));
    rig->CandyButton3_Click();
    EXPECT_EQ(linkReceived(6), QByteArray("//Ant3"));
    // An FT2000RC server gets its antenna command twice, a second apart;
    // narrow goes to the rig as a command.
    RemoteServerMode = 1;
    rig->Text7->setText(QStringLiteral("1"));
    RigDef.ANT[2] = QStringLiteral("AN2;");
    const double before = ui::monotonicSeconds();
    rig->CandyButton3_Click();
    EXPECT_GE(ui::monotonicSeconds() - before, 1.0 - 1e-9);
    EXPECT_EQ(linkReceived(20), QByteArray("A0:AN02;\r\nA0:AN02;\r\n"));
    rig->CandyButton1_MouseDown(13);
    EXPECT_EQ(rig->SentCommands.count(QStringLiteral("xMemo6")), 1);
    // Noise reduction says nothing to an FT2000RC server nor with the link lamp off.
    rig->Command42_Click();
    RemoteServerMode = 0;
    rig->Shape9->hide();
    rig->Command42_Click();
    EXPECT_EQ(linkReceived(0), QByteArray());
}

} // namespace
