// A shared log on a server that shuts down under the operator: contacts
// typed on the entry screen and saved by Enter are neither refused nor lost.
// They wait for the server, shown as waiting on the entry screen's status
// line and the main window's notice line, and the operator goes on logging;
// once the server is back they are in the log, each once, numbered on from
// the highest number there, even when the program ended in between.
#include "log/EntryStation.h"
#include "log/LogView.h"
#include "log/RecordDeletion.h"
#include "log/ServerWait.h"
#include "log/TestRelay.h"
#include "platform/PausedServer.h"
#include "station/RelayLink.h"
#include "speech/SpeechState.h"
#include "speech/TTSSetup.h"

#include <QBrush>
#include <QColor>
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

    // The main window's log grid as the operator sees it, per row: number,
    // call, and whether it is marked as waiting (in words for a screen
    // reader, and by the colour of waiting contacts).
    QStringList gridRows() const
    {
        QAbstractItemModel* grid = k->TDBgrids1->model();
        const int callColumn = k->Data1->fieldPosition(QLatin1StringView("Call"));
        const int nrColumn = k->Data1->fieldPosition(QLatin1StringView("NR"));
        QStringList rows;
        for (int r = 0; r < grid->rowCount(); ++r) {
            const QModelIndex call = grid->index(r, callColumn);
            const QString described = grid->data(call, Qt::AccessibleDescriptionRole).toString();
            const QVariant background = grid->data(call, Qt::BackgroundRole);
            const bool amber = background.canConvert<QBrush>() && background.value<QBrush>().color() == QColor(255, 220, 120);
            rows << grid->data(grid->index(r, nrColumn)).toString() + u' ' + grid->data(call).toString()
                        + (described.contains(QLatin1String("Waits for the log server")) ? QStringLiteral(" described") : QString())
                        + (amber ? QStringLiteral(" coloured") : QString());
        }
        return rows;
    }

    // The station on the log, as the call, linked to the relay.
    void joinRelay(const qvktest::TestRelay& relay, const QString& log, const char* ownCall)
    {
        k->UsingDataBase->setText(log);
        k->SetDataBase(QString());
        qvktest::stationInSearchAndPounce(k, s, ownCall, "NA");
        ASSERT_EQ(qvktest::linkToRelay(relay)->Winsock3.State(), platform::Socket::Connected);
        qvktest::entryScreenInSearchAndPounce(s);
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
    ASSERT_GE(callColumn, 0);
    const QString header = grid->headerData(callColumn, Qt::Horizontal).toString();
    {
        qvktest::StoppedServer down(*server_);
        ASSERT_TRUE(down.stopped());
        contact("G4ABC", "14025", "14");
        expectWaiting(1, "G4ABC");
        EXPECT_EQ(gridRows(), (QStringList{QStringLiteral("1 JA1XYZ"), QStringLiteral("2 VE3ABC"),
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
        EXPECT_EQ(gridRows(), (QStringList{QStringLiteral("1 JA1XYZ"), QStringLiteral("2 VE3ABC"),
                                            QStringLiteral("WAIT G4ABC described coloured"),
                                            QStringLiteral("WAIT DL1ABC described coloured")}));
        ASSERT_TRUE(down.start());
        platform::Database(address_).execute(QStringLiteral("INSERT INTO log (NR, Call) VALUES (?, ?)"),
                                             {3, QStringLiteral("K2BB")});
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return k->Text7->isHidden(); }, 15000)) << k->Text7->text().toStdString();
    EXPECT_EQ(gridRows(), (QStringList{QStringLiteral("1 JA1XYZ"), QStringLiteral("2 VE3ABC"), QStringLiteral("3 K2BB"),
                                        QStringLiteral("4 G4ABC"), QStringLiteral("5 DL1ABC")}));
    EXPECT_EQ(dialogs_->prompts(), QStringList());
}

// A contact another station logged reaches this station through the relay
// while this station's log server is away: it waits for the server as one
// typed here does (in the grid, marked, and counted by the notice), the
// contact being typed here meanwhile stays as it is, and once the server
// answers the contact is in the log once, with every field the other station
// stored. The other station is this program on a log file of its own; it
// logs first, and what it sent the relay is passed on during the outage.
TEST_F(ServerOutageEntryTest, AContactRelayedWhileTheServerIsAwayWaitsAndGoesIntoTheLogOnce)
{
    qvktest::TestRelay relay;
    auto station = [&](const QString& log, const char* ownCall) { joinRelay(relay, log, ownCall); };
    // The other station, K2XYZ: two contacts by keyboard, each sent to the
    // relay once it is in its log.
    const QString other = QStringLiteral("K2XYZ.LG");
    logdb::createLog(other);
    station(other, "K2XYZ");
    if (HasFatalFailure())
        return;
    contact("G4ABC", "14025", "14");
    contact("DL1ABC", "7026", "14");
    ASSERT_TRUE(QTest::qWaitFor([&] { return relay.records().size() == 2; }, 10000)) << relay.heard.toStdString();
    const QStringList sent = relay.records();
    const QVariantMap sentG4 = qvktest::relayedFieldsOf(other, QStringLiteral("G4ABC"));
    const QVariantMap sentDl = qvktest::relayedFieldsOf(other, QStringLiteral("DL1ABC"));
    ASSERT_EQ(sentG4.value(QStringLiteral("Operator")).toString(), QStringLiteral("K2XYZ"));
    ui::unload<Chatfrm>();

    // This station, W1AW, on the shared log on the server, linked to the relay.
    station(address_, "W1AW");
    if (HasFatalFailure())
        return;
    contact("JA1XYZ", "14026", "25");
    ASSERT_EQ(records("NR, Call"), QStringList{QStringLiteral("1|JA1XYZ")});
    {
        qvktest::StoppedServer down(*server_);
        ASSERT_TRUE(down.stopped());
        // The relayed contact is the first the station hears of the outage.
        relay.pass(sent[0]);
        ASSERT_TRUE(QTest::qWaitFor([&] { return logstore::waitingContacts(address_) == 1; }, 15000))
            << dialogs_->prompts().join(u'\n').toStdString();
        expectWaiting(1, "G4ABC");
        EXPECT_EQ(gridRows(), (QStringList{QStringLiteral("1 JA1XYZ"), QStringLiteral("WAIT G4ABC described coloured")}));
        contact("OH2ABC", "14027", "15");
        expectWaiting(2, "OH2ABC");
        // The next arrives while the operator types a call.
        type(s->ECall, QStringLiteral("14028"));
        s->ECall->setFocus();
        QTest::keyClicks(s->ECall, QStringLiteral("PA3"));
        relay.pass(sent[1]);
        ASSERT_TRUE(QTest::qWaitFor([&] { return logstore::waitingContacts(address_) == 3; }, 15000))
            << dialogs_->prompts().join(u'\n').toStdString();
        EXPECT_EQ(s->ECall->text(), QStringLiteral("PA3"));
        EXPECT_TRUE(k->Text7->text().contains(QLatin1String("3 contacts wait"))) << k->Text7->text().toStdString();
        EXPECT_TRUE(k->Text7->text().contains(QLatin1String("DL1ABC"))) << k->Text7->text().toStdString();
        EXPECT_EQ(gridRows(), (QStringList{QStringLiteral("1 JA1XYZ"), QStringLiteral("WAIT G4ABC described coloured"),
                                           QStringLiteral("WAIT OH2ABC described coloured"),
                                           QStringLiteral("WAIT DL1ABC described coloured")}));
        // The first is sent again, as the other station's send of its whole
        // log does, with a chat line behind it: it still waits once.
        relay.pass(sent[0] + relaylink::chatMessage(QStringLiteral("K2XYZ"), QStringLiteral("whole log sent")));
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return ui::form<Chatfrm>()->Text1->toPlainText().contains(QLatin1String("whole log sent")); }, 15000));
        EXPECT_EQ(logstore::waitingContacts(address_), 3);
        EXPECT_EQ(gridRows().size(), 4);
        QTest::keyClicks(s->ECall, QStringLiteral("ABC"));
        QTest::keyClick(s->ECall, Qt::Key_Return);
        type(s->HisRST, QStringLiteral("599"));
        if (s->myRST->isVisible())
            type(s->myRST, QStringLiteral("599"));
        type(s->Col7, QStringLiteral("14"));
        expectWaiting(4, "PA3ABC");
        ASSERT_TRUE(down.start());
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return k->Text7->isHidden(); }, 15000)) << k->Text7->text().toStdString();
    EXPECT_EQ(logstore::waitingContacts(address_), 0);
    // Every contact once, in the order it was saved or received.
    EXPECT_EQ(records("NR, Call, Operator, Band, Freq, CQZone"),
              (QStringList{QStringLiteral("1|JA1XYZ|W1AW|20|14026|25"), QStringLiteral("2|G4ABC|K2XYZ|20|14025|14"),
                           QStringLiteral("3|OH2ABC|W1AW|20|14027|15"), QStringLiteral("4|DL1ABC|K2XYZ|40|7026|14"),
                           QStringLiteral("5|PA3ABC|W1AW|20|14028|14")}));
    EXPECT_EQ(gridRows(), (QStringList{QStringLiteral("1 JA1XYZ"), QStringLiteral("2 G4ABC"), QStringLiteral("3 OH2ABC"),
                                       QStringLiteral("4 DL1ABC"), QStringLiteral("5 PA3ABC")}));
    // The relayed contacts hold every field the other station stored.
    for (const auto& [call, sentFields] : {std::pair{"G4ABC", sentG4}, std::pair{"DL1ABC", sentDl}}) {
        const QVariantMap stored = qvktest::relayedFieldsOf(address_, QLatin1String(call));
        ASSERT_FALSE(stored.isEmpty()) << call;
        for (const char* f : qvktest::kRelayedFields)
            EXPECT_EQ(stored.value(QLatin1String(f)).toString(), sentFields.value(QLatin1String(f)).toString())
                << call << " " << f;
    }
    EXPECT_EQ(k->CCount->text().trimmed(), QStringLiteral("5"));
    EXPECT_EQ(dialogs_->prompts(), QStringList());
}

