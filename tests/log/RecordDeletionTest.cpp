// Deleting one contact: its backup copy (every field, Null kept as Null),
// the check against the number the grid shows, and the network message.
#include "TestSupport.h"

#include "log/LogDatabase.h"
#include "log/RecordDeletion.h"
#include "log/WipeRestore.h"
#include "platform/Errors.h"
#include "platform/Files.h"

#include <QDate>
#include <QFile>
#include <gtest/gtest.h>

using platform::Database;
using platform::FieldType;

namespace {

class RecordingNetwork : public logstore::DeletionHost
{
public:
    bool ready = true;
    QStringList sent;
    bool networkReady() override { return ready; }
    void sendNetwork(const QString& text) override { sent << text; }
};

class RecordDeletionTest : public qvktest::ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        savedTimeout_ = Database::defaultBusyTimeout();
        Database::setDefaultBusyTimeout(1);
        logdb::createLog(QStringLiteral("TEST.LG"));
        Database db(QStringLiteral("TEST.LG"));
        // Record 12: every kind of field filled, field 18 (power) included,
        // a memo of two lines and a name with a backslash.
        db.execute(QStringLiteral("INSERT INTO LOG (NR, Call, name, memo, Date, Time, power, Operator, invalid, Freq, "
                                  "pts, Multiplier) VALUES (12, 'DL1ABC', 'Hans\\Peter', ?, ?, '10:00', '100', "
                                  "' W1XYZ ', ?, '14025', 2.5, 1)"),
                   {QStringLiteral("first line\r\nsecond line"), QDate(2024, 3, 7), true});
        // Record 13: the rest left Null (no operator, no frequency).
        db.execute(QStringLiteral("INSERT INTO LOG (NR, Call) VALUES (13, 'G4XYZ')"));
    }
    void TearDown() override
    {
        Database::setDefaultBusyTimeout(savedTimeout_);
        ProgramFolderTest::TearDown();
    }

    // The log view standing on the record of that number.
    struct View
    {
        Database db;
        platform::Recordset rs;
    };
    View viewAt(int nr)
    {
        View v{Database(QStringLiteral("TEST.LG")), {}};
        v.rs = v.db.openDynaset(QStringLiteral("SELECT * FROM log ORDER BY NR"));
        v.rs.FindFirst(QStringLiteral("NR = ?"), {nr});
        return v;
    }
    int count(int nr)
    {
        Database db(QStringLiteral("TEST.LG"));
        return db.openDynaset(QStringLiteral("SELECT count(*) FROM log WHERE NR = ?"), {nr}).field(0).toInt();
    }
    QStringList backupFile()
    {
        QStringList lines;
        EXPECT_TRUE(platform::readLines(QStringLiteral("LastDeletedRec.txt"), lines));
        return lines;
    }
    int place(const char* field)
    {
        const auto fields = logdb::logTable().fields;
        for (qsizetype i = 0; i < fields.size(); ++i)
            if (fields.at(i).name.compare(QLatin1String(field), Qt::CaseInsensitive) == 0)
                return int(i);
        ADD_FAILURE() << field;
        return -1;
    }

    int savedTimeout_ = 0;
};

