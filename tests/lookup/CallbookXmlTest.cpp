// The main window's look-up through the callbook XML service: the summary
// in the look-up box, the call-book entry, the key renewal, the time limit
// and the record handed to the map feed.
#include "NetworkClock.h"
#include "TestSupport.h"

#include "core/Kestrion.h"
#include "entry/MainWindowState.h"
#include "lookup/CallbookXml.h"
#include "rig/setup/PortConfig.h"
#include "sending/SendingState.h"
#include "station/NetworkState.h"
#include "ui/Dialogs.h"
#include "ui/Form.h"
#include "ui/Pause.h"

#include <QCoreApplication>
#include <QFile>
#include <QPlainTextEdit>
#include <QTcpServer>
#include <QTcpSocket>
#include <functional>

namespace {

const QString CrLf = QStringLiteral("\r\n");

QByteArray wrapped(const QByteArray& inner)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<QRZDatabase version=\"1.34\" xmlns=\"http://xmldata.qrz.com\">" +
           inner + "<Session><Key>k</Key></Session></QRZDatabase>\n";
}

const QByteArray UsStation = wrapped("<Callsign><call>W1AW</call><fname>Hiram P</fname><name>Maxim</name>"
                                     "<addr1>225 Main St</addr1><addr2>Newington</addr2><state>CT</state>"
                                     "<zip>06111</zip><efdate>2020-01-01</efdate><class>C</class>"
                                     "<grid>FN31pr</grid><county>Hartford</county></Callsign>");

TEST(CallbookXmlAnswer, SummaryLinesFollowTheNodesPresent)
{
    const QString head = QStringLiteral("W1AW   Hiram P Maxim") + CrLf + QString(8, u' ') + QStringLiteral("225 Main St") + CrLf;
    const QString licence = QString(14, u' ') + QStringLiteral("Licn : 2020-01-01 C") + CrLf;
    const struct
    {
        const char* what;
        QByteArray xml;
        QString text;
    } cases[] = {
        {"a whole US answer", UsStation,
         head + QString(8, u' ') + QStringLiteral("Newington, CT 06111") + licence + QStringLiteral("grid : FN31pr") +
             CrLf + QStringLiteral("County : Hartford") + CrLf},
        {"no city line, state or zip",
         wrapped("<Callsign><call>W1AW</call><fname>Hiram P</fname><name>Maxim</name><addr1>225 Main St</addr1>"
                 "<efdate>2020-01-01</efdate><class>C</class></Callsign>"),
         head + CrLf + CrLf + CrLf + licence},
        {"no licence date or class either",
         wrapped("<Callsign><call>W1AW</call><fname>Hiram P</fname><name>Maxim</name><addr1>225 Main St</addr1>"
                 "</Callsign>"),
         head + CrLf + CrLf + CrLf + CrLf + CrLf},
        {"the further lines in their fixed order, whatever the answer's",
         wrapped("<Callsign><call>DL1AA</call><DST>Y</DST><expdate>2030-01-01</expdate><lat>50.1</lat><MSA>1</MSA>"
                 "<geoloc>user</geoloc><TimeZone>CET</TimeZone></Callsign>"),
         QStringLiteral("DL1AA   ") + CrLf + CrLf + CrLf + CrLf + CrLf + QString(59, u' ') +
             QStringLiteral("Expn: 2030-01-01") + CrLf + QStringLiteral("lat : 50.1") + CrLf + QStringLiteral("MSA : 1") +
             CrLf + QStringLiteral("TIMEZONE : CET") + CrLf + QStringLiteral("DST : Y") + CrLf +
             QStringLiteral("GEOLOC : user") + CrLf},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const callbookxml::Answer a = callbookxml::readAnswer(c.xml);
        EXPECT_TRUE(a.found());
        EXPECT_EQ(callbookxml::summary(a.text(QStringLiteral("call")).toLower(), a), c.text);
    }
}

TEST(CallbookXmlAnswer, ErrorsAndBrokenAnswers)
{
    const struct
    {
        QByteArray xml;
        bool found, refused, notFound;
    } cases[] = {
        {wrapped("<Session><Error>Not found: XX1XX</Error></Session>"), false, false, true},
        {wrapped("<Session><Error>not FOUND</Error></Session>"), false, false, true},
        {wrapped("<Session><Error>Session Timeout</Error></Session>"), false, true, false},
        {wrapped("<Session><Error></Error></Session>"), false, true, false},
        // The answer breaks off: what came before the fault still counts.
        {"<QRZDatabase><Callsign><call>W1AW</call><fname>Hi", true, false, false},
        {"", false, false, false},
        {"not xml at all <<<", false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.xml.toStdString());
        const callbookxml::Answer a = callbookxml::readAnswer(c.xml);
        EXPECT_EQ(a.found(), c.found);
        EXPECT_EQ(a.keyRefused(), c.refused);
        EXPECT_EQ(a.notFound(), c.notFound);
    }
}

