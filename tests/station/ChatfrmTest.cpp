// The chat window on a real loopback link: a relay in the test passes every
// text to all connected stations, the sender included, as the relay server
// does. The window is station A; station B is a plain socket on the same
// relay that reads and writes the link's messages.
#include "core/StartupSupport.h"

#include "core/Kestrion.h"
#include "core/startup/StationSettings.h"
#include "entry/InpScreen.h"
#include "log/LogDatabase.h"
#include "rig/cat/RigState.h"
#include "station/Chatfrm.h"
#include "station/WsjtxSender.h"
#include "station/NetworkState.h"
#include "station/RelayLink.h"
#include "ui/Dialogs.h"
#include "ui/Pause.h"

#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUdpSocket>
#include <QtTest/QTest>

using platform::Database;

namespace {

// Passes every text received from one station to all, the sender included.
class EchoRelay : public QObject
{
public:
    EchoRelay()
    {
        server.listen(QHostAddress::LocalHost);
        connect(&server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* s = server.nextPendingConnection()) {
                clients.push_back(s);
                connect(s, &QTcpSocket::readyRead, this, [this, s] {
                    const QByteArray data = s->readAll();
                    heard[s] += data;
                    for (QTcpSocket* c : clients)
                        if (c->state() == QAbstractSocket::ConnectedState)
                            c->write(data);
                });
            }
        });
    }
    // Drops every station's connection.
    void dropAll()
    {
        for (QTcpSocket* c : clients)
            c->disconnectFromHost();
        clients.clear();
    }
    QTcpServer server;
    std::vector<QTcpSocket*> clients;
    std::map<QTcpSocket*, QByteArray> heard;
};

// Lets events run until the condition holds; false when it never did.
template <class F> bool until(F done, int turns = 4000)
{
    for (int i = 0; i < turns && !done(); ++i)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    return done();
}

QString netRecord(const QString& call, const QString& freq, const QString& op, const QString& pts,
               const QString& end = QStringLiteral("//DONE:"), const QString& prefix = QString())
{
    QStringList p(27);
    p[0] = QStringLiteral("//Call:") + call;
    p[4] = QStringLiteral("03/07/2024");
    p[5] = QStringLiteral("11:00:00");
    p[6] = p[7] = QStringLiteral("599");
    p[9] = QStringLiteral("CW");
    p[10] = op;
    p[23] = freq;
    p[24] = QStringLiteral("20");
    p[25] = QStringLiteral("//PTS:") + pts;
    p[26] = end;
    return prefix + QStringLiteral("//DBUPDATE:") + p.join(u'^') + QStringLiteral("^;");
}

// The reload of the log after an import also loads the contest's set-up,
// which this folder lacks: those messages are the main window's, and any
// other unexpected dialog still fails the test.
class ImportNotices
{
public:
    ImportNotices() : strict_(ui::ScriptedDialogs::onUnexpected())
    {
        ui::ScriptedDialogs::onUnexpected() = [strict = strict_](const QString& p) {
            if (!p.contains(QLatin1String(".SET")) && !p.contains(QLatin1String("You have not selected a contest")))
                strict(p);
        };
    }
    ~ImportNotices() { ui::ScriptedDialogs::onUnexpected() = strict_; }

private:
    std::function<void(const QString&)> strict_;
};

