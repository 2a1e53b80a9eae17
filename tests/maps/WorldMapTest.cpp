// The world map window: its load and position file, the buttons of its
// frame, the clearing of the map and its grid overlay, the continent views,
// the read-out under the pointer, the point query, the temporary own
// position, the option column and printing.
#include "TestSupport.h"
#include "maps/MapTestSupport.h"

#include "contest/definitions/ContestState.h"
#include "core/Kestrion.h"
#include "core/Module.h"
#include "core/startup/SetDef.h"
#include "core/startup/StartupState.h"
#include "core/startup/StationSettings.h"
#include "dialogs/HelpForm.h"
#include "lookup/CountryF.h"
#include "maps/MapState.h"
#include "maps/MapWindows.h"
#include "maps/world/MapArt.h"
#include "maps/world/MapGeometry.h"
#include "maps/world/MapProjection.h"
#include "core/PLWaitx.h"
#include "ui/PictureBox.h"
#include "platform/Convert.h"
#include "platform/Files.h"
#include "platform/Printing.h"
#include "rig/cat/RigState.h"
#include "speech/SpeechState.h"
#include "speech/TTSSetup.h"
#include "station/StationWindows.h"
#include "ui/Dialogs.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QMouseEvent>
#include <QPrinterInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QScreen>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

namespace {

class WorldMapTest : public qvktest::ProgramFolderTest
{
protected:
    WorldMap* open()
    {
        map = ui::form<WorldMap>();
        return map;
    }
    QStringList posLines()
    {
        QStringList lines;
        EXPECT_TRUE(platform::readLines(QStringLiteral("WorldMap.Pos"), lines));
        return lines;
    }
    struct Place
    {
        double left, top;
    };
    static Place at(const QWidget* w) { return {mapui::left(w), mapui::top(w)}; }
    // The pointer moved over a control (straight to it, whatever earlier
    // tests left of the pointer's state).
    static void hover(QWidget* w, const QPoint& at)
    {
        QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(w->mapToGlobal(at)), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(w, &move);
    }
    WorldMap* map = nullptr;
};

// ---- Load, position file, unload ----

TEST_F(WorldMapTest, ThePositionFileIsReadWithItsLimits)
{
    const struct
    {
        const char* content;
        int top, left, front;
    } cases[] = {
        {"300\r\n600\r\n1\r\n", 300, 600, 1},
        {"0\r\n-5\r\n", 0, 0, 0},          // below 1: at 1 twip, the box left alone
        {"", 0, 0, 0},                     // an empty file: at the edge
        {"450\r\n99999999\r\n0\r\n", 450, 0, 0}, // a Left beyond the screen
    };
    for (const auto& c : cases) {
        writeFile(QStringLiteral("WorldMap.Pos"), c.content);
        open();
        EXPECT_EQ(map->Top(), c.top) << c.content;
        EXPECT_EQ(map->Left(), c.left) << c.content;
        EXPECT_EQ(map->Front->Value(), c.front) << c.content;
        ui::resetForms();
    }
}

TEST_F(WorldMapTest, UnloadKeepsThePlaceForEveryProfileUnlessHiddenOrMinimised)
{
    Kestrion::PosPrefix = QStringLiteral("CONTEST2");
    open();
    map->Move(900, 1200);
    map->Front->setValue(1);
    map->Show();
    ui::unload<WorldMap>();
    ASSERT_TRUE(exists(QStringLiteral("WorldMap.Pos")));
    EXPECT_FALSE(exists(QStringLiteral("CONTEST2WorldMap.Pos")));
    EXPECT_EQ(posLines(), (QStringList{QStringLiteral(" 1200 "), QStringLiteral(" 900 "), QStringLiteral(" 1 ")}));
    // A hidden map leaves the file as it was.
    open();
    map->Move(30, 30);
    ui::unload<WorldMap>();
    EXPECT_EQ(posLines().value(0), QStringLiteral(" 1200 "));
}

TEST_F(WorldMapTest, LoadSetsTheBoxesMarksTheOwnStationAndStacksTheMarkers)
{
    OwnLatitude = QStringLiteral("40");
    OwnLongitudeWest = QStringLiteral("74");
    UseEntity = kTrue;
    open();
    for (ui::CheckBox* b : {map->CheckSix, map->ten, map->fifteen, map->seventeen, map->twenty, map->Thirty,
                            map->fourty, map->eighty, map->onesixty, map->STIME, map->Last1, map->ShowAll})
        EXPECT_EQ(b->Value(), 1) << qPrintable(b->objectName());
    EXPECT_EQ(map->AllPref->Value(), 0);
    EXPECT_TRUE(map->Timer1->Enabled());
    EXPECT_EQ(map->Timer1->Interval(), 1000);
    EXPECT_FALSE(map->Shape12->isHidden());
    // The own station's dot (120 twips) has its middle where a marker dot's
    // (180 twips) at 40 N 74 W would have it.
    EXPECT_EQ(at(map->Shape12).left, 3328 + 30);
    EXPECT_EQ(at(map->Shape12).top, 1675 + 30);
    for (size_t k = 0; k < 245; ++k) {
        ASSERT_GT(mapui::stackIndex(map->Dot[k]), mapui::stackIndex(map->Label1[k])) << k;
        ASSERT_GT(mapui::stackIndex(map->Label1[k + 1]), mapui::stackIndex(map->Dot[k])) << k;
    }
    EXPECT_GT(mapui::stackIndex(map->Dot[0]), mapui::stackIndex(map->Image12));
    // The buttons and boxes lie in front of everything drawn.
    EXPECT_GT(mapui::stackIndex(map->Command3), mapui::stackIndex(map->Canvas));
    EXPECT_GT(mapui::stackIndex(map->QSLED), mapui::stackIndex(map->Canvas));
    // Places of the design and of the world button row.
    const struct
    {
        QWidget* control;
        double left, top, width, height;
    } places[] = {
        {map->Command8, 11520, 6240, 735, 285},  {map->Shape1, 12310, 6240, 255, 255},
        {map->Command7, 3120, 6240, 375, 255},   {map->ShowGray, 1920, 6240, 1095, 255},
        {map->Command3, 3600, 6240, 1575, 270},  {map->Command10, 8520, 6240, 855, 285},
        {map->Image1, 360, 225, 11295, 5775},    {map->Image13, 360, 240, 11295, 5775},
        {map->Searching, 5400, 4440, 1935, 375}, {map->whiteblock, 10440, 240, 1215, 5775},
        {map->Picture2, 12960, 120, 255, 255},   {map->Label13, 5400, 720, 735, 255},
    };
    for (const auto& p : places) {
        EXPECT_EQ(mapui::left(p.control), p.left) << qPrintable(p.control->objectName());
        EXPECT_EQ(mapui::top(p.control), p.top) << qPrintable(p.control->objectName());
        EXPECT_EQ(mapui::width(p.control), p.width) << qPrintable(p.control->objectName());
        EXPECT_EQ(mapui::height(p.control), p.height) << qPrintable(p.control->objectName());
    }
    EXPECT_TRUE(map->Shape1->isHidden());
    EXPECT_TRUE(map->Command1->isHidden());
    EXPECT_EQ(map->Image1->Picture().size(), QSize(753, 385));
    EXPECT_EQ(map->Image10->Picture().size(), QSize(458, 369));
}

TEST_F(WorldMapTest, ALoadWhileShuttingDownDoesNothing)
{
    writeFile(QStringLiteral("WorldMap.Pos"), "300\r\n600\r\n1\r\n");
    ShuttingDown = kTrue;
    open();
    EXPECT_FALSE(map->Timer1->Enabled() && map->Timer1->Interval() == 1000);
    EXPECT_TRUE(map->Shape12->isHidden());
    EXPECT_EQ(map->Front->Value(), 0);
}

TEST_F(WorldMapTest, ActivationAndUnloadKeepTheOpenFlagTheMenuTickAndTheOwnPosition)
{
    auto* main = new Kestrion;
    ui::detail::add(typeid(Kestrion), main);
    main->Display_Map->setChecked(true);
    OwnLatitude = QStringLiteral("40");
    OwnLongitudeWest = QStringLiteral("74");
    open();
    map->Form_Activate();
    EXPECT_EQ(WorldMapOpen, kTrue);
    ui::form<CountryF>()->show();
    // A double-click moves the own position until the map closes.
    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbOK).answer(ui::vbOK);
    map->FindLL(0, 0, 5000, 1000, 2);
    map->Image1_DblClick();
    EXPECT_EQ(dialogs.prompts().value(0), QStringLiteral("Longitude and Latitude temporarily set to this location"));
    const auto read = mapgeo::pointAt(MapView::WholeWorld, {360 + 5000, 225 + 1000});
    ASSERT_TRUE(read);
    EXPECT_EQ(OwnLatitude, QStringLiteral("55.43"));
    EXPECT_EQ(OwnLongitudeWest, QString::number(read->lonWest, 'f', 2));
    map->FindLL(0, 0, 9000, 3000, 2);
    map->Image1_DblClick();
    EXPECT_EQ(map->HomeLatitude, 40);
    EXPECT_EQ(map->HomeLongitude, 74);
    BeaconWatch = true;
    ui::unload<WorldMap>();
    EXPECT_EQ(WorldMapOpen, kFalse);
    EXPECT_FALSE(BeaconWatch);
    EXPECT_FALSE(main->Display_Map->isChecked());
    EXPECT_FALSE(ui::isLoaded<CountryF>());
    EXPECT_EQ(OwnLatitude, QStringLiteral("40"));
    EXPECT_EQ(OwnLongitudeWest, QStringLiteral("74"));
}

