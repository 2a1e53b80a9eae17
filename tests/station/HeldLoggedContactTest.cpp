// Contacts that WSJT-X logs while the operator types a contact on the entry
// screen wait until that contact is saved, and they wait on the disk from
// the moment they arrive: the program killed meanwhile loses none of them,
// and none is stored twice, neither when the typed contact is saved nor at
// the start after the kill. The station is the program started in the test
// process, its datagrams come over loopback as WSJT-X sends them, and the
// killed station is this test program run once more in a process of its own.
#include "core/StartupSupport.h"

#include "contest/LookupTestSupport.h"
#include "entry/InpScreen.h"
#include "station/Chatfrm.h"
#include "station/HeldLogged.h"
#include "station/WsjtxSender.h"

#include <QDir>
#include <QProcess>
#include <QUdpSocket>

namespace heldloggedtest {

class HeldLoggedContactTest : public qvktest::OperatedStationFixture
{
protected:
    void SetUp() override
    {
        OperatedStationFixture::SetUp();
        lookuptest::makeFixturePrefixDb();
    }
    // The station started, the entry screen in front, the intake of logged
    // contacts listening on a port of the system's choosing.
    Chatfrm* startWithIntake()
    {
        Ft8Port = QStringLiteral("0");
        startStation();
        entryInFront()->StartE_Click();
        Chatfrm* chat = ui::form<Chatfrm>();
        EXPECT_TRUE(chat->Winsock1.isBound());
        return chat;
    }
    // Two contacts WSJT-X logs, each with both of its messages.
    static QList<wsjtxtest::Contact> loggedElsewhere()
    {
        QList<wsjtxtest::Contact> contacts;
        for (const char* call : {"JA1AA", "VK2BB"}) {
            wsjtxtest::Contact c;
            c.call = QLatin1String(call);
            c.on = c.on.addSecs(120 * contacts.size());
            contacts << c;
        }
        return contacts;
    }
    static void send(const QList<wsjtxtest::Contact>& contacts, quint16 port)
    {
        QUdpSocket wsjtx;
        for (const wsjtxtest::Contact& c : contacts) {
            wsjtx.writeDatagram(wsjtxtest::qsoLogged(c), QHostAddress::LocalHost, port);
            wsjtx.writeDatagram(wsjtxtest::loggedAdif(c), QHostAddress::LocalHost, port);
        }
    }
    // The rest of the contact typed on the entry screen, saved by Enter.
    static void finishTyped(InpScreen* e)
    {
        for (QLineEdit* field : {e->ECall, e->HisRST, e->myRST, e->Col7}) {
            if (field == e->myRST && !field->isVisible())
                continue;
            field->setFocus();
            QApplication::processEvents();
            if (field != e->ECall)
                QTest::keyClicks(field, field == e->Col7 ? QStringLiteral("14") : QStringLiteral("599"));
            QTest::keyClick(field, Qt::Key_Return);
            QApplication::processEvents();
        }
    }
    // Each call's count in the log.
    static QMap<QString, int> counted()
    {
        QMap<QString, int> n;
        for (const QString& call : storedCalls())
            ++n[call];
        return n;
    }
    static int heldNow() { return int(heldlogged::heldFor(QStringLiteral("K1ABC.LG")).size()); }
    // File > Exit, and the program state as a new process has it.
    static void exitProgram()
    {
        Kestrion::ProcessEnder = [](int) { platform::Database::closeAllConnections(); };
        ui::form<Kestrion>()->XT->trigger();
        EXPECT_TRUE(Kestrion::ProgramEnded);
        ui::resetForms();
        platform::Database::closeAllConnections();
        qvktest::resetProgramState();
    }
};

// In one run of the program: held on the disk while the call is typed, in
// the log once the typed contact is saved, each once, and the file of held
// contacts empty; the next start stores nothing again.
TEST_F(HeldLoggedContactTest, ContactsLoggedWhileACallIsTypedWaitOnTheDiskAndGoInOnceAfterIt)
{
    Chatfrm* chat = startWithIntake();
    InpScreen* e = ui::form<InpScreen>();
    e->ECall->setFocus();
    QTest::keyClicks(e->ECall, QStringLiteral("PA3ABC"));
    send(loggedElsewhere(), chat->Winsock1.LocalPort());
    ASSERT_TRUE(QTest::qWaitFor([] { return heldNow() == 2; }, 10000)) << heldNow();
    EXPECT_EQ(e->ECall->text(), QStringLiteral("PA3ABC"));
    EXPECT_TRUE(storedCalls().isEmpty());
    finishTyped(e);
    const QMap<QString, int> once{{QStringLiteral("PA3ABC"), 1}, {QStringLiteral("JA1AA"), 1}, {QStringLiteral("VK2BB"), 1}};
    ASSERT_TRUE(QTest::qWaitFor([&] { return counted() == once; }, 10000)) << storedCalls().join(u' ').toStdString();
    EXPECT_EQ(storedCalls().first(), QStringLiteral("PA3ABC"));
    EXPECT_EQ(heldNow(), 0);

    exitProgram();
    // Nothing waits to be taken in again.
    EXPECT_EQ(heldNow(), 0);
    startWithIntake();
    QApplication::processEvents();
    EXPECT_EQ(counted(), once);
}

// The station is killed while the contacts wait for the call being typed:
// they were on the disk, and the next start puts each into the log once;
// a contact typed after it and the start after that store nothing twice.
TEST_F(HeldLoggedContactTest, ContactsHeldWhenTheProgramIsKilledGoInOnceAtTheNextStart)
{
    // The killed station: this test in a process of its own, in the folder
    // of the test that started it.
    if (const QString folder = qEnvironmentVariable("QVK_HELD_CHILD_FOLDER"); !folder.isEmpty()) {
        ASSERT_TRUE(QDir::setCurrent(folder));
        dir_.remove();
        Ft8Port = QStringLiteral("0");
        Kestrion* k = ui::form<Kestrion>();
        ASSERT_FALSE(Kestrion::ProgramEnded);
        k->activate();
        InpScreen* e = entryInFront();
        e->StartE_Click();
        Chatfrm* chat = ui::form<Chatfrm>();
        // Counted once the intake has dealt with each datagram.
        int arrived = 0;
        QObject::connect(&chat->Winsock1, &platform::DatagramSocket::DatagramArrival, [&arrived] { ++arrived; });
        e->ECall->setFocus();
        QTest::keyClicks(e->ECall, QStringLiteral("PA3ABC"));
        std::printf("port %d\n", int(chat->Winsock1.LocalPort()));
        std::fflush(stdout);
        const int expected = qEnvironmentVariableIntValue("QVK_HELD_CHILD_DATAGRAMS");
        ASSERT_TRUE(QTest::qWaitFor([&] { return arrived >= expected; }, 60000));
        std::printf("arrived\n");
        std::fflush(stdout);
        // Waits for the kill.
        (void)QTest::qWaitFor([] { return false; }, 60000);
        std::exit(3);
    }

    writeSettings();
    qvktest::writeStartupWavs(dir_.path());
    QProcess child;
    child.setProgram(QCoreApplication::applicationFilePath());
    child.setArguments({QStringLiteral("--gtest_filter=HeldLoggedContactTest.ContactsHeldWhenTheProgramIsKilledGoInOnceAtTheNextStart")});
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QVK_HELD_CHILD_FOLDER"), dir_.path());
    const QList<wsjtxtest::Contact> contacts = loggedElsewhere();
    environment.insert(QStringLiteral("QVK_HELD_CHILD_DATAGRAMS"), QString::number(2 * contacts.size()));
    environment.remove(QStringLiteral("GTEST_TOTAL_SHARDS"));
    environment.remove(QStringLiteral("GTEST_SHARD_INDEX"));
    child.setProcessEnvironment(environment);
    child.start();
    ASSERT_TRUE(child.waitForStarted(10000));
    QByteArray said;
    auto waitFor = [&](const QByteArray& text) {
        while (!said.contains(text) && child.state() == QProcess::Running && child.waitForReadyRead(60000))
            said += child.readAllStandardOutput();
        return said.contains(text);
    };
    ASSERT_TRUE(waitFor("port ")) << said.toStdString() << child.readAllStandardError().toStdString();
    const qsizetype at = said.indexOf("port ") + 5;
    send(contacts, quint16(said.mid(at, said.indexOf('\n', at) - at).toInt()));
    ASSERT_TRUE(waitFor("arrived")) << said.toStdString() << child.readAllStandardError().toStdString();
    child.kill(); // SIGKILL: the process ends at once
    ASSERT_TRUE(child.waitForFinished(10000));
    EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);

