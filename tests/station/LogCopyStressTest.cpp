// The log's timed copies and imports running beside the contacts: Auto
// Backup copying the log on its timer, the timed ADIF import taking dropped
// files and backing the log up, logged-contact datagrams from WSJT-X and
// contacts typed on the entry screen, all at once for a few hundred saves.
// Every contact is in the log afterwards, read back through a connection of
// its own, and the log's work files were never taken from under it.
#include "core/StartupSupport.h"

#include "contest/LookupTestSupport.h"
#include "entry/InpScreen.h"
#include "entry/KeyboardSupport.h"
#include "log/LogFiles.h"
#include "platform/db/Database.h"
#include "station/AutoADIFImport.h"
#include "station/AutoCopy.h"
#include "station/Chatfrm.h"
#include "station/WsjtxSender.h"

#include <QDir>
#include <QUdpSocket>
#include <functional>
#include <sys/stat.h>

namespace {

using namespace entrytest;

QByteArray adifRecord(const QString& call, int minute)
{
    const QByteArray c = call.toLatin1();
    return "<CALL:" + QByteArray::number(c.size()) + ">" + c + "<QSO_DATE:8>20260307<TIME_ON:6>11" +
           QByteArray::number(minute % 60).rightJustified(2, '0') + "00<FREQ:6>14.025<MODE:2>CW<BAND:3>20m<EOR>\n";
}

struct Identity
{
    dev_t device = 0;
    ino_t inode = 0;
    bool operator==(const Identity&) const = default;
};

Identity identityOf(const QString& file)
{
    struct stat st{};
    if (::stat(QFile::encodeName(file).constData(), &st) != 0)
        return {};
    return {st.st_dev, st.st_ino};
}

class LogCopyStressTest : public qvktest::OperatedStationFixture
{
protected:
    void SetUp() override
    {
        OperatedStationFixture::SetUp();
        lookuptest::makeFixturePrefixDb();
    }
    // One contact typed on the entry screen, in RUN: each key goes to the
    // entry screen's field with the cursor, also while the timed import's
    // window comes and goes in front of it.
    // beforeEnter runs after each field's text is typed, before its Enter.
    static void entryContact(InpScreen* e, const QString& call, const std::function<void()>& beforeEnter = {})
    {
        e->ECall->setFocus();
        QApplication::processEvents();
        ASSERT_EQ(e->focusWidget(), e->ECall);
        for (const QString& text : {call, QStringLiteral("599"), QStringLiteral("599"), QStringLiteral("ny")}) {
            QWidget* field = e->focusWidget();
            ASSERT_NE(field, nullptr);
            QTest::keyClicks(field, text);
            if (beforeEnter)
                beforeEnter();
            QTest::keyClick(field, Qt::Key_Return);
            QApplication::processEvents();
        }
    }
};

// How the operator set the two timed jobs up: as meant, and two ways in
// which a timed copy names the log in use as the file to write.
struct StationJobs
{
    const char* what;
    QString copySource;      // Auto Backup's source, relative to the program folder
    QString copyDestination; // Auto Backup's destination
    QString importBackup;    // the timed import's backup file
    const char* refusal;     // the message shown once, or nullptr
};

TEST_F(LogCopyStressTest, EveryContactSurvivesTheTimedCopiesAndImports)
{
    QDir(dir_.path()).mkdir(QStringLiteral("backup"));
    // The program folder also reached through a link, as a home folder often is.
    ASSERT_TRUE(QFile::link(dir_.path(), path(QStringLiteral("backup/home"))));
    const StationJobs setups[] = {
        {"as meant", QStringLiteral("K1ABC.LG"), path(QStringLiteral("backup/COPY.LG")),
         path(QStringLiteral("backup/IMPORT.LG")), nullptr},
        {"Auto Backup's source and destination swapped", path(QStringLiteral("backup/COPY.LG")),
         path(QStringLiteral("K1ABC.LG")), path(QStringLiteral("backup/IMPORT.LG")), "No backup was made"},
        {"the import's backup is the log, reached through the link", QStringLiteral("K1ABC.LG"),
         path(QStringLiteral("backup/COPY.LG")), path(QStringLiteral("backup/home/K1ABC.LG")), "No backup was made"},
    };
    ui::ScriptedDialogs dialogs;
    QStringList shown;
    const auto strict = ui::ScriptedDialogs::onUnexpected();
    ui::ScriptedDialogs::onUnexpected() = [&](const QString& p) { shown << p; };
    Kestrion* k = startStation();
    InpScreen* e = entryInFront();
    e->StartE_Click();
    QDir(dir_.path()).mkdir(QStringLiteral("drop"));
    const QString log = path(QStringLiteral("K1ABC.LG"));
    const Identity live = identityOf(log);
    Ft8Port = QStringLiteral("0");
    Chatfrm* chat = ui::form<Chatfrm>();
    ASSERT_TRUE(chat->Winsock1.isBound());
    QUdpSocket wsjtx;
    QStringList expected;
    int serial = 0;

    for (const StationJobs& setup : setups) {
        SCOPED_TRACE(setup.what);
        shown.clear();
        bool replaced = false;
        bool workFilesGone = false;
        // An earlier backup is there, as after a while of operating.
        QFile::remove(path(QStringLiteral("backup/COPY.LG")));
        logfiles::backUpLog(log, path(QStringLiteral("backup/COPY.LG")));

        AutoCopy* copier = ui::form<AutoCopy>();
        copier->Show();
        copier->Text1->setText(setup.copySource);
        copier->Text3->setText(setup.copyDestination);
        copier->Text2->setText(QStringLiteral("1"));
        copier->Timer1->setInterval(50);
        copier->Check1->setValue(1);

        AutoADIFImport* importer = ui::form<AutoADIFImport>();
        importer->Show();
        importer->Text1->setText(path(QStringLiteral("drop")) + u'/');
        importer->Text2->setText(QStringLiteral("1"));
        importer->Text4->setText(setup.importBackup);
        importer->Check3->setValue(1);
        importer->Check4->setValue(1);
        importer->Timer1->setInterval(200);
        importer->Command4_Click();

        for (int round = 0; round < 10; ++round) {
            SCOPED_TRACE(round);
            for (int typed = 0; typed < 4; ++typed) {
                const QString call = QStringLiteral("K%1T").arg(++serial);
                entryContact(e, call);
                expected << call;
            }
            wsjtxtest::Contact c;
            c.call = QStringLiteral("W%1D").arg(++serial);
            c.on = c.on.addSecs(60 * serial);
            wsjtx.writeDatagram(wsjtxtest::qsoLogged(c), QHostAddress::LocalHost, chat->Winsock1.LocalPort());
            wsjtx.writeDatagram(wsjtxtest::loggedAdif(c), QHostAddress::LocalHost, chat->Winsock1.LocalPort());
            expected << c.call;
            QByteArray file;
            for (int record = 0; record < 5; ++record) {
                const QString call = QStringLiteral("DL%1I").arg(++serial);
                file += adifRecord(call, serial);
                expected << call;
            }
            writeFile(QStringLiteral("drop/F%1.ADI").arg(serial), file);
            QTest::qWait(20);
            replaced = replaced || identityOf(log) != live;
            workFilesGone = workFilesGone || !QFile::exists(logfiles::walFile(log));
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return QDir(path(QStringLiteral("drop"))).isEmpty(); }, 20000));
        [[maybe_unused]] const bool settled = QTest::qWaitFor([&] { return storedCalls().size() == expected.size(); }, 3000);
        copier->Check1->setValue(0);
        importer->Command4_Click();
        ui::unload<AutoCopy>();
        ui::unload<AutoADIFImport>();