TEST_F(WorldMapTest, AnOwnPositionOfZeroIsNotHandedBackAndNoneComesBackEmpty)
{
    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbOK).answer(ui::vbOK);
    // A station on the equator counts as no position kept: not restored.
    OwnLatitude = QStringLiteral("0");
    OwnLongitudeWest = QStringLiteral("74");
    open()->FindLL(0, 0, 5000, 1000, 2);
    map->Image1_DblClick();
    ui::unload<WorldMap>();
    EXPECT_EQ(OwnLatitude, QStringLiteral("55.43"));
    // No own position set up yet: it is empty again after the map.
    OwnLatitude.clear();
    OwnLongitudeWest.clear();
    open()->FindLL(0, 0, 5000, 1000, 2);
    map->Image1_DblClick();
    EXPECT_EQ(OwnLatitude, QStringLiteral("55.43"));
    ui::unload<WorldMap>();
    EXPECT_TRUE(OwnLatitude.isEmpty());
    EXPECT_TRUE(OwnLongitudeWest.isEmpty());
}

// ---- Close, Clear, Help, DX Maps ----

TEST_F(WorldMapTest, CloseLeavesAViewFirstAndThenTheWindow)
{
    open()->Show();
    map->Label20_Click();
    ASSERT_EQ(map->View(), MapView::Caribbean);
    map->Command2_Click();
    ASSERT_TRUE(ui::isLoaded<WorldMap>());
    EXPECT_EQ(map->View(), MapView::WholeWorld);
    EXPECT_FALSE(map->Command10->isHidden());
    EXPECT_EQ(at(map->Command4).left, 5280);
    EXPECT_EQ(at(map->Command4).top, 6240);
    map->Command2_Click();
    EXPECT_FALSE(ui::isLoaded<WorldMap>());
}

TEST_F(WorldMapTest, ClearEmptiesTheMapAndTheBeaconWatch)
{
    open();
    MarkerIndex = 0;
    map->PutIt(QStringLiteral("A"), 10, 10);
    map->whiteblock->show();
    map->ShowIt->setValue(1);
    map->Shape1->show();
    BeaconWatch = true;
    map->Command3->setText(QStringLiteral("More Contacts"));
    map->Picture1->show();
    map->MoveLft(QString());
    map->Command4_Click();
    EXPECT_EQ(map->ShowIt->Value(), 0);
    EXPECT_TRUE(maptest::shownDots(map).empty());
    EXPECT_FALSE(BeaconWatch);
    EXPECT_TRUE(map->Shape1->isHidden());
    EXPECT_EQ(map->Command3->text(), QStringLiteral("Show Contacts"));
    EXPECT_TRUE(map->Picture1->isHidden());
    EXPECT_EQ(mapui::left(map->QSLED), 120);
    EXPECT_EQ(MarkerIndex, 1); // a clear leaves the count alone
}

TEST_F(WorldMapTest, HelpFillsTheHelpWindow)
{
    open()->Command11_Click();
    const QStringList lines = ui::form<HelpForm>()->HelpText->toPlainText().split(u'\n');
    ASSERT_EQ(lines.size(), 32);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("At the top of the screen the Distance")));
    EXPECT_EQ(lines[4], QStringLiteral("                   show white dots. ones you have worked will be colored "));
    EXPECT_EQ(lines[31], QStringLiteral("If the 'F' checkbox is checked the world map will always be on top."));
    EXPECT_TRUE(ui::form<HelpForm>()->isVisible());
}

TEST_F(WorldMapTest, DxMapsOpensTheSpotMapOfTheSiteSetUp)
{
    QStringList opened;
    Module::setUrlOpener([&](const QString& a) {
        opened << a;
        return true;
    });
    open();
    {
        ui::ScriptedDialogs dialogs;
        dialogs.answer(ui::vbOK);
        map->Command10_Click();
        EXPECT_TRUE(dialogs.prompts().value(0).contains(QStringLiteral("DXMAPHOST=")));
        EXPECT_TRUE(opened.isEmpty());
    }
    writeFile(Kestrion::IniPath, "MYCALL=K1ABC\r\nDXMAPHOST=spots.example.org\r\n");
    map->Command10_Click();
    EXPECT_EQ(opened, QStringList{QStringLiteral("http://spots.example.org/spots/map.php")});
}

TEST_F(WorldMapTest, SpeechAndToolTipsOfTheFrame)
{
    open();
    SpeechOn = kTrue;
    map->Command2_MouseDown(2);
    EXPECT_EQ(ui::form<TTSSetup>()->SPKBX->text(), QStringLiteral("Close"));
    map->Command4_MouseDown(2);
    EXPECT_EQ(ui::form<TTSSetup>()->SPKBX->text(), QStringLiteral("Clear"));
    map->Front_MouseMove();
    EXPECT_TRUE(map->Front->toolTip().isEmpty());
    DisplayPrompts = kTrue;
    map->Front_MouseMove();
    map->Label4_MouseMove();
    EXPECT_EQ(map->Front->toolTip(), QStringLiteral("Bring to front (always on top)"));
    EXPECT_EQ(map->Label4->toolTip(), QStringLiteral("Display the distance from your QTH (short path)"));
}

// ---- Clearing and the grid overlay ----

