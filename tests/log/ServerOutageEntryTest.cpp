// A shared log on a server that shuts down under the operator: contacts
// typed on the entry screen and saved by Enter are neither refused nor lost.
// They wait for the server, shown as waiting on the entry screen's status
// line and the main window's notice line, and the operator goes on logging;
// once the server is back they are in the log, each once, numbered on from
// the highest number there, even when the program ended in between.
#include "core/StartupSupport.h"

#include "contest/LookupTestSupport.h"
#include "contest/lookup/PrefixTable.h"
#include "entry/EntryState.h"
#include "entry/InpScreen.h"
#include "entry/MainWindowState.h"
#include "log/LogDatabase.h"
#include "log/LogState.h"
#include "log/ServerWait.h"
#include "platform/Convert.h"
#include "platform/PausedServer.h"
#include "platform/db/Database.h"

#include <QApplication>
#include <QFile>
#include <QTest>

namespace {

class ServerOutageEntryTest : public qvktest::ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        QVK_REQUIRE_PG_SERVER(pg);
        server_ = pg;
        qvktest::resetProgramState();
        qvktest::seedContestData();
        prefix::PrefixTable::clearCache();
        ASSERT_TRUE(QFile::copy(QStringLiteral(QVK_DATA_DIR "/PREFIX.MDB"), QStringLiteral("PREFIX.MDB")));
        ui::ScriptedDialogs::onUnexpected() = [](const QString& p) {
            if (!p.contains(QLatin1String(".set not found"), Qt::CaseInsensitive))
                ADD_FAILURE() << "unexpected dialog: " << p.toStdString();
        };
        dialogs_ = std::make_unique<ui::ScriptedDialogs>();
        clock_ = std::make_unique<ui::FakeClock>(QDateTime(QDate(2024, 3, 7), QTime(12, 0, 0), Qt::UTC), 0.25);
        ui::setClock(clock_.get());
        address_ = server_->freshAddress();
        logdb::createLog(address_);
        openStation();
    }
    void TearDown() override
    {
        Kestrion::KeyingLibrarySendChar = nullptr;
        ui::resetForms();
        dialogs_.reset();
        ProgramFolderTest::TearDown();
    }
    // The station on the shared log, its entry screen up in search and pounce with CW.
    void openStation()
    {
        k = new Kestrion;
        ui::detail::add(typeid(Kestrion), k);
        MultiUserLog = kTrue;
        k->UsingDataBase->setText(address_);
        k->SetDataBase(QString());
        k->CCount->setText(QStringLiteral("0"));
        CurBand = QStringLiteral("20");
        CurrentFreq = QStringLiteral("14000");
        NewContestPending = kFalse;
        Kestrion::KeyingLibrarySendChar = [](int16_t, int16_t, int16_t, int16_t, int16_t, int16_t) {};
        SPModeInitDone = -1;
        CallFieldFocused = -1;
        s = ui::form<InpScreen>();
        k->SSTab1->setCurrentIndex(2);
        OwnCall = QStringLiteral("W1AW");
        MyContinent = QStringLiteral("NA");
        k->Op->setText(OwnCall);
        s->GetEntityX(QStringLiteral("Mine"));
        k->CWKEY->setValue(1);
        RunOn = kFalse;
        SandPOn = kTrue;
        s->EntryDot->setVisible(false);
        s->EntryDot1->setVisible(true);
        s->show();
        s->activateWindow();
        QApplication::setActiveWindow(s);
        k->ContestCombo->setText(QStringLiteral("CQ World Wide DX Contest"));
        k->ContestCombo_LostFocus();
        QApplication::processEvents();
    }
    static void type(QWidget* field, const QString& text)
    {
        field->setFocus();
        QApplication::processEvents();
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Return);
        QApplication::processEvents();
    }
    // One contact by keyboard on the band's frequency, saved by Enter.
    void contact(const char* call, const char* frequency, const char* zone)
    {
        type(s->ECall, QLatin1String(frequency));
        type(s->ECall, QLatin1String(call));
        type(s->HisRST, QStringLiteral("599"));
        if (s->myRST->isVisible())
            type(s->myRST, QStringLiteral("599"));
        type(s->Col7, QLatin1String(zone));
    }
    QStringList records(const char* fields) const
    {
        QStringList out;
        platform::Database db(address_);
        db.forEachRow(QStringLiteral("SELECT %1 FROM LOG ORDER BY NR").arg(QLatin1String(fields)), {},
                      [&](const QVariantList& row) {
                          QStringList parts;
                          for (const QVariant& v : row)
                              parts << conv::Nz(v).trimmed();
                          out << parts.join(u'|');
                      });
        return out;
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
    QString address_;
    std::unique_ptr<ui::ScriptedDialogs> dialogs_;
    std::unique_ptr<ui::FakeClock> clock_;
    Kestrion* k = nullptr;
    InpScreen* s = nullptr;
};

// The server shuts down between two contacts and comes back while the
// station runs: the contacts saved meanwhile are written by themselves, after
// another station's, with the numbers that follow it.
TEST_F(ServerOutageEntryTest, ContactsSavedWhileTheServerIsDownWaitAndAreWrittenWhenItIsBack)
{
    contact("JA1XYZ", "14026", "25");
    ASSERT_EQ(records("NR, Call"), QStringList{QStringLiteral("1|JA1XYZ")});
    const QString status = s->Label3->text();
    {
        qvktest::StoppedServer down(*server_);
        ASSERT_TRUE(down.stopped());
        contact("G4ABC", "14025", "14");
        expectWaiting(1, "G4ABC");
        contact("DL1ABC", "7026", "14");
        expectWaiting(2, "DL1ABC");
        EXPECT_EQ(dialogs_->prompts(), QStringList());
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
