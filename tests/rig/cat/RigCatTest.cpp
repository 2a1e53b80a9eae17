// The rig window's CAT commands on a pseudo-terminal standing for the rig:
// the command choice and its panel effects, the guards, the pacing of
// two-part commands, the frequency commands and the emulated-rig answers,
// the link forwards on a loopback server, and a slow port that only ever
// carries the newest frequency.
#include "PtyPair.h"
#include "rig/RigSimulators.h"
#include "rig/RigTestSupport.h"

#include "controls/CandyButton.h"
#include "controls/SLD60MDL.h"
#include "core/Kestrion.h"
#include "core/startup/StartupState.h"
#include "core/startup/StationSettings.h"
#include "platform/comms/CommPort.h"
#include "platform/Convert.h"
#include "platform/comms/Socket.h"
#include "rig/cat/RigState.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <cctype>
#include <cmath>
#include <functional>
#include <memory>

namespace {

// Writes the dial as the rig's own reply does, so that only the command a
// test sends reaches the rig.
void dialOnly(RIGform* rig, const QString& text)
{
    FreqFromRig = kTrue;
    rig->FreqDisp->setText(text);
    FreqFromRig = kFalse;
}

class RigCatTest : public rigtest::RigWindowFolderTest
{
protected:
    void SetUp() override
    {
        RigWindowFolderTest::SetUp();
        ASSERT_TRUE(pty.ok());
        platform::CommPort::mapDevice(2, pty.path());
        rig = ui::form<RIGform>();
        RigWindowActivated = 1;
    }
    void TearDown() override
    {
        platform::CommPort::clearMappings();
        RigWindowFolderTest::TearDown();
    }
    // Makes a rig of the test current: its rigsetup and rigsetup1 rows.
    void useRig(const QString& name, QVariantMap first, QVariantMap second = {})
    {
        addRig(name, std::move(first), std::move(second));
        RigDef.RigName = name;
        ASSERT_TRUE(rig->SetRig());
    }
    void openPort(const QString& settings = QStringLiteral("9600,N,8,1"))
    {
        rig->Rport->setText(QStringLiteral("2"));
        rig->MSComm1->close();
        rig->MSComm1->setCommPort(2);
        rig->MSComm1->setSettings(settings);
        ASSERT_TRUE(rig->MSComm1->open());
        pty.readAvailable();
    }
    QByteArray sent() { return pty.readAvailable(); }
    // What the rig receives once `count` bytes came, letting events run (a
    // frequency command may wait for the port to carry the one before).
    QByteArray received(qsizetype count)
    {
        QByteArray got;
        QElapsedTimer waited;
        waited.start();
        while (got.size() < count && waited.elapsed() < 3000) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
            got += pty.readAvailable();
        }
        return got + pty.readAvailable();
    }
    // Seconds the program's clock moved while the command ran.
    template <class F> double timed(F&& f)
    {
        const double before = ui::monotonicSeconds();
        f();
        return ui::monotonicSeconds() - before;
    }
    void setTimeOfDay(const QTime& t) { clock.set(QDateTime(QDate(2024, 3, 1), t)); }

    qvktest::PtyPair pty;
    RIGform* rig = nullptr;
};

