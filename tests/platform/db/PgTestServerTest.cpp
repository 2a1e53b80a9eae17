#include "platform/PgTestServer.h"

#include <QDir>
#include <QFile>
#include <QDeadlineTimer>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

namespace {

// Whether the process runs (a zombie waiting to be reaped does not).
bool running(qint64 pid)
{
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray line = f.readAll();
    return line.mid(line.lastIndexOf(')') + 2, 1) != "Z";
}

// The throw-away server of a test program that was killed (a crash, a
// timeout) keeps running, since nothing of the program stopped it; the next
// start of a server stops it and removes its folder.
TEST(PgTestServerTest, AServerLeftByAKilledTestProgramIsStoppedAtTheNextStart)
{
    QProcess child;
    child.setProgram(QStringLiteral(QVK_PG_SERVER_CHILD));
    child.start();
    ASSERT_TRUE(child.waitForStarted(10000));
    while (!child.canReadLine())
        ASSERT_TRUE(child.waitForReadyRead(120000)) << child.readAllStandardError().toStdString();
    const QString line = QString::fromLocal8Bit(child.readLine()).trimmed();
    if (line.startsWith(QLatin1String("none: "))) {
        child.kill();
        child.waitForFinished(10000);
        GTEST_SKIP() << "no PostgreSQL test server: " << line.toStdString();
    }
    QFile pidFile(line + QStringLiteral("/data/postmaster.pid"));
    ASSERT_TRUE(pidFile.open(QIODevice::ReadOnly)) << line.toStdString();
    const qint64 postmaster = pidFile.readLine().trimmed().toLongLong();
    pidFile.close();

    child.kill();
    ASSERT_TRUE(child.waitForFinished(10000));
    // Whether the killed program's server still runs here is not asked: a
    // test running beside this one in another process may start a server of
    // its own and stop the orphan first. Either way it must end.
    qvktest::PgTestServer::stopOrphans();
    // pg_ctl returns once the server removed its pid file; the process itself
    // ends a moment later. A program beside this one that stops the same
    // orphan may still be removing its folder when this call returns.
    QDeadlineTimer gone(10000);
    while ((running(postmaster) || QDir(line).exists()) && !gone.hasExpired())
        QThread::msleep(10);
    EXPECT_FALSE(running(postmaster));
    EXPECT_FALSE(QDir(line).exists());
}

} // namespace
