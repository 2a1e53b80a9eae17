// A start over broken files, as an operator meets them after a crash or a
// bad copy: a log file that is no database gets the offer of a new log and
// of the repair, and a refusal ends the start without leaving the run
// marker; a log of 0 bytes becomes a new log and the operator is told; a
// CONTEST.MDB that is no database is named as the broken file, and neither
// the log in use, the settings nor the shipped blank log change because of
// it.
#include "core/StartupSupport.h"

#include "entry/InpScreen.h"
#include "entry/KeyboardSupport.h"

#include "core/startup/StartupState.h"
#include "log/LogDatabase.h"
#include "platform/db/Database.h"

#include <QCryptographicHash>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <unistd.h>

namespace {

class BrokenFilesStartTest : public qvktest::StartupFixture
{
protected:
    void SetUp() override
    {
        StartupFixture::SetUp();
        Kestrion::KeyingLibrarySendChar = [](int16_t, int16_t, int16_t, int16_t, int16_t, int16_t) {};
        qvktest::writeStartupWavs(dir_.path());
    }
    QByteArray digest(const QString& name) const
    {
        return QCryptographicHash::hash(readFile(name), QCryptographicHash::Sha1).toHex();
    }
    static QStringList said(const ui::ScriptedDialogs& d, const char* part)
    {
        return d.prompts().filter(QLatin1String(part));
    }
};

constexpr char kNotALog[] = "this is not a log, just text that took its name\n";

// A log of 300 contacts, cut short at two thirds of its length as a copy
// that broke off leaves it.
QByteArray logCutShort(const QString& path)
{
    QFile::remove(path);
    logdb::createLog(path);
    {
        platform::Database db(path);
        db.BeginTrans();
        for (int i = 1; i <= 300; ++i)
            db.execute(QStringLiteral("INSERT INTO LOG (NR, Call, Band, Date, Time) VALUES (?, ?, '20', '2024-03-07', '10:00')"),
                       {i, QStringLiteral("DL%1ABC").arg(i)});
        db.CommitTrans();
        db.close();
    }
    platform::Database::closeAllConnections();
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    const QByteArray all = f.readAll();
    f.close();
    QFile::remove(path);
    return all.left(all.size() * 2 / 3);
}

TEST_F(BrokenFilesStartTest, ALogThatIsNoDatabaseOffersANewLogAndTheRepair)
{
    const QByteArray cut = logCutShort(path(QStringLiteral("K1ABC.LG")));
    const struct
    {
        const char* what;
        QByteArray file;
        std::vector<int> answers; // to the log questions, in order
        bool started;             // the start goes on with a log
        bool repaired;            // with the contacts the file still held
    } rows[] = {
        {"a new log", kNotALog, {ui::vbNo, ui::vbOK}, true, false},
        {"the repair, which cannot mend text, then a new log", kNotALog, {ui::vbYes, ui::vbOK, ui::vbNo, ui::vbOK}, true, false},
        {"another log, and none chosen", kNotALog, {ui::vbCancel, ui::vbOK}, false, false},
        {"a log cut short, repaired", cut, {ui::vbYes, ui::vbOK}, true, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        qvktest::resetProgramState();
        Kestrion::KeyingLibrarySendChar = [](int16_t, int16_t, int16_t, int16_t, int16_t, int16_t) {};
        writeSettings();
        QFile::remove(path(QStringLiteral("K1ABC.LG")));
        QFile::remove(path(QStringLiteral("K1ABC.LG.DAMAGED")));
        writeFile(QStringLiteral("K1ABC.LG"), row.file);
        ui::ScriptedDialogs dialogs;
        for (int a : row.answers)
            dialogs.answer(a);
        const auto strict = ui::ScriptedDialogs::onUnexpected();
        ui::ScriptedDialogs::onUnexpected() = [](const QString&) {};
        ui::form<Kestrion>();
        ui::ScriptedDialogs::onUnexpected() = strict;
        const QStringList offers = said(dialogs, "cannot be opened as a log");
        ASSERT_FALSE(offers.isEmpty()) << dialogs.prompts().join(u'|').toStdString();
        EXPECT_TRUE(offers.first().startsWith(QStringLiteral("K1ABC.LG cannot be opened as a log: ")));
        EXPECT_TRUE(offers.first().contains(QStringLiteral("start a new, empty log named K1ABC.LG")));
        EXPECT_TRUE(offers.first().contains(QStringLiteral("Yes: try to repair the file")));
        // The repair is the default; after a repair that could not mend the
        // file, the new log is.
        std::vector<int> styles;
        for (const ui::DialogRequest& r : dialogs.shown())
            if (r.prompt.contains(QLatin1String("cannot be opened as a log")))
                styles.push_back(r.style);
        for (size_t i = 0; i < styles.size(); ++i)
            EXPECT_EQ(styles[i] & ui::vbDefaultButton2, i == 0 ? 0 : int(ui::vbDefaultButton2)) << i;
        EXPECT_EQ(Kestrion::ProgramEnded, !row.started);
        if (row.started) {
            // The old file is kept aside; the log of the name is a sound one.
            EXPECT_EQ(readFile(QStringLiteral("K1ABC.LG.DAMAGED")), row.file);
            platform::Database db(QStringLiteral("K1ABC.LG"));
            EXPECT_TRUE(db.tableExists(QStringLiteral("LOG")));
            EXPECT_TRUE(exists(QStringLiteral("ITSME.LOG")));
            if (row.repaired) {
                // The contacts on the pages the file kept, each as stored.
                const QStringList told = said(dialogs, "K1ABC.LG was repaired.");
                ASSERT_EQ(told.size(), 1) << dialogs.prompts().join(u'|').toStdString();
                const int kept = db.openSnapshot(QStringLiteral("SELECT count(*) FROM LOG")).field(0).toInt();
                EXPECT_GT(kept, 100);
                EXPECT_LT(kept, 300);
                EXPECT_TRUE(told.first().startsWith(
                    QStringLiteral("K1ABC.LG was repaired. %1 contact(s) were read back from it into a new log of its name; ").arg(kept)))
                    << told.first().toStdString();
                EXPECT_EQ(db.openSnapshot(QStringLiteral("SELECT count(*) FROM LOG WHERE Call = 'DL' || NR || 'ABC' "
                                                         "AND Band = '20' AND NR BETWEEN 1 AND ?"), {kept})
                              .field(0)
                              .toInt(),
                          kept);
            } else {
                EXPECT_EQ(said(dialogs, "A new, empty log K1ABC.LG was made").size(), 1);
            }
        } else {
            EXPECT_EQ(Kestrion::ExitCode, ExitNoLog);
            EXPECT_EQ(readFile(QStringLiteral("K1ABC.LG")), row.file);
            // A start that ends with its reason given is a clean end: the
            // next start is a normal one.
            EXPECT_FALSE(exists(QStringLiteral("ITSME.LOG")));
        }
        ui::resetForms();
        QFile::remove(path(QStringLiteral("ITSME.LOG")));
    }
}

// The program's own message boxes, each answered by the operator's Enter as
// it comes up; their texts in the order they came.
class EnterOnEveryBox
{
public:
    EnterOnEveryBox()
    {
        previous_ = ui::setDialogProvider(nullptr);
        timer_.setInterval(20);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* box = qobject_cast<QMessageBox*>(w);
                if (!box || !box->isVisible() || box == answered_)
                    continue;
                answered_ = box;
                texts << box->text();
                QTest::keyClick(box, Qt::Key_Return);
                return;
            }
        });
        timer_.start();
    }
    ~EnterOnEveryBox() { ui::setDialogProvider(previous_); }
    QStringList texts;