class ChatfrmTest : public qvktest::ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        qvktest::resetProgramState();
        qvktest::seedContestData();
        clock_ = std::make_unique<ui::FakeClock>(QDateTime(QDate(2024, 3, 7), QTime(12, 0, 0)), 0.01);
        ui::setClock(clock_.get());
        logdb::createLog(QStringLiteral("TEST.LG"));
        k = std::make_unique<Kestrion>();
        ui::detail::add(typeid(Kestrion), k.get());
        k->UsingDataBase->setText(QStringLiteral("TEST.LG"));
        k->GMTdate->setCaption(QStringLiteral("03/07/2024"));
        k->GMT->setCaption(QStringLiteral("12:00:00"));
        NetworkedLog = 1;
        ClientMode = 1;
        LinkHost = QStringLiteral("127.0.0.1");
        ChatPort = QString::number(relay.server.serverPort());
        RemoteLoginCall = QStringLiteral("W1AW");
        Ft8Port = QStringLiteral("0");
        chat = ui::form<Chatfrm>();
        chat->Show();
    }
    void TearDown() override
    {
        if (ui::isLoaded<Chatfrm>())
            ui::unload<Chatfrm>();
        k.reset();
        ProgramFolderTest::TearDown();
    }

    // A connects and B joins; both log-in lines have gone through.
    void connectBoth()
    {
        chat->ConnectChat();
        ASSERT_EQ(chat->Winsock3.State(), platform::Socket::Connected);
        b.connectToHost(QHostAddress::LocalHost, relay.server.serverPort());
        ASSERT_TRUE(until([&] { return relay.clients.size() == 2; }));
        ASSERT_TRUE(until([&] { return chat->Text1->toPlainText().contains(QLatin1String("Login:W1AW")); }));
        b.readAll();
    }
    // Station B sends; returns once A has read it all and ended its pass.
    void bSends(const QString& text)
    {
        b.write(text.toLatin1());
        b.flush();
        until([&] { return chat->Winsock3.bytesAvailable() == 0 && !RelayPassBusy && heardAllFromB(); });
        until([&] { return false; }, 20);
    }
    bool heardAllFromB() { return !relay.clients.empty(); }
    // What B has received so far.
    QString bReceived()
    {
        until([&] { return false; }, 20);
        b.waitForReadyRead(50);
        received_ += QString::fromLatin1(b.readAll());
        return received_;
    }
    int records()
    {
        Database db(QStringLiteral("TEST.LG"));
        return db.openDynaset(QStringLiteral("SELECT count(*) FROM log")).field(0).toInt();
    }
    QVariant stored(const QString& call, const QString& field)
    {
        Database db(QStringLiteral("TEST.LG"));
        auto rs = db.openDynaset(QStringLiteral("SELECT * FROM log WHERE Call = ?"), {call});
        return rs.eof() ? QVariant(QStringLiteral("<none>")) : rs.field(field);
    }
    void add(int nr, const QString& call, const QString& freq, double pts)
    {
        Database(QStringLiteral("TEST.LG"))
            .execute(QStringLiteral("INSERT INTO LOG (NR, Call, Freq, Operator, Band, pts, Date, Time) "
                                    "VALUES (?, ?, ?, 'K1OP', '20', ?, '2024-03-07', '10:00')"),
                     {nr, call, freq, pts});
    }

    EchoRelay relay;
    QTcpSocket b;
    QString received_;
    std::unique_ptr<ui::FakeClock> clock_;
    std::unique_ptr<Kestrion> k;
    Chatfrm* chat = nullptr;
};

TEST_F(ChatfrmTest, ConnectSendsExactlyTheLoginLine)
{
    chat->ConnectChat();
    ASSERT_EQ(chat->Winsock3.State(), platform::Socket::Connected);
    EXPECT_FALSE(chat->Shape1->isHidden());
    ASSERT_TRUE(until([&] { return !relay.heard.empty() && !relay.heard.begin()->second.isEmpty(); }));
    until([&] { return false; }, 50);
    // The clock moved on during the connect's waits.
    const QString login = QString::fromLatin1(relay.heard.begin()->second);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Login:W1AW 12:00:0\\d 03-07-2024;$")).match(login).hasMatch())
        << login.toStdString();
    // The echo is shown.
    ASSERT_TRUE(until([&] { return !chat->Text1->toPlainText().isEmpty(); }));
    EXPECT_EQ(chat->Text1->toPlainText(), login.chopped(1));

    // Connecting with the lamp still lit fails once, then connects again.
    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbOK);
    chat->ConnectChat();
    EXPECT_EQ(dialogs.prompts().value(0), QStringLiteral(" Could not connect to chat"));
    EXPECT_TRUE(chat->Shape1->isHidden());
    chat->ConnectChat();
    EXPECT_EQ(chat->Winsock3.State(), platform::Socket::Connected);
}