TEST_F(RigCatTest, NamesChooseTheirTemplatesAndTheFillerSetsTheAnswerAwaited)
{
    useRig(QStringLiteral("Kenny"), {{"RigType", "Kenwood"}, {"GetFreq", "FA;[3-11]14"}, {"LSB", "MD1;"},
                                     {"AGC3", "GT 002;"}, {"Band", "BX1;/BX0;"}},
           {{"SLIDER6", "AG0<AFGAIN>;"}});
    openPort();
    SLD60MDL::Sliders[6].Value = 45.6f;
    SLD60MDL::Sliders[6].Max = 255;
    struct Case
    {
        const char* name;
        const char* sent;
        const char* expected;
    };
    const Case cases[] = {
        {"XGETFREQ", "FA;", "F"},     {"xGetFreq", "", ""},    {"XLSB", "MD1;", ""},
        {"xlsb", "", ""},             {"AGCFAST", "GT 002;", ""}, {"agcfast", "", ""},
        {"XAFGAIN", "AG0045;", ""},   {"xBand", "BX1;", ""},   {"xBand", "BX0;", ""},
        {"XBAND", "", ""},            {"MANSTRING", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectedReply = QStringLiteral("Q");
        rig->SendData(QLatin1String(c.name));
        EXPECT_EQ(sent(), QByteArray(c.sent));
        EXPECT_EQ(ExpectedReply, QLatin1String(c.expected));
    }
    // The operator's own command: blanks dropped, the buffer emptied first.
    ManualCommand = QStringLiteral("FA 1;");
    RcvBuffer = QStringLiteral("old");
    rig->SendData(QStringLiteral("ManString"));
    EXPECT_EQ(sent(), QByteArray("FA1;"));
    EXPECT_TRUE(RcvBuffer.isEmpty());
}

TEST_F(RigCatTest, NothingIsDoneWithoutARigPortOrBeforeActivation)
{
    useRig(QStringLiteral("Tenny"), {{"RigType", "Ten-Tec"}, {"GetFreq", "3F410D"}, {"SendAsHEX", -1}});
    openPort();
    RcvBuffer = QStringLiteral("AB");
    TenTecReplyText = QStringLiteral("CD");
    PendingRequestTag = QStringLiteral("S");
    rig->Rport->setText(QStringLiteral("0"));
    rig->SendData(QStringLiteral("XGETFREQ"));
    rig->SendData(QStringLiteral("FOO"));
    EXPECT_EQ(RcvBuffer, QStringLiteral("AB"));
    EXPECT_EQ(TenTecReplyText, QStringLiteral("CD"));
    EXPECT_EQ(PendingRequestTag, QStringLiteral("S"));

    rig->Rport->setText(QStringLiteral("2"));
    RigWindowActivated = 0;
    rig->SendData(QStringLiteral("XGETFREQ"));
    EXPECT_EQ(PendingRequestTag, QStringLiteral("S"));
    EXPECT_TRUE(sent().isEmpty());

    // Active: the bytes go out, and a Ten-Tec rig's buffers are emptied
    // after every call, an unknown name included.
    RigWindowActivated = 1;
    rig->SendData(QStringLiteral("XGETFREQ"));
    EXPECT_EQ(sent(), QByteArray::fromHex("3F410D"));
    EXPECT_EQ(PendingRequestTag, QStringLiteral("F"));
    RcvBuffer = QStringLiteral("AB");
    TenTecReplyText = QStringLiteral("CD");
    rig->SendData(QStringLiteral("FOO"));
    EXPECT_TRUE(RcvBuffer.isEmpty());
    EXPECT_TRUE(TenTecReplyText.isEmpty());
}

TEST_F(RigCatTest, ByteRigsGetHexTextAsBytesAndTheStatusRequestItsTag)
{
    useRig(QStringLiteral("Icky"), {{"RigType", "Icom"}, {"GetFreq", "FEFE<ADDR>E003FD"}, {"LSB", "FEFE<ADDR>E017FD"},
                                    {"SendAsHEX", -1}, {"Add1", "94"}, {"Add2", "88"}});
    openPort();
    RigNumber = QStringLiteral("1");
    rig->SendData(QStringLiteral("XGETFREQ"));
    EXPECT_EQ(sent(), QByteArray::fromHex("FEFE94E003FD"));
    rig->SendData(QStringLiteral("XLSB"));
    EXPECT_EQ(PendingRequestTag, QStringLiteral("STAT"));
    // Rig number 2: its own address, and no status tag for that text.
    RigNumber = QStringLiteral("2");
    PendingRequestTag.clear();
    rig->SendData(QStringLiteral("XLSB"));
    EXPECT_EQ(sent(), QByteArray::fromHex("FEFE94E017FD") + QByteArray::fromHex("FEFE88E017FD"));
    EXPECT_TRUE(PendingRequestTag.isEmpty());
}

TEST_F(RigCatTest, TwoPartsArePacedHalfASecondExceptNearMidnight)
{
    useRig(QStringLiteral("Kenny"), {{"RigType", "Kenwood"}, {"USRF1", "FR0;+FT1;"}});
    openPort();
    EXPECT_GE(timed([&] { rig->SendData(QStringLiteral("XUSRF1")); }), 1.0);
    EXPECT_EQ(sent(), QByteArray("FR0;FT1;"));
    setTimeOfDay(QTime(0, 0, 10));
    EXPECT_EQ(timed([&] { rig->SendData(QStringLiteral("XUSRF1")); }), 0.0);
    EXPECT_EQ(sent(), QByteArray("FR0;FT1;"));
}

TEST_F(RigCatTest, AnFtDxVfoSwapAsksForTheInformationAndMovesTheDialToVfoB)
{
    useRig(QStringLiteral("FT-DX10"), {{"RigType", "Yaesu"}, {"VFOB", "SV;"}});
    openPort();
    setTimeOfDay(QTime(0, 0, 10));
    rig->Show();
    dialOnly(rig, QStringLiteral("14025.00"));
    rig->VFOBText->setText(QStringLiteral("7000.00"));
    rig->Shape30->show();
    rig->SendData(QStringLiteral("XVFOB"));
    EXPECT_EQ(sent(), QByteArray("SV;IF;"));
    EXPECT_EQ(rig->VFOBText->text(), QStringLiteral("14025.00"));
    EXPECT_TRUE(rig->Shape29->isVisible());
    EXPECT_FALSE(rig->Shape30->isVisible());
}

TEST_F(RigCatTest, SliderOnOffButtonsKeepTheirStateInTheirFace)
{
    useRig(QStringLiteral("Kenny"), {{"RigType", "Kenwood"}}, {{"S1ONOFF", "NB1;/NB0;"}, {"S2ONOFF", "NR;"}});
    openPort();
    rig->Show();
    CandyButton* b = rig->CandyButton1[21];
    b->setColorButtonUp(static_cast<ColorMath::OleColor>(ButtonOffColor));
    rig->SendData(QStringLiteral("XSLONOFF1"));
    EXPECT_EQ(sent(), QByteArray("NB1;"));
    EXPECT_EQ(static_cast<double>(b->ColorButtonUp()), ButtonOnColor);
    EXPECT_FALSE(rig->Picture10[1]->isVisible());
    rig->SendData(QStringLiteral("XSLONOFF1"));
    EXPECT_EQ(sent(), QByteArray("NB0;"));
    EXPECT_EQ(static_cast<double>(b->ColorButtonUp()), ButtonOffColor);
    EXPECT_TRUE(rig->Picture10[1]->isVisible());
    EXPECT_EQ(rig->LampReports, QStringList({QStringLiteral("//~CandyButton1(21),%1@@").arg(qint64(ButtonOnColor)),
                                             QStringLiteral("//~CandyButton1(21),%1@@").arg(qint64(ButtonOffColor))}));
    // One form: the same text every time, the button untouched.
    rig->SendData(QStringLiteral("XSLONOFF2"));
    rig->SendData(QStringLiteral("XSLONOFF2"));
    EXPECT_EQ(sent(), QByteArray("NR;NR;"));
    EXPECT_EQ(rig->LampReports.size(), 2);
    rig->SendData(QStringLiteral("xslonoff1"));
    EXPECT_TRUE(sent().isEmpty());
}

TEST_F(RigCatTest, FunctionKeysFlipSendTheirValueAndRewriteRequests)
{
    useRig(QStringLiteral("Kenny"), {{"RigType", "Kenwood"}, {"F3Desc", "get freq"}},
           {{"Function1", "AB1;/AB0;"}, {"Function2", "AB<F2VAL>;"}, {"Function3", "FA;[3-11]14"}});
    openPort();
    for (const char* expected : {"AB1;", "AB0;", "AB1;"}) {
        rig->SendData(QStringLiteral("XFN1"));
        EXPECT_EQ(sent(), QByteArray(expected));
    }
    EXPECT_TRUE(FnKeyOn[1]);
    EXPECT_EQ(static_cast<double>(rig->Command2->ColorButtonUp()), ButtonOnColor);

    // A value placeholder with an empty box: the operator is told, nothing goes.
    {
        ui::ScriptedDialogs dialogs;
        dialogs.answer(ui::vbOK);
        rig->SendData(QStringLiteral("XFN2"));
        EXPECT_EQ(dialogs.prompts(),
                  QStringList("Value not set. Right click on button and enter the value to be sent"));
        EXPECT_TRUE(sent().isEmpty());
    }
    rig->Text5[1]->setText(QStringLiteral("12"));
    rig->SendData(QStringLiteral("XFN2"));
    EXPECT_EQ(sent(), QByteArray("AB12;"));

    // A key described as a frequency request becomes one.
    PendingRequestTag.clear();
    ExpectedReply.clear();
    rig->SendData(QStringLiteral("XFN3"));
    EXPECT_EQ(sent(), QByteArray("FA;"));
    EXPECT_EQ(PendingRequestTag, QStringLiteral("F"));
    EXPECT_EQ(ExpectedReply, QStringLiteral("F"));
}

TEST_F(RigCatTest, SplitTransmitShowsVfoBOnTheDialWithoutTuning)
{
    useRig(QStringLiteral("Kenny"), {{"RigType", "Kenwood"}, {"Alpha", "TX;"}, {"Bravo", "RX;"}, {"SetFreq", "FA<FREQ11>;"}});
    openPort();
    rig->Show();
    rig->Command21->setColorButtonUp(static_cast<ColorMath::OleColor>(ButtonOnColor));
    dialOnly(rig, QStringLiteral("14000.00"));
    rig->VFOBText->setText(QStringLiteral("14025.00"));
    struct Case
    {
        const char* name;
        const char* dial;
        const char* sent;
    };
    for (const Case& c : {Case{"XAL", "14025.00", "TX;"}, Case{"XBR", "14000.00", "RX;"},
                          Case{"XSETALPHA", "14025.00", "TX;"}, Case{"XSETBRAVO", "14000.00", "RX;"}}) {
        SCOPED_TRACE(c.name);
        rig->SendData(QLatin1String(c.name));
        EXPECT_EQ(rig->FreqDisp->text(), QLatin1String(c.dial));
        EXPECT_EQ(sent(), QByteArray(c.sent));
    }
    EXPECT_FALSE(rig->XmitDot1->isVisible());

    // Practice: neither text nor swap. (The main window is registered
    // without its start-up.)
    auto main = std::make_unique<Kestrion>();
    ui::detail::add(typeid(Kestrion), main.get());
    main->Practice->blockSignals(true); // the tick alone, not the practice run
    main->Practice->setValue(1);
    for (const char* name : {"XAL", "XSETALPHA"}) {
        rig->SendData(QLatin1String(name));
        EXPECT_EQ(rig->FreqDisp->text(), QStringLiteral("14000.00"));
        EXPECT_FALSE(rig->XmitDot1->isVisible());
    }
    EXPECT_TRUE(sent().isEmpty());
}

TEST_F(RigCatTest, StoredFunctionKeysGoOutAgainAtTheirFrequency)
{
    useRig(QStringLiteral("Kenny"), {{"RigType", "Kenwood"}}, {{"Function2", "AB2;"}, {"Function7", "AB7;"}});
    addRow(QStringLiteral("rigfn"), {{"RigName", "Kenny"}, {"Freq", "14025.50"}, {"FNP2", -1}, {"FNP7", -1}});
    openPort();
    dialOnly(rig, QStringLiteral("14025.50"));
    rig->SentCommands.clear();
    EXPECT_GE(timed([&] { rig->GetFN(); }), 0.1);
    EXPECT_EQ(rig->SentCommands, QStringList({"XFN2", "XFN7"}));
    EXPECT_EQ(sent(), QByteArray("AB2;AB7;"));
}

TEST_F(RigCatTest, FrequencyCommandsFollowTheDialAndTheLinkTags)
{
    useRig(QStringLiteral("Kenny"), {{"RigType", "Kenwood"}, {"SetFreq", "FA <FREQ11>;"}, {"Meter7", "FB<FREQ11>;"}});
    openPort();
    rig->Show();
    rig->Shape29->show();
    struct Case
    {
        const char* dial;
        bool vfoBLamp;
        bool tag2;
        const char* text;
        const char* sent;
    };
    const Case cases[] = {
        {"14025.50", false, false, "", "FA00014025500;"},
        {"14025.50", true, false, "", "FB00014025500;"},
        {"1240000.00", false, false, "", "FA01240000000;"},
        {"14025.50", false, true, "14025.50", "FB00014027500;"},
        {"", false, false, "", ""},
        {"abc", false, false, "", ""},
        {"-14025", false, false, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dial);
        dialOnly(rig, QLatin1String(c.dial));
        rig->Shape30->setVisible(c.vfoBLamp);
        LinkFreqTag2 = c.tag2;
        rig->SendFreq(QLatin1String(c.text));
        EXPECT_EQ(received(static_cast<qsizetype>(strlen(c.sent))), QByteArray(c.sent));
        EXPECT_FALSE(LinkFreqTag2 && *c.sent);
    }
    // The stored template lost its blanks.
    EXPECT_EQ(RigDef.SetFreq, QStringLiteral("FA<FREQ11>;"));
}

TEST_F(RigCatTest, EmulatedRigPortAnswersWithTheDial)
{
    qvktest::PtyPair emulated;
    ASSERT_TRUE(emulated.ok());
    useRig(QStringLiteral("Icky"), {{"RigType", "Icom"}, {"RevData", -1}, {"SendAsHEX", -1}});
    rig->MSComm2->setDevice(emulated.path());
    ASSERT_TRUE(rig->MSComm2->open());
    EmulatedPortOn = 1;
    EmulatedPortReady = true;
    EmulatedRigPortNumber = 7;
    dialOnly(rig, QStringLiteral("14025.50"));
    struct Case
    {
        const char* query;
        const char* answer;
    };
    const Case cases[] = {{"FA", "FA00014025500;"},
                          {"FB", "FB00014025500;"},
                          {"IF", "IF000140255000001+0000000000030000000;"},
                          {"AI", "IF000140255000001+0000000000030000000;"},
                          {"PS", ""},
                          {"fa", ""}};
    for (const Case& c : cases) {
        rig->SendFreqx(QLatin1String(c.query));
        EXPECT_EQ(emulated.read(static_cast<int>(strlen(c.answer)), 300), QByteArray(c.answer)) << c.query;
    }
    for (int16_t number : {int16_t(0), int16_t(19)}) {
        EmulatedRigPortNumber = number;
        rig->SendFreqx(QStringLiteral("FA"));
        EXPECT_TRUE(emulated.readAvailable().isEmpty());
    }
}

TEST_F(RigCatTest, ASlowPortCarriesOnlyTheNewestFrequency)
{
    useRig(QStringLiteral("Kenny"), {{"RigType", "Kenwood"}, {"SetFreq", "FA<FREQ11>;"}});
    openPort(QStringLiteral("1200,N,8,1"));
    // The knob turns faster than 1200 baud carries 14 characters (117 ms).
    for (const char* dial : {"14000.00", "14000.01", "14000.02", "14000.03", "14000.04"}) {
        dialOnly(rig, QLatin1String(dial));
        rig->SendFreq();
    }
    EXPECT_EQ(received(28), QByteArray("FA00014000000;FA00014000040;"));
}

// ---- the remote link ----

class RigLinkTest : public RigCatTest
{
protected:
    void SetUp() override
    {
        RigCatTest::SetUp();
        ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
        rig->Winsock2->Connect(QStringLiteral("127.0.0.1"), server.serverPort());
        ASSERT_TRUE(rig->Winsock2->waitConnected(3000));
        ASSERT_TRUE(server.waitForNewConnection(3000));
        peer = server.nextPendingConnection();
        rig->Show();
        rig->Shape9->show();
        ClientMode = 1;
    }
    QByteArray linkReceived(int count) { return rigtest::linkBytes(*peer, count); }
    QTcpServer server;
    QTcpSocket* peer = nullptr;
};

TEST_F(RigLinkTest, AClientForwardsTheNameWithItsEcho)
{
    rig->Shape23->show();
    SLD60MDL::Sliders[6].Value = 12.5f;
    struct Case
    {
        const char* name;
        const char* text;
    };
    const Case cases[] = {{"XRIT", "//^XRIT,1@@//SendDataXRIT@@"},
                          {"XAFGAIN", "//SliderSlider(6)*12.5@@//SendDataXAFGAIN@@"},
                          {"FOO", "//SendDataFOO@@"}};
    for (const Case& c : cases) {
        rig->SendData(QLatin1String(c.name));
        EXPECT_EQ(linkReceived(static_cast<int>(strlen(c.text))), QByteArray(c.text)) << c.name;
    }
    // A keying request goes to the server's rig window.
    CwCalibration = 1200;
    rig->SendChar1(25, 65, 700, 1, 0);
    EXPECT_EQ(linkReceived(31), QByteArray("//SendChar125,65,700,1,0,1200@@"));
    rig->SendFreqb(QStringLiteral("7025.00"));
    EXPECT_EQ(linkReceived(21), QByteArray("//SENDFREQ7025.00,2@@"));
    // Before activation the forward still goes; with the link lamp out nothing does.
    RigWindowActivated = 0;
    rig->SendData(QStringLiteral("XLSB"));
    EXPECT_EQ(linkReceived(16), QByteArray("//SendDataXLSB@@"));
    rig->Shape9->hide();
    rig->SendData(QStringLiteral("XRIT"));
    EXPECT_TRUE(linkReceived(0).isEmpty());
}

TEST_F(RigLinkTest, AnFt2000rcClientBuildsLocallyAndSendsPieces)
{
    RemoteServerMode = 1;
    useRig(QStringLiteral("Kenny"), {{"RigType", "Kenwood"}, {"LSB", "FA14250000;TX0;"}, {"USB", "TX1;"},
                                     {"SetFreq", "FA<FREQ11>;"}});
    openPort();
    rig->Rport->setText(QStringLiteral("2"));
    rig->SendData(QStringLiteral("XLSB"));
    EXPECT_EQ(linkReceived(25), QByteArray("A0:FA14250000;\r\nA0:MX0;\r\n"));
    SliderPressed = 1;
    rig->SendData(QStringLiteral("XUSB"));
    EXPECT_EQ(linkReceived(18), QByteArray("A0:MX1;\r\nA0:MX1;\r\n"));
    SliderPressed = 0;
    dialOnly(rig, QStringLiteral("14025.50"));
    rig->SendFreq();
    EXPECT_EQ(linkReceived(19), QByteArray("A0:FA00014025500;\r\n"));
    // The rig port is not used.
    EXPECT_TRUE(sent().isEmpty());
}

} // namespace

