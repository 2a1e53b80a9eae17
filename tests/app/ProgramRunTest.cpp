// The program itself, run as real processes: a second copy is refused, a
// left-over run marker ends the start, and a termination request runs the
// shutdown, or, while start-up still asks a question, ends the start; on a
// desktop of its own, the main window comes back where it was, and the first
// contact typed the moment the entry screen is up is stored at the time of
// its save, on the band the settings name; a re-score killed while it
// writes runs to its end at the start after.
#include "OwnDisplay.h"
#include "TestSupport.h"
#include "app/ProgramStarted.h"
#include "contest/scoring/ScoreFile.h"
#include "log/LogDatabase.h"
#include "platform/DesktopX11.h"
#include "platform/db/Database.h"
#include "platform/PausedServer.h"
#include "station/WsjtxSender.h"

#include <QDateTime>
#include <QMap>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUdpSocket>
#include <algorithm>
#include <array>
#include <csignal>
#include <functional>
#include <iostream>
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
    // A copy of the program in its own folder, on the offscreen platform (or
    // on the X display given), with every message written to its error
    // output and answered at once.
    std::unique_ptr<QProcess> start(const QStringList& args, const QString& holdQuestion = QString(),
                                    const QString& display = QString(), const QString& home = QString(),
                                    const QString& runtime = QString())
    {
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // A question whose text holds this stays open until the test answers it.
        if (!holdQuestion.isEmpty())
            env.insert(QStringLiteral("QVK_DIALOGS_HOLD"), holdQuestion);
        env.insert(QStringLiteral("QVK_HOME"), home.isEmpty() ? home_.path() : home);
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.isEmpty() ? runtime_.path() : runtime);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), display.isEmpty() ? QStringLiteral("offscreen") : QStringLiteral("xcb"));
        if (!display.isEmpty())
            env.insert(QStringLiteral("DISPLAY"), display);
        env.insert(QStringLiteral("QVK_DIALOGS"), QStringLiteral("stderr"));
        env.insert(QStringLiteral("QVK_AUDIO"), QStringLiteral("null"));
        p->setProcessEnvironment(env);
        p->setProcessChannelMode(QProcess::SeparateChannels);
        p->start(QStringLiteral(QVK_APP_PATH), args);
        EXPECT_TRUE(p->waitForStarted(30000));
        return p;
    }
    QString file(const QString& name) const { return home_.filePath(name); }
    void writeFile(const QString& name, const QByteArray& bytes) const
    {
        QFile f(file(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }
    QByteArray readFile(const QString& name) const
    {
        QFile f(file(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Waits until the copy's start-up has run to its end (its DDE service
    // answers, see ProgramStarted.h). A termination request before that ends
    // the start as an aborted start.
    bool waitUntilStarted(QProcess& p, const QString& runtime = QString()) const
    {
        return qvktest::waitUntilStartEnded(p, runtime.isEmpty() ? runtime_.path() : runtime, 60000);
    }
    // Waits until the copy has written this text to its error output (or ended).
    static bool waitForOutput(QProcess& p, const QString& text, QString& seen)
    {
        return QTest::qWaitFor(
            [&] {
                seen += QString::fromLocal8Bit(p.readAllStandardError());
                return seen.contains(text) || p.state() == QProcess::NotRunning;
            },
            60000) && seen.contains(text);
    }

    QTemporaryDir home_;
    QTemporaryDir runtime_;
};

TEST_F(ProgramRunTest, SecondCopyIsRefused)
{
    auto first = start({});
    const QString socket = runtime_.filePath(QStringLiteral("qvk32-Kestrion.sock"));
    ASSERT_TRUE(waitUntilStarted(*first)) << first->readAllStandardError().toStdString();
    // The first copy holds the single-copy lock and listens on its socket.
    EXPECT_TRUE(QFile::exists(socket));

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
    EXPECT_TRUE(waitUntilStarted(*third)) << third->readAllStandardError().toStdString();
    third->terminate();
    ASSERT_TRUE(third->waitForFinished(60000));
    EXPECT_EQ(third->exitCode(), 0);
}

TEST_F(ProgramRunTest, SecondCopyWithoutAProfileLeavesTheRunningCopyAlone)
{
    auto first = start({});
    const QString marker = file(QStringLiteral("ITSME.LOG"));
    ASSERT_TRUE(waitUntilStarted(*first)) << first->readAllStandardError().toStdString();
    const QByteArray markerText = readFile(QStringLiteral("ITSME.LOG"));
    ASSERT_FALSE(markerText.isEmpty());

    auto second = start({});
    ASSERT_TRUE(second->waitForFinished(60000));
    const QString secondErrors = QString::fromLocal8Bit(second->readAllStandardError());
    EXPECT_EQ(second->exitCode(), 2) << secondErrors.toStdString();
    EXPECT_TRUE(secondErrors.contains(QStringLiteral("There is an instance of QVK already running")))
        << secondErrors.toStdString();
    EXPECT_FALSE(secondErrors.contains(QStringLiteral("closed abnormally"))) << secondErrors.toStdString();
    EXPECT_FALSE(secondErrors.contains(QStringLiteral("position files"))) << secondErrors.toStdString();
    // The first copy's marker is still there, as it wrote it.
    EXPECT_EQ(readFile(QStringLiteral("ITSME.LOG")), markerText);

    first->terminate();
    ASSERT_TRUE(first->waitForFinished(60000));
    EXPECT_EQ(first->exitCode(), 0) << first->readAllStandardError().toStdString();
    EXPECT_FALSE(QFile::exists(marker));
}

TEST_F(ProgramRunTest, TerminationDuringAStartUpQuestionLeavesTheSettingsAlone)
{
    // A station whose settings ask the real-time ADIF question at every start.
    const QByteArray settings = "MYCALL=K1ABC\r\nUSEDATABASE=FIELD.LG\r\nPREVCONTEST=CQWW\r\nPREVSETUP=100000000000138\r\n"
                                "ZEROBEAT1=12\r\nCWOFFSET= 1000\r\nPDOFFSET= 1000\r\nSHOWXY=YES\r\nKYMODE=1\r\n"
                                " MYTITLE1=Field Day\r\nUSEADIF=YES\r\nMEMORY1=14025.00\r\n";
    writeFile(QStringLiteral("KESTRION.INI"), settings);
    writeFile(QStringLiteral("FIELD.LG"), "");
    auto p = start({}, QStringLiteral("append records to an ADIF file"));
    QString seen;
    ASSERT_TRUE(waitForOutput(*p, QStringLiteral("You are set to append records"), seen)) << seen.toStdString();
    ASSERT_EQ(p->state(), QProcess::Running);

    p->terminate();
    ASSERT_TRUE(p->waitForFinished(60000));
    seen += QString::fromLocal8Bit(p->readAllStandardError());
    EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
    // The start ended as an aborted start: nothing was saved, and the run
    // marker is gone so that the next start is a normal one.
    EXPECT_EQ(p->exitCode(), 3) << seen.toStdString();
    EXPECT_EQ(readFile(QStringLiteral("KESTRION.INI")), settings);
    EXPECT_FALSE(QFile::exists(file(QStringLiteral("ITSME.LOG"))));
    EXPECT_FALSE(QFile::exists(file(QStringLiteral("Kestrion.Pos"))));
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

// A station whose log takes the contacts WSJT-X logs, on a port of its own:
// the settings, a log made from the shipped blank log, and the rig window
// (which opens the contact receiver) open at the start.
quint16 setUpLoggingStation(const QString& home)
{
    QUdpSocket probe;
    probe.bind(QHostAddress::LocalHost, 0);
    const quint16 port = probe.localPort();
    probe.close();
    auto write = [&](const QString& name, const QByteArray& bytes) {
        QFile f(QDir(home).filePath(name));
        if (f.open(QIODevice::WriteOnly))
            f.write(bytes);
    };
    write(QStringLiteral("KESTRION.INI"), "MYCALL=K1ABC\r\nUSEDATABASE=FIELD.LG\r\nCWOFFSET= 1000\r\nPDOFFSET= 1000\r\nFT8PORT="
                                              + QByteArray::number(port) + "\r\n");
    QFile::copy(QStringLiteral(QVK_DATA_DIR "/BLANK.LG"), QDir(home).filePath(QStringLiteral("FIELD.LG")));
    QByteArray pos = "3000\r\n1500\r\n";
    for (int line = 3; line <= 43; ++line)
        pos += line == 3 ? "1\r\n" : line == 38 ? "2\r\n" : "0\r\n";
    write(QStringLiteral("Kestrion.Pos"), pos);
    return port;
}

int contactsIn(const QString& log)
{
    try {
        platform::Database db(log, platform::OpenOptions{.readOnly = true});
        const int n = db.openDynaset(QStringLiteral("SELECT count(*) FROM LOG")).field(0).toInt();
        db.close();
        return n;
    } catch (const platform::RuntimeError&) {
        return -1;
    }
}

// After a normal end (a termination request, an interrupt, a hang-up: the
// shutdown runs), the log file alone holds every contact: a copy of the .LG
// without its -wal, as a user mails it, has them all.
TEST_F(ProgramRunTest, TheLogFileAloneHoldsEveryContactAfterTheProgramEnds)
{
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(signal);
        QDir(home_.path()).removeRecursively();
        QDir().mkpath(home_.path());
        const quint16 port = setUpLoggingStation(home_.path());
        auto p = start({});
        ASSERT_TRUE(waitUntilStarted(*p)) << p->readAllStandardError().toStdString();
        QUdpSocket wsjtx;
        for (const char* call : {"JA1AA", "VK2BB", "ZL3CC"}) {
            wsjtxtest::Contact c;
            c.call = QString::fromLatin1(call);
            wsjtx.writeDatagram(wsjtxtest::qsoLogged(c), QHostAddress::LocalHost, port);
            wsjtx.writeDatagram(wsjtxtest::loggedAdif(c), QHostAddress::LocalHost, port);
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return contactsIn(file(QStringLiteral("FIELD.LG"))) == 3; }, 30000))
            << contactsIn(file(QStringLiteral("FIELD.LG"))) << p->readAllStandardError().toStdString();
        ::kill(static_cast<pid_t>(p->processId()), signal);
        ASSERT_TRUE(p->waitForFinished(60000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
        EXPECT_FALSE(QFile::exists(file(QStringLiteral("FIELD.LG-wal"))));
        // The shutdown ran to its end: the score, the contest and the
        // window files are there as after File > Exit, the run marker gone.
        for (const char* left : {"FIELD.SCR", "CONTEST.SET", "Kestrion.Pos", "RigF.pos"})
            EXPECT_TRUE(QFile::exists(file(QString::fromLatin1(left)))) << left;
        EXPECT_FALSE(QFile::exists(file(QStringLiteral("ITSME.LOG"))));
        QFile::remove(file(QStringLiteral("MAILED.LG")));
        ASSERT_TRUE(QFile::copy(file(QStringLiteral("FIELD.LG")), file(QStringLiteral("MAILED.LG"))));
        EXPECT_EQ(contactsIn(file(QStringLiteral("MAILED.LG"))), 3);
    }
}

// A program folder that cannot be made (its place is a file): the program
// says why, on the screen as well as on its error output, and ends.
TEST_F(ProgramRunTest, AFolderThatCannotBeUsedIsSaidOnTheScreen)
{
    writeFile(QStringLiteral("taken"), "a file where the folder would be\n");
    auto p = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QVK_HOME"), file(QStringLiteral("taken/qvk")));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_.path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("QVK_DIALOGS"), QStringLiteral("stderr"));
    env.insert(QStringLiteral("QVK_AUDIO"), QStringLiteral("null"));
    p->setProcessEnvironment(env);
    p->start(QStringLiteral(QVK_APP_PATH), {});
    ASSERT_TRUE(p->waitForFinished(60000));
    const QString errors = QString::fromLocal8Bit(p->readAllStandardError());
    EXPECT_EQ(p->exitCode(), 1) << errors.toStdString();
    // The dialog service's line is what the operator sees on the screen.
    EXPECT_TRUE(errors.contains(QStringLiteral("QVK: QVK cannot use its folder ") + file(QStringLiteral("taken/qvk"))))
        << errors.toStdString();
}

// A program folder that is there but cannot be written (its permissions, or
// the immutable attribute where the tests may write any file): the program
// names the folder and what to do, on the screen and on its error output, and
// ends with the code of a folder that cannot be used.
TEST_F(ProgramRunTest, AReadOnlyProgramFolderIsNamedAndEndsTheStart)
{
    writeFile(QStringLiteral("KESTRION.INI"), "MYCALL=K1ABC\r\nCWOFFSET= 1000\r\nPDOFFSET= 1000\r\n");
    qvktest::UnwritableFolder locked(home_.path());
    if (!locked.made())
        GTEST_SKIP() << "nothing keeps a file from being written here";
    auto p = start({});
    ASSERT_TRUE(p->waitForFinished(60000));
    const QString errors = QString::fromLocal8Bit(p->readAllStandardError());
    EXPECT_EQ(p->exitCode(), 1) << errors.toStdString();
    const QString said = QStringLiteral("QVK cannot use its folder ") + home_.path() + QStringLiteral(": nothing can be written in it (");
    // Once on the screen (the dialog service's line) and once on the error output.
    EXPECT_TRUE(errors.contains(QStringLiteral("QVK: ") + said)) << errors.toStdString();
    EXPECT_EQ(errors.count(said), 2) << errors.toStdString();
    EXPECT_TRUE(errors.contains(QStringLiteral("Make the folder writable"))) << errors.toStdString();
    EXPECT_FALSE(QFile::exists(file(QStringLiteral("ITSME.LOG"))));
}

// A contest definitions file that is no database (overwritten by other
// bytes): the start says so once; after it the program runs with no contest
// and says nothing more by itself, and a termination request ends it.
TEST_F(ProgramRunTest, ABrokenContestDefinitionsFileIsSaidOnceAndTheProgramStaysQuiet)
{
    const quint16 port = setUpLoggingStation(home_.path());
    writeFile(QStringLiteral("KESTRION.INI"), "MYCALL=K1ABC\r\nUSEDATABASE=FIELD.LG\r\nPREVCONTEST=CQWW\r\n"
                                              "PREVSETUP=100000000000138\r\nCWOFFSET= 1000\r\nPDOFFSET= 1000\r\n"
                                              "FT8PORT=" + QByteArray::number(port) + "\r\n");
    QByteArray garbage(300 * 1024, '\0');
    quint32 seed = 142;
    for (char& c : garbage) {
        seed = seed * 1103515245u + 12345u;
        c = static_cast<char>(seed >> 24);
    }
    writeFile(QStringLiteral("CONTEST.MDB"), garbage);
    auto p = start({});
    ASSERT_TRUE(waitUntilStarted(*p)) << p->readAllStandardError().toStdString();
    // The log is opened and shown after the start: the entry screen has the
    // focus, where a start without a contest once asked again and again.
    QString errors;
    ASSERT_TRUE(waitForOutput(*p, QStringLiteral("CONTEST.MDB, the file of the contest definitions, cannot be read"), errors))
        << errors.toStdString();
    // A contact that WSJT-X logs is stored: the program has gone on past
    // its start, with the entry screen up.
    QUdpSocket wsjtx;
    wsjtxtest::Contact c;
    c.call = QStringLiteral("JA1AA");
    wsjtx.writeDatagram(wsjtxtest::qsoLogged(c), QHostAddress::LocalHost, port);
    wsjtx.writeDatagram(wsjtxtest::loggedAdif(c), QHostAddress::LocalHost, port);
    EXPECT_TRUE(QTest::qWaitFor([&] { return contactsIn(file(QStringLiteral("FIELD.LG"))) == 1; }, 30000))
        << contactsIn(file(QStringLiteral("FIELD.LG")));
    p->terminate();
    ASSERT_TRUE(p->waitForFinished(60000));
    errors += QString::fromLocal8Bit(p->readAllStandardError());
    EXPECT_EQ(p->exitCode(), 0) << errors.toStdString();
    EXPECT_EQ(errors.count(QStringLiteral("the file of the contest definitions, cannot be read")), 1) << errors.toStdString();
    // One box for the broken file, and that one in words.
    QStringList boxes;
    for (const QString& line : errors.split(u'\n'))
        if (line.startsWith(QLatin1String("QVK: ")) && line.contains(QLatin1String("CONTEST.MDB")))
            boxes << line;
    EXPECT_EQ(boxes.size(), 1) << boxes.join(u'\n').toStdString();
    EXPECT_TRUE(boxes.value(0).startsWith(QStringLiteral("QVK: CONTEST.MDB, the file of the contest definitions, cannot be read")))
        << boxes.join(u'\n').toStdString();
    for (const char* quiet : {".SET Not Found", "You have not selected a contest"})
        EXPECT_FALSE(errors.contains(QLatin1String(quiet))) << quiet << "\n" << errors.toStdString();
    EXPECT_FALSE(QFile::exists(file(QStringLiteral("ITSME.LOG"))));
}

// The settings of a station that logs CQ World Wide into FIELD.LG.
void setUpContestStation(const QString& home)
{
    QFile f(QDir(home).filePath(QStringLiteral("KESTRION.INI")));
    if (f.open(QIODevice::WriteOnly))
        f.write("MYCALL=K1ABC\r\nUSEDATABASE=FIELD.LG\r\nPREVCONTEST=CQWW\r\nPREVSETUP=100000000000138\r\n"
                "CWOFFSET= 1000\r\nPDOFFSET= 1000\r\n");
    logdb::createLog(QDir(home).filePath(QStringLiteral("FIELD.LG")));
}

// FIELD.LG given many contacts whose points and multiplier marks are not yet
// counted, with the mark of a re-score under way beside it, as a pass that
// the end of the program broke off leaves them.
void setUpUnfinishedRescore(const QString& home, int contacts)
{
    platform::Database db(QDir(home).filePath(QStringLiteral("FIELD.LG")));
    db.BeginTrans();
    const std::array<std::pair<const char*, const char*>, 8> stations{
        {{"DL", "14"}, {"JA", "25"}, {"G", "14"}, {"W", "5"}, {"VE", "4"}, {"PY", "11"}, {"VK", "30"}, {"K", "4"}}};
    const std::array<const char*, 5> bands{"20", "40", "15", "10", "80"};
    for (int nr = 1; nr <= contacts; ++nr) {
        const auto& [prefix, zone] = stations[static_cast<size_t>(nr) % stations.size()];
        const QString call = QString::fromLatin1(prefix) + QString::number((nr / 8) % 10) + QChar(u'A' + (nr / 80) % 26)
                             + QChar(u'A' + (nr / 2080) % 26) + u'Z';
        db.execute(QStringLiteral("INSERT INTO LOG (NR, Call, Band, mode, hisRST, myRST, Prefix, CQzone, pts, Multiplier, "
                                  "Date, Time, contestname) VALUES (?, ?, ?, ?, '599', '599', ?, ?, 0, 0, ?, ?, ?)"),
                   {nr, call, QString::fromLatin1(bands[static_cast<size_t>(nr) % bands.size()]), QStringLiteral("CW"),
                    QString::fromLatin1(zone), QString::fromLatin1(zone), QDate(2026, 11, 28),
                    QTime(0, 0).addSecs(nr).toString(QStringLiteral("HH:mm:ss")),
                    nr == 1 ? QVariant(QStringLiteral("CQ World Wide DX Contest@C")) : QVariant()});
    }
    db.CommitTrans();
    db.close();
    QFile mark(QDir(home).filePath(QStringLiteral("RESCORE.RUN")));
    if (mark.open(QIODevice::WriteOnly))
        mark.write("FIELD.LG\r\n");
}

// Each contact's points and multiplier mark by its number, read through a
// connection of its own while the program may be writing; empty when the log
// cannot be read.
QMap<int, QString> scoresIn(const QString& log)
{
    QMap<int, QString> scores;
    try {
        platform::Database db(log, platform::OpenOptions{.readOnly = true});
        db.forEachRow(QStringLiteral("SELECT NR, pts, Multiplier FROM LOG"), {}, [&](const QVariantList& row) {
            scores.insert(row[0].toInt(), row[1].toString() + u'/' + row[2].toString());
        });
        db.close();
    } catch (const platform::RuntimeError&) {
        scores.clear();
    }
    return scores;
}

// A re-score that a kill broke off, while it was rewriting the contacts'
// points, runs to its end at the next start that opens the log: every
// contact holds the points and the multiplier mark that a whole pass gives
// it, as a copy of the same log re-scored without a kill shows.
TEST_F(ProgramRunTest, ARescoreKilledWhileItWritesRunsToItsEndAtTheNextStart)
{
    constexpr int contacts = 20000;
    QTemporaryDir whole;
    ASSERT_TRUE(whole.isValid());
    // Two stations that have run before, one for the pass that nothing
    // breaks off.
    for (const QString& home : {whole.path(), home_.path()}) {
        setUpContestStation(home);
        QTemporaryDir runtime;
        auto p = start({}, QString(), QString(), home, runtime.path());
        ASSERT_TRUE(waitUntilStarted(*p, runtime.path())) << p->readAllStandardError().toStdString();
        p->terminate();
        ASSERT_TRUE(p->waitForFinished(60000));
        ASSERT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
        setUpUnfinishedRescore(home, contacts);
    }
    const QMap<int, QString> before = scoresIn(file(QStringLiteral("FIELD.LG")));
    ASSERT_EQ(before.size(), contacts);
    const QString mark = file(QStringLiteral("RESCORE.RUN"));
    // A start that runs the marked pass to its end, then ends normally.
    auto startToTheEnd = [&](const QString& home) {
        QTemporaryDir runtime;
        auto p = start({}, QString(), QString(), home, runtime.path());
        QString said;
        ASSERT_TRUE(waitForOutput(*p, QStringLiteral("The last Recalculate all Points of the log FIELD.LG did not finish"), said))
            << said.toStdString();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !QFile::exists(QDir(home).filePath(QStringLiteral("RESCORE.RUN")))
                                                 || p->state() == QProcess::NotRunning; },
                                    240000));
        // The request to end may come while the start-up still shows the
        // log the pass has scored: it then ends as an aborted start, which
        // leaves the log as the pass wrote it.
        p->terminate();
        ASSERT_TRUE(p->waitForFinished(60000));
    };
    startToTheEnd(whole.path());
    ASSERT_FALSE(HasFatalFailure());
    const QMap<int, QString> scored = scoresIn(QDir(whole.path()).filePath(QStringLiteral("FIELD.LG")));
    ASSERT_EQ(scored.size(), contacts);
    ASSERT_NE(scored, before);

    // The same pass, killed once it has written some of the contacts.
    auto p = start({});
    auto rewritten = [&] {
        const QMap<int, QString> now = scoresIn(file(QStringLiteral("FIELD.LG")));
        return static_cast<int>(std::count_if(now.keyValueBegin(), now.keyValueEnd(),
                                              [&](const auto& nrScore) { return before.value(nrScore.first) != nrScore.second; }));
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return rewritten() > 0 || p->state() == QProcess::NotRunning; }, 240000));
    ASSERT_EQ(p->state(), QProcess::Running) << p->readAllStandardError().toStdString();
    ::kill(static_cast<pid_t>(p->processId()), SIGKILL);
    ASSERT_TRUE(p->waitForFinished(60000));
    // Broken off with part of the log rewritten, and its mark left.
    const int half = rewritten();
    ASSERT_TRUE(QFile::exists(mark));
    ASSERT_GT(half, 0);
    ASSERT_LT(half, contacts);

    // The start after the kill says that the program ended abnormally and
    // ends; the one after it runs the pass to its end.
    {
        QTemporaryDir runtime;
        p = start({}, QString(), QString(), QString(), runtime.path());
        ASSERT_TRUE(p->waitForFinished(60000));
        const QString abnormal = QString::fromLocal8Bit(p->readAllStandardError());
        EXPECT_TRUE(abnormal.contains(QStringLiteral("closed abnormally"))) << abnormal.toStdString();
        EXPECT_TRUE(QFile::exists(mark));
    }
    startToTheEnd(home_.path());
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_FALSE(QFile::exists(mark));

    const QMap<int, QString> finished = scoresIn(file(QStringLiteral("FIELD.LG")));
    ASSERT_EQ(finished.size(), contacts);
    int differing = 0;
    for (auto it = scored.cbegin(); it != scored.cend(); ++it) {
        if (finished.value(it.key()) != it.value() && ++differing <= 5)
            ADD_FAILURE() << "contact " << it.key() << ": " << finished.value(it.key()).toStdString() << ", a whole pass gives "
                          << it.value().toStdString();
    }
    EXPECT_EQ(differing, 0);
}

