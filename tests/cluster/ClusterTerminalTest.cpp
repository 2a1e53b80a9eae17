// The cluster terminals against a fake cluster on the loopback address and a
// TNC behind a pseudo-terminal; their settings, port dialogs and spot tools.
#include "PtyPair.h"
#include "SpotFolderTest.h"
#include "cluster/ClusterState.h"
#include "cluster/CommForm.h"
#include "cluster/PortSettings.h"
#include "core/startup/StationSettings.h"
#include "platform/comms/CommPort.h"
#include "platform/db/Database.h"
#include "platform/comms/Socket.h"
#include "rig/window/RIGform.h"
#include "rig/cat/RigState.h"
#include "speech/SpeechState.h"
#include "speech/TTSSetup.h"
#include "ui/Accessibility.h"
#include "ui/Dialogs.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMenu>
#include <QRadioButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <gtest/gtest.h>

namespace {

// Runs events until the condition holds or two seconds passed.
template <class F> bool until(F condition)
{
    QElapsedTimer t;
    t.start();
    while (!condition()) {
        if (t.elapsed() > 2000)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

class ClusterTerminalTest : public SpotFolderTest
{
protected:
    void SetUp() override
    {
        SpotFolderTest::SetUp();
        OwnCall = QStringLiteral("N0XYZ");
        SpotPath.clear();
    }
    void TearDown() override
    {
        ui::resetForms();
        ProgramFolderTest::TearDown();
    }
    static QString spokenText() { return ui::form<TTSSetup>()->SPKBX->text(); }
    QStringList spots()
    {
        platform::Database db(path(QStringLiteral("DXSPOT.MDB")));
        platform::Recordset rs =
            db.openDynaset(QStringLiteral("SELECT Call, Freq, CWSkimmer FROM DXspot ORDER BY Call, Freq"));
        QStringList out;
        while (rs.RecordCount() > 0 && !rs.eof()) {
            out << rs.field(0).toString() + QLatin1Char(' ') + rs.field(1).toString() +
                       (rs.field(2).toBool() ? QStringLiteral(" skimmer") : QString());
            rs.MoveNext();
        }
        return out;
    }
};

TEST_F(ClusterTerminalTest, TelnetLogsInAndStoresWhatTheClusterSends)
{
    for (int crOnly : {0, 1}) {
        SCOPED_TRACE(crOnly);
        SendCROnly = static_cast<int16_t>(crOnly);
        QTcpServer server;
        ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
        CommForm* t = ui::form<CommForm>();
        t->Timer1_Timer();
        QString host = QStringLiteral("127.0.0.1:%1").arg(server.serverPort());
        t->Loginhost(host);
        EXPECT_EQ(host, QStringLiteral("127.0.0.1"));
        EXPECT_EQ(ui::withoutAccessKey(t->Telnetlogin->title()), QStringLiteral("LOGOUT of 127.0.0.1"));
        ASSERT_TRUE(until([&] { return server.hasPendingConnections(); }));
        QTcpSocket* peer = server.nextPendingConnection();
        ASSERT_TRUE(until([&] { return peer->bytesAvailable() >= 6; }));
        EXPECT_EQ(peer->readAll(), crOnly ? QByteArray("N0XYZ\r") : QByteArray("N0XYZ\r\n"));

        const QList<QByteArray> chunks{
            QByteArray("\xff\xfb\x01\xff\xfd\x03Hello N0XYZ\r\nDX de K1AB", 27),
            QByteArray("C:     14025.0  JA1ZZZ       CQ DX     1234Z\r"),
            QByteArray("\nDX de K1ABC:      7025.0  DL1ABC       UP 1     1235Z\r\n\x01\x02\xfe binary\r\n"),
            QByteArray(30000, 'Z') + "\r\n",
            QByteArray("DX de K1ABC:     21025.0  VK2ZZZ  <bad>  1236Z\r\n"),
            // A skimmer's spot says so by its spotter's "-#".
            QByteArray("DX de W3LPL-#:    14030.0  OH2XYZ       CW 24 dB 22 WPM CQ     1236Z\r\n"),
            QByteArray("DX de K1ABC:     28025.0  ZL1ZZZ  CQ 1237Z"),
        };
        for (const QByteArray& c : chunks) {
            peer->write(c);
            peer->flush();
            ASSERT_TRUE(until([&] { return t->PacketRCV->toPlainText().size() > 0 && !t->busy; }));
            QCoreApplication::processEvents();
        }
        ASSERT_TRUE(until([&] { return t->partialLine.contains(QStringLiteral("ZL1ZZZ")); }));
        // A cluster on this machine's own address is no skimmer for that.
        EXPECT_EQ(spots(), (QStringList{"DL1ABC 7025.0", "JA1ZZZ 14025.0", "OH2XYZ 14030.0 skimmer", "VK2ZZZ 21025.0"}));
        EXPECT_LE(t->PacketRCV->toPlainText().size(), 9000 + 30002);
        EXPECT_FALSE(t->PacketRCV->toPlainText().contains(QChar(0xff)));
        // The unfinished last line waits for its CR.
        EXPECT_EQ(t->partialLine, QStringLiteral("\nDX DE K1ABC:     28025.0  ZL1ZZZ  CQ 1237Z"));

        peer->close();
        ASSERT_TRUE(until([&] { return ui::withoutAccessKey(t->Telnetlogin->title()) == QStringLiteral("Telnet Login"); }));
        ui::unload<CommForm>();
        {
            platform::Database db(path(QStringLiteral("DXSPOT.MDB")));
            db.execute(QStringLiteral("DELETE FROM DXspot"));
        }
    }
}

TEST_F(ClusterTerminalTest, ClosedPortIsReported)
{
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
    const quint16 port = probe.serverPort();
    probe.close();
    SpeechOn = kTrue;
    CommForm* t = ui::form<CommForm>();
    t->Timer1_Timer();
    QString host = QStringLiteral("127.0.0.1:%1").arg(port);
    t->Loginhost(host);
    // Said in the window and spoken, no box; the menus stay; a try again is offered.
    EXPECT_TRUE(t->PacketRCV->toPlainText().contains(QLatin1String("Could not connect with 127.0.0.1")));
    EXPECT_TRUE(spokenText().startsWith(QLatin1String("Could not connect with 127.0.0.1.")));
    EXPECT_EQ(ui::withoutAccessKey(t->Telnetlogin->title()), QStringLiteral("Telnet Login"));
    EXPECT_EQ(t->setup->title(), QStringLiteral("&Setup"));
    EXPECT_EQ(t->fonts->text(), QStringLiteral("&Font"));
    EXPECT_TRUE(t->Reconnect->isVisible());
    EXPECT_EQ(ui::withoutAccessKey(t->Reconnect->text()), QStringLiteral("Reconnect to 127.0.0.1:%1").arg(port));
    // A refused log-in is not tried again by itself.
    EXPECT_FALSE(t->ReconnectTimer->isActive());
}

TEST_F(ClusterTerminalTest, ADroppedClusterIsSaidAndReconnectedWithAGrowingPause)
{
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    const quint16 port = server.serverPort();
    SpeechOn = kTrue;
    CommForm* t = ui::form<CommForm>();
    // The first pause is long enough that no try speaks over the message
    // of the drop before it is read, however slowly the test runs.
    t->reconnectPauseMs = 60000;
    t->Timer1_Timer();
    QString host = QStringLiteral("127.0.0.1:%1").arg(port);
    t->Loginhost(host);
    ASSERT_TRUE(until([&] { return server.hasPendingConnections(); }));
    QTcpSocket* peer = server.nextPendingConnection();
    ASSERT_TRUE(until([&] { return peer->bytesAvailable() >= 5; }));
    peer->readAll();
    // The cluster goes away and refuses for a while.
    server.close();
    peer->close();
    ASSERT_TRUE(until([&] { return t->PacketRCV->toPlainText().contains(QLatin1String("was lost")); }));
    EXPECT_TRUE(spokenText().startsWith(QLatin1String("The connection with 127.0.0.1 was lost. Trying again")));
    EXPECT_EQ(t->setup->title(), QStringLiteral("&Setup"));
    // The tries from here on come quickly.
    t->reconnectPauseMs = 20;
    t->ReconnectTimer->start(20);
    ASSERT_TRUE(until([&] { return t->reconnectAttempts >= 3; }));
    EXPECT_GE(t->ReconnectTimer->interval(), 80); // 20, 40, 80 ms ...
    // It comes back: the next try logs in again.
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost, port));
    ASSERT_TRUE(until([&] { return server.hasPendingConnections(); }));
    peer = server.nextPendingConnection();
    ASSERT_TRUE(until([&] { return peer->bytesAvailable() >= 5; }));
    EXPECT_EQ(peer->readAll(), QByteArray("N0XYZ\r\n"));
    EXPECT_EQ(ui::withoutAccessKey(t->Telnetlogin->title()), QStringLiteral("LOGOUT of 127.0.0.1"));
    EXPECT_EQ(t->reconnectAttempts, 0);
    // A log-out by the operator is not undone.
    t->Telnetlogin_Click();
    EXPECT_FALSE(t->ReconnectTimer->isActive());
    QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
    EXPECT_FALSE(t->ReconnectTimer->isActive());
    EXPECT_EQ(ui::withoutAccessKey(t->Telnetlogin->title()), QStringLiteral("Telnet Login"));
}

TEST_F(ClusterTerminalTest, TncLinkThroughAPseudoTerminal)
{
    qvktest::PtyPair pty;
    ASSERT_TRUE(pty.ok());
    platform::CommPort::mapDevice(5, pty.path());
    writeFile(QStringLiteral("KESTRION.INI"), "COMMPORT=5\r\nCOMMSPEED=9600\r\nCOMMPORTX=7\r\n");
    CommForm* t = ui::form<CommForm>();
    ASSERT_TRUE(t->MSComm1->isOpen());
    EXPECT_EQ(t->Cport->text(), QStringLiteral("5"));

    pty.write("DX de N0XYZ:      7025.0  K1ZZZ        CQ     1234Z\r\nDX de N0XYZ:  14");
    pty.write("025.0  JA1ZZZ   CQ  1234Z\r\n");
    ASSERT_TRUE(until([&] { return spots().size() == 2; }));
    EXPECT_EQ(spots(), (QStringList{"JA1ZZZ 14025.0", "K1ZZZ 7025.0"}));

    t->Packetxmt->setText(QStringLiteral("sh/dx"));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QCoreApplication::sendEvent(t->Packetxmt, &enter);
    EXPECT_EQ(pty.read(7), QByteArray("sh/dx\r\n"));
    EXPECT_TRUE(t->Packetxmt->text().isEmpty());

    QKeyEvent ctrlC(QEvent::KeyPress, Qt::Key_C, Qt::ControlModifier, QString(QChar(3)));
    QCoreApplication::sendEvent(t->Packetxmt, &ctrlC);
    EXPECT_EQ(pty.read(2), QByteArray("\x03\r"));
}

// Text handed in by the rig window in rig-port mode is one chunk: read
// once, its lines parsed once, the last of them left in the argument.
TEST_F(ClusterTerminalTest, RigPortTextIsReadOnce)
{
    CommForm* t = ui::form<CommForm>();
    t->UseRig->setValue(1);
    QString text = QStringLiteral("DX de K1ABC:     14025  JA1ZZZ       CQ DX     1234Z\r\nDX de K1ABC:  7025  K1");
    t->DisplayRCV(text);
    EXPECT_EQ(spots(), QStringList{QStringLiteral("JA1ZZZ 14025")});
    EXPECT_EQ(text, QStringLiteral("DX DE K1ABC:     14025  JA1ZZZ       CQ DX     1234Z\r"));
    EXPECT_EQ(t->partialLine, QStringLiteral("\nDX DE K1ABC:  7025  K1"));
    EXPECT_FALSE(t->busy);
}

TEST_F(ClusterTerminalTest, ATncOnTheRigPortReachesTheTerminal)
{
    qvktest::PtyPair pty;
    ASSERT_TRUE(pty.ok());
    platform::CommPort::mapDevice(6, pty.path());
    writeFile(QStringLiteral("KESTRION.INI"), "PACKETUSERIG=1\r\nCOMMPORT=5\r\n");
    CommForm* t = ui::form<CommForm>();
    EXPECT_EQ(t->UseRig->Value(), 1);
    EXPECT_FALSE(t->MSComm1->isOpen());
    RIGform* rig = ui::form<RIGform>();
    RigWindowActivated = 1;
    AutoPowerDone = 1; // the rig window's own start, tested with the rig
    rig->Rport->setText(QStringLiteral("6"));
    rig->MSComm1->setCommPort(6);
    ASSERT_TRUE(rig->MSComm1->open());
    pty.write("DX de N0XYZ:      7025.0  K1ZZZ        CQ     1234Z\r\nDX de W3LPL-#:  14025.0  JA1ZZZ   CW 20 dB  1234Z\r\n");
    ASSERT_TRUE(until([&] { return spots().size() == 2; }));
    EXPECT_EQ(spots(), (QStringList{"JA1ZZZ 14025.0 skimmer", "K1ZZZ 7025.0"}));
    EXPECT_TRUE(t->PacketRCV->toPlainText().contains(QLatin1String("DX de N0XYZ:      7025.0  K1ZZZ")));
    // The rig window read it as the TNC's, not as a rig's answer.
    EXPECT_EQ(rig->FreqDisp->text(), QStringLiteral("14000.00"));
    // Typed text goes out on the rig's port.
    t->sendLine(QStringLiteral("sh/dx"));
    EXPECT_EQ(pty.read(7), QByteArray("SH/DX\r\n"));
    rig->MSComm1->close();
    platform::CommPort::clearMappings();
}

TEST_F(ClusterTerminalTest, SettingsAtLoad)
{
    writeFile(QStringLiteral("KESTRION.INI"), "HOSTNAME=a, b,c\r\nFONTSIZE=\r\nPACKETUSERIG=1\r\nCOMMPORT=3\r\n");
    CommForm* t = ui::form<CommForm>();
    // The menu lists the hosts, each once; no numbers stand for missing ones.
    const QStringList expected{"a", "b", "c"};
    for (int i = 1; i <= 20; ++i) {
        EXPECT_EQ(t->Host[static_cast<size_t>(i)]->text(), expected.value(i - 1)) << i;
        EXPECT_EQ(t->Host[static_cast<size_t>(i)]->isVisible(), i <= 3) << i;
    }
    EXPECT_FALSE(t->NoHosts->isVisible());
    EXPECT_EQ(t->UseRig->Value(), 1);
    EXPECT_FALSE(t->MSComm1->isOpen());
    EXPECT_EQ(t->PacketRCV->font().family(), QStringLiteral("Terminal"));
    EXPECT_EQ(t->PacketRCV->font().pointSizeF(), 6.0);
    EXPECT_EQ(t->CLLL->text(), QStringLiteral("Send N0XYZ"));
    // Spots are stored from the start.
    EXPECT_TRUE(t->SpotEnabled->isChecked());
    // Terminal 2 keeps its own port key.
    EXPECT_EQ(ui::form<commformxx>()->Cport->text(), QString());
}

TEST_F(ClusterTerminalTest, PortDialogSavesOnEveryClose)
{
    writeFile(QStringLiteral("KESTRION.INI"), "COMMPORTX=7\r\nCOMMSPEED=57600\r\nPACKETUSERIG=0\r\nMYCALL=N0XYZ\r\n");
    CommForm* t = ui::form<CommForm>();
    t->Show();
    SetSpeed* d = ui::form<SetSpeed>();
    d->Form_Activate();
    EXPECT_TRUE(d->Option[1]->isChecked()); // 57600 is no choice
    // The last host needs no line end after it.
    d->TelHostName->setPlainText(QStringLiteral("a.example\nb.example:7300"));
    d->SendLF->setValue(1);
    EXPECT_EQ(SendCROnly, 1);
    d->Text1->setText(QStringLiteral("abc"));
    EXPECT_EQ(ConnectTimeout, 0);
    d->Option[10]->setChecked(true); // Port 4
    d->Command1_Click();
    EXPECT_FALSE(ui::isLoaded<SetSpeed>());
    EXPECT_EQ(ui::withoutAccessKey(t->Host[1]->text()), QStringLiteral("A.EXAMPLE"));
    EXPECT_EQ(ui::withoutAccessKey(t->Host[2]->text()), QStringLiteral("B.EXAMPLE:7300"));
    EXPECT_TRUE(t->Host[3]->text().isEmpty());
    EXPECT_FALSE(t->Host[3]->isVisible());
    EXPECT_EQ(readFile(QStringLiteral("KESTRION.INI")).replace("\r", ""),
              QByteArray("COMMPORTX=7\nCOMMSPEED=1200\nPACKETUSERIG= 0\nMYCALL=N0XYZ\nCOMMPORT=4\nCTIMEOUT=abc\n"
                         "SENDLF=1\nHOSTNAME=a.example,b.example:7300\n"));

    // Esc saves as well, and a new activation shows the stored list.
    d = ui::form<SetSpeed>();
    d->Form_Activate();
    EXPECT_EQ(d->TelHostName->toPlainText(), QStringLiteral("a.example\nb.example:7300"));
    EXPECT_TRUE(d->Option[10]->isChecked());
    d->Form_KeyDown(27);
    EXPECT_FALSE(ui::isLoaded<SetSpeed>());
}

TEST_F(ClusterTerminalTest, ClustersCsvImport)
{
    writeFile(QStringLiteral("Clusters.csv"), "dx.example:7300,Example cluster\r\nw1.example\r\n");
    SetSpeed* d = ui::form<SetSpeed>();
    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbNo).answer(ui::vbYes);
    d->TelHostName->setPlainText(QStringLiteral("old"));
    d->Command2_Click();
    EXPECT_EQ(d->TelHostName->toPlainText(), QStringLiteral("old"));
    d->Command2_Click();
    EXPECT_EQ(d->TelHostName->toPlainText(), QStringLiteral("dx.example:7300\nw1.example\n"));
}