private:
    ui::DialogProvider* previous_;
    QTimer timer_;
    QPointer<QMessageBox> answered_;
};

// An operator who meets the damaged-log question in the middle of a contest
// and presses Enter gets the contacts back, not an empty log.
TEST_F(BrokenFilesStartTest, EnterOnTheDamagedLogQuestionRepairsTheLog)
{
    const QByteArray cut = logCutShort(path(QStringLiteral("K1ABC.LG")));
    writeSettings();
    writeFile(QStringLiteral("K1ABC.LG"), cut);
    EnterOnEveryBox operatorAtTheKeys;
    Kestrion* k = ui::form<Kestrion>();
    ASSERT_FALSE(Kestrion::ProgramEnded) << operatorAtTheKeys.texts.join(u'|').toStdString();
    k->activate();
    const QStringList told = operatorAtTheKeys.texts.filter(QStringLiteral("K1ABC.LG was repaired."));
    ASSERT_EQ(told.size(), 1) << operatorAtTheKeys.texts.join(u'|').toStdString();
    EXPECT_FALSE(operatorAtTheKeys.texts.join(u'|').contains(QLatin1String("A new, empty log")));
    platform::Database db(QStringLiteral("K1ABC.LG"));
    const int kept = db.openSnapshot(QStringLiteral("SELECT count(*) FROM LOG")).field(0).toInt();
    EXPECT_GT(kept, 100);
    EXPECT_TRUE(told.first().contains(QStringLiteral("%1 contact(s) were read back").arg(kept))) << told.first().toStdString();
    // The box that shows the log's count shows them at once.
    EXPECT_EQ(k->CCount->text().trimmed(), QString::number(kept));
}

