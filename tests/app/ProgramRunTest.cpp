// The program itself, run as real processes: a second copy is refused, a
// left-over run marker ends the start, and a termination request runs the
// shutdown.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class ProgramRunTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home_.isValid());
        ASSERT_TRUE(runtime_.isValid());
    }
    // A copy of the program in its own folder, on the offscreen platform,
    // with every message written to its error output and answered at once.
    std::unique_ptr<QProcess> start(const QStringList& args)
    {
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QVK_HOME"), home_.path());
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_.path());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("QVK_DIALOGS"), QStringLiteral("stderr"));
        env.insert(QStringLiteral("QVK_AUDIO"), QStringLiteral("null"));
        p->setProcessEnvironment(env);
        p->setProcessChannelMode(QProcess::SeparateChannels);
        p->start(QStringLiteral(QVK_APP_PATH), args);
        EXPECT_TRUE(p->waitForStarted(30000));
        return p;
    }
    QString file(const QString& name) const { return home_.filePath(name); }

    QTemporaryDir home_;
    QTemporaryDir runtime_;
};

TEST_F(ProgramRunTest, SecondCopyIsRefused)
{
    auto first = start({});
    // The first copy has passed its single-instance test once its socket exists.
    const QString socket = runtime_.filePath(QStringLiteral("qvk32-Kestrion.sock"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(socket) || first->state() == QProcess::NotRunning; }, 60000));
    ASSERT_EQ(first->state(), QProcess::Running) << first->readAllStandardError().toStdString();

    auto second = start({QStringLiteral("field")});
    ASSERT_TRUE(second->waitForFinished(60000));
    const QString secondErrors = QString::fromLocal8Bit(second->readAllStandardError());
    EXPECT_EQ(second->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second->exitCode(), 2) << secondErrors.toStdString();
    EXPECT_TRUE(secondErrors.contains(QStringLiteral("There is an instance of QVK already running")))
        << secondErrors.toStdString();
    // The second copy made its profile's settings file and wrote no position file.
    EXPECT_TRUE(QFile::exists(file(QStringLiteral("FIELD.INI"))));
    EXPECT_FALSE(QFile::exists(file(QStringLiteral("FIELDKestrion.Pos"))));

    // A termination request closes the first copy through its shutdown.
    first->terminate();
    ASSERT_TRUE(first->waitForFinished(60000));
    EXPECT_EQ(first->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(first->exitCode(), 0) << first->readAllStandardError().toStdString();
    EXPECT_FALSE(QFile::exists(file(QStringLiteral("ITSME.LOG"))));
    EXPECT_TRUE(QFile::exists(file(QStringLiteral("Kestrion.Pos"))));
    EXPECT_FALSE(QFile::exists(socket));

    // With the first copy gone the next start is a normal one.
    auto third = start({});
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(socket) || third->state() == QProcess::NotRunning; }, 60000));
    EXPECT_EQ(third->state(), QProcess::Running) << third->readAllStandardError().toStdString();
    third->terminate();
    ASSERT_TRUE(third->waitForFinished(60000));
    EXPECT_EQ(third->exitCode(), 0);
}

TEST_F(ProgramRunTest, LeftOverRunMarkerEndsTheStart)
{
    QFile marker(file(QStringLiteral("ITSME.LOG")));
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    marker.write("51234.56\r\n");
    marker.close();
    auto p = start({});
    ASSERT_TRUE(p->waitForFinished(60000));
    const QString errors = QString::fromLocal8Bit(p->readAllStandardError());
    EXPECT_EQ(p->exitCode(), 3) << errors.toStdString();
    EXPECT_TRUE(errors.contains(QStringLiteral("QVK is loading or was closed abnormally."))) << errors.toStdString();
    EXPECT_TRUE(errors.contains(QStringLiteral("Should I delete the position files.")));
    EXPECT_FALSE(QFile::exists(file(QStringLiteral("ITSME.LOG"))));
    // The home folder was seeded with the initial settings and the sound files.
    EXPECT_TRUE(QFile::exists(file(QStringLiteral("KESTRION.INI"))));
    EXPECT_TRUE(QFile::exists(file(QStringLiteral("cw.WAV"))));
}

} // namespace