TEST_F(ChatfrmTest, RefusedConnectionSaysWhy)
{
    QTcpServer closed;
    closed.listen(QHostAddress::LocalHost);
    ChatPort = QString::number(closed.serverPort());
    closed.close();
    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbOK);
    chat->ConnectChat();
    ASSERT_EQ(dialogs.prompts().size(), 1);
    EXPECT_TRUE(dialogs.prompts()[0].endsWith(QLatin1String(" Could not connect to chat")));
    EXPECT_GT(dialogs.prompts()[0].size(), 26) << "the socket's own description comes first";
    EXPECT_TRUE(chat->Shape1->isHidden());
}

TEST_F(ChatfrmTest, ChatGoesBothWaysWithoutCuttingAtSemicolons)
{
    connectBoth();
    bSends(relaylink::chatMessage(QStringLiteral("K2BB"), QStringLiteral("hi; there")));
    EXPECT_TRUE(chat->Text1->toPlainText().endsWith(QLatin1String("MSG:K2BB:hi, there")))
        << chat->Text1->toPlainText().toStdString();

    chat->ClearAS->setValue(1);
    chat->Text2->setText(QStringLiteral("a;b"));
    chat->Command2_Click();
    EXPECT_TRUE(chat->Text2->text().isEmpty());
    ASSERT_TRUE(until([&] { return bReceived().contains(QLatin1String("//MSG:W1AW:a,b;")); }));
    // The Enter key sends when told to.
    chat->EnterKey->setValue(1);
    chat->Text2->setText(QStringLiteral("enter"));
    QTest::keyClick(chat->Text2, Qt::Key_Return);
    ASSERT_TRUE(until([&] { return bReceived().contains(QLatin1String("//MSG:W1AW:enter;")); }));
}

TEST_F(ChatfrmTest, RecordsEditsAndDeletesFromAnotherStationReachTheLog)
{
    connectBoth();
    bSends(netRecord(QStringLiteral("DL1ABC"), QStringLiteral("14025"), QStringLiteral("K2BB"), QStringLiteral("3")));
    EXPECT_EQ(records(), 1);
    EXPECT_EQ(stored(QStringLiteral("DL1ABC"), QStringLiteral("pts")).toDouble(), 3);
    // The same call, frequency and operator: an edit of that record.
    bSends(netRecord(QStringLiteral("DL1ABC"), QStringLiteral("14025"), QStringLiteral("K2BB"), QStringLiteral("6")));
    EXPECT_EQ(records(), 1);
    EXPECT_EQ(stored(QStringLiteral("DL1ABC"), QStringLiteral("pts")).toDouble(), 6);
    // Another operator's contact with the same call is another record.
    bSends(netRecord(QStringLiteral("DL1ABC"), QStringLiteral("14025"), QStringLiteral("K3CC"), QStringLiteral("1")));
    EXPECT_EQ(records(), 2);
    // A long call is matched whole: a second receipt updates it.
    const QString longCall = QStringLiteral("VP2V/DL1ABCDEFG/MM");
    bSends(netRecord(longCall, QStringLiteral("7010"), QStringLiteral("K2BB"), QStringLiteral("1")));
    bSends(netRecord(longCall, QStringLiteral("7010"), QStringLiteral("K2BB"), QStringLiteral("2")));
    EXPECT_EQ(records(), 3);
    EXPECT_EQ(stored(longCall, QStringLiteral("pts")).toDouble(), 2);
    // The delete names the frequency as the deleting station stored it.
    bSends(QStringLiteral("//DELETE://CALL:DL1ABC^//FREQ:14025.00^//OPERATOR:K2BB^;"));
    EXPECT_EQ(records(), 2);
    EXPECT_EQ(stored(QStringLiteral("DL1ABC"), QStringLiteral("Operator")).toString(), QStringLiteral("K3CC"));
    // A delete that matches nothing changes nothing and says nothing.
    bSends(QStringLiteral("//DELETE://CALL:NOBODY^//FREQ:1^//OPERATOR:K2BB^;"));
    EXPECT_EQ(records(), 2);
}

