// The reports window and the report layer: every entry of the list runs its
// shipped template over small databases and gives a PDF whose text holds
// its title and known rows; missing templates and databases, the titles,
// the data files handed over, the label report, the spoken names, the tool
// tip and the position file; the template reader's refusals.
#include "TestSupport.h"
#include "ReaderEvents.h"
#include "core/MainWindowSupport.h"
#include "lookup/LookupWindowSupport.h"

#include "contest/definitions/ContestRecord.h"
#include "contest/definitions/ContestState.h"
#include "core/startup/StationDefaults.h"
#include "core/startup/StationSettings.h"
#include "log/LogDatabase.h"
#include "platform/Errors.h"
#include "platform/Report.h"
#include "reports/AwardsDb.h"
#include "reports/ReportsF.h"
#include "reports/TmpDb.h"
#include "speech/SpeechState.h"
#include "speech/TTSSetup.h"
#include "ui/Dialogs.h"

#include <QDate>
#include <QDir>
#include <QProcess>
#include <QAccessibleTextInterface>
#include <QScrollArea>
#include <QScrollBar>
#include <QRegularExpression>
#include <QTest>
#include <algorithm>
#include <QWindow>

namespace {

using qvktest::pdfText;

class ReportsFTest : public qvktest::MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        Kestrion::PosPrefix.clear();
        const QDir shipped(QStringLiteral(QVK_FIXTURES_DIR "/../../data/files"));
        for (const QString& f : shipped.entryList({QStringLiteral("*.RPT"), QStringLiteral("*.rpt")}, QDir::Files))
            QFile::copy(shipped.filePath(f), path(f));
        main_->UsingDataBase->setText(path(QStringLiteral("FD.LG")));
    }

    // The log: US, Canadian and DX contacts with their counties, zones and
    // QSL marks.
    void makeLog()
    {
        logdb::createLog(path(QStringLiteral("FD.LG")));
        platform::Database db(path(QStringLiteral("FD.LG")));
        const struct
        {
            const char *call, *entity, *prefix, *pref, *county, *grid, *zone, *cq;
            int qsl, sent, received;
            const char* op;
        } rows[] = {
            // Zones as numbers, and as older logs padded them.
            {"W1AW", "K", "CT", "W1", "Hartford", "FN31", "8", "5", 1, 1, 0, "K1ABC"},
            {"K7XYZ", "K", "WY", "K7", "Albany", "DN61", "06", "4", 0, 0, -1, "K1ABC"},
            {"VE3ABC", "VE", "ON", "VE3", "", "FN03", "04", "04", 0, 1, 0, "W2XYZ"},
            {"OH2BH", "OH_", "OH", "OH2", "", "KP20", "18", "15", 1, 0, -1, "W2XYZ"},
        };
        int nr = 0;
        for (const auto& r : rows)
            db.execute(QStringLiteral("INSERT INTO LOG (NR, Call, Entity, Prefix, Pref, County, Grid, Zone, CQzone, qsl, "
                                      "QSLSent, Contest, Operator, Date, Time, Band, mode, hisRST, myRST) "
                                      "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
                       {++nr, r.call, r.entity, r.prefix, r.pref, r.county, r.grid, r.zone, r.cq, r.qsl, r.sent,
                        r.received, r.op,
                        QDate(2024, 6, 22), QStringLiteral("18%1").arg(nr, 2, 10, QLatin1Char('0')),
                        QStringLiteral("20"), QStringLiteral("CW"), QStringLiteral("599"), QStringLiteral("579")});
        db.execute(QStringLiteral("INSERT INTO Offtime (Operator, StartDate, StartTime, EndDate, EndTime) "
                                  "VALUES (?,?,?,?,?)"),
                   {QStringLiteral("K1ABC"), QDate(2024, 6, 22), QStringLiteral("2000"), QDate(2024, 6, 22),
                    QStringLiteral("2130")});
    }
    // Every other database the list reads.
    void makeReferenceDatabases()
    {
        stationdefaults::writeStationRecord({QStringLiteral("N0QVK"), QStringLiteral("Pat Example"),
                                             QStringLiteral("12 Antenna Lane"), QStringLiteral("Springfield"),
                                             QStringLiteral("IL 62701"), QString()});
        lookuptest::makeExcerptPrefixDb();
        lookuptest::addMasterCalls({QStringLiteral("DL1ABC"), QStringLiteral("G4XYZ"), QStringLiteral("JA1AAA")});
        {
            platform::OpenOptions create;
            create.create = true;
            platform::Database sw(path(QStringLiteral("SHORTW.MDB")), create);
            sw.createTable({QStringLiteral("ShortW"),
                            {{QStringLiteral("Country")}, {QStringLiteral("Station")}, {QStringLiteral("Freq")},
                             {QStringLiteral("SWNotes")}, {QStringLiteral("Mode")}}});
            sw.execute(QStringLiteral("INSERT INTO ShortW (Country, Station, Freq, SWNotes, Mode) VALUES (?,?,?,?,?)"),
                       {QStringLiteral("Canada"), QStringLiteral("CHU Ottawa"), QStringLiteral("7850"),
                        QStringLiteral("time signal"), QStringLiteral("AM")});
            platform::Database contests(path(QStringLiteral("CONTEST.MDB")), create);
            contests.createTable(contest::contestTable());
            contests.execute(QStringLiteral("INSERT INTO Contest (Contest) VALUES (?)"), {QStringLiteral("ARRL Field Day")});
        }
        QDir().mkpath(path(QStringLiteral("spots")));
        SpotPath = path(QStringLiteral("spots")) + QLatin1Char('/');
        logdb::createSpotDatabase(SpotPath + QStringLiteral("DXSPOT.MDB"));
        {
            platform::Database spots(SpotPath + QStringLiteral("DXSPOT.MDB"));
            spots.execute(QStringLiteral("INSERT INTO DXspot (Call, Freq, SDate, STime, User1) VALUES (?,?,?,?,?)"),
                          {QStringLiteral("3B6RF"), QStringLiteral("14025.0"), QDate(2024, 6, 22),
                           QStringLiteral("1812"), QStringLiteral("W3LPL")});
        }
        cty::CtyFile file = cty::readCtyDat(lookuptest::fixtureText(QStringLiteral("cty/excerpt.dat")));
        cty::applyDxcc(file.entities, lookuptest::excerptNumbers());
        awards::create(path(QStringLiteral("AWARDS.MDB")));
        awards::fill(path(QStringLiteral("AWARDS.MDB")),
                     awards::readCountyCsv(QStringLiteral("state,statefp,countyfp,countyname,classfp\n"
                                                          "CT,09,003,Hartford County,H1\nCT,09,005,Litchfield County,H1\n"
                                                          "WY,56,001,Albany County,H1\nPR,72,001,Adjuntas Municipio,H1\n")),
                     file.entities);
    }
    ReportsF* open()
    {
        ReportsF* w = ui::form<ReportsF>();
        w->Show();
        return w;
    }
    // Runs the entry and returns the text of its PDF ("" when it failed).
    QString run(ReportsF* w, int entry)
    {
        w->List1->setListIndex(entry);
        w->List1_DblClick();
        const QString pdf = path(QStringLiteral("report%1.pdf").arg(entry));
        try {
            w->CrystalReport1.savePdf(pdf);
        } catch (const platform::RuntimeError&) {
            return {};
        }
        return pdfText(pdf);
    }
};

