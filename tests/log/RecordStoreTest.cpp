#include "TestSupport.h"
#include "platform/PausedServer.h"
#include "log/LogDatabase.h"
#include "log/LogState.h"
#include "log/RecordStore.h"
#include "log/ServerWait.h"
#include "platform/Files.h"
#include "platform/db/DatabaseFileSystem.h"
#include "ui/Dialogs.h"

#include <QDir>
#include <functional>
#include <optional>

using logstore::FieldWrites;
using logstore::MessageForm;
using logstore::SaveResult;
using platform::Database;

namespace {

// The windows around a save: a contact of the entry screen, and what the
// save shows and waits for.
class FakeSaveHost : public logstore::SaveHost
{
public:
    double count = 0;
    QStringList columns = QStringList(14, QString());
    bool empty = false;
    FieldWrites entry{
        {QStringLiteral("Call"), QStringLiteral("DL1ABC"), false, logstore::CallPlace},
        {QStringLiteral("Info5"), QString(), false, 1},
        {QStringLiteral("Entity"), QStringLiteral("DL"), false, 2},
        {QStringLiteral("Prefix"), QStringLiteral("DL"), false, 3},
        {QStringLiteral("Date"), QDate(2024, 3, 7), false, 4, MessageForm::Date},
        {QStringLiteral("Time"), QStringLiteral("12:34:56"), false, 5},
        {QStringLiteral("Operator"), QStringLiteral("W1XYZ"), false, 10},
        {QStringLiteral("user2"), QStringLiteral("W1XYZ"), true},
        {QStringLiteral("Freq"), QStringLiteral("14025.00"), false, 23, MessageForm::Number},
        {QStringLiteral("Band"), QStringLiteral("20"), false, 24, MessageForm::Number},
        {QStringLiteral("pts"), 3, false, logstore::PointsPlace, MessageForm::Number},
    };
    FieldWrites recalc;
    FieldWrites received;
    QStringList notices;
    std::vector<double> waits;
    std::function<void(int)> onWait; // called with the number of the wait
    int prepared = 0;
    int defaulted = 0;
    bool sends = true; // networked stations take the stored record

    double contactCount() const override { return count; }
    void prepareEntry() override { ++prepared; }
    QStringList journalColumns() const override { return columns; }
    bool entryIsEmpty() const override { return empty; }
    std::function<void()> onDefaults; // runs between the count asked and the transaction
    void fillDefaults() override
    {
        ++defaulted;
        if (onDefaults)
            onDefaults();
    }
    FieldWrites entryFields() override { return entry; }
    FieldWrites recalcFields() override { return recalc; }
    FieldWrites receivedFields() override { return received; }
    QString entryCall() const override { return QStringLiteral("DL1ABC"); }
    bool sendsStoredRecord() const override { return sends; }
    void showLockNotice(const QString& text) override { notices << text; }
    void waitWithEvents(double seconds) override
    {
        waits.push_back(seconds);
        if (onWait)
            onWait(int(waits.size()));
    }
    int retryTenths() override { return 3; }
};

// Where the log lives: a file of the program folder, or a database on a
// PostgreSQL server. Every test of the store runs on both.
enum class Backend { File, Server };

class RecordStoreTest : public qvktest::ProgramFolderTest, public ::testing::WithParamInterface<Backend>
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        savedTimeout_ = Database::defaultBusyTimeout();
        Database::setDefaultBusyTimeout(1); // a lock held by the other instance fails at once
        if (server()) {
            QVK_REQUIRE_PG_SERVER(pg);
            logPath_ = pg->freshAddress();
        }
        logdb::createLog(logPath_);
        ReservedSerial = 0;
        LockFolder.clear();
        LockFileWritten = 0;
        LockOwner.clear();
        SaveStopRequested = 0;
        SaveInProgress = 0;
        WriteFailed = 0;
    }
    void TearDown() override
    {
        Database::setDefaultBusyTimeout(savedTimeout_);
        ProgramFolderTest::TearDown();
    }

    static bool server() { return GetParam() == Backend::Server; }
    // The record-check notice of the log (the file, or the server's table).
    bool recordCheckShown() const { return logstore::recordCheckLine(logPath_).has_value(); }

    logstore::SaveRequest request(bool shared = false) const
    {
        logstore::SaveRequest r;
        r.logPath = logPath_;
        r.sharedLog = shared;
        return r;
    }
    void addContact(int nr, const QString& call = QStringLiteral("K1AA"), const QString& op = QStringLiteral("W1XYZ"),
                    const QString& freq = QStringLiteral("14025.00"))
    {
        Database db(logPath_);
        db.execute(QStringLiteral("INSERT INTO LOG (NR, Call, Operator, Freq) VALUES (?, ?, ?, ?)"), {nr, call, op, freq});
    }
    QList<int> numbers()
    {
        Database db(logPath_);
        QList<int> out;
        for (auto rs = db.openDynaset(QStringLiteral("SELECT NR FROM log ORDER BY NR")); !rs.eof(); rs.MoveNext())
            out << rs.field(0).toInt();
        return out;
    }
    // Every field of the record of that number, by name (none without one).
    QVariantMap rowOf(int nr)
    {
        Database db(logPath_);
        auto rs = db.openDynaset(QStringLiteral("SELECT * FROM log WHERE NR = ?"), {nr});
        QVariantMap fields;
        if (!rs.eof())
            for (int i = 0; i < rs.fieldCount(); ++i)
                fields.insert(rs.fields().at(i).name, rs.field(i));
        return fields;
    }
    QVariant fieldOf(int nr, const QString& field)
    {
        Database db(logPath_);
        auto rs = db.openDynaset(QStringLiteral("SELECT * FROM log WHERE NR = ?"), {nr});
        return rs.eof() ? QVariant(QStringLiteral("<no record>")) : rs.field(field);
    }
    // Another program instance holding the log's write lock.
    std::unique_ptr<Database> holdLock()
    {
        auto other = std::make_unique<Database>(logPath_);
        other->BeginTrans();
        other->execute(QStringLiteral("INSERT INTO LOG (NR, Call) VALUES (999, 'OTHER')"));
        return other;
    }
    QStringList journalLines() { return QString::fromLatin1(readFile(QStringLiteral("KeyStroke.log"))).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts); }

    FakeSaveHost host;
    int savedTimeout_ = 0;
    QString logPath_ = QStringLiteral("TEST.LG");
};

INSTANTIATE_TEST_SUITE_P(Backends, RecordStoreTest, ::testing::Values(Backend::File, Backend::Server),
                         [](const ::testing::TestParamInfo<Backend>& info) {
                             return std::string(info.param == Backend::File ? "File" : "Server");
                         });

TEST_P(RecordStoreTest, EntrySaveStoresTheContactWithItsJournalLineAndMessage)
{
    addContact(40);
    addContact(41);
    host.columns[3] = QStringLiteral("DL1ABC");
    const SaveResult r = logstore::saveContact(request(), host);

    ASSERT_EQ(r.end, SaveResult::End::Stored);
    EXPECT_EQ(r.nr, 42);
    EXPECT_EQ(r.countText, QStringLiteral("3"));
    EXPECT_EQ(numbers(), (QList<int>{40, 41, 42}));
    EXPECT_EQ(fieldOf(42, QStringLiteral("Call")).toString(), QStringLiteral("DL1ABC"));
    EXPECT_EQ(fieldOf(42, QStringLiteral("Date")).toDateTime().date(), QDate(2024, 3, 7));
    EXPECT_EQ(r.message, QStringLiteral("//DBUPDATE://Call:DL1ABC^^DL^DL^03/07/2024^12:34:56^^^^^W1XYZ^^^^^^^^^^^^^"
                                        "14025^20^//PTS:3^//DONE:^;"));
    EXPECT_EQ(journalLines(), QStringList{QStringLiteral(",,,DL1ABC,,,,,,,,,,,")});
    EXPECT_EQ(host.prepared, 1);
    EXPECT_EQ(host.defaulted, 1);
    EXPECT_EQ(SaveInProgress, 0);
}

// With no networked station to take it, the entry is stored just the same
// and no message is made for anyone.
TEST_P(RecordStoreTest, EntrySaveWithNoStationToTakeItMakesNoMessage)
{
    addContact(40);
    host.columns[3] = QStringLiteral("DL1ABC");
    host.sends = false;
    const SaveResult r = logstore::saveContact(request(), host);

    ASSERT_EQ(r.end, SaveResult::End::Stored);
    EXPECT_EQ(r.nr, 41);
    EXPECT_EQ(fieldOf(41, QStringLiteral("Call")).toString(), QStringLiteral("DL1ABC"));
    EXPECT_EQ(fieldOf(41, QStringLiteral("pts")).toInt(), 3);
    EXPECT_EQ(r.message, QString());
}

