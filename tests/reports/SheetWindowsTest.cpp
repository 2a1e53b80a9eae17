// The summary and suspected-problems windows: the write, the stop through
// the progress box, the editor and the failures the operator is told of.
#include "../core/MainWindowSupport.h"
#include "../core/StartupSupport.h"
#include "WaitWatch.h"

#include "core/Kestrion.h"
#include "core/startup/StationSettings.h"
#include "contest/definitions/ContestState.h"
#include "contest/lookup/LookupState.h"
#include "log/LogDatabase.h"
#include "platform/db/Database.h"
#include "reports/ReportWindows.h"
#include "reports/TmpDb.h"
#include "ui/Dialogs.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <QTimer>
#include <QPushButton>
#include <QWindow>
#include <memory>

namespace {

class SheetWindowsTest : public qvktest::MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        qvktest::seedContestData();
        ui::ScriptedDialogs::onUnexpected() = [](const QString& p) {
            ADD_FAILURE() << "unexpected dialog: " << p.toStdString();
        };
        dialogs_ = std::make_unique<ui::ScriptedDialogs>();
        logdb::createLog(QStringLiteral("TEST.LG"));
        // A scratch table holding a row of an earlier run.
        tmpdb::create(QStringLiteral("TMP.MDB"));
        platform::Database(QStringLiteral("TMP.MDB")).execute(QStringLiteral("INSERT INTO TMP (a) VALUES ('old')"));
        main_->UsingDataBase->setText(QStringLiteral("TEST.LG"));
        main_->ContestCombo->setText(QStringLiteral("CQ World Wide DX Contest"));
        main_->DigiMode->setText(QString());
        OwnCall = QStringLiteral("w1xyz");
        // The editor: a script that records its arguments, one a line.
        QFile f(QStringLiteral("editor.sh"));
        f.open(QIODevice::WriteOnly);
        f.write("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > ARGS.tmp\nmv ARGS.tmp ARGS.TXT\n");
        f.close();
        f.setPermissions(f.permissions() | QFile::ExeOwner | QFile::ExeUser);
        TextEditorProgram = QDir::current().absoluteFilePath(QStringLiteral("editor.sh"));
        for (int nr = 1; nr <= 12; ++nr)
            platform::Database(QStringLiteral("TEST.LG"))
                .execute(QStringLiteral("INSERT INTO LOG (NR, Call, Band, mode, Freq, PTS, Prefix, Entity, Cont, "
                                        "Invalid, Operator) VALUES (?, ?, '20', 'CW', '14025', '3', 'DL', 'DL', 'EU', ?, "
                                        "'ABC')"),
                         {nr == 5 ? 13 : nr, QStringLiteral("DL%1ABC").arg(nr), false});
    }
    void TearDown() override
    {
        ui::resetForms();
        dialogs_.reset();
        MainWindowTest::TearDown();
    }
    static QByteArray bytes(const QString& name)
    {
        QFile f(name);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    std::unique_ptr<ui::ScriptedDialogs> dialogs_;
};

} // namespace

TEST_F(SheetWindowsTest, SummaryIsWrittenAndOpenedInTheEditorAsOneArgument)
{
    SummaryF* w = ui::form<SummaryF>();
    EXPECT_EQ(w->FlName->text(), QStringLiteral("W1XYZSummary.txt"));
    w->FlName->setText(QStringLiteral("my sheet.txt"));
    reporttest::WaitWatch wait;
    w->Command1_Click();
    EXPECT_TRUE(dialogs_->prompts().isEmpty());
    // The wait window stands while the sheet is made, and goes with its end.
    EXPECT_EQ(wait.shown, QStringList{QStringLiteral("Please Wait")});
    EXPECT_FALSE(ui::isLoaded<PLWaitx>());
    EXPECT_EQ(w->Text1->text(), QStringLiteral("END"));
    EXPECT_EQ(main_->DigiMode->text(), QStringLiteral("RY"));
    const QByteArray sheet = bytes(QStringLiteral("MY SHEET.TXT"));
    EXPECT_TRUE(sheet.startsWith("              SUMMARY SHEET\r\n\r\n")) << sheet.constData();
    EXPECT_TRUE(sheet.contains("             OPERATORS: ABC\r\n"));
    EXPECT_TRUE(sheet.contains("\r\n20        CW        12        36        1         \r\n")) << sheet.constData();
    EXPECT_TRUE(sheet.contains("\r\n14025     CW        12        36        1         \r\n")) << sheet.constData();
    EXPECT_TRUE(sheet.endsWith("____________________________________\r\n"));
    // The scratch table keeps the frequency rows.
    QStringList tmpRows;
    platform::Database(QStringLiteral("TMP.MDB"))
        .forEachRow(QStringLiteral("SELECT a, b, c FROM TMP"), {}, [&](const QVariantList& row) {
            tmpRows << row[0].toString() + u'|' + row[1].toString() + u'|' + row[2].toString();
        });
    EXPECT_EQ(tmpRows, QStringList{QStringLiteral("14025|CW|12")});
    ASSERT_TRUE(QTest::qWaitFor([] { return QFile::exists(QStringLiteral("ARGS.TXT")); }, 10000));
    EXPECT_EQ(bytes(QStringLiteral("ARGS.TXT")), "MY SHEET.TXT\n");
}

