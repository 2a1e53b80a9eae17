// The multiplier displays as windows: the results page and the results
// window after a real contact save, the multiplier window's tabs, filter,
// timer and position file, the large digital display's position file,
// resize rules and dupe button, and loads during shutdown.
#include "../entry/ContactFlowSupport.h"

#include "core/Kestrion.h"
#include "core/startup/StartupState.h"
#include "entry/InpScreen.h"
#include "modes/LDigitalDisplay.h"
#include "reports/MultipliersF.h"
#include "reports/ResultsF.h"

#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>

namespace {

// A state-list contest whose AL was worked on 20 m CW.
void stateListWorked()
{
    DAT = QStringLiteral("STATE.DAT");
    MultListNames = QStringLiteral("@AL^@AK^");
    MultListLines = QStringLiteral("@Alabama                 AL^@Alaska                  AK^");
    WorkedMults = QStringLiteral("@20CWAL^");
}

class MultiplierDisplaysTest : public entrytest::ContactFlowFixture
{
protected:
    void SetUp() override
    {
        ContactFlowFixture::SetUp();
        // A main registry in use: no build asks the contest to refresh.
        WorkedMults = QStringLiteral("@40K^");
    }
    // A contact keyed in the call box: the call, both reports, the zone.
    static void keyContact(const char* call, const char* zone)
    {
        enter(call);
        enter("599");
        enter("579");
        enter(zone);
    }
};

TEST_F(MultiplierDisplaysTest, StateListMarkShowsInBothDisplays)
{
    stateListWorked();
    k->DispResults(QString());
    const QString results = k->Results->toPlainText();
    EXPECT_TRUE(results.startsWith(QStringLiteral("Alabama                   AL   --2---   \n"
                                                  "Alaska                    AK   ------   \n\n")))
        << results.left(200).toStdString();
    // The Country rows follow, one per shortened prefix.
    EXPECT_TRUE(results.contains(QStringLiteral("\nFed. Rep. of Germany      DL0  ------\n")));

    MultipliersF* m = ui::form<MultipliersF>();
    const QString all = m->AFText[6]->toPlainText();
    EXPECT_TRUE(all.startsWith(QStringLiteral("Alabama                   AL   --2------------   \n")))
        << all.left(200).toStdString();
    EXPECT_TRUE(m->AFText[3]->toPlainText().startsWith(QStringLiteral("Alabama ")));
    EXPECT_FALSE(m->AFText[2]->toPlainText().contains(QStringLiteral("Alabama")));
    EXPECT_TRUE(m->AFText[2]->toPlainText().contains(QStringLiteral("Fed. Rep. of Germany      DL0  ---------------")));
    // The main registry is only read.
    EXPECT_EQ(WorkedMults, QStringLiteral("@20CWAL^"));
}

TEST_F(MultiplierDisplaysTest, SaveWithTheResultsPageOpenShowsTheNewMark)
{
    UseEntity = 1;
    ResultsF* r = ui::form<ResultsF>();
    r->Show();
    k->CWKEY->setValue(1);
    start(true);
    keyContact("dl2xyz", "14");
    ASSERT_EQ(records(), 1);
    // The live scoring recorded the entity before the save built the matrix.
    ASSERT_TRUE(WorkedEntities.contains(QStringLiteral("DL^"))) << WorkedEntities.toStdString();
    const QString results = k->Results->toPlainText();
    const qsizetype row = results.indexOf(QStringLiteral("Fed. Rep. of Germany      DL   "));
    ASSERT_GE(row, 0);
    EXPECT_NE(results.mid(row + 31, 6), QStringLiteral("------")) << results.mid(row, 40).toStdString();
    EXPECT_EQ(r->Text1->toPlainText(), results);
    EXPECT_TRUE(r->Text1->isVisible());
}

// The results page shows the contacts saved while another page was in
// sight once the operator opens it, and those saved while it is in sight
// at once.
TEST_F(MultiplierDisplaysTest, TheResultsPageShowsEveryContactSavedWhateverPageWasInSight)
{
    UseEntity = 1;
    k->CWKEY->setValue(1);
    k->SSTab1->setCurrentIndex(2);
    start(true);
    keyContact("dl2xyz", "14");
    ASSERT_EQ(records(), 1);
    // The row's band marks as the page shows them ("------": none).
    const auto markOf = [this](const QString& row) {
        const QString results = k->Results->toPlainText();
        const qsizetype at = results.indexOf(row);
        return at < 0 ? QStringLiteral("<no row>") : results.mid(at + 31, 6);
    };
    const auto marked = [&](const QString& row) {
        const QString mark = markOf(row);
        return mark != QStringLiteral("<no row>") && mark != QStringLiteral("------");
    };
    const QString germany = QStringLiteral("Fed. Rep. of Germany      DL   ");
    const QString japan = QStringLiteral("Japan                     JA   ");
    QTabBar* tabs = k->SSTab1->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(4).center());
    ASSERT_EQ(k->SSTab1->currentIndex(), 4);
    EXPECT_TRUE(marked(germany)) << markOf(germany).toStdString();
    EXPECT_EQ(markOf(japan), QStringLiteral("------"));