// Another station edits a contact and deletes two while this station's log
// server is away; one of them it logged during the outage. What the relay
// passes on meanwhile waits for the server, behind what waits already (a
// contact typed here among it), and goes into the log in its order when the
// server answers: the edit to the record it names, with the fields the other
// station stored, and each deletion to the record it names; nothing is asked
// of the operator. The server answers while the program runs, or only at its
// next start after it ended with all this waiting.
class RelayedChangesTest : public ServerOutageEntryTest, public ::testing::WithParamInterface<bool>
{
};

TEST_P(RelayedChangesTest, EditsAndDeletionsRelayedWhileTheServerIsAwayWaitAndAreAppliedInTheirOrder)
{
    const bool endsMeanwhile = GetParam();
    qvktest::TestRelay relay;
    // The other station, K2XYZ: three contacts by keyboard, then its edit of
    // the first and its deletions of the other two, as its grid sends them.
    const QString other = QStringLiteral("K2XYZ.LG");
    logdb::createLog(other);
    joinRelay(relay, other, "K2XYZ");
    if (HasFatalFailure())
        return;
    contact("G4ABC", "14025", "14");
    contact("DL1ABC", "7026", "14");
    contact("SP9ABC", "21025", "15");
    ASSERT_TRUE(QTest::qWaitFor([&] { return relay.records().size() == 3; }, 10000)) << relay.heard.toStdString();
    platform::Database(other).execute(QStringLiteral("UPDATE log SET hisRST = ?, CQzone = ? WHERE Call = ?"),
                                      {QStringLiteral("579"), QStringLiteral("15"), QStringLiteral("G4ABC")});
    const QVariantMap edited = qvktest::relayedFieldsOf(other, QStringLiteral("G4ABC"));
    k->SendEdit(QStringLiteral("G4ABC"), edited.value(QStringLiteral("Freq")).toString(), QStringLiteral("K2XYZ"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return relay.records().size() == 4; }, 10000)) << relay.heard.toStdString();
    const QStringList sent = relay.records();
    QStringList deletions;
    for (const char* call : {"DL1ABC", "SP9ABC"}) {
        const QVariantMap r = qvktest::relayedFieldsOf(other, QLatin1String(call));
        deletions << logstore::deleteMessage(r.value(QStringLiteral("Call")), r.value(QStringLiteral("Freq")),
                                             r.value(QStringLiteral("Operator")));
    }
    ui::unload<Chatfrm>();

    // This station on the server log: the first two reach it while the
    // server answers.
    joinRelay(relay, address_, "W1AW");
    if (HasFatalFailure())
        return;
    contact("JA1XYZ", "14026", "25");
    relay.pass(sent[0] + sent[1]);
    ASSERT_TRUE(QTest::qWaitFor([&] { return records("NR").size() == 3; }, 15000));
    ASSERT_EQ(records("NR, Call, hisRST"), (QStringList{QStringLiteral("1|JA1XYZ|599"), QStringLiteral("2|G4ABC|599"),
                                                        QStringLiteral("3|DL1ABC|599")}));
    {
        qvktest::StoppedServer down(*server_);
        ASSERT_TRUE(down.stopped());
        relay.pass(sent[3]);
        ASSERT_TRUE(QTest::qWaitFor([&] { return logstore::waitingContacts(address_) == 1; }, 15000))
            << dialogs_->prompts().join(u'\n').toStdString();
        contact("PA3ABC", "14028", "14");
        expectWaiting(2, "PA3ABC");
        relay.pass(sent[2]);
        ASSERT_TRUE(QTest::qWaitFor([&] { return logstore::waitingContacts(address_) == 3; }, 15000));
        relay.pass(deletions[0]);
        ASSERT_TRUE(QTest::qWaitFor([&] { return logstore::waitingDeletions(address_) == 1; }, 15000))
            << dialogs_->prompts().join(u'\n').toStdString();
        EXPECT_TRUE(k->Text7->text().contains(QLatin1String("3 contacts wait"))) << k->Text7->text().toStdString();
        EXPECT_TRUE(k->Text7->text().contains(QLatin1String("1 deletion another station made waits too")))
            << k->Text7->text().toStdString();
        EXPECT_EQ(s->Label3->text(), QStringLiteral("LOG SERVER AWAY: 4 WAITING"));
        relay.pass(deletions[1]);
        ASSERT_TRUE(QTest::qWaitFor([&] { return logstore::waitingDeletions(address_) == 2; }, 15000));
        EXPECT_TRUE(k->Text7->text().contains(QLatin1String("2 deletions other stations made wait too")))
            << k->Text7->text().toStdString();
        // The grid lists the waiting contacts, not the deletions.
        EXPECT_EQ(gridRows(), (QStringList{QStringLiteral("1 JA1XYZ"), QStringLiteral("2 G4ABC"), QStringLiteral("3 DL1ABC"),
                                           QStringLiteral("WAIT G4ABC described coloured"),
                                           QStringLiteral("WAIT PA3ABC described coloured"),
                                           QStringLiteral("WAIT SP9ABC described coloured")}));
        EXPECT_EQ(dialogs_->prompts(), QStringList());
        if (endsMeanwhile) {
            ui::resetForms();
            k = nullptr;
            platform::Database::closeAllConnections();
        }
        ASSERT_TRUE(down.start());
    }
    if (endsMeanwhile) {
        EXPECT_EQ(records("NR").size(), 3);
        openStation();
    } else {
        ASSERT_TRUE(QTest::qWaitFor([&] { return k->Text7->isHidden(); }, 15000)) << k->Text7->text().toStdString();
    }
    EXPECT_TRUE(k->Text7->isHidden());
    EXPECT_EQ(logstore::waitingContacts(address_), 0);
    EXPECT_EQ(logstore::waitingDeletions(address_), 0);
    EXPECT_FALSE(QFile::exists(logstore::waitingLogPath(address_)));
    // The typed contact took its number after the deleted one's, which was
    // still in the log when it was written; the relayed one written after it
    // went again with its deletion.
    EXPECT_EQ(records("NR, Call, Operator, hisRST, CQZone"),
              (QStringList{QStringLiteral("1|JA1XYZ|W1AW|599|25"), QStringLiteral("2|G4ABC|K2XYZ|579|15"),
                           QStringLiteral("4|PA3ABC|W1AW|599|14")}));
    const QVariantMap stored = qvktest::relayedFieldsOf(address_, QStringLiteral("G4ABC"));
    for (const char* f : qvktest::kRelayedFields)
        EXPECT_EQ(stored.value(QLatin1String(f)).toString(), edited.value(QLatin1String(f)).toString()) << f;
    if (!endsMeanwhile)
        EXPECT_EQ(k->CCount->text().trimmed(), QStringLiteral("3"));
    // Opening the log again applies nothing twice.
    k->SetDataBase(QString());
    EXPECT_EQ(records("NR").size(), 3);
    EXPECT_EQ(dialogs_->prompts(), QStringList());
}

INSTANTIATE_TEST_SUITE_P(ServerAnswers, RelayedChangesTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? std::string("AtTheNextStart") : std::string("WhileTheProgramRuns");
                         });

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