TEST_F(BrokenFilesStartTest, ALogOfNoBytesBecomesANewLogAndTheOperatorIsTold)
{
    writeSettings();
    QFile::remove(path(QStringLiteral("K1ABC.LG")));
    writeFile(QStringLiteral("K1ABC.LG"), QByteArray());
    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbOK);
    Kestrion* k = ui::form<Kestrion>();
    ASSERT_FALSE(Kestrion::ProgramEnded);
    k->activate();
    const QStringList told = said(dialogs, "was an empty file (0 bytes)");
    ASSERT_EQ(told.size(), 1) << dialogs.prompts().join(u'|').toStdString();
    EXPECT_TRUE(told.first().startsWith(QStringLiteral("K1ABC.LG was an empty file (0 bytes) and is now a new, empty log.")));
    platform::Database db(QStringLiteral("K1ABC.LG"));
    EXPECT_TRUE(db.tableExists(QStringLiteral("LOG")));
}

TEST_F(BrokenFilesStartTest, AContestDatabaseThatIsNoDatabaseIsNamedAndChangesNothing)
{
    writeFile(QStringLiteral("KESTRION.INI"), qvktest::crlf({"MYCALL=K1ABC", "USEDATABASE=K1ABC.LG", "CWOFFSET= 1000",
                                                             "PDOFFSET= 1000", "CWSPEED= 31", "PREVCONTEST=CQ World Wide DX Contest"}));
    logdb::createLog(QStringLiteral("K1ABC.LG"));
    QFile::copy(QStringLiteral(QVK_DATA_DIR "/BLANK.LG"), path(QStringLiteral("BLANK.LG")));
    QFile::remove(path(QStringLiteral("CONTEST.MDB")));
    writeFile(QStringLiteral("CONTEST.MDB"), QByteArray(3000, '\x5a'));
    const QByteArray blank = digest(QStringLiteral("BLANK.LG"));
    ui::ScriptedDialogs dialogs;
    const auto strict = ui::ScriptedDialogs::onUnexpected();
    ui::ScriptedDialogs::onUnexpected() = [](const QString&) {};
    Kestrion* k = ui::form<Kestrion>();
    if (!Kestrion::ProgramEnded)
        k->activate();
    ASSERT_FALSE(Kestrion::ProgramEnded);
    EXPECT_EQ(k->UsingDataBase->text(), QStringLiteral("K1ABC.LG"));
    // One box for the one fault, in words: what cannot be read, what the
    // program does without it and what to do.
    const QStringList named = said(dialogs, "CONTEST.MDB");
    ASSERT_EQ(named.size(), 1) << dialogs.prompts().join(u'|').toStdString();
    EXPECT_TRUE(named.first().startsWith(QStringLiteral("CONTEST.MDB, the file of the contest definitions, cannot be read: ")))
        << named.first().toStdString();
    EXPECT_TRUE(named.first().contains(QStringLiteral("No contest is loaded and the settings are left as they are. Put a "
                                                      "sound copy of CONTEST.MDB into the program folder")))
        << named.first().toStdString();
    for (const QString& p : dialogs.prompts())
        EXPECT_FALSE(p.startsWith(QLatin1String("Err")) || p.contains(QLatin1String("used as it is"))) << p.toStdString();
    for (const QString& p : dialogs.prompts())
        EXPECT_FALSE(p.contains(QLatin1String("Blank.lg"), Qt::CaseInsensitive) || p.contains(QLatin1String("K1ABC.LG' so")))
            << p.toStdString();
    // The shutdown writes the settings as they were read. (Without a contest
    // its set-up file is not found, which the contest's own messages say.)
    ui::unload(k);
    ui::ScriptedDialogs::onUnexpected() = strict;
    const QByteArray settings = readFile(QStringLiteral("KESTRION.INI"));
    EXPECT_TRUE(settings.contains("USEDATABASE=K1ABC.LG\r\n")) << settings.toStdString();
    EXPECT_TRUE(settings.contains("CWSPEED= 31\r\n")) << settings.toStdString();
    EXPECT_EQ(digest(QStringLiteral("BLANK.LG")), blank);
}

