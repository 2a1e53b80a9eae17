// The North America map windows: the worked-area, grid and zone views drawn
// from a log, the shared map registry, the view boxes, the reset, the
// position file and printing.
#include "TestSupport.h"

#include "contest/scoring/ScoringState.h"
#include "core/Kestrion.h"
#include "core/PLWaitx.h"
#include "core/startup/StationSettings.h"
#include "log/LogDatabase.h"
#include "maps/MapState.h"
#include "maps/MapWindows.h"
#include "maps/usa/UsaMapRules.h"
#include "platform/Convert.h"
#include "platform/Printing.h"
#include "platform/db/Database.h"

#include <QApplication>
#include <QDateTime>
#include <QMouseEvent>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <cmath>
#include <gtest/gtest.h>

namespace {

class UsaMapWindowTest : public qvktest::ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        logdb::createLog(path(QStringLiteral("TEST.LG")));
        main = new Kestrion;
        ui::detail::add(typeid(Kestrion), main);
        main->UsingDataBase->setText(QStringLiteral("TEST.LG"));
        DAT = QStringLiteral("STATE.DAT");
    }
    void TearDown() override
    {
        ui::resetForms();
        platform::Database::releaseKeptReader();
        ProgramFolderTest::TearDown();
    }
    void writeList(const QString& name, std::initializer_list<const char*> codes)
    {
        QByteArray out;
        for (const char* c : codes)
            out += QByteArray(22, ' ') + QByteArray(c).leftJustified(5, ' ') + "\r\n";
        writeFile(name, out);
    }
    // prefix, band, mode, QSL, grid, ITU zone, CQ zone, UTC date and time.
    void contact(const char* prefix, const char* band, const char* mode, bool qsl = false, const char* grid = "",
                 const char* zone = "", QDateTime when = QDateTime(QDate(2024, 1, 1), QTime(12, 0), Qt::UTC))
    {
        platform::Database db(path(QStringLiteral("TEST.LG")));
        db.execute(QStringLiteral("INSERT INTO LOG (Call, prefix, Band, Mode, Contest, Grid, Zone, Date, Time) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   {QStringLiteral("K1ABC"), QString::fromLatin1(prefix), QString::fromLatin1(band),
                    QString::fromLatin1(mode), qsl ? -1 : 0, QString::fromLatin1(grid), QString::fromLatin1(zone),
                    QDateTime(when.date(), QTime(0, 0)), when.time().toString(QStringLiteral("HH:mm:ss"))});
        platform::Database::releaseKeptReader();
    }
    static std::vector<int> shown(const std::array<mapui::MapShape*, 501>& dots)
    {
        std::vector<int> out;
        for (size_t k = 1; k < dots.size(); ++k)
            if (!dots[k]->isHidden())
                out.push_back(static_cast<int>(k));
        return out;
    }
    static int whiteDotsShown(const NorthAmericaMap* map)
    {
        int n = 0;
        for (size_t k = 1; k < map->WhiteDot.size(); ++k)
            n += map->WhiteDot[k]->isHidden() ? 0 : 1;
        return n;
    }

    Kestrion* main = nullptr;
};

} // namespace