// A contest of the rule book is summed by its rules, whatever points the
// records and the score boxes hold: the points, the multipliers each band
// and mode adds (zones with the countries) and the totals; SSB and PH are
// one mode. A contact in a mode the contest does not score (RTTY and FT8 in
// the CQ World Wide DX Contest, whose RTTY weekend is a contest of its own)
// is no contact of it: no row, no points, no multipliers.
TEST_F(SheetWindowsTest, ARuleBookContestIsSummedByItsRules)
{
    MyEntity = QStringLiteral("K");
    MyContinent = QStringLiteral("NA");
    ExchangeFields[7] = QStringLiteral("CQZone");
    platform::Database log(QStringLiteral("TEST.LG"));
    log.execute(QStringLiteral("DELETE FROM LOG"));
    const struct
    {
        const char *call, *band, *freq, *mode, *entity, *cont, *zone;
    } records[] = {
        {"DL1ABC", "20", "14025", "SSB", "DL", "EU", "14"}, {"G4ABC", "20", "14025", "PH", "G", "EU", "14"},
        {"JA1XYZ", "20", "14025", "USB", "JA", "AS", "25"}, {"DL1ABC", "20", "14025", "PH", "DL", "EU", "14"},
        {"DL1ABC", "40", "7025", "RTTY", "DL", "EU", "14"}, {"K2AB", "40", "7025", "RY", "K", "NA", "5"},
        {"JA1ABC", "20", "14074", "FT8", "JA", "AS", "25"},  {"DL2CW", "40", "7025", "CW", "DL", "EU", "14"},
    };
    int nr = 0;
    for (const auto& r : records)
        log.execute(QStringLiteral("INSERT INTO LOG (NR, Call, Band, Freq, mode, PTS, Prefix, Entity, Cont, CQZone, "
                                   "Invalid, Operator) VALUES (?, ?, ?, ?, ?, '0', ?, ?, ?, ?, ?, 'ABC')"),
                    {++nr, QLatin1String(r.call), QLatin1String(r.band), QLatin1String(r.freq), QLatin1String(r.mode),
                     QStringLiteral("P%1").arg(nr), QLatin1String(r.entity), QLatin1String(r.cont),
                     QLatin1String(r.zone), false});
    log.close();
    main_->TotalPoints->setCaption(QStringLiteral(" 5"));
    main_->TotalMult->setText(QStringLiteral(" 19"));
    main_->CCount->setText(QStringLiteral("8"));

    SummaryF* w = ui::form<SummaryF>();
    w->Command1_Click();
    const QByteArray sheet = bytes(QStringLiteral("W1XYZSUMMARY.TXT"));
    // 20 m: DL G JA and zones 14 25 (the second DL1ABC a dupe); 40 m in CW:
    // DL and zone 14; 12 points x 7 multipliers.
    for (const char* line : {"          TOTAL-POINTS:  12\r\n", "            TOTAL-MULT: 7\r\n",
                             "          CQZONE-TOTAL: 3\r\n", "            CONTINENTS: 2\r\n",
                             "         CLAIMED-SCORE: 84\r\n",
                             "\r\n20        PH        4         9         5         \r\n",
                             "\r\n40        CW        1         3         2         \r\n",
                             "\r\n14025     PH        4         9         5         \r\n",
                             "\r\n7025      CW        1         3         2         \r\n"})
        EXPECT_TRUE(sheet.contains(line)) << line << "\n" << sheet.constData();
    for (const char* row : {"FT8", "\r\n40        RY", "\r\n7025      RY"})
        EXPECT_FALSE(sheet.contains(row)) << row << "\n" << sheet.constData();
}