TEST_F(ReportsFTest, EveryEntryPrintsItsTitleAndRows)
{
    makeLog();
    makeReferenceDatabases();
    ui::ScriptedDialogs dialogs;
    ReportsF* w = open();
    ASSERT_EQ(w->List1->ListCount(), 48);
    // Texts each report's PDF holds besides its title (label sheets have none).
    const std::map<int, QStringList> rows = {
        {0, {"To: K7XYZ", "To: OH2BH"}},
        {1, {"To: K7XYZ"}},
        {2, {"From: N0QVK Pat Example"}},
        {3, {"To: OH2BH"}},
        {4, {"12 Antenna Lane"}},
        {5, {"K7XYZ", "OH2BH"}},
        {6, {"W1AW", "VE3ABC"}},
        {7, {"FN31", "KP20"}},
        {8, {"OH2", "VE3"}},
        {10, {"Hartford", "Albany"}},
        {11, {"06/22/2024", "1801"}},
        {13, {"W2XYZ"}},
        {14, {"Finland", "Jordan"}},
        {16, {"CHU Ottawa"}},
        {20, {"2130"}},
        {21, {"ARRL Field Day"}},
        {22, {"3B6RF", "W3LPL"}},
        {24, {"CT", "WY"}},
        {25, {"OH_", "VE", "K7XYZ"}}, // the USA among the entities worked
        {26, {"DL1ABC", "JA1AAA"}},
        {27, {"ON"}},
        {28, {"The IOTA reference list is not shipped"}},
        {33, {"Jordan"}},
        {34, {"Finland", "United States"}},
        {36, {"Finland", "United States"}},
        {41, {"Albany"}},
        {45, {"Wyoming"}},
        {38, {"Litchfield"}},
        {39, {"Hartford"}},
        {43, {"Alabama", "Alaska"}},
        {44, {"Connecticut"}},
        {47, {"OH2", "W1"}},
    };
    const auto& entries = reportlist::entries();
    for (int i = 0; i < int(entries.size()); ++i) {
        const QString caption = QString::fromLatin1(entries[size_t(i)].caption);
        SCOPED_TRACE(caption.toStdString());
        const QString text = run(w, i);
        EXPECT_TRUE(dialogs.shown().empty()) << dialogs.prompts().join(u'|').toStdString();
        ASSERT_FALSE(text.isEmpty());
        EXPECT_EQ(w->CrystalReport1.preview()->windowTitle(), caption);
        const bool labels = i <= 4;
        if (!labels) {
            EXPECT_TRUE(text.contains(caption.trimmed())) << text.left(400).toStdString();
        }
        if (auto it = rows.find(i); it != rows.end()) {
            for (const QString& row : it->second) {
                EXPECT_TRUE(text.contains(row)) << row.toStdString() << "\n" << text.left(800).toStdString();
            }
        }
    }
    // The cards received are the marked ones: W1AW is marked for a card
    // that has not come.
    EXPECT_FALSE(run(w, 45).contains(QStringLiteral("Connecticut")));
    EXPECT_FALSE(run(w, 41).contains(QStringLiteral("Hartford")));
    // Zones are numbers: 4 (and the older 04 with it) before 5 before 15.
    const QString cq = run(w, 19);
    const QRegularExpression cqRows(QStringLiteral("\n4 +2 +2\n5 +1 +1\n15 +1 +1\n"));
    EXPECT_TRUE(cqRows.match(cq).hasMatch()) << cq.toStdString();
    const QString itu = run(w, 9);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("\n4 +1 +1\n6 +1 +1\n8 +1 +1\n18 +1 +1\n")).match(itu).hasMatch())
        << itu.toStdString();
    // Worked entities, states and counties are not needed.
    EXPECT_FALSE(run(w, 33).contains(QStringLiteral("Finland")));
    EXPECT_FALSE(run(w, 43).contains(QStringLiteral("Connecticut")));
    EXPECT_FALSE(run(w, 43).contains(QStringLiteral("Wyoming")));
    EXPECT_FALSE(run(w, 38).contains(QStringLiteral("Hartford")));
    EXPECT_FALSE(run(w, 38).contains(QStringLiteral("Adjuntas"))); // the 50 states only
    // The QSL labels are those not sent yet.
    EXPECT_FALSE(run(w, 0).contains(QStringLiteral("W1AW")));
}