// An X display of its own with a window manager that frames the windows, as
// on a desktop (or, asked so, a bare one without); none when Xvfb or openbox
// is missing.
class FramedDisplay
{
public:
    explicit FramedDisplay(const QString& size = QStringLiteral("1280x1024"), bool windowManager = true)
    {
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        const QString wm = QStandardPaths::findExecutable(QStringLiteral("openbox"));
        if (xvfb.isEmpty() || wm.isEmpty() || !folder_.isValid())
            return;
        display_ = qvktest::startOwnDisplay(server_, size + QStringLiteral("x24"));
        if (display_.isEmpty() || !windowManager)
            return;
        // The window manager says it is ready by making a file.
        const QString ready = folder_.filePath(QStringLiteral("ready"));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), display_);
        wm_.setProcessEnvironment(env);
        wm_.start(wm, {QStringLiteral("--startup"), QStringLiteral("touch ") + ready});
        if (!QTest::qWaitFor([&] { return QFile::exists(ready); }, 10000))
            display_.clear();
    }
    ~FramedDisplay()
    {
        for (QProcess* p : {&wm_, &server_}) {
            if (p->state() == QProcess::NotRunning)
                continue;
            p->terminate();
            if (!p->waitForFinished(5000))
                p->kill(), p->waitForFinished();
        }
    }
    QString display() const { return display_; }
    // Runs an X action (keys, window activation) on this display.
    bool act(const std::function<bool()>& action) const
    {
        const QByteArray previous = qgetenv("DISPLAY");
        qputenv("DISPLAY", display_.toLocal8Bit());
        const bool ok = action();
        qputenv("DISPLAY", previous);
        return ok;
    }

