#include "platform/comms/Dde.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Each test serves in a runtime folder of its own.
class DdeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        saved_ = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", runtime_.path().toLocal8Bit());
    }
    void TearDown() override
    {
        if (saved_.isEmpty())
            qunsetenv("XDG_RUNTIME_DIR");
        else
            qputenv("XDG_RUNTIME_DIR", saved_);
    }
    // Lets events run until the condition holds, for at most five seconds.
    static bool runUntil(const std::function<bool()>& done)
    {
        QEventLoop loop;
        QTimer limit;
        limit.setSingleShot(true);
        QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            if (done())
                loop.quit();
        });
        limit.start(5000);
        poll.start(1);
        if (!done())
            loop.exec();
        return done();
    }

    QTemporaryDir runtime_;
    QByteArray saved_;
};

TEST_F(DdeTest, CommandsArriveLineByLine)
{
    platform::DdeServer server;
    QStringList received;
    server.onExecute = [&](const QString& c) { received << c; };
    ASSERT_TRUE(server.start(QStringLiteral("QVK32"), QStringLiteral("Kestrion")));
    EXPECT_TRUE(server.serverName().startsWith(runtime_.path()));

    EXPECT_TRUE(platform::ddeExecute(QStringLiteral("QVK32"), QStringLiteral("Kestrion"), QStringLiteral("MODE USB")));
    EXPECT_TRUE(platform::ddeExecute(QStringLiteral("QVK32"), QStringLiteral("Kestrion"), QStringLiteral("FREQ 14025000")));
    EXPECT_TRUE(runUntil([&] { return received.size() == 2; }));
    EXPECT_EQ(received, (QStringList{QStringLiteral("MODE USB"), QStringLiteral("FREQ 14025000")}));

    // Another topic is another socket.
    EXPECT_FALSE(platform::ddeExecute(QStringLiteral("QVK32"), QStringLiteral("Other"), QStringLiteral("MODE LSB"), 200));
    server.stop();
    EXPECT_FALSE(platform::ddeExecute(QStringLiteral("QVK32"), QStringLiteral("Kestrion"), QStringLiteral("MODE LSB"), 200));
}

TEST_F(DdeTest, OverlongLineEndsTheConnection)
{
    platform::DdeServer server;
    QStringList received;
    server.onExecute = [&](const QString& c) { received << c; };
    ASSERT_TRUE(server.start(QStringLiteral("QVK32"), QStringLiteral("Kestrion")));
    platform::ddeExecute(QStringLiteral("QVK32"), QStringLiteral("Kestrion"), QString(10000, u'X'));
    platform::ddeExecute(QStringLiteral("QVK32"), QStringLiteral("Kestrion"), QStringLiteral("MODE CW"));
    EXPECT_TRUE(runUntil([&] { return !received.isEmpty(); }));
    EXPECT_EQ(received, QStringList{QStringLiteral("MODE CW")});
}

} // namespace