TEST(CallbookXmlAnswer, FillKeepsFieldsWhoseNodeIsMissing)
{
    CallbookEntryFields e{"old", "old", "old", "old", "old", "old", "old", "old"};
    callbookxml::fill(callbookxml::readAnswer(wrapped("<Callsign><call>W1AW</call><name>Maxim</name><grid>FN31pr</grid>"
                                                      "<county></county></Callsign>")),
                      e);
    EXPECT_EQ(e.FirstName, "old");
    EXPECT_EQ(e.LastName, "Maxim");
    EXPECT_EQ(e.Grid, "FN31pr");
    EXPECT_EQ(e.County, "");
    EXPECT_EQ(e.Zip, "old");
}

TEST(CallbookXmlAnswer, QueryKeepsLettersDigitsAndSlashesOfTheCall)
{
    EXPECT_EQ(callbookxml::queryAddress(QStringLiteral("https://x.example/"), QStringLiteral("abc123"),
                                        QStringLiteral("DL/W1AW/p")),
              "https://x.example/xml/current/?s=abc123;callsign=DL/W1AW/p");
    EXPECT_EQ(callbookxml::queryAddress(QStringLiteral("https://x.example"), QStringLiteral("k"),
                                        QStringLiteral("W1AW;x=1&s=2 -.")),
              "https://x.example/xml/current/?s=k;callsign=W1AW%3Bx%3D1%26s%3D2%20%2D%2E");
}

// ---- The look-up against a service on the loopback ----

// Answers each request by its request line; an empty answer means none.
class CallbookServer
{
public:
    explicit CallbookServer(std::function<QByteArray(const QString&)> answer) : answer_(std::move(answer))
    {
        server_.listen(QHostAddress::LocalHost);
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* s = server_.nextPendingConnection()) {
                QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] {
                    const QByteArray head = s->readAll();
                    const QString line = QString::fromLatin1(head.left(head.indexOf("\r\n")));
                    requests << line;
                    const QByteArray body = answer_(line);
                    if (body.isEmpty())
                        return;
                    s->write("HTTP/1.0 200 OK\r\nContent-Type: text/xml\r\nContent-Length: " +
                             QByteArray::number(body.size()) + "\r\n\r\n" + body);
                    s->disconnectFromHost();
                });
            }
        });
    }
    QString address() const { return QStringLiteral("http://127.0.0.1:%1").arg(server_.serverPort()); }
    QStringList requests;

private:
    std::function<QByteArray(const QString&)> answer_;
    QTcpServer server_;
};

using qvktest::NetworkClock;

class CallbookXmlLookupTest : public qvktest::ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        previousClock = ui::setClock(&clock);
        ui::setDialogProvider(&dialogs);
        k = new Kestrion;
        ui::detail::add(typeid(Kestrion), k);
        UseQrzXml = 1;
        QrzKey = QStringLiteral("GOOD");
        Kestrion::CommandLine.clear();
    }
    void TearDown() override
    {
        ui::resetForms();
        ui::setDialogProvider(nullptr);
        ui::setClock(previousClock);
        ProgramFolderTest::TearDown();
    }
    int lookUp(CallbookServer& server, const QString& call)
    {
        CallbookServiceAddress = server.address();
        k->CallSign->setText(call);
        return k->GetQRZXML(call);
    }
    NetworkClock clock;
    ui::Clock* previousClock = nullptr;
    ui::ScriptedDialogs dialogs;
    Kestrion* k = nullptr;
};