TEST_F(WorldMapTest, ClearingResetsEveryMarkerAndKeepsAViewsButtons)
{
    open();
    MarkerIndex = 0;
    for (int i = 0; i < 5; ++i)
        map->PutIt(QStringLiteral("M"), 10 * i, 10);
    map->Dot[2]->setShape(mapui::MapShape::Rectangle);
    map->Line2[1]->show();
    map->GrayLine->show();
    map->Label1[290]->show();
    map->CLRALL();
    for (size_t k = 0; k <= 245; ++k) {
        ASSERT_TRUE(map->Dot[k]->isHidden());
        ASSERT_EQ(map->Dot[k]->FillColor(), QColor(Qt::white));
        ASSERT_EQ(map->Dot[k]->Shape(), mapui::MapShape::Circle);
        ASSERT_TRUE(map->Label1[k]->Caption().isEmpty());
        ASSERT_EQ(mapui::width(map->Label1[k]), 2200);
    }
    EXPECT_TRUE(map->Line2[1]->isHidden());
    EXPECT_TRUE(map->GrayLine->isHidden());
    EXPECT_TRUE(map->Label1[290]->isHidden());
    // In a view a clear from anyone but "Close" leaves the buttons there.
    map->Label15_Click();
    map->CLRALL();
    EXPECT_EQ(at(map->Command4).left, 6800);
    map->RestoreButtons = kTrue;
    map->CLRALL();
    EXPECT_EQ(at(map->Command4).left, 5280);
    EXPECT_EQ(map->RestoreButtons, 0);
}

TEST_F(WorldMapTest, TheGridOverlayOfEachView)
{
    const struct
    {
        maptest::Action show;
        int verticals, letters;
        const char* first;
        const char* last;
        int width;
    } cases[] = {
        {maptest::act<&WorldMap::Label23_Click>, 4, 30, "PK", "BF", 2}, {maptest::act<&WorldMap::Label17_Click>, 4, 35, "OK", "AE", 2},
        {maptest::act<&WorldMap::Label15_Click>, 6, 42, "LO", "QI", 2}, {maptest::act<&WorldMap::Label14_Click>, 6, 42, "HM", "MG", 2},
        {maptest::act<&WorldMap::Label18_Click>, 6, 42, "DJ", "ID", 2}, {maptest::act<&WorldMap::Label20_Click>, 2, 42, "EL", "JF", 3},
        {maptest::act<&WorldMap::Label16_Click>, 6, 42, "KM", "PG", 2},
    };
    open();
    for (const auto& c : cases) {
        c.show(map);
        map->CLRALL();
        map->DispGrid();
        int lines = 0;
        for (size_t k = 0; k < 13; ++k)
            if (!map->Line1[k]->isHidden()) {
                ++lines;
                EXPECT_EQ(map->Line1[k]->BorderWidth(), c.width);
            }
        EXPECT_EQ(lines, 7 + c.verticals) << c.first;
        int letters = 0;
        for (size_t k = 246; k < 296; ++k)
            letters += map->Label1[k]->isHidden() ? 0 : 1;
        EXPECT_EQ(letters, c.letters) << c.first;
        EXPECT_EQ(map->Label1[247]->Caption(), QLatin1String(c.first));
        EXPECT_EQ(map->Label1[246 + size_t(c.letters)]->Caption(), QLatin1String(c.last));
        EXPECT_TRUE(map->Label1[247]->FontBold());
    }
    // Asia's letters: "LO" at Left 3000 + 1200 + 800, Top 300 + 700 + 300.
    map->Label15_Click();
    map->DispGrid();
    EXPECT_EQ(at(map->Label1[247]).left, 5000);
    EXPECT_EQ(at(map->Label1[247]).top, 1300);
    EXPECT_EQ(map->Line1[0]->Y1(), 560 + 640);
    EXPECT_EQ(map->Line1[7]->X1(), 4600);
    // Nothing over the whole world, Europe and Antarctica.
    for (auto show : {maptest::act<&WorldMap::Label13_Click>, maptest::act<&WorldMap::Label22_Click>}) {
        show(map);
        map->DispGrid();
        EXPECT_TRUE(map->Line1[0]->isHidden());
    }
    map->Command2_Click();
    map->DispGrid();
    EXPECT_TRUE(map->Line1[0]->isHidden());
}

// ---- Views ----

TEST_F(WorldMapTest, EachLabelShowsItsViewWithItsButtonRow)
{
    const struct
    {
        maptest::Action click;
        MapView view;
        mapui::MapPicture* WorldMap::*picture;
        double left, top, buttonsTop, showContacts, clear;
    } cases[] = {
        // (the design places, on the whole pixels the window shows them at)
        {maptest::act<&WorldMap::Label13_Click>, MapView::Europe, &WorldMap::Image2, 3360, 405, 5650, 3980, 5980},
        // (Africa's row, low on the window, clear of "Display Recs:")
        {maptest::act<&WorldMap::Label14_Click>, MapView::Africa, &WorldMap::Image3, 4365, 960, 6220, 4365, 5955},
        {maptest::act<&WorldMap::Label15_Click>, MapView::Asia, &WorldMap::Image4, 4395, 600, 5850, 4800, 6800},
        {maptest::act<&WorldMap::Label16_Click>, MapView::MiddleEast, &WorldMap::Image5, 3345, 600, 5870, 3880, 5880},
        {maptest::act<&WorldMap::Label17_Click>, MapView::Pacific, &WorldMap::Image6, 4500, 600, 5850, 5000, 7000},
        {maptest::act<&WorldMap::Label18_Click>, MapView::SouthAmerica, &WorldMap::Image7, 2505, 480, 5700, 3400, 5400},
        {maptest::act<&WorldMap::Label20_Click>, MapView::Caribbean, &WorldMap::Image8, 2505, 480, 5600, 3100, 5100},
        {maptest::act<&WorldMap::Label22_Click>, MapView::Antarctica, &WorldMap::Image9, 2505, 480, 5700, 3100, 5100},
        {maptest::act<&WorldMap::Label23_Click>, MapView::PacificIslands, &WorldMap::Image10, 1305, 105, 5200, 2360, 4360},
    };
    open();
    for (const auto& c : cases) {
        MarkerIndex = 0;
        map->PutIt(QStringLiteral("OLD"), 0, 0); // a marker of the view before
        c.click(map);
        const mapui::MapPicture* picture = map->*c.picture;
        EXPECT_EQ(map->View(), c.view);
        EXPECT_FALSE(picture->isHidden());
        int shown = 0;
        for (mapui::MapPicture* p : {map->Image2, map->Image3, map->Image4, map->Image5, map->Image6, map->Image7,
                                     map->Image8, map->Image9, map->Image10, map->Image11, map->Image12})
            shown += p->isHidden() ? 0 : 1;
        EXPECT_EQ(shown, 1);
        EXPECT_EQ(at(picture).left, c.left);
        EXPECT_EQ(at(picture).top, c.top);
        EXPECT_EQ(at(map->Command3).left, c.showContacts);
        EXPECT_EQ(at(map->Command4).left, c.clear);
        EXPECT_EQ(at(map->Command2).left, c.clear + 1200);
        EXPECT_EQ(at(map->Command9).left, c.clear + 2640);
        for (QWidget* b : {static_cast<QWidget*>(map->Command3), static_cast<QWidget*>(map->Command4),
                           static_cast<QWidget*>(map->Command2), static_cast<QWidget*>(map->Command9)})
            EXPECT_EQ(mapui::top(b), c.buttonsTop);
        EXPECT_TRUE(map->Command10->isHidden());
        EXPECT_TRUE(maptest::shownDots(map).empty());
    }
    // With "Grid Contacts" Europe shows its grid picture and draws no lines.
    map->ShowG->setValue(1);
    map->Label13_Click();
    EXPECT_FALSE(map->Image12->isHidden());
    EXPECT_TRUE(map->Image2->isHidden());
    EXPECT_EQ(at(map->Image12).left, 3360);
    EXPECT_TRUE(map->Line1[0]->isHidden());
}

