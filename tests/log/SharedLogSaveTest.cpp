#include "TestSupport.h"
#include "log/LogDatabase.h"

#include <QProcess>
#include <memory>

namespace {

// Two stations, each in its own process, share one log. In every round both
// save a contact, and both are let go on to store it at the same moment, so
// their transactions meet. Every save must be stored at its first attempt:
// the station that comes second waits for the other's transaction instead
// of failing, and the operator never sees a retry notice.
class SharedLogSaveTest : public qvktest::ProgramFolderTest
{
protected:
    void TearDown() override
    {
        for (auto& child : stations) {
            child->kill();
            child->waitForFinished(10000);
        }
        stations.clear();
        ProgramFolderTest::TearDown();
    }
    std::unique_ptr<QProcess> startStation(const QString& op)
    {
        auto child = std::make_unique<QProcess>();
        child->setProgram(QStringLiteral(QVK_LOG_SAVE_CHILD));
        child->setArguments({dir_.path(), QStringLiteral("shared"), op});
        child->start();
        if (!child->waitForStarted(10000) || readLine(*child) != "ready")
            ADD_FAILURE() << op.toStdString() << " did not start";
        return child;
    }
    // The next line of a station; empty when it ended instead.
    static QByteArray readLine(QProcess& child)
    {
        while (!child.canReadLine())
            if (!child.waitForReadyRead(30000))
                return {};
        return child.readLine().trimmed();
    }

    std::vector<std::unique_ptr<QProcess>> stations;
};

TEST_F(SharedLogSaveTest, TwoStationsSavingAtOnceAreBothStoredWithoutARetry)
{
    logdb::createLog(QStringLiteral("LOG.LG"));
    const QStringList operators{QStringLiteral("W1AA"), QStringLiteral("W2BB")};
    for (const QString& op : operators)
        stations.push_back(startStation(op));

    constexpr int Rounds = 20;
    for (int round = 0; round < Rounds; ++round) {
        for (const char* step : {"save\n", "go on\n"}) {
            for (auto& child : stations) {
                child->write(step);
                child->waitForBytesWritten(10000);
            }
            for (auto& child : stations) {
                const QByteArray line = readLine(*child);
                // Ended with 3: a lock notice was shown; with 4: a message.
                ASSERT_TRUE(line == "waiting" || line.startsWith("saved "))
                    << "round " << round << ", exit code " << child->exitCode() << ": "
                    << child->readAllStandardError().toStdString();
            }
        }
    }
    for (auto& child : stations) {
        child->closeWriteChannel();
        ASSERT_TRUE(child->waitForFinished(30000));
        EXPECT_EQ(child->exitCode(), 0) << child->readAllStandardError().toStdString();
    }

    platform::Database db(QStringLiteral("LOG.LG"));
    QList<int> numbers;
    QStringList byNumber;
    for (auto rs = db.openDynaset(QStringLiteral("SELECT NR, Operator FROM log ORDER BY NR")); !rs.eof();
         rs.MoveNext()) {
        numbers << rs.field(0).toInt();
        byNumber << rs.field(1).toString();
    }
    // Every contact of both stations, numbered 1, 2, 3 ... without a gap or a double.
    ASSERT_EQ(numbers.size(), 2 * Rounds);
    for (int i = 0; i < numbers.size(); ++i)
        ASSERT_EQ(numbers[i], i + 1);
    for (const QString& op : operators)
        EXPECT_EQ(byNumber.count(op), Rounds);
}

} // namespace