    s->ECall->setFocus();
    keyContact("ja1xyz", "25");
    ASSERT_EQ(records(), 2);
    EXPECT_TRUE(marked(japan)) << markOf(japan).toStdString();
    EXPECT_TRUE(marked(germany)) << markOf(germany).toStdString();
}

TEST_F(MultiplierDisplaysTest, ResultsWindowRefreshHidesTheTextUntilTheMatrixArrives)
{
    stateListWorked();
    ResultsF* r = ui::form<ResultsF>();
    r->Show();
    EXPECT_TRUE(r->Text1->isHidden());
    r->Command3_Click();
    EXPECT_TRUE(r->Text1->isVisible());
    EXPECT_TRUE(r->Text1->toPlainText().startsWith(QStringLiteral("Alaska ")));
    EXPECT_EQ(k->Results->toPlainText(), r->Text1->toPlainText());
    r->Command1_Click();
    EXPECT_FALSE(ui::isLoaded<ResultsF>());
    // The four lines written and the box's value.
    EXPECT_EQ(QString::fromLatin1(readFile(QStringLiteral("Resultsf.Pos"))).split(QStringLiteral("\r\n")).size(), 6);
}

struct MultPosCase
{
    const char* file;
    int height; // 0: as designed
    int tab;
    const char* filter;
    int front;
    bool bold;
};

TEST_F(MultiplierDisplaysTest, MultiplierWindowPositionFileAtLoad)
{
    ui::form<MultipliersF>();
    const int designHeight = ui::form<MultipliersF>()->Height();
    ui::unload<MultipliersF>();
    const MultPosCase cases[] = {
        {"9000\r\n7000\r\n100\r\n100\r\n3\r\n20\r\n0\r\nCourier New\r\n10\r\ntrue\r\n", 9000, 3, "20", 0, true},
        {"9000\r\n7000\r\n100\r\n100\r\n2\r\nCW\r\n0\r\nCourier New\r\n10\r\nTrue \r\n", 9000, 2, "All", 0, false},
        // Zero and negative values keep the design; tab 0 gives way to All.
        {"0\r\n-5\r\n0\r\n0\r\n0\r\nAll\r\n", 0, 6, "All", 0, false},
        // A short file applies what it has.
        {"8490\r\n", 8490, 6, "All", 0, false},
        {"", 0, 6, "All", 0, false},
    };
    for (const MultPosCase& c : cases) {
        writeFile(QStringLiteral("MultipliersF.pos"), c.file);
        MultipliersF* m = ui::form<MultipliersF>();
        EXPECT_EQ(m->Height(), c.height ? c.height : designHeight) << c.file;
        EXPECT_EQ(m->SSTab1->currentIndex(), c.tab) << c.file;
        EXPECT_EQ(m->Combo2->Text(), QString::fromLatin1(c.filter)) << c.file;
        EXPECT_EQ(m->AFText[5]->font().bold(), c.bold) << c.file;
        EXPECT_TRUE(m->Timer1->Enabled());
        ui::unload<MultipliersF>();
    }
}

