// The main window's senders with their real ports: a WinKey played by a
// pseudo-terminal pair (its set-up, characters, tune key, stop and host
// close), the remote keying text on a loopback rig server, and the message
// tags gathered from the windows.
#include "core/Kestrion.h"

#include "PtyPair.h"
#include "sending/SendingSupport.h"
#include "TestSupport.h"
#include "entry/InpScreen.h"
#include "log/LogDatabase.h"
#include "platform/db/Database.h"
#include "platform/comms/CommPort.h"
#include "platform/comms/Socket.h"
#include "rig/setup/PortWindows.h"
#include "rig/window/RIGform.h"
#include "sending/WinKey.h"
#include "ui/Dialogs.h"
#include "ui/Pause.h"

#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <memory>

namespace {

using sending::winkey::bytes;

class KestrionSendingTest : public qvktest::ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        qvktest::resetSendingState();
        // Other areas' tests may leave their keying recorder installed.
        Kestrion::KeyingLibrarySendChar = nullptr;
        clock_ = std::make_unique<ui::FakeClock>(QDateTime(QDate(2024, 3, 7), QTime(12, 0, 0)), 0.25);
        ui::setClock(clock_.get());
        ASSERT_TRUE(pty.ok());
        platform::CommPort::mapDevice(5, pty.path());
        PortKeyerPort[0] = QStringLiteral("COM5");
        k = std::make_unique<Kestrion>();
        k->CWspeed->setText(QStringLiteral("25"));
        WinKeyMode = QStringLiteral("Iambic A");
        WinKeyReversePaddle = -1;
        WinKeyPttLead = QStringLiteral("1");
        WinKeyPttTail = QStringLiteral("2");
        WinKeyComp = QStringLiteral("10");
        WinKeyPin5 = QStringLiteral("SIDE TONE");
        WinKeySideTone = QStringLiteral("500");
        WinKey2PaddleOnlySidetone = -1;
    }
    void TearDown() override
    {
        k.reset();
        qvktest::resetSendingState();
        ProgramFolderTest::TearDown();
    }
    void attachWinKey()
    {
        ui::ComboBox* role = ui::form<RigSpeedF>()->ComPort[4];
        role->setText(QStringLiteral("WINKEY"));
        // The configuration window's load brought the rig window up: no rig port.
        ui::form<RIGform>()->Rport->setText(QStringLiteral("0"));
    }
    // The rig window linked to a serving station played by the test.
    void connectRigServer(QTcpServer& server, QTcpSocket*& peer)
    {
        ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
        RIGform* rig = ui::form<RIGform>();
        rig->Winsock2->Connect(QStringLiteral("127.0.0.1"), server.serverPort());
        ASSERT_TRUE(rig->Winsock2->waitConnected(5000));
        ASSERT_TRUE(server.waitForNewConnection(5000));
        peer = server.nextPendingConnection();
        ASSERT_NE(peer, nullptr);
    }
    QByteArray setupBytes() const
    {
        return bytes({0x00, 0x02, 0x02, 25, 0x0E, 0x58, 0x04, 1, 2, 0x11, 10, 0x09, 0x06, 0x01, 0x88, 0x09, 0x04, 0x05,
                      0x05, 0x50, 0x00});
    }

    std::unique_ptr<ui::FakeClock> clock_;
    qvktest::PtyPair pty;
    std::unique_ptr<Kestrion> k;
};

TEST_F(KestrionSendingTest, OpenPortSetsTheWinKeyUp)
{
    k->OpenPort(5);
    ASSERT_TRUE(k->MSComm1->isOpen());
    EXPECT_EQ(pty.read(setupBytes().size()), setupBytes());
    EXPECT_TRUE(k->MSComm1->dtr());
    EXPECT_FALSE(k->MSComm1->rts());
}

TEST_F(KestrionSendingTest, SetUpWithPttOnPinFiveAndKeyTwo)
{
    WinKeyPin5 = QStringLiteral("PTT");
    WinKeyKey1Port = 3; // the active rig port 0 is keyed on KEY2
    WinKey2Sidetone = -1;
    k->CWspeed->clear();
    k->OpenPort(5);
    const QByteArray expected =
        bytes({0x00, 0x02, 0x0E, 0x58, 0x04, 1, 2, 0x11, 10, 0x09, 0x05, 0x09, 0x0A, 0x05, 0x05, 0x50, 0x00});
    EXPECT_EQ(pty.read(expected.size()), expected);
}