// A log that cannot be written (a read-only file): the save names the
// file and keeps the contact on the entry screen, and closing the program
// with it asks first; No keeps the program open with the contact.
TEST_F(BrokenFilesStartTest, AReadOnlyLogIsNamedAndTheTypedContactIsKept)
{
    writeSettings();
    ui::ScriptedDialogs dialogs;
    Kestrion* k = ui::form<Kestrion>();
    ASSERT_FALSE(Kestrion::ProgramEnded);
    k->activate();
    InpScreen* e = ui::form<InpScreen>();
    e->Show();
    e->activateWindow();
    QApplication::setActiveWindow(e);
    e->StartE_Click();
    QApplication::processEvents();
    QFile::setPermissions(path(QStringLiteral("K1ABC.LG")), QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    const bool writable = ::access(QFile::encodeName(path(QStringLiteral("K1ABC.LG"))).constData(), W_OK) == 0;
    if (!writable) {
        platform::Database::closeConnectionsTo(path(QStringLiteral("K1ABC.LG")));
        dialogs.answer(ui::vbOK);
        for (const char* text : {"dl1abc", "599", "599", "ny"})
            entrytest::enter(text);
        const QStringList named = said(dialogs, "cannot be written: it is read-only");
        ASSERT_EQ(named.size(), 1) << dialogs.prompts().join(u'|').toStdString();
        EXPECT_TRUE(named.first().startsWith(QStringLiteral("The log ") + path(QStringLiteral("K1ABC.LG"))));
        EXPECT_EQ(e->ECall->text(), QStringLiteral("DL1ABC"));
    } else {
        // The tests run with the rights to write any file: the contact is
        // typed and not logged, as after a failed save.
        e->ECall->setFocus();
        QTest::keyClicks(e->ECall, QStringLiteral("DL1ABC"));
    }
    dialogs.answer(ui::vbNo);
    k->close();
    EXPECT_FALSE(Kestrion::ProgramEnded);
    EXPECT_EQ(e->ECall->text(), QStringLiteral("DL1ABC"));
    const QStringList asked = said(dialogs, "is not in the log. Close QVK anyway");
    ASSERT_EQ(asked.size(), 1) << dialogs.prompts().join(u'|').toStdString();
    EXPECT_TRUE(asked.first().startsWith(QStringLiteral("The contact with DL1ABC on the entry screen")));
    dialogs.answer(ui::vbYes);
    const auto strict = ui::ScriptedDialogs::onUnexpected();
    ui::ScriptedDialogs::onUnexpected() = [](const QString&) {};
    k->close();
    ui::ScriptedDialogs::onUnexpected() = strict;
    EXPECT_TRUE(Kestrion::ProgramEnded);
    QFile::setPermissions(path(QStringLiteral("K1ABC.LG")), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

} // namespace

namespace {

// The log a station's evening left damaged after an import (page 2 a byte
// copy of page 1, the file's header): the start after the abnormal end
// checks it, says it did not pass and ends; the start after that offers the
// repair before anything writes to the log. Refused (Cancel), the file is
// as it was; taken, the log passes its check.
TEST_F(BrokenFilesStartTest, ALogThatFailedItsCheckIsOfferedItsRepairBeforeAnythingWritesToIt)
{
    QFile fixture(QStringLiteral(QVK_FIXTURES_DIR "/log-damaged-after-import.LG"));
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    // A log of 50 contacts that opens and lists as before, whose index of
    // calls (the dupe check's) holds page 1's bytes.
    QByteArray indexOverwritten;
    {
        const QString made = path(QStringLiteral("MADE.LG"));
        logdb::createLog(made);
        int root = 0;
        {
            platform::Database db(made);
            for (int i = 1; i <= 50; ++i)
                db.execute(QStringLiteral("INSERT INTO LOG (NR, Call, Band) VALUES (?, ?, '20')"),
                           {i, QStringLiteral("DL%1ABC").arg(i)});
            root = db.openSnapshot(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = 'LOG_Call'"))
                       .field(0)
                       .toInt();
        }
        platform::Database::closeAllConnections();
        ASSERT_GT(root, 1);
        indexOverwritten = readFile(QStringLiteral("MADE.LG"));
        indexOverwritten.replace((root - 1) * 4096, 4096, indexOverwritten.left(4096));
    }
    const struct
    {
        const char* what;
        QByteArray file;
    } files[] = {
        {"the log an import left damaged", fixture.readAll()},
        {"a log whose index of calls holds page 1", indexOverwritten},
    };
    for (const auto& f : files)
    for (const int answer : {int(ui::vbCancel), int(ui::vbYes)}) {
        SCOPED_TRACE(f.what);
        SCOPED_TRACE(answer == ui::vbYes ? "repaired" : "another log");
        const QByteArray& damaged = f.file;
        qvktest::resetProgramState();
        Kestrion::KeyingLibrarySendChar = [](int16_t, int16_t, int16_t, int16_t, int16_t, int16_t) {};
        writeSettings();
        for (const char* name : {"K1ABC.LG", "K1ABC.LG-wal", "K1ABC.LG-shm", "K1ABC.LG.DAMAGED"})
            QFile::remove(path(QString::fromLatin1(name)));
        writeFile(QStringLiteral("K1ABC.LG"), damaged);
        writeFile(QStringLiteral("ITSME.LOG"), "1\r\n");
        {
            ui::ScriptedDialogs notice;
            notice.answer(ui::vbOK).answer(ui::vbNo);
            ui::form<Kestrion>();
            ASSERT_TRUE(Kestrion::ProgramEnded);
            // The check found the damage (or could not read the file at all).
            const QStringList told = said(notice, "the next start offers to repair it");
            ASSERT_EQ(told.size(), 1) << notice.prompts().join(u'|').toStdString();
            EXPECT_TRUE(told.first().contains(QLatin1String("did not pass its check")) ||
                        told.first().contains(QLatin1String("could not be checked")))
                << told.first().toStdString();
            ui::resetForms();
        }
        EXPECT_EQ(readFile(QStringLiteral("K1ABC.LG")), damaged);

        qvktest::resetProgramState();
        Kestrion::KeyingLibrarySendChar = [](int16_t, int16_t, int16_t, int16_t, int16_t, int16_t) {};
        ui::ScriptedDialogs dialogs;
        dialogs.answer(answer).answer(ui::vbOK).answer(ui::vbOK);
        const auto strict = ui::ScriptedDialogs::onUnexpected();
        ui::ScriptedDialogs::onUnexpected() = [](const QString&) {};
        Kestrion* k = ui::form<Kestrion>();
        ui::ScriptedDialogs::onUnexpected() = strict;
        const QStringList offers = said(dialogs, "cannot be opened as a log: it did not pass its check");
        ASSERT_EQ(offers.size(), 1) << dialogs.prompts().join(u'|').toStdString();
        // Asked first: nothing else was said about the log before it.
        EXPECT_TRUE(dialogs.prompts().value(0).startsWith(QStringLiteral("K1ABC.LG cannot be opened as a log")))
            << dialogs.prompts().join(u'|').toStdString();
        if (answer == ui::vbCancel) {
            EXPECT_EQ(readFile(QStringLiteral("K1ABC.LG")), damaged);
        } else {
            ASSERT_FALSE(Kestrion::ProgramEnded) << dialogs.prompts().join(u'|').toStdString();
            k->activate();
            EXPECT_TRUE(platform::Database::integrityProblems(path(QStringLiteral("K1ABC.LG"))).isEmpty());
            EXPECT_EQ(readFile(QStringLiteral("K1ABC.LG.DAMAGED")), damaged);
        }
        ui::resetForms();
        QFile::remove(path(QStringLiteral("ITSME.LOG")));
        QFile::remove(path(QStringLiteral("CHECK.RUN")));
    }
}

} // namespace