// The number follows the highest the log holds, whatever the main window
// counts: a deleted contact leaves its number unused, the other stations of
// a shared log count, a new log starts at 1; a serial announced is taken
// while no contact carries it. The count text counts the contacts.
TEST_P(RecordStoreTest, NumberFollowsTheLogsHighestRecord)
{
    struct Case
    {
        const char* what;
        bool shared;
        QList<int> existing;
        double reserved;
        double nr;
        const char* countText;
    };
    const Case cases[] = {
        {"own log", false, {40, 41}, 0, 42, "3"},
        {"after a deletion", false, {1, 2, 4}, 0, 5, "4"},
        {"new log", false, {}, 0, 1, "1"},
        {"reserved serial", false, {}, 37, 37, "1"},
        {"serial below the highest", false, {60}, 57, 61, "2"},
        {"shared, others saved more", true, {112, 113, 119, 120}, 0, 121, "5"},
        {"shared, older records only", true, {3, 4}, 0, 5, "3"},
        {"shared, empty", true, {}, 0, 1, "1"},
        {"shared, reserved serial", true, {6}, 57, 57, "2"},
    };
    for (const Case& c : cases) {
        Database(logPath_).execute(QStringLiteral("DELETE FROM LOG"));
        for (int nr : c.existing)
            addContact(nr);
        // What the main window counts says nothing of the number.
        host.count = 500;
        ReservedSerial = c.reserved;
        const SaveResult r = logstore::saveContact(request(c.shared), host);
        ASSERT_EQ(r.end, SaveResult::End::Stored) << c.what;
        EXPECT_EQ(r.nr, c.nr) << c.what;
        EXPECT_EQ(r.countText, QString::fromLatin1(c.countText)) << c.what;
        EXPECT_EQ(ReservedSerial, 0) << c.what;
    }
}

// Saves in a row: the count text is the log's count after each, whatever
// was added or removed between them, by another station or by this
// program's other writes to the log.
TEST_P(RecordStoreTest, EachSavesCountIsTheLogsWhateverChangedBetween)
{
    struct Case
    {
        const char* what;
        std::function<void()> between;
    };
    class DailyHost : public logstore::NewRecordHost
    {
    public:
        FieldWrites fields() override { return {{QStringLiteral("Call"), QStringLiteral("K7DL")}}; }
        void showLockWait(const QString&) override {}
        void waitWithEvents(double) override {}
    } daily;
    const Case cases[] = {
        {"nothing", [] {}},
        {"another station added two", [&] { addContact(200); addContact(201); }},
        {"nothing again", [] {}},
        {"another station deleted one", [&] { Database(logPath_).execute(QStringLiteral("DELETE FROM LOG WHERE NR = 2")); }},
        {"another station deleted one and added one",
         [&] {
             Database other(logPath_);
             other.execute(QStringLiteral("DELETE FROM LOG WHERE NR = 1"));
             other.execute(QStringLiteral("INSERT INTO LOG (NR, Call) VALUES (300, 'K3CC')"));
         }},
        {"a daily-log record written",
         [&] { ASSERT_EQ(logstore::writeNewRecord(logPath_, false, daily).end, logstore::NewRecordResult::End::Stored); }},
        {"a shared save between", [&] { ASSERT_EQ(logstore::saveContact(request(true), host).end, SaveResult::End::Stored); }},
    };
    addContact(1);
    addContact(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.between();
        const SaveResult r = logstore::saveContact(request(), host);
        ASSERT_EQ(r.end, SaveResult::End::Stored);
        EXPECT_EQ(r.countText, QString::number(numbers().size()));
    }
}

TEST_P(RecordStoreTest, TwoInstancesSharingALogNumberOnFromEachOther)
{
    FakeSaveHost second;
    EXPECT_EQ(logstore::saveContact(request(true), host).nr, 1);
    second.count = 0; // the other station has not seen the first contact
    EXPECT_EQ(logstore::saveContact(request(true), second).nr, 2);
    host.count = 1;
    EXPECT_EQ(logstore::saveContact(request(true), host).nr, 3);
    EXPECT_EQ(numbers(), (QList<int>{1, 2, 3}));
}