    // Nothing was in the log yet: the contacts were held for the call typed.
    EXPECT_TRUE(storedCalls().isEmpty()) << storedCalls().join(u' ').toStdString();
    EXPECT_EQ(heldNow(), int(contacts.size()));

    // The start after the kill says so and ends; the one after it is a
    // normal start.
    {
        ui::ScriptedDialogs dialogs;
        dialogs.answer(ui::vbOK);
        // The windows' places are kept.
        dialogs.answer(ui::vbNo);
        Kestrion::ProcessEnder = [](int) { platform::Database::closeAllConnections(); };
        ui::form<Kestrion>();
        EXPECT_TRUE(Kestrion::ProgramEnded);
        ASSERT_FALSE(dialogs.prompts().isEmpty());
        EXPECT_TRUE(dialogs.prompts().first().contains(QLatin1String("closed abnormally")))
            << dialogs.prompts().first().toStdString();
        ui::resetForms();
        platform::Database::closeAllConnections();
        qvktest::resetProgramState();
    }
    EXPECT_TRUE(storedCalls().isEmpty());
    EXPECT_EQ(heldNow(), int(contacts.size()));
    startWithIntake();
    const QMap<QString, int> once{{QStringLiteral("JA1AA"), 1}, {QStringLiteral("VK2BB"), 1}};
    ASSERT_TRUE(QTest::qWaitFor([&] { return counted() == once; }, 10000)) << storedCalls().join(u' ').toStdString();
    EXPECT_EQ(heldNow(), 0);
    InpScreen* e = ui::form<InpScreen>();
    e->ECall->setFocus();
    QTest::keyClicks(e->ECall, QStringLiteral("PA3ABC"));
    finishTyped(e);
    QMap<QString, int> all = once;
    all.insert(QStringLiteral("PA3ABC"), 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return counted() == all; }, 10000)) << storedCalls().join(u' ').toStdString();

    exitProgram();
    EXPECT_EQ(heldNow(), 0);
    startWithIntake();
    QApplication::processEvents();
    EXPECT_EQ(counted(), all);
}

} // namespace heldloggedtest

namespace heldloggedtest {

// The program ended after a held contact went into the log and before it
// left the file of held contacts: the next start does not store it again,
// and asks nothing about it.
TEST_F(HeldLoggedContactTest, AContactTakenInBeforeTheEndIsNotStoredAgain)
{
    Chatfrm* chat = startWithIntake();
    const wsjtxtest::Contact ja = loggedElsewhere().first();
    send({ja}, chat->Winsock1.LocalPort());
    ASSERT_TRUE(QTest::qWaitFor([] { return storedCalls().size() == 1; }, 10000));
    exitProgram();
    // What such an end leaves behind: the contact marked as being taken in.
    heldlogged::keep(QStringLiteral("K1ABC.LG"), wsjtxtest::adifText(ja));
    const QList<heldlogged::Held> held = heldlogged::heldFor(QStringLiteral("K1ABC.LG"));
    ASSERT_EQ(held.size(), 1);
    heldlogged::markTaking(held.first().id);

    startWithIntake();
    ASSERT_TRUE(QTest::qWaitFor([] { return heldNow() == 0; }, 10000));
    EXPECT_EQ(storedCalls(), QStringList{QStringLiteral("JA1AA")});
}

} // namespace heldloggedtest
