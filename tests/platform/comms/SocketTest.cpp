#include "platform/comms/Socket.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Text goes out in the program's 8-bit form, Windows-1252, as the other end
// of a link (a remote rig, the station network) reads it: the euro sign is
// byte 0x80 (it has no Latin-1 byte at all), "é" 0xE9, and a character the
// code page lacks is sent as "?".
TEST(SocketTest, TextIsSentInWindows1252)
{
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    platform::Socket socket;
    socket.Connect(QStringLiteral("127.0.0.1"), server.serverPort());
    ASSERT_TRUE(socket.waitConnected(5000));
    ASSERT_TRUE(server.waitForNewConnection(5000));
    std::unique_ptr<QTcpSocket> peer(server.nextPendingConnection());
    ASSERT_TRUE(peer);

    const struct
    {
        const char16_t* text;
        QByteArray bytes;
    } cases[] = {
        {u"\u20ac", QByteArray("\x80")},
        {u"\u00e9t\u00e9", QByteArray("\xe9t\xe9")},
        {u"73 de DL1ABC", QByteArray("73 de DL1ABC")},
        {u"\u03a9", QByteArray("?")},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        socket.SendData(text);
        QByteArray got;
        while (got.size() < c.bytes.size() && peer->waitForReadyRead(5000))
            got += peer->readAll();
        EXPECT_EQ(got, c.bytes) << text.toStdString();
    }
}

} // namespace