TEST_F(ChatfrmTest, AnEditHereReachesTheOtherStationAndEchoesHarmlessly)
{
    add(1, QStringLiteral("OH2XYZ"), QStringLiteral("14025.00"), 3);
    connectBoth();
    Database(QStringLiteral("TEST.LG")).execute(QStringLiteral("UPDATE log SET pts = 9 WHERE NR = 1"));
    k->SendEdit(QStringLiteral("OH2XYZ"), QStringLiteral("14025.00"), QStringLiteral("K1OP"));
    QString got;
    ASSERT_TRUE(until([&] { return (got = bReceived()).contains(QLatin1String("//DONE:^;")); }));
    const auto rec = relaylink::parseRecord(got.mid(got.indexOf(QLatin1String("//DBUPDATE:"))));
    ASSERT_TRUE(rec) << got.toStdString();
    EXPECT_EQ(rec->call, QStringLiteral("OH2XYZ"));
    EXPECT_EQ(rec->parts[25], QStringLiteral("//PTS:9"));
    // The edit's echo finds the record by its frequency's value: no copy.
    until([&] { return chat->Winsock3.bytesAvailable() == 0 && !RelayPassBusy; });
    until([&] { return false; }, 50);
    EXPECT_EQ(records(), 1);
    // Received records are applied again after the edit.
    EXPECT_EQ(NoDBUpdate, 0);
    bSends(netRecord(QStringLiteral("G4AAA"), QStringLiteral("7010"), QStringLiteral("K2BB"), QStringLiteral("1")));
    EXPECT_EQ(records(), 2);
}

TEST_F(ChatfrmTest, UpdateRequestIsAnsweredWithTheWholeLogCounted)
{
    // The first record has the last one's call and frequency: still three go out.
    add(1, QStringLiteral("DL1ABC"), QStringLiteral("14025.00"), 1);
    add(2, QStringLiteral("OH2XYZ"), QStringLiteral("7010.00"), 2);
    add(3, QStringLiteral("DL1ABC"), QStringLiteral("14025.00"), 3);
    connectBoth();
    bSends(QStringLiteral("//UPDATE:"));
    QString got;
    ASSERT_TRUE(until([&] { return (got = bReceived()).contains(QLatin1String("//DONE:^;")); }));
    QStringList messages = got.split(QStringLiteral("//IMUPDATEING:"), Qt::SkipEmptyParts);
    messages.removeIf([](const QString& m) { return !m.startsWith(QLatin1String("//DBUPDATE:")); });
    ASSERT_EQ(messages.size(), 3) << got.toStdString();
    EXPECT_TRUE(messages[0].endsWith(QLatin1String("//LAST:^;")));
    EXPECT_TRUE(messages[1].endsWith(QLatin1String("//LAST:^;")));
    EXPECT_TRUE(messages[2].endsWith(QLatin1String("//DONE:^;")));
    EXPECT_TRUE(messages[1].startsWith(QLatin1String("//DBUPDATE://Call:OH2XYZ^")));
    // The station's own records come back through the relay and match themselves.
    until([&] { return chat->Winsock3.bytesAvailable() == 0 && !RelayPassBusy; });
    until([&] { return false; }, 100);
    EXPECT_EQ(records(), 3);
    EXPECT_EQ(NoDBUpdate, 0);
    EXPECT_EQ(StopRequested, 0);
    EXPECT_TRUE(chat->Shape3->isHidden());
}