TEST_F(KestrionSendingTest, PortThatCannotOpenStopsTheSend)
{
    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbOK);
    platform::CommPort::mapDevice(6, QStringLiteral("/nonexistent/ttyQVK"));
    k->OpenPort(6);
    EXPECT_EQ(dialogs.prompts(), QStringList{QStringLiteral("Unable to open port 6 (/nonexistent/ttyQVK) Possible Conflict.")});
    EXPECT_EQ(StopSend, -1);
    EXPECT_TRUE(pty.readAvailable().isEmpty());
}

TEST_F(KestrionSendingTest, CharactersAndTheTuneKeyGoToTheWinKey)
{
    attachWinKey();
    for (int16_t code : {67, 81, 253, 88, 89})
        k->SendChar1(25, code, 700, 1, 0, 1000);
    const QByteArray expected = setupBytes() + QByteArray("CQ") + sending::winkey::keyDown() +
                                sending::winkey::keyUp() + QByteArray("Y");
    EXPECT_EQ(pty.read(expected.size()), expected);
}

TEST_F(KestrionSendingTest, StopDuringAnFkeyMessageClearsTheWinKeyBuffer)
{
    attachWinKey();
    k->OpenPort(5);
    ASSERT_EQ(pty.read(setupBytes().size()), setupBytes());
    k->CWKEY->setValue(1);
    StopSend = -1;
    k->SendFkey(QStringLiteral("CQ TEST"));
    const QByteArray expected = QByteArray(" ") + sending::winkey::clearBuffer();
    EXPECT_EQ(pty.read(expected.size()), expected);
    EXPECT_EQ(StopSend, 0);
    EXPECT_EQ(PttStartFlag, 0);
}

TEST_F(KestrionSendingTest, ShutdownClosesHostModeOnlyOnAWinKey)
{
    k->OpenPort(5);
    ASSERT_EQ(pty.read(setupBytes().size()), setupBytes());
    k->CloseWinKey(5);
    EXPECT_TRUE(pty.readAvailable().isEmpty()); // the port's role is not WINKEY
    attachWinKey();
    k->CloseWinKey(4);
    EXPECT_TRUE(pty.readAvailable().isEmpty()); // not the open port
    k->CloseWinKey(5);
    EXPECT_EQ(pty.read(2), sending::winkey::hostClose());
}

TEST_F(KestrionSendingTest, WinKeyStatusBytesSetTheBusyFlag)
{
    k->OpenPort(5);
    ASSERT_EQ(pty.read(setupBytes().size()), setupBytes());
    QSignalSpy received(k->MSComm1, &platform::CommPort::received);
    pty.write(bytes({0xC4}));
    ASSERT_TRUE(received.wait(5000));
    EXPECT_EQ(KeyerReply, QString(QChar(0xC4)));
    EXPECT_EQ(KeyerBusy, -1);
    pty.write(bytes({0xC0}));
    ASSERT_TRUE(received.wait(5000));
    EXPECT_EQ(KeyerBusy, 0);
}

