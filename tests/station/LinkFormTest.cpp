// The map feed: the two lists read from the log, the records and their
// pieces, and the link window against a client listening on the loopback.
#include "NetworkClock.h"
#include "TestSupport.h"

#include "contest/definitions/ContestState.h"
#include "contest/scoring/ScoringState.h"
#include "core/Kestrion.h"
#include "core/startup/StationSettings.h"
#include "entry/MainWindowState.h"
#include "platform/db/Database.h"
#include "station/LinkForm.h"
#include "station/MapFeed.h"
#include "station/NetworkState.h"
#include "ui/Dialogs.h"
#include "ui/Pause.h"

#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QTcpServer>
#include <QTcpSocket>

namespace {

// ---- The lists ----

mapfeed::Contact contact(const char* date, const char* time = "1200", const char* band = "20")
{
    auto v = [](const char* s) { return s ? QVariant(QString::fromLatin1(s)) : QVariant(); };
    return {v(date), v(time), v(band)};
}

TEST(MapFeedLists, TheQsoListCoversTwoMonthsFromTheFirst)
{
    const struct
    {
        const char* what;
        std::vector<mapfeed::Contact> contacts;
        const char* list;
    } cases[] = {
        {"an empty log", {}, ""},
        {"months 3 and 4, ended by month 5",
         {contact("2024-03-05"), contact("2024-03-06", "0001", " 40 "), contact("2024-04-01"), contact("2024-05-02"),
          contact("2024-04-02")},
         "03/05/2024#1200@20,03/06/2024#0001@40,04/01/2024#1200@20,"},
        // Stored dates sort by year first: December and the January after it.
        {"over the turn of a year", {contact("2023-12-30"), contact("2023-12-31"), contact("2024-01-01")},
         "12/30/2023#1200@20,12/31/2023#1200@20,01/01/2024#1200@20,"},
        {"the same month a year later ends it", {contact("2023-03-01"), contact("2024-03-01")}, "03/01/2023#1200@20,"},
        {"a first contact without a band is left out and the second sets the month",
         {contact("2024-01-10", "1200", nullptr), contact("2024-03-01"), contact("2024-04-01"), contact("2024-05-01")},
         "03/01/2024#1200@20,04/01/2024#1200@20,"},
        {"a later contact without a time adds nothing",
         {contact("2024-03-01"), contact("2024-03-02", nullptr), contact("2024-03-03")},
         "03/01/2024#1200@20,03/03/2024#1200@20,"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        mapfeed::QsoList list;
        for (const auto& one : c.contacts)
            list.add(one);
        EXPECT_EQ(list.text(), QLatin1String(c.list));
    }
}

TEST(MapFeedLists, TheGridListHoldsEachGridAndBandOnce)
{
    mapfeed::GridList list;
    list.add(QStringLiteral("FN42"), QStringLiteral("20"));
    list.add(QStringLiteral(" FN42 "), QStringLiteral("20 "));
    list.add(QStringLiteral("FN42"), QStringLiteral("40"));
    list.add(QString(), QStringLiteral("40"));
    list.add(QVariant(), QStringLiteral("40"));
    // A grid that is part of another still counts.
    list.add(QStringLiteral("N42"), QStringLiteral("20"));
    EXPECT_EQ(list.text(), "FN42/20,FN42/40,N42/20,");
}

TEST(MapFeedLists, PiecesOfARecord)
{
    const struct
    {
        int length, size;
        std::vector<int> pieces;
    } cases[] = {
        {2500, 1024, {1024, 1024, 452}}, {1024, 1024, {1024}}, {2500, 512, {512, 512, 512, 512, 452}},
        {512, 512, {512}},               {0, 512, {0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        std::vector<int> sizes;
        for (const QString& p : mapfeed::pieces(QString(c.length, u'x'), c.size))
            sizes.push_back(int(p.size()));
        EXPECT_EQ(sizes, c.pieces);
    }
}

class MapFeedLogTest : public qvktest::ProgramFolderTest
{
};

TEST_F(MapFeedLogTest, ListsFromALogFile)
{
    {
        platform::OpenOptions o;
        o.create = true;
        platform::Database db(QStringLiteral("feed.lg"), o);
        db.execute(QStringLiteral("CREATE TABLE LOG (NR INTEGER, Call TEXT, Date DATETIME, Time TEXT, Band TEXT, Grid TEXT)"));
        const char* rows[][5] = {{"W1AW", "2024-01-01", "0001", "20", "FN31"},
                                 {"K1ABC", "2023-12-31", "2359", "40", "FN42"},
                                 {"K2ABC", "2024-01-02", "0100", "20", ""},
                                 {"K3ABC", "2024-01-03", "0100", "20", "FN31"}};
        int nr = 0;
        for (auto& r : rows)
            db.execute(QStringLiteral("INSERT INTO LOG VALUES (?, ?, ?, ?, ?, ?)"),
                       {++nr, r[0], QDate::fromString(QLatin1String(r[1]), Qt::ISODate), r[2], r[3], r[4]});
    }
    int yields = 0;
    EXPECT_EQ(mapfeed::qsoListOf(QStringLiteral("FEED.LG"), [&] { ++yields; }),
              "12/31/2023#2359@40,01/01/2024#0001@20,01/02/2024#0100@20,01/03/2024#0100@20,");
    EXPECT_EQ(yields, 4);
    EXPECT_EQ(mapfeed::gridListOf(QStringLiteral("feed.lg")), "FN31/20,FN42/40,");
    // A log that cannot be read gives empty lists and raises nothing.
    EXPECT_EQ(mapfeed::qsoListOf(QStringLiteral("missing.lg")), "");
    EXPECT_EQ(mapfeed::gridListOf(QString()), "");
}

// ---- The link window against a client ----

// The map client: listens on the loopback and keeps what arrives.
class MapClient
{
public:
    MapClient()
    {
        server_.listen(QHostAddress::LocalHost);
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* s = server_.nextPendingConnection()) {
                peer = s;
                ++connections;
                QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] { received += s->readAll(); });
            }
        });
    }
    quint16 port() const { return server_.serverPort(); }
    // The records received, split at their terminator.
    QStringList records() const
    {
        QStringList out = QString::fromLatin1(received).split(mapfeed::Terminator);
        out.removeLast();
        return out;
    }
    void stopListening() { server_.close(); }
    QByteArray received;
    QTcpSocket* peer = nullptr;
    int connections = 0;

