// The main window's log box with logs on a PostgreSQL server: typed
// addresses, refused connections.
#include "core/StartupSupport.h"

#include "core/Kestrion.h"
#include "entry/EntryState.h"
#include "interchange/Directory.h"
#include "log/LogDatabase.h"
#include "log/LogState.h"
#include "log/LogView.h"
#include "platform/PausedServer.h"

#include <QApplication>
#include <QtTest/QTest>

using platform::Database;

namespace {

class ServerLogSwitchTest : public qvktest::ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        QVK_REQUIRE_PG_SERVER(pg);
        server_ = pg;
        qvktest::resetProgramState();
        qvktest::seedContestData();
        clock_ = std::make_unique<ui::FakeClock>(QDateTime(QDate(2024, 3, 7), QTime(12, 0, 0), Qt::UTC), 0.25);
        ui::setClock(clock_.get());
        logdb::createLog(QStringLiteral("TEST.LG"));
        // The first activation's sound files and windows are not what is tested here.
        FirstActivationDone = kTrue;
        k = std::make_unique<Kestrion>();
        PrevContest = QStringLiteral("TEST.LG");
        k->UsingDataBase->setText(QStringLiteral("TEST.LG"));
        k->SetDataBase(QString());
        k->show();
        k->activateWindow();
        QApplication::setActiveWindow(k.get());
        QApplication::processEvents();
    }
    void TearDown() override
    {
        k.reset();
        ProgramFolderTest::TearDown();
    }
    // Types the text into the log box as the operator does and leaves it.
    void typeIntoLogBox(const QString& text)
    {
        k->UsingDataBase->setFocus();
        k->UsingDataBase->selectAll();
        QTest::keyClick(k->UsingDataBase, Qt::Key_Delete);
        QTest::keyClicks(k->UsingDataBase, text);
        k->CallSign->setFocus();
        QCoreApplication::processEvents();
    }

    qvktest::PgTestServer* server_ = nullptr;
    std::unique_ptr<ui::FakeClock> clock_;
    std::unique_ptr<Kestrion> k;
};

TEST_F(ServerLogSwitchTest, ATypedServerAddressKeepsItsLowerCaseRoleAndDatabase)
{
    // The test server knows the role "qvk" only: an upper-cased address is refused.
    const QString address = server_->freshAddress();
    ASSERT_NE(address, address.toUpper());
    logdb::createLog(address);
    Database(address).execute(QStringLiteral("INSERT INTO log (NR, Call) VALUES (?, ?)"), {1, QStringLiteral("K1AA")});
    ui::ScriptedDialogs dialogs;
    typeIntoLogBox(address);
    EXPECT_EQ(dialogs.prompts(), QStringList());
    EXPECT_EQ(k->UsingDataBase->text(), address);
    EXPECT_EQ(k->Data1->databaseName(), address);
    EXPECT_EQ(k->Data1->rowCount(), 1);
    EXPECT_EQ(k->NextContactNumber(), 2);
}

TEST_F(ServerLogSwitchTest, ARefusedAddressSaysWhatTheServerSaidAndKeepsTheLogInUse)
{
    const QString good = server_->freshAddress();
    struct Case
    {
        QString address;
        QString said; // what the operator must read
    };
    const Case cases[] = {
        // A role the server does not know.
        {QString(good).replace(QStringLiteral("//qvk@"), QStringLiteral("//nosuchop@")),
         QStringLiteral("role \"nosuchop\" does not exist")},
        // A server that is not there.
        {QStringLiteral("postgresql://qvk@%2Fnonexistent%2Fqvk:5432/cq160"), QStringLiteral("cannot be reached")},
    };
    for (const Case& c : cases) {
        ui::ScriptedDialogs dialogs;
        dialogs.answer(ui::vbOK);
        typeIntoLogBox(c.address);
        ASSERT_EQ(dialogs.prompts().size(), 1) << dialogs.prompts().join(u'\n').toStdString();
        const QString shown = dialogs.prompts().value(0);
        EXPECT_TRUE(shown.contains(c.said)) << shown.toStdString();
        // Plain words, not a file engine's text.
        EXPECT_FALSE(shown.contains(QLatin1String("database engine"))) << shown.toStdString();
        EXPECT_FALSE(shown.contains(QLatin1String("select a different log"))) << shown.toStdString();
        EXPECT_EQ(k->UsingDataBase->text(), QStringLiteral("TEST.LG"));
        EXPECT_EQ(QFileInfo(k->Data1->databaseName()).fileName(), QStringLiteral("TEST.LG"));
        EXPECT_FALSE(Module::IsFormVisible<Directory>());
        EXPECT_FALSE(Kestrion::ProgramEnded);
    }
}