// The Grid Report counts the grids worked or imported; one that the import
// looked up for a contact whose file gave none is left out, unless the
// operator has since put the station's own grid in its place.
TEST_F(ReportsFTest, TheGridReportCountsOnlyGridsWorkedOrImported)
{
    logdb::createLog(path(QStringLiteral("FD.LG")));
    {
        platform::Database db(path(QStringLiteral("FD.LG")));
        const struct
        {
            const char *call, *grid;
            QVariant adif; // what the import kept; Null for a contact logged here
        } rows[] = {
            {"W1AW", "FN31", QVariant()},
            {"DL1ABC", "JO31", QStringLiteral("<TIME_OFF:4>1210")},
            {"EA6DEF", "JM19", QStringLiteral("<APP_QVK_LOOKED_UP_GRIDSQUARE:4>JM19<APP_QVK_LOOKED_UP_FREQ:5>14000")},
            {"JA3XYZ", "PM96", QStringLiteral("<APP_QVK_LOOKED_UP_GRIDSQUARE:4>PM96")},
            {"ZS6ABC", "KG10", QStringLiteral("<NAME:3>Abe<APP_QVK_LOOKED_UP_GRIDSQUARE:4>KG10")},
            {"EA6XX", "JM08", QStringLiteral("<APP_QVK_LOOKED_UP_GRIDSQUARE:4>JM19")},
        };
        int nr = 0;
        for (const auto& r : rows)
            db.execute(QStringLiteral("INSERT INTO LOG (NR, Call, Grid, AdifFields, Date, Time, Band, mode) "
                                      "VALUES (?,?,?,?,?,?,?,?)"),
                       {++nr, r.call, r.grid, r.adif, QDate(2024, 6, 22), QStringLiteral("1800"), QStringLiteral("20"),
                        QStringLiteral("CW")});
    }
    ui::ScriptedDialogs dialogs;
    ReportsF* w = open();
    const auto& entries = reportlist::entries();
    const auto grid = std::find_if(entries.begin(), entries.end(),
                                   [](const reportlist::Entry& e) { return QLatin1String(e.file) == "GRID.RPT"; });
    ASSERT_NE(grid, entries.end());
    const QString text = run(w, int(grid - entries.begin()));
    for (const char* shown : {"FN31", "JO31", "JM08", "EA6XX"})
        EXPECT_TRUE(text.contains(QLatin1String(shown))) << shown << "\n" << text.toStdString();
    for (const char* left : {"JM19", "PM96", "KG10", "EA6DEF", "JA3XYZ", "ZS6ABC"})
        EXPECT_FALSE(text.contains(QLatin1String(left))) << left << "\n" << text.toStdString();
}

