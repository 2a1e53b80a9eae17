// The antenna control window against hamlib as the rotator's peer: the dummy
// rotator of rotctld reached through socat, and the bytes rotctl writes for
// a DCU-1 compared with the window's on a socat pty pair.
#include "PtyPair.h"
#include "TestSupport.h"
#include "rig/RigTestSupport.h"

#include "platform/comms/CommPort.h"
#include "station/AntContF.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace {

// Tests the window from the far end of its line: one test reads the daemon's own output, the other
// reads the second pty of a pair. Both go through send(), which puts a device behind COM4, writes
// the settings and transmits one bearing. The device must exist before send() is called, because
// the port is expected to be open as soon as the window is shown. The processes are members, so
// TearDown ends them even when a fatal assertion has left the test body early.
class AntContFPeerTest : public qvktest::ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        for (const char* tool : {"rotctld", "rotctl", "socat"})
            if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
                GTEST_SKIP() << tool << " (libhamlib-utils, socat) is not installed";
    }
    void TearDown() override
    {
        // Runs after a skip as well; on a process that was never started both calls return at
        // once.
        for (QProcess* p : {&rotator, &link}) {
            p->kill();
            p->waitForFinished(3000);
        }
        ProgramFolderTest::TearDown();
    }
    // Opens the window on COM4 (the given device) and sends the bearing.
    void send(const QString& device, const QString& templ, const QString& bearing)
    {
        platform::CommPort::mapDevice(4, device);
        writeFile(QStringLiteral("KESTRION.INI"),
                  "ANTPORT=4\r\nANTSPEED=9600\r\nANTSTOP=1\r\nANTCOMMSTR=" + templ.toLatin1() + "\r\n");
        AntContF* w = ui::form<AntContF>();
        w->show();
        // A failed assertion here leaves only this helper, so the calling test still goes on to
        // its own checks.
        ASSERT_TRUE(w->MSComm1->isOpen()) << w->Status->text().toStdString();
        w->IBearing->setText(bearing);
        w->SendIt();
    }
    QProcess rotator;
    QProcess link;
};

using qvktest::readDevice;

TEST_F(AntContFPeerTest, DummyRotatorOfRotctldTurnsTo82)
{
    // Listening on port 0 lets the system pick a free port; the probe is closed again so that
    // rotctld can bind that number.
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
    const quint16 portNumber = probe.serverPort();
    const QString port = QString::number(portNumber);
    probe.close();
    // readAll() reads standard output alone, so messages on standard error reach the log only when
    // merged.
    rotator.setProcessChannelMode(QProcess::MergedChannels);
    rotator.start(QStringLiteral("rotctld"), {QStringLiteral("-m"), QStringLiteral("1"), QStringLiteral("-T"),
                                              QStringLiteral("127.0.0.1"), QStringLiteral("-t"), port,
                                              QStringLiteral("-vvvvv")});
    ASSERT_TRUE(rotator.waitForStarted(3000));
    QByteArray log;
    // Ready once it takes a connection.
    QElapsedTimer waited;
    waited.start();
    bool up = false;
    while (!up && waited.elapsed() < 5000) {
        QTcpSocket s;
        s.connectToHost(QHostAddress::LocalHost, portNumber);
        up = s.waitForConnected(200);
        // A refused connection returns quickly; this wait paces the retries and collects the
        // startup text for a failure message.
        rotator.waitForReadyRead(50);
        log += rotator.readAll();
    }
    ASSERT_TRUE(up) << log.toStdString();
    const QString pty = path(QStringLiteral("rotator"));
    link.setProcessChannelMode(QProcess::MergedChannels);
    link.start(QStringLiteral("socat"), {QStringLiteral("-d"), QStringLiteral("-d"),
                                         QStringLiteral("pty,raw,echo=0,link=") + pty,
                                         QStringLiteral("TCP:127.0.0.1:") + port});
    ASSERT_TRUE(link.waitForStarted(3000));
    QByteArray linkLog;
    // Waits for socat's report that both ends are joined; three seconds of silence or an exit also
    // ends the loop.
    while (!linkLog.contains("starting data transfer loop") && link.waitForReadyRead(3000))
        linkLog += link.readAll();
    ASSERT_TRUE(QFileInfo::exists(pty)) << linkLog.toStdString();

    send(pty, QStringLiteral("P <BEARING> 0 "), QStringLiteral("82"));
    waited.restart();
    // The log accumulates, so a line split over two reads is still found.
    while (!log.contains("rot_set_position called az=82.00") && waited.elapsed() < 5000) {
        rotator.waitForReadyRead(200);
        log += rotator.readAll();
    }
    EXPECT_TRUE(log.contains("rot_set_position called az=82.00")) << log.right(2000).toStdString();
}

TEST_F(AntContFPeerTest, Dcu1CommandMatchesRotctl)
{
    const QString ours = path(QStringLiteral("ours"));
    const QString theirs = path(QStringLiteral("theirs"));
    QByteArray log;
    ASSERT_TRUE(rigtest::startSocatPair(link, QStringLiteral("socat"), ours, theirs, log)) << log.toStdString();

    // What hamlib writes for the DCU-1 turning to 82 degrees.
    QProcess hamlib;
    hamlib.start(QStringLiteral("rotctl"), {QStringLiteral("-m"), QStringLiteral("403"), QStringLiteral("-r"), ours,
                                            QStringLiteral("-s"), QStringLiteral("9600"), QStringLiteral("P"),
                                            QStringLiteral("82"), QStringLiteral("0")});
    const QByteArray fromHamlib = readDevice(theirs, 11);
    // rotctl has to let go of this end before the window opens the same device.
    hamlib.waitForFinished(5000);
    // Pinned to a literal, so that two empty reads cannot pass as a match below.
    EXPECT_EQ(fromHamlib, QByteArray("AP1082;AM1;"));

    send(ours, QStringLiteral("AP1<BEARING>;AM1;"), QStringLiteral("82"));
    EXPECT_EQ(readDevice(theirs, 11), fromHamlib);
}

} // namespace