TEST_F(ChatfrmTest, OwnUpdateIsNotAnsweredAndTheLinkComesBackAfterADrop)
{
    add(1, QStringLiteral("DL1ABC"), QStringLiteral("14025.00"), 1);
    connectBoth();
    chat->Command6_Click();
    ASSERT_TRUE(until([&] { return bReceived().contains(QLatin1String("//UPDATE:")); }));
    until([&] { return chat->Winsock3.bytesAvailable() == 0 && !RelayPassBusy; });
    until([&] { return false; }, 50);
    EXPECT_FALSE(bReceived().contains(QLatin1String("//IMUPDATEING:")));

    // The relay drops the stations; what B logs meanwhile does not reach A
    // (records are not queued); after the reconnect A asks for an update and
    // B's answer brings A level.
    relay.dropAll();
    ASSERT_TRUE(until([&] { return chat->Winsock3.State() == platform::Socket::Closed; }));
    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbOK);
    chat->ConnectChat(); // the lamp is still lit: this one fails
    chat->ConnectChat();
    ASSERT_EQ(chat->Winsock3.State(), platform::Socket::Connected);
    b.abort();
    received_.clear();
    b.connectToHost(QHostAddress::LocalHost, relay.server.serverPort());
    ASSERT_TRUE(until([&] { return relay.clients.size() == 2; }));
    chat->Command6_Click();
    ASSERT_TRUE(until([&] { return bReceived().contains(QLatin1String("//UPDATE:")); }));
    bSends(netRecord(QStringLiteral("G4MISS"), QStringLiteral("3510"), QStringLiteral("K2BB"), QStringLiteral("1"),
                  QStringLiteral("//DONE:"), QStringLiteral("//IMUPDATEING:")));
    EXPECT_EQ(records(), 2);
    EXPECT_EQ(stored(QStringLiteral("G4MISS"), QStringLiteral("Freq")).toString(), QStringLiteral("3510"));
}

TEST_F(ChatfrmTest, HostileRelayLeavesTheLogAsIntended)
{
    add(1, QStringLiteral("DL1ABC"), QStringLiteral("14025.00"), 1);
    connectBoth();
    const QString good = netRecord(QStringLiteral("G4AAA"), QStringLiteral("7010"), QStringLiteral("K2BB"), QStringLiteral("1"));
    struct Case
    {
        const char* what;
        QString text;
        int records;
    };
    const Case cases[] = {
        {"a delete inside a chat",
         QStringLiteral("//MSG:K9:x//DELETE://CALL:DL1ABC^//FREQ:14025.00^//OPERATOR:K1OP^;"), 1},
        {"a record inside a chat", QStringLiteral("//MSG:K9:") + good.mid(2), 1},
        {"26 parts", good.left(good.lastIndexOf(QStringLiteral("^//DONE:"))) + QStringLiteral("^;"), 1},
        {"28 parts", good.chopped(1) + QStringLiteral("x^;"), 1},
        {"a value too long", netRecord(QStringLiteral("G4AAA"), QString(300, u'7'), QStringLiteral("K2BB"), QStringLiteral("1")), 1},
        {"binary bytes", QString::fromLatin1(QByteArray("\x00\x01\xff//ST\x00OP:;\x80", 12)), 1},
        {"a good record at last", good, 2},
    };
    for (const Case& c : cases) {
        bSends(c.text);
        EXPECT_EQ(records(), c.records) << c.what;
    }
    EXPECT_EQ(stored(QStringLiteral("DL1ABC"), QStringLiteral("pts")).toDouble(), 1);
    EXPECT_TRUE(chat->Text1->toPlainText().contains(QLatin1String("malformed relay message(s) ignored")));

    // One byte per arrival, and a megabyte without ";" before a record.
    const QString slow = netRecord(QStringLiteral("K5SLOW"), QStringLiteral("21010"), QStringLiteral("K2BB"), QStringLiteral("1"));
    for (QChar c : slow)
        bSends(QString(c));
    EXPECT_EQ(records(), 3);
    bSends(QStringLiteral("//DBUPDATE:") + QString(1024 * 1024, u'q')
           + netRecord(QStringLiteral("K6FLOOD"), QStringLiteral("28010"), QStringLiteral("K2BB"), QStringLiteral("1")));
    ASSERT_TRUE(until([&] { return records() == 4; }));
    EXPECT_NE(stored(QStringLiteral("K6FLOOD"), QStringLiteral("NR")).toString(), QStringLiteral("<none>"));
}