private:
    QTcpServer server_;
};


class LinkFormTest : public qvktest::ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        previousClock = ui::setClock(&clock);
        ui::setDialogProvider(&dialogs);
        k = new Kestrion;
        ui::detail::add(typeid(Kestrion), k);
        Each_Band = 1;
        UseEntity = 1;
        DAT = QStringLiteral("STATE.DAT");
        WorkedMults = QStringLiteral("@CT^@MA^");
        OwnLatitude = QStringLiteral("41.7");
        OwnLongitudeWest = QStringLiteral("72.7");
        link = ui::form<LinkForm>();
        link->IPPort->setText(QString::number(client.port()));
        link->Show();
    }
    void TearDown() override
    {
        ui::resetForms();
        ui::setDialogProvider(nullptr);
        ui::setClock(previousClock);
        ProgramFolderTest::TearDown();
    }
    void settle()
    {
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    void connectLink()
    {
        link->Command2_Click();
        settle();
        ASSERT_TRUE(link->Shape1Lit());
    }
    // Pauses run the pending events without waiting for more.
    qvktest::NetworkClock clock{0.01, QTime(12, 0), 0};
    ui::Clock* previousClock = nullptr;
    ui::ScriptedDialogs dialogs;
    MapClient client;
    Kestrion* k = nullptr;
    LinkForm* link = nullptr;
};