TEST_F(CallbookXmlLookupTest, AFoundCallFillsTheBoxAndTheEntry)
{
    CallbookServer server([](const QString&) { return UsStation; });
    WorkedFirstName = QStringLiteral("Bob");
    k->DisplayName->setText(QStringLiteral("Bob"));
    EXPECT_EQ(lookUp(server, QStringLiteral("w1aw")), 1);
    ASSERT_EQ(server.requests.size(), 1);
    EXPECT_EQ(server.requests[0], "GET /xml/current/?s=GOOD;callsign=w1aw HTTP/1.1");
    EXPECT_TRUE(k->AllText->toPlainText().startsWith(QStringLiteral("W1AW   Hiram P Maxim")));
    EXPECT_EQ(CallbookEntry.Address2, "Newington");
    EXPECT_EQ(CallbookEntry.County, "Hartford");
    EXPECT_TRUE(WorkedFirstName.isEmpty());
    EXPECT_TRUE(k->DisplayName->text().isEmpty());
    // No link window: the box's text waits, unwrapped, with its CR LF line ends.
    EXPECT_TRUE(PendingSend.startsWith(QStringLiteral("W1AW   Hiram P Maxim\r\n        225 Main St\r\n")));
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(CallbookXmlLookupTest, NotFoundRenewsNothing)
{
    CallbookServer server([](const QString&) { return wrapped("<Session><Error>Not found: XX1XX</Error></Session>"); });
    EXPECT_EQ(lookUp(server, QStringLiteral("XX1XX")), 0);
    EXPECT_EQ(server.requests.size(), 1);
    EXPECT_FALSE(QrzKeyRenewed);
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(CallbookXmlLookupTest, ARefusedKeyIsRenewedOnceARun)
{
    QString issued = QStringLiteral("NEW");
    CallbookServer server([&](const QString& line) -> QByteArray {
        if (line.contains(QStringLiteral("username=")))
            return "<QRZDatabase><Session><Key>" + issued.toLatin1() + "</Key></Session></QRZDatabase>";
        if (line.contains(QStringLiteral("s=NEW;")))
            return UsStation;
        return wrapped("<Session><Error>Session Timeout</Error></Session>");
    });
    EXPECT_EQ(lookUp(server, QStringLiteral("W1AW")), 1);
    ASSERT_EQ(server.requests.size(), 3);
    EXPECT_TRUE(server.requests[1].contains(QStringLiteral("username=")));
    EXPECT_TRUE(server.requests[2].startsWith(QStringLiteral("GET /xml/current/?s=NEW;callsign=W1AW")));
    EXPECT_TRUE(QrzKeyRenewed);
    EXPECT_EQ(QrzKey, "NEW");
    // The key file the log-in wrote is its owner's alone.
    EXPECT_EQ(QFile::permissions(QStringLiteral("QRZKEY.XML")) & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions{});

    // Later in the run the key expires again: no second renewal.
    issued = QStringLiteral("OTHER");
    QrzKey = QStringLiteral("EXPIRED");
    dialogs.answer(ui::vbOK);
    EXPECT_EQ(lookUp(server, QStringLiteral("W1AW")), 0);
    EXPECT_EQ(server.requests.size(), 4);
    EXPECT_EQ(dialogs.prompts(),
              QStringList{"XML Query to QRZ Failed. Please go to setup and get a valid key or switch to 'Local DB' on "
                          "the QRZ tab in setup. "});
    EXPECT_TRUE(QrzXmlFailed);
    EXPECT_EQ(lookUp(server, QStringLiteral("W1AW")), 0);
    EXPECT_EQ(server.requests.size(), 4);
}

TEST_F(CallbookXmlLookupTest, NoKeyAndNoKeyFileTurnsTheServiceOff)
{
    CallbookServer server([](const QString&) { return UsStation; });
    QrzKey.clear();
    dialogs.answer(ui::vbOK);
    EXPECT_EQ(lookUp(server, QStringLiteral("W1AW")), 0);
    EXPECT_TRUE(server.requests.isEmpty());
    EXPECT_FALSE(UseQrzXml);
    EXPECT_EQ(dialogs.prompts(), QStringList{"Please go to setup and login to QRZ to get a key or switch to 'Use local DB' "
                                             "on the QRZ tab in setup."});
}

TEST_F(CallbookXmlLookupTest, AServiceThatDoesNotAnswerIsTurnedOff)
{
    const struct
    {
        const char* commandLine;
        bool localCallbook;
        const char* message;
    } cases[] = {
        {"", false, "QRZ Not Responding. I'm turning it off. Please check your link then restart QVK"},
        {"", true, "QRZXML Not Responding. I'm switching to local lookup."},
        {"CONTEST2", false, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.commandLine);
        CallbookServer server([](const QString&) { return QByteArray(); });
        ui::ScriptedDialogs local;
        ui::setDialogProvider(&local);
        if (c.message)
            local.answer(ui::vbOK);
        Kestrion::CommandLine = QLatin1String(c.commandLine);
        CallbookReady = c.localCallbook ? 1 : 0;
        UseQrzXml = 1;
        clock.setStep(0.1);
        const double before = ui::monotonicSeconds();
        EXPECT_EQ(lookUp(server, QStringLiteral("W1AW")), 0);
        EXPECT_GE(ui::monotonicSeconds() - before, 4.0);
        EXPECT_LT(ui::monotonicSeconds() - before, 5.0);
        EXPECT_FALSE(UseQrzXml);
        EXPECT_EQ(local.prompts(), c.message ? QStringList{QLatin1String(c.message)} : QStringList{});
        ui::setDialogProvider(&dialogs);
    }
}

TEST_F(CallbookXmlLookupTest, NearMidnightTheLookUpDoesNotWait)
{
    NetworkClock late(0.001, QTime(23, 50));
    ui::setClock(&late);
    late.setStep(0.1);
    CallbookServer server([](const QString&) { return QByteArray(); });
    const double before = ui::monotonicSeconds();
    EXPECT_EQ(lookUp(server, QStringLiteral("W1AW")), 0);
    EXPECT_LT(ui::monotonicSeconds() - before, 1.0);
    EXPECT_TRUE(UseQrzXml);
    EXPECT_TRUE(dialogs.shown().empty());
    ui::setClock(&clock);
}

TEST_F(CallbookXmlLookupTest, NothingWhileTheLogIsRescored)
{
    CallbookServer server([](const QString&) { return UsStation; });
    RecalcRunning = 1;
    WorkedFirstName = QStringLiteral("Bob");
    EXPECT_EQ(lookUp(server, QStringLiteral("W1AW")), 0);
    EXPECT_TRUE(server.requests.isEmpty());
    EXPECT_EQ(WorkedFirstName, "Bob");
}

} // namespace
