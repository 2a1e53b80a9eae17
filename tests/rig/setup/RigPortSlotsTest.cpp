// The rig port slots and the rig window's serial ports, against
// pseudo-terminals standing for the rig, the emulated rig port, the PTT port
// and the WinKey keyer.
#include "rig/RigTestSupport.h"

#include "PtyPair.h"
#include "controls/CandyButton.h"
#include "core/Kestrion.h"
#include "core/startup/StartupState.h"
#include "core/startup/StationSettings.h"
#include "platform/comms/CommPort.h"
#include "platform/comms/Socket.h"
#include "rig/setup/PortConfig.h"
#include "rig/window/RIGform.h"
#include "rig/cat/RigState.h"
#include "speech/TTSSetup.h"
#include "ui/Dialogs.h"
#include "ui/Form.h"
#include "ui/Pause.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QSignalSpy>
#include <memory>

namespace {

// The lamps that are lit.
QList<int> litLamps(const RIGform* rig)
{
    QList<int> lit;
    for (int n = 0; n <= 8; ++n)
        if (!rig->xC[static_cast<size_t>(n)]->isHidden())
            lit << n;
    return lit;
}

// A clock that notes when the rig first received something.
class WatchingClock : public ui::FakeClock
{
public:
    WatchingClock(qvktest::PtyPair& rig) : FakeClock(QDateTime(QDate(2024, 3, 1), QTime(12, 0)), 0.05), rig_(rig) {}
    void afterEvents() override
    {
        FakeClock::afterEvents();
        if (firstByteAt < 0 && !(received += rig_.read(1 << 16, 0)).isEmpty())
            firstByteAt = monotonicSeconds();
    }
    double firstByteAt = -1;
    QByteArray received;

private:
    qvktest::PtyPair& rig_;
};

class RigPortSlotsTest : public rigtest::RigWindowFolderTest
{
protected:
    void SetUp() override
    {
        RigWindowFolderTest::SetUp();
        ASSERT_TRUE(rigPty.ok());
        addRig(QStringLiteral("Bravo"), {{"RigType", "Yaesu"}});
        addRig(QStringLiteral("Kenny"), {{"RigType", "kenWOOD"}});
        addRig(QStringLiteral("FT-DX10"), {{"RigType", "Yaesu"}});
        writeFile(QStringLiteral("KESTRION.INI"), "[Station]\r\n"
                                                  "RIGPORT=9\r\n"
                                                  "RIG 2=Kenny\r\nSPEED 2=9600\r\nSTOPBIT 2=1\r\n"
                                                  "RIG 3=Bravo\r\nSPEED 3= 4800 \r\nSTOPBIT 3=2\r\nRTSON3=1\r\n"
                                                  "RIG 4=FT-DX10\r\nSPEED 4=4800\r\nSTOPBIT 4=1\r\n"
                                                  "RIG 5=Bravo\r\nSPEED 5=4800\r\nSTOPBIT 5=1\r\n"
                                                  "RIG 8=Bravo\r\nSPEED 8=4800\r\nSTOPBIT 8=1\r\n");
        for (int n : {2, 3, 4, 5, 8})
            platform::CommPort::mapDevice(n, rigPty.path());
        rig = ui::form<RIGform>();
        // Shown and already activated: these tests select the slots themselves.
        RigWindowActivated = kTrue;
        rig->Show();
        rig->SentCommands.clear();
    }
    qvktest::PtyPair rigPty;
    RIGform* rig = nullptr;
};

TEST_F(RigPortSlotsTest, SetCMarksAnExactDigitAndOpensTheSlotsPort)
{
    struct Case
    {
        const char* slot;
        int marked;
        QList<int> lamps;
        const char* rport;
        bool open;
    };
    const Case cases[] = {
        {"3", 3, {3}, "3", true},
        {" 3", 0, {}, "3", true},
        {"8", 8, {8}, "8", true},
        {"0", 0, {}, "0", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        rig->MSComm1->close();
        rig->SentCommands.clear();
        rig->SetC(QString::fromLatin1(c.slot));
        EXPECT_EQ(rigtest::markedDigit(rig), c.marked);
        EXPECT_EQ(litLamps(rig), c.lamps);
        EXPECT_EQ(rig->Rport->text(), QString::fromLatin1(c.rport));
        EXPECT_EQ(rig->MSComm1->isOpen(), c.open);
        EXPECT_EQ(rig->SentCommands,
                  (QStringList{"XGETFREQ", "XGETFREQ", "XGETFREQ", "XGENOFF"}));
    }
    // Slot 3's rig, speed and stop bits were applied, RTS as the slot says.
    rig->SetC(QStringLiteral("3"));
    EXPECT_EQ(RigDef.RigName, QStringLiteral("Bravo"));
    EXPECT_EQ(rig->MSComm1->settings(), QStringLiteral("4800,N,8,2"));
    EXPECT_EQ(rig->MSComm1->commPort(), 3);
    EXPECT_TRUE(rig->MSComm1->rts());
    EXPECT_FALSE(rig->MSComm1->dtr());
    // Slot 0 marks only its own lamp; the port and Rport stay.
    rig->xRig0_Click();
    EXPECT_EQ(rigtest::markedDigit(rig), 0);
    EXPECT_EQ(litLamps(rig), QList<int>{0});
    EXPECT_EQ(rig->Rport->text(), QStringLiteral("3"));
    EXPECT_TRUE(rig->MSComm1->isOpen());
}

TEST_F(RigPortSlotsTest, KenwoodRigGetsIfOneSecondAfterTheRequests)
{
    WatchingClock watching(rigPty);
    ui::setClock(&watching);
    rig->SetC(QStringLiteral("2"));
    // The three requests pause 0.3 + 0.3 + 0.05 s, then one second passes.
    EXPECT_EQ(watching.received, QByteArray("IF;"));
    EXPECT_NEAR(watching.firstByteAt, 1.65, 0.06);
    EXPECT_NEAR(watching.monotonicSeconds(), 2.65, 0.06);
    // A client writes nothing to the port.
    ClientMode = kTrue;
    watching.received.clear();
    rig->SetC(QStringLiteral("2"));
    EXPECT_TRUE(rigPty.readAvailable().isEmpty());
    EXPECT_TRUE(watching.received.isEmpty());
    ui::setClock(&clock);
}

TEST_F(RigPortSlotsTest, DigitClickStartsAfreshAndSpeaksWhileTheVoiceButtonIsLit)
{
    ManualPowerOff = kTrue;
    PowerOnReplySeen = kTrue;
    InitSent = kTrue;
    rig->Command58->setColorButtonUp(static_cast<ColorMath::OleColor>(ButtonOnColor));
    rig->xRig_Click(3);
    EXPECT_EQ(ManualPowerOff, 0);
    EXPECT_EQ(PowerOnReplySeen, 0);
    EXPECT_EQ(InitSent, 0);
    EXPECT_EQ(ui::form<TTSSetup>()->SPKBX->text(), QStringLiteral("Calm port set to three"));
    EXPECT_EQ(rig->Command58->ColorButtonUp(), static_cast<ColorMath::OleColor>(ButtonOnColor));
    // An open port gets one more frequency request.
    EXPECT_EQ(rig->SentCommands.back(), QStringLiteral("XGETFREQ"));
    EXPECT_EQ(rig->SentCommands.count(QStringLiteral("XGETFREQ")), 4);

    // A rig of the FT-DX family gets its start string straight on the port.
    rigPty.readAvailable();
    rig->SentCommands.clear();
    rig->xRig_Click(4);
    EXPECT_EQ(rigPty.read(21), QByteArray("IF;AG0;RG0;MG;PC;SH0;"));
    EXPECT_EQ(rig->SentCommands.count(QStringLiteral("XGETFREQ")), 3);
    EXPECT_EQ(ui::form<TTSSetup>()->SPKBX->text(), QStringLiteral("Calm port set to four"));
}

TEST_F(RigPortSlotsTest, ClientTellsTheServerBeforeSelectingLocally)
{
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    rig->Winsock2->Connect(QStringLiteral("127.0.0.1"), server.serverPort());
    ASSERT_TRUE(rig->Winsock2->waitConnected(3000));
    ASSERT_TRUE(server.waitForNewConnection(3000));
    std::unique_ptr<QTcpSocket> peer(server.nextPendingConnection());
    ClientMode = kTrue;
    RemoteServerMode = kTrue; // an FT2000RC server hears nothing
    rig->xRig_Click(3);
    RemoteServerMode = kFalse;
    rig->xRig_Click(5);
    // The selection's pauses let the peer take in what arrived.
    QByteArray heard = peer->readAll();
    while (heard.size() < 7 && peer->waitForReadyRead(3000))
        heard += peer->readAll();
    EXPECT_EQ(heard, QByteArray("//xRig5"));
    EXPECT_EQ(rig->Rport->text(), QStringLiteral("5"));
    EXPECT_EQ(rigtest::markedDigit(rig), 5);
}

TEST_F(RigPortSlotsTest, RportChangeSetsTheWinKeysKeyingOutput)
{
    qvktest::PtyPair keyer;
    ASSERT_TRUE(keyer.ok());
    ShuttingDown = kTrue; // the main window without its start-up
    Kestrion* k = ui::form<Kestrion>();
    ShuttingDown = kFalse;
    k->MSComm1->setDevice(keyer.path());
    ASSERT_TRUE(k->MSComm1->open());
    WinKeyKey1Port = 3;
    struct Case
    {
        const char* port;
        bool sideTone;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"3", true, QByteArray("\x09\x06", 2)},  {"5", true, QByteArray("\x09\x0A", 2)},
        {"3", false, QByteArray("\x09\x04", 2)}, {"6", false, QByteArray("\x09\x08", 2)},
        {"", false, QByteArray("\x09\x08", 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.port);
        WinKey2Sidetone = c.sideTone ? kTrue : kFalse;
        rig->Rport->setText(QStringLiteral("x"));
        keyer.readAvailable();
        rig->Rport->setText(QString::fromLatin1(c.port));
        EXPECT_EQ(keyer.read(2), c.bytes);
    }
    // A client, or a closed keyer port, writes nothing.
    ClientMode = kTrue;
    rig->Rport->setText(QStringLiteral("7"));
    EXPECT_TRUE(keyer.readAvailable().isEmpty());
    ClientMode = kFalse;
    k->MSComm1->close();
    rig->Rport->setText(QStringLiteral("4"));
    EXPECT_TRUE(keyer.readAvailable().isEmpty());
}

TEST_F(RigPortSlotsTest, InitCommOpensTheRigPortOnlyWhereARigIsSetUp)
{
    struct Case
    {
        const char* name;
        std::function<void()> arrange;
        bool open;
    };
    const Case cases[] = {
        {"port 0", [this] { rig->Rport->setText(QStringLiteral("0")); }, false},
        {"rig None", [] { RigDef.RigName = QStringLiteral("None"); }, false},
        {"no rig named", [] { RigDef.RigName.clear(); }, false},
        {"client", [] { ClientMode = kTrue; }, false},
        {"hidden window", [this] { rig->Hide(); }, false},
        {"port 3", [] {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rig->Show();
        ClientMode = kFalse;
        RigDef.RigName = QStringLiteral("Bravo");
        rig->MSComm1->close();
        rig->Rport->setText(QStringLiteral("3"));
        rig->Rspeed->setText(QStringLiteral(" 4800 "));
        rig->Rstop->setText(QStringLiteral("2"));
        c.arrange();
        rig->InitComm(QString());
        EXPECT_EQ(rig->MSComm1->isOpen(), c.open);
    }
    EXPECT_EQ(rig->MSComm1->settings(), QStringLiteral("4800,N,8,2"));
    // Port 0 leaves a port opened before as it was.
    rig->Rport->setText(QStringLiteral("0"));
    rig->InitComm(QString());
    EXPECT_TRUE(rig->MSComm1->isOpen());
}

TEST_F(RigPortSlotsTest, EmulatedPortThatCannotOpenIsOfferedOffOncePerCall)
{
    RigDef.RigName = QStringLiteral("Bravo");
    rig->Rport->setText(QStringLiteral("3"));
    // A device that exists but is no serial port.
    platform::CommPort::mapDevice(11, path(QStringLiteral("KESTRION.INI")));
    for (int none : {0, 19}) {
        EmulatedRigPortNumber = static_cast<int16_t>(none);
        rig->InitComm(QString()); // no question
    }
    EmulatedRigPortNumber = 11;
    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbNo).answer(ui::vbYes);
    rig->InitComm(QString());
    EXPECT_EQ(EmulatedRigPortNumber, 11);
    rig->InitComm(QString());
    EXPECT_EQ(EmulatedRigPortNumber, 19);
    rig->InitComm(QString());
    EXPECT_EQ(dialogs.prompts(), QStringList(2, QStringLiteral("Unable to open port 11 (") + path(QStringLiteral("KESTRION.INI")) +
                                                    QStringLiteral("). Possible Conflict. Shall I turn it off?")));

    // A port that opens needs no question: RTS and DTR on.
    qvktest::PtyPair emulated;
    platform::CommPort::mapDevice(12, emulated.path());
    EmulatedRigPortNumber = 12;
    rig->InitComm(QString());
    ASSERT_TRUE(rig->MSComm2->isOpen());
    EXPECT_EQ(rig->MSComm2->settings(), QStringLiteral("9600,N,8,1"));
    EXPECT_TRUE(rig->MSComm2->rts());
    EXPECT_TRUE(rig->MSComm2->dtr());
}

TEST_F(RigPortSlotsTest, PttPortOpensOncePerRigPort)
{
    qvktest::PtyPair ptt;
    ASSERT_TRUE(ptt.ok());
    platform::CommPort::mapDevice(6, ptt.path());
    rig->Rport->setText(QStringLiteral("3"));
    RigPttPort[3] = QStringLiteral("COM6");
    rig->InitComm3(QString());
    ASSERT_TRUE(rig->MSComm3->isOpen());
    EXPECT_FALSE(rig->MSComm3->rts());
    EXPECT_TRUE(rig->MSComm3->dtr());
    EXPECT_EQ(PttOpenedFor, 3);
    // Opened for this rig port: the next call does nothing; closed, it reopens.
    rig->MSComm3->setRts(true);
    rig->InitComm3(QString());
    EXPECT_TRUE(rig->MSComm3->rts());
    rig->MSComm3->close();
    rig->InitComm3(QString());
    EXPECT_TRUE(rig->MSComm3->isOpen());
    // A rig port without a PTT port leaves the open one as it is.
    rig->Rport->setText(QStringLiteral("4"));
    RigPttPort[4] = QStringLiteral("NONE");
    rig->InitComm3(QString());
    EXPECT_TRUE(rig->MSComm3->isOpen());
    EXPECT_EQ(PttOpenedFor, 4);
}

// An outside program holds the far end of the rig line: socat joins two
// named ends, the rig window opens one and the test plays the rig on the other.
TEST_F(RigPortSlotsTest, RigPortWorksOnASocatPair)
{
    const QString socat = QStandardPaths::findExecutable(QStringLiteral("socat"));
    if (socat.isEmpty())
        GTEST_SKIP() << "socat is not installed";
    const QString ours = path(QStringLiteral("rig-end"));
    const QString theirs = path(QStringLiteral("far-end"));
    QProcess pair;
    QByteArray log;
    ASSERT_TRUE(rigtest::startSocatPair(pair, socat, ours, theirs, log)) << log.toStdString();
    platform::CommPort::mapDevice(2, ours);
    platform::CommPort far;
    far.setDevice(theirs);
    ASSERT_TRUE(far.open());
    QSignalSpy arrived(&far, &platform::CommPort::received);
    rig->SetC(QStringLiteral("2"));
    ASSERT_TRUE(rig->MSComm1->isOpen());
    QByteArray heard = far.input();
    while (heard.size() < 3 && arrived.wait(3000))
        heard += far.input();
    EXPECT_EQ(heard, QByteArray("IF;"));
    far.close();
    rig->MSComm1->close();
    pair.terminate();
    pair.waitForFinished(3000);
}

} // namespace