TEST_F(LinkFormTest, ABatchSendsTheRecordsInOrder)
{
    connectLink();
    EXPECT_EQ(link->txtstatus->text(), "Connected");
    EXPECT_TRUE(link->LinkUp);
    link->Command3_Click();
    settle();
    const QStringList r = client.records();
    ASSERT_EQ(r.size(), 15) << r.join(u'|').toStdString();
    EXPECT_EQ(r[0], ""); // the terminator alone after connecting
    EXPECT_EQ(r.mid(1), (QStringList{"RATEX////", "ECHBND////YES", "PERMOD////NO", "USECQT////NO", "USEENT////YES",
                                     "DAT////STATE.DAT", "XPRE////@CT^@MA^", "ENTITY////", "ALLPREF////",
                                     "STATESIDE////", "STATESIDE1////", "LATITUDE////41.7", "LONGITUDE////72.7",
                                     "GRIDX////"}));
    EXPECT_EQ(link->txtstatus->text(), "Packets Sent");
    EXPECT_FALSE(link->Shape2Lit());
    EXPECT_FALSE(BatchBusy);
}

TEST_F(LinkFormTest, ALookUpDuringABatchGoesOutAsItsFourteenthRecord)
{
    connectLink();
    // The look-up comes while the first record's pause lets events run.
    bool asked = false;
    QObject::connect(link->txtstatus, &QLineEdit::textChanged, link, [&](const QString& t) {
        if (asked || !t.startsWith(QStringLiteral("Sending RATEX")))
            return;
        asked = true;
        k->AllText->setPlainText(QStringLiteral("W1AW   Hiram Maxim\r\n"));
        k->sendPendingLookup();
    });
    link->Command3_Click();
    settle();
    ASSERT_TRUE(asked);
    const QStringList r = client.records();
    ASSERT_EQ(r.size(), 16);
    EXPECT_EQ(r[14], "ADDRX////W1AW   Hiram Maxim@#");
    EXPECT_TRUE(r[15].startsWith(QStringLiteral("GRIDX////")));
    EXPECT_TRUE(PendingSend.isEmpty());
}

TEST_F(LinkFormTest, SendIPSendsAtOnceOnlyOverALiveLink)
{
    // No link up: nothing goes and the waiting record is dropped.
    PendingSend = QStringLiteral("ADDRX////xEND////");
    k->SendIP(PendingSend);
    EXPECT_TRUE(PendingSend.isEmpty());

    connectLink();
    client.received.clear();
    const QString big = QStringLiteral("ADDRX////") + QString(2500 - 16, u'a') + mapfeed::Terminator;
    PendingSend = big;
    k->SendIP(PendingSend);
    settle();
    EXPECT_EQ(QString::fromLatin1(client.received), big);
    EXPECT_TRUE(PendingSend.isEmpty());

    // A look-up's box text goes out at once as the address record.
    client.received.clear();
    k->AllText->setPlainText(QStringLiteral("W1AW   Hiram Maxim\r\n"));
    k->sendPendingLookup();
    settle();
    EXPECT_EQ(client.received, "ADDRX////W1AW   Hiram Maxim@#END////");
    EXPECT_TRUE(PendingSend.isEmpty());

    // While the log is rescored nothing goes and the record waits.
    client.received.clear();
    RecalcRunning = 1;
    PendingSend = QStringLiteral("ADDRX////yEND////");
    k->SendIP(PendingSend);
    settle();
    EXPECT_TRUE(client.received.isEmpty());
    EXPECT_EQ(PendingSend, "ADDRX////yEND////");
}

TEST_F(LinkFormTest, StopAndConnectAgainUseTheSameConnection)
{
    connectLink();
    link->Command4_Click();
    EXPECT_TRUE(link->Shape3Lit());
    EXPECT_FALSE(link->Shape1Lit());
    EXPECT_FALSE(link->FeedOn);
    // The timer sends nothing while stopped; Send still does.
    client.received.clear();
    for (int i = 0; i < 20; ++i)
        link->Timer1_Timer();
    settle();
    EXPECT_TRUE(client.received.isEmpty());
    link->Command3_Click();
    settle();
    EXPECT_EQ(client.records().size(), 14);

    client.received.clear();
    link->Command2_Click();
    settle();
    EXPECT_TRUE(link->Shape1Lit());
    EXPECT_FALSE(link->Shape3Lit());
    EXPECT_TRUE(client.received.isEmpty());
    EXPECT_EQ(client.connections, 1);
}