// ---- hamlib's rigctl as the independent peer ----

namespace {

class RigHamlibTest : public RigCatTest
{
protected:
    void SetUp() override
    {
        if (QStandardPaths::findExecutable(QStringLiteral("rigctl")).isEmpty())
            GTEST_SKIP() << "hamlib's rigctl (libhamlib-utils) is not installed";
        RigCatTest::SetUp();
        // The shipped rig definitions.
        QFile::remove(path(QStringLiteral("RIGSETUP.MDB")));
        ASSERT_TRUE(QFile::copy(QStringLiteral(QVK_DATA_DIR "/RIGSETUP.MDB"), path(QStringLiteral("RIGSETUP.MDB"))));
        RigNumber = QStringLiteral("1");
    }
    // Runs rigctl on the rig line with the simulator answering; its output.
    QString runRigctl(rigsim::RigSimulator& sim, int model, const QStringList& args)
    {
        rig->MSComm1->close(); // the line is rigctl's while it runs
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QStringLiteral("rigctl"), QStringList{"-m", QString::number(model), "-r", pty.path()} + args);
        if (!p.waitForStarted(5000))
            return QStringLiteral("<not started>");
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 20000) {
            const QByteArray in = pty.read(1 << 16, 10);
            if (!in.isEmpty())
                pty.write(sim.feed(in));
            if (p.state() == QProcess::NotRunning || p.waitForFinished(1))
                break;
        }
        sim.feed(pty.readAvailable());
        return QString::fromLatin1(p.readAll());
    }
    // What the rig window writes for the dial on the shipped definition.
    QByteArray builderCommand(const QString& rigName, const QString& dial, qsizetype size)
    {
        RigDef.RigName = rigName;
        EXPECT_TRUE(rig->SetRig());
        openPort();
        rig->Shape29->show();
        dialOnly(rig, dial);
        rig->SendFreq();
        return received(size);
    }
};

