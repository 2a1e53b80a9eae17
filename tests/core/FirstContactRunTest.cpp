// The program itself on a desktop of its own: started afresh with a pile-up
// waiting, the first contact typed the moment the entry screen is up is
// stored with the date and time of its save, read back from the log file
// after the program has closed.
#include "OwnDisplay.h"

#include "log/LogDatabase.h"
#include "platform/DesktopX11.h"
#include "platform/db/Database.h"

#include <QDateTime>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>
#include <gtest/gtest.h>

namespace {

class FirstContactRunTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home_.isValid());
        ASSERT_TRUE(runtime_.isValid());
        display_ = qvktest::startOwnDisplay(xvfb_, QStringLiteral("1280x1024x24"));
    }
    void TearDown() override
    {
        if (program_.state() != QProcess::NotRunning) {
            program_.kill();
            program_.waitForFinished(10000);
        }
        if (xvfb_.state() != QProcess::NotRunning) {
            xvfb_.terminate();
            if (!xvfb_.waitForFinished(5000))
                xvfb_.kill(), xvfb_.waitForFinished();
        }
    }
    void writeFile(const QString& name, const QByteArray& bytes) const
    {
        QFile f(home_.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // Keys typed on the test's display into the window that has the focus.
    bool typeKeys(const QString& text, bool enter)
    {
        const QByteArray previous = qgetenv("DISPLAY");
        qputenv("DISPLAY", display_.toLocal8Bit());
        bool ok = platform::x11::typeText(text.toStdString());
        if (ok && enter)
            ok = platform::x11::sendKeySequence("Return", 1);
        qputenv("DISPLAY", previous);
        return ok;
    }
    bool activateEntryScreen()
    {
        const QByteArray previous = qgetenv("DISPLAY");
        qputenv("DISPLAY", display_.toLocal8Bit());
        const bool ok = platform::x11::activateByName("^On Enter send");
        qputenv("DISPLAY", previous);
        return ok;
    }

    QTemporaryDir home_;
    QTemporaryDir runtime_;
    QProcess xvfb_;
    QProcess program_;
    QString display_;
};

TEST_F(FirstContactRunTest, TheFirstContactTypedAtOnceIsStoredAtTheMomentOfItsSave)
{
    if (display_.isEmpty())
        GTEST_SKIP() << "Xvfb is not installed";
    writeFile(QStringLiteral("KESTRION.INI"), "MYCALL=K1ABC\r\nUSEDATABASE=K1ABC.LG\r\nCWOFFSET= 1000\r\nPDOFFSET= 1000\r\n"
                                              "FREQ=20\r\nCWSPEED= 25\r\n");
    logdb::createLog(home_.filePath(QStringLiteral("K1ABC.LG")));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QVK_HOME"), home_.path());
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_.path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("DISPLAY"), display_);
    env.insert(QStringLiteral("QVK_DIALOGS"), QStringLiteral("stderr"));
    env.insert(QStringLiteral("QVK_AUDIO"), QStringLiteral("null"));
    program_.setProcessEnvironment(env);
    program_.start(QStringLiteral(QVK_APP_PATH), {});
    ASSERT_TRUE(program_.waitForStarted(30000));
    // The entry screen is up: the keys go in at once.
    ASSERT_TRUE(QTest::qWaitFor([&] { return activateEntryScreen() || program_.state() == QProcess::NotRunning; }, 60000))
        << program_.readAllStandardError().toStdString();
    const QDateTime before = QDateTime::currentDateTimeUtc();
    for (const char* step : {"dl1abc", "599", "599", "14"})
        ASSERT_TRUE(typeKeys(QString::fromLatin1(step), true));
    // The contact is in the log once the program has saved it.
    const QString log = home_.filePath(QStringLiteral("K1ABC.LG"));
    auto stored = [&] {
        try {
            platform::Database db(log);
            return db.openDynaset(QStringLiteral("SELECT count(*) FROM LOG")).field(0).toInt() > 0;
        } catch (const std::exception&) {
            return false;
        }
    };
    ASSERT_TRUE(QTest::qWaitFor(stored, 30000)) << program_.readAllStandardError().toStdString();
    const QDateTime after = QDateTime::currentDateTimeUtc();
    program_.terminate();
    ASSERT_TRUE(program_.waitForFinished(60000));
    EXPECT_EQ(program_.exitCode(), 0) << program_.readAllStandardError().toStdString();

    platform::Database db(log);
    auto rs = db.openDynaset(QStringLiteral("SELECT Call, Date, Time FROM LOG"));
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.field(QStringLiteral("Call")).toString(), QStringLiteral("DL1ABC"));
    const QDateTime at(rs.field(QStringLiteral("Date")).toDate(),
                       QTime::fromString(rs.field(QStringLiteral("Time")).toString(), QStringLiteral("HH:mm:ss")), Qt::UTC);
    EXPECT_GE(at.addSecs(1), before) << at.toString(Qt::ISODate).toStdString();
    EXPECT_LE(at, after) << at.toString(Qt::ISODate).toStdString();
}

} // namespace