private:
    QTemporaryDir folder_;
    QProcess server_;
    QProcess wm_;
    QString display_;
};

// On a desktop whose window manager frames the main window, the position the
// shutdown saves brings the window back to the same place at the next start,
// start after start.
TEST_F(ProgramRunTest, TheMainWindowComesBackWhereItWasStartAfterStart)
{
    FramedDisplay screen;
    if (screen.display().isEmpty())
        GTEST_SKIP() << "Xvfb or openbox is not installed";
    writeFile(QStringLiteral("KESTRION.INI"), "MYCALL=K1ABC\r\nUSEDATABASE=FIELD.LG\r\nCWOFFSET= 1000\r\nPDOFFSET= 1000\r\n");
    writeFile(QStringLiteral("FIELD.LG"), "");
    // Top and left in twips (200 and 100 pixels), then the open windows and the page.
    QByteArray pos = "3000\r\n1500\r\n";
    for (int line = 3; line <= 43; ++line)
        pos += line == 38 ? "2\r\n" : "0\r\n";
    writeFile(QStringLiteral("Kestrion.Pos"), pos);
    for (int run = 1; run <= 3; ++run) {
        SCOPED_TRACE(run);
        auto p = start({}, QString(), screen.display());
        ASSERT_TRUE(waitUntilStarted(*p)) << p->readAllStandardError().toStdString();
        p->terminate();
        ASSERT_TRUE(p->waitForFinished(60000));
        ASSERT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
        const QList<QByteArray> lines = readFile(QStringLiteral("Kestrion.Pos")).split('\n');
        ASSERT_GE(lines.size(), 2);
        EXPECT_EQ(lines[0].trimmed().toInt(), 3000);
        EXPECT_EQ(lines[1].trimmed().toInt(), 1500);
    }
}