// The saves into a log file write through a connection kept from one save to
// the next; whatever happened to the file between two saves, the next one
// lands in the log as it is on the disk now, and a fresh connection of its
// own finds it there.
TEST_P(RecordStoreTest, TheKeptConnectionFollowsTheLogOnTheDisk)
{
    if (server())
        GTEST_SKIP() << "a server log has no file";
    struct Case
    {
        const char* what;
        std::function<void(const QString& log)> between;
        const char* savedInto;
        QList<int> numbers;
    };
    auto makeLog = [](const QString& path, QList<int> nrs) {
        logdb::createLog(path);
        Database db(path);
        for (int nr : nrs)
            db.execute(QStringLiteral("INSERT INTO LOG (NR, Call) VALUES (?, 'K1AA')"), {nr});
        db.close();
    };
    const Case cases[] = {
        {"nothing", [](const QString&) {}, "TEST.LG", {1, 2}},
        {"replaced by a rename",
         [&](const QString& log) {
             // A log brought in from elsewhere comes without work files.
             makeLog(QStringLiteral("NEW.LG"), {7});
             for (const QString& f : {log, log + QStringLiteral("-wal"), log + QStringLiteral("-shm")})
                 QFile::remove(f);
             ASSERT_TRUE(QFile::rename(QStringLiteral("NEW.LG"), log));
         },
         "TEST.LG", {7, 8}},
        {"removed and made anew",
         [&](const QString& log) {
             for (const QString& f : {log, log + QStringLiteral("-wal"), log + QStringLiteral("-shm")})
                 QFile::remove(f);
             makeLog(log, {20});
         },
         "TEST.LG", {20, 21}},
        {"connections closed by a compaction",
         [](const QString& log) { EXPECT_GE(Database::closeConnectionsTo(log), 1); }, "TEST.LG", {1, 2}},
        {"another log chosen", [&](const QString&) { makeLog(QStringLiteral("OTHER.LG"), {40}); }, "OTHER.LG",
         {40, 41}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        logstore::releaseKeptLogWriter();
        Database::closeConnectionsTo(logPath_);
        for (const QString& f : {logPath_, logPath_ + QStringLiteral("-wal"), logPath_ + QStringLiteral("-shm")})
            QFile::remove(f);
        QFile::remove(QStringLiteral("OTHER.LG"));
        logdb::createLog(logPath_);
        host.count = 0;
        ASSERT_EQ(logstore::saveContact(request(), host).end, SaveResult::End::Stored);
        c.between(logPath_);
        logstore::SaveRequest second = request();
        second.logPath = QString::fromLatin1(c.savedInto);
        const SaveResult r = logstore::saveContact(second, host);
        ASSERT_EQ(r.end, SaveResult::End::Stored) << r.errorNumber << ' ' << r.errorDescription.toStdString();
        Database fresh(second.logPath);
        QList<int> stored;
        for (auto rs = fresh.openDynaset(QStringLiteral("SELECT NR FROM log ORDER BY NR")); !rs.eof(); rs.MoveNext())
            stored << rs.field(0).toInt();
        EXPECT_EQ(stored, c.numbers);
        EXPECT_EQ(r.countText, QString::number(c.numbers.size()));
    }
}

TEST_P(RecordStoreTest, EmptyEntryStoresNothingButIsJournalled)
{
    host.empty = true;
    const SaveResult r = logstore::saveContact(request(), host);
    EXPECT_EQ(r.end, SaveResult::End::EmptyEntry);
    EXPECT_TRUE(numbers().isEmpty());
    EXPECT_EQ(journalLines(), QStringList{QStringLiteral(",,,,,,,,,,,,,,")});
    EXPECT_EQ(host.defaulted, 0);
    EXPECT_EQ(SaveInProgress, 0);
}

TEST_P(RecordStoreTest, ReceivedRecordsUpdateTheMatchingRecordOrAreAdded)
{
    addContact(1, QStringLiteral("DL1ABC"), QStringLiteral("O'HARA"));
    addContact(2, QStringLiteral("DL1ABC"), QStringLiteral("W1XYZ"));
    addContact(3, QStringLiteral("DL1ABC"), QStringLiteral("O'HARA"), QStringLiteral("7025.00"));
    host.count = 3;
    host.received = {{QStringLiteral("pts"), 5}};

    logstore::SaveRequest update = request();
    update.kind = logstore::saveKindOf(QStringLiteral("DBUP"));
    update.recalcNr = QStringLiteral("1");
    update.receivedCall = QStringLiteral("DL1ABC");
    update.receivedFreq = QStringLiteral("14025.00");
    update.receivedOperator = QStringLiteral("O'HARA");
    SaveResult r = logstore::saveContact(update, host);
    ASSERT_EQ(r.end, SaveResult::End::Stored);
    EXPECT_EQ(r.countText, QString());
    EXPECT_EQ(r.message, QString());
    EXPECT_EQ(fieldOf(1, QStringLiteral("pts")).toDouble(), 5);
    EXPECT_EQ(fieldOf(2, QStringLiteral("pts")).toDouble(), 0);
    EXPECT_EQ(fieldOf(3, QStringLiteral("pts")).toDouble(), 0);
    EXPECT_EQ(numbers(), (QList<int>{1, 2, 3}));

    update.receivedOperator = QStringLiteral("NOBODY");
    EXPECT_EQ(logstore::saveContact(update, host).end, SaveResult::End::RecordMissing);

    logstore::SaveRequest add = request();
    add.kind = logstore::saveKindOf(QStringLiteral("DBNEW"));
    r = logstore::saveContact(add, host);
    ASSERT_EQ(r.end, SaveResult::End::Stored);
    EXPECT_EQ(r.nr, 4);
    EXPECT_EQ(r.message, QString());
    EXPECT_FALSE(exists(QStringLiteral("KeyStroke.log"))); // received records are not journalled
    EXPECT_EQ(host.prepared, 0);
}

// The mark of the saves' connection stands while the log changes by nothing
// but the contacts the saves add; anything else moves it (a record changed
// by a save, another connection's commit, the connection let go), and the
// highest number a save noted is known only while nobody else committed.
// The new contact takes the number after the highest the log's contacts
// carry, however that number is stored.
TEST_P(RecordStoreTest, TheNumberFollowsTheHighestHoweverItIsStored)
{
    const struct
    {
        const char* what;
        const char* insert; // values of NR added to an empty log
        double nr;
    } cases[] = {
        {"an empty log", "", 1},
        {"whole numbers", "(3), (7), (5)", 8},
        {"one written as a text", "(30), ('12')", 31},
        {"the highest written as a text", "(3), ('40')", 41},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        logstore::releaseKeptLogWriter();
        Database db(logPath_);
        db.execute(QStringLiteral("DELETE FROM LOG"));
        if (*c.insert)
            db.execute(QStringLiteral("INSERT INTO LOG (NR) VALUES ") + QLatin1String(c.insert));
        db.close();
        const SaveResult r = logstore::saveContact(request(), host);
        ASSERT_EQ(r.end, SaveResult::End::Stored);
        EXPECT_EQ(r.nr, c.nr);
    }
}

// The main window's save asks the log's data version once before the save
// and once inside it: another station's commit before the transaction is
// counted and numbered on as ever, and one after it is seen as soon as the
// save's span ends, as though it came just after the save.
TEST_P(RecordStoreTest, OneVersionSpanSeesEveryOtherCommitByTheSavesEnd)
{
    if (server())
        GTEST_SKIP() << "a server log is asked afresh every time";
    addContact(1);
    const QString file = platform::resolveCase(logPath_);
    host.count = 1;
    ASSERT_EQ(logstore::saveContact(request(), host).end, SaveResult::End::Stored);
    struct Case
    {
        const char* what;
        std::optional<int> beforeTransaction; // another station's contact, committed while the entry is completed
        std::optional<int> afterSave;         // one committed after the save, while the span still lives
        int nr;                               // what the save numbers its contact
        QString count;                        // the count it shows
    };
    const Case cases[] = {
        {"nobody else writes", std::nullopt, std::nullopt, 3, QStringLiteral("3")},
        {"a contact before the transaction", 10, std::nullopt, 11, QStringLiteral("5")},
        {"a contact after the save", std::nullopt, 20, 12, QStringLiteral("6")},
        {"one before and one after", 30, 40, 31, QStringLiteral("9")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::optional<logstore::WriterMark> inSpan;
        {
            const logstore::DataVersionSpan span;
            // The number and count asked before the save, as the entry does.
            (void)logstore::highestNumberAfterSave(file);
            host.onDefaults = [&] {
                if (c.beforeTransaction)
                    addContact(*c.beforeTransaction);
            };
            const SaveResult r = logstore::saveContact(request(), host);
            host.onDefaults = nullptr;
            ASSERT_EQ(r.end, SaveResult::End::Stored);
            EXPECT_EQ(r.nr, c.nr);
            EXPECT_EQ(r.countText, c.count);
            EXPECT_EQ(logstore::highestNumberAfterSave(file), double(c.nr));
            inSpan = logstore::writerMark(file);
            if (c.afterSave)
                addContact(*c.afterSave);
            EXPECT_EQ(logstore::writerMark(file), inSpan);
        }
        // Once the span ends the file is asked again.
        EXPECT_EQ(logstore::writerMark(file) == inSpan, !c.afterSave);
        EXPECT_EQ(logstore::highestNumberAfterSave(file), c.afterSave ? std::nullopt : std::optional<double>(c.nr));
        ASSERT_EQ(numbers().size(), c.count.toInt() + (c.afterSave ? 1 : 0));
    }
}

// Whether the file under the log's name is still the one the kept connection
// opened is asked once while a span lives, as the data version is: another
// file put under the name after the save is seen as soon as the span ends.
TEST_P(RecordStoreTest, AFilePutUnderTheLogsNameIsSeenOnceTheSpanEnds)
{
    if (server())
        GTEST_SKIP() << "a server log has no file";
    addContact(1);
    const QString file = platform::resolveCase(logPath_);
    host.count = 1;
    {
        const logstore::DataVersionSpan span;
        (void)logstore::highestNumberAfterSave(file);
        ASSERT_EQ(logstore::saveContact(request(), host).end, SaveResult::End::Stored);
        EXPECT_EQ(logstore::highestNumberAfterSave(file), 2.0);
        logdb::createLog(QStringLiteral("NEW.LG"));
        Database other(QStringLiteral("NEW.LG"));
        other.execute(QStringLiteral("INSERT INTO LOG (NR, Call) VALUES (7, 'K1AA')"));
        other.close();
        for (const QString& f : {file, file + QStringLiteral("-wal"), file + QStringLiteral("-shm")})
            QFile::remove(f);
        ASSERT_TRUE(QFile::rename(QStringLiteral("NEW.LG"), file));
        EXPECT_EQ(logstore::highestNumberAfterSave(file), 2.0);
    }
    EXPECT_EQ(logstore::highestNumberAfterSave(file), std::nullopt);
    // The next save goes into the file now under the name.
    host.count = 1;
    EXPECT_EQ(logstore::saveContact(request(), host).nr, 8);
}

// Right after a save, the save's own look at the file under the log's name
// answers for the follow of the log view while the span lives: asked by that
// very name, once the look found the kept connection's file. A file put
// under the name after the look is seen once the span ends; another
// spelling of the name, a span without a look, or a look that found another
// file answer nothing (the caller looks at the file itself).
TEST_P(RecordStoreTest, TheSavesLookAtTheFileAnswersOnlyInItsSpan)
{
    if (server())
        GTEST_SKIP() << "a server log has no file";
    addContact(1);
    const QString file = platform::resolveCase(logPath_);
    const auto replaceFile = [&file] {
        logdb::createLog(QStringLiteral("NEW.LG"));
        Database(QStringLiteral("NEW.LG")).execute(QStringLiteral("INSERT INTO LOG (NR, Call) VALUES (7, 'K1AA')"));
        for (const QString& f : {file, file + QStringLiteral("-wal"), file + QStringLiteral("-shm")})
            QFile::remove(f);
        ASSERT_TRUE(QFile::rename(QStringLiteral("NEW.LG"), file));
    };
    struct Case
    {
        const char* what;
        bool save;                        // a save in the span (else only the number is asked)
        std::function<void()> beforeLook; // before anything in the span looks at the file
        std::function<void()> afterLook;  // after the save, still in the span
        bool otherSpelling;               // asked by the name in other letters
        std::optional<bool> inSpan;       // what the look answers in the span
    };
    const Case cases[] = {
        {"a save", true, {}, {}, false, true},
        {"only the number asked", false, {}, {}, false, true},
        {"another file put under the name after the save", true, {}, replaceFile, false, true},
        {"asked by another spelling of the name", true, {}, {}, true, std::nullopt},
        {"another file under the name when the number is asked", false, replaceFile, {}, false, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host.count = 1;
        ASSERT_EQ(logstore::saveContact(request(), host).end, SaveResult::End::Stored);
        EXPECT_EQ(logstore::logFileFoundInSpan(file), std::nullopt) << "outside a span";
        {
            const logstore::DataVersionSpan span;
            EXPECT_EQ(logstore::logFileFoundInSpan(file), std::nullopt) << "before any look";
            if (c.beforeLook)
                c.beforeLook();
            (void)logstore::highestNumberAfterSave(file);
            if (c.save) {
                host.count = 1;
                ASSERT_EQ(logstore::saveContact(request(), host).end, SaveResult::End::Stored);
            }
            if (c.afterLook)
                c.afterLook();
            EXPECT_EQ(logstore::logFileFoundInSpan(c.otherSpelling ? file.toLower() : file), c.inSpan);
        }
        EXPECT_EQ(logstore::logFileFoundInSpan(file), std::nullopt) << "once the span ends";
    }
}

TEST_P(RecordStoreTest, TheSavesMarkStandsOnlyWhileTheyAddContacts)
{
    addContact(1, QStringLiteral("DL1ABC"), QStringLiteral("O'HARA"));
    const QString file = server() ? logPath_ : platform::resolveCase(logPath_);
    host.count = 1;
    ASSERT_EQ(logstore::saveContact(request(), host).end, SaveResult::End::Stored);
    if (server()) {
        // A server log is asked afresh every time.
        EXPECT_FALSE(logstore::writerMark(file));
        EXPECT_FALSE(logstore::highestNumberAfterSave(file));
        return;
    }
    EXPECT_EQ(logstore::highestNumberAfterSave(file), 2.0);
    host.received = {{QStringLiteral("pts"), 5}};
    struct Step
    {
        const char* name;
        std::function<void()> run;
        bool markStands;
        std::optional<double> highest; // what the saves know of the log's highest number after it
    };
    const auto save = [this](const char* kind, bool recalc = false) {
        logstore::SaveRequest r = request();
        r.kind = logstore::saveKindOf(QLatin1String(kind));
        r.recalcRunning = recalc;
        r.recalcNr = QStringLiteral("1");
        r.receivedCall = QStringLiteral("DL1ABC");
        r.receivedFreq = QStringLiteral("14025.00");
        r.receivedOperator = QStringLiteral("O'HARA");
        ASSERT_EQ(logstore::saveContact(r, host).end, SaveResult::End::Stored);
    };
    const Step steps[] = {
        {"an entry saved", [&] { save(""); }, true, 3.0},
        {"a received contact added", [&] { save("DBNEW"); }, true, 4.0},
        {"a received contact changed", [&] { save("DBUP"); }, false, std::nullopt},
        {"an entry saved again", [&] { save(""); }, true, 5.0},
        {"a record recalculated", [&] { save("", true); }, false, std::nullopt},
        {"an entry saved once more", [&] { save(""); }, true, 6.0},
        {"another connection's contact", [&] { addContact(9); }, false, std::nullopt},
        {"an entry saved after it", [&] { save(""); }, true, 10.0},
        {"the connection let go", [] { logstore::releaseKeptLogWriter(); }, false, std::nullopt},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        const std::optional<logstore::WriterMark> before = logstore::writerMark(file);
        ASSERT_TRUE(before);
        step.run();
        EXPECT_EQ(logstore::writerMark(file) == before, step.markStands);
        EXPECT_EQ(logstore::highestNumberAfterSave(file), step.highest);
    }
}

TEST_P(RecordStoreTest, RecalculationRewritesOneRecordsPoints)
{
    addContact(1);
    addContact(2);
    host.recalc = {{QStringLiteral("Multiplier"), 2},
                   {QStringLiteral("pts"), 7, false, logstore::PointsPlace, MessageForm::Number}};
    logstore::SaveRequest r = request();
    r.recalcRunning = true;
    r.recalcNr = QStringLiteral("2");
    const SaveResult result = logstore::saveContact(r, host);
    ASSERT_EQ(result.end, SaveResult::End::Stored);
    EXPECT_EQ(result.message, QStringLiteral("//DBUPDATE://PTS:7^//DONE:^;"));
    EXPECT_EQ(fieldOf(2, QStringLiteral("pts")).toDouble(), 7);
    EXPECT_EQ(fieldOf(2, QStringLiteral("Multiplier")).toInt(), 2);
    EXPECT_EQ(fieldOf(1, QStringLiteral("pts")).toDouble(), 0);
    EXPECT_EQ(result.countText, QString());
    EXPECT_FALSE(exists(QStringLiteral("KeyStroke.log")));

    r.recalcNr = QStringLiteral("9");
    EXPECT_EQ(logstore::saveContact(r, host).end, SaveResult::End::RecordMissing);
    EXPECT_EQ(numbers(), (QList<int>{1, 2}));
}

// The table set a save added its contact through serves the next save on
// the same connection: whatever happened to the log between two saves, the
// second contact is stored as the first was (every field but its number the
// same, a field the save does not write at its table's default), and the
// contact as the log view takes it without reading it back is the stored
// row.
TEST_P(RecordStoreTest, TheSecondSaveStoresItsContactAsTheFirstWhateverCameBetween)
{
    struct Case
    {
        const char* what;
        std::function<void()> between;
        bool fileOnly = false;
    };
    const Case cases[] = {
        {"nothing", [] {}},
        {"a field added to the log by another station",
         [this] {
             Database other(logPath_);
             other.execute(QStringLiteral("ALTER TABLE LOG ADD COLUMN Later VARCHAR(10) DEFAULT 'LATE'"));
         }},
        {"a save refused for a value its field does not take",
         [this] {
             FakeSaveHost refused;
             refused.entry << logstore::FieldWrite{QStringLiteral("pts"), QStringLiteral("abc")};
             ui::ScriptedDialogs dialogs;
             dialogs.answer(ui::vbOK);
             EXPECT_EQ(logstore::saveContact(request(), refused).end, SaveResult::End::Failed);
             EXPECT_EQ(dialogs.prompts().size(), 1);
         }},
        {"a save that met another station's lock",
         [this] {
             auto other = holdLock();
             ui::ScriptedDialogs dialogs;
             dialogs.answer(ui::vbOK);
             EXPECT_EQ(logstore::saveContact(request(), host).end, SaveResult::End::GaveUp);
             other->Rollback();
         },
         true},
        {"the log's connections closed", [this] { Database::closeConnectionsTo(logPath_); }, true},
        {"the kept connection let go", [] { logstore::releaseKeptLogWriter(); }},
    };
    for (const Case& c : cases) {
        if (c.fileOnly && server())
            continue;
        SCOPED_TRACE(c.what);
        logstore::releaseKeptLogWriter();
        Database::closeConnectionsTo(logPath_);
        {
            Database db(logPath_);
            db.execute(QStringLiteral("DROP TABLE LOG"));
            db.createTable(logdb::logTable());
        }
        host.count = 0;
        ASSERT_EQ(logstore::saveContact(request(), host).end, SaveResult::End::Stored);
        c.between();
        const std::optional<logstore::WriterPoint> before = logstore::writerPoint(platform::resolveCase(logPath_));
        host.count = 1;
        const SaveResult r = logstore::saveContact(request(), host);
        ASSERT_EQ(r.end, SaveResult::End::Stored) << r.errorNumber << ' ' << r.errorDescription.toStdString();
        EXPECT_EQ(numbers(), (QList<int>{1, 2}));
        QVariantMap first = rowOf(1);
        const QVariantMap second = rowOf(2);
        ASSERT_EQ(second.value(QStringLiteral("NR")).toInt(), 2);
        first.insert(QStringLiteral("NR"), 2);
        EXPECT_EQ(second, first);
        // The contact the log view is handed in place of reading it back.
        // (A save on a connection opened afresh has no point to start from.)
        if (server() || !before)
            continue;
        const std::optional<logstore::WriterPoint> now = logstore::writerPoint(platform::resolveCase(logPath_));
        ASSERT_TRUE(now.has_value());
        const logstore::AddedRecord* added = logstore::recordAddedSince(*before, *now);
        ASSERT_NE(added, nullptr);
        ASSERT_EQ(added->fields.size(), added->values.size());
        for (qsizetype i = 0; i < added->fields.size(); ++i)
            EXPECT_EQ(added->values.at(i), second.value(added->fields.at(i).name)) << added->fields.at(i).name.toStdString();
    }
}

// Each value a save writes is stored as the log table's record set stores
// it when the same writes go into a new record field by field: converted for
// its field, refused with the same error (and then nothing is stored), a
// later write of a field in place of an earlier one, a field the save does
// not write at its table's default, on a log of its own and on a shared one
// alike. The contact the log view is handed in place of reading it back is
// the stored row, field by field.
TEST_P(RecordStoreTest, EachValueIsStoredAsTheRecordSetStoresItAndHandedOnAsStored)
{
    const auto write = [](const char* field, const QVariant& value, bool passedOver = false) {
        return logstore::FieldWrite{QString::fromLatin1(field), value, passedOver};
    };
    const QString tooLong(256, u'D'); // the log's texts hold 255 characters
    const QDate day(2024, 3, 8);
    struct Case
    {
        const char* what;
        FieldWrites writes;
        bool handed = true; // the log view is handed the contact (a log file of its own)
    };
    const Case cases[] = {
        {"nothing more", {}},
        {"a number with a fraction into a text field", {write("Zone", 14025.5)}},
        {"a whole number into a text field", {write("Band", 20)}},
        {"a truth value into a text field", {write("Grid", true)}},
        {"a date into a text field", {write("County", day)}},
        {"a text that reads as a number into a text field", {write("Zone", QStringLiteral("007"))}},
        {"a text that reads as a number into a field declared MEMO", {write("Notes", QStringLiteral("007"))}, false},
        {"a text into a whole-number field", {write("Multiplier", QStringLiteral(" 12"))}},
        {"a text with a fraction into a whole-number field", {write("Multiplier", QStringLiteral("2.5"))}},
        {"a number with a fraction into a small field", {write("qsl", 3.5)}},
        {"a text into a real field", {write("pts", QStringLiteral("3.25"))}},
        {"a whole number into a real field", {write("pts", 7)}},
        {"a negative zero into a real field", {write("pts", -0.0)}, false},
        {"a text into a truth field", {write("dupe", QStringLiteral("Yes"))}},
        {"a number into a truth field", {write("invalid", 1)}},
        {"a date and time as text into the date field", {write("Date", QStringLiteral("2024-03-08 10:11:12"))}},
        {"a moment into the date field", {write("Date", QDateTime(day, QTime(10, 11, 12), Qt::UTC))}},
        {"a moment with a part of a second", {write("Date", QDateTime(day, QTime(10, 11, 12, 500), Qt::UTC))}},
        {"a moment in the local time", {write("Date", QDateTime(day, QTime(23, 30), Qt::LocalTime))}},
        {"Null into a text field", {write("name", QVariant())}},
        {"a null text into a text field", {write("name", QString())}},
        {"Null into a number field", {write("Multiplier", QVariant())}},
        {"a text beyond ASCII", {write("QTH", QStringLiteral("Z\u00fcrich \u2116 7"))}},
        {"a later write in place of an earlier one", {write("Call", QStringLiteral("DL2XYZ"))}},
        {"a field written twice, the second refused and passed over",
         {write("Prefix", QStringLiteral("DA")), write("Prefix", tooLong, true)}},
        {"a field the log lacks, passed over", {write("NoSuchField", QStringLiteral("x"), true)}},
        {"a text too long for its field", {write("Call", tooLong)}},
        {"a text that is no number for a number field", {write("pts", QStringLiteral("abc"))}},
        {"an empty text for a number field", {write("Multiplier", QString())}},
        {"a number beyond a small field", {write("qsl", 40000)}},
        {"a field the log lacks", {write("NoSuchField", QStringLiteral("x"))}},
    };
    const FieldWrites base = host.entry;
    // A log file's row as it holds it: each value's storage class and bytes.
    const auto stored = [this](int nr) {
        Database db(logPath_);
        QStringList values;
        db.eachStoredRow(QStringLiteral("SELECT * FROM log WHERE NR = ?"), {nr}, [&values](const platform::StoredRow& r) {
            for (int i = 0; i < r.size(); ++i) {
                const platform::StoredValue v = r.at(i);
                values << QString::number(v.kind) + u' ' + QString::fromUtf8(v.bytes.data(), v.bytes.size()) + u' '
                              + QString::number(v.integer) + u' ' + QString::number(v.real, 'g', 17);
            }
        });
        return values;
    };
    for (const bool shared : {false, true})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (shared ? " (shared log)" : ""));
            logstore::releaseKeptLogWriter();
            Database::closeConnectionsTo(logPath_);
            {
                Database db(logPath_);
                db.execute(QStringLiteral("DROP TABLE LOG"));
                db.createTable(logdb::logTable());
                if (!server()) // a field as an older program declared its memos
                    db.execute(QStringLiteral("ALTER TABLE LOG ADD COLUMN Notes MEMO"));
            }
            FieldWrites writes = base;
            writes << c.writes;
            // The same writes into a new record of the table's record set.
            std::optional<int> refused;
            {
                Database db(logPath_);
                platform::Recordset rs = shared ? db.openDynaset(QStringLiteral("SELECT * FROM log WHERE NR >= ? ORDER BY NR"), {0})
                                                : db.openTable(QStringLiteral("LOG"));
                try {
                    rs.AddNew();
                    rs.setField(QStringLiteral("NR"), 100);
                    logstore::applyWrites(rs, writes);
                    rs.Update();
                } catch (const platform::RuntimeError& e) {
                    refused = e.number();
                }
            }
            // A save before, so that the log view's starting point is known.
            host.entry = base;
            host.count = 0;
            const SaveResult first = logstore::saveContact(request(shared), host);
            ASSERT_EQ(first.end, SaveResult::End::Stored);
            const std::optional<logstore::WriterPoint> before = logstore::writerPoint(platform::resolveCase(logPath_));
            host.entry = writes;
            ui::ScriptedDialogs dialogs;
            if (refused)
                dialogs.answer(ui::vbOK);
            const SaveResult r = logstore::saveContact(request(shared), host);
            if (refused) {
                EXPECT_EQ(r.end, SaveResult::End::Failed);
                EXPECT_EQ(r.errorNumber, *refused);
                EXPECT_EQ(numbers(), QList<int>{int(first.nr)});
                continue;
            }
            ASSERT_EQ(r.end, SaveResult::End::Stored) << r.errorNumber << ' ' << r.errorDescription.toStdString();
            ASSERT_EQ(r.nr, 102);
            QVariantMap expected = rowOf(100);
            expected.insert(QStringLiteral("NR"), 102);
            const QVariantMap second = rowOf(102);
            EXPECT_EQ(second, expected);
            if (server())
                continue;
            QStringList expectedStored = stored(100);
            QStringList secondStored = stored(102);
            ASSERT_FALSE(expectedStored.isEmpty());
            ASSERT_EQ(secondStored.size(), expectedStored.size());
            expectedStored.removeFirst(); // NR
            secondStored.removeFirst();
            EXPECT_EQ(secondStored, expectedStored);
            if (shared)
                continue;
            ASSERT_TRUE(before.has_value());
            const std::optional<logstore::WriterPoint> now = logstore::writerPoint(platform::resolveCase(logPath_));
            ASSERT_TRUE(now.has_value());
            const logstore::AddedRecord* added = logstore::recordAddedSince(*before, *now);
            EXPECT_EQ(added != nullptr, c.handed);
            if (!added)
                continue;
            ASSERT_EQ(added->fields.size(), added->values.size());
            ASSERT_EQ(added->values.size(), second.size());
            for (qsizetype i = 0; i < added->fields.size(); ++i) {
                const QVariant& handed = added->values.at(i);
                const QVariant read = second.value(added->fields.at(i).name);
                EXPECT_EQ(handed, read) << added->fields.at(i).name.toStdString();
                EXPECT_EQ(handed.typeId(), read.typeId()) << added->fields.at(i).name.toStdString();
                if (handed.typeId() == QMetaType::QDateTime)
                    EXPECT_EQ(handed.toDateTime().timeSpec(), read.toDateTime().timeSpec());
            }
        }
}

TEST_P(RecordStoreTest, OlderLogWithoutOptionalFieldsStillTakesTheContact)
{
    platform::TableDef older = logdb::logTable();
    older.name = QStringLiteral("LOG");
    older.fields.removeIf([](const platform::FieldDef& f) {
        return f.name == QLatin1String("user2") || f.name == QLatin1String("user3");
    });
    {
        Database db(logPath_);
        db.execute(QStringLiteral("DROP TABLE LOG"));
        db.createTable(older);
    }
    EXPECT_EQ(logstore::saveContact(request(), host).end, SaveResult::End::Stored);
    EXPECT_EQ(numbers(), QList<int>{1});
}

TEST_P(RecordStoreTest, OtherErrorEndsTheSaveWithAMessageAndStoresNothing)
{
    host.entry << logstore::FieldWrite{QStringLiteral("pts"), QStringLiteral("abc")};
    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbOK);
    const SaveResult r = logstore::saveContact(request(true), host);
    EXPECT_EQ(r.end, SaveResult::End::Failed);
    EXPECT_EQ(r.errorNumber, 3421);
    ASSERT_EQ(dialogs.prompts().size(), 1);
    EXPECT_TRUE(dialogs.prompts()[0].startsWith(QStringLiteral(" 3421 ")));
    EXPECT_TRUE(dialogs.prompts()[0].endsWith(QStringLiteral(" Check your input for errors.")));
    EXPECT_TRUE(numbers().isEmpty());
    EXPECT_TRUE(host.notices.isEmpty());
    EXPECT_EQ(SaveInProgress, 0);
}