TEST_F(ClusterTerminalTest, SpotToolsReportWhatHappened)
{
    CommForm* t = ui::form<CommForm>();
    t->CheckDXSpot(QStringLiteral("DX de N0XYZ:     14025.0  JA1ZZZ       CQ   1234Z\r"));
    t->CheckDXSpot(QStringLiteral("DX de N0XYZ:     21025.0  ZZ9ZZ        CQ   1234Z\r"));
    t->CheckDXSpot(QStringLiteral("DX de N0XYZ:      7025.0  ZZ9ZZ        CQ   1234Z\r"));
    ASSERT_EQ(spots().size(), 3);
    {
        ui::ScriptedDialogs dialogs;
        dialogs.answer(ui::vbNo);
        t->CEA_Click();
        EXPECT_EQ(spots().size(), 3);
    }
    {
        ui::ScriptedDialogs dialogs;
        dialogs.answer(ui::vbYes).answer(ui::vbOK);
        t->CEA_Click();
        EXPECT_TRUE(spots().isEmpty());
        EXPECT_EQ(dialogs.prompts().last(), QStringLiteral("Spot File is clear."));
    }
    QFile::remove(path(QStringLiteral("DXSPOT.MDB")));
    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbYes).answer(ui::vbOK);
    t->ClearSpotFile_Click();
    EXPECT_TRUE(dialogs.prompts().last().startsWith(QStringLiteral("The spot file could not be cleared")));
}