// A restart with a pile-up waiting: the first contact, typed the moment the
// entry screen is up (before the main clock has ticked, as often as not), is
// stored with the date and time of its save, read back after the program
// has closed.
TEST_F(ProgramRunTest, TheFirstContactTypedAtOnceIsStoredAtTheMomentOfItsSave)
{
    FramedDisplay screen;
    if (screen.display().isEmpty())
        GTEST_SKIP() << "Xvfb or openbox is not installed";
    writeFile(QStringLiteral("KESTRION.INI"), "MYCALL=K1ABC\r\nUSEDATABASE=K1ABC.LG\r\nCWOFFSET= 1000\r\nPDOFFSET= 1000\r\n"
                                              "FREQ=40\r\nCWSPEED= 25\r\n");
    logdb::createLog(file(QStringLiteral("K1ABC.LG")));
    // Keys and window activation on the program's display.
    auto onScreen = [&](const std::function<bool()>& act) { return screen.act(act); };
    auto p = start({}, QString(), screen.display());
    // The start-up has run to its end and its windows stand (a window search
    // while windows are still being made and removed is not safe): the entry
    // screen takes the keys at once.
    ASSERT_TRUE(waitUntilStarted(*p)) << p->readAllStandardError().toStdString();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return onScreen([] { return platform::x11::activateByName("^On Enter send"); }) || p->state() == QProcess::NotRunning; },
        10000))
        << p->readAllStandardError().toStdString();
    const QDateTime before = QDateTime::currentDateTimeUtc();
    for (const char* step : {"dl1abc", "599", "599", "14"})
        ASSERT_TRUE(onScreen([step] {
            return platform::x11::typeText(step) && platform::x11::sendKeySequence("Return", 1);
        }));
    // The contact is in the log once the program has saved it.
    auto stored = [&] {
        try {
            platform::Database db(file(QStringLiteral("K1ABC.LG")));
            return db.openDynaset(QStringLiteral("SELECT count(*) FROM LOG")).field(0).toInt() > 0;
        } catch (const std::exception&) {
            return false;
        }
    };
    ASSERT_TRUE(QTest::qWaitFor(stored, 30000)) << p->readAllStandardError().toStdString();
    const QDateTime after = QDateTime::currentDateTimeUtc();
    p->terminate();
    ASSERT_TRUE(p->waitForFinished(60000));
    EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();

    platform::Database db(file(QStringLiteral("K1ABC.LG")));
    auto rs = db.openDynaset(QStringLiteral("SELECT Call, Date, Time, Band, Freq, CQzone FROM LOG"));
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.field(QStringLiteral("Call")).toString(), QStringLiteral("DL1ABC"));
    // On the band the settings name, though the start wakes the rig
    // window's port settings behind the scenes.
    EXPECT_EQ(rs.field(QStringLiteral("Band")).toString().trimmed(), QStringLiteral("40"));
    EXPECT_EQ(rs.field(QStringLiteral("Freq")).toDouble(), 7000);
    EXPECT_EQ(rs.field(QStringLiteral("CQzone")).toString().trimmed(), QStringLiteral("14"));
    const QDateTime at(rs.field(QStringLiteral("Date")).toDate(),
                       QTime::fromString(rs.field(QStringLiteral("Time")).toString(), QStringLiteral("HH:mm:ss")), Qt::UTC);
    EXPECT_GE(at.addSecs(1), before) << at.toString(Qt::ISODate).toStdString();
    EXPECT_LE(at, after) << at.toString(Qt::ISODate).toStdString();
}

