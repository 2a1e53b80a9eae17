// The spot table window: the statements its boxes choose, the age bound,
// the time text, the RTTY offset, and the window over a seeded spot table
// (sorting, the deletions, the worked test, tuning, the layout rule).
#include "KeyboardWalk.h"
#include "TestSupport.h"
#include "cluster/SpotWindowFixture.h"
#include "cluster/SpotTable.h"
#include "cluster/SpotWindows.h"
#include "contest/lookup/LookupState.h"
#include "core/Kestrion.h"
#include "core/startup/StartupState.h"
#include "core/startup/StationSettings.h"
#include "entry/EntryState.h"
#include "entry/InpScreen.h"
#include "log/LogDatabase.h"
#include "platform/db/Database.h"
#include "rig/window/RIGform.h"
#include "ui/Dialogs.h"
#include "ui/Form.h"

#include <QAction>
#include <QHeaderView>
#include <gtest/gtest.h>

namespace {

using spottable::Sort;

TEST(SpotTableRules, StatementsChosenByTheBoxes)
{
    const double noon = 12 * 3600;
    const struct
    {
        const char* name;
        Sort sort;
        spottable::Boxes boxes;
        const char* sql;
        QVariantList params;
    } cases[] = {
        {"nothing", Sort::Freq, {}, "SELECT * FROM DXSpot ORDER BY Freq, DXSpot.SDate Desc", {}},
        {"one range box", Sort::Date, {"7000", "", ""}, "SELECT * FROM DXSpot ORDER BY SDate Desc, Stime Desc", {}},
        {"lag only", Sort::Entity, {"", "", "600"}, "SELECT * FROM  dxspot where stime < ? ORDER BY Entity,SDate Desc",
         {"11:50:00"}},
        {"lag and To", Sort::Date, {"", "7300", "600"},
         "SELECT * FROM  dxspot where stime < ? ORDER BY SDate Desc, Stime Desc", {"11:50:00"}},
        {"lag and From without To", Sort::Freq, {"7000", "", "60"},
         "SELECT * FROM  dxspot where stime < ? ORDER BY Freq, DXSpot.SDate Desc", {"11:59:00"}},
        {"lag and range", Sort::Freq, {"7000", "7300", "60"},
         "SELECT * FROM DXSpot where val(freq) >= ? and val(freq) <= ? and stime < ? ORDER BY Freq, DXSpot.SDate Desc",
         {7000.0, 7300.0, "11:59:00"}},
        {"range only", Sort::Date, {"7000", "7300.5", ""},
         "SELECT * FROM DXSpot where val(freq) >= ? and val(freq) <= ? ORDER BY SDate Desc, Stime Desc",
         {7000.0, 7300.5}},
        // A box that is not a number (a quote in it included) is no range.
        {"not a number", Sort::Freq, {"7000' OR '1", "7300", ""}, "SELECT * FROM DXSpot ORDER BY Freq, DXSpot.SDate Desc",
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const logops::Query q = spottable::sortStatement(c.sort, c.boxes, noon);
        EXPECT_EQ(q.sql, QLatin1String(c.sql));
        EXPECT_EQ(q.params, c.params);
    }
    const logops::Query insert = spottable::insertStatement({"7000", "7'300", "5"});
    EXPECT_EQ(insert.sql,
              QStringLiteral("SELECT * FROM DXSpot where freq >= ? and freq <= ? Order By SDate Desc, Stime Desc"));
    EXPECT_EQ(insert.params, (QVariantList{"7000", "7'300"}));
    EXPECT_EQ(spottable::insertStatement({"7000", "", ""}).sql,
              QStringLiteral("SELECT * FROM dxspot Order By SDate Desc, Stime Desc"));
}

TEST(SpotTableRules, TimesAndOffsets)
{
    const struct
    {
        double s;
        const char* text;
    } times[] = {{3725, "01:02:05"}, {86310, "23:58:30"}, {86400, "24:00:00"}, {-5, "00:00:-5"},
                 {-3725, "-1:-2:-5"}, {0.5, "00:00:00"}, {1.5, "00:00:02"}};
    for (const auto& t : times)
        EXPECT_EQ(spottable::ConvertSecs(t.s), QLatin1String(t.text)) << t.s;
    EXPECT_EQ(spottable::ageBound(1800, QStringLiteral("100")), QStringLiteral("23:58:20"));
    EXPECT_EQ(spottable::ageBound(7200, QStringLiteral("abc")), QStringLiteral("02:00:00"));
    EXPECT_EQ(spottable::ageBound(7200, QStringLiteral("0")), QStringLiteral("02:00:00"));
    EXPECT_THROW(spottable::ageBound(7200, QStringLiteral("1E12")), std::exception);
    const struct
    {
        const char* mode;
        double offset;
    } modes[] = {{" LSB ", 1}, {"RTTY", 1}, {"USB", -1}, {"CW", 0}, {"lsb", 0}};
    for (const auto& m : modes)
        EXPECT_EQ(spottable::rttyOffset(QLatin1String(m.mode)), m.offset) << m.mode;
}

class SpotTableTest : public SpotWindowFixture
{
protected:
    void SetUp() override
    {
        SpotWindowFixture::SetUp();
        main->GMTdate->setCaption(QStringLiteral("12/18/2026"));
        main->GMT->setCaption(QStringLiteral("12:30:00"));
        UtcSecondsOfDay = 12 * 3600 + 1800;
    }
    void spot(const QString& call, const QString& freq, const QString& time, const QString& entity = "K")
    {
        platform::Database db(QStringLiteral("DXSPOT.MDB"));
        db.execute(QStringLiteral("INSERT INTO DXspot (Call, Freq, SDate, STime, Entity) VALUES (?, ?, ?, ?, ?)"),
                   {call, freq, QDate(2026, 12, 18), time, entity});
    }
    // The calls the grid lists, in its order.
    static QStringList listed(SpotF* w)
    {
        QStringList out;
        for (int r = 0; r < w->Data1->rowCount() && !w->Data1->isNewRow(r); ++r) {
            w->DBGrid1->setCurrentIndex(w->DBGrid1->model()->index(r, 0));
            if (w->currentRow() == r)
                out << w->cellText(1);
        }
        return out;
    }
    QStringList stored()
    {
        QStringList out;
        platform::Database db(QStringLiteral("DXSPOT.MDB"));
        db.forEachRow(QStringLiteral("SELECT Call FROM DXspot ORDER BY Call"), {},
                      [&out](const QVariantList& v) { out << v[0].toString(); });
        return out;
    }
    void selectCall(SpotF* w, const QString& call)
    {
        for (int r = 0; r < w->Data1->rowCount(); ++r) {
            w->DBGrid1->setCurrentIndex(w->DBGrid1->model()->index(r, 0));
            if (w->cellText(1) == call)
                return;
        }
        FAIL() << "no row " << call.toStdString();
    }

    ui::ScriptedDialogs dialogs;
};

TEST_F(SpotTableTest, ListsNewestFirstAndSortsAsTheBoxesSay)
{
    spot("OLD", "7025", "10:00:00");
    spot("NEW", "14025", "12:20:00");
    spot("MID", "7100", "11:00:00");
    auto* w = ui::form<SpotF>();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Spots"));
    EXPECT_EQ(listed(w), (QStringList{"NEW", "MID", "OLD"}));
    EXPECT_EQ(w->DBGrid1->model()->headerData(w->DBGrid1->horizontalHeader()->logicalIndex(2), Qt::Horizontal),
              QStringLiteral("Date"));

    // The frequency is text: 14025 sorts before 7025.
    w->Command5_Click();
    EXPECT_EQ(listed(w), (QStringList{"NEW", "OLD", "MID"}));

    // The range compares numbers, the lag the time text.
    w->Text1->setText(QStringLiteral("7000"));
    w->Text2->setText(QStringLiteral("7300"));
    w->Command6_Click();
    EXPECT_EQ(listed(w), (QStringList{"MID", "OLD"}));
    // Numbers, not texts: 7000 to 14350 holds all three.
    w->Text2->setText(QStringLiteral("14350"));
    w->Command6_Click();
    EXPECT_EQ(listed(w), (QStringList{"NEW", "MID", "OLD"}));
    w->Text2->setText(QStringLiteral("7300"));
    w->Text3->setText(QStringLiteral("5400")); // before 11:00:00
    w->Command5_Click();
    EXPECT_EQ(listed(w), QStringList{"OLD"});
    // A quote typed into a box stays a value.
    w->Text1->setText(QStringLiteral("7000' OR '1'='1"));
    w->Text3->clear();
    w->Command1_MouseDown(1); // adds a blank spot, then lists by the text range
    EXPECT_EQ(listed(w), (QStringList{"MID", "OLD"}));
}

TEST_F(SpotTableTest, DeleteSelectedListDeletesOnlyTheListedRows)
{
    spot("OLD", "7025", "10:00:00");
    spot("NEW", "7030", "12:20:00");
    spot("TWO", "14025", "09:00:00");
    auto* w = ui::form<SpotF>();
    w->Text3->setText(QStringLiteral("3600"));
    w->Text1->setText(QStringLiteral("7000"));
    w->Text2->setText(QStringLiteral("7300"));
    w->Command6_Click();
    ASSERT_EQ(listed(w), QStringList{"OLD"});

    dialogs.answer(ui::vbNo);
    w->Command3_Click();
    EXPECT_EQ(stored(), (QStringList{"NEW", "OLD", "TWO"}));

    dialogs.answer(ui::vbYes);
    w->Command3_Click();
    EXPECT_EQ(stored(), (QStringList{"NEW", "TWO"}));
    EXPECT_EQ(listed(w), QStringList{});
    EXPECT_EQ(dialogs.shown().back().title, QString()); // the program's own title
}

TEST_F(SpotTableTest, RowsAreInsertedAndDeletedByLine)
{
    spot("K1ABC", "7025", "10:00:00");
    auto* w = ui::form<SpotF>();
    w->Command1_MouseDown(2);
    ASSERT_EQ(listed(w).size(), 2);
    w->DBGrid1->setCurrentIndex(w->DBGrid1->model()->index(0, 0));
    EXPECT_EQ(w->cellText(1), QString());
    EXPECT_EQ(w->cellText(3), QStringLiteral("12:30:00"));

    // A cell typed into the grid is stored.
    const QModelIndex callCell = w->DBGrid1->model()->index(0, w->DBGrid1->horizontalHeader()->logicalIndex(1));
    ASSERT_TRUE(w->DBGrid1->model()->setData(callCell, QStringLiteral("W1AW")));
    EXPECT_EQ(stored(), (QStringList{"K1ABC", "W1AW"}));

    selectCall(w, QStringLiteral("K1ABC"));
    w->Command4_Click();
    EXPECT_EQ(stored(), QStringList{"W1AW"});
}

TEST_F(SpotTableTest, CheckDupeDeletesAWorkedSpotOrHandsANewOneOver)
{
    {
        platform::Database log(QStringLiteral("TEST.LG"));
        log.execute(QStringLiteral("INSERT INTO LOG (NR, Call, Band, Freq, mode) VALUES (1, 'K1ABC', '20', '14010', 'CW')"));
    }
    QsoCols[1] = QStringLiteral("20 ");
    spot("K1ABC", "14010", "10:00:00");
    spot("K1ABC", "14020", "10:01:00");
    spot("DL1XX", "14030", "10:02:00");
    ShuttingDown = kTrue;
    RIGform* rig = ui::form<RIGform>();
    InpScreen* entry = ui::form<InpScreen>();
    ShuttingDown = kFalse;
    auto* w = ui::form<SpotF>();

    selectCall(w, QStringLiteral("K1ABC"));
    w->Command7_Click();
    EXPECT_EQ(stored(), (QStringList{"DL1XX", "K1ABC"}));

    // A new call with the rig window shown: tuned, handed to a cleared entry.
    rig->show();
    rig->FreqDisp->setText(QStringLiteral("7000"));
    entry->ECall->setText(QStringLiteral("OLD"));
    selectCall(w, QStringLiteral("DL1XX"));
    QString call = QStringLiteral("dl1xx");
    w->CheckDupe(call);
    EXPECT_EQ(call, QStringLiteral("DL1XX"));
    EXPECT_EQ(rig->FreqDisp->text(), QStringLiteral("14030.00"));
    EXPECT_EQ(entry->ECall->text(), QStringLiteral("DL1XX"));
    EXPECT_EQ(stored(), (QStringList{"DL1XX", "K1ABC"}));
}

TEST_F(SpotTableTest, DoubleClickTunesAndHandsOverOnlyWhenTheEntryWaits)
{
    spot("DL1XX", "14080", "10:02:00");
    ShuttingDown = kTrue;
    RIGform* rig = ui::form<RIGform>();
    InpScreen* entry = ui::form<InpScreen>();
    ShuttingDown = kFalse;
    auto* w = ui::form<SpotF>();
    selectCall(w, QStringLiteral("DL1XX"));

    // The rig window hidden: nothing at all.
    w->DBGrid1_DblClick();
    EXPECT_NE(rig->FreqDisp->text(), QStringLiteral(" 14081"));

    rig->show();
    entry->show();
    main->RttyKeyer->setValue(1);
    main->DigiMode->setText(QStringLiteral("RY"));
    rig->Mode->setCaption(QStringLiteral(" LSB"));
    const struct
    {
        int16_t active;
        const char* report;
        const char* call;
    } cases[] = {{kFalse, "", "OLD"}, {kTrue, "599", "OLD"}, {kTrue, "", "DL1XX"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.call);
        EntryActive = c.active;
        entry->HisRST->setText(QLatin1String(c.report));
        entry->ECall->setText(QStringLiteral("OLD"));
        rig->FreqDisp->setText(QStringLiteral("7000"));
        w->DBGrid1_MouseDown(1);
        w->DBGrid1_DblClick();
        EXPECT_EQ(rig->FreqDisp->text(), QStringLiteral("14081.00"));
        EXPECT_EQ(entry->ECall->text(), QLatin1String(c.call));
    }
}

// By keyboard: the arrow keys move onto a spot and Enter does what a double
// click does, so an operator without a mouse tunes to it and gets its call.
TEST_F(SpotTableTest, EnterOnASpotTunesAndHandsItOverAsADoubleClickDoes)
{
    spot("DL1XX", "14080", "10:02:00");
    spot("K1ABC", "7010", "10:03:00");
    ShuttingDown = kTrue;
    RIGform* rig = ui::form<RIGform>();
    InpScreen* entry = ui::form<InpScreen>();
    ShuttingDown = kFalse;
    rig->show();
    entry->show();
    main->RttyKeyer->setValue(1);
    main->DigiMode->setText(QStringLiteral("RY"));
    rig->Mode->setCaption(QStringLiteral(" LSB"));
    EntryActive = kTrue;
    entry->HisRST->clear();
    entry->ECall->setText(QStringLiteral("OLD"));
    rig->FreqDisp->setText(QStringLiteral("7000"));
    auto* w = ui::form<SpotF>();
    qvktest::bringToFront(w);
    w->DBGrid1->setFocus();
    selectCall(w, QStringLiteral("DL1XX"));
    w->DBGrid1->clearSelection();
    QTest::keyClick(w->DBGrid1, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(rig->FreqDisp->text(), QStringLiteral("14081.00"));
    EXPECT_EQ(entry->ECall->text(), QStringLiteral("DL1XX"));
}

TEST_F(SpotTableTest, HeightHasAFloorAndThePositionFileIsKept)
{
    auto* w = ui::form<SpotF>();
    w->setHeight(2000);
    w->Form_Resize();
    EXPECT_EQ(w->Height() + SpotF::FrameTwips, 2800);
    w->setHeight(6000);
    w->Form_Resize();
    EXPECT_EQ(w->Command2->y(), ui::toPixels(6000 + SpotF::FrameTwips - 790));
    EXPECT_EQ(w->Front->x(), w->Command5->x() + ui::toPixels(1600));

    main->SpotLog_Click();
    ASSERT_TRUE(main->SpotLog->isChecked());
    w->Front->setValue(1);
    w->Move(1500, 1200);
    ui::unload<SpotF>();
    EXPECT_FALSE(main->SpotLog->isChecked());
    auto* again = ui::form<SpotF>();
    EXPECT_EQ(again->Top(), 1200);
    EXPECT_EQ(again->Front->Value(), 1);
}

} // namespace