// Letters keyed on the WinKey's paddle come back as its echo among status
// bytes: a linked client keys them on the serving station at the speed box's
// speed, and the emulated rig port and its monitor view get them as text.
TEST_F(KestrionSendingTest, PaddleLettersGoToTheRigServerAndTheEmulatedPort)
{
    k->OpenPort(5);
    ASSERT_EQ(pty.read(setupBytes().size()), setupBytes());
    QTcpServer server;
    QTcpSocket* peer = nullptr;
    ASSERT_NO_FATAL_FAILURE(connectRigServer(server, peer));
    RIGform* rig = ui::form<RIGform>();
    ClientMode = -1;
    qvktest::PtyPair emulated;
    ASSERT_TRUE(emulated.ok());
    rig->MSComm2->setDevice(emulated.path());
    ASSERT_TRUE(rig->MSComm2->open());
    EmulatedPortReady = true;
    DebugFormF* monitor = ui::form<DebugFormF>();
    monitor->QWidget::show();
    monitor->MSkimmer->setValue(1);
    k->CWspeed->setText(QStringLiteral(" 28 "));

    QSignalSpy received(k->MSComm1, &platform::CommPort::received);
    pty.write(bytes({0xC6, 'T', 'U', 0x9C, 0xC4}));
    const QByteArray expected("//SendChar128,84,0,0,0,0@@//SendChar128,85,0,0,0,0@@");
    QByteArray got;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            got += peer->readAll();
            return got.size() >= expected.size();
        },
        5000));
    EXPECT_EQ(got, expected);
    EXPECT_EQ(emulated.read(2), QByteArray("TU"));
    EXPECT_EQ(monitor->Text4->toPlainText(), QStringLiteral("TU"));
    EXPECT_EQ(monitor->Text3->toPlainText(), QStringLiteral("5455"));
    EXPECT_EQ(KeyerBusy, -1); // the status bytes still count
    EXPECT_FALSE(received.isEmpty());

    // Status bytes alone forward nothing.
    pty.write(bytes({0xC0}));
    ASSERT_TRUE(received.wait(5000));
    QTest::qWait(100);
    EXPECT_TRUE(peer->readAll().isEmpty());
    EXPECT_TRUE(emulated.readAvailable().isEmpty());
    EXPECT_EQ(KeyerBusy, 0);
}

TEST_F(KestrionSendingTest, RemoteClientKeysThroughTheRigServer)
{
    QTcpServer server;
    QTcpSocket* peer = nullptr;
    ASSERT_NO_FATAL_FAILURE(connectRigServer(server, peer));
    ClientMode = -1;
    k->SendChar1(20, 65, 700, 1, 0, 7143);
    QByteArray got;
    while (got.size() < 31 && peer->waitForReadyRead(5000))
        got += peer->readAll();
    EXPECT_EQ(got, QByteArray("//SendChar120,65,700,1,0,7143@@"));
    EXPECT_TRUE(pty.readAvailable().isEmpty());
}

TEST_F(KestrionSendingTest, TagsAreGatheredFromTheWindows)
{
    InpScreen* entry = ui::form<InpScreen>();
    entry->ECall->setText(QStringLiteral("DL1X"));
    entry->ECall->clear(); // the call stays the last one typed
    entry->HisRST->setText(QStringLiteral("579"));
    // The serial is the number the contact will be stored with: one above
    // the log's highest, whatever "Total Contacts" counts after a deletion.
    logdb::createLog(QStringLiteral("SERIAL.LG"));
    for (int nr : {1, 2, 3, 5, 7})
        platform::Database(QStringLiteral("SERIAL.LG")).execute(QStringLiteral("INSERT INTO LOG (NR) VALUES (?)"), {nr});
    k->UsingDataBase->setText(QStringLiteral("SERIAL.LG"));
    k->CCount->setText(QStringLiteral("5"));
    QsoCols[4] = QStringLiteral("DL1X");
    k->RttyKeyer->setValue(1);
    EXPECT_EQ(k->InsertTag(QStringLiteral("<CALL> <HISRST> <ZCOUNT>"), QString()), QStringLiteral("DL1X 579 008"));
    EXPECT_EQ(ReservedSerial, 8);

    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbOK);
    EXPECT_TRUE(k->InsertTag(QStringLiteral("<call>"), QString()).isEmpty());
    EXPECT_EQ(dialogs.prompts(), QStringList{QStringLiteral("<call> is not a valid insert.")});
}

TEST_F(KestrionSendingTest, PronounceFollowsThePhoneticsBox)
{
    k->Pronounce1(QStringLiteral("a1"));
    EXPECT_EQ(PronouncedText, QStringLiteral("ay one "));
    k->UseP[0]->setValue(1);
    k->Pronounce1(QStringLiteral("a1"));
    EXPECT_EQ(PronouncedText, QStringLiteral(" alpha  one "));
    k->UseP[0]->setValue(0);
    ForcePhonetic[1] = -1;
    k->Pronounce1(QStringLiteral("a"));
    EXPECT_EQ(PronouncedText, QStringLiteral(" alpha "));
}

} // namespace