// Two stations, each a program of its own in a home folder of its own on a
// desktop of its own, log into one shared log on a server: the log's database
// is there, empty, when they start. Both log at once; the server shuts down
// under them and they go on logging; one station ends while its contact waits
// and starts again once the server is back. Every contact typed is on the
// server once, the numbers unique, and both stations still run.
TEST_F(ProgramRunTest, TwoStationsOnOneServerLogRideOutAnOutageAndARestart)
{
    QVK_REQUIRE_PG_SERVER(pg);
    const QString address = pg->freshAddress();
    platform::Database(address, platform::OpenOptions{.create = true}).close();
    struct Station
    {
        QString call;
        QTemporaryDir home;
        QTemporaryDir runtime;
        std::unique_ptr<FramedDisplay> screen;
        std::unique_ptr<QProcess> program;
        QString output;
    };
    Station stations[2];
    stations[0].call = QStringLiteral("K1ABC");
    stations[1].call = QStringLiteral("K2XYZ");
    for (Station& st : stations) {
        st.screen = std::make_unique<FramedDisplay>();
        if (st.screen->display().isEmpty())
            GTEST_SKIP() << "Xvfb or openbox is not installed";
        QFile ini(st.home.filePath(QStringLiteral("KESTRION.INI")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(QStringLiteral("MYCALL=%1\r\nUSEDATABASE=%2\r\nGETSERIAL=YES\r\nCWOFFSET= 1000\r\nPDOFFSET= 1000\r\n"
                                 "FREQ=20\r\nCWSPEED= 25\r\n")
                      .arg(st.call, address)
                      .toLatin1());
    }
    auto onScreen = [](Station& st, const std::function<bool()>& act) { return st.screen->act(act); };
    auto open = [&](Station& st) {
        st.program = start({}, QString(), st.screen->display(), st.home.path(), st.runtime.path());
        ASSERT_TRUE(waitUntilStarted(*st.program, st.runtime.path())) << st.program->readAllStandardError().toStdString();
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                return onScreen(st, [] { return platform::x11::activateByName("^On Enter send"); })
                       || st.program->state() == QProcess::NotRunning;
            },
            10000));
    };
    auto close = [&](Station& st) {
        st.program->terminate();
        ASSERT_TRUE(st.program->waitForFinished(60000));
        st.output += QString::fromLocal8Bit(st.program->readAllStandardError());
        EXPECT_EQ(st.program->exitCode(), 0) << st.output.toStdString();
    };
    // A contact typed on the entry screen and saved by Enter.
    QStringList typed;
    auto log = [&](Station& st, const char* call) {
        for (const char* step : {call, "599", "599", "14"})
            ASSERT_TRUE(onScreen(st, [step] {
                return platform::x11::typeText(step) && platform::x11::sendKeySequence("Return", 1);
            }));
        typed << QString::fromLatin1(call).toUpper();
    };
    auto onServer = [&]() -> QStringList {
        QStringList rows;
        try {
            platform::Database db(address);
            db.forEachRow(QStringLiteral("SELECT NR, Call, Operator FROM log ORDER BY NR"), {},
                          [&](const QVariantList& row) {
                              rows << row.value(0).toString() + u'|' + row.value(1).toString() + u'|'
                                          + row.value(2).toString();
                          });
            db.close();
        } catch (const std::exception&) {
        }
        return rows;
    };
    auto serverHolds = [&](int contacts) {
        return QTest::qWaitFor([&] { return onServer().size() >= contacts; }, 30000);
    };
    // What each station has said so far, and whether it still runs: the
    // text of a failure.
    auto said = [&] {
        std::string out;
        for (Station& st : stations) {
            if (st.program)
                st.output += QString::fromLocal8Bit(st.program->readAllStandardError());
            out += "\n" + st.call.toStdString()
                   + (st.program && st.program->state() == QProcess::Running ? " (running):\n" : " (ended):\n")
                   + st.output.toStdString();
        }
        return out;
    };

    for (Station& st : stations)
        open(st);
    if (HasFatalFailure())
        return;
    // Both at once: the keys of one go in between the other's.
    log(stations[0], "dl1abc");
    log(stations[1], "g4abc");
    log(stations[0], "ja1xyz");
    log(stations[1], "ve3abc");
    ASSERT_TRUE(serverHolds(4)) << onServer().join(u' ').toStdString() << said();
    {
        qvktest::StoppedServer down(*pg);
        ASSERT_TRUE(down.stopped());
        log(stations[0], "oh2abc");
        log(stations[1], "pa3abc");
        QTest::qWait(1000);
        // The second station ends while its contact waits for the server.
        close(stations[1]);
        ASSERT_TRUE(down.start());
    }
    ASSERT_TRUE(serverHolds(5)) << onServer().join(u' ').toStdString() << said();
    open(stations[1]);
    ASSERT_TRUE(serverHolds(6)) << onServer().join(u' ').toStdString() << said();
    log(stations[1], "lu1abc");
    log(stations[0], "zs6abc");
    ASSERT_TRUE(serverHolds(8)) << onServer().join(u' ').toStdString() << said();
    for (Station& st : stations)
        EXPECT_EQ(st.program->state(), QProcess::Running) << st.call.toStdString();

    const QStringList rows = onServer();
    QStringList calls;
    QSet<int> numbers;
    for (const QString& row : rows) {
        const QStringList f = row.split(u'|');
        calls << f.value(1);
        numbers.insert(f.value(0).toInt());
    }
    EXPECT_EQ(numbers.size(), rows.size()) << rows.join(u' ').toStdString();
    QStringList sortedTyped = typed, sortedCalls = calls;
    sortedTyped.sort();
    sortedCalls.sort();
    EXPECT_EQ(sortedCalls, sortedTyped) << rows.join(u' ').toStdString();
    for (Station& st : stations)
        close(st);
    // No contact was refused: no station said "Error".
    for (Station& st : stations)
        EXPECT_FALSE(st.output.contains(QLatin1String("Error 3043"))) << st.output.toStdString();
    if (qEnvironmentVariableIsSet("QVK_SHOW_STATIONS"))
        for (Station& st : stations)
            std::cerr << st.call.toStdString() << ":\n" << st.output.toStdString() << "\n" << rows.join(u'\n').toStdString() << "\n";
}