TEST_F(ClusterTerminalTest, SpotsOffAndButtonsSend)
{
    CommForm* t = ui::form<CommForm>();
    t->SpotEnabled->trigger();
    EXPECT_FALSE(t->SpotEnabled->isChecked());
    t->CheckDXSpot(QStringLiteral("DX de N0XYZ:     14025.0  JA1ZZZ       CQ   1234Z\r"));
    EXPECT_TRUE(spots().isEmpty());
    t->PacketRCV->setPlainText(QStringLiteral("old"));
    t->Packetxmt->setText(QStringLiteral("typed"));
    t->Command_Click(8);
    EXPECT_TRUE(t->PacketRCV->toPlainText().isEmpty());
    EXPECT_EQ(t->Packetxmt->text(), QStringLiteral("typed"));
}

TEST_F(ClusterTerminalTest, AClickedSpotTunesTheRigInTheSpotsModeOrTheBandPlans)
{
    RIGform* rig = ui::form<RIGform>();
    rig->show();
    DisplaySchemeActive = 1;
    CommForm* t = ui::form<CommForm>();
    const struct
    {
        const char* line;
        const char* dial;
        const char* mode;
    } cases[] = {
        {"\nDX de N0XYZ:     14205.0  K1ABC        USB up 5              1234Z", "14205.00", "USB"},
        {"\nDX de N0XYZ:     14025.0  K1ABC        RTTY                  1234Z", "14025.00", "RTTY"},
        {"\nDX de N0XYZ:     14026.0  K1ABC        tnx qso               1234Z", "14026.00", "CW"},  // the CW segment
        {"\nDX de N0XYZ:     7150.0  K1ABC         CQ                    1234Z", "7150.00", "LSB"},  // 40 m phone
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        rig->Mode->setCaption(QStringLiteral("  FM"));
        t->GetSPT(QLatin1String(c.line));
        EXPECT_EQ(rig->FreqDisp->text(), QLatin1String(c.dial));
        EXPECT_TRUE(rig->Mode->Caption().contains(QLatin1String(c.mode))) << rig->Mode->Caption().toStdString();
    }
    // A rig already in the spot's mode is told nothing.
    rig->Mode->setCaption(QStringLiteral("USB"));
    RigCallRecording = true;
    rig->SentCommands.clear();
    t->GetSPT(QStringLiteral("\nDX de N0XYZ:     14207.0  K1ABC        USB                   1234Z"));
    EXPECT_FALSE(rig->SentCommands.contains(QStringLiteral("XUSB")));
}

TEST_F(ClusterTerminalTest, ReceivePaneStaysBounded)
{
    CommForm* t = ui::form<CommForm>();
    t->PacketRCV->setPlainText(QString(8001, QLatin1Char('a')));
    t->showChunk(QString(20, QLatin1Char('b')));
    const QString text = t->PacketRCV->toPlainText();
    EXPECT_EQ(text.size(), 6002 + 20);
    EXPECT_TRUE(text.endsWith(QString(20, QLatin1Char('b'))));
}

} // namespace