TEST_F(MultiplierDisplaysTest, MultiplierWindowWritesItsFileWhenClosedWhileShown)
{
    Kestrion::PosPrefix = QStringLiteral("B_");
    MultipliersF* m = ui::form<MultipliersF>();
    m->Show();
    m->Combo2->setText(QStringLiteral("40"));
    m->SSTab1->setCurrentIndex(2);
    m->Command2_Click();
    const QStringList lines = QString::fromLatin1(readFile(QStringLiteral("MultipliersF.pos"))).split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 11);
    EXPECT_EQ(lines[4], QStringLiteral(" 2"));
    EXPECT_EQ(lines[5], QStringLiteral("40"));
    EXPECT_EQ(lines[9], QStringLiteral("False"));
    EXPECT_FALSE(exists(QStringLiteral("B_MultipliersF.pos")));
    // A window closed while hidden writes nothing.
    QFile::remove(path(QStringLiteral("MultipliersF.pos")));
    ui::form<MultipliersF>();
    ui::unload<MultipliersF>();
    EXPECT_FALSE(exists(QStringLiteral("MultipliersF.pos")));
}

TEST_F(MultiplierDisplaysTest, FilterChoicesWithinOneTickGiveOneRebuild)
{
    stateListWorked();
    MultipliersF* m = ui::form<MultipliersF>();
    QSignalSpy rebuilt(m->AFText[6], &QPlainTextEdit::textChanged);
    m->Combo2->setListIndex(3);  // 20
    m->Combo2->setListIndex(7);  // CW
    m->Combo2->setListIndex(3);  // 20
    EXPECT_EQ(rebuilt.count(), 0);
    m->Timer1_Timer();
    m->Timer1_Timer();
    EXPECT_EQ(rebuilt.count(), 1);
    EXPECT_TRUE(m->AFText[6]->toPlainText().startsWith(QStringLiteral("Alabama                   AL     2               ")));
    // "Show Needed" sets the filter back to All without a choice.
    m->Command3_Click();
    m->Timer1_Timer();
    EXPECT_EQ(rebuilt.count(), 2);
    EXPECT_EQ(m->Combo2->Text(), QStringLiteral("All"));
    EXPECT_TRUE(m->AFText[6]->toPlainText().startsWith(QStringLiteral("Alaska ")));
}

TEST_F(MultiplierDisplaysTest, RefreshIsAskedOncePerLogAndContest)
{
    WorkedMults.clear();
    // The refresh reloads the contest's set-up, which this folder lacks.
    dialogs_->answer(1);
    k->DispResults(QString());
    EXPECT_EQ(dialogs_->shown().size(), 1);
    k->DispResults(QString());
    ui::form<MultipliersF>();
    EXPECT_EQ(dialogs_->shown().size(), 1);
    // The registries are never written.
    EXPECT_TRUE(WorkedMults.isEmpty());
    EXPECT_FALSE(k->Results->toPlainText().isEmpty());
    // Another log asks again.
    k->UsingDataBase->setText(QStringLiteral("OTHER.LG"));
    dialogs_->answer(1);
    k->DispResults(QString());
    EXPECT_EQ(dialogs_->shown().size(), 2);
}

TEST_F(MultiplierDisplaysTest, FontMustBeCourier)
{
    MultipliersF* m = ui::form<MultipliersF>();
    dialogs_->answerFont({QStringLiteral("Arial"), 12, true});
    dialogs_->answer(1);
    m->FT_Click();
    EXPECT_EQ(m->AFText[0]->font().family(), QStringLiteral("Courier New"));
    dialogs_->answerFont({QStringLiteral("Courier 10 Pitch"), 12, true});
    m->FT_Click();
    for (QPlainTextEdit* box : m->AFText) {
        EXPECT_EQ(box->font().family(), QStringLiteral("Courier 10 Pitch"));
        EXPECT_TRUE(box->font().bold());
    }
}