TEST_F(ChatfrmTest, AReceivePassGivesEachTimerItsOwnStateBack)
{
    connectBoth();
    k->Timer1->setEnabled(false); // the paddle timer, off without a paddle
    k->Timer2->setEnabled(true);
    bSends(relaylink::chatMessage(QStringLiteral("K2BB"), QStringLiteral("x")));
    EXPECT_FALSE(k->Timer1->Enabled());
    EXPECT_TRUE(k->Timer2->Enabled());
}

TEST_F(ChatfrmTest, ClearShowsTheFlagsThenEmpties)
{
    NoDBUpdate = 1;
    chat->Shape3->show();
    chat->Command3_Click();
    EXPECT_EQ(chat->Text1->toPlainText(), QStringLiteral("NOTME = False\nNoDBUpdate = True\nImbusyxxg = False\n"));
    EXPECT_EQ(NoDBUpdate, 0);
    EXPECT_TRUE(chat->Shape3->isHidden());
    chat->Command3_Click();
    EXPECT_TRUE(chat->Text1->toPlainText().isEmpty());
    // Sending while not connected sends nothing and says nothing.
    chat->ClearAS->setValue(1);
    chat->Text2->setText(QStringLiteral("lost"));
    chat->Command2_Click();
    chat->Command5_Click();
    chat->Command7_Click();
    EXPECT_TRUE(chat->Text2->text().isEmpty());
}

TEST_F(ChatfrmTest, SettingsFileKeepsTheTwoBoxes)
{
    chat->ClearAS->setValue(1);
    chat->EnterKey->setValue(0);
    ui::unload<Chatfrm>();
    EXPECT_EQ(readFile(QStringLiteral("ChatFrm.ini")), QByteArray("1\r\n0\r\n"));
    writeFile(QStringLiteral("ChatFrm.ini"), " 0 \r\n 1\r\n");
    chat = ui::form<Chatfrm>();
    EXPECT_EQ(chat->ClearAS->Value(), 0);
    EXPECT_EQ(chat->EnterKey->Value(), 1);
    writeFile(QStringLiteral("ChatFrm.ini"), "1\r\n");
    ui::unload<Chatfrm>();
    writeFile(QStringLiteral("ChatFrm.ini"), "1\r\n");
    chat = ui::form<Chatfrm>();
    EXPECT_EQ(chat->ClearAS->Value(), 1);
    EXPECT_EQ(chat->EnterKey->Value(), 0);
}

TEST_F(ChatfrmTest, LoggedContactDatagramsAreImported)
{
    const ImportNotices notices;
    // Bound to the loopback address only.
    EXPECT_TRUE(chat->Winsock1.isBound());
    const quint16 port = chat->Winsock1.LocalPort();
    QUdpSocket sender;
    auto send = [&](const QByteArray& d) {
        sender.writeDatagram(d, QHostAddress::LocalHost, port);
        until([&] { return false; }, 100);
    };
    send("<adif_ver:5>3.1.0 <programid:6>WSJT-X <EOH> <call:5>JA1AA <gridsquare:4>PM95 <mode:3>FT8 "
         "<qso_date:8>20240307 <time_on:6>101500 <band:3>20m <freq:9>14.075500 <rst_sent:3>-10 <rst_rcvd:3>-12 <eor>");
    ASSERT_TRUE(until([&] { return records() == 1; }));
    EXPECT_EQ(stored(QStringLiteral("JA1AA"), QStringLiteral("mode")).toString().trimmed(), QStringLiteral("FT8"));
    EXPECT_TRUE(chat->Text1->toPlainText().contains(QLatin1String("JA1AA")));
    send("");
    send("not adif at all");
    EXPECT_EQ(chat->Text1->toPlainText(), QStringLiteral("not adif at all"));
    EXPECT_EQ(records(), 1);
}