TEST_F(WorldMapTest, TheContinentLabelsAreReachedByKeyboard)
{
    open()->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(map));
    // Tab walks through the ten red headings; the marker labels stay out.
    QList<QWidget*> chain;
    for (QWidget* w = map->nextInFocusChain(); w != map; w = w->nextInFocusChain())
        if (w->focusPolicy() & Qt::TabFocus)
            chain << w;
    for (mapui::MapLabel* l : {map->Label13, map->Label14, map->Label15, map->Label16, map->Label17, map->Label18,
                               map->Label19, map->Label20, map->Label22, map->Label23})
        EXPECT_TRUE(chain.contains(l)) << qPrintable(l->objectName());
    EXPECT_FALSE(chain.contains(map->Label1[0]));
    EXPECT_FALSE(chain.contains(map->Label21));
    const struct
    {
        mapui::MapLabel* WorldMap::*label;
        int key;
        MapView view;
    } cases[] = {
        {&WorldMap::Label15, Qt::Key_Space, MapView::Asia},
        {&WorldMap::Label20, Qt::Key_Return, MapView::Caribbean},
        {&WorldMap::Label23, Qt::Key_Enter, MapView::PacificIslands},
        {&WorldMap::Label14, Qt::Key_A, MapView::WholeWorld},
    };
    for (const auto& c : cases) {
        if (map->ContinentView())
            map->Command2_Click();
        QTest::keyClick(map->*c.label, static_cast<Qt::Key>(c.key));
        EXPECT_EQ(map->View(), c.view) << qPrintable((map->*c.label)->objectName());
    }
    // A heading that the view's picture covers is not clicked; one outside
    // it is.
    map->Command2_Click();
    map->Label15_Click();
    QTest::keyClick(map->Label13, Qt::Key_Space);
    EXPECT_EQ(map->View(), MapView::Asia);
    QTest::keyClick(map->Label18, Qt::Key_Space);
    EXPECT_EQ(map->View(), MapView::SouthAmerica);
}

TEST_F(WorldMapTest, NorthAmericaOpensItsWindowAndTheButtonsComeBackWhenItCloses)
{
    open()->Show();
    map->Form_Activate();
    map->Label13_Click();
    map->Label19_Click();
    EXPECT_EQ(map->View(), MapView::WholeWorld);
    ASSERT_TRUE(ui::isLoaded<USAMap>());
    EXPECT_TRUE(ui::form<USAMap>()->isVisible());
    ASSERT_TRUE(ui::isLoaded<USAMap1>());
    EXPECT_FALSE(ui::form<USAMap1>()->isVisible());
    for (QPushButton* b : {map->Command2, map->Command3, map->Command4, map->Command9})
        EXPECT_TRUE(b->isHidden());
    ui::unload<USAMap>();
    for (QPushButton* b : {map->Command2, map->Command3, map->Command4, map->Command9})
        EXPECT_FALSE(b->isHidden());
    EXPECT_EQ(at(map->Command4).left, 5280);
}

TEST_F(WorldMapTest, ContinentViewsForTheCountrySearch)
{
    open();
    EXPECT_FALSE(map->ContinentView());
    map->Label18_Click();
    EXPECT_TRUE(map->ContinentView());
    map->ShowG->setValue(1);
    map->Label13_Click();
    EXPECT_TRUE(map->ContinentView());
    EXPECT_FALSE(map->Image12->isHidden());
}

// ---- Read-out under the pointer and the point query ----

// A read-out text ("35.7 N", "139.7 E") as a signed number.
double signedDegrees(const QString& text)
{
    const double v = conv::Val(text);
    return text.endsWith(u'S') || text.endsWith(u'W') ? -v : v;
}

// The pixel of a view's picture that shows a point of the earth.
QPoint pixelShowing(MapView view, const mapgeo::Geo& g)
{
    const mapgeo::Geo placed = view == MapView::Antarctica ? mapgeo::antarcticReduction(g) : g;
    const mapgeo::Twips corner = mapgeo::place(view, placed);
    const mapgeo::PictureFrame f = mapgeo::pictureFrame(view);
    return {static_cast<int>(std::floor((corner.x + mapgeo::DotHalf - f.left) / 15)),
            static_cast<int>(std::floor((corner.y + mapgeo::DotHalf - f.top) / 15))};
}

TEST_F(WorldMapTest, ThePointerReadsTheTruePlaceInEveryView)
{
    // The own station at FN42, Boston.
    OwnLatitude = QStringLiteral("42.4");
    OwnLongitudeWest = QStringLiteral("71.1");
    open()->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(map));
    const struct
    {
        const char* name;
        mapui::MapLabel* WorldMap::*label; // the view's label; none: the whole world
        MapView view;
        double lat, lonEast;
        double bearing, miles; // the great circle from FN42; 0: not checked
        double within = 0.5;   // degrees
    } places[] = {
        {"Tokyo", nullptr, MapView::WholeWorld, 35.68, 139.69, 335.2, 6703},
        {"Tokyo", &WorldMap::Label15, MapView::Asia, 35.68, 139.69, 335.2, 6703},
        {"Hobart", nullptr, MapView::WholeWorld, -42.88, 147.33, 255.8, 10500},
        {"Hobart", &WorldMap::Label17, MapView::Pacific, -42.88, 147.33, 255.8, 10500},
        {"Florida Keys", nullptr, MapView::WholeWorld, 25.1, -80.9, 208.1, 1319},
        {"Florida Keys", &WorldMap::Label20, MapView::Caribbean, 25.1, -80.9, 208.1, 1319},
        {"Reykjavik", nullptr, MapView::WholeWorld, 64.15, -21.94, 34.9, 2430},
        {"London", &WorldMap::Label13, MapView::Europe, 51.5, -0.13, 53.1, 3271},
        {"Nairobi", &WorldMap::Label14, MapView::Africa, -1.29, 36.82, 0, 0},
        {"Riyadh", &WorldMap::Label16, MapView::MiddleEast, 24.71, 46.68, 0, 0},
        {"Buenos Aires", &WorldMap::Label18, MapView::SouthAmerica, -34.6, -58.4, 169.3, 5381},
        {"Honolulu", &WorldMap::Label23, MapView::PacificIslands, 21.3, -157.86, 284.0, 5079},
        // Antarctica's picture squeezes eight degrees of longitude into
        // each of its own: a pixel there spans 2.5 degrees.
        {"McMurdo", &WorldMap::Label22, MapView::Antarctica, -77.85, 166.67, 0, 0, 1.3},
        {"the own station", nullptr, MapView::WholeWorld, 42.4, -71.1, 0, 0},
    };
    for (const auto& p : places) {
        if (map->ContinentView())
            QTest::mouseClick(map->Command2, Qt::LeftButton); // "Close" goes back to the world
        if (p.label)
            QTest::mouseClick(map->*p.label, Qt::LeftButton);
        ASSERT_EQ(map->View(), p.view) << p.name;
        mapui::MapPicture* shown = map->Image1;
        for (mapui::MapPicture* pic : {map->Image2, map->Image3, map->Image4, map->Image5, map->Image6, map->Image7,
                                       map->Image8, map->Image9, map->Image10})
            if (!pic->isHidden())
                shown = pic;
        hover(shown, pixelShowing(p.view, {p.lat, -p.lonEast}));
        EXPECT_NEAR(signedDegrees(map->Lat1->Caption()), p.lat, 0.5) << p.name << " " << qPrintable(shown->objectName());
        EXPECT_NEAR(signedDegrees(map->Lon1x->Caption()), p.lonEast, p.within)
            << p.name << " " << qPrintable(shown->objectName());
        EXPECT_TRUE(map->Dst->Caption().endsWith(QLatin1String(" mi"))) << qPrintable(map->Dst->Caption());
        if (p.miles > 0) {
            EXPECT_NEAR(conv::Val(map->Br->Caption()), p.bearing, 1) << p.name;
            EXPECT_NEAR(conv::Val(map->Dst->Caption()), p.miles, 0.01 * p.miles) << p.name;
        }
    }
    // The own station's dot reads as the own place, a few miles from it.
    QTest::mouseClick(map->Command2, Qt::LeftButton);
    const QPoint ownDot = map->Shape12->geometry().center() - map->Image1->pos();
    hover(map->Image1, ownDot);
    EXPECT_LT(conv::Val(map->Dst->Caption()), 25) << qPrintable(map->Dst->Caption());
    // Over a continent label the read-out is the world's under it; a bold
    // marker label goes back to plain.
    map->Label1[7]->setFontBold(true);
    map->HoverLabelIndex = 7;
    const QPoint onLabel(10, 5);
    hover(map->Label15, onLabel);
    const QString labelLat = map->Lat1->Caption(), labelLon = map->Lon1x->Caption();
    EXPECT_FALSE(map->Label1[7]->FontBold());
    EXPECT_EQ(map->HoverLabelIndex, -1);
    hover(map->Image1, map->Label15->pos() + onLabel - map->Image1->pos());
    EXPECT_EQ(map->Lat1->Caption(), labelLat);
    EXPECT_EQ(map->Lon1x->Caption(), labelLon);
    // Longitudes stay within 180 either way: the Pacific view's far edge.
    QTest::mouseClick(map->Label17, Qt::LeftButton);
    hover(map->Image6, QPoint(map->Image6->width() - 1, 100));
    EXPECT_LE(std::abs(signedDegrees(map->Lon1x->Caption())), 180);
    EXPECT_TRUE(map->Lon1x->Caption().endsWith(u'W')) << qPrintable(map->Lon1x->Caption());
}