TEST_F(ReportsFTest, AReportThatCannotRunNamesItsTemplate)
{
    makeLog();
    ui::ScriptedDialogs dialogs;
    ReportsF* w = open();
    QFile::remove(path(QStringLiteral("QSLPEND.RPT")));
    writeFile(QStringLiteral("LOG.RPT"), "title: no query\n");
    const struct
    {
        int entry;
        const char* message;
    } cases[] = {
        {5, "QSLPEND.RPT not found or corrupt."},   // no template
        {11, "LOG.RPT not found or corrupt."},      // a template without a query
        {16, "SW.RPT not found or corrupt."},       // no SHORTW.MDB
        {22, "DXSPOT.RPT not found or corrupt."},   // no spot database
        {33, "DXCC3.RPT not found or corrupt."},    // no AWARDS.MDB
    };
    SpeechOn = -1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        dialogs.answer(ui::vbOK);
        w->List1->setListIndex(c.entry);
        w->List1_DblClick();
        ASSERT_FALSE(dialogs.shown().empty());
        EXPECT_EQ(dialogs.shown().back().prompt, QLatin1String(c.message));
        EXPECT_EQ(ui::form<TTSSetup>()->SPKBX->text(), QLatin1String(c.message));
        ui::form<TTSSetup>()->SPKBX->clear();
    }
    // Nothing selected: no template was set since the load.
    ui::unload<ReportsF>();
    w = open();
    dialogs.answer(ui::vbOK);
    w->List1->setCurrentRow(-1);
    w->List1_DblClick();
    EXPECT_EQ(dialogs.shown().back().prompt, QStringLiteral(" not found or corrupt."));
    EXPECT_TRUE(dialogs.allAnswered());
}