struct PeerCase
{
    const char* rig;
    int model;
    std::function<std::unique_ptr<rigsim::RigSimulator>()> simulator;
    std::function<bool(const QByteArray&)> isSetFrequency;
    QStringList dials;
    bool peerLeavesOffCr;
};

std::vector<PeerCase> peerCases()
{
    return {
        {"TS-2000", 2014, [] { return std::make_unique<rigsim::KenwoodSimulator>(); },
         [](const QByteArray& c) { return c.startsWith("FA") && c.size() > 3; }, {"14025.50", "144200.50"}, false},
        {"FT-817", 1020, [] { return std::make_unique<rigsim::YaesuSimulator>(); },
         [](const QByteArray& c) { return c.size() == 5 && c[4] == '\x01'; }, {"14025.50", "144200.50"}, false},
        {"IC-706MKIIG", 3011, [] { return std::make_unique<rigsim::IcomSimulator>(0x58); },
         [](const QByteArray& c) { return c.size() > 5 && c[4] == '\x05'; }, {"14025.50", "144200.50"}, false},
        {"TT-538 Jupiter", 16002, [] { return std::make_unique<rigsim::TenTecSimulator>(); },
         [](const QByteArray& c) { return c.startsWith("*A"); }, {"14025.50"}, true},
    };
}