// WSJT-X's own datagrams, as its operator logs a contact: "QSO Logged" and
// "Logged ADIF" for each contact, one logged; the same contact sent again
// is logged a second time only when the operator says so; a name with
// letters beyond ASCII comes through as WSJT-X wrote it.
TEST_F(ChatfrmTest, WsjtxContactsAreLoggedOnceAndARepeatIsAskedFor)
{
    const ImportNotices notices;
    ui::ScriptedDialogs dialogs;
    // The questions about contacts sent again (the contest's own notices
    // about its set-up file aside).
    auto repeats = [&] { return dialogs.prompts().filter(QStringLiteral("in the log already")); };
    const quint16 port = chat->Winsock1.LocalPort();
    QUdpSocket wsjtx;
    auto logs = [&](const wsjtxtest::Contact& c) {
        wsjtx.writeDatagram(wsjtxtest::qsoLogged(c), QHostAddress::LocalHost, port);
        wsjtx.writeDatagram(wsjtxtest::loggedAdif(c), QHostAddress::LocalHost, port);
        until([&] { return false; }, 150);
    };
    wsjtxtest::Contact ja;
    ja.call = QStringLiteral("JA1AA");
    ja.name = QStringLiteral("Jürgen Ōta");
    logs(ja);
    ASSERT_TRUE(until([&] { return records() == 1; }));
    EXPECT_EQ(stored(QStringLiteral("JA1AA"), QStringLiteral("name")).toString().trimmed(), QStringLiteral("Jürgen Ōta"));
    EXPECT_TRUE(repeats().isEmpty()) << dialogs.prompts().join(u'|').toStdString();

    // Sent again (the same contact 30 s later): No keeps it once.
    wsjtxtest::Contact again = ja;
    again.on = ja.on.addSecs(30);
    dialogs.answer(ui::vbNo);
    logs(again);
    ASSERT_EQ(repeats().size(), 1) << dialogs.prompts().join(u'|').toStdString();
    EXPECT_TRUE(repeats().first().startsWith(
        QStringLiteral("JA1AA on 20 m FT8 at 12:00:30 is in the log already as number 1 (12:00:00).")))
        << repeats().first().toStdString();
    EXPECT_TRUE(repeats().first().endsWith(QStringLiteral("Log it a second time?")));
    EXPECT_EQ(records(), 1);
    // Yes logs it twice; the same call on another band, or later, is new.
    dialogs.answer(ui::vbYes);
    logs(again);
    ASSERT_TRUE(until([&] { return records() == 2; }));
    wsjtxtest::Contact otherBand = ja;
    otherBand.band = QStringLiteral("40m");
    otherBand.freqMHz = QStringLiteral("7.074000");
    logs(otherBand);
    wsjtxtest::Contact later = ja;
    later.on = ja.on.addSecs(600);
    logs(later);
    ASSERT_TRUE(until([&] { return records() == 4; }));
    EXPECT_EQ(repeats().size(), 2);
}

