// The settings name a log on a server whose database the server does not
// have yet (USEDATABASE=), and the program starts on it. A user who may make
// databases gets the log: its database and its tables are made, and the
// station logs into it. A user who may not is told that the server has no
// such database, naming both, and the log chooser offers a box where the
// address of another log on a server is typed; the start goes on with it.
#include "core/StartupSupport.h"

#include "entry/InpScreen.h"
#include "interchange/Directory.h"
#include "log/LogView.h"
#include "platform/PgTestServer.h"

#include <QTimer>
#include <QUrl>

namespace newserverlogtest {

class NewServerLogAtStartTest : public qvktest::OperatedStationFixture
{
protected:
    void SetUp() override
    {
        OperatedStationFixture::SetUp();
        QVK_REQUIRE_PG_SERVER(pg);
        server_ = pg;
        qvktest::writeStartupWavs(dir_.path());
    }
    // The station's settings, its log the address.
    void settingsFor(const QString& address) const
    {
        writeFile(QStringLiteral("KESTRION.INI"),
                  qvktest::crlf({"MYCALL=K1ABC", "HISRST=579", "ALPHABRAVO=0", "CWOFFSET= 1000", "PDOFFSET= 1000",
                                 "CWSPEED= 25", "GETSERIAL=YES"})
                      + "USEDATABASE=" + address.toUtf8() + "\r\n");
    }
    // The calls on the server log, in the order of their numbers.
    static QStringList callsOn(const QString& address)
    {
        QStringList calls;
        platform::Database db(address);
        db.forEachRow(QStringLiteral("SELECT Call FROM LOG ORDER BY NR"), {},
                      [&](const QVariantList& row) { calls << row.value(0).toString().trimmed(); });
        return calls;
    }

    qvktest::PgTestServer* server_ = nullptr;
};

// Names of new databases that the statement making them must keep as they
// are written: capitals, blanks and a hyphen; a quote and a statement.
TEST_F(NewServerLogAtStartTest, ALogOnANewDatabaseIsMadeAndTakesTheContacts)
{
    const QString names[] = {QStringLiteral("Field Day-2024"), QStringLiteral("cq\"; DROP DATABASE postgres; --")};
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        const QString address = server_->address(QString::fromUtf8(QUrl::toPercentEncoding(name)));
        settingsFor(address);
        ui::ScriptedDialogs dialogs;
        Kestrion* k = ui::form<Kestrion>();
        ASSERT_FALSE(Kestrion::ProgramEnded);
        k->activate();
        EXPECT_EQ(dialogs.prompts(), QStringList());
        EXPECT_EQ(k->UsingDataBase->text(), address);
        EXPECT_EQ(k->Data1->databaseName(), address);
        {
            platform::Database db(address);
            EXPECT_EQ(db.openDynaset(QStringLiteral("SELECT current_database()")).field(0).toString(), name);
            for (const char* table : {"LOG", "Offtime", "RecCheck", "LogInfo"})
                EXPECT_TRUE(db.tableExists(QLatin1String(table))) << table;
        }
        // A contact typed on the entry screen goes into it.
        InpScreen* e = entryInFront();
        e->StartE_Click();
        e->ECall->setFocus();
        for (const char* text : {"dl1abc", "599", "599", "14"}) {
            QWidget* field = e->focusWidget();
            ASSERT_NE(field, nullptr);
            QTest::keyClicks(field, QLatin1String(text));
            QTest::keyClick(field, Qt::Key_Return);
            QApplication::processEvents();
        }
        EXPECT_EQ(callsOn(address), QStringList{QStringLiteral("DL1ABC")});
        EXPECT_EQ(dialogs.prompts(), QStringList());
        // File > Exit, and the next start as a new process makes it.
        Kestrion::ProcessEnder = [](int) { platform::Database::closeAllConnections(); };
        k->XT->trigger();
        EXPECT_TRUE(Kestrion::ProgramEnded);
        ui::resetForms();
        platform::Database::closeAllConnections();
        qvktest::resetProgramState();
    }
    EXPECT_NO_THROW(platform::Database(server_->address(QStringLiteral("postgres"))).close());
}