TEST_F(RigHamlibTest, TheBuildersFrequencyCommandIsHamlibsForEveryFamily)
{
    for (const PeerCase& c : peerCases()) {
        for (const QString& dial : c.dials) {
            SCOPED_TRACE(std::string(c.rig) + " " + dial.toStdString());
            auto sim = c.simulator();
            const auto hz = static_cast<qulonglong>(std::llround(conv::Val(dial) * 1000));
            const QString output = runRigctl(*sim, c.model, {QStringLiteral("F"), QString::number(hz)});
            QByteArray peer;
            for (const QByteArray& cmd : sim->commands)
                if (c.isSetFrequency(cmd))
                    peer = cmd;
            ASSERT_FALSE(peer.isEmpty()) << output.toStdString();
            EXPECT_EQ(sim->vfoA, hz);
            // The maker's reference closes the Ten-Tec command with CR; hamlib leaves it off.
            QByteArray ours = builderCommand(QLatin1String(c.rig), dial, peer.size() + (c.peerLeavesOffCr ? 1 : 0));
            if (c.peerLeavesOffCr) {
                EXPECT_TRUE(ours.endsWith('\r'));
                ours.chop(1);
            }
            EXPECT_EQ(ours.toHex(' '), peer.toHex(' '));
        }
    }
}