TEST_F(WorldMapTest, AMarkersPixelReadsBackAsTheMarkersPlaceInEveryViewAndWindowPlace)
{
    // Fifty points of each view, spread over all of its picture, each put on
    // the map as a marker the way the program puts one (PutIt, the view
    // shown); the pointer moved to the pixel the marker's point lies on,
    // through the window as the operator's mouse comes: the dot stands on
    // its point, and the read-out is that point, to half a pixel of the view
    // (a pixel of the world picture spans 0.43 degrees of latitude and 0.5 or
    // more of longitude, one of a continent view a fifth of that or less; of
    // Antarctica's squeezed picture 2.7 degrees of longitude). Only the part
    // of a picture the map shows counts, where markers stand on their point:
    // not under the world's white block,
    // the option column or the read-out strip, and within the world's limits
    // for a dot's corner (360 to 11460 and 240 to 5865 twips). The window at
    // three places: the screen's corner, its middle, and pushed past the
    // bottom right (the window pulls itself back on the screen).
    OwnLatitude = QStringLiteral("52.5");
    OwnLongitudeWest = QStringLiteral("-13");
    open()->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(map));
    const struct
    {
        MapView view;
        mapui::MapLabel* WorldMap::*label; // none: the whole world
    } views[] = {
        {MapView::WholeWorld, nullptr},           {MapView::Europe, &WorldMap::Label13},
        {MapView::Africa, &WorldMap::Label14},    {MapView::Asia, &WorldMap::Label15},
        {MapView::MiddleEast, &WorldMap::Label16}, {MapView::Pacific, &WorldMap::Label17},
        {MapView::SouthAmerica, &WorldMap::Label18}, {MapView::Caribbean, &WorldMap::Label20},
        {MapView::Antarctica, &WorldMap::Label22}, {MapView::PacificIslands, &WorldMap::Label23},
    };
    const QRect screen = map->screen()->availableGeometry();
    const QPoint windowPlaces[] = {screen.topLeft(), screen.center() - QPoint(map->width() / 2, map->height() / 2),
                                   screen.bottomRight() - QPoint(map->width() / 3, map->height() / 3)};
    for (const QPoint& at : windowPlaces) {
        map->Move(ui::toTwips(at.x()), ui::toTwips(at.y()));
        QCoreApplication::processEvents();
        for (const auto& v : views) {
            SCOPED_TRACE(QStringLiteral("view %1, window at %2,%3").arg(int(v.view)).arg(map->x()).arg(map->y()).toStdString());
            if (map->ContinentView())
                QTest::mouseClick(map->Command2, Qt::LeftButton); // "Close": back to the world
            if (v.label)
                QTest::mouseClick(map->*v.label, Qt::LeftButton);
            ASSERT_EQ(map->View(), v.view);
            mapui::MapPicture* shown = map->Image1;
            for (mapui::MapPicture* pic : {map->Image2, map->Image3, map->Image4, map->Image5, map->Image6, map->Image7,
                                           map->Image8, map->Image9, map->Image10, map->Image11, map->Image12})
                if (!pic->isHidden())
                    shown = pic;
            const QList<mapui::MapLabel*> continentLabels = {map->Label13, map->Label14, map->Label15, map->Label16,
                                                             map->Label17, map->Label18, map->Label19, map->Label20,
                                                             map->Label22, map->Label23};
            const mapgeo::PictureFrame f = mapgeo::pictureFrame(v.view);
            double worstLat = 0, worstLon = 0;
            int placed = 0;
            for (int k = 0; k < 600 && placed < 50; ++k) {
                // A point the picture shows, on a grid of 30 x 20 over the
                // picture (the same grid every time, taken in a scattered
                // order), a third and two thirds into a pixel.
                const int cell = (k * 263) % 600;
                const double px = 2 + (f.width - 5) * (cell % 30) / 29.0, py = 2 + (f.height - 5) * (cell / 30) / 19.0;
                const std::optional<mapgeo::Geo> g =
                    mapgeo::pointAt(v.view, {f.left + (std::floor(px) + 0.33) * 15, f.top + (std::floor(py) + 0.67) * 15});
                // (Antarctica puts every point beyond 84 south at one spot.)
                if (!g || (v.view == MapView::Antarctica && g->lat - 1 < -85))
                    continue;
                // The marker, as the program puts one (in the first slot,
                // taken again for every point).
                map->Dot[0]->hide();
                MarkerIndex = 0;
                map->PutIt(QStringLiteral("M"), g->lat, g->lonWest);
                const mapui::MapShape* dot = map->Dot[0];
                if (dot->isHidden())
                    continue; // outside what the view takes
                const mapgeo::Twips corner =
                    v.view == MapView::WholeWorld   ? mapgeo::place(v.view, *g)
                    : v.view == MapView::Antarctica ? mapgeo::place(v.view, mapgeo::antarcticReduction(*g))
                                                    : mapgeo::placeInView(v.view, *g);
                const QPoint pixel(static_cast<int>(std::floor((corner.x + mapgeo::DotHalf) / 15)),
                                   static_cast<int>(std::floor((corner.y + mapgeo::DotHalf) / 15)));
                QWidget* under = map->childAt(pixel);
                if ((under != shown && !continentLabels.contains(under)) ||
                    (v.view == MapView::WholeWorld &&
                     (corner.x < 360 || corner.x > 11460 || corner.y < 240 || corner.y > 5865 ||
                      corner.x + mapgeo::DotHalf >= mapui::left(map->whiteblock))))
                    continue;
                // The dot stands on its point, to the twip.
                EXPECT_NEAR(mapui::left(dot), corner.x, 0.5) << k;
                EXPECT_NEAR(mapui::top(dot), corner.y, 0.5) << k;
                QTest::mouseMove(map->windowHandle(), pixel);
                QCoreApplication::processEvents();
                const mapgeo::ViewScale scale = mapgeo::viewScale(v.view, v.view == MapView::Antarctica ? g->lat - 1 : g->lat);
                const double squeeze = v.view == MapView::Antarctica ? 8 : 1;
                const double latHalfPixel = 7.5 / scale.K, lonHalfPixel = squeeze * 7.5 / std::min(scale.east, scale.west);
                const double latOff = std::abs(map->ReadLatitude - g->lat);
                const double lonOff = std::abs(std::remainder(map->ReadLongitudeWest - g->lonWest, 360.0));
                EXPECT_LE(latOff, latHalfPixel + 1e-6) << k << ": " << g->lat << " read " << map->ReadLatitude;
                EXPECT_LE(lonOff, lonHalfPixel + 1e-6) << k << ": " << g->lonWest << " read " << map->ReadLongitudeWest;
                worstLat = std::max(worstLat, latOff);
                worstLon = std::max(worstLon, lonOff);
                ++placed;
            }
            EXPECT_EQ(placed, 50);
            if (qEnvironmentVariableIsSet("QVK_MAP_SHOW"))
                std::fprintf(stderr, "view %d window %d,%d: %d markers, worst %.3f lat %.3f lon\n", int(v.view), map->x(),
                             map->y(), placed, worstLat, worstLon);
        }
    }
}