// On the keyboard: the arrow keys choose a report and Enter runs it, as a
// double click does; Enter on no choice does nothing.
TEST_F(ReportsFTest, EnterRunsTheChosenReport)
{
    makeLog();
    makeReferenceDatabases();
    ui::ScriptedDialogs dialogs;
    ReportsF* w = open();
    w->activateWindow();
    QApplication::setActiveWindow(w);
    w->List1->setFocus();
    w->List1->setCurrentRow(-1);
    QTest::keyClick(w->List1, Qt::Key_Return);
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_TRUE(w->CrystalReport1.ReportFileName.isEmpty());
    w->List1->setCurrentRow(0);
    QTest::keyClick(w->List1, Qt::Key_Down);
    ASSERT_EQ(w->List1->ListIndex(), 1);
    QTest::keyClick(w->List1, Qt::Key_Return);
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_EQ(w->CrystalReport1.ReportFileName, QString::fromLatin1(reportlist::entries()[1].file));
    const QString pdf = path(QStringLiteral("keyed.pdf"));
    w->CrystalReport1.savePdf(pdf);
    EXPECT_TRUE(pdfText(pdf).contains(QStringLiteral("To: K7XYZ")));
    // The list stays above the other windows; the preview stands in front of
    // it, so that its Print and Save as PDF buttons are never under it.
    QWidget* preview = w->CrystalReport1.preview();
    ASSERT_TRUE(w->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    ASSERT_NE(preview->windowHandle(), nullptr);
    EXPECT_EQ(preview->windowHandle()->transientParent(), w->windowHandle());
    EXPECT_TRUE(preview->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

// A blind operator opens a report from the list by keyboard: its pages take
// the focus (a second report too, in the same preview), a reader reads the
// report's text from them, and the keys scroll them.
TEST_F(ReportsFTest, AnOpenedReportTakesTheFocusIsReadAndScrollsByKeyboard)
{
    makeLog();
    makeReferenceDatabases();
    qvktest::ReaderEvents reader;
    ui::ScriptedDialogs dialogs;
    ReportsF* w = open();
    QApplication::setActiveWindow(w);
    w->List1->setFocus();
    QWidget* firstPages = nullptr;
    for (const int entry : {1, 3}) {
        QApplication::setActiveWindow(w);
        w->List1->setFocus();
        w->List1->setCurrentRow(entry);
        QTest::keyClick(w->List1, Qt::Key_Return);
        ASSERT_TRUE(dialogs.shown().empty()) << entry;
        QWidget* preview = w->CrystalReport1.preview();
        ASSERT_NE(preview, nullptr);
        QWidget* pages = preview->findChild<QWidget*>(QStringLiteral("ReportPages"));
        ASSERT_NE(pages, nullptr);
        if (!firstPages)
            firstPages = pages;
        EXPECT_EQ(pages, firstPages) << "the same preview shows the second report";
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == pages; }, 2000))
            << entry << " focus: " << (QApplication::focusWidget() ? qPrintable(QApplication::focusWidget()->objectName()) : "none");
        EXPECT_EQ(QApplication::activeWindow(), preview) << entry;

        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(pages);
        ASSERT_NE(iface, nullptr);
        EXPECT_TRUE(iface->state().focused) << entry;
        EXPECT_TRUE(iface->state().readOnly);
        QAccessibleTextInterface* text = iface->textInterface();
        ASSERT_NE(text, nullptr);
        const QString read = text->text(0, text->characterCount());
        EXPECT_EQ(read, w->CrystalReport1.pages()->plainText()) << entry;
        EXPECT_TRUE(read.contains(QString::fromLatin1(entry == 1 ? "To: K7XYZ" : "To: OH2BH"))) << qPrintable(read);
        EXPECT_EQ(text->cursorPosition(), 0) << "a new report reads from its top";

        // Page Down and the arrows move the pages and where the reading stands.
        auto* area = preview->findChild<QScrollArea*>();
        ASSERT_NE(area, nullptr);
        QScrollBar* v = area->verticalScrollBar();
        ASSERT_EQ(v->value(), 0);
        reader.clear();
        QTest::keyClick(pages, Qt::Key_PageDown);
        const int afterPage = v->value();
        EXPECT_GT(afterPage, 0);
        QTest::keyClick(pages, Qt::Key_Down);
        EXPECT_GT(v->value(), afterPage);
        QTest::keyClick(pages, Qt::Key_Up);
        EXPECT_EQ(v->value(), afterPage);
        EXPECT_FALSE(reader.of(QAccessible::TextCaretMoved).empty());
        QTest::keyClick(pages, Qt::Key_End);
        EXPECT_EQ(v->value(), v->maximum());
        EXPECT_GT(text->cursorPosition(), 0);
        EXPECT_EQ(read.mid(text->cursorPosition() - 1, 1), QStringLiteral("\n")) << "the reading stands at a line's start";
        QTest::keyClick(pages, Qt::Key_Home);
        EXPECT_EQ(v->value(), 0);
        EXPECT_EQ(text->cursorPosition(), 0);
    }
    // Escape closes the preview.
    QTest::keyClick(firstPages, Qt::Key_Escape);
    EXPECT_FALSE(w->CrystalReport1.preview()->isVisible());
}