// Yes to the problems question shows the problems window, and the summary
// is still made.
TEST_F(SheetWindowsTest, CheckingForProblemsFirstStillMakesTheSummary)
{
    dialogs_->answer(ui::vbYes).answer(ui::vbNo);
    main_->SumSheet_Click();
    EXPECT_EQ(dialogs_->prompts(),
              (QStringList{QStringLiteral("Do you want to check for suspected problems before creating the Summary"),
                           QStringLiteral("Do you want to re-calculate your score before running the Summary")}));
    EXPECT_TRUE(ui::isLoaded<ProblemsF>());
    EXPECT_TRUE(main_->SusProb->isChecked());
    EXPECT_TRUE(ui::isLoaded<SummaryF>());
    EXPECT_TRUE(main_->SumSheet->isChecked());
    // An open problems window stays open.
    ui::unload<SummaryF>();
    main_->SumSheet->setChecked(false);
    dialogs_->answer(ui::vbYes).answer(ui::vbNo);
    main_->SumSheet_Click();
    EXPECT_TRUE(ui::isLoaded<ProblemsF>());
    EXPECT_TRUE(ui::isLoaded<SummaryF>());
}

TEST_F(SheetWindowsTest, ContestNotSetUpWritesNothing)
{
    main_->ContestCombo->setText(QStringLiteral("Field Day"));
    SummaryF* w = ui::form<SummaryF>();
    dialogs_->answer(ui::vbOK);
    w->Command1_Click();
    EXPECT_EQ(dialogs_->prompts(), QStringList{QStringLiteral("Contest Field DayNot set up.")});
    EXPECT_FALSE(QFile::exists(QStringLiteral("W1XYZSUMMARY.TXT")));
}