// The program's windows as the window manager shows them: each shown
// window's title, and its place and size with the frame the manager put
// around it, read with xdotool and xwininfo. With a process id, the shown
// windows of that process, those without a title among them.
struct ShownWindow
{
    QString title;
    QRect frame;
};
std::vector<ShownWindow> shownWindows(const QString& display, qint64 pid = 0)
{
    auto run = [&display](const QString& program, const QStringList& args) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), display);
        p.setProcessEnvironment(env);
        p.start(program, args);
        p.waitForFinished(10000);
        return QString::fromLocal8Bit(p.readAllStandardOutput());
    };
    std::vector<ShownWindow> shown;
    const QStringList which = pid > 0 ? QStringList{QStringLiteral("--pid"), QString::number(pid)}
                                      : QStringList{QStringLiteral("--name"), QStringLiteral(".")};
    const QStringList ids = run(QStringLiteral("xdotool"), QStringList{QStringLiteral("search"), QStringLiteral("--onlyvisible")} + which)
                                .split(u'\n', Qt::SkipEmptyParts);
    for (const QString& id : ids) {
        const QString info = run(QStringLiteral("xwininfo"), {QStringLiteral("-frame"), QStringLiteral("-id"), id});
        auto number = [&info](const char* what) {
            const QRegularExpression re(QLatin1String(what) + QStringLiteral(":\\s*(-?\\d+)"));
            return re.match(info).captured(1).toInt();
        };
        ShownWindow w;
        w.title = run(QStringLiteral("xdotool"), {QStringLiteral("getwindowname"), id}).trimmed();
        w.frame = QRect(number("Absolute upper-left X"), number("Absolute upper-left Y"), number("Width"),
                        number("Height"));
        if (w.frame.width() > 1 && w.frame.height() > 1)
            shown.push_back(w);
    }
    return shown;
}