// A table report reads as it is printed: a line for the heading and one for
// every row, its cells from left to right, the rows in the report's order;
// the page area shows where the focus is.
TEST_F(ReportsFTest, AReportReadsRowByRowAndShowsItHasTheFocus)
{
    makeLog();
    makeReferenceDatabases();
    ui::ScriptedDialogs dialogs;
    ReportsF* w = open();
    QApplication::setActiveWindow(w);
    w->List1->setFocus();
    const auto found = w->List1->findItems(QStringLiteral("Log Report (Sorted by date and time)"), Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    w->List1->setCurrentItem(found.first());
    QTest::keyClick(w->List1, Qt::Key_Return);
    ASSERT_TRUE(dialogs.shown().empty());
    QWidget* pages = w->CrystalReport1.preview()->findChild<QWidget*>(QStringLiteral("ReportPages"));
    ASSERT_NE(pages, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == pages; }, 2000));
    QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(pages)->textInterface();
    ASSERT_NE(text, nullptr);
    const QStringList lines = text->text(0, text->characterCount()).split(QLatin1Char('\n'));
    const QStringList expected = {
        QStringLiteral("Call Date Time Band Mode Sent Rcvd Operator"),
        QStringLiteral("W1AW 06/22/2024 1801 20 CW 599 579 K1ABC"),
        QStringLiteral("K7XYZ 06/22/2024 1802 20 CW 599 579 K1ABC"),
        QStringLiteral("VE3ABC 06/22/2024 1803 20 CW 599 579 W2XYZ"),
        QStringLiteral("OH2BH 06/22/2024 1804 20 CW 599 579 W2XYZ"),
    };
    const qsizetype heading = lines.indexOf(expected.first());
    ASSERT_GE(heading, 0) << qPrintable(lines.join(QStringLiteral(" | ")));
    EXPECT_EQ(lines.mid(heading, expected.size()), expected) << qPrintable(lines.join(QStringLiteral(" | ")));
    // The line by the line a reader moves through is the printed line.
    const int second = int(text->text(0, text->characterCount()).indexOf(expected[1]));
    int start = 0, end = 0;
    EXPECT_EQ(text->textAtOffset(second + 2, QAccessible::LineBoundary, &start, &end).trimmed(), expected[1]);

    // A band in the highlight colour round the page while it has the focus,
    // none once the focus has gone.
    const QColor mark = pages->palette().color(QPalette::Active, QPalette::Highlight);
    auto marked = [&] {
        const QImage shot = pages->grab(QRect(0, 0, 40, 40)).toImage();
        return shot.pixelColor(10, 20) == mark || shot.pixelColor(9, 20) == mark;
    };
    EXPECT_TRUE(marked());
    w->List1->setFocus();
    QApplication::setActiveWindow(w);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !pages->hasFocus(); }, 2000));
    EXPECT_FALSE(marked());
}