TEST_F(UsaMapWindowTest, WorkedAreasFromTheListAndTheLog)
{
    writeList(QStringLiteral("STATE.DAT"), {"KY", "OH", "NE"});
    contact("KY", "20", "CW");
    contact("KY", "40", "PH");
    WorkedMults = QStringLiteral("@KY^@20KY^@40KY^@80KY^@OH^");
    USAMap* map = ui::form<USAMap>();
    map->Command2_Click();
    // KY, OH, NE, AK, HI: a white dot each.
    EXPECT_EQ(whiteDotsShown(map), 5);
    EXPECT_EQ(mapui::left(map->WhiteDot[1]), 6945);
    EXPECT_EQ(mapui::top(map->WhiteDot[1]), 3000);
    // KY: any band (black at x), 20 m blue at x, 40 m red at x + 70, 80 m
    // cyan at x + 140 (no filter asks the log for it).
    ASSERT_EQ(shown(map->BlueDot), std::vector<int>{1});
    EXPECT_EQ(mapui::left(map->BlueDot[1]), 7045);
    ASSERT_EQ(shown(map->RedDot), std::vector<int>{1});
    EXPECT_EQ(mapui::left(map->RedDot[1]), 7115);
    // Black dots: KY any band, KY 80 m, OH any band.
    ASSERT_EQ(shown(map->BlackDot), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(map->BlackDot[2]->FillColor(), QColor(0, 255, 255));
    EXPECT_EQ(mapui::left(map->BlackDot[2]), 7185);
    // The registry is the copy taken, without the redraw's end mark.
    EXPECT_EQ(MapRegistry, WorkedMults);

    // The QSL view: no contact of KY is confirmed, so no dot at all.
    map->Command4_Click();
    EXPECT_TRUE(shown(map->BlueDot).empty());
    EXPECT_TRUE(shown(map->BlackDot).empty());
    EXPECT_EQ(whiteDotsShown(map), 5);

    // CW only: KY's 20 m contact is CW, its 40 m one is not.
    map->CWONLY->setValue(1);
    map->Command2_Click();
    EXPECT_EQ(shown(map->BlueDot), std::vector<int>{1});
    EXPECT_TRUE(shown(map->RedDot).empty());
}

TEST_F(UsaMapWindowTest, AWorldWideContestsLogMarksItsStatesAndProvinces)
{
    // A contest whose list names no North American area and whose registry
    // counts entities: the log's contacts still mark the areas they were
    // made with (the address of the look-up, the Canadian call areas,
    // Alaska and Hawaii).
    writeFile(QStringLiteral("BLANK.DAT"), QByteArray());
    DAT = QStringLiteral("BLANK.DAT");
    QByteArray states;
    for (const char* code : {"AZ", "CA", "FL", "ON", "BC", "AK", "HI", "OH"})
        states += QByteArray(22, ' ') + QByteArray(code).leftJustified(5, ' ') + "\r\n";
    writeFile(QStringLiteral("STATE.DAT"), states);
    WorkedMults = QStringLiteral("@K^@20K^@VE^@KL7^@KH6^");
    const struct
    {
        const char *call, *prefix, *band, *mode, *qth, *address;
    } log[] = {
        {"W6ABC", "W6", "20", "CW", "San Jose, CA 95123", ""}, {"W7ABC", "W7", "40", "PH", "", "Phoenix, AZ 85001"},
        {"K4ABC", "K4", "15", "CW", "Miami FL", ""},           {"VE3ABC", "VE3", "20", "CW", "", ""},
        {"VE7ABC", "VE7", "80", "CW", "", ""},                 {"KL7ABC", "KL7", "20", "CW", "", ""},
        {"KH6ABC", "KH6", "10", "PH", "", ""},                  {"K9XYZ", "K9", "20", "CW", "", ""},
    };
    {
        platform::Database db(path(QStringLiteral("TEST.LG")));
        for (const auto& c : log)
            db.execute(QStringLiteral("INSERT INTO LOG (Call, prefix, Band, Mode, Contest, qth, Address, Date, Time) "
                                      "VALUES (?, ?, ?, ?, 0, ?, ?, ?, '12:00:00')"),
                       {QString::fromLatin1(c.call), QString::fromLatin1(c.prefix), QString::fromLatin1(c.band),
                        QString::fromLatin1(c.mode), QString::fromLatin1(c.qth), QString::fromLatin1(c.address),
                        QDateTime(QDate(2026, 11, 28), QTime(0, 0))});
        platform::Database::releaseKeptReader();
    }
    USAMap* map = ui::form<USAMap>();
    map->Show();
    QTest::mouseClick(map->Command2, Qt::LeftButton); // "Show All Contacts"
    // Every area of the state list gets its white dot; the worked ones their
    // any-band mark at the area's point (a black dot), OH none.
    EXPECT_EQ(whiteDotsShown(map), 8 + 2);
    const auto markedAt = [&](const char* code) {
        QString saved, reg;
        const auto placed = usamap::PlaceArea(QLatin1String(code), saved, {}, reg);
        EXPECT_TRUE(placed) << code;
        if (!placed)
            return false;
        for (size_t k : shown(map->BlackDot))
            if (mapui::top(map->BlackDot[k]) == placed->top && std::abs(mapui::left(map->BlackDot[k]) - placed->left) < 1)
                return true;
        return false;
    };
    for (const char* code : {"CA", "AZ", "FL", "ON", "BC", "AK", "HI"})
        EXPECT_TRUE(markedAt(code)) << code;
    EXPECT_FALSE(markedAt("OH"));
    // The band of each contact: W6's 20 m in blue, VE7's 80 m, W7's phone.
    EXPECT_FALSE(shown(map->BlueDot).empty());
    EXPECT_FALSE(shown(map->OrangeDot).empty());
}

TEST_F(UsaMapWindowTest, TimeWindowReachesBackAcrossMidnight)
{
    writeList(QStringLiteral("STATE.DAT"), {"KY"});
    const QDateTime now = QDateTime::currentDateTimeUtc();
    contact("KY", "20", "CW", false, "", "", now.addSecs(-20 * 60));
    contact("KY", "40", "CW", false, "", "", now.addSecs(-90 * 60));
    WorkedMults = QStringLiteral("@KY^@20KY^@40KY^");
    USAMap* map = ui::form<USAMap>();
    map->Text1->setText(QStringLiteral("30"));
    map->Command2_Click();
    EXPECT_EQ(shown(map->BlueDot), std::vector<int>{1});
    EXPECT_TRUE(shown(map->RedDot).empty());
    map->Text1->setText(QStringLiteral("120"));
    map->Command2_Click();
    EXPECT_EQ(shown(map->RedDot), std::vector<int>{1});
}

TEST_F(UsaMapWindowTest, BothWindowsShareTheRegistry)
{
    writeList(QStringLiteral("STATE.DAT"), {"KY"});
    USAMap* first = ui::form<USAMap>();
    USAMap1* second = ui::form<USAMap1>();
    WorkedMults = QStringLiteral("@KY^@20KY^");
    second->Command2_Click();
    EXPECT_EQ(MapRegistry, WorkedMults);
    // The first window draws from the copy the second took.
    WorkedMults = QStringLiteral("@OH^");
    first->SIT(QStringLiteral("1"));
    EXPECT_EQ(shown(first->BlueDot), std::vector<int>{1});
    EXPECT_EQ(MapRegistry, QStringLiteral("@KY^@20KY^"));
}

TEST_F(UsaMapWindowTest, AllPrefixListDrawsOneRedDotPerPrefix)
{
    writeList(QStringLiteral("ALLPREF.DAT"), {"K6", "N6", "KH6"});
    DAT = QStringLiteral("ALLPREF.DAT");
    WorkedMults = QStringLiteral("@X^");
    WorkedPrefixes = QStringLiteral("@KH6^@20KH6^");
    USAMap* map = ui::form<USAMap>();
    map->SIT(QStringLiteral("1"));
    EXPECT_EQ(MapRegistry, WorkedPrefixes);
    ASSERT_EQ(shown(map->BlackDot), std::vector<int>{1});
    EXPECT_EQ(map->BlackDot[1]->FillColor(), QColor(255, 0, 0));
    EXPECT_EQ(mapui::left(map->BlackDot[1]), 3055);
    EXPECT_FALSE(map->Head[1]->isHidden());
}

TEST_F(UsaMapWindowTest, GridView)
{
    contact("W1", "20", "CW", false, "FN31");
    contact("W1", "40", "CW", false, "FN31");
    contact("W6", "15", "CW", false, "CO52");
    contact("W7", "15", "CW", false, "CO42");
    USAMap* map = ui::form<USAMap>();
    map->Check1->setValue(1);
    EXPECT_EQ(map->Label11->text(), QStringLiteral("Got It"));
    EXPECT_EQ(whiteDotsShown(map), 0);
    map->SIT(QStringLiteral("1"));
    // FN31: latitude 41, longitude 73, blue; CO52 drawn, CO42 off the map.
    ASSERT_EQ(whiteDotsShown(map), 2);
    EXPECT_EQ(map->WhiteDot[1]->BackColor(), QColor(0, 0, 255));
    EXPECT_DOUBLE_EQ(mapui::top(map->WhiteDot[1]), 8140 - 41 * 139.21875);
    EXPECT_NEAR(mapui::left(map->WhiteDot[1]), 16700 - 73 * 116.1290323, 0.5);
    EXPECT_EQ(map->WhiteDot[2]->BackColor(), QColor(255, 128, 0));
}

TEST_F(UsaMapWindowTest, ZoneViews)
{
    contact("W1", "17", "CW", false, "", "8");
    contact("W1", "20", "CW", false, "", "8");
    contact("W1", "20", "PH", false, "", "8");
    USAMap* map = ui::form<USAMap>();
    map->Zone->setValue(1);
    // The overlay: 20 lines three wide, ten red numbers.
    int lines = 0;
    for (size_t k = 1; k <= 90; ++k)
        lines += map->VertLine[k]->isHidden() ? 0 : 1;
    EXPECT_EQ(lines, 20);
    EXPECT_EQ(map->VertLine[1]->BorderWidth(), 3);
    map->SIT(QStringLiteral("1"));
    // 17 m first: the white mark, then one blue mark at (7170, 2970).
    EXPECT_FALSE(map->WhiteDot[1]->isHidden());
    ASSERT_EQ(shown(map->BlueDot), std::vector<int>{2});
    EXPECT_EQ(mapui::left(map->BlueDot[2]), 7170);
    EXPECT_EQ(mapui::top(map->BlueDot[2]), 2970);

    // CQ Zone unticks ITU Zone and draws its own 31 lines.
    map->CQZ->setValue(1);
    EXPECT_EQ(map->Zone->Value(), 0);
    lines = 0;
    for (size_t k = 1; k <= 90; ++k)
        lines += map->VertLine[k]->isHidden() ? 0 : 1;
    EXPECT_EQ(lines, 31);
}

TEST_F(UsaMapWindowTest, ClearAllHidesEveryDotUpToFiveHundred)
{
    USAMap* map = ui::form<USAMap>();
    for (auto* dots : {&map->BlackDot, &map->BlueDot, &map->RedDot, &map->GreenDot, &map->OrangeDot,
                       &map->YellowDot})
        for (size_t k : {1, 499, 500})
            (*dots)[k]->show();
    map->WhiteDot[800]->show();
    map->ClearAll();
    for (auto* dots : {&map->BlackDot, &map->BlueDot, &map->RedDot, &map->GreenDot, &map->OrangeDot,
                       &map->YellowDot}) {
        EXPECT_TRUE(shown(*dots).empty());
        EXPECT_FALSE((*dots)[0]->isHidden());
    }
    EXPECT_TRUE(map->WhiteDot[800]->isHidden());
    EXPECT_EQ(map->Label21->text(), QStringLiteral("VA4 VE4"));
    EXPECT_EQ(mapui::top(map->Label21), 840);
    EXPECT_TRUE(map->Label21->isHidden());
}

TEST_F(UsaMapWindowTest, TheProvinceLegendShowsOnlyWithTheOntarioSections)
{
    writeList(QStringLiteral("STATE.DAT"), {"MB", "CT"});
    USAMap* map = ui::form<USAMap>();
    map->Show();
    map->SIT(QStringLiteral("1"));
    EXPECT_TRUE(map->Label21->isHidden()); // nothing stands over Manitoba
    writeList(QStringLiteral("STATE.DAT"), {"GTA", "ONE", "MB"});
    map->SIT(QStringLiteral("1"));
    EXPECT_FALSE(map->Label21->isHidden());
    EXPECT_EQ(map->Label21->text(), QStringLiteral("GTA ONE ONS ONN"));
    map->ClearAll();
    EXPECT_TRUE(map->Label21->isHidden());
}

TEST_F(UsaMapWindowTest, TheMinutesBoxCoversNeitherWordOfItsCaption)
{
    USAMap* map = ui::form<USAMap>();
    map->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(map));
    const auto textRight = [](const QLabel* l) {
        return l->x() + l->contentsRect().left() + l->fontMetrics().horizontalAdvance(l->text());
    };
    EXPECT_EQ(map->Label27->text(), QStringLiteral("Show Last"));
    EXPECT_EQ(map->MinutesLabel->text(), QStringLiteral("minutes"));
    EXPECT_LE(textRight(map->Label27), map->Text1->x());
    EXPECT_GE(map->MinutesLabel->x(), map->Text1->geometry().right());
    EXPECT_LE(textRight(map->MinutesLabel), map->Command1->x());
}