// On a desktop of 1024x768, 1280x800 and 1920x1080 with a window manager
// that frames the windows, every window a start shows lies wholly on the
// screen, title bar and buttons with it, and none is under the entry
// screen, which stays on top.
TEST_F(ProgramRunTest, EveryWindowOfAStartLiesOnTheScreenAtEverySize)
{
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty() ||
        QStandardPaths::findExecutable(QStringLiteral("xwininfo")).isEmpty())
        GTEST_SKIP() << "xdotool or xwininfo is not installed";
    for (const QString& size : {QStringLiteral("1024x768"), QStringLiteral("1280x800"), QStringLiteral("1920x1080")}) {
        SCOPED_TRACE(size.toStdString());
        FramedDisplay screen(size);
        if (screen.display().isEmpty())
            GTEST_SKIP() << "Xvfb or openbox is not installed";
        const QStringList wh = size.split(u'x');
        const QRect desktop(0, 0, wh[0].toInt(), wh[1].toInt());
        QDir(home_.path()).removeRecursively();
        QDir().mkpath(home_.path());
        writeFile(QStringLiteral("KESTRION.INI"),
                  "MYCALL=K1ABC\r\nUSEDATABASE=K1ABC.LG\r\nCWOFFSET= 1000\r\nPDOFFSET= 1000\r\nFREQ=20\r\n");
        logdb::createLog(file(QStringLiteral("K1ABC.LG")));
        auto p = start({}, QString(), screen.display());
        ASSERT_TRUE(waitUntilStarted(*p)) << p->readAllStandardError().toStdString();
        std::vector<ShownWindow> shown;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                shown = shownWindows(screen.display());
                return std::any_of(shown.begin(), shown.end(),
                                   [](const ShownWindow& w) { return w.title.startsWith(QLatin1String("On Enter send")); });
            },
            20000));
        const auto entry = std::find_if(shown.begin(), shown.end(), [](const ShownWindow& w) {
            return w.title.startsWith(QLatin1String("On Enter send"));
        });
        ASSERT_NE(entry, shown.end());
        QStringList seen;
        for (const ShownWindow& w : shown) {
            seen << w.title;
            EXPECT_TRUE(desktop.contains(w.frame))
                << w.title.toStdString() << " at " << w.frame.x() << "," << w.frame.y() << " " << w.frame.width() << "x"
                << w.frame.height();
        }
        EXPECT_GE(shown.size(), 2u) << seen.join(u'|').toStdString();
        if (qEnvironmentVariableIsSet("QVK_SHOW_WINDOWS"))
            for (const ShownWindow& w : shown)
                std::cerr << w.title.toStdString() << " " << w.frame.x() << "," << w.frame.y() << " " << w.frame.width()
                          << "x" << w.frame.height() << "\n";
        p->terminate();
        ASSERT_TRUE(p->waitForFinished(60000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
    }
}

// The windows a started copy shows, by title (a window without one counts
// as well), in order, joined by "|": once they are the ones expected, or,
// when they do not come to be, as they stand after a while. The windows of
// the load are shown before the entry screen, the last to come up.
std::string windowsShown(QProcess& p, const QString& display, const std::string& expected)
{
    std::string shown;
    (void)QTest::qWaitFor(
        [&] {
            QStringList titles;
            for (const ShownWindow& w : shownWindows(display, p.processId()))
                titles << w.title;
            titles.sort();
            shown = titles.join(u'|').toStdString();
            return shown == expected || p.state() == QProcess::NotRunning;
        },
        20000);
    return shown;
}

// The open-window marks and the page of the main window's position file
// (its lines 3 to 43), as the last exit left them, joined by blanks.
std::string openMarksIn(const QString& posFile)
{
    QFile f(posFile);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QList<QByteArray> lines = f.readAll().split('\n');
    for (QByteArray& line : lines)
        line = line.trimmed();
    return lines.mid(2, 41).join(' ').toStdString();
}

// Line n of the main window's position file.
QByteArray posLine(const QString& posFile, int n)
{
    QFile f(posFile);
    return f.open(QIODevice::ReadOnly) ? f.readAll().split('\n').value(n - 1).trimmed() : QByteArray();
}

// A kill right after a contact is saved through the entry screen: the start
// after it (the one after the abnormal-end notice) scores the log again,
// since its score file counts one contact less. That start, and every start
// after it, shows the windows the operator had open at the last clean exit,
// and each exit records just those: the address window, which the operator
// never opened, stays closed.
TEST_F(ProgramRunTest, AStartAfterAKillShowsTheWindowsOfTheLastCleanExit)
{
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty() ||
        QStandardPaths::findExecutable(QStringLiteral("xwininfo")).isEmpty())
        GTEST_SKIP() << "xdotool or xwininfo is not installed";
    FramedDisplay screen;
    if (screen.display().isEmpty())
        GTEST_SKIP() << "Xvfb or openbox is not installed";
    setUpContestStation(home_.path());
    // The rig window open, the contest log page shown.
    QByteArray pos = "3000\r\n1500\r\n";
    for (int line = 3; line <= 43; ++line)
        pos += line == 3 ? "1\r\n" : line == 38 ? "2\r\n" : "0\r\n";
    writeFile(QStringLiteral("Kestrion.Pos"), pos);
    auto onScreen = [&](const std::function<bool()>& act) { return screen.act(act); };
    const QString log = file(QStringLiteral("FIELD.LG"));

    // A clean exit: what it shows and records is what every start after the
    // kill must show and record.
    auto p = start({}, QString(), screen.display());
    ASSERT_TRUE(waitUntilStarted(*p)) << p->readAllStandardError().toStdString();
    // The main window, the entry screen and the rig window.
    const std::string shownAtCleanExit = "On Enter send F8-S&P,<MYCALL>|QVK|Rig Control";
    ASSERT_EQ(windowsShown(*p, screen.display(), shownAtCleanExit), shownAtCleanExit);
    p->terminate();
    ASSERT_TRUE(p->waitForFinished(60000));
    ASSERT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
    const QString posFile = file(QStringLiteral("Kestrion.Pos"));
    const std::string marksAtCleanExit = openMarksIn(posFile);
    EXPECT_EQ(posLine(posFile, 3), "1");
    EXPECT_EQ(posLine(posFile, 6), "0");
    EXPECT_EQ(posLine(posFile, 38), "2");

    // A contact typed into the entry screen and saved, then the kill.
    p = start({}, QString(), screen.display());
    ASSERT_TRUE(waitUntilStarted(*p)) << p->readAllStandardError().toStdString();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return onScreen([] { return platform::x11::activateByName("^On Enter send"); }) || p->state() == QProcess::NotRunning; },
        10000))
        << p->readAllStandardError().toStdString();
    for (const char* step : {"dl1abc", "599", "599", "14"})
        ASSERT_TRUE(onScreen([step] { return platform::x11::typeText(step) && platform::x11::sendKeySequence("Return", 1); }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return contactsIn(log) == 1; }, 30000)) << p->readAllStandardError().toStdString();
    ::kill(static_cast<pid_t>(p->processId()), SIGKILL);
    ASSERT_TRUE(p->waitForFinished(60000));
    ASSERT_EQ(p->exitStatus(), QProcess::CrashExit);

    // The start after the kill says so and ends, keeping the position files
    // (the question is answered No).
    p = start({}, QString(), screen.display());
    ASSERT_TRUE(p->waitForFinished(60000));
    const QString notice = QString::fromLocal8Bit(p->readAllStandardError());
    ASSERT_EQ(p->exitCode(), 3) << notice.toStdString();
    EXPECT_TRUE(notice.contains(QStringLiteral("The log FIELD.LG was checked and is sound"))) << notice.toStdString();
    EXPECT_EQ(openMarksIn(posFile), marksAtCleanExit);

    // The starts after it: the first scores the log again, the second reads
    // the score file the first one's exit kept.
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        p = start({}, QString(), screen.display());
        ASSERT_TRUE(waitUntilStarted(*p)) << p->readAllStandardError().toStdString();
        EXPECT_EQ(windowsShown(*p, screen.display(), shownAtCleanExit), shownAtCleanExit);
        p->terminate();
        ASSERT_TRUE(p->waitForFinished(60000));
        ASSERT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
        EXPECT_EQ(openMarksIn(posFile), marksAtCleanExit);
        EXPECT_EQ(posLine(posFile, 6), "0");
        const scorefile::ReadResult score = scorefile::read(file(QStringLiteral("FIELD.SCR")));
        ASSERT_EQ(score.outcome, scorefile::ReadOutcome::Read);
        EXPECT_EQ(score.values.contacts.trimmed(), QStringLiteral("1"));
    }
    // The contact the kill came after is in the log as it was saved.
    platform::Database db(log, platform::OpenOptions{.readOnly = true});
    auto rs = db.openDynaset(QStringLiteral("SELECT Call, hisRST, myRST, CQzone FROM LOG"));
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.field(QStringLiteral("Call")).toString(), QStringLiteral("DL1ABC"));
    EXPECT_EQ(rs.field(QStringLiteral("hisRST")).toString().trimmed(), QStringLiteral("599"));
    EXPECT_EQ(rs.field(QStringLiteral("myRST")).toString().trimmed(), QStringLiteral("599"));
    EXPECT_EQ(rs.field(QStringLiteral("CQzone")).toString().trimmed(), QStringLiteral("14"));
    rs.MoveNext();
    EXPECT_TRUE(rs.eof());
}

