#include "TestSupport.h"
#include "log/LogDatabase.h"
#include "platform/PgTestServer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QSet>
#include <iostream>
#include <memory>

namespace {

// Stations, each in its own process, saving into one log on a server.
class ServerLogProofTest : public qvktest::ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        QVK_REQUIRE_PG_SERVER(pg);
        address_ = pg->freshAddress();
        logdb::createLog(address_);
    }
    void TearDown() override
    {
        for (auto& child : stations_) {
            child->kill();
            child->waitForFinished(10000);
        }
        stations_.clear();
        ProgramFolderTest::TearDown();
    }
    QProcess& startStation(const QString& op, int saves)
    {
        auto child = std::make_unique<QProcess>();
        child->setProgram(QStringLiteral(QVK_LOG_SAVE_CHILD));
        // Each station runs from a program folder of its own, as on its own
        // machine: only the log is shared.
        const QString folder = dir_.path() + u'/' + op;
        EXPECT_TRUE(QDir().mkpath(folder));
        child->setArguments({folder, QStringLiteral("server"), address_, op, QString::number(saves)});
        child->start();
        EXPECT_TRUE(child->waitForStarted(10000)) << op.toStdString();
        stations_.push_back(std::move(child));
        return *stations_.back();
    }
    // The record numbers a station reported saved.
    static QList<int> reported(const QByteArray& output)
    {
        QList<int> out;
        for (const QByteArray& line : output.split('\n'))
            if (line.startsWith("saved "))
                out << line.mid(6).trimmed().toInt();
        return out;
    }
    // NR -> Operator of every record of the log.
    QHash<int, QString> stored()
    {
        platform::Database db(address_);
        QHash<int, QString> out;
        for (auto rs = db.openDynaset(QStringLiteral("SELECT NR, Operator FROM log ORDER BY NR")); !rs.eof();
             rs.MoveNext()) {
            EXPECT_FALSE(out.contains(rs.field(0).toInt())) << "number " << rs.field(0).toInt() << " twice";
            out.insert(rs.field(0).toInt(), rs.field(1).toString());
        }
        return out;
    }

    QString address_;
    std::vector<std::unique_ptr<QProcess>> stations_;
};

TEST_F(ServerLogProofTest, FourStationsSavingAtOnceStoreEverySaveUnderUniqueNumbersWithoutGaps)
{
    constexpr int Stations = 4;
    constexpr int Saves = 1000;
    QElapsedTimer clock;
    clock.start();
    QStringList ops;
    for (int i = 0; i < Stations; ++i) {
        ops << QStringLiteral("W%1PG").arg(i + 1);
        startStation(ops.last(), Saves);
    }
    QHash<int, QString> reportedBy;
    for (int i = 0; i < Stations; ++i) {
        QProcess& child = *stations_[size_t(i)];
        ASSERT_TRUE(child.waitForFinished(600000)) << ops[i].toStdString();
        // Ended with 3: a lock notice was shown; with 4: a message.
        ASSERT_EQ(child.exitCode(), 0) << ops[i].toStdString() << ": " << child.readAllStandardError().toStdString();
        const QList<int> numbers = reported(child.readAllStandardOutput());
        ASSERT_EQ(numbers.size(), Saves) << ops[i].toStdString();
        for (int nr : numbers) {
            EXPECT_FALSE(reportedBy.contains(nr)) << "number " << nr << " reported twice";
            reportedBy.insert(nr, ops[i]);
        }
    }
    const qint64 ms = clock.elapsed();
    const QHash<int, QString> log = stored();
    ASSERT_EQ(log.size(), Stations * Saves);
    for (int nr = 1; nr <= Stations * Saves; ++nr) {
        ASSERT_TRUE(log.contains(nr)) << "gap at " << nr;
        EXPECT_EQ(log.value(nr), reportedBy.value(nr)) << "record " << nr;
    }
    std::cout << "[ figures  ] " << Stations << " stations x " << Saves << " saves into one server log: " << ms
              << " ms, " << double(ms) / (Stations * Saves) << " ms per save overall" << std::endl;
}

TEST_F(ServerLogProofTest, AStationKilledInTheMiddleLosesNothingItReportedSaved)
{
    QProcess& station = startStation(QStringLiteral("K9KILL"), 1000000);
    QList<int> seen;
    while (seen.size() < 150) {
        ASSERT_TRUE(station.waitForReadyRead(60000)) << station.readAllStandardError().toStdString();
        while (station.canReadLine()) {
            const QByteArray line = station.readLine();
            if (line.startsWith("saved "))
                seen << line.mid(6).trimmed().toInt();
        }
    }
    station.kill(); // SIGKILL, in the middle of its next save
    station.waitForFinished(10000);
    seen << reported(station.readAllStandardOutput());
    const QHash<int, QString> log = stored();
    for (int nr : seen)
        EXPECT_TRUE(log.contains(nr)) << "reported " << nr << " lost";
    // At most the save under way when it was killed went through unreported.
    EXPECT_LE(log.size(), seen.size() + 1);
    std::cout << "[ figures  ] killed after " << seen.size() << " reported saves; " << log.size()
              << " records stored" << std::endl;
}

} // namespace