TEST_P(RecordStoreTest, LockOnALogThisStationOwnsGivesUpAtOnceAndKeepsTheReservedSerial)
{
    auto other = holdLock();
    ReservedSerial = 37;
    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbOK);
    const SaveResult r = logstore::saveContact(request(false), host);
    other->Rollback();

    EXPECT_EQ(r.end, SaveResult::End::GaveUp);
    EXPECT_EQ(host.notices, QStringList{QStringLiteral("Table Locked by . Retry number 1    Click here to exit")});
    EXPECT_TRUE(host.waits.empty());
    ASSERT_EQ(dialogs.prompts().size(), 1);
    EXPECT_TRUE(dialogs.prompts()[0].startsWith(QStringLiteral("Error 3260 ")));
    EXPECT_TRUE(numbers().isEmpty());
    EXPECT_EQ(ReservedSerial, 37); // the announced serial still belongs to this contact
    EXPECT_FALSE(exists(QStringLiteral("LastDeletedRec.txt")));
    EXPECT_EQ(SaveInProgress, 0);
}

TEST_P(RecordStoreTest, LockOnASharedLogIsRetriedNineTimesThenTheEntryIsRescued)
{
    QDir().mkdir(QStringLiteral("shared"));
    LockFolder = QStringLiteral("shared/");
    auto other = holdLock();
    bool checkFileAtFifthWait = false;
    host.onWait = [&](int n) {
        if (n == 4) {
            EXPECT_FALSE(recordCheckShown());
        }
        if (n == 5)
            checkFileAtFifthWait = recordCheckShown();
    };
    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbOK).answer(ui::vbOK).answer(ui::vbOK).answer(ui::vbOK);
    host.count = 6;
    SaveResult r = logstore::saveContact(request(true), host);

    EXPECT_EQ(r.end, SaveResult::End::Rescued);
    ASSERT_EQ(host.notices.size(), 9);
    EXPECT_TRUE(host.notices[8].endsWith(QStringLiteral("Retry number 9    Click here to exit")));
    EXPECT_EQ(host.waits, std::vector<double>(9, 3 * 0.6));
    EXPECT_TRUE(checkFileAtFifthWait);
    EXPECT_EQ(LockFileWritten, -1);
    EXPECT_EQ(journalLines().size(), 10); // every attempt journals the entry
    EXPECT_EQ(host.prepared, 10);
    ASSERT_EQ(dialogs.prompts().size(), 2);
    EXPECT_TRUE(dialogs.prompts()[0].startsWith(QStringLiteral("Error 3260 ")));
    EXPECT_TRUE(dialogs.prompts()[1].startsWith(QStringLiteral("Recod locked by another user.")));

    // A second rescue is added to the file, not written over the first.
    host.onWait = nullptr;
    r = logstore::saveContact(request(true), host);
    EXPECT_EQ(r.end, SaveResult::End::Rescued);
    other->Rollback();
    const QStringList lines = QString::fromLatin1(readFile(QStringLiteral("LastDeletedRec.txt"))).split(QStringLiteral("\r\n"));
    const int perRecord = int(logdb::logTable().fields.size());
    ASSERT_EQ(lines.size(), 2 * perRecord + 1);
    EXPECT_EQ(lines[0], QStringLiteral("7"));       // NR
    EXPECT_EQ(lines[1], QStringLiteral("DL1ABC")); // Call
    EXPECT_EQ(lines[perRecord + 1], QStringLiteral("DL1ABC"));
    EXPECT_TRUE(numbers().isEmpty());

    // The next save that completes removes the record-check file.
    EXPECT_EQ(logstore::saveContact(request(true), host).end, SaveResult::End::Stored);
    EXPECT_FALSE(recordCheckShown());
    EXPECT_EQ(LockFileWritten, 0);
}