TEST(RecordDeletionLines, EveryValueComesBackAsItWasStored)
{
    struct Case
    {
        QVariant value;
        FieldType type;
        const char* line;
    };
    const Case cases[] = {
        {QVariant(), FieldType::Text, "\\N"},
        {QVariant(), FieldType::Long, "\\N"},
        {QVariant(), FieldType::DateTime, "\\N"},
        {QVariant(), FieldType::Boolean, "\\N"},
        {QStringLiteral(" "), FieldType::Text, " "}, // a blank is a blank, not Null
        {QString(), FieldType::Text, ""},
        {QStringLiteral("\\N"), FieldType::Text, "\\\\N"}, // text that looks like the marker
        {QStringLiteral("a\\b"), FieldType::Memo, "a\\\\b"},
        {QStringLiteral("one\r\ntwo\nthree"), FieldType::Memo, "one\\r\\ntwo\\nthree"},
        {true, FieldType::Boolean, "True"},
        {false, FieldType::Boolean, "False"},
        {QDate(2024, 3, 7), FieldType::DateTime, "03/07/2024"},
        {2.5, FieldType::Double, "2.5"},
        {0, FieldType::Long, "0"},
        {-3, FieldType::Integer, "-3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const QString line = logstore::backupLine(c.value, c.type);
        EXPECT_EQ(line, QString::fromLatin1(c.line));
        EXPECT_FALSE(line.contains(u'\r') || line.contains(u'\n'));
        const QVariant back = logstore::backupValue(line, c.type);
        EXPECT_EQ(back.isNull(), c.value.isNull());
        if (c.value.isNull())
            continue;
        switch (c.type) {
        case FieldType::Boolean: EXPECT_EQ(back.toBool(), c.value.toBool()); break;
        case FieldType::DateTime: EXPECT_EQ(back.toDate(), c.value.toDate()); break;
        case FieldType::Double:
        case FieldType::Long:
        case FieldType::Integer: EXPECT_EQ(back.toDouble(), c.value.toDouble()); break;
        default: EXPECT_EQ(back.toString(), c.value.toString()); break;
        }
    }
}

TEST(RecordDeletionLines, AFileOfTheOlderFormReadsBack)
{
    // Null written as a single blank, and a backslash of no escape.
    EXPECT_EQ(logstore::backupValue(QStringLiteral(" "), FieldType::Text).toString(), QStringLiteral(" "));
    EXPECT_EQ(logstore::backupValue(QStringLiteral(" "), FieldType::Long).toDouble(), 0);
    EXPECT_EQ(logstore::backupValue(QStringLiteral("C:\\LOG"), FieldType::Text).toString(), QStringLiteral("C:\\LOG"));
    // A short file: the missing fields are Null.
    const QVariantList values = logstore::readDeletionBackup({QStringLiteral("7"), QStringLiteral("DL1ABC")});
    ASSERT_EQ(values.size(), logdb::logTable().fields.size());
    EXPECT_EQ(values.at(0).toDouble(), 7);
    EXPECT_EQ(values.at(1).toString(), QStringLiteral("DL1ABC"));
    EXPECT_TRUE(values.at(2).isNull());
}

TEST(RecordDeletionLines, TheNetworkMessageNeedsCallFrequencyAndOperator)
{
    struct Case
    {
        QVariant call, freq, op;
        const char* message;
    };
    const Case cases[] = {
        {QStringLiteral("DL1ABC"), QStringLiteral("14025"), QStringLiteral(" W1XYZ "),
         "//DELETE://CALL:DL1ABC^//FREQ:14025^//OPERATOR:W1XYZ^;"},
        {QStringLiteral("DL1ABC"), QStringLiteral("14025"), QStringLiteral(""),
         "//DELETE://CALL:DL1ABC^//FREQ:14025^//OPERATOR:^;"},
        {QVariant(), QStringLiteral("14025"), QStringLiteral("W1XYZ"), ""},
        {QStringLiteral("DL1ABC"), QVariant(), QStringLiteral("W1XYZ"), ""},
        {QStringLiteral("DL1ABC"), QStringLiteral("14025"), QVariant(), ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(logstore::deleteMessage(c.call, c.freq, c.op), QString::fromLatin1(c.message));
}

TEST_F(RecordDeletionTest, TheBackupKeepsEveryFieldAndTheStationsAreToldAfterTheDeletion)
{
    RecordingNetwork net;
    View v = viewAt(12);
    const auto r = logstore::deleteShownRecord(v.rs, QStringLiteral("12"), QStringLiteral("LastDeletedRec.txt"), net);
    EXPECT_EQ(r.end, logstore::DeletionResult::End::Deleted);
    EXPECT_TRUE(r.backupWritten);
    EXPECT_EQ(count(12), 0);
    EXPECT_EQ(count(13), 1);
    EXPECT_EQ(net.sent, QStringList{QStringLiteral("//DELETE://CALL:DL1ABC^//FREQ:14025^//OPERATOR:W1XYZ^;")});

    const QStringList lines = backupFile();
    ASSERT_EQ(lines.size(), logdb::logTable().fields.size());
    EXPECT_EQ(place("power"), 18);
    EXPECT_EQ(lines.at(18), QStringLiteral("100"));
    EXPECT_EQ(lines.at(place("memo")), QStringLiteral("first line\\r\\nsecond line"));
    EXPECT_EQ(lines.at(place("Address")), QStringLiteral("\\N"));

    // Read back, the record is the one deleted, Null fields as Null.
    const QVariantList values = logstore::readDeletionBackup(lines);
    EXPECT_EQ(values.at(place("NR")).toDouble(), 12);
    EXPECT_EQ(values.at(place("name")).toString(), QStringLiteral("Hans\\Peter"));
    EXPECT_EQ(values.at(place("memo")).toString(), QStringLiteral("first line\r\nsecond line"));
    EXPECT_EQ(values.at(place("Date")).toDate(), QDate(2024, 3, 7));
    EXPECT_EQ(values.at(place("invalid")).toBool(), true);
    EXPECT_EQ(values.at(place("pts")).toDouble(), 2.5);
    EXPECT_EQ(values.at(place("Operator")).toString(), QStringLiteral(" W1XYZ "));
    EXPECT_TRUE(values.at(place("Address")).isNull());
}

TEST_F(RecordDeletionTest, RestoringTheCopyBringsBackTheRecordThatWasDeleted)
{
    RecordingNetwork net;
    View v = viewAt(12);
    ASSERT_EQ(logstore::deleteShownRecord(v.rs, QStringLiteral("12"), QStringLiteral("LastDeletedRec.txt"), net).end,
              logstore::DeletionResult::End::Deleted);
    v.rs.Close();
    const QStringList lines = wiperestore::readBackup();
    // The question shows the texts as they were stored, a Null as nothing.
    EXPECT_TRUE(wiperestore::restoreQuestion(lines).startsWith(
        QStringLiteral("Call: DL1ABC\rName: Hans\\Peter\rQTH: \rDaTE: 03/07/2024\r")));
    wiperestore::restoreRecord(QStringLiteral("TEST.LG"), lines);

    View back = viewAt(12);
    ASSERT_FALSE(back.rs.noMatch());
    EXPECT_EQ(back.rs.field(QStringLiteral("name")).toString(), QStringLiteral("Hans\\Peter"));
    EXPECT_EQ(back.rs.field(QStringLiteral("memo")).toString(), QStringLiteral("first line\r\nsecond line"));
    EXPECT_EQ(back.rs.field(QStringLiteral("Operator")).toString(), QStringLiteral(" W1XYZ "));
    EXPECT_TRUE(back.rs.field(QStringLiteral("Address")).isNull());
    EXPECT_TRUE(back.rs.field(QStringLiteral("QTH")).isNull());
    EXPECT_EQ(back.rs.field(QStringLiteral("Date")).toDate(), QDate(2024, 3, 7));
    EXPECT_DOUBLE_EQ(back.rs.field(QStringLiteral("pts")).toDouble(), 2.5);
}

TEST_F(RecordDeletionTest, ANumberMismatchLeavesRecordBackupAndNetworkAlone)
{
    writeFile(QStringLiteral("LastDeletedRec.txt"), "earlier\r\n");
    RecordingNetwork net;
    View v = viewAt(13);
    // The grid shows 12 while the current record is 13.
    const auto r = logstore::deleteShownRecord(v.rs, QStringLiteral("12"), QStringLiteral("LastDeletedRec.txt"), net);
    EXPECT_EQ(r.end, logstore::DeletionResult::End::NumberMismatch);
    EXPECT_FALSE(r.backupWritten);
    EXPECT_EQ(count(12), 1);
    EXPECT_EQ(count(13), 1);
    EXPECT_TRUE(net.sent.isEmpty());
    EXPECT_EQ(backupFile(), QStringList{QStringLiteral("earlier")});

    // A grid number that is no number reads as 0, which no record has.
    EXPECT_EQ(logstore::deleteShownRecord(v.rs, QStringLiteral("x"), QStringLiteral("LastDeletedRec.txt"), net).end,
              logstore::DeletionResult::End::NumberMismatch);
}

TEST_F(RecordDeletionTest, TheStationsAreToldOnlyOfADeletionTheyCanRepeat)
{
    struct Case
    {
        int nr;
        bool networkUp;
        bool told;
    };
    const Case cases[] = {
        {12, false, false}, // the link is down
        {13, true, false},  // no operator and no frequency: no message
    };
    for (const Case& c : cases) {
        RecordingNetwork net;
        net.ready = c.networkUp;
        View v = viewAt(c.nr);
        const auto r =
            logstore::deleteShownRecord(v.rs, QString::number(c.nr), QStringLiteral("LastDeletedRec.txt"), net);
        EXPECT_EQ(r.end, logstore::DeletionResult::End::Deleted);
        EXPECT_EQ(count(c.nr), 0);
        EXPECT_EQ(r.told, c.told);
        EXPECT_EQ(net.sent.isEmpty(), !c.told);
    }
    // Record 13's backup: its Null fields are Null markers.
    const QStringList lines = backupFile();
    EXPECT_EQ(lines.at(place("Call")), QStringLiteral("G4XYZ"));
    EXPECT_EQ(lines.at(place("Freq")), QStringLiteral("\\N"));
    EXPECT_EQ(lines.at(place("power")), QStringLiteral("\\N"));
}

TEST_F(RecordDeletionTest, ALockedRecordStaysAndNobodyIsTold)
{
    RecordingNetwork net;
    View v = viewAt(12);
    Database other(QStringLiteral("TEST.LG"));
    other.BeginTrans(); // another station holds the log's write lock
    const auto r = logstore::deleteShownRecord(v.rs, QStringLiteral("12"), QStringLiteral("LastDeletedRec.txt"), net);
    other.Rollback();
    EXPECT_EQ(r.end, logstore::DeletionResult::End::Failed);
    EXPECT_EQ(count(12), 1);
    EXPECT_TRUE(net.sent.isEmpty());
}

} // namespace