TEST_F(LinkFormTest, TheTimerSendsABatchEachPeriod)
{
    connectLink();
    client.received.clear();
    link->SECS->setText(QStringLiteral("12"));
    for (int tick = 1; tick <= 11; ++tick)
        link->Timer1_Timer();
    settle();
    EXPECT_TRUE(client.received.isEmpty());
    link->Timer1_Timer();
    settle();
    EXPECT_EQ(client.records().size(), 14);
    EXPECT_EQ(FeedTicks, 0);
}

TEST_F(LinkFormTest, NoClientListening)
{
    client.stopListening();
    dialogs.answer(ui::vbOK);
    link->Command2_Click();
    EXPECT_EQ(dialogs.prompts(), QStringList{"Unable to connect to maps. Make sure the remote app is started. If it is "
                                             "started try clicking the Clear button on the remote world map."});
    EXPECT_FALSE(link->Shape1Lit() || link->Shape2Lit() || link->Shape3Lit());
    EXPECT_FALSE(link->LinkUp);
}

TEST_F(LinkFormTest, AClientGoneEndsTheBatchWithOneMessageAndConnectStartsAgain)
{
    connectLink();
    client.peer->abort();
    settle();
    dialogs.answer(ui::vbOK);
    link->Command3_Click();
    ASSERT_EQ(dialogs.prompts().size(), 1);
    EXPECT_TRUE(dialogs.prompts()[0].endsWith(QStringLiteral(" Lost Connection to maps")));
    EXPECT_FALSE(link->Shape1Lit() || link->Shape2Lit() || link->Shape3Lit());
    EXPECT_FALSE(BatchBusy);
    // No message every period while the client is away.
    for (int i = 0; i < 30; ++i)
        link->Timer1_Timer();
    link->Command3_Click();
    EXPECT_EQ(dialogs.prompts().size(), 1);
    // Connect makes a new connection and the feed goes on.
    client.received.clear();
    connectLink();
    EXPECT_EQ(client.connections, 2);
    link->Command3_Click();
    settle();
    EXPECT_EQ(client.records().size(), 15);
}

TEST_F(LinkFormTest, PeriodCheckReceivedDataAndTheSettingsFile)
{
    dialogs.answer(ui::vbOK);
    link->SECS->setText(QStringLiteral("5"));
    link->SECS_LostFocus();
    EXPECT_EQ(link->SECS->text(), "10");
    EXPECT_EQ(dialogs.prompts(), QStringList{"Minimum 10 seconds"});

    connectLink();
    client.peer->write("hello");
    settle();
    EXPECT_TRUE(link->txtstatus->text().endsWith(QStringLiteral("hello\r\n")));
    // The box stays bounded however much the client says.
    for (int i = 0; i < 40; ++i) {
        client.peer->write(QByteArray(1000, 'z'));
        settle();
    }
    EXPECT_LE(link->txtstatus->text().size(), LinkForm::StatusCap);

    ui::unload<LinkForm>();
    EXPECT_EQ(readFile(QStringLiteral("LinkForm.txt")),
              "127.0.0.1\r\n" + QByteArray::number(client.port()) + "\r\n10\r\n");
    writeFile(QStringLiteral("linkform.TXT"), "10.0.0.5\r\n4000\r\n");
    QFile::remove(QStringLiteral("LinkForm.txt"));
    link = ui::form<LinkForm>();
    EXPECT_EQ(link->IPAdd->text(), "10.0.0.5");
    EXPECT_EQ(link->IPPort->text(), "4000");
    EXPECT_EQ(link->SECS->text(), "15");
}

} // namespace
