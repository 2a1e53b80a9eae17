// A shared log on a server that shuts down under the operator: contacts
// typed on the entry screen and saved by Enter are neither refused nor lost.
// They wait for the server, shown as waiting on the entry screen's status
// line and the main window's notice line, and the operator goes on logging;
// once the server is back they are in the log, each once, numbered on from
// the highest number there, even when the program ended in between.
#include "log/EntryStation.h"
#include "log/LogView.h"
#include "log/ServerWait.h"
#include "platform/PausedServer.h"
#include "speech/SpeechState.h"
#include "speech/TTSSetup.h"

#include <QTableView>

namespace {

class ServerOutageEntryTest : public qvktest::EntryStationTest
{
protected:
    void SetUp() override
    {
        EntryStationTest::SetUp();
        QVK_REQUIRE_PG_SERVER(pg);
        server_ = pg;
        address_ = server_->freshAddress();
        logdb::createLog(address_);
        MultiUserLog = kTrue;
        openStation();
    }
    // What the operator sees while the server is away.
    void expectWaiting(int waiting, const char* last)
    {
        EXPECT_FALSE(k->Text7->isHidden());
        EXPECT_TRUE(k->Text7->text().contains(QLatin1String("is not answering"))) << k->Text7->text().toStdString();
        const QString count = waiting == 1 ? QStringLiteral("1 contact waits") : QStringLiteral("%1 contacts wait").arg(waiting);
        EXPECT_TRUE(k->Text7->text().contains(count)) << k->Text7->text().toStdString();
        EXPECT_TRUE(k->Text7->text().contains(QLatin1String(last))) << k->Text7->text().toStdString();
        EXPECT_EQ(s->Label3->text(), QStringLiteral("LOG SERVER AWAY: %1 WAITING").arg(waiting));
        EXPECT_EQ(logstore::waitingContacts(address_), waiting);
        // The entry screen is ready for the next contact.
        EXPECT_EQ(s->ECall->text(), QString());
        EXPECT_EQ(s->HisRST->text(), QString());
        EXPECT_FALSE(Kestrion::ProgramEnded);
    }

    qvktest::PgTestServer* server_ = nullptr;
};

// The server shuts down between two contacts and comes back while the
// station runs: the contacts saved meanwhile are written by themselves, after
// another station's, with the numbers that follow it.
TEST_F(ServerOutageEntryTest, ContactsSavedWhileTheServerIsDownWaitAndAreWrittenWhenItIsBack)
{
    contact("JA1XYZ", "14026", "25");
    ASSERT_EQ(records("NR, Call"), QStringList{QStringLiteral("1|JA1XYZ")});
    const QString status = s->Label3->text();
    // With speech on, the outage is said once, however many contacts wait.
    SpeechOn = kTrue;
    QStringList spoken;
    QObject::connect(ui::form<TTSSetup>()->SPKBX, &QLineEdit::textChanged,
                     [&spoken](const QString& text) { spoken << text; });
    {
        qvktest::StoppedServer down(*server_);
        ASSERT_TRUE(down.stopped());
        contact("G4ABC", "14025", "14");
        expectWaiting(1, "G4ABC");
        contact("DL1ABC", "7026", "14");
        expectWaiting(2, "DL1ABC");
        EXPECT_EQ(dialogs_->prompts(), QStringList());
        EXPECT_EQ(spoken.count(QStringLiteral("The log server is not answering")), 1) << spoken.join(u'/').toStdString();
        ASSERT_TRUE(down.start());
        // Another station logged first once the server was back.
        platform::Database(address_).execute(QStringLiteral("INSERT INTO log (NR, Call) VALUES (?, ?)"),
                                             {2, QStringLiteral("K2BB")});
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return k->Text7->isHidden(); }, 15000)) << k->Text7->text().toStdString();
    EXPECT_EQ(s->Label3->text(), status);
    EXPECT_EQ(logstore::waitingContacts(address_), 0);
    EXPECT_FALSE(QFile::exists(logstore::waitingLogPath(address_)));
    EXPECT_EQ(records("NR, Call, Band, Freq, Mode, CQZone, hisRST, Operator"),
              (QStringList{QStringLiteral("1|JA1XYZ|20|14026|CW|25|599|W1AW"), QStringLiteral("2|K2BB||||||"),
                           QStringLiteral("3|G4ABC|20|14025|CW|14|599|W1AW"),
                           QStringLiteral("4|DL1ABC|40|7026|CW|14|599|W1AW")}));
    // Date and time are those of the save, not of the write.
    const QStringList when = records("Date, Time");
    ASSERT_EQ(when.size(), 4);
    for (int i : {0, 2, 3})
        EXPECT_TRUE(when[i].startsWith(QLatin1String("2024-03-07"))) << when[i].toStdString();
    EXPECT_EQ(k->CCount->text().trimmed(), QStringLiteral("4"));
    EXPECT_EQ(dialogs_->prompts(), QStringList());
}