// The port for logged contacts held by another program: the operator is
// told what it means, and the intake keeps listening on the port it had, so
// the contacts go on arriving; Setup's save on another port listens there
// at once.
TEST_F(ChatfrmTest, APortThatCannotBeOpenedIsSaidAndSetupsSaveListensOnTheNewOne)
{
    const ImportNotices notices;
    ASSERT_TRUE(chat->Winsock1.isBound());
    const quint16 before = chat->Winsock1.LocalPort();
    QUdpSocket holder;
    ASSERT_TRUE(holder.bind(QHostAddress::LocalHost, 0));
    Ft8Port = QString::number(holder.localPort());
    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbOK);
    EXPECT_FALSE(chat->setUpDatagrams());
    ASSERT_EQ(dialogs.prompts().size(), 1);
    EXPECT_TRUE(dialogs.prompts().first().startsWith(QStringLiteral("The port %1 for the contacts that WSJT-X and other "
                                                                     "programs log cannot be opened: ")
                                                          .arg(holder.localPort())))
        << dialogs.prompts().first().toStdString();
    EXPECT_TRUE(dialogs.prompts().first().contains(QStringLiteral("another copy of QVK")));
    EXPECT_TRUE(dialogs.prompts().first().contains(QStringLiteral("still arrive on port %1").arg(before)))
        << dialogs.prompts().first().toStdString();
    EXPECT_TRUE(chat->Winsock1.isBound());
    EXPECT_EQ(chat->Winsock1.LocalPort(), before);
    // A contact logged by WSJT-X on the old port reaches the log.
    QUdpSocket wsjtx;
    wsjtx.writeDatagram("<adif_ver:5>3.1.0 <programid:6>WSJT-X <EOH> <call:5>JA1AA <mode:3>FT8 <qso_date:8>20240307 "
                        "<time_on:6>101500 <band:3>20m <freq:9>14.075500 <eor>",
                        QHostAddress::LocalHost, before);
    ASSERT_TRUE(until([&] { return records() == 1; }));

    QUdpSocket probe;
    ASSERT_TRUE(probe.bind(QHostAddress::LocalHost, 0));
    const quint16 free = probe.localPort();
    probe.close();
    Ft8Port = QString::number(free);
    EXPECT_TRUE(chat->setUpDatagrams());
    EXPECT_EQ(chat->Winsock1.LocalPort(), free);
}

} // namespace

namespace {

// A contact sent by a logging program that the log does not take: the
// operator is told which contact and why, and nothing is stored.
struct UnloggedContactCase
{
    const char* name;
    const char* call;
    const char* said;   // what the message holds besides its head
};

class UnloggedSentContactTest : public ChatfrmTest, public ::testing::WithParamInterface<UnloggedContactCase>
{
};

TEST_P(UnloggedSentContactTest, IsSaidWithItsCall)
{
    const UnloggedContactCase& c = GetParam();
    wsjtxtest::Contact sent;
    sent.call = QString::fromLatin1(c.call);
    const QString head = QStringLiteral("The contact with %1 sent by the logging program ").arg(sent.call);
    // Its message is shown with OK among the contest's notices after an
    // import; any other dialog fails the test.
    const ImportNotices notices;
    const auto strict = ui::ScriptedDialogs::onUnexpected();
    ui::ScriptedDialogs::onUnexpected() = [strict, head](const QString& p) {
        if (!p.contains(head))
            strict(p);
    };
    struct Restore
    {
        std::function<void(const QString&)> f;
        ~Restore() { ui::ScriptedDialogs::onUnexpected() = f; }
    } restore{strict};
    ui::ScriptedDialogs dialogs;
    QUdpSocket wsjtx;
    wsjtx.writeDatagram(wsjtxtest::loggedAdif(sent), QHostAddress::LocalHost, chat->Winsock1.LocalPort());
    auto heads = [&] { return dialogs.prompts().filter(head); };
    ASSERT_TRUE(until([&] { return !heads().isEmpty(); })) << dialogs.prompts().join(u'|').toStdString();
    ASSERT_EQ(heads().size(), 1);
    EXPECT_TRUE(heads().first().contains(QLatin1String(c.said))) << heads().first().toStdString();
    EXPECT_EQ(records(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    ChatfrmTest, UnloggedSentContactTest,
    ::testing::Values(UnloggedContactCase{"SlashesOnly", "///", "was not logged: /// of 20260307, line 5: not a call sign"},
                      UnloggedContactCase{"LettersOnly", "ABC", "was not logged: ABC of 20260307, line 5: not a call sign"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