TEST_F(RigHamlibTest, RigctlReadsEverySimulatorsFrequency)
{
    for (const PeerCase& c : peerCases()) {
        SCOPED_TRACE(c.rig);
        auto sim = c.simulator();
        sim->vfoA = 7012340;
        EXPECT_EQ(runRigctl(*sim, c.model, {QStringLiteral("f")}).trimmed(), QStringLiteral("7012340"));
    }
}

// ---- every shipped rig against hamlib: frequency, mode and transmit ----

// hamlib's rigctl on the rig line in its interactive form: one command at a
// time, with the simulator answering; what the rig got for each.
class RigctlSession
{
public:
    RigctlSession(qvktest::PtyPair& pty, rigsim::RigSimulator& sim) : pty_(pty), sim_(sim) {}
    ~RigctlSession()
    {
        p_.kill();
        p_.waitForFinished();
    }
    bool start(int model)
    {
        p_.setProcessChannelMode(QProcess::MergedChannels);
        p_.start(QStringLiteral("rigctl"), {QStringLiteral("-m"), QString::number(model), QStringLiteral("-r"), pty_.path()});
        return p_.waitForStarted(5000) && waitPrompt(1);
    }
    // The commands the rig got while rigctl ran one command.
    QList<QByteArray> run(const QByteArray& command)
    {
        const qsizetype from = sim_.commands.size();
        p_.write(command + '\n');
        waitPrompt(++prompts_ + 1);
        return sim_.commands.mid(from);
    }
    QString output() const { return QString::fromLatin1(out_); }

private:
    bool waitPrompt(int count)
    {
        QElapsedTimer waited;
        waited.start();
        while (out_.count("Rig command:") < count && waited.elapsed() < 20000 && p_.state() != QProcess::NotRunning) {
            const QByteArray in = pty_.read(1 << 16, 5);
            if (!in.isEmpty())
                pty_.write(sim_.feed(in));
            p_.waitForReadyRead(1);
            out_ += p_.readAll();
        }
        return out_.count("Rig command:") >= count;
    }
    qvktest::PtyPair& pty_;
    rigsim::RigSimulator& sim_;
    QProcess p_;
    QByteArray out_;
    int prompts_ = 0;
};

