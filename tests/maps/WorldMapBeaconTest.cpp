// The world map's beacon mode: the slot of the beacon cycle, the band of the
// dial, the HF schedule file and the shipped one against the published
// schedule, the 6 m draw and its region filter, the Beacon button and the
// one-second tick with the North America map, the antenna window and the
// rig window's scan.
#include "PtyPair.h"
#include "TestSupport.h"
#include "maps/MapTestSupport.h"
#include "rig/RigTestSupport.h"

#include "core/Kestrion.h"
#include "core/startup/StationSettings.h"
#include "dialogs/BeaconInfo.h"
#include "maps/MapState.h"
#include "maps/MapWindows.h"
#include "maps/SixMetreBeacons.h"
#include "maps/world/BeaconRules.h"
#include "platform/Convert.h"
#include "platform/comms/CommPort.h"
#include "rig/cat/RigState.h"
#include "station/AntContF.h"
#include "ui/Dialogs.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QProcess>
#include <QStandardPaths>
#include <random>

namespace {

using mapbeacons::HfColumn;
using mapbeacons::Region;

// ---- Rules ----

TEST(BeaconRulesTest, SlotKeysOfTheThreeMinuteCycle)
{
    const struct
    {
        const char* utc;
        const char* key;
    } cases[] = {{"10:00:09", "0:00"}, {"21:07:35", "1:30"}, {"00:59:59", "2:50"}, {"05:31:20", "1:20"},
                 {"12:03:10", "0:10"}, {"12:04:49", "1:40"}, {"12:58:00", "1:00"}, {"", "0:00"},
                 {"xx:yy:zz", "0:00"}};
    for (const auto& c : cases)
        EXPECT_EQ(mapbeacons::slotKey(QLatin1String(c.utc)), QLatin1String(c.key)) << c.utc;
}

TEST(BeaconRulesTest, BandsOfTheDialWithBothEndsIncluded)
{
    const struct
    {
        double khz;
        const char* band; // nullptr: no beacons there
        const char* beacon;
    } cases[] = {{14000, "20", "14100"}, {14300.00, "20", "14100"}, {14300.50, nullptr, ""}, {14350, nullptr, ""},
                 {18068, "17", "18110"}, {18168, "17", "18110"},    {18067.99, nullptr, ""}, {21000, "15", "21150"},
                 {21450, "15", "21150"}, {24890, "12", "24930"},    {24990, "12", "24930"},  {28000, "10", "28200"},
                 {29700, "10", "28200"}, {50000, "6", ""},          {54000.00, "6", ""},     {7025, nullptr, ""},
                 {0, nullptr, ""}};
    for (const auto& c : cases) {
        const std::optional<mapbeacons::BeaconBand> b = mapbeacons::bandOf(c.khz);
        ASSERT_EQ(b.has_value(), c.band != nullptr) << c.khz;
        if (!b)
            continue;
        EXPECT_EQ(b->band, QLatin1String(c.band)) << c.khz;
        EXPECT_EQ(b->beaconKhz, QLatin1String(c.beacon)) << c.khz;
        EXPECT_EQ(b->column.has_value(), b->band != QLatin1String("6")) << c.khz;
    }
}

QString beaconScheduleLine(int n)
{
    return QStringLiteral("%1,B%1,Place,10,20,0:00,0:10,0:20,0:30,0:40,AA00,x").arg(n);
}

TEST(BeaconRulesTest, ScheduleReadingSkipsHeadingsAndStopsAtFifty)
{
    // Headings anywhere ("Call" in any field, letter case kept), 60 data
    // lines: rows 1 to 50 are the first 50 data lines.
    QStringList lines{QStringLiteral("Slot,Call,Place")};
    for (int n = 1; n <= 60; ++n) {
        lines << beaconScheduleLine(n);
        if (n == 5)
            lines << QStringLiteral("6,X,Mt Call,1,2,0:00,0:00,0:00,0:00,0:00");
    }
    const std::vector<mapbeacons::ScheduleRow> rows = mapbeacons::parseSchedule(lines.join(QStringLiteral("\r\n")));
    ASSERT_EQ(rows.size(), 50u);
    EXPECT_EQ(rows[0].Name, QStringLiteral("B1"));
    EXPECT_EQ(rows[5].Name, QStringLiteral("B6"));
    EXPECT_EQ(rows[49].Name, QStringLiteral("B50"));
    EXPECT_EQ(rows[0].Latitude, QStringLiteral("10"));
    EXPECT_EQ(rows[0].Longitude, QStringLiteral("20"));
    EXPECT_EQ(rows[0].Keys[static_cast<size_t>(HfColumn::Key12)], QStringLiteral("0:30"));

    // "call" in lower case is data; a short line leaves its fields empty;
    // blanks are kept as written; a final line break adds no row.
    const std::vector<mapbeacons::ScheduleRow> odd =
        mapbeacons::parseSchedule(QStringLiteral("1,W1AW, call me , 41.7 ,72.7,2:10\n2,SHORT\n"));
    ASSERT_EQ(odd.size(), 2u);
    EXPECT_EQ(odd[0].Latitude, QStringLiteral(" 41.7 "));
    EXPECT_EQ(odd[0].Keys[0], QStringLiteral("2:10"));
    EXPECT_TRUE(odd[0].Keys[1].isEmpty());
    EXPECT_EQ(odd[1].Name, QStringLiteral("SHORT"));
    EXPECT_TRUE(odd[1].Latitude.isEmpty());
}

// The NCDXF/IARU beacons in their published order: each sends on 14100 kHz
// in its own slot (the first at 0:00) and moves one slot later on each
// higher band.
const char* const kPublishedOrder[18] = {"4U1UN", "VE8AT", "W6WX", "KH6RS", "ZL6B", "VK6RBP",
                                         "JA2IGY", "RR9O", "VR2B", "4S7B", "ZS6DN", "5Z4B",
                                         "4X6TU", "OH2B", "CS3B", "LU4AA", "OA4B", "YV5B"};

mapbeacons::Schedule shippedBeaconSchedule()
{
    QFile f(QStringLiteral(QVK_SOURCE_DIR "/data/files/beacons.csv"));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    mapbeacons::Schedule s{};
    int n = 0;
    for (const mapbeacons::ScheduleRow& r : mapbeacons::parseSchedule(QString::fromLatin1(f.readAll())))
        s[static_cast<size_t>(++n)] = r;
    return s;
}

TEST(BeaconRulesTest, ShippedScheduleFollowsThePublishedOne)
{
    const mapbeacons::Schedule s = shippedBeaconSchedule();
    for (int i = 0; i < 18; ++i)
        EXPECT_EQ(s[static_cast<size_t>(i + 1)].Name, QLatin1String(kPublishedOrder[i]));
    EXPECT_TRUE(s[19].Name.isEmpty());
    // Who sends at a few times of the hour, band by band.
    const struct
    {
        const char* utc;
        HfColumn band;
        const char* call;
        double lat, lonWest; // where it stands, roughly
    } cases[] = {
        {"14:00:05", HfColumn::Key20, "4U1UN", 40.8, 74.0},  {"14:00:05", HfColumn::Key17, "YV5B", 9.1, 67.8},
        {"14:00:05", HfColumn::Key10, "CS3B", 32.7, 16.8},   {"09:01:33", HfColumn::Key20, "4S7B", 6.1, -80.2},
        {"09:01:33", HfColumn::Key15, "RR9O", 55.0, -82.9},  {"23:05:59", HfColumn::Key12, "CS3B", 32.7, 16.8},
        {"23:05:59", HfColumn::Key20, "YV5B", 9.1, 67.8},    {"00:02:20", HfColumn::Key17, "OH2B", 60.3, -24.3},
        {"06:00:40", HfColumn::Key10, "4U1UN", 40.8, 74.0},  {"06:00:40", HfColumn::Key15, "W6WX", 37.1, 121.9},
        {"17:58:10", HfColumn::Key12, "ZL6B", -41.1, -175.6}, {"17:58:10", HfColumn::Key20, "RR9O", 55.0, -82.9},
    };
    for (const auto& c : cases) {
        const std::optional<int> row = mapbeacons::findBeacon(s, c.band, mapbeacons::slotKey(QLatin1String(c.utc)));
        ASSERT_TRUE(row) << c.utc;
        const mapbeacons::ScheduleRow& r = s[static_cast<size_t>(*row)];
        EXPECT_EQ(r.Name, QLatin1String(c.call)) << c.utc << " " << static_cast<int>(c.band);
        EXPECT_NEAR(conv::Val(r.Latitude), c.lat, 0.1) << c.call;
        EXPECT_NEAR(conv::Val(r.Longitude), c.lonWest, 0.1) << c.call;
    }
    // Every slot of every band has exactly one beacon.
    for (int band = 0; band < 5; ++band)
        for (int slot = 0; slot < 18; ++slot) {
            const QString key = QStringLiteral("%1:%2").arg(slot / 6).arg((slot % 6) * 10, 2, 10, QLatin1Char('0'));
            int holders = 0;
            for (int n = 1; n <= 50; ++n)
                holders += s[static_cast<size_t>(n)].Keys[static_cast<size_t>(band)] == key;
            EXPECT_EQ(holders, 1) << band << " " << key.toStdString();
        }
}

TEST(BeaconRulesTest, RegionsOfTheSixMetreDraw)
{
    using mapgeo::MapView;
    EXPECT_EQ(mapbeacons::regionOf(MapView::Caribbean, true, false), Region::Caribbean);
    EXPECT_EQ(mapbeacons::regionOf(MapView::Africa, true, false), Region::NorthAmerica);
    EXPECT_EQ(mapbeacons::regionOf(MapView::Europe, false, false), Region::Europe);
    EXPECT_EQ(mapbeacons::regionOf(MapView::Europe, false, true), Region::Anywhere);
    EXPECT_EQ(mapbeacons::regionOf(MapView::WholeWorld, false, false), Region::Anywhere);
    const struct
    {
        Region region;
        const char* grid;
        bool in;
    } cases[] = {
        {Region::Caribbean, "EJ12", true},     {Region::Caribbean, "FL02", true},  {Region::Caribbean, "FN20", false},
        {Region::Caribbean, "EM12", false},    {Region::Antarctica, "KA01", true}, {Region::Antarctica, "RB32", true},
        {Region::Antarctica, "KC01", false},   {Region::NorthAmerica, "FN42", true}, {Region::NorthAmerica, "IO91", false},
        {Region::Europe, "IO91", true},        {Region::Europe, "JP50", true},     {Region::Europe, "KN00", true},
        {Region::Europe, "HM00", false},       {Region::MiddleEast, "KM72", true}, {Region::Asia, "PM95", true},
        {Region::Pacific, "QF22", true},       {Region::Africa, "KG44", true},     {Region::SouthAmerica, "GF05", true},
        {Region::PacificIslands, "BL11", true}, {Region::Europe, "io91", false},    {Region::Anywhere, "", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(mapbeacons::inRegion(c.region, QLatin1String(c.grid)), c.in) << c.grid;
}

std::array<SixMetreBeacon, 401> beaconListOf(std::initializer_list<const char*> grids)
{
    std::array<SixMetreBeacon, 401> list{};
    int n = 0;
    for (const char* g : grids) {
        ++n;
        list[static_cast<size_t>(n)] = {QStringLiteral("5000%1").arg(n), QStringLiteral("B%1").arg(n),
                                         QStringLiteral("Place %1").arg(n), QLatin1String(g)};
    }
    return list;
}

TEST(BeaconRulesTest, SixMetreDrawTriesEachEntryOnceAndEnds)
{
    // A source that always gives the first untried entry: the draw walks
    // the list in order and shows the first that fits.
    const std::function<double()> first = [] { return 0.0; };
    const auto list = beaconListOf({"FN20", "IO91", "EK09", "XX", "FK52"});
    EXPECT_EQ(mapbeacons::drawSixMetre(list, 5, Region::Caribbean, first), 3);
    EXPECT_EQ(mapbeacons::drawSixMetre(list, 5, Region::Anywhere, first), 1);
    // The last number below 1 picks the last untried entry.
    int draws = 0;
    const std::function<double()> last = [&] {
        ++draws;
        return std::nextafter(1.0, 0.0);
    };
    EXPECT_EQ(mapbeacons::drawSixMetre(list, 5, Region::Caribbean, last), 5);
    EXPECT_EQ(draws, 1);
    // None fits, an empty list, a broken locator: every entry once, then nothing.
    draws = 0;
    EXPECT_EQ(mapbeacons::drawSixMetre(list, 5, Region::Antarctica, last), std::nullopt);
    EXPECT_EQ(draws, 5);
    EXPECT_EQ(mapbeacons::drawSixMetre(list, 0, Region::Anywhere, first), std::nullopt);
    EXPECT_EQ(mapbeacons::drawSixMetre(beaconListOf({"XX"}), 1, Region::Anywhere, first), std::nullopt);
    // A count beyond the list is held to it.
    EXPECT_EQ(mapbeacons::drawSixMetre(list, 30000, Region::Caribbean, first), 3);
}

TEST(BeaconRulesTest, WholeDegreesRoundDown)
{
    EXPECT_EQ(mapbeacons::wholeDegrees(40.02), QStringLiteral("40"));
    EXPECT_EQ(mapbeacons::wholeDegrees(-33.5), QStringLiteral("-34"));
    EXPECT_EQ(mapbeacons::wholeDegrees(0), QStringLiteral("0"));
}

// ---- The window ----

// The rig as the tick sees it: shown or not, its dial, and what was tuned.
class BeaconTestRig : public WorldMap::BeaconRigLink
{
public:
    bool open = true;
    bool isLoaded = true;
    QString dialText = QStringLiteral("14000.00");
    QStringList tuned;
    bool loaded() const override { return isLoaded; }
    bool shown() const override { return open; }
    QString dial() const override { return dialText; }
    void tune(const QString& khz) override
    {
        tuned << khz;
        dialText = khz;
    }
};

class WorldMapBeaconTest : public qvktest::ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        main = new Kestrion;
        ui::detail::add(typeid(Kestrion), main);
        OwnLatitude = QStringLiteral("40");
        OwnLongitudeWest = QStringLiteral("74");
        map = ui::form<WorldMap>();
        map->Show();
        map->activate();
        auto owned = std::make_unique<BeaconTestRig>();
        rig = owned.get();
        map->BeaconRig = std::move(owned);
        map->Timer1->setEnabled(false);
    }
    // The main window's clock shows this UTC time.
    void at(const char* utc) { main->GMT->setCaption(QLatin1String(utc)); }
    void switchOn(const char* dial)
    {
        rig->dialText = QLatin1String(dial);
        CurBand = mapbeacons::bandOf(conv::Val(rig->dialText)) ? mapbeacons::bandOf(conv::Val(rig->dialText))->band
                                                              : QStringLiteral("40");
        map->Command8_MouseDown(1);
    }
    void shipSchedule()
    {
        QFile f(QStringLiteral(QVK_SOURCE_DIR "/data/files/beacons.csv"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        writeFile(QStringLiteral("beacons.csv"), f.readAll());
    }
    void sixMetreList(const QByteArray& lines) { writeFile(QStringLiteral("50MeterBeacons.csv"), lines); }
    QString shownLabel() const
    {
        const std::vector<int> dots = maptest::shownDots(map);
        return dots.size() == 1 ? map->Label1[static_cast<size_t>(dots[0])]->Caption() : QString();
    }
    Kestrion* main = nullptr;
    WorldMap* map = nullptr;
    BeaconTestRig* rig = nullptr;
};

TEST_F(WorldMapBeaconTest, TheTickFollowsTheScheduleAndKeepsTheRigOnTheBeaconFrequency)
{
    shipSchedule();
    switchOn("14023.50");
    ASSERT_TRUE(BeaconWatch);
    ASSERT_FALSE(map->Shape1->isHidden());
    map->Label24->setCaption(QStringLiteral("left by the pointer"));
    const struct
    {
        const char* utc;
        const char* dial;
        const char* band;
        const char* tuned;
        const char* call;
    } cases[] = {
        {"14:00:05", "14023.50", "20", "14100", "4U1UN"}, {"14:00:15", "14100.00", "20", "14100", "VE8AT"},
        {"14:00:05", "18068.00", "17", "18110", "YV5B"},  {"14:00:05", "18168.00", "17", "18110", "YV5B"},
        {"14:01:00", "21200.00", "15", "21150", "ZL6B"},  {"14:02:59", "24900.00", "12", "24930", "CS3B"},
        {"14:00:05", "28500.00", "10", "28200", "CS3B"},  {"14:00:05", "14300.00", "20", "14100", "4U1UN"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.utc + std::string(" ") + c.dial);
        at(c.utc);
        rig->dialText = QLatin1String(c.dial);
        rig->tuned.clear();
        map->Timer1_Timer();
        EXPECT_EQ(rig->tuned, QStringList{QLatin1String(c.tuned)});
        EXPECT_EQ(CurBand, QLatin1String(c.band));
        EXPECT_EQ(shownLabel(), QLatin1String(c.call));
        EXPECT_TRUE(BeaconWatch);
        EXPECT_EQ(BeaconTickBusy, 0);
    }
    // Bearing and distance from the own station; the information line is
    // left to the pointer on HF.
    at("14:00:05");
    rig->dialText = QStringLiteral("14100.00");
    map->Timer1_Timer();
    EXPECT_NEAR(conv::Val(map->Dst->Caption()), 53, 2);
    EXPECT_EQ(map->Label24->Caption(), QStringLiteral("left by the pointer"));
}

TEST_F(WorldMapBeaconTest, ADialOutsideTheBeaconBandsEndsBeaconMode)
{
    shipSchedule();
    for (const char* dial : {"14300.50", "14350.00", "7025.00", ""}) {
        SCOPED_TRACE(dial);
        switchOn("14100.00");
        ASSERT_TRUE(BeaconWatch);
        MarkerIndex = 0;
        map->PutIt(QStringLiteral("OLD"), 10, 10);
        rig->dialText = QLatin1String(dial);
        rig->tuned.clear();
        ui::ScriptedDialogs dialogs;
        dialogs.answer(ui::vbOK);
        map->Timer1_Timer();
        EXPECT_EQ(dialogs.prompts(), QStringList{QStringLiteral("Beacons not supported on this band")});
        EXPECT_FALSE(BeaconWatch);
        EXPECT_TRUE(map->Shape1->isHidden());
        EXPECT_TRUE(maptest::shownDots(map).empty());
        EXPECT_TRUE(rig->tuned.isEmpty());
        EXPECT_EQ(BeaconTickBusy, 0);
    }
}

TEST_F(WorldMapBeaconTest, ATickDoesNothingWhileModeIsOffOrATickIsWorking)
{
    shipSchedule();
    at("14:00:05");
    map->Timer1_Timer();
    EXPECT_TRUE(rig->tuned.isEmpty());
    switchOn("14100.00");
    BeaconTickBusy = kTrue;
    map->Timer1_Timer();
    EXPECT_TRUE(rig->tuned.isEmpty());
    EXPECT_EQ(BeaconTickBusy, kTrue);
    // The rig window closed meanwhile: the mode ends quietly, the dial untouched.
    BeaconTickBusy = 0;
    rig->isLoaded = false;
    map->Timer1_Timer();
    EXPECT_TRUE(rig->tuned.isEmpty());
    EXPECT_FALSE(BeaconWatch);
    EXPECT_TRUE(map->Shape1->isHidden());
    EXPECT_EQ(BeaconTickBusy, 0);
}

TEST_F(WorldMapBeaconTest, WithoutAScheduleRowNothingIsShownOrSentAndLabel24SaysSoOnce)
{
    // A schedule without the beacon of this slot on 20 m (one row only).
    writeFile(QStringLiteral("beacons.csv"), "Slot,Call\r\n1,4U1UN,NY,40.8,74,0:00,0:10,0:20,0:30,0:40\r\n");
    switchOn("14100.00");
    MarkerIndex = 0;
    map->PutIt(QStringLiteral("KEPT"), 10, 10);
    map->Br->setCaption(QStringLiteral("123.00"));
    at("14:00:25");
    map->Timer1_Timer();
    EXPECT_EQ(shownLabel(), QStringLiteral("KEPT"));
    EXPECT_EQ(map->Br->Caption(), QStringLiteral("123.00"));
    EXPECT_EQ(map->Label24->Caption(), QStringLiteral("No beacon schedule for 20 m in beacons.csv"));
    map->Label24->setCaption(QStringLiteral("pointer"));
    map->Timer1_Timer();
    EXPECT_EQ(map->Label24->Caption(), QStringLiteral("pointer"));
    // Its own slot still shows.
    at("14:00:05");
    map->Timer1_Timer();
    EXPECT_EQ(shownLabel(), QStringLiteral("4U1UN"));
}

TEST_F(WorldMapBeaconTest, TheBeaconButton)
{
    // The rig window closed: the message, and beacon mode stays off.
    rig->open = false;
    {
        ui::ScriptedDialogs dialogs;
        dialogs.answer(ui::vbOK);
        switchOn("14100.00");
        EXPECT_EQ(dialogs.prompts(), QStringList{QStringLiteral("Please start up the rig and select a band")});
    }
    EXPECT_FALSE(BeaconWatch);
    EXPECT_TRUE(map->Shape1->isHidden());
    at("14:00:05");
    map->Timer1_Timer();
    EXPECT_TRUE(rig->tuned.isEmpty());

    // No schedule file: said when switching on; the mode is on.
    rig->open = true;
    {
        ui::ScriptedDialogs dialogs;
        dialogs.answer(ui::vbOK);
        switchOn("14100.00");
        EXPECT_EQ(dialogs.prompts(), QStringList{QStringLiteral("beacons.csv not found")});
    }
    EXPECT_TRUE(BeaconWatch);
    EXPECT_FALSE(map->Shape1->isHidden());

    // A second left click: off, the map cleared.
    map->PutIt(QStringLiteral("A"), 10, 10);
    map->Command8_MouseDown(1);
    EXPECT_FALSE(BeaconWatch);
    EXPECT_TRUE(map->Shape1->isHidden());
    EXPECT_TRUE(maptest::shownDots(map).empty());

    // The file name matches without regard to case; a later, shorter file
    // leaves the rows after its own.
    shipSchedule();
    switchOn("14100.00");
    EXPECT_EQ(map->BeaconSchedule[18].Name, QStringLiteral("YV5B"));
    map->Command8_MouseDown(1);
    QFile::remove(path(QStringLiteral("beacons.csv")));
    writeFile(QStringLiteral("BEACONS.CSV"), "1,NEW1,x,1,1,0:00\r\n");
    switchOn("14100.00");
    EXPECT_EQ(map->BeaconSchedule[1].Name, QStringLiteral("NEW1"));
    EXPECT_EQ(map->BeaconSchedule[2].Name, QStringLiteral("VE8AT"));

    // The right button opens the 6 m list and leaves beacon mode alone.
    sixMetreList("50062,CALL1,Some place,FN42,\r\n");
    map->Command8_MouseDown(2);
    ASSERT_TRUE(ui::isLoaded<BeaconInfo>());
    EXPECT_TRUE(ui::form<BeaconInfo>()->isVisible());
    EXPECT_TRUE(BeaconWatch);
    ui::unload<BeaconInfo>();

    // The tool tip only with prompts on.
    DisplayPrompts = 0;
    map->Command8_MouseMove();
    EXPECT_TRUE(map->Command8->toolTip().isEmpty());
    DisplayPrompts = kTrue;
    map->Command8_MouseMove();
    EXPECT_TRUE(map->Command8->toolTip().startsWith(QStringLiteral("Left Click - Display beacons at correct time.")));
}

TEST_F(WorldMapBeaconTest, SwitchingOnAtSixMetresReadsTheSixMetreList)
{
    sixMetreList("; comment\r\n50062,CALL1,Some place,FN42,\r\n50080,CALL2,There,IO91WM,\r\n; trailing comment\r\n");
    switchOn("50062.00");
    EXPECT_TRUE(BeaconWatch);
    ASSERT_EQ(SixMetreBeaconCount, 2);
    const SixMetreBeacon& b = SixMetreBeaconList[1];
    EXPECT_EQ(b.Frequency, QStringLiteral("50062"));
    EXPECT_EQ(b.Call, QStringLiteral("CALL1"));
    EXPECT_EQ(b.Description, QStringLiteral("Some place"));
    EXPECT_EQ(b.Grid, QStringLiteral("FN42"));
    // Every switch-on reads it again.
    map->Command8_MouseDown(1);
    sixMetreList("50100,ONLY,One,JO01,\r\n");
    switchOn("50062.00");
    EXPECT_EQ(SixMetreBeaconCount, 1);
    // Missing: said, and the mode is on with the list it had.
    map->Command8_MouseDown(1);
    QFile::remove(path(QStringLiteral("50MeterBeacons.csv")));
    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbOK);
    switchOn("50062.00");
    EXPECT_EQ(dialogs.prompts(), QStringList{QStringLiteral("50MeterBeacons.csv not found")});
    EXPECT_TRUE(BeaconWatch);
}

// The shipped 6 m list: the world map reads every beacon line of it, each
// with its own call, a 6 m frequency and a locator.
TEST_F(WorldMapBeaconTest, TheShippedSixMetreListLoadsWhole)
{
    QFile f(QStringLiteral(QVK_SOURCE_DIR "/data/files/50MeterBeacons.csv"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray text = f.readAll();
    int beaconLines = 0;
    for (const QByteArray& line : text.split('\n'))
        beaconLines += !line.trimmed().isEmpty() && !line.startsWith(';');
    sixMetreList(text);
    switchOn("50110.00");
    ASSERT_EQ(SixMetreBeaconCount, beaconLines);
    EXPECT_GE(beaconLines, 8);
    QSet<QString> calls;
    for (int n = 1; n <= SixMetreBeaconCount; ++n) {
        const SixMetreBeacon& b = SixMetreBeaconList[static_cast<size_t>(n)];
        EXPECT_FALSE(calls.contains(b.Call)) << b.Call.toStdString();
        calls.insert(b.Call);
        EXPECT_GE(conv::Val(b.Frequency), 50000) << b.Call.toStdString();
        EXPECT_LT(conv::Val(b.Frequency), 54000) << b.Call.toStdString();
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^[A-R]{2}[0-9]{2}([A-X]{2})?$")).match(b.Grid).hasMatch())
            << b.Call.toStdString() << " " << b.Grid.toStdString();
        EXPECT_FALSE(b.Description.isEmpty()) << b.Call.toStdString();
    }
}

TEST_F(WorldMapBeaconTest, SixMetresShowOneBeaconEveryFifthTick)
{
    sixMetreList("50062,CALL1,Some place,FN42,\r\n50080,CALL2,There,IO91WM,\r\n50090,CALL3,Far,QF22,\r\n");
    switchOn("50110.00");
    std::mt19937 engine(7);
    map->BeaconRandom = [&] { return std::uniform_real_distribution<double>(0, 1)(engine); };
    SixMetreTickCount = 0;
    for (int round = 0; round < 3; ++round) {
        std::vector<int> working;
        for (int tick = 1; tick <= 5; ++tick) {
            rig->tuned.clear();
            MarkerIndex = 0;
            map->CLRALL();
            map->Timer1_Timer();
            EXPECT_EQ(BeaconTickBusy, 0);
            if (rig->tuned.isEmpty()) {
                EXPECT_TRUE(maptest::shownDots(map).empty());
                continue;
            }
            working.push_back(tick);
            // The beacon drawn: tuned to, marked, and named in Label24.
            ASSERT_GE(SixMetrePick, 1);
            const SixMetreBeacon& b = SixMetreBeaconList[static_cast<size_t>(SixMetrePick)];
            EXPECT_EQ(rig->tuned, QStringList{b.Frequency});
            EXPECT_EQ(CurBand, QStringLiteral("6"));
            EXPECT_EQ(shownLabel(), b.Call);
            EXPECT_EQ(map->Label24->Caption(), b.Grid.left(4) + u' ' + b.Description + u' ' + b.Frequency);
        }
        EXPECT_EQ(working, std::vector<int>{1}) << round;
        EXPECT_EQ(SixMetreTickCount, 0);
    }
}

TEST_F(WorldMapBeaconTest, ASixMetreBeaconIsPlacedFromItsSquare)
{
    sixMetreList("50080,GB3XX,Somewhere,IO91WM,\r\n");
    switchOn("50080.00");
    map->BeaconRandom = [] { return 0.5; };
    SixMetreTickCount = 0;
    map->Timer1_Timer();
    EXPECT_EQ(rig->tuned, QStringList{QStringLiteral("50080")});
    EXPECT_EQ(SixMetrePick, 1);
    // IO91 alone: the square's middle subsquare, 51.5 N 1 W or so.
    map->GetGrid(QStringLiteral("IO91"), QStringLiteral("NOGRID"));
    EXPECT_EQ(map->Lat1->Caption(), mapbeacons::wholeDegrees(GridLat));
    EXPECT_EQ(map->Lon1x->Caption(), mapbeacons::wholeDegrees(-GridLon));
    EXPECT_EQ(map->Lat1->Caption(), QStringLiteral("51"));
    EXPECT_EQ(map->Lon1x->Caption(), QStringLiteral("1"));
    EXPECT_EQ(map->Label24->Caption(), QStringLiteral("IO91 Somewhere 50080"));
    EXPECT_EQ(shownLabel(), QStringLiteral("GB3XX"));
}

TEST_F(WorldMapBeaconTest, TheViewShownLimitsTheSixMetreDraw)
{
    sixMetreList("50001,N1A,Cape,FN20,\r\n50002,KP4B,Isla,FK68,\r\n50003,VP8X,Ice,KA01,\r\n");
    switchOn("50000.00");
    map->BeaconRandom = [] { return 0.0; };
    const struct
    {
        void (*view)(WorldMap*);
        const char* call; // nullptr: nothing shown
    } cases[] = {
        {maptest::act<&WorldMap::Label20_Click>, "KP4B"}, // Caribbean
        {maptest::act<&WorldMap::Label22_Click>, "VP8X"}, // Antarctica
        {maptest::act<&WorldMap::Label15_Click>, nullptr}, // Asia: none fits
    };
    for (const auto& c : cases) {
        if (map->ContinentView())
            map->Command2_Click();
        c.view(map);
        SixMetreTickCount = 0;
        SixMetrePick = 0;
        rig->tuned.clear();
        map->Timer1_Timer();
        if (c.call) {
            ASSERT_GE(SixMetrePick, 1) << c.call;
            EXPECT_EQ(SixMetreBeaconList[static_cast<size_t>(SixMetrePick)].Call, QLatin1String(c.call));
        } else {
            EXPECT_EQ(SixMetrePick, 0);
            EXPECT_TRUE(rig->tuned.isEmpty());
        }
        EXPECT_EQ(BeaconTickBusy, 0);
    }
    // An empty list (switched on elsewhere, then the dial went to 6 m).
    map->Command2_Click();
    ASSERT_FALSE(map->ContinentView());
    SixMetreBeaconList = {};
    SixMetreBeaconCount = 0;
    SixMetreTickCount = 0;
    rig->tuned.clear();
    map->Timer1_Timer();
    EXPECT_TRUE(rig->tuned.isEmpty());
    EXPECT_EQ(BeaconTickBusy, 0);
}

TEST_F(WorldMapBeaconTest, TheNorthAmericaMapOpenTakesTheBeacon)
{
    sixMetreList("50062,CALL1,Some place,FN42,\r\n");
    switchOn("50062.00");
    map->BeaconRandom = [] { return 0.0; };
    USAMap* na = ui::form<USAMap>();
    na->Show();
    na->activate();
    ASSERT_TRUE(USAMapOpen);
    na->Check1->setValue(0);
    MarkerIndex = 0;
    map->PutIt(QStringLiteral("KEPT"), 10, 10);
    map->Br->setCaption(QStringLiteral("1.00"));
    // The antenna window shown: the rotator is sent the beacon's bearing
    // here too.
    // (Its port, not set up here, is reported once as it opens.)
    ui::ScriptedDialogs portMissing;
    portMissing.answer(ui::vbOK);
    AntContF* ant = ui::form<AntContF>();
    ant->CommString->setText(QStringLiteral("P <BEARING> 0 "));
    ant->show();
    SixMetreTickCount = 0;
    map->Timer1_Timer();
    EXPECT_EQ(na->Check1->Value(), 1);
    EXPECT_FALSE(na->WhiteDot[1]->isHidden());
    // FN42: 42.5 N, 71 W or so, whole degrees on that map.
    EXPECT_DOUBLE_EQ(mapui::top(na->WhiteDot[1]), 8140 - 42 * 139.21875);
    EXPECT_EQ(na->Text2->text(), QStringLiteral("CALL1 50062"));
    EXPECT_EQ(shownLabel(), QStringLiteral("KEPT"));
    EXPECT_NE(map->Br->Caption(), QStringLiteral("1.00"));
    EXPECT_EQ(ant->IBearing->text(), map->Br->Caption());

    // On HF the beacon's call and the band's beacon frequency.
    map->Command8_MouseDown(1);
    shipSchedule();
    switchOn("14100.00");
    at("14:00:05");
    map->Timer1_Timer();
    EXPECT_EQ(na->Text2->text(), QStringLiteral("4U1UN 14100"));
    EXPECT_EQ(ant->IBearing->text(), map->Br->Caption());
    ui::unload<AntContF>();
    ui::unload<USAMap>();
}

TEST_F(WorldMapBeaconTest, TheRotatorTurnsOnlyWhileTheAntennaWindowIsShown)
{
    if (QStandardPaths::findExecutable(QStringLiteral("socat")).isEmpty())
        GTEST_SKIP() << "socat is not installed";
    QProcess pair;
    QByteArray log;
    const QString ours = path(QStringLiteral("rotator")), theirs = path(QStringLiteral("far"));
    ASSERT_TRUE(rigtest::startSocatPair(pair, QStringLiteral("socat"), ours, theirs, log)) << log.toStdString();
    platform::CommPort::mapDevice(4, ours);
    writeFile(QStringLiteral("KESTRION.INI"), "ANTPORT=4\r\nANTSPEED=9600\r\nANTSTOP=1\r\nANTCOMMSTR=AP1<BEARING>;AM1;\r\n");
    shipSchedule();
    switchOn("14100.00");
    at("14:00:05");

    // Loaded and hidden: bearing and distance, no command.
    AntContF* ant = ui::form<AntContF>();
    map->Timer1_Timer();
    EXPECT_FALSE(map->Br->Caption().isEmpty());
    EXPECT_TRUE(ant->IBearing->text().isEmpty());

    // Shown: the bearing to 4U1UN from 40 N 74 W, on the rotator's port.
    ant->show();
    ASSERT_TRUE(ant->MSComm1->isOpen());
    map->Timer1_Timer();
    const int bearing = static_cast<int>(conv::Val(map->Br->Caption()));
    EXPECT_EQ(ant->IBearing->text(), map->Br->Caption());
    const QByteArray expected = QStringLiteral("AP1%1;AM1;").arg(bearing, 3, 10, QLatin1Char('0')).toLatin1();
    EXPECT_EQ(qvktest::readDevice(theirs, static_cast<int>(expected.size()), [] { ui::DoEvents(); }), expected);

    // Without an own position no bearing is worked out and none is sent.
    OwnLatitude.clear();
    ant->IBearing->clear();
    map->Timer1_Timer();
    EXPECT_TRUE(ant->IBearing->text().isEmpty());
    ui::unload<AntContF>();
    platform::CommPort::clearMappings();
    pair.kill();
    pair.waitForFinished(3000);
}

} // namespace
