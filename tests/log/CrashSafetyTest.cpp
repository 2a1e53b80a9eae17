#include "TestSupport.h"
#include "log/LogDatabase.h"

#include <QProcess>

namespace {

class CrashSafetyTest : public qvktest::ProgramFolderTest
{
protected:
    // Complete lines of the child's output, taken off the buffer.
    static void takeLines(QByteArray& buffer, QList<int>& numbers)
    {
        qsizetype end;
        while ((end = buffer.indexOf('\n')) >= 0) {
            numbers << buffer.left(end).trimmed().toInt();
            buffer.remove(0, end + 1);
        }
    }
};

TEST_F(CrashSafetyTest, EverySaveReportedDoneSurvivesAKill)
{
    QProcess child;
    child.setProgram(QStringLiteral(QVK_LOG_SAVE_CHILD));
    child.setArguments({dir_.path()});
    child.setProcessChannelMode(QProcess::SeparateChannels);
    child.start();
    ASSERT_TRUE(child.waitForStarted(10000));

    QByteArray buffer;
    QList<int> done;
    while (done.size() < 200 && child.waitForReadyRead(10000)) {
        buffer += child.readAllStandardOutput();
        takeLines(buffer, done);
    }
    child.kill(); // in the middle of the run of saves
    ASSERT_TRUE(child.waitForFinished(10000));
    buffer += child.readAllStandardOutput();
    takeLines(buffer, done);
    ASSERT_GE(done.size(), 200) << child.readAllStandardError().toStdString();
    EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);

    platform::Database db(QStringLiteral("LOG.LG"));
    auto check = db.openDynaset(QStringLiteral("PRAGMA integrity_check"));
    EXPECT_EQ(check.field(0).toString(), QStringLiteral("ok"));
    QSet<int> stored;
    for (auto rs = db.openDynaset(QStringLiteral("SELECT NR FROM log")); !rs.eof(); rs.MoveNext())
        stored.insert(rs.field(0).toInt());
    for (int nr : done)
        EXPECT_TRUE(stored.contains(nr)) << "contact " << nr << " was reported saved but is missing";
    // Numbers ran 1, 2, 3 ... without gaps or doubles up to the last one reported.
    EXPECT_EQ(done.size(), done.last());
    EXPECT_LE(stored.size(), done.size() + 1);
}

} // namespace