// The log grid through an outage: the rows and the header it showed stay
// in view while the program tries the server again and again, and each
// contact saved meanwhile joins them at once, marked as waiting (by its
// colour, "WAIT" for its number, and in words for a screen reader); once the
// server answers, the grid lists the log afresh, with what other stations
// added and the waiting contacts numbered and no longer marked.
TEST_F(ServerOutageEntryTest, TheLogGridKeepsItsRowsWhileTheServerIsAwayAndReloadsWhenItAnswers)
{
    contact("JA1XYZ", "14026", "25");
    contact("VE3ABC", "14027", "4");
    // The grid as the operator sees it: the main window's log table.
    QAbstractItemModel* grid = k->TDBgrids1->model();
    ASSERT_EQ(grid, k->Data1);
    ASSERT_EQ(grid->rowCount(), 2);
    const int columns = grid->columnCount();
    ASSERT_GT(columns, 10);
    const int callColumn = k->Data1->fieldPosition(QLatin1StringView("Call"));
    const int nrColumn = k->Data1->fieldPosition(QLatin1StringView("NR"));
    ASSERT_GE(callColumn, 0);
    ASSERT_GE(nrColumn, 0);
    // Per row: number, call, and whether it is marked as waiting.
    auto rowsShown = [&] {
        QStringList rows;
        for (int r = 0; r < grid->rowCount(); ++r) {
            const QString described = grid->data(grid->index(r, callColumn), Qt::AccessibleDescriptionRole).toString();
            const bool coloured = grid->data(grid->index(r, callColumn), Qt::BackgroundRole).isValid();
            rows << grid->data(grid->index(r, nrColumn)).toString() + u' ' + grid->data(grid->index(r, callColumn)).toString()
                        + (described.contains(QLatin1String("Waits for the log server")) ? QStringLiteral(" described") : QString())
                        + (coloured ? QStringLiteral(" coloured") : QString());
        }
        return rows;
    };
    const QString header = grid->headerData(callColumn, Qt::Horizontal).toString();
    {
        qvktest::StoppedServer down(*server_);
        ASSERT_TRUE(down.stopped());
        contact("G4ABC", "14025", "14");
        expectWaiting(1, "G4ABC");
        EXPECT_EQ(rowsShown(), (QStringList{QStringLiteral("1 JA1XYZ"), QStringLiteral("2 VE3ABC"),
                                            QStringLiteral("WAIT G4ABC described coloured")}));
        // A waiting contact is no record of the log yet: it cannot be edited.
        EXPECT_FALSE(grid->flags(grid->index(2, callColumn)).testFlag(Qt::ItemIsEditable));
        contact("DL1ABC", "7026", "14");
        expectWaiting(2, "DL1ABC");
        // The program tries the server again on its own: twice, each time
        // listing the log afresh, which the server does not answer.
        auto* retry = k->findChild<QTimer*>(QStringLiteral("serverLogRetry"));
        ASSERT_NE(retry, nullptr);
        int tries = 0;
        QObject::connect(retry, &QTimer::timeout, [&tries] { ++tries; });
        ASSERT_TRUE(QTest::qWaitFor([&] { return tries >= 2; }, 30000));
        EXPECT_EQ(grid->columnCount(), columns);
        EXPECT_EQ(grid->headerData(callColumn, Qt::Horizontal).toString(), header);
        EXPECT_EQ(rowsShown(), (QStringList{QStringLiteral("1 JA1XYZ"), QStringLiteral("2 VE3ABC"),
                                            QStringLiteral("WAIT G4ABC described coloured"),
                                            QStringLiteral("WAIT DL1ABC described coloured")}));
        ASSERT_TRUE(down.start());
        platform::Database(address_).execute(QStringLiteral("INSERT INTO log (NR, Call) VALUES (?, ?)"),
                                             {3, QStringLiteral("K2BB")});
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return k->Text7->isHidden(); }, 15000)) << k->Text7->text().toStdString();
    EXPECT_EQ(rowsShown(), (QStringList{QStringLiteral("1 JA1XYZ"), QStringLiteral("2 VE3ABC"), QStringLiteral("3 K2BB"),
                                        QStringLiteral("4 G4ABC"), QStringLiteral("5 DL1ABC")}));
    EXPECT_EQ(dialogs_->prompts(), QStringList());
}

// The program ends while contacts wait (as at a crash, the waiting file is
// all that is left of them): the next start on the log writes them, once.
TEST_F(ServerOutageEntryTest, ContactsWaitingWhenTheProgramEndsAreWrittenAtTheNextStart)
{
    contact("JA1XYZ", "14026", "25");
    {
        qvktest::StoppedServer down(*server_);
        ASSERT_TRUE(down.stopped());
        contact("G4ABC", "14025", "14");
        contact("DL1ABC", "7026", "14");
        expectWaiting(2, "DL1ABC");
        ui::resetForms();
        k = nullptr;
        platform::Database::closeAllConnections();
    }
    EXPECT_EQ(records("NR, Call"), QStringList{QStringLiteral("1|JA1XYZ")});
    EXPECT_EQ(logstore::waitingContacts(address_), 2);
    openStation();
    EXPECT_EQ(records("NR, Call, Band, Freq, CQZone"),
              (QStringList{QStringLiteral("1|JA1XYZ|20|14026|25"), QStringLiteral("2|G4ABC|20|14025|14"),
                           QStringLiteral("3|DL1ABC|40|7026|14")}));
    EXPECT_EQ(logstore::waitingContacts(address_), 0);
    EXPECT_TRUE(k->Text7->isHidden());
    // Opening the log again writes nothing twice.
    k->SetDataBase(QString());
    EXPECT_EQ(records("NR").size(), 3);
    EXPECT_EQ(dialogs_->prompts(), QStringList());
}

} // namespace