TEST_P(RecordStoreTest, LockReleasedDuringTheRetriesLetsTheSaveThrough)
{
    auto other = holdLock();
    host.count = 0;
    host.onWait = [&](int n) {
        if (n == 2)
            other->CommitTrans(); // the other instance stores its record 999
    };
    const SaveResult r = logstore::saveContact(request(true), host);
    ASSERT_EQ(r.end, SaveResult::End::Stored);
    EXPECT_EQ(host.notices.size(), 2);
    // Numbering continues from the other instance's record.
    EXPECT_EQ(r.nr, 1000);
    EXPECT_EQ(numbers(), (QList<int>{999, 1000}));
    EXPECT_FALSE(recordCheckShown());
}

// A log held exclusively by another station (while it compacts the log, say)
// cannot even be opened: that too is a lock the save waits out.
TEST_P(RecordStoreTest, ALogHeldExclusivelyIsRetriedUntilItIsFree)
{
    if (server())
        GTEST_SKIP() << "a server log is never held exclusively";
    auto other = std::make_unique<Database>(logPath_, platform::OpenOptions{.exclusive = true});
    host.onWait = [&](int n) {
        if (n == 2)
            other.reset();
    };
    const SaveResult r = logstore::saveContact(request(true), host);
    ASSERT_EQ(r.end, SaveResult::End::Stored) << r.errorNumber << ' ' << r.errorDescription.toStdString();
    EXPECT_EQ(host.notices.size(), 2);
    EXPECT_EQ(numbers(), (QList<int>{1}));
}