TEST_F(UsaMapWindowTest, PositionFileRoundTrip)
{
    USAMap1* map = ui::form<USAMap1>();
    map->Form_Load();
    map->Text1->setText(QStringLiteral("45"));
    map->Text2->setText(QStringLiteral("beacon W6WX"));
    map->Tenc->setValue(0);
    map->PhOnly->setValue(1);
    map->LonLat->setValue(1);
    ui::unload(map);
    const QString file = QString::fromUtf8(readFile(QStringLiteral("USAMap1.Pos")));
    EXPECT_EQ(file.split(QLatin1Char('\n'), Qt::SkipEmptyParts).size(), 19);
    map = ui::form<USAMap1>();
    map->Form_Load();
    EXPECT_EQ(map->Text1->text(), QStringLiteral("45"));
    EXPECT_EQ(map->Text2->text(), QStringLiteral("beacon W6WX"));
    EXPECT_EQ(map->Tenc->Value(), 0);
    EXPECT_EQ(map->Twentyc->Value(), 1);
    EXPECT_EQ(map->PhOnly->Value(), 1);
    EXPECT_EQ(map->LonLat->Value(), 1);
    // The Lon Lat view draws its 19 lines at load.
    EXPECT_FALSE(map->VertLine[19]->isHidden());
    EXPECT_EQ(map->Label12[1]->text(), QStringLiteral("50 "));
}