// The main window destroyed on the desktop by another program (a tool that
// closes windows by destroying them): the program closes as by the main
// window's close box. Without a contact typed it ends as File > Exit does,
// and the next start is a normal one; with a contact typed it asks first,
// and No (the answer of the scripted dialogs) keeps it whole, its main
// window on the screen again. On a desktop with a window manager and on a
// bare display alike.
TEST_F(ProgramRunTest, AMainWindowDestroyedOnTheDesktopClosesTheProgramAsItsCloseBoxDoes)
{
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty() ||
        QStandardPaths::findExecutable(QStringLiteral("xwininfo")).isEmpty())
        GTEST_SKIP() << "xdotool or xwininfo is not installed";
    for (const bool windowManager : {true, false}) {
        for (const bool typed : {false, true}) {
            SCOPED_TRACE(std::string(windowManager ? "with a window manager" : "on a bare display")
                         + (typed ? ", a call typed" : ", nothing typed"));
            FramedDisplay screen(QStringLiteral("1280x1024"), windowManager);
            if (screen.display().isEmpty())
                GTEST_SKIP() << "Xvfb or openbox is not installed";
            QDir(home_.path()).removeRecursively();
            QDir().mkpath(home_.path());
            setUpContestStation(home_.path());
            auto p = start({}, QString(), screen.display());
            ASSERT_TRUE(waitUntilStarted(*p)) << p->readAllStandardError().toStdString();
            const std::string shownAtStart = windowsShown(*p, screen.display(), "On Enter send F8-S&P,<MYCALL>|QVK");
            ASSERT_EQ(shownAtStart, "On Enter send F8-S&P,<MYCALL>|QVK");
            if (typed) {
                ASSERT_TRUE(screen.act([] { return platform::x11::activateByName("^On Enter send"); }));
                ASSERT_TRUE(screen.act([] { return platform::x11::typeText("dl1abc"); }));
            }
            // The main window's id, destroyed as xdotool's windowclose does.
            auto xdotool = [&](const QStringList& args) {
                QProcess x;
                QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
                env.insert(QStringLiteral("DISPLAY"), screen.display());
                x.setProcessEnvironment(env);
                x.start(QStringLiteral("xdotool"), args);
                x.waitForFinished(10000);
                return QString::fromLocal8Bit(x.readAllStandardOutput()).trimmed();
            };
            const QString mainId = xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                                            QString::number(p->processId()), QStringLiteral("--name"), QStringLiteral("^QVK$")})
                                       .section(u'\n', 0, 0);
            ASSERT_FALSE(mainId.isEmpty());
            xdotool({QStringLiteral("windowclose"), mainId});
            QString said;
            if (!typed) {
                EXPECT_TRUE(p->waitForFinished(60000)) << "the program runs on without its main window";
                said = QString::fromLocal8Bit(p->readAllStandardError());
                EXPECT_EQ(p->exitCode(), 0) << said.toStdString();
                EXPECT_FALSE(QFile::exists(file(QStringLiteral("ITSME.LOG"))));
                EXPECT_TRUE(QFile::exists(file(QStringLiteral("Kestrion.Pos"))));
                if (p->state() != QProcess::NotRunning) {
                    p->kill();
                    p->waitForFinished();
                    continue;
                }
                // The next start is a normal one.
                auto next = start({}, QString(), screen.display());
                EXPECT_TRUE(waitUntilStarted(*next)) << next->readAllStandardError().toStdString();
                next->terminate();
                ASSERT_TRUE(next->waitForFinished(60000));
                const QString nextSaid = QString::fromLocal8Bit(next->readAllStandardError());
                EXPECT_FALSE(nextSaid.contains(QStringLiteral("already running"))) << nextSaid.toStdString();
                EXPECT_EQ(next->exitCode(), 0) << nextSaid.toStdString();
                continue;
            }
            ASSERT_TRUE(waitForOutput(*p, QStringLiteral("Close QVK anyway"), said)) << said.toStdString();
            EXPECT_TRUE(said.contains(QStringLiteral("QVK: The contact with DL1ABC on the entry screen is not in the log.")))
                << said.toStdString();
            // Refused: the program is whole again, its main window shown.
            EXPECT_EQ(windowsShown(*p, screen.display(), shownAtStart), shownAtStart);
            EXPECT_EQ(p->state(), QProcess::Running);
            EXPECT_TRUE(QFile::exists(file(QStringLiteral("ITSME.LOG"))));
            p->terminate();
            ASSERT_TRUE(p->waitForFinished(60000));
            said += QString::fromLocal8Bit(p->readAllStandardError());
            EXPECT_EQ(p->exitCode(), 0) << said.toStdString();
            EXPECT_FALSE(QFile::exists(file(QStringLiteral("ITSME.LOG"))));
        }
    }
}

} // namespace