// A log on a network drive is never opened: the save says so at once, naming
// the file, and does not retry.
TEST_P(RecordStoreTest, ALogOnANetworkDriveIsRefusedAtOnce)
{
    if (server())
        GTEST_SKIP() << "file logs only";
    const auto previous = platform::setFileSystemProbe([](const QString&) { return platform::FileSystemKind::Nfs; });
    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbOK);
    const SaveResult r = logstore::saveContact(request(true), host);
    platform::setFileSystemProbe(previous);
    EXPECT_EQ(r.end, SaveResult::End::Failed);
    EXPECT_TRUE(host.notices.isEmpty());
    ASSERT_EQ(dialogs.prompts().size(), 1);
    EXPECT_TRUE(dialogs.prompts()[0].contains(QFileInfo(logPath_).absoluteFilePath()));
    EXPECT_TRUE(dialogs.prompts()[0].contains(QLatin1String("network file system (NFS)")));
    EXPECT_TRUE(numbers().isEmpty());
}

// A station whose log server cannot be reached keeps the entry waiting for
// it, at once and without a message: the contact is in the waiting file
// (a log of its own, whose name never holds the password), nothing went to
// the rescue file, and a waiting contact is written to the server once it
// answers, numbered on from the highest number there.
TEST_P(RecordStoreTest, ALostServerKeepsTheEntryWaitingForIt)
{
    if (!server())
        GTEST_SKIP() << "server logs only";
    logstore::SaveRequest r = request(true);
    r.logPath = QStringLiteral("postgresql://op:hunter2@%2Fnonexistent%2Fqvk:5432/contest");
    ui::ScriptedDialogs dialogs;
    host.count = 4;
    const SaveResult result = logstore::saveContact(r, host);
    EXPECT_EQ(result.end, SaveResult::End::Waiting);
    EXPECT_TRUE(host.notices.isEmpty());
    EXPECT_TRUE(host.waits.empty());
    EXPECT_EQ(dialogs.prompts(), QStringList());
    EXPECT_TRUE(result.errorDescription.contains(QLatin1String("cannot be reached")));
    EXPECT_FALSE(QFile::exists(QStringLiteral("LastDeletedRec.txt")));
    EXPECT_EQ(logstore::waitingContacts(r.logPath), 1);
    EXPECT_FALSE(logstore::waitingLogPath(r.logPath).contains(QLatin1String("hunter2")));
    // The same log under its plain address waits in the same file.
    EXPECT_EQ(logstore::waitingLogPath(r.logPath),
              logstore::waitingLogPath(QStringLiteral("postgresql://op@%2Fnonexistent%2Fqvk:5432/contest")));
    {
        Database waiting(logstore::waitingLogPath(r.logPath));
        auto rs = waiting.openDynaset(QStringLiteral("SELECT * FROM log"));
        ASSERT_FALSE(rs.eof());
        EXPECT_EQ(rs.field(QStringLiteral("Call")).toString(), QStringLiteral("DL1ABC"));
        EXPECT_EQ(rs.field(QStringLiteral("Operator")).toString(), QStringLiteral("W1XYZ"));
        EXPECT_EQ(rs.field(QStringLiteral("Freq")).toString(), QStringLiteral("14025.00"));
        EXPECT_EQ(rs.field(QStringLiteral("Time")).toString(), QStringLiteral("12:34:56"));
        EXPECT_EQ(rs.field(QStringLiteral("Date")).toDate(), QDate(2024, 3, 7));
    }

    // Kept for the test log: written there once, after the contact already on it.
    r.logPath = logPath_;
    ASSERT_EQ(logstore::saveContact(r, host).end, SaveResult::End::Stored);
    host.entry[0].value = QStringLiteral("G4ABC");
    host.entry[5].value = QStringLiteral("12:35:10");
    logstore::keepWaiting(logPath_, host.entry);
    QList<logstore::WrittenContact> written;
    logstore::writeWaiting(logPath_, written);
    ASSERT_EQ(written.size(), 1);
    EXPECT_EQ(written[0].call, QStringLiteral("G4ABC"));
    EXPECT_EQ(numbers(), (QList<int>{1, 2}));
    EXPECT_EQ(fieldOf(2, QStringLiteral("Call")).toString(), QStringLiteral("G4ABC"));
    EXPECT_EQ(fieldOf(2, QStringLiteral("Date")).toDate(), QDate(2024, 3, 7));
    EXPECT_EQ(fieldOf(2, QStringLiteral("pts")).toInt(), 3);
    EXPECT_EQ(logstore::waitingContacts(logPath_), 0);
    // A contact whose write went through while its removal from the waiting
    // file did not is not written twice.
    logstore::keepWaiting(logPath_, host.entry);
    written.clear();
    logstore::writeWaiting(logPath_, written);
    EXPECT_TRUE(written.isEmpty());
    EXPECT_EQ(numbers(), (QList<int>{1, 2}));
    EXPECT_EQ(logstore::waitingContacts(logPath_), 0);
}

