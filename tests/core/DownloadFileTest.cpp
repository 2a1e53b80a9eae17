// Files fetched from the internet: only over https, at most a cap of bytes,
// and written whole or not at all. The transfers run against a local https
// server whose certificate the test trusts.
#include "core/MainWindowSupport.h"

#include "platform/comms/Http.h"
#include "platform/HttpsTestServer.h"
#include "ui/Dialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QTcpServer>
#include <QTcpSocket>

#include <memory>

namespace {

// A local server that hands a small file to anyone who asks over plain HTTP.
class PlainHttpServer
{
public:
    PlainHttpServer()
    {
        server_.listen(QHostAddress::LocalHost);
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* s = server_.nextPendingConnection()) {
                ++connections;
                QObject::connect(s, &QTcpSocket::readyRead, s, [s] {
                    s->readAll();
                    s->write("HTTP/1.0 200 OK\r\nContent-Length: 9\r\n\r\ncty lines");
                    s->disconnectFromHost();
                });
            }
        });
    }
    QString address(const char* file) const
    {
        return QStringLiteral("http://127.0.0.1:%1/%2").arg(server_.serverPort()).arg(QLatin1String(file));
    }
    int connections = 0;

private:
    QTcpServer server_;
};

class DownloadFileTest : public qvktest::MainWindowTest
{
};

// The main window's download of a plain-http address: refused before any
// connection, with a message that says why, and no file written.
TEST_F(DownloadFileTest, APlainHttpAddressIsRefusedWithTheReason)
{
    PlainHttpServer http;
    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbOK);

    EXPECT_FALSE(main_->DownloadFile(http.address("cty.dat"), QStringLiteral("cty.dat")));

    ASSERT_EQ(dialogs.prompts().size(), 1);
    EXPECT_TRUE(dialogs.prompts().front().contains(QLatin1String("only https"))) << dialogs.prompts().front().toStdString();
    EXPECT_EQ(http.connections, 0);
    EXPECT_FALSE(exists(QStringLiteral("cty.dat")));
}

TEST(DownloadAddressTest, OnlyHttpsAddressesWithAHostAreFetched)
{
    const struct
    {
        const char* address;
        bool fetched;
    } cases[] = {
        {"https://www.country-files.com/cty/wl_cty.dat", true},
        {" HTTPS://www.supercheckpartial.com/MASTER.SCP ", true},
        {"http://www.country-files.com/cty/wl_cty.dat", false},
        {"ftp://example.org/cty.dat", false},
        {"file:///etc/passwd", false},
        {"https:///cty.dat", false},
        {"cty.dat", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::http::refusal(QLatin1String(c.address)).isEmpty(), c.fetched) << c.address;
}

// A transfer over https: the file is written once everything came within
// the cap; a transfer that announces or brings more than the cap, or that
// breaks off, leaves the old file as it was, with no temporary file behind.
TEST_F(DownloadFileTest, ADownloadIsWrittenWholeOrNotAtAll)
{
    const struct
    {
        const char* what;
        qint64 cap;
        qint64 announced; // -1: the body's size, -2: no size announced
        bool written;
    } cases[] = {
        {"within the cap", 100, -1, true},
        {"exactly the cap", 9, -1, true},
        {"no size announced, within the cap", 9, -2, true},
        {"a size announced over the cap", 8, -1, false},
        {"more data than the cap, no size announced", 8, -2, false},
        {"the transfer breaks off", 100, 50, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile(QStringLiteral("cty.dat"), "old lines");
        qvktest::HttpsTestServer server("new lines", c.announced);
        const QString failure = platform::http::fetchToFile(
            server.address(QStringLiteral("/cty/wl_cty.dat")), path(QStringLiteral("cty.dat")),
            [] { QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50); }, c.cap);
        EXPECT_EQ(server.requests, 1);
        EXPECT_EQ(failure.isEmpty(), c.written) << failure.toStdString();
        EXPECT_EQ(readFile(QStringLiteral("cty.dat")), c.written ? QByteArray("new lines") : QByteArray("old lines"));
        if (!c.written && c.cap < 9) {
            EXPECT_TRUE(failure.contains(QStringLiteral("larger than %1 bytes").arg(c.cap))) << failure.toStdString();
        }
        EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("cty.dat")});
    }
}

// A failed download: the old file kept, and the two-line message with the
// error's number, the address without its query (which may carry a key) and
// the file, then the reason.
TEST_F(DownloadFileTest, AFailureIsToldOnTwoLinesWithoutTheQuery)
{
    writeFile(QStringLiteral("cty.dat"), "old lines");
    qvktest::HttpsTestServer server("new lines");
    server.refuse(QStringLiteral("/cty/wl_cty.dat?key=SECRET"));
    quint16 closedPort = 0;
    {
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
        closedPort = probe.serverPort();
    }
    const struct
    {
        const char* what;
        QString address;
        QString shown;
        QString number;
    } cases[] = {
        {"404", server.address(QStringLiteral("/cty/wl_cty.dat?key=SECRET")),
         server.address(QStringLiteral("/cty/wl_cty.dat")), QStringLiteral("404")},
        {"refused port", QStringLiteral("https://127.0.0.1:%1/cty.dat?key=SECRET").arg(closedPort),
         QStringLiteral("https://127.0.0.1:%1/cty.dat").arg(closedPort), QString::number(1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ui::ScriptedDialogs dialogs;
        dialogs.answer(ui::vbOK);
        EXPECT_FALSE(main_->DownloadFile(c.address, QStringLiteral("cty.dat")));
        ASSERT_EQ(dialogs.shown().size(), 1u);
        const ui::DialogRequest& r = dialogs.shown().front();
        EXPECT_EQ(r.title, QStringLiteral("Download Error"));
        EXPECT_EQ(r.style & ui::vbExclamation, ui::vbExclamation);
        const QStringList lines = r.prompt.split(QStringLiteral("\r\n"));
        ASSERT_EQ(lines.size(), 2) << r.prompt.toStdString();
        EXPECT_EQ(lines[0], QStringLiteral("Error %1 downloading file '%2' to 'cty.dat'.").arg(c.number, c.shown));
        EXPECT_FALSE(lines[1].isEmpty());
        EXPECT_FALSE(r.prompt.contains(QStringLiteral("SECRET"))) << r.prompt.toStdString();
        EXPECT_EQ(readFile(QStringLiteral("cty.dat")), QByteArray("old lines"));
    }
}

} // namespace