TEST_F(ReportsFTest, DataFilesAndTitlesHandedToTheReport)
{
    makeLog();
    makeReferenceDatabases();
    ui::ScriptedDialogs dialogs;
    ReportsF* w = open();
    const QString log = path(QStringLiteral("FD.LG"));
    const struct
    {
        int entry;
        QStringList files; // data files 0 to 5
    } cases[] = {
        {8, {log, "", "", "", "", ""}},  // Log By Prefix: the log alone
        {19, {log, "", "", "", "", ""}}, // CQ Zone
        {2, {log, log, "STATION.MDB", "", "", ""}},
        {22, {SpotPath + "DXSPOT.MDB", "", "", "", "", ""}},
        {14, {"PREFIX.MDB", "", "", "", "", ""}},
        {43, {log, "AWARDS.MDB", "AWARDS.MDB", "AWARDS.MDB", "AWARDS.MDB", "AWARDS.MDB"}},
        {33, {log, "AWARDS.MDB", "AWARDS.MDB", "", "", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        w->List1->setListIndex(c.entry);
        w->List1_DblClick();
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(w->CrystalReport1.DataFiles(i), c.files[i]) << i;
    }
    // The title keeps the trailing blank of "DXCC Needed ".
    EXPECT_EQ(w->CrystalReport1.WindowTitle, QStringLiteral("DXCC Needed "));
    EXPECT_EQ(w->CrystalReport1.preview()->windowTitle(), QStringLiteral("DXCC Needed "));
    EXPECT_EQ(w->CrystalReport1.preview()->geometry(), QRect(100, 100, 640, 480));

    // The label's report: data file 0 and the template; the rest stays.
    w->Label1_DblClick();
    EXPECT_EQ(w->CrystalReport1.ReportFileName, QStringLiteral("QSL.RPT"));
    EXPECT_EQ(w->CrystalReport1.DataFiles(0), log);
    EXPECT_EQ(w->CrystalReport1.DataFiles(1), QStringLiteral("AWARDS.MDB"));
    EXPECT_EQ(w->CrystalReport1.WindowTitle, QStringLiteral("DXCC Needed "));
    EXPECT_TRUE(w->CrystalReport1.pages()->plainText().contains(QStringLiteral("To: K7XYZ")));
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(ReportsFTest, SpokenNamesToolTipAndPositionFile)
{
    ReportsF* w = open();
    SpeechOn = -1;
    const struct
    {
        int entry;
        const char* spoken;
    } cases[] = {{13, ""}, {28, ""}, {14, "Prefix data base by prefix"}, {1, "5197 Label (Two across)"}};
    for (const auto& c : cases) {
        ui::form<TTSSetup>()->SPKBX->clear();
        w->List1->setListIndex(c.entry);
        w->Control_MouseDown(QStringLiteral("List1"), 2);
        EXPECT_EQ(ui::form<TTSSetup>()->SPKBX->text(), QLatin1String(c.spoken)) << c.entry;
    }
    ui::form<TTSSetup>()->SPKBX->clear();
    w->Control_MouseDown(QStringLiteral("ReportsF"), 2);
    EXPECT_EQ(ui::form<TTSSetup>()->SPKBX->text(), QStringLiteral("Close"));

    DisplayPrompts = -1;
    RescanRunning = -1;
    w->Command2_MouseMove();
    EXPECT_TRUE(w->Command2->toolTip().isEmpty());
    RescanRunning = 0;
    w->Command2_MouseMove();
    EXPECT_EQ(w->Command2->toolTip(), QStringLiteral("Fix entity,prefix,and zone for every log entry"));

    // A short window writes nothing; then the file's top 0 and far left give 1.
    w->Move(1500, 3000);
    w->setHeight(600);
    ui::unload<ReportsF>();
    EXPECT_FALSE(exists(QStringLiteral("ReportsF.Pos")));
    w = open();
    w->Move(1500, 3000);
    ui::unload<ReportsF>();
    ASSERT_TRUE(exists(QStringLiteral("ReportsF.Pos")));
    writeFile(QStringLiteral("ReportsF.Pos"), "0\r\n999999\r\n");
    w = ui::form<ReportsF>();
    EXPECT_NEAR(w->Top(), 15, 15);
    EXPECT_NEAR(w->Left(), 15, 15);
}

TEST_F(ReportsFTest, TheStatisticsTemplatesPrintTheResultTable)
{
    tmpdb::create(path(QStringLiteral("TMP.MDB")));
    {
        platform::Database db(path(QStringLiteral("TMP.MDB")));
        db.execute(QStringLiteral("INSERT INTO TMP (a, b, g, h) VALUES (?, ?, ?, ?)"),
                   {QStringLiteral(" 20"), QStringLiteral("117"), QStringLiteral("53"), QStringLiteral("71")});
    }
    // Each template prints the result table headed by the window's title:
    // the points column under its caption, the mode and band columns under
    // the captions the statistics window gives them (the log's own modes
    // and bands), or, without them, the first value column.
    const struct
    {
        const char* file;
        std::vector<platform::ReportTemplate::Column> columns;
        const char* heading;
        bool columnG, columnH;
    } cases[] = {
        {"tmp.rpt", {}, "Points", false, false},
        {"tmp1.rpt", {{"Band", "a", 40}, {"FT8", "b", 20}, {"Total", "g", 20}}, "FT8", true, false},
        {"tmp2.rpt", {{"Band", "a", 40}, {"30", "b", 20}, {"Total", "h", 20}}, "30", false, true},
        {"tmp2.rpt", {}, "Values", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        platform::Report r;
        r.setDataFiles(0, QStringLiteral("TMP.MDB"));
        r.ReportFileName = QLatin1String(c.file);
        r.WindowTitle = QStringLiteral("Prefix Band");
        r.Columns = c.columns;
        r.setAction(1);
        const QString text = r.pages()->plainText();
        EXPECT_TRUE(text.contains(QStringLiteral("Prefix Band")));
        EXPECT_TRUE(text.contains(QLatin1String(c.heading))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("117")));
        EXPECT_EQ(text.contains(QStringLiteral("53")), c.columnG) << text.toStdString();
        EXPECT_EQ(text.contains(QStringLiteral("71")), c.columnH) << text.toStdString();
    }
}

TEST(ReportTemplateTest, RefusesWhatItCannotRead)
{
    const char* bad[] = {
        "title: x\ncolumn: Call | Call | 10\n",                       // no query
        "query: SELECT * FROM LOG\n",                                 // nothing to print
        "query: SELECT * FROM LOG\ncolumn: Call | 10\n",              // a column of two parts
        "query: SELECT * FROM LOG\nlayout: labels 9999\nline: {Call}\n",
        "query: SELECT * FROM LOG\nfiles: 6\ncolumn: Call | Call | 10\n",
        "query: SELECT * FROM LOG\nsize: 3\ncolumn: Call | Call | 10\n", // an unknown key
        "  SELECT\nquery: SELECT * FROM LOG\ncolumn: Call | Call | 10\n", // goes on from nothing
    };
    for (const char* t : bad) {
        try {
            platform::parseReportTemplate(QString::fromLatin1(t));
            ADD_FAILURE() << t;
        } catch (const platform::RuntimeError& e) {
            EXPECT_EQ(e.number(), 321) << t;
        }
    }
    const platform::ReportTemplate t = platform::parseReportTemplate(QStringLiteral(
        "# comment\ntitle: T\nfiles: 1 2\nquery: SELECT *\n  FROM LOG WHERE Entity = ?\nparam: K\n"
        "layout: labels 5197\nline: To {Call}\nempty: none\n  at all\n"));
    EXPECT_EQ(t.query, QStringLiteral("SELECT * FROM LOG WHERE Entity = ?"));
    EXPECT_EQ(t.files, (std::vector<int>{1, 2}));
    EXPECT_EQ(t.params, QStringList{QStringLiteral("K")});
    EXPECT_EQ(t.layout, platform::ReportTemplate::Layout::Labels5197);
    EXPECT_EQ(t.empty, QStringLiteral("none at all"));
}

TEST(AwardsListTest, CountiesOfTheFiftyStates)
{
    const auto counties = awards::readCountyCsv(QStringLiteral(
        "state,statefp,countyfp,countyname,classfp\nLA,22,001,Acadia Parish,H1\nAK,02,013,Aleutians East Borough,H1\n"
        "AK,02,050,Bethel Census Area,H1\nVA,51,510,Alexandria city,C7\nPR,72,001,Adjuntas Municipio,H1\n"
        "PA,42,001,Adams County,H1\n"));
    const QList<std::pair<QString, QString>> expected = {
        {"LA", "Acadia"}, {"AK", "Aleutians East"}, {"AK", "Bethel"}, {"VA", "Alexandria city"}, {"PA", "Adams"}};
    EXPECT_EQ(counties, expected);
    EXPECT_EQ(awards::states().size(), 50);
}

} // namespace
