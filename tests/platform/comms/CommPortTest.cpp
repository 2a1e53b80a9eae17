// The serial port layer against a pseudo-terminal pair: opening by device and
// by a mapped port number, the line settings, output and input, the receive
// event, and the lines' idle state after the open.
#include "platform/comms/CommPort.h"

#include "PtyPair.h"

#include <QCoreApplication>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class CommPortTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        platform::CommPort::clearMappings();
        ASSERT_TRUE(pty.ok());
    }
    void TearDown() override { platform::CommPort::clearMappings(); }
    qvktest::PtyPair pty;
};

TEST_F(CommPortTest, PortNumbersMapToDevices)
{
    EXPECT_EQ(platform::CommPort::deviceFor(3), QStringLiteral("/dev/ttyS2"));
    platform::CommPort::mapDevice(3, QStringLiteral("/dev/ttyUSB0"));
    EXPECT_EQ(platform::CommPort::deviceFor(3), QStringLiteral("/dev/ttyUSB0"));
    platform::CommPort port;
    port.setCommPort(3);
    EXPECT_EQ(port.device(), QStringLiteral("/dev/ttyUSB0"));
    port.setDevice(QStringLiteral("/dev/ttyACM1"));
    EXPECT_EQ(port.device(), QStringLiteral("/dev/ttyACM1"));
}

TEST_F(CommPortTest, SettingsText)
{
    platform::CommPort port;
    for (const char* good : {"1200,N,8,1", "9600,e,7,2", "4800,O,8,1.5"})
        EXPECT_TRUE(port.setSettings(QString::fromLatin1(good))) << good;
    for (const char* bad : {"", "1200,N,8", "fast,N,8,1", "1200,X,8,1", "1200,N,9,1", "1200,N,8,3"})
        EXPECT_FALSE(port.setSettings(QString::fromLatin1(bad))) << bad;
    EXPECT_EQ(port.settings(), QStringLiteral("4800,O,8,1.5"));
}

TEST_F(CommPortTest, OutputAndInputOnAMappedPort)
{
    platform::CommPort::mapDevice(5, pty.path());
    platform::CommPort port;
    port.setCommPort(5);
    ASSERT_TRUE(port.setSettings(QStringLiteral("1200,N,8,1")));
    ASSERT_TRUE(port.open()) << port.errorText().toStdString();
    EXPECT_TRUE(port.isOpen());
    ASSERT_TRUE(port.output(QByteArray("\x00\x02" "CQ", 4)));
    port.flush();
    EXPECT_EQ(pty.read(4), QByteArray("\x00\x02" "CQ", 4));

    QSignalSpy received(&port, &platform::CommPort::received);
    pty.write(QByteArray("\xC0", 1));
    ASSERT_TRUE(received.wait(2000));
    EXPECT_EQ(port.input(), QByteArray("\xC0", 1));
    port.close();
    EXPECT_FALSE(port.output("x"));
}

TEST_F(CommPortTest, OpenLeavesTheLinesIdleAndNoHangUpOnClose)
{
    platform::CommPort port;
    port.setDevice(pty.path());
    ASSERT_TRUE(port.open());
    termios tio{};
    ASSERT_EQ(tcgetattr(pty.slave(), &tio), 0);
    EXPECT_EQ(tio.c_cflag & HUPCL, 0u);
    EXPECT_FALSE(port.rts());
    EXPECT_FALSE(port.dtr());
    // A pseudo-terminal has no modem lines: setting them must not break the port.
    port.setRts(true);
    port.setDtr(true);
    EXPECT_TRUE(port.rts());
    EXPECT_TRUE(port.output("A"));
    port.flush();
    EXPECT_EQ(pty.read(1), QByteArray("A"));
}

TEST_F(CommPortTest, MissingDeviceFailsWithAReason)
{
    platform::CommPort port;
    port.setDevice(QStringLiteral("/nonexistent/ttyQVK"));
    EXPECT_FALSE(port.open());
    EXPECT_FALSE(port.errorText().isEmpty());
    EXPECT_FALSE(port.isOpen());
}

TEST_F(CommPortTest, ADeviceThatGoesAwayClosesThePortAndIsToldOnce)
{
    platform::CommPort::mapDevice(4, pty.path());
    platform::CommPort port;
    port.setCommPort(4);
    ASSERT_TRUE(port.open());
    EXPECT_EQ(port.label(), QStringLiteral("Com 4 (%1)").arg(pty.path()));
    EXPECT_TRUE(port.deviceStillThere());
    QSignalSpy lost(&port, &platform::CommPort::lost);
    pty.vanish();
    // The read that fails, or the next write, tells it.
    for (int i = 0; i < 10 && lost.isEmpty(); ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    if (lost.isEmpty()) {
        EXPECT_FALSE(port.output("FA;"));
    }
    EXPECT_EQ(lost.size(), 1);
    EXPECT_FALSE(port.isOpen());
    EXPECT_TRUE(port.wasLost());
    EXPECT_FALSE(port.lostReason().isEmpty());
    EXPECT_FALSE(port.deviceStillThere());
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(lost.size(), 1);
    EXPECT_FALSE(port.output("FA;"));
    // A new open starts afresh.
    qvktest::PtyPair again;
    platform::CommPort::mapDevice(4, again.path());
    ASSERT_TRUE(port.open());
    EXPECT_FALSE(port.wasLost());
    EXPECT_TRUE(port.output("FA;"));
    port.flush();
    EXPECT_EQ(again.read(3), QByteArray("FA;"));
}

TEST_F(CommPortTest, ABareDeviceNameLiesBelowDev)
{
    EXPECT_EQ(platform::CommPort::systemPath(QStringLiteral("ttyUSB0")), QStringLiteral("/dev/ttyUSB0"));
    EXPECT_EQ(platform::CommPort::systemPath(QStringLiteral("/dev/serial/by-id/usb-FTDI-if00")),
              QStringLiteral("/dev/serial/by-id/usb-FTDI-if00"));
    // Opened by its bare name, a device is still the one opened.
    const QString bare = pty.device().mid(5); // "pts/N"
    ASSERT_TRUE(pty.device().startsWith(QStringLiteral("/dev/")));
    platform::CommPort port;
    port.setDevice(bare);
    ASSERT_TRUE(port.open()) << port.errorText().toStdString();
    EXPECT_TRUE(port.deviceStillThere());
}

TEST_F(CommPortTest, ALinkMadeAgainToAnotherDeviceIsNoLongerTheOneOpened)
{
    QTemporaryDir dir;
    const QString link = dir.filePath(QStringLiteral("ttyUSB0"));
    ASSERT_TRUE(QFile::link(pty.path(), link));
    platform::CommPort port;
    port.setDevice(link);
    ASSERT_TRUE(port.open());
    EXPECT_EQ(port.label(), link);
    EXPECT_TRUE(port.deviceStillThere());
    qvktest::PtyPair other;
    ASSERT_TRUE(QFile::remove(link));
    EXPECT_FALSE(port.deviceStillThere());
    ASSERT_TRUE(QFile::link(other.path(), link));
    EXPECT_FALSE(port.deviceStillThere());
    EXPECT_TRUE(port.isOpen());
}

} // namespace
