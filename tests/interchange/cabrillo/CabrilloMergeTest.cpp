// The Cabrillo merger: merges of two and three logs read back by the
// independent Cabrillo 3.0 checker, the date and time order, the reports of
// inputs without header lines or without an end, and the window's checks,
// its refusal of an output that is one of the inputs, the file chooser's
// merger purposes and the ruler.
#include "interchange/CabrilloConformance.h"
#include "core/MainWindowSupport.h"

#include "core/startup/StationSettings.h"
#include "interchange/cabrillo/CabrilloMerge.h"
#include "interchange/Directory.h"
#include "interchange/cabrillo/MergeC.h"
#include "speech/SpeechState.h"
#include "ui/Dialogs.h"

#include <QDir>
#include <QFile>
#include <memory>

namespace {

QByteArray lines(const QList<QByteArray>& ls)
{
    QByteArray out;
    for (const QByteArray& l : ls)
        out += l + "\r\n";
    return out;
}

// A QSO line as the program writes it: date from column 15, time from 26.
QByteArray qso(const char* freq, const char* date, const char* time, const char* call)
{
    return QByteArray("QSO: ") + freq + " CW " + date + ' ' + time + " W1AW          599 5      " + call +
           "        599 14";
}

// The categories of the multi-operator entry the logs make up.
const QList<QByteArray> kCategories{"CATEGORY-OPERATOR: MULTI-OP", "CATEGORY-BAND: ALL", "CATEGORY-MODE: CW",
                                    "CATEGORY-POWER: HIGH"};

QByteArray cabrillo(const char* operators, const char* score, const QList<QByteArray>& qsos)
{
    QList<QByteArray> ls{"START-OF-LOG: 3.0", "CONTEST: CQ-WW-CW", "CALLSIGN: W1AW"};
    ls << kCategories << QByteArray("CLAIMED-SCORE: ") + score << QByteArray("OPERATORS: ") + operators
       << "CREATED-BY: QVK";
    ls << qsos << "END-OF-LOG:";
    return lines(ls);
}

class CabrilloMergeTest : public qvktest::ProgramFolderTest
{
protected:
    std::vector<QString> reports;
    cabmerge::Outcome merge(const QStringList& inputs, const cabmerge::Columns& cols = {})
    {
        return cabmerge::mergeFiles(inputs, QStringLiteral("OUT.CBR"), QStringLiteral("scndsrc.cbr"), cols,
                                    [this](const QString& t) { reports.push_back(t); });
    }
    QList<QByteArray> out() const { return readFile(QStringLiteral("OUT.CBR")).split('\n'); }
};

TEST_F(CabrilloMergeTest, TwoLogsGiveOneValidLogInTimeOrder)
{
    writeFile("A.CBR", cabrillo("K1AB", "1200", {qso("14025", "2024-01-05", "1200", "DL1AAA"),
                                                  qso("14025", "2024-01-05", "1400", "DL1CCC"),
                                                  qso(" 7010", "2024-01-06", "0100", "DL1EEE")}));
    writeFile("B.CBR", cabrillo("N2CD W3EF", "345", {qso("21025", "2024-01-05", "1300", "DL1BBB"),
                                                     qso("21025", "2024-01-05", "1400", "DL1DDD"),
                                                     qso(" 3510", "2024-01-05", "2359", "DL1XXX")}));
    ASSERT_EQ(cabrillocheck::problems(readFile("A.CBR")), QStringList());
    EXPECT_EQ(merge({"A.CBR", "B.CBR"}), cabmerge::Outcome::Done);
    EXPECT_TRUE(reports.empty());
    const QByteArray expected = lines(QList<QByteArray>{"START-OF-LOG: 3.0", "CONTEST: CQ-WW-CW", "CALLSIGN: W1AW"} +
                                      kCategories +
                                      QList<QByteArray>{"CLAIMED-SCORE: 1200", "OPERATORS: K1AB N2CD W3EF", "CREATED-BY: QVK",
                                       qso("14025", "2024-01-05", "1200", "DL1AAA"),
                                       qso("21025", "2024-01-05", "1300", "DL1BBB"),
                                       // equal date and time: A's line first
                                       qso("14025", "2024-01-05", "1400", "DL1CCC"),
                                       qso("21025", "2024-01-05", "1400", "DL1DDD"),
                                       qso(" 3510", "2024-01-05", "2359", "DL1XXX"),
                                       qso(" 7010", "2024-01-06", "0100", "DL1EEE"), "END-OF-LOG:"});
    EXPECT_EQ(readFile("OUT.CBR"), expected);
    EXPECT_EQ(cabrillocheck::problems(readFile("OUT.CBR")), QStringList());
    EXPECT_FALSE(exists("scndsrc.cbr")); // two files need no work file
}

TEST_F(CabrilloMergeTest, ThreeLogsTakeTheHeaderOfTheThirdAndKeepTheWorkFile)
{
    writeFile("A.CBR", cabrillo("K1AB", "100", {qso("14025", "2024-01-05", "1000", "DL1AAA")}));
    writeFile("B.CBR", cabrillo("N2CD", "20", {qso("14025", "2024-01-05", "1100", "DL1BBB")}));
    // The third log has its own header line and an equal time to box 1.
    QByteArray third = cabrillo("W3EF", "3", {qso(" 7010", "2024-01-05", "0900", "DL1CCC"),
                                              qso(" 7010", "2024-01-05", "1000", "DL1DDD")});
    third.replace("CREATED-BY: QVK", "CREATED-BY: QVK 3");
    writeFile("C.CBR", third);
    EXPECT_EQ(merge({"A.CBR", "B.CBR", "C.CBR"}), cabmerge::Outcome::Done);
    const QByteArray expected = lines(QList<QByteArray>{"START-OF-LOG: 3.0", "CONTEST: CQ-WW-CW", "CALLSIGN: W1AW"} +
                                      kCategories +
                                      QList<QByteArray>{"CLAIMED-SCORE: 100", "OPERATORS: W3EF K1AB N2CD", "CREATED-BY: QVK 3",
                                       qso(" 7010", "2024-01-05", "0900", "DL1CCC"),
                                       qso(" 7010", "2024-01-05", "1000", "DL1DDD"),
                                       qso("14025", "2024-01-05", "1000", "DL1AAA"),
                                       qso("14025", "2024-01-05", "1100", "DL1BBB"), "END-OF-LOG:"});
    EXPECT_EQ(readFile("OUT.CBR"), expected);
    EXPECT_EQ(cabrillocheck::problems(readFile("OUT.CBR")), QStringList());
    // The work file holds the merge of the first two.
    EXPECT_EQ(cabrillocheck::problems(readFile("scndsrc.cbr")), QStringList());
    EXPECT_TRUE(readFile("scndsrc.cbr").contains("OPERATORS: K1AB N2CD\r\n"));
    EXPECT_FALSE(readFile("scndsrc.cbr").contains("DL1CCC"));
}

// Two files of one entry (the station's log written on two of its
// computers): the merged file claims the entry's score once and names each
// operator once.
TEST_F(CabrilloMergeTest, FilesOfOneEntryClaimItsScoreOnceAndEachOperatorOnce)
{
    writeFile("A.CBR", cabrillo("K1AB N2CD", "1200", {qso("14025", "2024-01-05", "1200", "DL1AAA")}));
    writeFile("B.CBR", cabrillo("N2CD  K1AB W3EF", "1200", {qso("21025", "2024-01-05", "1300", "DL1BBB")}));
    EXPECT_EQ(merge({"A.CBR", "B.CBR"}), cabmerge::Outcome::Done);
    const QByteArray merged = readFile("OUT.CBR");
    EXPECT_TRUE(merged.contains("\r\nCLAIMED-SCORE: 1200\r\nOPERATORS: K1AB N2CD W3EF\r\n")) << merged.constData();
    EXPECT_EQ(cabrillocheck::problems(merged), QStringList());
}

TEST_F(CabrilloMergeTest, DatesCompareAsTextAndTimesAsNumbers)
{
    // Narrow lines: date in columns 1-3, time in 5-8.
    struct Case
    {
        QByteArray a, b;
        QList<QByteArray> order;
    } cases[] = {
        {"D01 1000 a", "D01 0959 b", {"D01 0959 b", "D01 1000 a"}},
        {"D01  930 a", "D01 0930 b", {"D01  930 a", "D01 0930 b"}}, // equal: A first
        {"D02 0001 a", "D01 2359 b", {"D01 2359 b", "D02 0001 a"}},
    };
    const cabmerge::Columns cols{"1", "3", "5", "4"};
    for (const Case& c : cases) {
        const QByteArray head = "CLAIMED-SCORE: 1\r\nOPERATORS: X\r\nQSO:\r\n";
        writeFile("A.CBR", head + c.a + "\r\nEND-OF-LOG:\r\n");
        writeFile("B.CBR", head + c.b + "\r\nEND-OF-LOG:\r\n");
        ASSERT_EQ(merge({"A.CBR", "B.CBR"}, cols), cabmerge::Outcome::Done);
        const QByteArray merged = readFile("OUT.CBR");
        const qsizetype first = merged.indexOf(c.order[0]);
        EXPECT_GE(first, 0) << c.a.constData();
        EXPECT_GT(merged.indexOf(c.order[1]), first) << c.a.constData();
    }
}

TEST_F(CabrilloMergeTest, ScoresAndTheEndOfTheSources)
{
    // A thousands separator stops the number; lines after END-OF-LOG: stay out.
    writeFile("A.CBR", cabrillo("K1AB", "1,200", {qso("14025", "2024-01-05", "1200", "DL1AAA")}) + "\r\n\r\n");
    writeFile("B.CBR", cabrillo("N2CD", "-5", {qso("14025", "2024-01-05", "1100", "DL1BBB")}) + "trailing\r\n");
    EXPECT_EQ(merge({"A.CBR", "B.CBR"}), cabmerge::Outcome::Done);
    const QByteArray merged = readFile("OUT.CBR");
    EXPECT_TRUE(merged.contains("CLAIMED-SCORE: 1\r\n"));
    EXPECT_TRUE(merged.endsWith("DL1AAA        599 14\r\nEND-OF-LOG:\r\n"));
    EXPECT_FALSE(merged.contains("trailing"));
}

TEST_F(CabrilloMergeTest, ReportsAndErrors)
{
    const QByteArray good = cabrillo("K1AB", "10", {qso("14025", "2024-01-05", "1200", "DL1AAA")});
    QByteArray noEnd = good;
    noEnd.replace("END-OF-LOG:\r\n", "");
    QByteArray qsoFirst = lines({"START-OF-LOG: 3.0", qso("14025", "2024-01-05", "1200", "DL1AAA"),
                                 "CLAIMED-SCORE: 5", "OPERATORS: X", "END-OF-LOG:"});
    struct Case
    {
        const char* what;
        QByteArray a, b;
        cabmerge::Columns cols;
        cabmerge::Outcome outcome;
        QString report;
        QByteArray outputEnd;
    } cases[] = {
        {"date position 0", good, good, {"0", "10", "26", "4"}, cabmerge::Outcome::Failed, {}, "CREATED-BY: QVK\r\n"},
        {"no number", good, good, {"x", "10", "26", "4"}, cabmerge::Outcome::Failed, {}, "CREATED-BY: QVK\r\n"},
        {"negative length", good, good, {"15", "-1", "26", "4"}, cabmerge::Outcome::Failed, {}, "CREATED-BY: QVK\r\n"},
        {"B without END-OF-LOG:", good, noEnd, {}, cabmerge::Outcome::Failed, {}, "DL1AAA        599 14\r\n"},
        {"QSO: before the score", qsoFirst, good, {}, cabmerge::Outcome::Done,
         QStringLiteral("CLAIMED-SCORE: Not in both files."), "DL1AAA        599 14\r\n"},
    };
    for (const Case& c : cases) {
        reports.clear();
        writeFile("A.CBR", c.a);
        writeFile("B.CBR", c.b);
        EXPECT_EQ(merge({"A.CBR", "B.CBR"}, c.cols), c.outcome) << c.what;
        EXPECT_EQ(reports, c.report.isEmpty() ? std::vector<QString>{} : std::vector<QString>{c.report}) << c.what;
        EXPECT_TRUE(readFile("OUT.CBR").endsWith(c.outputEnd)) << c.what << readFile("OUT.CBR").constData();
    }
}

// ---- The window ------------------------------------------------------------------------------

class MergeWindowTest : public qvktest::MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        ui::ScriptedDialogs::onUnexpected() = [](const QString& p) {
            ADD_FAILURE() << "unexpected dialog: " << p.toStdString();
        };
        dialogs_ = std::make_unique<ui::ScriptedDialogs>();
        w = ui::form<MergeC>();
        writeFile("a.cbr", cabrillo("K1AB", "1", {qso("14025", "2024-01-05", "1200", "DL1AAA")}));
        writeFile("b.cbr", cabrillo("N2CD", "2", {qso("14025", "2024-01-05", "1300", "DL1BBB")}));
    }
    void TearDown() override
    {
        ui::resetForms();
        dialogs_.reset();
        MainWindowTest::TearDown();
    }
    void go(const QStringList& boxes, const QString& output)
    {
        for (int i = 0; i < 10; ++i)
            w->InputFile[size_t(i)]->setText(boxes.value(i));
        w->OutputFile->setText(output);
        w->Command1_Click();
    }
    std::unique_ptr<ui::ScriptedDialogs> dialogs_;
    MergeC* w = nullptr;
};