// The user may not make databases: no file error, and no end of the
// program; the chooser lists the logs here and has the address box, which
// shows the address of the log asked for (never a password) and takes
// another, typed by the operator.
TEST_F(NewServerLogAtStartTest, ADatabaseTheServerLacksAndMayNotMakeIsSaidAndAnotherLogIsTyped)
{
    const QString role = server_->roleWithoutCreate();
    const QString wanted = server_->addressAs(role, QStringLiteral("not_there"));
    settingsFor(wanted);
    logdb::createLog(QStringLiteral("K1ABC.LG"));
    const QString other = server_->freshAddress();
    logdb::createLog(other);

    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbOK);
    // The operator's part once the chooser is up: as a person looks at it,
    // then types the address of the other log and presses Enter.
    QStringList listed;
    QString offered;
    bool boxShown = false;
    double firstLook = 0;
    QTimer operatorAtChooser;
    operatorAtChooser.setInterval(0);
    QObject::connect(&operatorAtChooser, &QTimer::timeout, [&] {
        Directory* chooser = ui::ifLoaded<Directory>();
        if (!chooser || !Module::IsFormVisible(chooser))
            return;
        // The first look, as the chooser comes up; the keys half a second
        // (of the program's clock) after it.
        if (!boxShown) {
            for (int i = 0; i < chooser->File1->count(); ++i)
                listed << chooser->File1->item(i)->text();
            boxShown = chooser->ServerAddress->isVisible();
            offered = chooser->ServerAddress->text();
            firstLook = ui::monotonicSeconds();
            return;
        }
        if (ui::monotonicSeconds() - firstLook < 0.5)
            return;
        operatorAtChooser.stop();
        chooser->ServerAddress->setFocus();
        chooser->ServerAddress->selectAll();
        QTest::keyClick(chooser->ServerAddress, Qt::Key_Delete);
        QTest::keyClicks(chooser->ServerAddress, other);
        QTest::keyClick(chooser->ServerAddress, Qt::Key_Return);
    });
    operatorAtChooser.start();
    Kestrion* k = ui::form<Kestrion>();
    ASSERT_FALSE(Kestrion::ProgramEnded) << dialogs.prompts().join(u'\n').toStdString();
    k->activate();

    ASSERT_FALSE(dialogs.prompts().isEmpty());
    const QString said = dialogs.prompts().first();
    const QString server = role + u'@' + server_->folder() + QStringLiteral(":5432");
    EXPECT_TRUE(said.startsWith(QStringLiteral("The log server ") + server + QStringLiteral(" has no database \"not_there\"")))
        << said.toStdString();
    EXPECT_TRUE(said.contains(QLatin1String("permission denied to create database"))) << said.toStdString();
    EXPECT_TRUE(said.contains(QLatin1String("type the address of a log on a server"))) << said.toStdString();
    EXPECT_FALSE(said.contains(QLatin1String("Could not find file"))) << said.toStdString();
    EXPECT_FALSE(said.contains(QLatin1String("Err 211"))) << said.toStdString();
    for (const QString& p : dialogs.prompts())
        EXPECT_FALSE(p.contains(QLatin1String("could not restart"))) << p.toStdString();
    EXPECT_TRUE(boxShown);
    EXPECT_EQ(offered, wanted);
    EXPECT_TRUE(listed.contains(QStringLiteral("K1ABC.LG"))) << listed.join(u' ').toStdString();

    EXPECT_EQ(k->UsingDataBase->text(), other);
    EXPECT_EQ(k->Data1->databaseName(), other);
    EXPECT_FALSE(Module::IsFormVisible<Directory>());
    EXPECT_FALSE(Kestrion::ProgramEnded);
    // No database was made under the name asked for.
    platform::Database admin(server_->address(QStringLiteral("postgres")));
    EXPECT_EQ(admin.openDynaset(QStringLiteral("SELECT count(*) FROM pg_database WHERE datname = ?"),
                                {QStringLiteral("not_there")})
                  .field(0)
                  .toInt(),
              0);
}

} // namespace newserverlogtest