TEST_F(SheetWindowsTest, ClosingDuringTheWriteStopsBeforeTheNextContactAndStartsNoEditor)
{
    for (bool summary : {true, false}) {
        SheetWindow* w = summary ? static_cast<SheetWindow*>(ui::form<SummaryF>()) : ui::form<ProblemsF>();
        w->FlName->setText(QStringLiteral("stop.txt"));
        QFile::remove(QStringLiteral("STOP.TXT"));
        QTimer::singleShot(0, w, [w] { w->CloseF_Click(); });
        w->Command1_Click();
        EXPECT_FALSE(summary ? ui::isLoaded<SummaryF>() : ui::isLoaded<ProblemsF>());
        const QByteArray sheet = bytes(QStringLiteral("STOP.TXT"));
        if (summary) {
            EXPECT_TRUE(sheet.contains("OPERATORS"));
            EXPECT_FALSE(sheet.contains("TOTAL-POINTS"));
        } else {
            // The contact whose events ran is still checked in full.
            EXPECT_TRUE(sheet.startsWith("              Problem Sheet\r\n"));
            EXPECT_FALSE(sheet.contains("NR  2 "));
            EXPECT_FALSE(sheet.contains("I counted"));
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_FALSE(QFile::exists(QStringLiteral("ARGS.TXT")));
}

TEST_F(SheetWindowsTest, SheetThatCanNotBeCreatedIsReportedAndOpensNoEditor)
{
    ProblemsF* w = ui::form<ProblemsF>();
    w->FlName->setText(QStringLiteral("nofolder/p.txt"));
    dialogs_->answer(ui::vbOK);
    w->Command1_Click();
    ASSERT_EQ(dialogs_->prompts().size(), 1);
    EXPECT_TRUE(dialogs_->prompts()[0].startsWith(QStringLiteral("The file nofolder/P.TXT can not be created")));
    EXPECT_NE(w->Text1->text(), QStringLiteral("END"));
    EXPECT_FALSE(QFile::exists(QStringLiteral("ARGS.TXT")));
}

TEST_F(SheetWindowsTest, ProblemSheetListsTheNumberingGap)
{
    reporttest::WaitWatch wait;
    ProblemsF* w = ui::form<ProblemsF>();
    EXPECT_EQ(w->FlName->text(), QStringLiteral("W1XYZProblems.txt"));
    w->Command1_Click();
    const QByteArray sheet = bytes(QStringLiteral("W1XYZPROBLEMS.TXT"));
    EXPECT_TRUE(sheet.startsWith("              Problem Sheet\r\n"));
    EXPECT_TRUE(sheet.endsWith("I counted  12 records but the last record is numbered  13\r\n\r\n")) << sheet.constData();
    EXPECT_EQ(w->Text1->text(), QStringLiteral("END"));
    EXPECT_EQ(wait.shown, QStringList{QStringLiteral("Please Wait")});
    EXPECT_FALSE(ui::isLoaded<PLWaitx>());
}

// The summary's MODE line names the mode of the log's contacts, as the
// Cabrillo file's categories do; a log of several modes is "Mixed".
TEST_F(SheetWindowsTest, SummaryModeLineFollowsTheContacts)
{
    struct Case
    {
        const char* modes; // the mode of every contact, and of contact 3
        const char* contact3;
        const char* line;
    };
    const Case cases[] = {
        {"CW", "CW", "MODE: CW"},
        {"PH", "SSB", "MODE: SSB"},
        {"RTTY", "RY", "MODE: RTTY"},
        {"CW", "PH", "MODE: Mixed"},
    };
    SummaryF* w = ui::form<SummaryF>();
    for (const Case& c : cases) {
        platform::Database log(QStringLiteral("TEST.LG"));
        log.execute(QStringLiteral("UPDATE LOG SET mode = ?"), {QString::fromLatin1(c.modes)});
        log.execute(QStringLiteral("UPDATE LOG SET mode = ? WHERE NR = 3"), {QString::fromLatin1(c.contact3)});
        log.close();
        w->FlName->setText(QStringLiteral("sheet.txt"));
        if (QFile::exists(QStringLiteral("SHEET.TXT")))
            dialogs_->answer(ui::vbYes);
        w->Command1_Click();
        EXPECT_TRUE(bytes(QStringLiteral("SHEET.TXT")).contains(QByteArray("                  ") + c.line + "\r\n"))
            << c.line;
    }
}

// "Print / PDF" shows the written sheet in the report preview, in front of
// the summary window (which stays above the other windows), and its "Save as
// PDF" writes a PDF file of it.
TEST_F(SheetWindowsTest, SummarySheetIsOfferedAsPdfInFrontOfItsWindow)
{
    SummaryF* w = ui::form<SummaryF>();
    w->FlName->setText(QStringLiteral("sheet.txt"));
    dialogs_->answer(ui::vbOK);
    w->Command3_Click();
    EXPECT_EQ(dialogs_->prompts(), QStringList{QStringLiteral("sheet.txt does not exist")});
    w->Command1_Click();
    w->show();
    QTest::mouseClick(w->Command3, Qt::LeftButton);
    QWidget* preview = w->Preview.preview();
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(preview->isVisible());
    ASSERT_NE(preview->windowHandle(), nullptr);
    EXPECT_EQ(preview->windowHandle()->transientParent(), w->windowHandle());
    EXPECT_EQ(preview->windowFlags().testFlag(Qt::WindowStaysOnTopHint),
              w->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(w->Preview.pages()->plainText().contains(QStringLiteral("SUMMARY SHEET")));
    QPushButton* save = nullptr;
    for (QPushButton* b : preview->findChildren<QPushButton*>())
        if (b->text() == QLatin1String("Save as PDF"))
            save = b;
    ASSERT_NE(save, nullptr);
    ASSERT_TRUE(save->isVisible());
    dialogs_->answerText(QDir::current().absoluteFilePath(QStringLiteral("sheet.pdf")));
    QTest::mouseClick(save, Qt::LeftButton);
    EXPECT_TRUE(bytes(QStringLiteral("sheet.pdf")).startsWith("%PDF"));
}
