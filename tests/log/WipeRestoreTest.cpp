// "Wipe Log" and "Restore Last Deleted Record": which records go, the score
// reset, and the record rebuilt from the deletion's copy.
#include "WholeLogTestSupport.h"

#include "contest/definitions/ContestState.h"
#include "contest/scoring/ScoringState.h"
#include "log/RecordStore.h"
#include "log/WipeRestore.h"
#include "platform/Errors.h"

#include <QFile>

using wholelogtest::WholeLogTest;

namespace {

class WipeRestoreTest : public WholeLogTest
{
protected:
    // The copy the record deletion writes of a record with these fields.
    void writeBackup(const logstore::FieldWrites& fields, double nr, int keepLines = -1)
    {
        QStringList lines = logstore::rescueLines(fields, nr);
        if (keepLines >= 0)
            lines = lines.mid(0, keepLines);
        writeFile(QStringLiteral("LastDeletedRec.txt"), (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
    }
};

}  // namespace

TEST_F(WipeRestoreTest, WipeKeepsOnlyRecordsWithoutACallAndZeroesTheScore)
{
    add(1, QStringLiteral("K1AAA"));
    add(2, QVariant());
    add(3, QStringLiteral(""));
    add(4, QStringLiteral("DL1ABC"));
    NoMult = kTrue;
    WorkedMults = QStringLiteral("@20CWK^");
    WorkedPrefixes = QStringLiteral("@K1^");
    k->TotalScore->setCaption(QStringLiteral(" 120"));
    k->CCount->setText(QStringLiteral("4"));

    dialogs.answers = {ui::vbNo};
    k->WipeL_Click();
    EXPECT_EQ(calls().size(), 4);
    EXPECT_EQ(k->TotalScore->text(), QLatin1String(" 120"));
    EXPECT_EQ(WorkedMults, QLatin1String("@20CWK^"));

    dialogs.answers = {ui::vbYes};
    k->WipeL_Click();
    EXPECT_EQ(calls(), (QStringList{QStringLiteral("<null>"), QString()}));
    EXPECT_EQ(k->TotalScore->text(), QLatin1String(" 0"));
    EXPECT_EQ(k->TotalMult->text(), QLatin1String(" 1"));
    EXPECT_TRUE(k->CCount->text().isEmpty());
    EXPECT_TRUE(WorkedMults.isEmpty());
    EXPECT_TRUE(WorkedPrefixes.isEmpty());
    EXPECT_EQ(MessageText, QLatin1String("Done"));
    EXPECT_EQ(dialogs.prompts.last(), QLatin1String("Done"));
    EXPECT_EQ(RescanRunning, 0);
}

TEST_F(WipeRestoreTest, RestoreWithoutACopyAsksWithAnEmptySummaryAndCannotRestore)
{
    dialogs.answers = {ui::vbYes};
    k->ResLast_Click();
    ASSERT_EQ(dialogs.prompts.size(), 2);
    EXPECT_EQ(dialogs.prompts[0], QStringLiteral("\rAre you sure you want to restore this record. "));
    EXPECT_EQ(dialogs.prompts[1], QLatin1String("Can not restore the record."));
    EXPECT_TRUE(calls().isEmpty());
}

TEST_F(WipeRestoreTest, RestoreBringsTheDeletedRecordBackWithNullsAsBlankOrZero)
{
    writeBackup({{QStringLiteral("Call"), QStringLiteral("K1AAA")},
                 {QStringLiteral("name"), QStringLiteral("HIRAM")},
                 {QStringLiteral("Date"), QDate(2026, 12, 1)},
                 {QStringLiteral("Time"), QStringLiteral("12:34")},
                 {QStringLiteral("Freq"), QStringLiteral("14025")},
                 {QStringLiteral("Band"), QStringLiteral("20")},
                 {QStringLiteral("mode"), QStringLiteral("CW")},
                 {QStringLiteral("pts"), 3},
                 {QStringLiteral("Multiplier"), QVariant()},
                 {QStringLiteral("QTH"), QVariant()},
                 {QStringLiteral("dupe"), true}},
                7);
    dialogs.answers = {ui::vbNo};
    k->ResLast_Click();
    ASSERT_EQ(dialogs.prompts.size(), 1);
    EXPECT_EQ(dialogs.prompts[0], QStringLiteral("Call: K1AAA\rName: HIRAM\rQTH:  \rDaTE: 12/01/2026\rTime: 12:34\r"
                                                 "Freq: 14025\rBand: 20\rMode: CW\r\r"
                                                 "Are you sure you want to restore this record. "));
    EXPECT_TRUE(calls().isEmpty());

    dialogs.answers = {ui::vbYes};
    k->ResLast_Click();
    EXPECT_EQ(dialogs.prompts.last(), QLatin1String("Record Restored"));
    platform::Database db(QStringLiteral("TEST.LG"));
    platform::Recordset rs = db.openDynaset(QStringLiteral("SELECT * FROM LOG"));
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.field(QStringLiteral("NR")).toInt(), 7);
    EXPECT_EQ(rs.field(QStringLiteral("Call")).toString(), QLatin1String("K1AAA"));
    EXPECT_EQ(rs.field(QStringLiteral("QTH")).toString(), QLatin1String(" "));
    EXPECT_EQ(rs.field(QStringLiteral("Multiplier")).toInt(), 0);
    EXPECT_DOUBLE_EQ(rs.field(QStringLiteral("pts")).toDouble(), 3);
    EXPECT_TRUE(rs.field(QStringLiteral("dupe")).toBool());
    EXPECT_EQ(rs.field(QStringLiteral("Date")).toDate(), QDate(2026, 12, 1));
    rs.MoveNext();
    EXPECT_TRUE(rs.eof());
    // The copy stays, so the same record can come back again.
    EXPECT_TRUE(exists(QStringLiteral("LastDeletedRec.txt")));
}

TEST_F(WipeRestoreTest, ARescuedRecordKeepsItsLineBreaksAndBackslashes)
{
    writeBackup({{QStringLiteral("Call"), QStringLiteral("K1AAA")},
                 {QStringLiteral("name"), QStringLiteral("C:\\rigs\\new")},
                 {QStringLiteral("memo"), QStringLiteral("first line\r\nsecond line")},
                 {QStringLiteral("mode"), QStringLiteral("CW")}},
                8);
    dialogs.answers = {ui::vbYes};
    k->ResLast_Click();
    EXPECT_TRUE(dialogs.prompts[0].startsWith(QStringLiteral("Call: K1AAA\rName: C:\\rigs\\new\r")));
    EXPECT_EQ(dialogs.prompts.last(), QLatin1String("Record Restored"));
    platform::Database db(QStringLiteral("TEST.LG"));
    platform::Recordset rs = db.openDynaset(QStringLiteral("SELECT * FROM LOG"));
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.field(QStringLiteral("name")).toString(), QStringLiteral("C:\\rigs\\new"));
    EXPECT_EQ(rs.field(QStringLiteral("memo")).toString(), QStringLiteral("first line\r\nsecond line"));
    EXPECT_EQ(rs.field(QStringLiteral("mode")).toString(), QStringLiteral("CW"));
}