TEST_F(WorldMapTest, TheFirstRunsSetUpPlacesTheOwnStationWithoutARestart)
{
    // No position yet: the operator types it into the set-up window.
    OwnLatitude.clear();
    OwnLongitudeWest.clear();
    SetupEditing = kTrue;
    SetDef* setup = ui::form<SetDef>();
    setup->show();
    setup->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(setup));
    setup->Ltitude->setFocus();
    QTest::keyClicks(setup->Ltitude, QStringLiteral("42.4"));
    setup->Lgitude->setFocus();
    QTest::keyClicks(setup->Lgitude, QStringLiteral("-71.1"));
    setup->MCall->setFocus();
    QTest::qWait(1);
    EXPECT_EQ(OwnLatitude, QStringLiteral("42.4"));
    EXPECT_EQ(OwnLongitudeWest, QStringLiteral("71.1"));
    ui::unload(setup);
    // The map opened next marks the station at its place, and its read-out
    // shows no placeholder texts before the pointer comes.
    open()->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(map));
    for (mapui::MapLabel* l : {map->Dst, map->Br, map->Sunrise})
        EXPECT_TRUE(l->Caption().isEmpty()) << qPrintable(l->objectName());
    hover(map->Image1, map->Shape12->geometry().center() - map->Image1->pos());
    EXPECT_NEAR(signedDegrees(map->Lat1->Caption()), 42.4, 0.5);
    EXPECT_NEAR(signedDegrees(map->Lon1x->Caption()), -71.1, 0.5);
    EXPECT_LT(conv::Val(map->Dst->Caption()), 25) << qPrintable(map->Dst->Caption());
}

TEST_F(WorldMapTest, APressLooksUpTheCountryAndTurnsTheShownAntenna)
{
    OwnLatitude = QStringLiteral("40");
    OwnLongitudeWest = QStringLiteral("74");
    open()->Show();
    map->Label15_Click();
    MarkerIndex = 0;
    map->PutIt(QStringLiteral("A"), 35, -139);
    MarkerText[250] = QStringLiteral("X-K1ABC");
    AntContF* antenna = ui::form<AntContF>();
    antenna->CommString->setText(QStringLiteral("P <BEARING> 0 "));
    antenna->show();
    SpeechOn = kTrue;
    map->FindLL(0, 0, 3000, 1500, 2);
    map->Image1_MouseDown(1, 0, 3000, 1500);
    EXPECT_EQ(map->View(), MapView::WholeWorld);
    EXPECT_EQ(ui::form<TTSSetup>()->SPKBX->text(),
              QStringLiteral("Bearing = ") + map->Br->Caption() + QStringLiteral(". Distance = ") + map->Dst->Caption());
    EXPECT_TRUE(MarkerText[250].isEmpty());
    EXPECT_EQ(at(map->Searching).left, 2400);
    EXPECT_EQ(at(map->Searching).top, 1800);
    EXPECT_TRUE(map->Searching->isHidden()); // the search is over
    EXPECT_TRUE(ui::isLoaded<CountryF>());
    EXPECT_EQ(antenna->IBearing->text(), map->Br->Caption());
    // Over a continent picture "SEARCHING" goes 1600 right of the press; a
    // hidden antenna window is left alone.
    antenna->hide();
    antenna->IBearing->setText(QStringLiteral("kept"));
    map->Label14_Click();
    map->ImageMouseDown(map->Image3, 0, 0);
    EXPECT_EQ(at(map->Searching).left, 1600);
    EXPECT_EQ(at(map->Searching).top, 300);
    EXPECT_EQ(antenna->IBearing->text(), QStringLiteral("kept"));
    EXPECT_EQ(map->View(), MapView::Africa);
    // A click on the Pacific Islands clears the markers and keeps the view.
    map->Label23_Click();
    MarkerIndex = 0;
    map->PutIt(QStringLiteral("B"), 0, -170);
    map->Image10_Click();
    EXPECT_TRUE(maptest::shownDots(map).empty());
    EXPECT_EQ(map->View(), MapView::PacificIslands);
}

// ---- The option column ----

TEST_F(WorldMapTest, TheOptionColumnSlidesAsideOutOfViewAndHome)
{
    const struct
    {
        const char* where;
        double qsl, have, text;
    } cases[] = {{"", -1370, -425, -297.5}, {"HIDE", -2640, -1695, -1567.5}, {"hide", -1370, -425, -297.5}};
    open();
    for (const auto& c : cases) {
        map->MoveLft(QLatin1String(c.where));
        EXPECT_EQ(mapui::left(map->QSLED), c.qsl) << c.where;
        EXPECT_EQ(mapui::left(map->Have), c.have) << c.where;
        EXPECT_EQ(mapui::left(map->Text1), c.text) << c.where;
        for (QWidget* w : {static_cast<QWidget*>(map->Check1[0]), static_cast<QWidget*>(map->Check1[2]),
                           static_cast<QWidget*>(map->ShowG), static_cast<QWidget*>(map->LastOneOnly)})
            EXPECT_EQ(mapui::left(w), c.qsl) << c.where;
        map->MoveRgt();
        EXPECT_EQ(mapui::left(map->QSLED), 120);
        EXPECT_EQ(mapui::left(map->Have), 1065);
        EXPECT_EQ(mapui::left(map->Text1), 1192.5);
    }
    // The pointer over the visible end of QSL brings it home, over Have not.
    map->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(map));
    map->MoveLft(QString());
    hover(map->Have, QPoint(2, 2));
    EXPECT_EQ(mapui::left(map->QSLED), -1370);
    hover(map->QSLED, QPoint(map->QSLED->width() - 3, 3));
    EXPECT_EQ(mapui::left(map->QSLED), 120);
    map->MoveLft(QString());
    map->ShowAll_MouseDown(2);
    EXPECT_EQ(mapui::left(map->QSLED), 120);
}