enum class Cat { Kenwood, YaesuText, Icom };

// The commands of a stretch of line bytes: ";"-ended texts, or CI-V frames.
QList<QByteArray> commandsOf(const QByteArray& bytes, Cat cat)
{
    QList<QByteArray> out;
    const char end = cat == Cat::Icom ? '\xFD' : ';';
    qsizetype from = 0;
    for (qsizetype at = bytes.indexOf(end); at >= 0; at = bytes.indexOf(end, from)) {
        out << bytes.mid(from, at - from + 1);
        from = at + 1;
    }
    return out;
}

// What a command does, as far as these tests ask.
enum class CommandKind { Frequency, Mode, Transmit, Other };
CommandKind kindOf(const QByteArray& c, Cat cat)
{
    if (cat == Cat::Icom) {
        if (c.size() < 6)
            return CommandKind::Other;
        const auto cmd = static_cast<uint8_t>(c[4]);
        const QByteArray data = c.mid(5, c.size() - 6);
        if (cmd == 0x05 || (cmd == 0x25 && data.size() == 6))
            return CommandKind::Frequency;
        if ((cmd == 0x06 && !data.isEmpty()) || (cmd == 0x26 && data.size() == 4) ||
            (cmd == 0x1A && data.size() == 3 && data[0] == '\x06'))
            return CommandKind::Mode;
        if (cmd == 0x1C && data.size() == 2 && data[0] == '\0')
            return CommandKind::Transmit;
        return CommandKind::Other;
    }
    const bool yaesu = cat == Cat::YaesuText;
    if (c.startsWith("FA") && c.size() > 3)
        return CommandKind::Frequency;
    if (yaesu ? (c.startsWith("MD0") && c.size() == 5)
              : ((c.startsWith("MD") && !c.startsWith("MD$") && c.size() > 3) ||
                 ((c.startsWith("DA") || c.startsWith("DT")) && c.size() > 3)))
        return CommandKind::Mode;
    if (yaesu ? (c == "TX1;" || c == "TX0;") : (c == "TX;" || c == "RX;"))
        return CommandKind::Transmit;
    return CommandKind::Other;
}

QList<QByteArray> only(const QList<QByteArray>& commands, CommandKind kind, Cat cat)
{
    QList<QByteArray> out;
    for (const QByteArray& c : commands)
        if (kindOf(c, cat) == kind)
            out << c;
    return out;
}

struct ShippedRig
{
    const char* rig;
    int model; // hamlib's
    Cat cat;
    std::function<std::unique_ptr<rigsim::RigSimulator>()> make;
    uint64_t startHz; // where the stand-in starts, on one of the rig's bands
    const char* dial; // a frequency hamlib and the program send
    int startMode;    // a mode the stand-in starts in, none of those set
    // hamlib's name of the mode the panel's digital mode ("RTTY") selects:
    // the rig's data mode, or its RTTY on a rig without one.
    const char* digital = "PKTUSB";
};

std::vector<ShippedRig> shippedRigs()
{
    // The identity and option answers hamlib asks of an Elecraft rig when it
    // opens it.
    const QMap<QByteArray, QByteArray> elecraft{{"K2", "K22"},      {"K3", "K31"},      {"OM", "OM APXSHLFRDB--"},
                                                {"RVM", "RVM05.67"}, {"TQ", "TQ0"},       {"MD$", "MD$2"},
                                                {"BW$", "BW$0270"}};
    auto kenwood = [](const char* id, QMap<QByteArray, QByteArray> canned = {}) {
        return [id, canned] { return std::make_unique<rigsim::KenwoodSimulator>(QByteArray(id), canned); };
    };
    auto yaesu = [](const char* id) { return [id] { return std::make_unique<rigsim::YaesuTextSimulator>(QByteArray(id)); }; };
    auto icom = [](uint8_t address) { return [address] { return std::make_unique<rigsim::IcomSimulator>(address, false); }; };
    return {
        {"TS-2000", 2014, Cat::Kenwood, kenwood("019"), 14000000, "14025.50", 4, "RTTY"},
        {"TS-590SG", 2037, Cat::Kenwood, kenwood("021"), 14000000, "14074.00", 4},
        {"TS-890S", 2041, Cat::Kenwood, kenwood("024"), 14000000, "7012.30", 4},
        {"K3", 2029, Cat::Kenwood, kenwood("017", elecraft), 14000000, "21025.00", 4},
        {"K4", 2047, Cat::Kenwood, kenwood("017", elecraft), 14000000, "28074.00", 4},
        {"FT-991A", 1035, Cat::YaesuText, yaesu("0570"), 14000000, "144174.00", 4},
        {"FTDX10", 1042, Cat::YaesuText, yaesu("0761"), 14000000, "14074.00", 4},
        {"FT-710", 1049, Cat::YaesuText, yaesu("0800"), 14000000, "50313.00", 4},
        {"FTDX101D", 1040, Cat::YaesuText, yaesu("0681"), 14000000, "3573.00", 4},
        {"FTDX101MP", 1044, Cat::YaesuText, yaesu("0682"), 14000000, "10136.00", 4},
        {"IC-7300", 3073, Cat::Icom, icom(0x94), 14000000, "14074.00", 5},
        {"IC-7610", 3078, Cat::Icom, icom(0x98), 14000000, "1840.00", 5},
        {"IC-705", 3085, Cat::Icom, icom(0xA4), 14000000, "432065.00", 5},
        {"IC-9700", 3081, Cat::Icom, icom(0xA2), 144100000, "144174.00", 5},
    };
}