struct LddCase
{
    const char* file;
    int top, left, height, width; // 0: as designed
    int front;
};

TEST_F(MultiplierDisplaysTest, LargeDisplayPositionFileAtLoad)
{
    LDigitalDisplay* d = ui::form<LDigitalDisplay>();
    const int designHeight = d->Height(), designWidth = d->Width(), designTop = d->Top();
    ui::resetForms();
    ui::detail::add(typeid(Kestrion), k = new entrytest::MainWithVoice);
    const LddCase cases[] = {
        {"300\r\n400\r\n3000\r\n6000\r\n1\r\n", 300, 400, 3000, 6000, 1},
        {"300\r\n400\r\n", 300, 400, 0, 0, 0},
        {"0\r\n400\r\n100\r\n90\r\n0\r\n", 0, 400, 0, 0, 0},
        {"-20\r\n400\r\n101\r\n", 0, 400, ui::toTwips(ui::toPixels(2335)), 0, 0},
    };
    for (const LddCase& c : cases) {
        writeFile(QStringLiteral("LDD.POS"), c.file);
        LDigitalDisplay* w = ui::form<LDigitalDisplay>();
        w->Show();
        if (c.top)
            EXPECT_EQ(w->Top(), c.top) << c.file;
        else
            EXPECT_EQ(w->Top(), designTop) << c.file;
        EXPECT_EQ(w->Height(), c.height ? c.height : designHeight) << c.file;
        EXPECT_EQ(w->Width(), c.width ? c.width : designWidth) << c.file;
        EXPECT_EQ(w->Front->Value(), c.front) << c.file;
        ui::unload<LDigitalDisplay>();
    }
    // The unload writes top, left, height, width and the box.
    EXPECT_EQ(QString::fromLatin1(readFile(QStringLiteral("LDD.POS"))).split(QStringLiteral("\r\n")).size(), 6);
}

TEST_F(MultiplierDisplaysTest, LargeDisplayResizeRulesAndDupeButton)
{
    LDigitalDisplay* d = ui::form<LDigitalDisplay>();
    d->Show();
    d->setWidth(4700);
    QApplication::processEvents();
    EXPECT_EQ(d->Width(), 4500);
    d->setHeight(2000);
    QApplication::processEvents();
    EXPECT_EQ(d->Height(), ui::toTwips(ui::toPixels(2335)));
    d->setWidth(9000);
    d->setHeight(4995);
    QApplication::processEvents();
    EXPECT_EQ(d->Command1->x(), ui::toPixels(9000 - 2805));
    EXPECT_EQ(d->Command1->y(), ui::toPixels(4995 - 1150));
    EXPECT_EQ(d->Text1->width(), ui::toPixels(9000 - 400));
    // Narrower than 9765 twips: "Dupe?" starts left of the window's edge.
    EXPECT_EQ(d->Command3->x(), ui::toPixels(9000 - 9765));

    // "Dupe?" asks the entry screen about the call in work.
    d->Text2->setText(QStringLiteral("  dl2xyz "));
    d->Command3_Click();
    EXPECT_EQ(s->ECall->text(), QString());
    d->Command1_Click();
    EXPECT_FALSE(ui::isLoaded<LDigitalDisplay>());
}

TEST_F(MultiplierDisplaysTest, LoadsDuringShutdownDoNothing)
{
    stateListWorked();
    ShuttingDown = kTrue;
    MultipliersF* m = ui::form<MultipliersF>();
    EXPECT_FALSE(m->Timer1->Enabled());
    EXPECT_TRUE(m->AFText[6]->toPlainText().isEmpty());
    EXPECT_FALSE(ui::form<ResultsF>()->Loaded);
    writeFile(QStringLiteral("LDD.POS"), "300\r\n400\r\n");
    EXPECT_NE(ui::form<LDigitalDisplay>()->Top(), 300);
    ShuttingDown = kFalse;
    // While the program closes the builders leave the texts as they are.
    ProgramClosing = kTrue;
    k->DispResults(QString());
    EXPECT_TRUE(k->Results->toPlainText().isEmpty());
}

} // namespace