// A server that stops answering in the middle of a session (every process
// of it stopped): the statement under way and every later one end with "not
// answering" once the bound has passed, a new connection too, and a save
// keeps the entry waiting for the server instead of freezing.
TEST_P(RecordStoreTest, AServerThatStopsAnsweringIsReportedInsteadOfWaitedFor)
{
    if (!server())
        GTEST_SKIP() << "server logs only";
    qvktest::PgTestServer* pg = qvktest::PgTestServer::instance(nullptr);
    Database db(logPath_);
    db.execute(QStringLiteral("INSERT INTO LOG (NR, Call) VALUES (1, 'K1AA')"));
    qvktest::PausedServer paused(*pg, 1000);
    ASSERT_TRUE(paused.paused());
    auto notAnswering = [](const std::function<void()>& work) {
        try {
            work();
        } catch (const platform::RuntimeError& e) {
            return e.number() == platform::dberr::DiskOrNetwork && e.description().contains(QLatin1String("is not answering"));
        }
        return false;
    };
    EXPECT_TRUE(notAnswering([&] { db.execute(QStringLiteral("INSERT INTO LOG (NR, Call) VALUES (2, 'K2BB')")); }));
    EXPECT_TRUE(notAnswering([&] { db.execute(QStringLiteral("SELECT count(*) FROM LOG")); })) << "the same connection";
    EXPECT_TRUE(notAnswering([&] { Database(logPath_).execute(QStringLiteral("SELECT count(*) FROM LOG")); }))
        << "a new connection";

    ui::ScriptedDialogs dialogs;
    const SaveResult r = logstore::saveContact(request(), host);
    EXPECT_EQ(r.end, SaveResult::End::Waiting);
    EXPECT_TRUE(r.errorDescription.contains(QLatin1String("is not answering"))) << r.errorDescription.toStdString();
    EXPECT_EQ(dialogs.prompts(), QStringList());
    EXPECT_EQ(logstore::waitingContacts(logPath_), 1);

    // The server answers again. (The statement cut off first may yet have
    // been carried out once the server went on: the program cannot know.)
    pg->resume();
    EXPECT_TRUE(numbers().contains(1));
}

// A new contact relayed by another station while the log server is down
// waits for it as one typed here does, and is written, once, when it answers.
TEST_P(RecordStoreTest, AContactRelayedWhileTheServerIsDownWaitsLikeOneTypedHere)
{
    if (!server())
        GTEST_SKIP() << "server logs only";
    qvktest::PgTestServer* pg = qvktest::PgTestServer::instance(nullptr);
    addContact(1);
    host.received = {{QStringLiteral("Call"), QStringLiteral("G4ABC")},
                     {QStringLiteral("Freq"), QStringLiteral("14025.00")},
                     {QStringLiteral("Operator"), QStringLiteral("K2XYZ")}};
    logstore::SaveRequest r = request(true);
    r.kind = logstore::SaveKind::ReceivedNew;
    ui::ScriptedDialogs dialogs;
    {
        qvktest::StoppedServer down(*pg);
        ASSERT_TRUE(down.stopped());
        const SaveResult saved = logstore::saveContact(r, host);
        EXPECT_EQ(saved.end, SaveResult::End::Waiting);
        EXPECT_EQ(dialogs.prompts(), QStringList());
        EXPECT_EQ(logstore::waitingContacts(logPath_), 1);
        ASSERT_TRUE(down.start());
    }
    platform::Database::closeAllConnections();
    QList<logstore::WrittenContact> written;
    logstore::writeWaiting(logPath_, written);
    ASSERT_EQ(written.size(), 1);
    EXPECT_EQ(numbers(), (QList<int>{1, 2}));
    EXPECT_EQ(fieldOf(2, QStringLiteral("Call")).toString(), QStringLiteral("G4ABC"));
    EXPECT_EQ(fieldOf(2, QStringLiteral("Operator")).toString(), QStringLiteral("K2XYZ"));
    EXPECT_EQ(logstore::waitingContacts(logPath_), 0);

    // A received record whose write went through while its removal from the
    // waiting file did not: applied again, it writes its values into the
    // record it names, and adds none.
    host.received.append({QStringLiteral("hisRST"), QStringLiteral("579")});
    logstore::keepWaitingReceived(logPath_, host.received, {});
    written.clear();
    logstore::writeWaiting(logPath_, written);
    ASSERT_EQ(written.size(), 1);
    EXPECT_EQ(written[0].change, logstore::WrittenContact::Change::Edited);
    EXPECT_EQ(numbers(), (QList<int>{1, 2}));
    EXPECT_EQ(fieldOf(2, QStringLiteral("hisRST")).toString(), QStringLiteral("579"));

    // A waiting deletion takes the first record it names (its frequency by
    // its number), and only that one of two alike.
    Database(logPath_).execute(
        QStringLiteral("INSERT INTO log (NR, Call, Freq, Operator) VALUES (3, 'G4ABC', '14025.00', 'K2XYZ')"));
    logstore::keepWaitingDeletion(logPath_, QStringLiteral("G4ABC"), QStringLiteral("14025"), QStringLiteral("K2XYZ"));
    EXPECT_EQ(logstore::waitingDeletions(logPath_), 1);
    EXPECT_EQ(logstore::waitingContacts(logPath_), 0);
    written.clear();
    logstore::writeWaiting(logPath_, written);
    ASSERT_EQ(written.size(), 1);
    EXPECT_EQ(written[0].change, logstore::WrittenContact::Change::Deleted);
    EXPECT_EQ(numbers(), (QList<int>{1, 3}));
    EXPECT_FALSE(QFile::exists(logstore::waitingLogPath(logPath_)));
}

