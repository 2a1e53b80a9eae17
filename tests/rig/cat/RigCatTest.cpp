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
#include "platform/comms/Socket.h"
#include "rig/cat/RigState.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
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

} // namespace