// ---- Printing ----

TEST_F(WorldMapTest, PrintPutsTheWindowOnAPageAndBringsEverythingBack)
{
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (pdftoppm.isEmpty())
        GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";
    platform::PrintToFile = path(QStringLiteral("map.pdf"));
    open()->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(map));
    map->MoveLft(QString());
    map->Command9_Click();
    ASSERT_TRUE(exists(QStringLiteral("map.pdf")));
    for (QWidget* w : {static_cast<QWidget*>(map->Command2), static_cast<QWidget*>(map->Command3),
                       static_cast<QWidget*>(map->Command8), static_cast<QWidget*>(map->NumRecs),
                       static_cast<QWidget*>(map->Label12)})
        EXPECT_FALSE(w->isHidden()) << qPrintable(w->objectName());
    // "Step Mode" comes up after a print (StepModeIsThereAfterAPrint).
    EXPECT_FALSE(map->Command1->isHidden());
    EXPECT_EQ(mapui::left(map->QSLED), 120);
    EXPECT_FALSE(ui::isLoaded<PLWaitx>());
    // The page rendered at the screen's 96 dots per inch shows the captured
    // window pixel for pixel at the top left (cut at the page's right edge,
    // not scaled to the page), and nothing below it.
    QProcess render;
    render.start(pdftoppm, {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("96"), QStringLiteral("-singlefile"),
                            path(QStringLiteral("map.pdf")), path(QStringLiteral("page"))});
    ASSERT_TRUE(render.waitForFinished(30000));
    const QImage page(path(QStringLiteral("page.png")));
    ASSERT_FALSE(page.isNull());
    const QImage shot = map->Picture2->image();
    ASSERT_EQ(shot.size(), map->size());
    // The capture was taken with the option column and the buttons away:
    // the strip left of the map, where the column's ends stood aside, and
    // the place of "Close" show the window's ground.
    const QColor ground = map->palette().color(QPalette::Window);
    QStringList covered;
    for (int y = ui::toPixels(3285); y < shot.height(); ++y)
        for (int x = 0; x < ui::toPixels(360); ++x)
            if (QColor(shot.pixel(x, y)) != ground)
                covered << QStringLiteral("%1,%2").arg(x).arg(y);
    EXPECT_TRUE(covered.isEmpty()) << qPrintable(covered.mid(0, 20).join(u' '));
    const QPoint close(ui::toPixels(6360 + 550), ui::toPixels(6240 + 140));
    EXPECT_EQ(QColor(shot.pixel(close)), ground);
    // Compared in blocks of 4 x 4 pixels, which the page's image compression
    // leaves alone.
    const int width = std::min(page.width(), shot.width());
    const auto blocks = [width, &shot](const QImage& image) {
        return image.copy(0, 0, width, shot.height())
            .scaled(width / 4, shot.height() / 4, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    };
    const QImage printed = blocks(page), captured = blocks(shot);
    double difference = 0;
    for (int y = 0; y < captured.height(); ++y)
        for (int x = 0; x < captured.width(); ++x)
            difference += std::abs(qGray(printed.pixel(x, y)) - qGray(captured.pixel(x, y)));
    difference /= captured.width() * captured.height();
    EXPECT_LT(difference, 3.0);
    QStringList marked;
    for (int y = shot.height() + 8; y < page.height(); y += 16)
        for (int x = 0; x < page.width(); x += 16)
            if (qGray(page.pixel(x, y)) < 250)
                marked << QStringLiteral("%1,%2").arg(x).arg(y);
    EXPECT_TRUE(marked.isEmpty()) << qPrintable(marked.join(u' '));
}

TEST_F(WorldMapTest, WithoutAPrinterPrintOffersThePageAsAPdfFile)
{
    // No printer set up and no file put in its place: the operator is asked
    // where the PDF goes.
    if (!QPrinterInfo::defaultPrinter().isNull())
        GTEST_SKIP() << "this machine has a printer";
    platform::PrintToFile.clear();
    open()->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(map));
    const QString pdf = path(QStringLiteral("chosen.pdf"));
    {
        ui::ScriptedDialogs dialogs;
        dialogs.answerText(pdf);
        QTest::mouseClick(map->Command9, Qt::LeftButton);
        ASSERT_EQ(dialogs.shown().size(), 1u);
        EXPECT_TRUE(dialogs.prompts().value(0).contains(QStringLiteral("PDF"))) << qPrintable(dialogs.prompts().value(0));
    }
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.read(5).startsWith("%PDF")) << "no PDF written";
    EXPECT_GT(file.size(), 10000); // the window's picture is in it
    EXPECT_FALSE(map->Command9->isHidden());
    EXPECT_FALSE(map->Command1->isHidden());
    // Cancelled: nothing written, nothing more said.
    file.close();
    QFile::remove(pdf);
    {
        ui::ScriptedDialogs dialogs;
        dialogs.cancel();
        QTest::mouseClick(map->Command9, Qt::LeftButton);
        EXPECT_EQ(dialogs.shown().size(), 1u);
    }
    EXPECT_FALSE(QFile::exists(pdf));
    // A file that cannot be written is said.
    {
        ui::ScriptedDialogs dialogs;
        dialogs.answerText(path(QStringLiteral("no/such/folder/map.pdf"))).answer(ui::vbOK);
        QTest::mouseClick(map->Command9, Qt::LeftButton);
        ASSERT_EQ(dialogs.prompts().size(), 2);
        EXPECT_TRUE(dialogs.prompts()[1].startsWith(QStringLiteral("The World Map could not be saved"))) << qPrintable(dialogs.prompts()[1]);
    }
}

TEST_F(WorldMapTest, MarkerLabelsReadOnPaleLand)
{
    open()->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(map));
    // A white label over the pale land of central Australia: its letters
    // carry a dark ring, which the land itself never shows.
    MarkerIndex = 0;
    map->PutIt(QStringLiteral("VK8ABC"), -23.7, -133.9);
    mapui::MapLabel* label = map->Label1[0];
    ASSERT_FALSE(label->isHidden());
    EXPECT_EQ(label->ForeColor(), QColor(Qt::white));
    const QImage under = map->grab(label->geometry()).toImage();
    int dark = 0, light = 0;
    for (int y = 0; y < under.height(); ++y)
        for (int x = 0; x < under.width(); ++x) {
            const QColor c(under.pixel(x, y));
            dark += qGray(c.rgb()) < 60;
            light += std::min({c.red(), c.green(), c.blue()}) > 225; // the letters; no land is that pale
        }
    EXPECT_GT(light, 10);
    EXPECT_GT(dark, 10);
}

} // namespace