TEST_F(WipeRestoreTest, ShortCopyShowsItsSummaryAndAddsNothing)
{
    // Twenty lines reach the mode but not the frequency.
    writeBackup({{QStringLiteral("Call"), QStringLiteral("K1AAA")}, {QStringLiteral("Freq"), QStringLiteral("7010")},
                 {QStringLiteral("mode"), QStringLiteral("CW")}},
                3, 20);
    dialogs.answers = {ui::vbYes};
    k->ResLast_Click();
    ASSERT_EQ(dialogs.prompts.size(), 2);
    EXPECT_TRUE(dialogs.prompts[0].startsWith(QStringLiteral("Call: K1AAA\r")));
    EXPECT_TRUE(dialogs.prompts[0].contains(QStringLiteral("Mode: CW\r")));
    EXPECT_FALSE(dialogs.prompts[0].contains(QStringLiteral("Freq:")));
    EXPECT_EQ(dialogs.prompts[1], QLatin1String("Error loading record Input past end of file"));
    EXPECT_TRUE(calls().isEmpty());
}

TEST_F(WipeRestoreTest, ACopyWrittenBeforeTheLaterFieldsIsRestored)
{
    // An older version's copy ends with the field before Count: the record
    // comes back whole and the later fields keep their defaults.
    writeBackup({{QStringLiteral("Call"), QStringLiteral("K1AAA")}, {QStringLiteral("Freq"), QStringLiteral("7010")},
                 {QStringLiteral("mode"), QStringLiteral("CW")}, {QStringLiteral("Count"), QStringLiteral("123")}},
                3, int(wiperestore::oldestBackupLines()));
    dialogs.answers = {ui::vbYes};
    k->ResLast_Click();
    EXPECT_EQ(dialogs.prompts.last(), QLatin1String("Record Restored"));
    platform::Database db(QStringLiteral("TEST.LG"));
    platform::Recordset rs = db.openDynaset(QStringLiteral("SELECT * FROM LOG"));
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.field(QStringLiteral("Call")).toString(), QStringLiteral("K1AAA"));
    EXPECT_EQ(rs.field(QStringLiteral("Freq")).toString(), QStringLiteral("7010"));
    EXPECT_TRUE(rs.field(QStringLiteral("Count")).isNull());
    EXPECT_TRUE(rs.field(QStringLiteral("LotwRcvd")).isNull());
}
