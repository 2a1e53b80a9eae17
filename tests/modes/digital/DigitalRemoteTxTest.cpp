// The digital-mode window on a client of a remote rig server: the "Remote
// TX" menu's tick and its "SELECT//" request on the rig link, and the
// carriers' echoes.
#include "rig/RigTestSupport.h"

#include "core/startup/StationSettings.h"
#include "modes/ModeWindows.h"
#include "modes/ScriptedModem.h"
#include "platform/comms/Socket.h"
#include "rig/cat/RigState.h"
#include "ui/Pause.h"

#include <QCoreApplication>
#include <QTcpServer>
#include <QTcpSocket>

namespace {

// The rig's client socket is connected over the local loopback to a server in the test, and the
// tests compare the exact bytes that reach its end. Both ends run in one thread, so events must be
// pumped before reading.
class DigitalRemoteTxTest : public rigtest::LoadedRigTest
{
protected:
    void SetUp() override
    {
        LoadedRigTest::SetUp();
        ModemControl::setBackendFactory([] { return std::make_unique<ScriptedModem>(); });
        w = ui::form<QVKVARIF>();
    }
    void connectLink()
    {
        ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
        // listen() was given no port and took a free one, so the number has to be asked for.
        rig->Winsock2->Connect(QStringLiteral("127.0.0.1"), server.serverPort());
        ASSERT_TRUE(rig->Winsock2->waitConnected(3000));
        ASSERT_TRUE(server.waitForNewConnection(3000));
        peer = server.nextPendingConnection();
    }
    QByteArray received()
    {
        // The event rounds let the client's socket write its data. The wait then gives it up to
        // 200 ms to arrive, and an empty result means nothing came in that time. Reading drains
        // the peer, so the next call sees new bytes only.
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        peer->waitForReadyRead(200);
        return peer->readAll();
    }
    std::vector<bool> ticks() const
    {
        // Position 0 is the default item and RTXS[k] is position k + 1, the same number the
        // request carries.
        std::vector<bool> out{w->RDEFAULT->isChecked()};
        for (QAction* a : w->RTXS)
            out.push_back(a->isChecked());
        return out;
    }
    QVKVARIF* w = nullptr;
    QTcpServer server;
    // Belongs to the server, which deletes it.
    QTcpSocket* peer = nullptr;
};

TEST_F(DigitalRemoteTxTest, AClientTicksTheItemAndAsksTheServer)
{
    connectLink();
    ClientMode = 1;
    const struct
    {
        QAction* item;
        int position;
        const char* sent;
    } cases[] = {{w->RDEFAULT, 0, "SELECT//0"}, {w->RTXS[0], 1, "SELECT//1"}, {w->RTXS[9], 10, "SELECT//10"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sent);
        c.item->trigger();
        EXPECT_EQ(received(), QByteArray(c.sent));
        // Comparing the full set also catches a tick left over from the row before.
        std::vector<bool> expected(11, false);
        expected[static_cast<size_t>(c.position)] = true;
        EXPECT_EQ(ticks(), expected);
    }
    // The client's own transmit device menu is not touched.
    EXPECT_FALSE(w->TXDF->isChecked());
}

TEST_F(DigitalRemoteTxTest, NoClientNoTickAndAnFt2000ServerNoRequest)
{
    connectLink();
    ClientMode = 0;
    w->RTXS[2]->trigger();
    EXPECT_EQ(ticks(), std::vector<bool>(11, false));
    EXPECT_TRUE(received().isEmpty());

    ClientMode = 1;
    RemoteServerMode = 1;
    // setChecked does not run the item's handler. It leaves an old tick that the next click has to
    // move, here to position 3.
    w->RDEFAULT->setChecked(true);
    w->RTXS[2]->trigger();
    std::vector<bool> expected(11, false);
    expected[3] = true;
    EXPECT_EQ(ticks(), expected);
    EXPECT_TRUE(received().isEmpty());
}

TEST_F(DigitalRemoteTxTest, ALinkThatIsNotUpGetsNothing)
{
    ClientMode = 1;
    // No link was made in this test. The tick is still set, and the click must get by without a
    // connection.
    w->RTXS[4]->trigger();
    EXPECT_TRUE(w->RTXS[4]->isChecked());
}

TEST_F(DigitalRemoteTxTest, CarriersAreEchoedToTheServingStation)
{
    connectLink();
    rig->Shape9->show(); // the link is up
    ClientMode = 1;
    // Hidden: the receive carrier is not echoed, a picked transmit carrier is.
    w->CbRX->setText(QStringLiteral("1600"));
    w->CbTX->setCurrentIndex(0);
    // Setting the index from code does not emit activated, so the user's choice is played by hand.
    emit w->CbTX->activated(0);
    EXPECT_EQ(received(), QByteArray("//^CBTX,1200@@"));

    w->show();
    // Reads away whatever showing the window has sent, so the next comparison starts from nothing.
    received();
    // Every activation tells the server the mode.
    w->activate();
    EXPECT_EQ(received(), QByteArray("//^CBMode,@@"));
    w->CbRX->setText(QStringLiteral("1610"));
    emit w->MMVARI.rxCarrierChanged(0, 1620);
    // Both ways of changing the carrier are echoed, in order: the text set to 1610, then the 1620
    // reported by the modem.
    EXPECT_EQ(received(), QByteArray("//^CBRX,1610@@//^CBRX,1620@@"));

    // A search echoes every step.
    auto* modem = static_cast<ScriptedModem*>(w->MMVARI.backend());
    // A signal-to-noise of 0 gives the search nothing to stop at, so it goes down from 253 to 250
    // and sends three echoes.
    modem->reads[{ModemControl::kSignalToNoise, 0}] = 0.0;
    w->CbRX->setText(QStringLiteral("253"));
    received();
    ui::FakeClock clock(QDateTime(QDate(2026, 12, 19), QTime(12, 0)), 0.01);
    ui::setClock(&clock);
    w->MoveLft();
    // The clock is local to this test and must be taken out before it goes out of scope.
    ui::setClock(nullptr);
    EXPECT_EQ(received(), QByteArray("//^CBRX,252@@//^CBRX,251@@//^CBRX,250@@"));

    // A server of the other kind is told nothing.
    RemoteServerMode = 1;
    w->CbRX->setText(QStringLiteral("1700"));
    emit w->CbTX->activated(1);
    EXPECT_EQ(received(), QByteArray());
}

} // namespace