TEST_F(MergeWindowTest, GoMergesUpperCasedNamesUpToTheFirstEmptyBox)
{
    dialogs_->answer(ui::vbOK);
    // Box 4 names a file that does not exist: it is never looked at.
    go({"a.cbr", path("b.cbr"), "", "missing.cbr"}, "merged.cbr");
    EXPECT_EQ(dialogs_->prompts(), QStringList{"Done"});
    EXPECT_EQ(w->InputFile[0]->text(), QStringLiteral("A.CBR"));
    ASSERT_TRUE(exists("MERGED.CBR"));
    EXPECT_EQ(cabrillocheck::problems(readFile("MERGED.CBR")), QStringList());
    EXPECT_TRUE(readFile("MERGED.CBR").contains("CLAIMED-SCORE: 2\r\nOPERATORS: K1AB N2CD\r\n"));
}

TEST_F(MergeWindowTest, OutputNamedAsAnInputIsRefusedBeforeAnythingIsWritten)
{
    const QByteArray before = readFile("b.cbr");
    struct Case
    {
        QStringList boxes;
        QString output;
    } cases[] = {
        {{"a.cbr", "b.cbr"}, "B.CBR"},
        {{"a.cbr", "b.cbr"}, path("b.cbr")},
        {{"a.cbr", "b.cbr", "a.cbr"}, "scndsrc.cbr"},
    };
    for (const Case& c : cases) {
        dialogs_->answer(ui::vbOK);
        go(c.boxes, c.output);
        EXPECT_EQ(readFile("b.cbr"), before);
        EXPECT_FALSE(exists("SCNDSRC.CBR"));
    }
    const QStringList prompts = dialogs_->prompts();
    ASSERT_EQ(prompts.size(), 3);
    EXPECT_EQ(prompts[0], QStringLiteral("The output file can not be one of the input files."));
    EXPECT_EQ(prompts[1], prompts[0]);
    EXPECT_TRUE(prompts[2].startsWith("The file scndsrc.cbr is the merge's work file"));
}