        EXPECT_FALSE(replaced) << "the log in use was replaced";
        EXPECT_FALSE(workFilesGone) << "the log's work files were removed under it";
        const QStringList stored = storedCalls();
        for (const QString& call : expected)
            EXPECT_TRUE(stored.contains(call)) << call.toStdString() << " is missing";
        EXPECT_EQ(stored.size(), expected.size());
        for (const QString& p : shown)
            EXPECT_FALSE(p.contains(QLatin1String("Error")) || p.contains(QLatin1String("not stored"))) << p.toStdString();
        if (setup.refusal)
            EXPECT_TRUE(shown.filter(QLatin1String(setup.refusal)).size() >= 1) << shown.join(u'|').toStdString();
        else
            EXPECT_TRUE(shown.filter(QLatin1String("No backup")).isEmpty()) << shown.join(u'|').toStdString();
    }
    ui::ScriptedDialogs::onUnexpected() = strict;
    (void)k;
}

// WSJT-X's logged-contact datagrams arriving while the operator types: a
// datagram is sent after each key group of a typed contact (after the call,
// the reports, the exchange), so that the program takes it in between the
// keys of a contact being entered; it waits until that contact is saved,
// as taking it in opens the log again. Every contact is stored once, each with
// its own fields: the typed ones with their call and reports on CW, the
// datagrams' with theirs on FT8, none of them mixed with the other.
TEST_F(LogCopyStressTest, DatagramsArrivingWhileContactsAreTypedAreEachStoredOnce)
{
    ui::ScriptedDialogs dialogs;
    startStation();
    InpScreen* e = entryInFront();
    e->StartE_Click();
    Ft8Port = QStringLiteral("0");
    Chatfrm* chat = ui::form<Chatfrm>();
    ASSERT_TRUE(chat->Winsock1.isBound());
    QUdpSocket wsjtx;
    QStringList typed, received;
    int serial = 0;
    auto send = [&] {
        wsjtxtest::Contact c;
        c.call = QStringLiteral("W%1D").arg(++serial);
        c.on = c.on.addSecs(60 * serial);
        wsjtx.writeDatagram(wsjtxtest::qsoLogged(c), QHostAddress::LocalHost, chat->Winsock1.LocalPort());
        wsjtx.writeDatagram(wsjtxtest::loggedAdif(c), QHostAddress::LocalHost, chat->Winsock1.LocalPort());
        received << c.call;
    };
    for (int n = 0; n < 12; ++n) {
        SCOPED_TRACE(n);
        const QString call = QStringLiteral("K%1T").arg(++serial);
        entryContact(e, call, send);
        ASSERT_FALSE(HasFatalFailure());
        typed << call;
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return storedCalls().size() >= typed.size() + received.size(); }, 5000))
        << storedCalls().size() << " of " << typed.size() + received.size() << " stored";
    QTest::qWait(200);
    const QStringList stored = storedCalls();
    EXPECT_EQ(stored.size(), typed.size() + received.size());
    for (const QStringList* calls : {&typed, &received})
        for (const QString& call : *calls)
            EXPECT_EQ(stored.count(call), 1) << call.toStdString();
    platform::Database db(path(QStringLiteral("K1ABC.LG")), platform::OpenOptions{.readOnly = true});
    int checked = 0;
    db.forEachRow(QStringLiteral("SELECT Call, Mode, hisRST, Band FROM LOG ORDER BY NR"), {}, [&](const QVariantList& row) {
        const QString call = row.value(0).toString();
        SCOPED_TRACE(call.toStdString());
        if (typed.contains(call)) {
            EXPECT_EQ(row.value(1).toString().trimmed(), QStringLiteral("CW"));
            EXPECT_EQ(row.value(2).toString().trimmed(), QStringLiteral("599"));
        } else {
            EXPECT_TRUE(received.contains(call));
            EXPECT_EQ(row.value(1).toString().trimmed(), QStringLiteral("FT8"));
            EXPECT_EQ(row.value(3).toString().trimmed(), QStringLiteral("20"));
        }
        ++checked;
    });
    EXPECT_EQ(checked, typed.size() + received.size());
}

} // namespace
