#include "platform/ProgramHome.h"

#include "TestSupport.h"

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
