#include "platform/PgTestServer.h"

#include <QDir>
#include <QFile>
#include <QProcess>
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
    EXPECT_TRUE(running(postmaster)) << "the killed program's server";

    qvktest::PgTestServer::stopOrphans();
    EXPECT_FALSE(running(postmaster));
    EXPECT_FALSE(QDir(line).exists());
}

} // namespace