namespace {

// The Pacific's markers on the whole world, which spans more than a turn of
// the earth at low latitudes (155 to 169 W shows at both edges): each dot
// stands on the picture where its land is drawn, at both places where the
// picture shows the point twice, and the second dot and label go with the
// first when the map is cleared.
TEST_F(WorldMapTest, PacificMarkersLandWhereTheirIslandsAreDrawn)
{
    OwnLatitude = QStringLiteral("42.36");
    OwnLongitudeWest = QStringLiteral("71.06");
    open()->Show();
    const mapgeo::PictureFrame f = mapgeo::pictureFrame(MapView::WholeWorld);
    const QImage& world = map->Image1->Picture();
    const QRgb sea = world.pixel(world.width() / 2, 2);
    // Whether the picture shows land within a pixel or two of the dot's middle.
    auto onLand = [&](double left, double top) {
        const int px = int(std::floor((left + mapgeo::DotHalf - f.left) / 15));
        const int py = int(std::floor((top + mapgeo::DotHalf - f.top) / 15));
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx)
                if (world.valid(px + dx, py + dy) && world.pixel(px + dx, py + dy) != sea)
                    return true;
        return false;
    };
    const struct
    {
        const char* text;
        double lat, lonWest;
        size_t places;
        bool drawn; // the picture draws its island (the smallest atolls it leaves out)
    } islands[] = {
        {"KH6", 22.1, 159.5, 2, true},  {"KH6", 20.8, 156.3, 1, true},  {"KH6", 21.3, 157.9, 2, false},
        {"KH7K", 28.4, 178.3, 1, false}, {"KH3", 16.7, 169.5, 1, false}, {"KH5", 5.9, 162.1, 1, false},
        {"KH1", 0.2, 176.6, 1, false},
        {"JA", 35.7, -139.7, 1, true},  {"W1", 42.4, 71.1, 1, true},
    };
    for (const auto& c : islands) {
        SCOPED_TRACE(c.text + std::string(" at ") + std::to_string(c.lat) + "," + std::to_string(c.lonWest));
        const std::vector<mapgeo::Twips> places = mapgeo::placesOnWorld({c.lat, c.lonWest});
        ASSERT_EQ(places.size(), c.places);
        map->Dot[0]->hide();
        map->Label1[0]->hide();
        MarkerIndex = 0;
        map->PutIt(QString::fromLatin1(c.text), c.lat, c.lonWest);
        const mapui::MapShape* dots[] = {map->Dot[0], map->DotTwin[0]};
        for (size_t k = 0; k < 2; ++k) {
            SCOPED_TRACE(k == 0 ? "first place" : "second place");
            if (k >= places.size()) {
                EXPECT_TRUE(dots[k]->isHidden());
                continue;
            }
            ASSERT_FALSE(dots[k]->isHidden());
            // On the picture, within a pixel of its place (a dot the
            // picture's edge would cut is held inside).
            EXPECT_NEAR(mapui::left(dots[k]), places[k].x, 15);
            EXPECT_NEAR(mapui::top(dots[k]), places[k].y, 0.5);
            EXPECT_GE(mapui::left(dots[k]), f.left);
            EXPECT_LE(mapui::left(dots[k]) + 2 * mapgeo::DotHalf, f.left + f.width * 15.0);
            if (c.drawn)
                EXPECT_TRUE(onLand(places[k].x, places[k].y)) << places[k].x << "," << places[k].y;
        }
        if (places.size() > 1) {
            EXPECT_EQ(map->LabelTwin[0]->text(), QString::fromLatin1(c.text));
            EXPECT_EQ(map->LabelTwin[0]->isHidden(), map->Label1[0]->isHidden());
        }
    }
    // Clearing the map takes both places away.
    MarkerIndex = 0;
    map->PutIt(QStringLiteral("KH6"), 21.3, 157.9);
    ASSERT_FALSE(map->DotTwin[0]->isHidden());
    QTest::mouseClick(map->Command4, Qt::LeftButton);
    EXPECT_TRUE(map->Dot[0]->isHidden());
    EXPECT_TRUE(map->DotTwin[0]->isHidden());
    EXPECT_TRUE(map->LabelTwin[0]->isHidden());
}

} // namespace

namespace {

// Each view the operator opens, with and without "Grid Contacts": its
// button row covers none of the window's other controls ("Display Recs:"
// and its box among them), beside it the world shows without its grid
// fields, and "Close" brings the world back as it was.
TEST_F(WorldMapTest, EveryViewsButtonsStandClearAndTheWorldBesideItHasNoGridFields)
{
    open()->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(map));
    mapui::MapLabel* WorldMap::* const labels[] = {&WorldMap::Label13, &WorldMap::Label14, &WorldMap::Label15,
                                                   &WorldMap::Label16, &WorldMap::Label17, &WorldMap::Label18,
                                                   &WorldMap::Label20, &WorldMap::Label22, &WorldMap::Label23};
    for (const bool grid : {false, true}) {
        if ((map->ShowG->Value() == 1) != grid)
            QTest::mouseClick(map->ShowG, Qt::LeftButton, {}, QPoint(4, map->ShowG->height() / 2));
        ASSERT_EQ(map->ShowG->Value(), grid ? 1 : 0);
        for (auto label : labels) {
            SCOPED_TRACE((map->*label)->text().toStdString() + (grid ? " with Grid Contacts" : ""));
            QTest::mouseClick(map->*label, Qt::LeftButton);
            ASSERT_NE(map->View(), MapView::WholeWorld);
            const QList<QWidget*> row = {map->Command3, map->Command4, map->Command2, map->Command9};
            const QList<QWidget*> others = {map->ShowGray, map->Command7, map->Label12,  map->NumRecs,
                                            map->Command8, map->Command5, map->ShowG,    map->CQ,
                                            map->ITU,      map->PRV,      map->NXT,      map->Command10};
            for (QWidget* b : row) {
                ASSERT_FALSE(b->isHidden());
                for (QWidget* o : row + others)
                    if (o != b && !o->isHidden())
                        EXPECT_FALSE(b->geometry().intersects(o->geometry()))
                            << b->objectName().toStdString() << " covers " << o->objectName().toStdString();
            }
            EXPECT_TRUE(map->Image13->isHidden());
            EXPECT_FALSE(map->Image1->isHidden());
            QTest::mouseClick(map->Command2, Qt::LeftButton); // "Close": back to the world
            ASSERT_EQ(map->View(), MapView::WholeWorld);
            EXPECT_EQ(map->Image13->isHidden(), !grid);
            EXPECT_EQ(map->Image1->isHidden(), grid);
        }
    }
}

// After a print "Step Mode" stands on the window, where it covers no other
// control, and a click on it puts the next worked multiplier on the map.
TEST_F(WorldMapTest, StepModeIsThereAfterAPrint)
{
    platform::PrintToFile = path(QStringLiteral("map.pdf"));
    open()->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(map));
    ASSERT_TRUE(map->Command1->isHidden());
    QTest::mouseClick(map->Command9, Qt::LeftButton);
    ASSERT_TRUE(exists(QStringLiteral("map.pdf")));
    ASSERT_FALSE(map->Command1->isHidden());
    // Places in the window's own terms, of every control the operator sees.
    const auto inWindow = [this](const QWidget* w) { return QRect(w->mapTo(map, QPoint(0, 0)), w->size()); };
    const QRect step = inWindow(map->Command1);
    EXPECT_TRUE(map->rect().contains(step));
    int compared = 0;
    for (QWidget* w : map->findChildren<QWidget*>()) {
        if (w == map->Command1 || w == map->Canvas || !w->isVisible() || w->parentWidget() == map->Command1 ||
            qobject_cast<mapui::MapPicture*>(w) || qobject_cast<mapui::MapShape*>(w) ||
            qobject_cast<mapui::MapLine*>(w) || qobject_cast<mapui::MapTrace*>(w))
            continue;
        ++compared;
        EXPECT_FALSE(step.intersects(inWindow(w))) << "Step Mode covers " << w->objectName().toStdString();
    }
    EXPECT_GT(compared, 20); // the option column, the read-out and the buttons
}

} // namespace
