#include "platform/ProgramHome.h"

#include "TestSupport.h"
#include "platform/db/Database.h"

#include <QDir>

namespace {

class ProgramHomeTest : public qvktest::ProgramFolderTest
{
};

TEST_F(ProgramHomeTest, SeedCopiesOnlyWhatIsMissing)
{
    QDir().mkpath(QStringLiteral("data/sub"));
    writeFile(QStringLiteral("data/Kestrion.III"), "CWSPEED= 25\r\n");
    writeFile(QStringLiteral("data/sub/cw.WAV"), "RIFF");
    QDir().mkpath(QStringLiteral("home"));
    writeFile(QStringLiteral("home/kestrion.iii"), "mine\r\n");
    ASSERT_TRUE(home::seed(path(QStringLiteral("home")), path(QStringLiteral("data"))));
    EXPECT_EQ(readFile(QStringLiteral("home/kestrion.iii")), QByteArray("mine\r\n"));
    EXPECT_FALSE(exists(QStringLiteral("home/Kestrion.III")));
    EXPECT_EQ(readFile(QStringLiteral("home/sub/cw.WAV")), QByteArray("RIFF"));
}

// A shipped database that another program reads while this one starts has
// its write-ahead files beside it: the home folder gets the database alone.
TEST_F(ProgramHomeTest, SeedLeavesTheSideFilesOfADatabaseBeingRead)
{
    QDir().mkpath(QStringLiteral("data"));
    platform::Database reader(path(QStringLiteral("data/RIGS.MDB")), platform::OpenOptions{.create = true});
    reader.execute(QStringLiteral("CREATE TABLE Rig (Name TEXT)"));
    reader.execute(QStringLiteral("INSERT INTO Rig (Name) VALUES ('IC-7300')"));
    ASSERT_TRUE(exists(QStringLiteral("data/RIGS.MDB-wal")));
    ASSERT_TRUE(home::seed(path(QStringLiteral("home")), path(QStringLiteral("data"))));
    EXPECT_TRUE(exists(QStringLiteral("home/RIGS.MDB")));
    EXPECT_FALSE(exists(QStringLiteral("home/RIGS.MDB-wal")));
    EXPECT_FALSE(exists(QStringLiteral("home/RIGS.MDB-shm")));
}

TEST_F(ProgramHomeTest, HomeComesFromTheEnvironment)
{
    qputenv("QVK_HOME", path(QStringLiteral("h")).toLocal8Bit());
    EXPECT_EQ(home::programHome(), path(QStringLiteral("h")));
    qunsetenv("QVK_HOME");
    qputenv("XDG_DATA_HOME", "/x/y");
    EXPECT_EQ(home::programHome(), QStringLiteral("/x/y/qvk"));
    qunsetenv("XDG_DATA_HOME");
    EXPECT_TRUE(home::programHome().endsWith(QLatin1String("/.local/share/qvk")));
}

} // namespace