class ShippedRigHamlibTest : public RigHamlibTest, public ::testing::WithParamInterface<ShippedRig>
{
};

TEST_P(ShippedRigHamlibTest, SendsHamlibsFrequencyModeAndTransmitCommands)
{
    const ShippedRig& r = GetParam();
    // hamlib's mode names and the panel's mode commands that mean them.
    const std::pair<const char*, const char*> modes[] = {
        {"USB", "XUSB"}, {"LSB", "XLSB"}, {"CW", "XCWW"}, {r.digital, "XRTTY"}};
    const auto hz = static_cast<qulonglong>(std::llround(conv::Val(QLatin1String(r.dial)) * 1000));
    // hamlib first: one session, one command at a time.
    auto sim = r.make();
    sim->vfoA = r.startHz;
    sim->mode = r.startMode;
    QList<QByteArray> peerFrequency;
    struct Step
    {
        int modeBefore;
        bool dataBefore;
        QList<QByteArray> commands;
        int modeAfter;
        bool dataAfter;
    };
    std::vector<Step> peerModes;
    QList<QByteArray> peerKey, peerRelease;
    {
        rig->MSComm1->close(); // the line is rigctl's while it runs
        RigctlSession hamlib(pty, *sim);
        ASSERT_TRUE(hamlib.start(r.model)) << hamlib.output().toStdString();
        peerFrequency = only(hamlib.run("F " + QByteArray::number(hz)), CommandKind::Frequency, r.cat);
        EXPECT_EQ(sim->vfoA, hz);
        for (const auto& [name, command] : modes) {
            Step step{sim->mode, sim->dataMode, {}, 0, false};
            step.commands = only(hamlib.run(QByteArray("M ") + name + " 0"), CommandKind::Mode, r.cat);
            step.modeAfter = sim->mode;
            step.dataAfter = sim->dataMode;
            peerModes.push_back(step);
        }
        peerKey = only(hamlib.run("T 1"), CommandKind::Transmit, r.cat);
        EXPECT_TRUE(sim->transmitting);
        peerRelease = only(hamlib.run("T 0"), CommandKind::Transmit, r.cat);
        EXPECT_FALSE(sim->transmitting) << hamlib.output().toStdString();
    }
    ASSERT_EQ(peerFrequency.size(), 1);
    ASSERT_EQ(peerKey.size(), 1);
    ASSERT_EQ(peerRelease.size(), 1);

    // The program with the shipped definition: the same bytes.
    QByteArray ours = builderCommand(QLatin1String(r.rig), QLatin1String(r.dial), peerFrequency.front().size());
    EXPECT_EQ(ours.toHex(' '), peerFrequency.front().toHex(' '));
    auto sent = [this](const QString& command) {
        rig->SendData(command);
        QCoreApplication::processEvents();
        return pty.read(1 << 16, 30);
    };
    for (size_t i = 0; i < std::size(modes); ++i) {
        SCOPED_TRACE(modes[i].first);
        const Step& peer = peerModes[i];
        ASSERT_FALSE(peer.commands.isEmpty());
        const QByteArray bytes = sent(QLatin1String(modes[i].second));
        const QList<QByteArray> mine = commandsOf(bytes, r.cat);
        for (const QByteArray& c : peer.commands)
            EXPECT_TRUE(mine.contains(c)) << c.toHex(' ').toStdString() << " not in " << bytes.toHex(' ').toStdString();
        // The rig ends in the mode hamlib leaves it in.
        auto stand = r.make();
        stand->mode = peer.modeBefore;
        stand->dataMode = peer.dataBefore;
        stand->feed(bytes);
        EXPECT_EQ(stand->mode, peer.modeAfter);
        EXPECT_EQ(stand->dataMode, peer.dataAfter);
    }
    EXPECT_EQ(sent(QStringLiteral("XSETALPHA")).toHex(' '), peerKey.front().toHex(' '));
    EXPECT_EQ(sent(QStringLiteral("XSETBRAVO")).toHex(' '), peerRelease.front().toHex(' '));
}

INSTANTIATE_TEST_SUITE_P(ShippedRigs, ShippedRigHamlibTest, ::testing::ValuesIn(shippedRigs()),
                         [](const ::testing::TestParamInfo<ShippedRig>& info) {
                             std::string name;
                             for (const char c : std::string(info.param.rig))
                                 if (std::isalnum(static_cast<unsigned char>(c)))
                                     name += c;
                             return name;
                         });

} // namespace