TEST_P(RecordStoreTest, ClickOnTheLockNoticeEndsTheRetries)
{
    auto other = holdLock();
    host.onWait = [](int) { SaveStopRequested = -1; };
    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbOK);
    const SaveResult r = logstore::saveContact(request(true), host);
    other->Rollback();
    EXPECT_EQ(r.end, SaveResult::End::Failed);
    EXPECT_EQ(host.waits.size(), 1u);
    ASSERT_EQ(dialogs.prompts().size(), 1);
    EXPECT_TRUE(dialogs.prompts()[0].startsWith(QStringLiteral(" 3260 ")));
    EXPECT_EQ(SaveStopRequested, 0);
}

TEST_P(RecordStoreTest, LockDuringRecalculationIsListedOnceInTheErrorFile)
{
    addContact(1);
    addContact(2);
    writeFile(QStringLiteral("REDOPOINTS.ERR"), "from an earlier pass\r\n");
    host.recalc = {{QStringLiteral("pts"), 7}};
    QString list;
    int16_t lines = 0;
    logstore::SaveRequest r = request();
    r.recalcRunning = true;
    r.recalcErrorList = &list;
    r.recalcErrorCount = &lines;
    auto other = holdLock();
    for (const char* nr : {"2", "2", "1"}) {
        r.recalcNr = QString::fromLatin1(nr);
        EXPECT_EQ(logstore::saveContact(r, host).end, SaveResult::End::GaveUp);
    }
    other->Rollback();
    EXPECT_EQ(list, QStringLiteral("@2^@1^"));
    EXPECT_EQ(lines, 2);
    EXPECT_EQ(readFile(QStringLiteral("REDOPOINTS.ERR")),
              QByteArray("2 DL1ABC record locked. unable to update\r\n1 DL1ABC record locked. unable to update\r\n"));
}

TEST_P(RecordStoreTest, JournalFailureWarnsAndStillStoresTheContact)
{
    QDir().mkdir(QStringLiteral("KeyStroke.log"));
    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbOK);
    const SaveResult r = logstore::saveContact(request(), host);
    EXPECT_EQ(r.end, SaveResult::End::Stored);
    EXPECT_EQ(numbers(), QList<int>{1});
    ASSERT_EQ(dialogs.prompts().size(), 1);
    EXPECT_TRUE(dialogs.prompts()[0].contains(QStringLiteral("KeyStroke.log could not be written")));
}

TEST(RecordStore, LockOwnerIsTakenFromTheEnginesMessage)
{
    EXPECT_EQ(logstore::lockOwnerFrom(QStringLiteral("Couldn't save; currently locked by user 'Admin' on machine 'PC2'.")),
              QStringLiteral("'PC2'."));
    EXPECT_EQ(logstore::lockOwnerFrom(QStringLiteral("Record is deleted.")), QString());
}

TEST(RecordStore, RescueLinesFollowTheLogTable)
{
    const QStringList lines = logstore::rescueLines(
        {{QStringLiteral("CALL"), QStringLiteral("DL1ABC")},
         {QStringLiteral("Date"), QDate(2024, 3, 7)},
         {QStringLiteral("pts"), 2.5},
         {QStringLiteral("dupe"), QStringLiteral("True")},
         {QStringLiteral("name"), QString()}},
        12);
    const auto fields = logdb::logTable().fields;
    ASSERT_EQ(lines.size(), fields.size());
    auto at = [&](const char* name) {
        for (int i = 0; i < fields.size(); ++i)
            if (fields[i].name == QLatin1String(name))
                return lines[i];
        return QStringLiteral("<none>");
    };
    EXPECT_EQ(at("NR"), QStringLiteral("12"));
    EXPECT_EQ(at("Call"), QStringLiteral("DL1ABC"));
    EXPECT_EQ(at("name"), QString());
    EXPECT_EQ(at("Date"), QStringLiteral("03/07/2024"));
    EXPECT_EQ(at("pts"), QStringLiteral("2.5"));
    EXPECT_EQ(at("dupe"), QStringLiteral("True"));
    EXPECT_EQ(at("invalid"), QStringLiteral("False"));
    EXPECT_EQ(at("Grid"), QStringLiteral(" ")); // never written: Null
}

// The main window's own record write.
class FakeNewRecordHost : public logstore::NewRecordHost
{
public:
    FieldWrites writes{{QStringLiteral("Call"), QStringLiteral("K1ABC")},
                       {QStringLiteral("Antenna"), QStringLiteral("DIPOLE"), true},
                       {QStringLiteral("Band"), QStringLiteral("20")}};
    QStringList lockWaits;
    std::vector<double> waits;
    std::function<void(int)> onWait;
    FieldWrites fields() override { return writes; }
    void showLockWait(const QString& text) override { lockWaits << text; }
    void waitWithEvents(double seconds) override
    {
        waits.push_back(seconds);
        if (onWait)
            onWait(int(waits.size()));
    }
};

// The number follows the highest the log holds (a deleted contact leaves
// its number unused, a new log starts at 1); a serial announced is taken
// while no contact carries it; "Total Contacts" counts the contacts.
TEST_P(RecordStoreTest, DailyLogRecordTakesTheNextNumber)
{
    struct Case
    {
        bool shared;
        QList<int> existing;
        double reserved;
        double nr;
        int contacts;
    };
    const Case cases[] = {
        {false, {}, 0, 1, 1},           {false, {1, 2, 4}, 0, 5, 4},    {false, {}, 57, 57, 1},
        {false, {60}, 57, 61, 2},       {true, {113, 120}, 0, 121, 3}, {true, {}, 0, 1, 1},
    };
    FakeNewRecordHost h;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nr);
        Database(logPath_).execute(QStringLiteral("DELETE FROM LOG"));
        for (int nr : c.existing)
            addContact(nr);
        ReservedSerial = c.reserved;
        const auto r = logstore::writeNewRecord(logPath_, c.shared, h);
        ASSERT_EQ(r.end, logstore::NewRecordResult::End::Stored);
        EXPECT_EQ(r.nr, c.nr);
        EXPECT_EQ(r.countText, QString::number(c.contacts));
        EXPECT_EQ(ReservedSerial, 0);
        EXPECT_EQ(fieldOf(int(c.nr), QStringLiteral("Antenna")).toString(), QStringLiteral("DIPOLE"));
    }
    EXPECT_EQ(WriteFailed, 0);
}

TEST_P(RecordStoreTest, DailyLogRecordRetriesALockFourTimes)
{
    FakeNewRecordHost h;
    auto other = holdLock();
    ui::ScriptedDialogs dialogs;
    for (int i = 0; i < 5; ++i)
        dialogs.answer(ui::vbOK);
    auto r = logstore::writeNewRecord(logPath_, true, h);
    EXPECT_EQ(r.end, logstore::NewRecordResult::End::LockGaveUp);
    EXPECT_EQ(h.waits, std::vector<double>(4, 0.5));
    EXPECT_EQ(WriteFailed, -1);
    // The lock message names this machine: the wait window shows it.
    ASSERT_EQ(h.lockWaits.size(), 4);
    EXPECT_TRUE(h.lockWaits[0].startsWith(QStringLiteral("Locked by '")));
    EXPECT_EQ(dialogs.prompts().last(), QStringLiteral("Could not resolve a record lock conflict with another user. Wait "
                                                       "a second or two and click the save button on the input screen"));

    // Released after the second wait: the record is written.
    WriteFailed = 0;
    h.waits.clear();
    h.onWait = [&](int n) {
        if (n == 2)
            other->Rollback();
    };
    r = logstore::writeNewRecord(logPath_, true, h);
    EXPECT_EQ(r.end, logstore::NewRecordResult::End::Stored);
    EXPECT_EQ(numbers(), QList<int>{1});
    EXPECT_EQ(WriteFailed, 0);
}

TEST_P(RecordStoreTest, DailyLogRecordReportsOtherErrors)
{
    FakeNewRecordHost h;
    h.writes << logstore::FieldWrite{QStringLiteral("pts"), QStringLiteral("many")};
    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbOK);
    const auto r = logstore::writeNewRecord(logPath_, false, h);
    EXPECT_EQ(r.end, logstore::NewRecordResult::End::Failed);
    EXPECT_EQ(WriteFailed, -1);
    EXPECT_TRUE(dialogs.prompts().value(0).startsWith(QStringLiteral("Error 250-3421 ")));
    EXPECT_TRUE(numbers().isEmpty());
    EXPECT_TRUE(h.waits.empty());
}

} // namespace