TEST_F(MergeWindowTest, ChecksBeforeMerging)
{
    struct Case
    {
        QStringList boxes;
        QString output;
        const char* box; // a column box emptied
        QString message;
    } cases[] = {
        {{}, "O.CBR", nullptr, "Please enter the first input file name."},
        {{"a.cbr"}, "O.CBR", nullptr, "Please enter the second input file name."},
        {{"a.cbr", "b.cbr"}, "", nullptr, "Please enter the Output file name."},
        {{"a.cbr", "b.cbr"}, "O.CBR", "DateCol", "Please enter the position of the date."},
        {{"a.cbr", "b.cbr"}, "O.CBR", "DateCol1", "Please enter the number of characters in the date."},
        {{"a.cbr", "b.cbr"}, "O.CBR", "TimeCol", "Please enter the position of the time column."},
        {{"a.cbr", "b.cbr"}, "O.CBR", "TimeCol1", "Please enter the number of characters in the time."},
        {{"a.cbr", "nothere.cbr"}, "O.CBR", nullptr, "NOTHERE.CBR not found."},
    };
    for (const Case& c : cases) {
        ui::unload<MergeC>();
        w = ui::form<MergeC>();
        if (c.box)
            w->findChild<QLineEdit*>(QString::fromLatin1(c.box))->clear();
        dialogs_->answer(ui::vbOK);
        go(c.boxes, c.output);
        EXPECT_EQ(dialogs_->prompts().last(), c.message);
        EXPECT_FALSE(exists("O.CBR"));
    }
}