// A station whose log is a database made empty on the server (no table of a
// log in it yet) makes the log whole and goes on with it, as with a new log.
TEST_F(ServerLogSwitchTest, ALogOnAnEmptyServerDatabaseIsMadeWholeAndOpened)
{
    const QString address = server_->freshAddress();
    Database(address, platform::OpenOptions{.create = true}).close();
    ASSERT_TRUE(Database(address).tableNames().isEmpty());
    ui::ScriptedDialogs dialogs;
    // As the start opens the log of the settings file, and as the log box does.
    k->UsingDataBase->setText(address);
    k->SetDataBase(QString());
    EXPECT_EQ(dialogs.prompts(), QStringList());
    EXPECT_EQ(k->UsingDataBase->text(), address);
    EXPECT_EQ(k->Data1->databaseName(), address);
    EXPECT_EQ(k->Data1->rowCount(), 0);
    typeIntoLogBox(QStringLiteral("TEST.LG"));
    typeIntoLogBox(address);
    EXPECT_EQ(dialogs.prompts(), QStringList());
    EXPECT_EQ(k->Data1->databaseName(), address);
    Database db(address);
    for (const char* table : {"LOG", "Offtime", "RecCheck", "LogInfo"})
        EXPECT_TRUE(db.tableExists(QLatin1String(table))) << table;
    EXPECT_EQ(k->NextContactNumber(), 1);
    EXPECT_FALSE(Kestrion::ProgramEnded);
}

// The server stops answering under a station and comes back: the station
// neither asks for another log nor ends; it says the server is away, and
// once the server answers it shows the log again, with what was stored
// meanwhile, by itself.
TEST_F(ServerLogSwitchTest, AServerOutageEndsNothingAndTheLogComesBackByItself)
{
    const QString address = server_->freshAddress();
    logdb::createLog(address);
    Database(address).execute(QStringLiteral("INSERT INTO log (NR, Call) VALUES (?, ?)"), {1, QStringLiteral("K1AA")});
    k->UsingDataBase->setText(address);
    k->SetDataBase(QString());
    ASSERT_EQ(k->Data1->rowCount(), 1);

    qvktest::PausedServer paused(*server_, 1000);
    ASSERT_TRUE(paused.paused());
    Database::releaseKeptReader();

    ui::ScriptedDialogs dialogs;
    k->ReFresh2(QString());
    EXPECT_EQ(dialogs.prompts(), QStringList());
    EXPECT_FALSE(Module::IsFormVisible<Directory>());
    EXPECT_FALSE(Kestrion::ProgramEnded);
    EXPECT_EQ(k->UsingDataBase->text(), address);
    EXPECT_TRUE(k->Text7->isVisible());
    EXPECT_TRUE(k->Text7->text().contains(QLatin1String("is not answering"))) << k->Text7->text().toStdString();

    // Back: another station's contact is shown without the operator doing anything.
    server_->resume();
    Database(address).execute(QStringLiteral("INSERT INTO log (NR, Call) VALUES (?, ?)"), {2, QStringLiteral("K2BB")});
    EXPECT_TRUE(QTest::qWaitFor([&] { return !k->Text7->isVisible(); }, 15000));
    EXPECT_EQ(k->Data1->rowCount(), 2);
    EXPECT_EQ(dialogs.prompts(), QStringList());
    EXPECT_FALSE(Module::IsFormVisible<Directory>());
    EXPECT_FALSE(Kestrion::ProgramEnded);
}

} // namespace
