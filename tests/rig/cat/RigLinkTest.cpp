// The rig window as a client of a remote rig server, against scripted fake
// servers on the loopback: connecting and disconnecting, the reverse
// connection, the server's messages on the panel, what the client sends,
// the FT2000RC log-in, the spoken clock and the remote-audio client.
#include "rig/RigTestSupport.h"

#include "controls/SLD60MDL.h"
#include "core/Kestrion.h"
#include "core/startup/StationSettings.h"
#include "modes/ModeWindows.h"
#include "modes/SpecDisplay.h"
#include "platform/comms/Socket.h"
#include "rig/cat/DialState.h"
#include "speech/SpeechState.h"
#include "ui/Accessibility.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTextCursor>
#include <memory>
#include <random>

namespace {

// Given to a button beforehand, so that finding it again afterwards shows that no message coloured
// the button.
constexpr double kGrey = 0x808080;

// Gives each test a loaded rig window set up as a client and a listening fake server on the
// loopback. Tests call connectLink first, then speak for the server with serverSends and read the
// window's output with serverGot.
class RigServerLinkTest : public rigtest::LoadedRigTest
{
protected:
    void SetUp() override
    {
        // The base set-up comes first because it provides the rig that the last line here uses.
        LoadedRigTest::SetUp();
        // No port is named, so the system picks a free one. LinkPort can therefore be filled only
        // after listen has succeeded.
        ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
        ClientMode = 1;
        LinkHost = QStringLiteral("127.0.0.1");
        LinkPort = QString::number(server.serverPort());
        Kestrion::CommandLine.clear();
        rig->ClientNoticeShown = true;
    }
    void TearDown() override
    {
        // The server's end goes before the base takes the window down, so no socket of the test is
        // still connected to it by then.
        peer.reset();
        LoadedRigTest::TearDown();
    }
    // The link button's work from "Connect"; the fake server takes the call.
    void connectLink()
    {
        // ConnectIT takes its direction from the button's caption: "Connect" builds the link up,
        // "Disconn" takes it down. The caption is set here so that the direction doesn't depend on
        // what the window loaded.
        rig->CandyButton2->setCaption(QStringLiteral("Connect"));
        rig->ConnectIT();
        // The connection may have been taken while the window waited.
        ASSERT_TRUE(server.hasPendingConnections() || server.waitForNewConnection(3000));
        // The lit lamp Shape9 is the window's own sign of a link. Without it arriving text would
        // be dropped, so a test must not go on from here if it is dark.
        peer.reset(server.nextPendingConnection());
        ASSERT_FALSE(rig->Shape9->isHidden());
    }
    // The server sends; returns once the window has read and handled it all.
    void serverSends(const QByteArray& bytes)
    {
        // LinkBytesRead is a running total, so the target has to be worked out before anything is
        // written; afterwards the window could already have counted some of the new bytes.
        const qint64 want = rig->LinkBytesRead + bytes.size();
        peer->write(bytes);
        peer->flush();
        peer->waitForBytesWritten(1000);
        QElapsedTimer waited;
        waited.start();
        // The byte count alone is not enough, as the bytes may be read but not yet applied;
        // LinkRxBusy covers that time. After three seconds the wait ends without a failure of its
        // own, and the caller's checks then show what is missing.
        while ((rig->LinkBytesRead < want || rig->LinkRxBusy) && waited.elapsed() < 3000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
        // One more round lets events run that the handling itself has posted.
        QCoreApplication::processEvents();
    }
    // What the server got (at least count bytes, or none when count is 0).
    QByteArray serverGot(qsizetype count)
    {
        // With 0 it gives the window 50 ms to send something and returns whatever came. Tests use
        // it both to prove silence and to clear away what their set-up sent, so that the next
        // comparison starts empty.
        if (count == 0) {
            QCoreApplication::processEvents();
            peer->waitForReadyRead(50);
            return peer->readAll();
        }
        return rigtest::linkBytes(*peer, count);
    }
    static double colour(const CandyButton* b) { return static_cast<double>(b->ColorButtonUp()); }
    static uint32_t lampColour(const RIGform* r) { return r->Shape9->property("FillColor").toUInt(); }
    QTcpServer server;
    // A socket from nextPendingConnection is a child of the server. Members are destroyed in
    // reverse order, so the pointer, declared after the server, deletes it first and the server
    // can't delete it a second time.
    std::unique_ptr<QTcpSocket> peer;
};

// ---- connections ----

TEST_F(RigServerLinkTest, LinkButtonConnectsAndTakesTheLinkDown)
{
    connectLink();
    EXPECT_EQ(rig->CandyButton2->Caption(), QStringLiteral("Disconn"));
    EXPECT_EQ(rig->Winsock2->State(), platform::Socket::Connected);
    // Nothing is said when the link comes up.
    EXPECT_EQ(serverGot(0), QByteArray());

    // These are shown, and QuietTicks cleared, so that the hiding and the 40 below have to come
    // from the disconnect.
    rig->Shape2->show();
    rig->Label1->show();
    QuietTicks = 0;
    rig->ConnectIT();
    EXPECT_EQ(rig->CandyButton2->Caption(), QStringLiteral("Connect"));
    EXPECT_TRUE(rig->Shape9->isHidden());
    EXPECT_TRUE(rig->Label1->isHidden());
    EXPECT_TRUE(rig->Shape2->isHidden());
    EXPECT_EQ(colour(rig->Command1), ButtonOffColor);
    EXPECT_EQ(QuietTicks, 40);
    EXPECT_EQ(DisplaySchemeActive, 0);
    EXPECT_EQ(rig->Winsock2->State(), platform::Socket::Closed);
    // waitForDisconnected returns false on a socket that is already unconnected, so the state is
    // asked first.
    EXPECT_TRUE(peer->state() == QAbstractSocket::UnconnectedState || peer->waitForDisconnected(3000));
}

TEST_F(RigServerLinkTest, ASilentPortEndsTheWaitOnTheProgramClock)
{
    server.close(); // nothing answers on the port now
    // Takes the place of the user: it hands out the prepared answers and records the text of each
    // prompt. Without it the test would stand at an open message box.
    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbOK);
    const double before = ui::monotonicSeconds();
    rig->CandyButton2->setCaption(QStringLiteral("Connect"));
    rig->ConnectIT();
    // The lower bound shows that the window waits its full time although nobody listens, the upper
    // one that it adds less than a second to it.
    EXPECT_GE(ui::monotonicSeconds() - before, 12.0); // the 2 s pause and the 10 s wait
    EXPECT_LT(ui::monotonicSeconds() - before, 13.0);
    EXPECT_EQ(dialogs.prompts(), QStringList{" Wait a few seconds and try again"});
    EXPECT_TRUE(rig->Shape9->isHidden());
    EXPECT_EQ(rig->CandyButton2->Caption(), QStringLiteral("Connect"));
    EXPECT_EQ(rig->Winsock2->State(), platform::Socket::Closed);
}

TEST_F(RigServerLinkTest, APressWithTheLampLitOnlyPutsItOut)
{
    // A lit lamp under the caption "Connect" is a contradictory state. The press clears the lamp
    // and makes no call, so the user has to press again to connect.
    rig->Shape9->show();
    rig->CandyButton2->setCaption(QStringLiteral("Connect"));
    rig->ConnectIT();
    EXPECT_TRUE(rig->Shape9->isHidden());
    EXPECT_EQ(lampColour(rig), 0x00FF00u);
    // The server is still listening here, so a call would be seen; 100 ms without one counts as
    // none.
    EXPECT_FALSE(server.hasPendingConnections() || server.waitForNewConnection(100));
}

TEST_F(RigServerLinkTest, AServerThatClosesLeavesTheLampUntilTheTickAndIsNotCalledAgain)
{
    connectLink();
    peer->disconnectFromHost();
    QElapsedTimer waited;
    waited.start();
    // The close arrives through the event loop. Until the window's socket has noticed it, the
    // checks of the lamp and the caption would prove nothing.
    while (rig->Winsock2->State() != platform::Socket::Closed && waited.elapsed() < 3000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    EXPECT_EQ(rig->Winsock2->State(), platform::Socket::Closed);
    EXPECT_FALSE(rig->Shape9->isHidden());
    EXPECT_EQ(rig->CandyButton2->Caption(), QStringLiteral("Disconn"));

    // The setting and the active scheme are separate: losing the link sets the active one to 0,
    // while the user's setting of 5 must still be there afterwards.
    DisplaySchemeSetting = 5;
    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbOK);
    // Called directly in place of the clock's tick. This is where the window compares its lamp
    // with the socket, reports the loss once and resets the button.
    rig->RIGGMT_Change();
    EXPECT_EQ(dialogs.prompts(), QStringList{"Connection Lost with Server"});
    EXPECT_TRUE(rig->Shape9->isHidden());
    EXPECT_EQ(rig->CandyButton2->Caption(), QStringLiteral("Connect"));
    EXPECT_EQ(DisplaySchemeActive, 0);
    EXPECT_EQ(DisplaySchemeSetting, 5);
    // The upkeep ticks do not call the server again.
    for (int n = 0; n < 30; ++n)
        rig->Timer1_Timer();
    EXPECT_FALSE(server.hasPendingConnections() || server.waitForNewConnection(100));
    EXPECT_EQ(rig->Winsock2->State(), platform::Socket::Closed);
}

TEST_F(RigServerLinkTest, ReverseConnectionIsTakenOnlyFromTheServersAddress)
{
    server.close();
    // The probe finds a port that is free and gives it up again, because the window needs the
    // number in LinkPort before it can listen there itself.
    QTcpServer probe; // a free port for the window to listen on
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
    LinkPort = QString::number(probe.serverPort());
    probe.close();
    // With this set the roles are turned round: the window listens on LinkPort and the server
    // calls. LinkHost then names the one address whose call is accepted.
    ReverseConnect = 1;
    rig->listenForServer();
    ASSERT_EQ(rig->Winsock2->State(), platform::Socket::Listening);
    const quint16 port = rig->Winsock2->LocalPort();
    EXPECT_EQ(QString::number(port), LinkPort);

    auto waitFor = [](auto done) {
        QElapsedTimer waited;
        waited.start();
        while (!done() && waited.elapsed() < 3000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
        return done();
    };
    // Another address is closed and the window goes on listening.
    QTcpSocket stranger;
    ASSERT_TRUE(stranger.bind(QHostAddress(QStringLiteral("127.0.0.2"))));
    stranger.connectToHost(QHostAddress::LocalHost, port);
    EXPECT_TRUE(waitFor([&] { return stranger.state() == QAbstractSocket::UnconnectedState; }));
    EXPECT_TRUE(rig->Shape9->isHidden());
    EXPECT_EQ(rig->Winsock2->State(), platform::Socket::Listening);

    // The server's address is taken: lamp lit, "Disconn", listening over.
    QTcpSocket serverSide;
    serverSide.connectToHost(QHostAddress::LocalHost, port);
    EXPECT_TRUE(waitFor([&] { return !rig->Shape9->isHidden(); }));
    EXPECT_EQ(rig->CandyButton2->Caption(), QStringLiteral("Disconn"));
    EXPECT_EQ(rig->Winsock2->State(), platform::Socket::Connected);
    rig->SendDigital(QStringLiteral("CQ"));
    EXPECT_EQ(rigtest::linkBytes(serverSide, 8), QByteArray("//DigCQ@@"));

    // "Disconn" listens again on the same port.
    rig->ConnectIT();
    // With the reverse connection "Disconn" doesn't end in a closed socket as it does for an
    // ordinary client; the server can call again without another press.
    EXPECT_EQ(rig->Winsock2->State(), platform::Socket::Listening);
    EXPECT_EQ(rig->Winsock2->LocalPort(), port);
}

// ---- the server's messages ----

TEST_F(RigServerLinkTest, ArrivalScriptsSetThePanel)
{
    // The cases share one link and one panel and run in order, and some rely on what an earlier
    // one left. The caption "CW" that an overlong mode must not replace, for example, comes from
    // the case before it. Moving or removing a case can change the result of a later one.
    connectLink();
    // The ranges are fixed at 0 to 100 so that the values held to them further down, 500 and -20,
    // have known results.
    SLD60MDL::Sliders[7].Min = 0;
    SLD60MDL::Sliders[7].Max = 100;
    SLD60MDL::Sliders[3].Min = 0;
    SLD60MDL::Sliders[3].Max = 100;
    SLD60MDL::Sliders[5].Min = 0;
    SLD60MDL::Sliders[5].Max = 100;
    struct Case
    {
        // The text does more than label a failure: a case with the word "error" in it gets an
        // answer for a message box and is expected to raise one.
        const char* what;
        std::function<void()> before;
        // Each chunk is sent and fully handled before the next one, so a message split between two
        // chunks really arrives in two reads.
        QList<QByteArray> chunks;
        std::function<void()> check;
    };
    const Case cases[] = {
        {"a split frequency sets the dial once, and nothing goes back",
         [&] { rig->FreqDisp->setText(QStringLiteral("7000.00")); },
         {"//Freq140", "10.00@@"},
         [&] {
             EXPECT_EQ(rig->FreqDisp->text(), QStringLiteral("14010.00"));
             EXPECT_EQ(serverGot(0), QByteArray());
         }},
        {"frequencies in order; the last sets the dial", {}, {"//Freq14000.00@@//Freq14005.00@@"},
         [&] { EXPECT_EQ(rig->FreqDisp->text(), QStringLiteral("14005.00")); }},
        {"a frequency that is no frequency leaves the dial",
         [&] { rig->FreqDisp->setText(QStringLiteral("14005.00")); },
         {"//Freq-5@@//Freq0@@//Freq1.2.3@@//Freq14000;rm -rf@@"},
         [&] { EXPECT_EQ(rig->FreqDisp->text(), QStringLiteral("14005.00")); }},
        {"//ScreenC before //Group3 in one pass",
         [&] {
             // The scheme starts at 3, so the 0 afterwards has to come from the messages.
             DisplaySchemeSetting = 5;
             DisplaySchemeActive = 3;
         },
         {"//Group3//ScreenC"}, [&] { EXPECT_EQ(DisplaySchemeActive, 0); }},
        {"a mode with blanks lights nothing",
         [&] { rig->CW->setColorButtonUp(ole(kGrey)); },
         {"//Mode  CW@@"},
         [&] {
             // The caption is shown with its blanks, but the match with the button is exact. "
             // CW" is not "CW", so the button keeps its grey.
             EXPECT_EQ(rig->Mode->Caption(), QStringLiteral("  CW"));
             EXPECT_EQ(colour(rig->CW), kGrey);
         }},
        {"a mode lights its button and puts out the others", {}, {"//ModeCW@@"},
         [&] {
             EXPECT_TRUE(lit(rig->CW));
             for (CandyButton* b : {rig->USB, rig->LSB, rig->Command32, rig->CandyButton1[3], rig->CandyButton1[2]})
                 EXPECT_EQ(colour(b), ButtonOffColor) << b->objectName().toStdString();
         }},
        {"a mode caption longer than the box is not taken", {}, {"//ModeAAAAAAAAAAAA@@"},
         [&] { EXPECT_EQ(rig->Mode->Caption(), QStringLiteral("CW")); }},
        {"a one-digit device tick followed by a lamp message",
         [&] { rig->Polling->setColorButtonUp(ole(ButtonOffColor)); },
         {"CHECKED//3//~Polling," + QByteArray::number(static_cast<qint64>(ButtonOnColor)) + "@@"},
         [&] {
             // The device code counts from 1 for this list: code 3 ticks the entry at index 2. The
             // code ends before the slashes, so the lamp message behind it is applied too.
             EXPECT_TRUE(ui::form<QVKVARIF>()->RTXS[2]->isChecked());
             EXPECT_TRUE(lit(rig->Polling));
             EXPECT_FALSE(rig->PollOn->isHidden());
         }},
        {"an antenna at the end; its late digit is not applied",
         [&] { rig->Text7->setText(QStringLiteral("1")); },
         {"//Ant", "3"},
         [&] { EXPECT_EQ(rig->Text7->text(), QStringLiteral("1")); }},
        {"an antenna digit", {}, {"//Ant4//Shape2OFF"},
         [&] {
             EXPECT_EQ(rig->Text7->text(), QStringLiteral("4"));
             EXPECT_TRUE(rig->Shape2->isHidden());
         }},
        {"a device list ends at the next message", [&] { rig->Shape2->hide(); }, {"MIX//Line In,Mic,//Shape2ON"},
         [&] {
             MixerWin* mixer = ui::form<MixerWin>();
             // The comma after the last name makes no third, empty entry. An ASSERT in here leaves
             // only this lambda; the loop over the cases goes on.
             ASSERT_EQ(mixer->cboDev->ListCount(), 2);
             EXPECT_EQ(mixer->cboDev->List(1), QStringLiteral("Mic"));
             EXPECT_EQ(mixer->cboDev->ListIndex(), 0);
             EXPECT_FALSE(rig->Shape2->isHidden());
         }},
        {"sound devices named up to the empty piece; the mode behind is applied", {},
         {"RTX//Card A,Card B,,Card C,//ModeUSB@@"},
         [&] {
             QVKVARIF* digital = ui::form<QVKVARIF>();
             // The first name belongs to RDEFAULT and the following ones to RTXS from index 0.
             // "Card C" stands behind the empty piece and is not used.
             EXPECT_EQ(ui::withoutAccessKey(digital->RDEFAULT->text()), QStringLiteral("Card A"));
             EXPECT_EQ(ui::withoutAccessKey(digital->RTXS[0]->text()), QStringLiteral("Card B"));
             // An item the server did not name keeps the empty caption of the window's load.
             EXPECT_EQ(ui::withoutAccessKey(digital->RTXS[1]->text()), QString());
             EXPECT_TRUE(lit(rig->USB));
         }},
        {"unknown words around messages stay no longer than their arrival", {},
         {"hello there //Command1ON more words"},
         [&] {
             EXPECT_TRUE(lit(rig->Command1));
             EXPECT_EQ(rig->LinkRx.buffer(), QString());
         }},
        {"lamp names are matched exactly",
         [&] {
             // Both start at the off colour, so a change can be seen on either of them.
             rig->Command15->setColorButtonUp(ole(ButtonOffColor));
             rig->CandyButton1[23]->setColorButtonUp(ole(ButtonOffColor));
         },
         {"//~Command15,255@@", "//~CandyButton1(23)," + QByteArray::number(static_cast<qint64>(ButtonOnColor)) + "@@"},
         [&] {
             // Upper and lower case count: "Command15" matches no lamp, while "command15" in the
             // next case does. CandyButton1(23) also governs Picture10[3], which is hidden while
             // the button is lit.
             EXPECT_EQ(colour(rig->Command15), ButtonOffColor);
             EXPECT_TRUE(lit(rig->CandyButton1[23]));
             EXPECT_TRUE(rig->Picture10[3]->isHidden());
         }},
        {"command15 and CandyButton1(13) both colour Command15", {}, {"//~command15,255@@"},
         [&] { EXPECT_EQ(colour(rig->Command15), 255); }},
        {"", {}, {"//~CandyButton1(13),65535@@//~CandyButton1(23),8421504@@"},
         [&] {
             // Two names lead to Command15, so the later 65535 replaces the 255 of the case
             // before. 8421504 is kGrey, a colour other than lit, and brings Picture10[3] back.
             EXPECT_EQ(colour(rig->Command15), 65535);
             EXPECT_FALSE(rig->Picture10[3]->isHidden());
         }},
        {"echoes: VFO B, slider keys, FF keys, split, receive text, nothing for Shape33",
         [&] {
             // The neighbour of the addressed key is made grey to show that the echo for FF3
             // changes index 3 alone.
             rig->FF[4]->setColorButtonUp(ole(kGrey));
             ui::form<QVKVARIF>()->RxWindow[0]->setPlainText(QStringLiteral("CQ"));
         },
         {"//^VFOB," + QByteArray::number(static_cast<qint64>(ButtonOnColor)) +
          "@@//^xSliderOnOff(2),1@@//^FF3,0@@//^SPLIT,0@@//^ADD, DE W1AW@@//^Shape33,1@@//^DELETE,1@@"},
         [&] {
             // One echo for VFO B sets the whole pair: B is lit, A goes to the off colour, and the
             // two shapes change over.
             EXPECT_TRUE(lit(rig->VFOB));
             EXPECT_EQ(colour(rig->VFOA), ButtonOffColor);
             EXPECT_FALSE(rig->Shape30->isHidden());
             EXPECT_TRUE(rig->Shape29->isHidden());
             EXPECT_TRUE(lit(rig->CandyButton1[22]));
             EXPECT_EQ(colour(rig->FF[3]), ButtonOffColor);
             EXPECT_EQ(colour(rig->FF[4]), kGrey);
             EXPECT_EQ(colour(rig->Command21), ButtonOffColor);
             // The echoed text is put directly behind what is there, so its leading blank makes
             // the gap: "CQ" and " DE W1AW" give "CQ DE W1AW". The comma ends only the name; the
             // text after it is taken as it stands.
             EXPECT_EQ(ui::form<QVKVARIF>()->RxWindow[0]->toPlainText(), QStringLiteral("CQ DE W1AW"));
             EXPECT_EQ(rig->LinkRx.buffer(), QString());
         }},
        {"a slider echo while a slider is held changes nothing",
         [&] {
             // While the user holds a slider, a value from the server would pull it from under the
             // hand. The echo of 40 is therefore ignored and the 10 remains.
             SLD60MDL::Sliders[7].Value = 10;
             SliderPressed = 1;
         },
         {"//^Slider7,40@@"}, [&] { EXPECT_EQ(SLD60MDL::Sliders[7].Value, 10); }},
        {"after the drag it moves the slider, held to its range", [&] { SliderPressed = 0; },
         {"//^Slider7,40@@//SliderSlider(3)*500@@//SliderSlider(5)*-20@@"},
         [&] {
             // 40 lies within the range and is taken as it is; 500 is held to the upper end, 100,
             // and -20 to the lower end, 0.
             EXPECT_EQ(SLD60MDL::Sliders[7].Value, 40);
             EXPECT_EQ(SLD60MDL::Sliders[3].Value, 100);
             EXPECT_EQ(SLD60MDL::Sliders[5].Value, 0);
         }},
        {"the whole rest behind a message is kept and an error is cut to 200",
         [&] { rig->Shape2->hide(); },
         {"//Shape2ON//ERR" + QByteArray(1500, 'x'), "@@"},
         [&] { EXPECT_FALSE(rig->Shape2->isHidden()); }},
        {"a power answer presses the power button and keeps what came with it",
         [&] {
             // Each value is set to the opposite of what is expected. The hold-off has to be 0,
             // since a power answer is ignored while it runs.
             rig->Shape2->hide();
             PowerOffHoldOff = 0;
             rig->FreqDisp->setText(QStringLiteral("7000.00"));
         },
         {"PS1;//Freq14020.00@@"},
         [&] {
             EXPECT_TRUE(PowerButtonUsed);
             EXPECT_EQ(rig->FreqDisp->text(), QStringLiteral("14020.00"));
         }},
        {"the link lamp going out ends the arrival after its pass; the rest waits", {},
         {"//shape9OFF//Shape2OFF//Shape2ON//Shape2OFF"},
         [&] {
             // The pass in which the lamp goes out is still finished, so the first //Shape2OFF
             // takes effect. The same message again would need another pass, which doesn't start
             // without the lamp, and stays in the buffer.
             EXPECT_TRUE(rig->Shape9->isHidden());
             EXPECT_TRUE(rig->Shape2->isHidden());
             EXPECT_EQ(rig->LinkRx.buffer(), QStringLiteral("//Shape2OFF"));
         }},
        {"with the lamp out arriving text is dropped", {}, {"//shape9ON//Shape2ON"},
         [&] {
             EXPECT_TRUE(rig->Shape9->isHidden());
             EXPECT_TRUE(rig->Shape2->isHidden());
             // The buffer holds just what the case before left. The new text was not even queued,
             // so its //shape9ON can't light the lamp again.
             EXPECT_EQ(rig->LinkRx.buffer(), QStringLiteral("//Shape2OFF"));
             rig->Shape9->show();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui::ScriptedDialogs dialogs;
        if (QByteArray(c.what).contains("error"))
            dialogs.answer(ui::vbOK);
        if (c.before)
            c.before();
        // Setting the dial or a colour can itself send something; it is read away so that a check
        // for silence sees only what the server's messages caused.
        serverGot(0); // what the set-up sent

        for (const QByteArray& chunk : c.chunks)
            serverSends(chunk);
        c.check();
        // The error text arrived as 1500 characters and is shown with 200 behind the heading. In
        // the other cases the list must be empty, so an unexpected message box fails as well.
        if (QByteArray(c.what).contains("error"))
            EXPECT_EQ(dialogs.prompts(), QStringList{QStringLiteral("SERVER ERROR ") + QString(200, u'x')});
        else
            EXPECT_EQ(dialogs.prompts(), QStringList());
    }
}

TEST_F(RigServerLinkTest, ServerErrorsAreShownUnlessEmpty)
{
    connectLink();
    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbOK);
    // An error without text and the port text both come to nothing to show. The single prompt in
    // the end therefore belongs to the second send.
    serverSends("//ERR@@//ERRInvalid port number@@");
    serverSends("//ERRNo rig on COM3@@");
    EXPECT_EQ(dialogs.prompts(), QStringList{"SERVER ERROR No rig on COM3"});
}

TEST_F(RigServerLinkTest, SpectrumTextGoesToTheShownPaneWithTheCursorInside)
{
    connectLink();
    SpecDisplay* spectrum = ui::form<SpecDisplay>();
    spectrum->show();
    serverSends("//RICHhello,2@@");
    // The number behind the last comma sets the cursor and is not part of the text. It is kept
    // within the text: 2 leaves the cursor at 5, the end of the five letters, and -99 puts it at
    // 0.
    EXPECT_EQ(spectrum->RichTextBox1->toPlainText(), QStringLiteral("hello"));
    EXPECT_EQ(spectrum->RichTextBox1->textCursor().position(), 5);
    serverSends("//RICHabc,-99@@");
    EXPECT_EQ(spectrum->RichTextBox1->textCursor().position(), 0);
    // A hidden pane is not written to, so it still holds "abc" when it is read again.
    spectrum->hide();
    serverSends("//RICHunseen,0@@");
    EXPECT_EQ(spectrum->RichTextBox1->toPlainText(), QStringLiteral("abc"));
}

TEST_F(RigServerLinkTest, RandomBytesFromTheServerKeepTheBufferBounded)
{
    connectLink();
    std::mt19937 random(2026);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int chunk = 0; chunk < 40; ++chunk) {
        QByteArray bytes(4096, '\0');
        for (char& b : bytes)
            b = static_cast<char>(byte(random));
        // The open mode message in front makes the interpreter hold text from the first chunk on,
        // which puts the bound to work at once.
        if (chunk == 0)
            bytes.prepend("//Mode"); // a payload that never ends
        serverSends(bytes);
        ASSERT_LE(rig->LinkRx.buffer().size(), riglink::Interpreter::MaxBuffer);
    }
    // The busy flag has to be down again whatever the bytes were; serverSends would otherwise use
    // up its three seconds on each further arrival.
    EXPECT_FALSE(rig->LinkRxBusy);
}

// ---- what the client sends ----

TEST_F(RigServerLinkTest, TheMixerWindowAsksTheServerAndTakesItsDeviceList)
{
    connectLink();
    MixerWin* mixer = ui::form<MixerWin>();
    EXPECT_EQ(serverGot(0), QByteArray());
    mixer->Option1[1]->click();
    EXPECT_EQ(serverGot(12), QByteArray("//^MIXER,4@@"));
    // The old list is emptied when the server is asked, so no entry of another selection can be
    // chosen before the reply is there.
    EXPECT_EQ(mixer->cboDev->ListCount(), 0);
    // The reply: each name in its 32-character field and a comma.
    QByteArray reply("MIX//");
    // Names shorter than 32 characters are filled up with null characters. The window has to cut
    // these off, or the entry would not equal "USB Codec".
    for (const char* name : {"Card A", "USB Codec", "HDMI"})
        reply += QByteArray(name).leftJustified(32, '\0') + ',';
    serverSends(reply);
    ASSERT_EQ(mixer->cboDev->ListCount(), 3);
    EXPECT_EQ(mixer->cboDev->List(1), QStringLiteral("USB Codec"));
    EXPECT_EQ(mixer->cboDev->ListIndex(), 0);
    // The selection of the first entry asks for it; the slider stood at 50.
    EXPECT_EQ(serverGot(13), QByteArray("//^CBODEV,0@@"));
    mixer->HScroll1->setValue(30);
    EXPECT_EQ(serverGot(17), QByteArray("//^MIXSCROLL,30@@"));
    mixer->cboDevMode->setListIndex(1);
    EXPECT_EQ(serverGot(17), QByteArray("//^CBODEVMODE,1@@"));
    // A choice of the list while the slider is elsewhere brings it back to 50.
    mixer->cboDev->setListIndex(2);
    // Two messages in a fixed order: first the choice, then the slider, which had been moved to 30
    // and now returns to 50. In the first selection it already stood at 50 and sent nothing.
    EXPECT_EQ(serverGot(30), QByteArray("//^CBODEV,2@@//^MIXSCROLL,50@@"));
    mixer->Command1_Click();
    EXPECT_EQ(serverGot(15), QByteArray("//^MIXCLOSE,1@@"));
}


TEST_F(RigServerLinkTest, SendersWriteTheirMessagesByteForByte)
{
    connectLink();
    // Echoes before a command request.
    rig->Shape23->show();
    rig->SendData(QStringLiteral("XRIT"));
    EXPECT_EQ(serverGot(27), QByteArray("//^XRIT,1@@//SendDataXRIT@@"));
    // For XAFGAIN the value of slider 6 goes first, so the server has the 40 before it carries out
    // the command. A plain query such as XGETFREQ has nothing to report and goes alone.
    SLD60MDL::Sliders[6].Value = 40;
    rig->SendData(QStringLiteral("XAFGAIN"));
    EXPECT_EQ(serverGot(41), QByteArray("//SliderSlider(6)*40@@//SendDataXAFGAIN@@"));
    rig->SendData(QStringLiteral("XGETFREQ"));
    EXPECT_EQ(serverGot(20), QByteArray("//SendDataXGETFREQ@@"));

    // A frequency request without its own frequency carries the dial's.
    rig->FreqDisp->setText(QStringLiteral("14025.00"));
    // Writing the dial may already send something. Reading it away leaves only the frequency
    // request for the comparison.
    serverGot(0);
    rig->SendFreq();
    EXPECT_EQ(serverGot(22), QByteArray("//SENDFREQ14025.00,1@@"));

    // The antenna: 5 sends nothing, 2 goes bare.
    rig->Text7->setText(QStringLiteral("5"));
    rig->CandyButton3_Click();
    RigDef.ANT[2] = QStringLiteral("AN2;");
    rig->Text7->setText(QStringLiteral("1"));
    rig->CandyButton3_Click();
    EXPECT_EQ(serverGot(6), QByteArray("//Ant2"));

    // A tuning step asks the server with the new value as shortest text.
    rig->Shape2->show();
    rig->SDDe->hide();
    // A half step shows both forms of the number: 14000 becomes 14000.5, and 6999.5 becomes 7000
    // without a point or trailing zeros. The checks look for the message within the output, as
    // other messages may stand around it.
    rig->TuneStep = 0.5;
    rig->FreqDisp->setText(QStringLiteral("14000"));
    serverGot(0);
    rig->BlueLeft_MouseDown(2);
    EXPECT_TRUE(serverGot(20).contains("//xFreq14000.5@@"));
    rig->FreqDisp->setText(QStringLiteral("6999.5"));
    serverGot(0);
    rig->BlueLeft_MouseDown(2);
    EXPECT_TRUE(serverGot(15).contains("//xFreq7000@@"));

    // The echo sender needs the lamp and a server of its own kind; the
    // digital text only the connection.
    rig->Shape9->hide();
    rig->EchoBack1(QStringLiteral("MTR"), QStringLiteral("SWR"));
    rig->SendDigital(QStringLiteral("K"));
    EXPECT_EQ(serverGot(8), QByteArray("//DigK@@"));
    rig->Shape9->show();
    RemoteServerMode = 1;
    rig->EchoBack1(QStringLiteral("MTR"), QStringLiteral("SWR"));
    RemoteServerMode = 0;
    rig->EchoBack(QStringLiteral("MTR"), QStringLiteral("SWR"));
    rig->EchoBack1(QStringLiteral("MTR"), QStringLiteral("Pwr"));
    EXPECT_EQ(serverGot(12), QByteArray("//^MTR,Pwr@@"));
}

TEST_F(RigServerLinkTest, TheMainWindowsDigitalMenuTellsTheServer)
{
    connectLink();
    auto k = std::make_unique<Kestrion>();
    // The click turns the tick over, so the menu starts without one: the first click opens the
    // digital window and reports 1, the second closes it.
    k->RTTYP->setChecked(false);
    k->RTTYP_Click();
    EXPECT_EQ(serverGot(14), QByteArray("//^DIGITAL,1@@"));
    k->RTTYP_Click();
    // The window's own close tells the server twice, before and after it
    // saves; the menu then once more.
    EXPECT_EQ(serverGot(42), QByteArray("//^DIGITAL,0@@").repeated(3));
    // The digital text of the send box and the memo pad goes as "//Dig".
    rig->SendDigital(QStringLiteral("Q"));
    EXPECT_EQ(serverGot(8), QByteArray("//DigQ@@"));
}

// ---- the FT2000RC server ----

TEST_F(RigServerLinkTest, Ft2000rcLogInAndAnswers)
{
    // Set before connecting, because the mode decides how everything that arrives is read: these
    // answers carry "A0:" and "MG" and not the // messages.
    RemoteServerMode = 1;
    // The blanks around the call sign are there to be trimmed; the line sent back holds "W1AW"
    // alone.
    RemoteLoginCall = QStringLiteral(" W1AW ");
    RemoteLoginPassword = QStringLiteral("s3cret");
    connectLink();
    FT2000RCLoggedIn = false;
    const struct
    {
        // Each text of the server is paired with the exact reply. "enter call" and "CALL" both ask
        // for the call sign, whereas "Pass" gets the password and "PASS" gets none. A text with
        // both questions is answered with two lines, the call sign first.
        QByteArray server;
        QByteArray client;
    } logIn[] = {
        {"MG enter call:", "MG:Callsign W1AW;\r\n"},
        {"MG PASS:", ""},
        {"MG CALL? Pass?", "MG:Callsign W1AW;\r\nMG:Password s3cret;\r\n"},
        {"A0:VX1;", "A0:VX0;\r\n"},
    };
    for (const auto& c : logIn) {
        serverSends(c.server);
        EXPECT_EQ(serverGot(c.client.size()), c.client) << c.server.constData();
    }
    // The dial is put on another frequency before an answer, so a value left over from the
    // previous one can't pass for a new result. The leading zeros of the answer don't appear on
    // the dial.
    rig->FreqDisp->setText(QStringLiteral("7000.00"));
    serverSends("A0:IF00014250000");
    EXPECT_EQ(rig->FreqDisp->text(), QStringLiteral("14250.00"));
    rig->FreqDisp->setText(QStringLiteral("7000.00"));
    // An answer without digits yields no frequency, and the dial is left alone instead of being
    // cleared.
    serverSends("A0:FA;");
    EXPECT_EQ(rig->FreqDisp->text(), QStringLiteral("7000.00"));
    serverSends("A0:FA14250000;");
    EXPECT_EQ(rig->FreqDisp->text(), QStringLiteral("14250.00"));

    serverSends("MG Login OK");
    // The log-in counts as done only with this text. The window then sends its first request, sets
    // the flag and gives the lamp another colour.
    EXPECT_EQ(serverGot(3), QByteArray("R\r\n"));
    EXPECT_TRUE(FT2000RCLoggedIn);
    EXPECT_FALSE(rig->Shape9->isHidden());
    EXPECT_EQ(lampColour(rig), 0xFFFF00u);
}

TEST_F(RigServerLinkTest, Ft2000rcPowerAnswerWaitsForTheHoldOff)
{
    RemoteServerMode = 1;
    connectLink();
    // The hold-off stays as set: the upkeep's tick (which counts it down)
    // would otherwise end a hold-off of 1 whenever it came during the wait
    // for the answer, as on a loaded machine.
    rig->Timer1->setEnabled(false);
    // Any hold-off other than 0 blocks the answer, so the last tick of it, 1, is tried as well as
    // 2.
    for (int holdOff : {2, 1}) {
        PowerOffHoldOff = static_cast<int16_t>(holdOff);
        PowerButtonUsed = false;
        rig->Shape2->hide();
        serverSends("A0:PS1;");
        EXPECT_FALSE(PowerButtonUsed) << holdOff;
    }
    PowerOffHoldOff = 0;
    serverSends("A0:PS1;");
    EXPECT_TRUE(PowerButtonUsed);
}

TEST_F(RigServerLinkTest, Ft2000rcLostLinkIsReported)
{
    RemoteServerMode = 1;
    FT2000RCLoggedIn = true;
    // No link is built here. The lamp and the log-in flag claim one while the socket is closed,
    // and the arrival handler, called directly, has to notice the difference and clear both.
    rig->Shape9->show();
    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbOK);
    rig->Winsock2_DataArrival();
    EXPECT_EQ(dialogs.prompts(), QStringList{"Lost Connection"});
    EXPECT_FALSE(FT2000RCLoggedIn);
    EXPECT_TRUE(rig->Shape9->isHidden());
}

// ---- the clock and the remote-audio client ----

TEST_F(RigServerLinkTest, ClockPressSpeaksTheTimeWhenSpeechIsWanted)
{
    // Either the lit voice button or SpeechOn is enough for the time to be spoken, and mouse
    // buttons 1 and 2 both do it. Button 7 does nothing even with both set. An empty caption still
    // gives the words before the time.
    const struct
    {
        bool voiceLit;
        int16_t speech;
        int button;
        const char* caption;
        const char* spoken;
    } cases[] = {
        {false, 0, 1, "12:00:00", "untouched"}, {true, 0, 1, "12:00:00", "GMT = 12:00:00"},
        {false, 1, 2, "12:00:01", "GMT = 12:00:01"}, {true, 1, 7, "12:00:02", "untouched"},
        {true, 0, 1, "", "GMT = "},
    };
    for (const auto& c : cases) {
        // The spoken text lands in this box. The marker shows whether a press wrote to it at all,
        // which an empty box could not.
        ui::form<TTSSetup>()->SPKBX->setText(QStringLiteral("untouched"));
        rig->Command58->setColorButtonUp(ole(c.voiceLit ? ButtonOnColor : ButtonOffColor));
        SpeechOn = c.speech;
        // Keeps the new caption from setting off the clock's change handler, so the press below is
        // the only thing that can speak. The block ends with each turn of the loop.
        const QSignalBlocker quiet(rig->RIGGMT);
        rig->RIGGMT->setCaption(QString::fromLatin1(c.caption));
        rig->RIGGMT_MouseDown(c.button);
        EXPECT_EQ(spoken(), QString::fromLatin1(c.spoken)) << c.caption << " button " << c.button;
    }
}

TEST_F(RigServerLinkTest, RemoteAudioClientIsLookedForAtItsSetting)
{
    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbOK);
    rig->REMAUD_Click();
    ASSERT_EQ(dialogs.prompts().size(), 1);
    EXPECT_TRUE(dialogs.prompts()[0].startsWith(QStringLiteral("REMAUD not found.")));

    // A client at its place is started (a script that leaves a mark).
    writeFile(QStringLiteral("remaud.sh"), "#!/bin/sh\ntouch \"$(dirname \"$0\")/started\"\n");
    // The client is started as a program of its own, so the script needs the right to be executed
    // besides being there.
    QFile::setPermissions(path(QStringLiteral("remaud.sh")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    RemoteAudioClientPath = path(QStringLiteral("remaud.sh"));
    // The first answer was used up by the message that nothing was found; the notice before the
    // start needs another.
    dialogs.answer(ui::vbOK);
    rig->REMAUD_Click();
    EXPECT_EQ(dialogs.prompts().last(),
              QStringLiteral("This assumes that the FTDXRC server or REMAUD server is running on the Server"));
    QElapsedTimer waited;
    waited.start();
    // The script runs in its own process and may not have begun when the click returns, so its
    // mark is waited for, three seconds at most.
    while (!exists(QStringLiteral("started")) && waited.elapsed() < 3000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    EXPECT_TRUE(exists(QStringLiteral("started")));
}

} // namespace