TEST_F(MergeWindowTest, AnExistingOutputIsKeptWhenTheOperatorSaysNo)
{
    writeFile("OUT.CBR", "keep");
    SpeechOn = 1;
    dialogs_->answer(ui::vbNo);
    go({"a.cbr", "b.cbr"}, "out.cbr");
    EXPECT_EQ(dialogs_->prompts(), QStringList{"Output File OUT.CBR Exists. Continue"});
    EXPECT_EQ(readFile("OUT.CBR"), QByteArray("keep"));
}

TEST_F(MergeWindowTest, ChooserFillsTheBoxOfItsButton)
{
    w->InputButton[7]->click();
    Directory* chooser = ui::form<Directory>();
    EXPECT_EQ(chooser->FSource->text(), QStringLiteral("CBR7"));
    ASSERT_EQ(chooser->File1->count(), 2); // only the Cabrillo files
    chooser->File1->setCurrentRow(1);
    chooser->Command2_Click();
    EXPECT_EQ(w->InputFile[7]->text(), QDir::current().absoluteFilePath("b.cbr"));
    EXPECT_FALSE(ui::isLoaded<Directory>());
}

TEST_F(MergeWindowTest, DisplayPositionShowsTheFirstQsoLineUnderTheRuler)
{
    writeFile("lower.cbr", "START-OF-LOG: 3.0\r\nqso: 14025 cw\r\nQSO: 7010 CW\r\n");
    writeFile("indented.cbr", "START-OF-LOG: 3.0\r\n QSO: 14025 CW\r\n");
    w->InputFile[0]->setText("lower.cbr");
    w->Command5_Click();
    ASSERT_TRUE(ui::isLoaded<PosForm>());
    EXPECT_EQ(ui::form<PosForm>()->Label3->text(), QStringLiteral("QSO: 14025 CW"));
    EXPECT_EQ(ui::form<PosForm>()->Label1->text().size(), 100);
    EXPECT_EQ(ui::form<PosForm>()->Label2->text().size(), 91);
    dialogs_->answer(ui::vbOK).answer(ui::vbOK);
    w->InputFile[0]->setText("indented.cbr");
    w->Command5_Click();
    w->InputFile[0]->clear();
    w->Command5_Click();
    EXPECT_EQ(dialogs_->prompts(),
              (QStringList{"line begining with QSO: not found",
                           "Error reading input file #1. Make sure you have entered a correct file name in the first "
                           "field."}));
}

TEST_F(MergeWindowTest, CloseRemovesTheMenuTick)
{
    main_->Merge_Cabrillo_Files->setChecked(true);
    w->Command2_Click();
    EXPECT_FALSE(main_->Merge_Cabrillo_Files->isChecked());
    EXPECT_FALSE(ui::isLoaded<MergeC>());
}

} // namespace