TEST_F(UsaMapWindowTest, ReadoutUnderThePointer)
{
    OwnLatitude = QStringLiteral("41.3");
    OwnLongitudeWest = QStringLiteral("95.9");
    USAMap* map = ui::form<USAMap>();
    map->Image1_MouseMove(1679, 100);
    EXPECT_TRUE(map->Lat1->text().isEmpty());
    map->Image1_MouseMove(1680, 4485);
    EXPECT_EQ(map->Lat1->text(), QStringLiteral("23.61"));
    EXPECT_EQ(map->Lon1x->text(), QStringLiteral("128.2 W"));
    EXPECT_EQ(map->GridCap->text(), QStringLiteral("CL53"));
    EXPECT_FALSE(map->Br->text().isEmpty());
    EXPECT_TRUE(map->Sunrise->text().contains(QLatin1Char(',')));
}

TEST_F(UsaMapWindowTest, ThePointerReadsTheTruePlace)
{
    // From Omaha (41.3 N 95.9 W): places read through the window under the
    // pointer, the distance with its unit.
    OwnLatitude = QStringLiteral("41.3");
    OwnLongitudeWest = QStringLiteral("95.9");
    USAMap* map = ui::form<USAMap>();
    map->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(map));
    const struct
    {
        const char* name;
        double lat, lonWest, miles;
    } places[] = {{"Boston", 42.36, 71.06, 1276}, {"Seattle", 47.61, 122.33, 1367}, {"Miami", 25.76, 80.19, 1399},
                  {"Denver", 39.74, 104.99, 489}};
    for (const auto& p : places) {
        const QPoint at(static_cast<int>((usamap::WestEdge - p.lonWest) * usamap::LonTwips / 15),
                        static_cast<int>((usamap::NorthEdge - p.lat) * usamap::LatTwips / 15));
        QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(map->Image1->mapToGlobal(at)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(map->Image1, &move);
        EXPECT_NEAR(conv::Val(map->Lat1->text()), p.lat, 0.2) << p.name;
        EXPECT_TRUE(map->Lon1x->text().endsWith(u'W')) << qPrintable(map->Lon1x->text());
        EXPECT_NEAR(conv::Val(map->Lon1x->text()), p.lonWest, 0.2) << p.name;
        EXPECT_TRUE(map->Dst->text().endsWith(QLatin1String(" mi"))) << qPrintable(map->Dst->text());
        EXPECT_NEAR(conv::Val(map->Dst->text()), p.miles, 0.02 * p.miles) << p.name;
    }
}

TEST_F(UsaMapWindowTest, PrintPutsTheWindowOnAPage)
{
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (pdftoppm.isEmpty())
        GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";
    platform::PrintToFile = path(QStringLiteral("na.pdf"));
    USAMap* map = ui::form<USAMap>();
    map->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(map));
    map->Command5_Click();
    ASSERT_TRUE(exists(QStringLiteral("na.pdf")));
    for (QPushButton* b : {map->Command1, map->Command2, map->Command3, map->Command4, map->Command5})
        EXPECT_FALSE(b->isHidden());
    EXPECT_FALSE(ui::isLoaded<PLWaitx>());
    QProcess render;
    render.start(pdftoppm, {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("96"),
                            QStringLiteral("-singlefile"), path(QStringLiteral("na.pdf")), path(QStringLiteral("page"))});
    ASSERT_TRUE(render.waitForFinished(30000));
    const QImage page(path(QStringLiteral("page.png")));
    ASSERT_FALSE(page.isNull());
    // The map's sea shows at the top left of the picture on the page.
    const QPoint sea(ui::toPixels(240 + 9000), ui::toPixels(480 + 4400));
    const QColor c = page.pixelColor(sea);
    EXPECT_GT(c.blue(), c.red()) << qPrintable(c.name());
}
