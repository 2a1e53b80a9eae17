// The country window: lock, search, the longitude display, Save, add,
// Delete and the data binding, heading and distance, the answer to a click
// on the world map, and its position file.
#include "LookupWindowSupport.h"

#include "contest/lookup/CallEntity.h"
#include "core/startup/StationSettings.h"
#include "core/startup/StartupState.h"
#include "lookup/CountryF.h"
#include "lookup/LookupControls.h"
#include "maps/MapState.h"
#include "maps/MapTestSupport.h"
#include "maps/MapWindows.h"
#include "platform/Convert.h"
#include "platform/Files.h"
#include "speech/SpeechState.h"
#include "speech/TTSSetup.h"
#include "ui/Dialogs.h"

#include <QApplication>
#include <QFile>
#include <QTest>
#include <numeric>

namespace {

class CountryFTest : public qvktest::ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        lookuptest::makeExcerptPrefixDb();
        OwnLatitude = QStringLiteral("41.7");
        OwnLongitudeWest = QStringLiteral("72.7");
    }
    CountryF* open()
    {
        w = ui::form<CountryF>();
        return w;
    }
    void search(const QString& prefix, const QString& name = QString())
    {
        w->SearchPrefix->setText(prefix);
        w->SearchName->setText(name);
        w->EntrKey();
    }
    // The stored record of a prefix, or nothing.
    std::optional<prefix::CountryRecord> stored(const QString& key)
    {
        prefix::PrefixTable table;
        table.open(QStringLiteral("PREFIX.MDB"));
        const prefix::CountryRecord* r = table.seek(key);
        return r ? std::optional(*r) : std::nullopt;
    }
    QString field(const QString& key, const char* name)
    {
        platform::Database db(QStringLiteral("PREFIX.MDB"));
        platform::Recordset rs = db.openDynaset(QStringLiteral("SELECT * FROM Country WHERE Prefix = ?"), {key});
        return rs.RecordCount() == 0 ? QStringLiteral("<none>") : conv::Nz(rs.field(QLatin1String(name)));
    }
    CountryF* w = nullptr;
};

TEST_F(CountryFTest, OpensLockedOnTheFirstRecordAndTheLockToggles)
{
    open();
    EXPECT_EQ(w->Command7->text(), QStringLiteral("Unlock Data"));
    EXPECT_EQ(w->Prex->text(), QStringLiteral("1A"));
    EXPECT_EQ(w->Cntry->text(), QStringLiteral("Sov Mil Order of Malta"));
    EXPECT_EQ(w->Text6->text(), QStringLiteral("246"));
    EXPECT_EQ(w->Label7->text(), QStringLiteral("Deg N"));
    EXPECT_EQ(w->Label8->text(), QStringLiteral("Deg E"));
    for (QLineEdit* box : {w->Prex, w->Cntry, w->Text5, w->Ent, w->CQZ, w->Cont, w->Text6, w->Text1, w->Text7,
                           w->Text3, w->Text4})
        EXPECT_TRUE(box->isReadOnly()) << box->objectName().toStdString();
    EXPECT_FALSE(w->SearchPrefix->isReadOnly());
    w->Command7->click();
    EXPECT_EQ(w->Command7->text(), QStringLiteral("Lock Data"));
    EXPECT_FALSE(w->Cntry->isReadOnly());
    w->Command7->click();
    EXPECT_EQ(w->Command7->text(), QStringLiteral("Unlock Data"));
    EXPECT_TRUE(w->Cntry->isReadOnly());
}

TEST_F(CountryFTest, SearchByPrefixOrByTheBeginningOfTheName)
{
    const struct
    {
        const char* prefix;
        const char* name;
        const char* shown; // prefix of the record shown; "" for none
        const char* country;
    } cases[] = {
        {"kh6", "", "KH6", "Hawaii"},
        {"", "jor", "JY", "Jordan"},              // the first name at or after the text
        {"", "A", "3B6", "Agalega & St. Brandon"}, // before the first name: the first in name order
        {"", "ZZZ", "", ""},                       // beyond the last name
        {"QQ", "", "", ""},                        // a prefix the table lacks
        {"KH6", "fiji", "3D2", "Fiji"},            // both filled: the name wins
        {"T9T/AB", "", "T9T/AB", "Test Atoll"},    // a call listed exactly, whole
    };
    open();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.prefix) + "/" + c.name);
        search(QLatin1String(c.prefix), QLatin1String(c.name));
        EXPECT_EQ(w->Prex->text(), QLatin1String(c.shown));
        EXPECT_EQ(w->Cntry->text(), QLatin1String(c.country));
        EXPECT_TRUE(w->SearchPrefix->text().isEmpty());
        EXPECT_TRUE(w->SearchName->text().isEmpty());
        if (!*c.shown) {
            // Empty boxes: the flipped empty longitude, and no heading.
            EXPECT_EQ(w->Text7->text(), QStringLiteral("-"));
            EXPECT_TRUE(w->Text3->text().isEmpty());
            EXPECT_TRUE(w->Text4->text().isEmpty());
        } else {
            EXPECT_FALSE(w->Text4->text().isEmpty());
        }
    }
    // The name search walks on in name order.
    search(QString(), QStringLiteral("H"));
    EXPECT_EQ(w->Cntry->text(), QStringLiteral("Hawaii"));
    w->Data1->MoveNext();
    EXPECT_EQ(w->Cntry->text(), QStringLiteral("Hawaii")); // the second row of Hawaii
    w->Data1->MoveLast();
    EXPECT_EQ(w->Cntry->text(), QStringLiteral("United States of America"));
}

// A typed search text is a value of the query, whatever it holds.
TEST_F(CountryFTest, SearchTextIsNeverPartOfTheStatement)
{
    open();
    for (const char* typed : {"1A' OR '1'='1", "%", "\"", "1A; DELETE FROM Country"}) {
        search(QLatin1String(typed));
        EXPECT_TRUE(w->Prex->text().isEmpty()) << typed;
        search(QString(), QLatin1String(typed));
    }
    EXPECT_TRUE(stored(QStringLiteral("1A")).has_value());
}

TEST(CountryLongitudeTest, TheDisplayRuleFlipsTheSign)
{
    const struct
    {
        const char* in;
        const char* out;
    } cases[] = {{"77", "-77"}, {"-139", "139"}, {" 12 ", "-12"}, {"", "-"}, {"-", ""}, {"-12.4356789", "12.43"}};
    for (const auto& c : cases)
        EXPECT_EQ(CountryF::flipLongitude(QLatin1String(c.in)), QLatin1String(c.out)) << c.in;
}

TEST_F(CountryFTest, StoredLongitudesShowEastPositiveWithTheirHemisphere)
{
    cty::writePrefixDb(QStringLiteral("PREFIX.MDB"),
                       {lookuptest::country("AA", "West", 10, 77), lookuptest::country("BB", "East", -5, -139),
                        lookuptest::country("CC", "Far", 0, 200)});
    open();
    const struct
    {
        const char* prefix;
        const char* stored;
        const char* shown;
        const char* latLabel;
        const char* lngLabel;
    } cases[] = {{"AA", "77", "-77", "Deg N", "Deg W"},
                 {"BB", "-139", "139", "Deg S", "Deg E"},
                 {"CC", "-160", "160", "Deg N", "Deg E"}};
    for (const auto& c : cases) {
        search(QLatin1String(c.prefix));
        EXPECT_EQ(w->Text2->text(), QLatin1String(c.stored)) << c.prefix;
        EXPECT_EQ(w->Text7->text(), QLatin1String(c.shown)) << c.prefix;
        EXPECT_EQ(w->Label7->text(), QLatin1String(c.latLabel)) << c.prefix;
        EXPECT_EQ(w->Label8->text(), QLatin1String(c.lngLabel)) << c.prefix;
    }
}

TEST_F(CountryFTest, SaveIsRefusedWhileLockedAndChecksEachBox)
{
    open();
    search(QStringLiteral("KH6"));
    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbOK);
    w->Command2_Click();
    EXPECT_EQ(dialogs.prompts().value(0), QStringLiteral("Can not save. Data is locked"));
    w->Command7_Click();
    const struct
    {
        QLineEdit* box;
        const char* value;
        const char* message;
    } cases[] = {{w->Cntry, "A NAME THAT IS FAR LONGER THAN FORTY LETTERS", "Name is longer than 40"},
                 {w->Prex, "KH6ABCDEFGHIJKLMNOPQR", "Prefix field longer then 20"},
                 {w->CQZ, "12345", "CQZone field longer then 4"},
                 {w->Text2, "-181", "Longitude must be a number from -180 to 180"},
                 {w->Text1, "north", "Latitude must be a number from -90 to 90"},
                 {w->Text1, "91", "Latitude must be a number from -90 to 90"},
                 {w->Text4, "12345678901", "Distance field longer then 10"},
                 {w->Text3, "12345678901", "Heading field longer then 10"},
                 {w->Cont, "OCX", "Continent field longer then 2"}};
    SpeechOn = kTrue;
    for (const auto& c : cases) {
        search(QStringLiteral("KH6"));
        c.box->setText(QLatin1String(c.value));
        ui::ScriptedDialogs refusal;
        refusal.answer(ui::vbOK);
        w->Command2_Click();
        EXPECT_EQ(refusal.prompts(), QStringList{QLatin1String(c.message)});
        EXPECT_EQ(ui::form<TTSSetup>()->SPKBX->text(), QLatin1String(c.message));
    }
    EXPECT_EQ(stored(QStringLiteral("KH6"))->Name, QStringLiteral("Hawaii"));
    EXPECT_DOUBLE_EQ(stored(QStringLiteral("KH6"))->Lat, 21.12);
}

// Save writes the shown record; the longitude typed east positive is stored
// west positive; the continent goes into both of its fields; the boxes the
// operator changed beside Save's own go with it.
TEST_F(CountryFTest, SaveWritesTheShownRecord)
{
    open();
    search(QStringLiteral("KH6"));
    w->Command7_Click();
    w->Cntry->setText(QStringLiteral(" Hawaiian Islands "));
    w->CQZ->setText(QStringLiteral("32"));
    w->Text7->setText(QStringLiteral("-158"));
    w->Text7_LostFocus();
    w->Cont->setText(QStringLiteral("oc"));
    w->Cont_LostFocus();
    w->Text5->setText(QStringLiteral("62"));
    w->Data1->markChanged(w->Text5);
    w->Command2_Click();
    const prefix::CountryRecord r = *stored(QStringLiteral("KH6"));
    EXPECT_EQ(r.Name, QStringLiteral("Hawaiian Islands"));
    EXPECT_EQ(r.CQZone, QStringLiteral("32"));
    EXPECT_EQ(r.ITUzone, QStringLiteral("62"));
    EXPECT_DOUBLE_EQ(r.Lng, 158);
    EXPECT_EQ(r.MulAbrev, QStringLiteral("OC"));
    EXPECT_EQ(r.CONT, QStringLiteral("OC"));
    EXPECT_EQ(r.Entity, QStringLiteral("KH6"));
    EXPECT_EQ(r.Heading, w->Text3->text());
    // The next record is untouched.
    EXPECT_EQ(stored(QStringLiteral("AH6"))->Name, QStringLiteral("Hawaii"));
}

TEST_F(CountryFTest, TypedBoxesAreWrittenBackWhenTheNavigatorMoves)
{
    open();
    search(QStringLiteral("JX"));
    w->Command7_Click();
    w->Text6->setText(QStringLiteral("119"));
    emit w->Text6->textEdited(w->Text6->text());
    w->Data1->MoveNext();
    EXPECT_EQ(field(QStringLiteral("JX"), "ARRL"), QStringLiteral("119"));
    // Boxes the window fills by itself (heading and distance) are not written.
    EXPECT_TRUE(field(QStringLiteral("JX"), "Heading").isEmpty());
}

// The zones and the entity code are numbers: a text that is none, or a
// number out of range, is told of as the box is left, and neither Save nor
// the navigator writes it into the table.
TEST_F(CountryFTest, ZonesAndTheEntityCodeAreCheckedOnEntry)
{
    open();
    w->show();
    w->activateWindow();
    QApplication::setActiveWindow(w);
    w->Command7_Click();
    const struct
    {
        QLineEdit* box;
        const char* field;
        const char* value;
        const char* message;
    } refused[] = {
        {w->CQZ, "CQZone", "abc", "The CQ zone must be a whole number from 1 to 40."},
        {w->CQZ, "CQZone", "41", "The CQ zone must be a whole number from 1 to 40."},
        {w->CQZ, "CQZone", "0", "The CQ zone must be a whole number from 1 to 40."},
        {w->Text5, "ITUzone", "9.5", "The ITU zone must be a whole number from 1 to 90."},
        {w->Text5, "ITUzone", "91", "The ITU zone must be a whole number from 1 to 90."},
        {w->Text6, "ARRL", "118X", "The ARRL entity code must be a whole number from 0 to 999."},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.value);
        search(QStringLiteral("KH6"));
        // The window the operator types in is the active one.
        QApplication::setActiveWindow(w);
        const QString before = field(QStringLiteral("KH6"), c.field);
        ui::ScriptedDialogs dialogs;
        dialogs.answer(ui::vbOK).answer(ui::vbOK).answer(ui::vbOK);
        c.box->setFocus();
        c.box->selectAll();
        QTest::keyClicks(c.box, QLatin1String(c.value));
        QTest::keyClick(c.box, Qt::Key_Tab);
        EXPECT_EQ(dialogs.prompts(), QStringList{QLatin1String(c.message)});
        w->Command2_Click();
        w->Data1->MoveNext();
        EXPECT_EQ(dialogs.prompts().size(), 3);
        EXPECT_EQ(field(QStringLiteral("KH6"), c.field), before);
    }
    // Numbers in range are stored.
    search(QStringLiteral("KH6"));
    w->CQZ->setText(QStringLiteral("31"));
    w->Text5->setText(QStringLiteral("61"));
    w->Data1->markChanged(w->Text5);
    w->Command2_Click();
    EXPECT_EQ(field(QStringLiteral("KH6"), "CQZone"), QStringLiteral("31"));
    EXPECT_EQ(field(QStringLiteral("KH6"), "ITUzone"), QStringLiteral("61"));
}

// Save with no record shown adds one from the boxes (entity, ITU zone and
// ARRL number stay empty); an add the table refuses is told.
TEST_F(CountryFTest, SaveWithoutARecordAddsOne)
{
    open();
    w->Command7_Click();
    search(QStringLiteral("ZZ9"));
    w->Prex->setText(QStringLiteral("ZZ9"));
    w->Cntry->setText(QStringLiteral("TEST LAND"));
    w->CQZ->setText(QStringLiteral("5"));
    w->Text1->setText(QStringLiteral("10"));
    w->Text7->setText(QStringLiteral("20"));
    w->Text7_LostFocus();
    w->Cont->setText(QStringLiteral("NA"));
    w->Command2_Click();
    const prefix::CountryRecord r = *stored(QStringLiteral("ZZ9"));
    EXPECT_EQ(r.Name, QStringLiteral("TEST LAND"));
    EXPECT_DOUBLE_EQ(r.Lng, -20);
    EXPECT_EQ(r.CONT, QStringLiteral("NA"));
    EXPECT_TRUE(r.Entity.isEmpty());
    EXPECT_TRUE(r.ITUzone.isEmpty());
    EXPECT_TRUE(r.ARRL.isEmpty());

    // The prefix is there already.
    search(QStringLiteral("QQ"));
    w->Prex->setText(QStringLiteral("JY"));
    w->Text1->setText(QStringLiteral("1"));
    w->Text7->setText(QStringLiteral("1"));
    w->Text7_LostFocus();
    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbOK);
    w->Command2_Click();
    ASSERT_EQ(dialogs.prompts().size(), 1);
    EXPECT_TRUE(dialogs.prompts()[0].startsWith(QStringLiteral("The record could not be added: ")));
    EXPECT_EQ(stored(QStringLiteral("JY"))->Name, QStringLiteral("Jordan"));
}

TEST_F(CountryFTest, DeleteRemovesTheShownRecordOnlyWhenUnlocked)
{
    open();
    search(QStringLiteral("JY"));
    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbOK).answer(ui::vbOK);
    w->Command3_Click();
    EXPECT_EQ(dialogs.prompts().value(0), QStringLiteral("Can not delete. Data is locked"));
    ASSERT_TRUE(stored(QStringLiteral("JY")));
    w->Command7_Click();
    w->Command3_Click();
    EXPECT_FALSE(stored(QStringLiteral("JY")));
    // The ITU zone, entity and number of the deleted record stay shown.
    EXPECT_TRUE(w->Prex->text().isEmpty());
    EXPECT_TRUE(w->Cntry->text().isEmpty());
    EXPECT_EQ(w->Ent->text(), QStringLiteral("JY"));
    EXPECT_EQ(w->Text6->text(), QStringLiteral("342"));
    // With no record left to delete.
    w->Command3_Click();
    EXPECT_EQ(dialogs.prompts().value(1), QStringLiteral("Error Deleting Record"));
    w->DeleteAll();
    prefix::PrefixTable table;
    table.open(QStringLiteral("PREFIX.MDB"));
    EXPECT_EQ(table.size(), 0);
}

TEST_F(CountryFTest, HeadingAndDistanceFromTheOwnStation)
{
    cty::writePrefixDb(QStringLiteral("PREFIX.MDB"),
                       {lookuptest::country("AA", "Here", 41.7, 72.7), lookuptest::country("BB", "Antipode", -41.7, -107.3),
                        lookuptest::country("CC", "London", 51.5, 0.1)});
    open();
    const struct
    {
        const char* prefix;
        const char* distance;
        const char* heading;
    } cases[] = {{"AA", "0.00", ""}, {"BB", "12436.20", ""}, {"CC", "3366.76", "52.22"}};
    for (const auto& c : cases) {
        w->Text3->clear();
        search(QLatin1String(c.prefix));
        EXPECT_EQ(w->Text4->text(), QLatin1String(c.distance)) << c.prefix;
        if (*c.heading) {
            EXPECT_EQ(w->Text3->text(), QLatin1String(c.heading)) << c.prefix;
        }
    }
    // Without the own position: the message, spoken first; the boxes keep theirs.
    for (auto [latitude, longitude] : {std::pair{"0", "72.7"}, {"41.7", ""}}) {
        OwnLatitude = QLatin1String(latitude);
        OwnLongitudeWest = QLatin1String(longitude);
        SpeechOn = kTrue;
        ui::ScriptedDialogs dialogs;
        dialogs.answer(ui::vbOK);
        w->CalcBearing();
        EXPECT_EQ(dialogs.prompts(), QStringList{lookupui::NoOwnPosition});
        EXPECT_EQ(ui::form<TTSSetup>()->SPKBX->text(), lookupui::NoOwnPosition);
        EXPECT_EQ(w->Text4->text(), QStringLiteral("3366.76"));
    }
}

// ---- A click on the world map ----

class CountryMapClickTest : public CountryFTest
{
protected:
    void SetUp() override
    {
        CountryFTest::SetUp();
        // Two countries a degree apart, and 25 records at one place.
        QList<prefix::CountryRecord> rows{lookuptest::country("XA", "Xa Land", 10, 20),
                                          lookuptest::country("YA", "Ya Land", 11.4, 18.6)};
        for (int i = 1; i <= 25; ++i)
            rows << lookuptest::country(QStringLiteral("M%1").arg(i, 2, 10, QLatin1Char('0')).toLatin1().constData(),
                                        "Many", -30, -40);
        prefix::CountryRecord station = lookuptest::country("XA1XA", "Xa Land", 10, 20);
        station.Call = station.Prefix; // a station listed exactly is no country
        rows.insert(0, station);
        cty::writePrefixDb(QStringLiteral("PREFIX.MDB"), rows);
        map = ui::form<WorldMap>();
    }
    WorldMap* map = nullptr;
};

TEST_F(CountryMapClickTest, TheFirstCellHoldingACountryIsShownAndMarked)
{
    WorldMapOpen = kTrue;
    open()->FindLatLon(QStringLiteral("10"), QStringLiteral("20"));
    // Longitudes from the lowest up: 19 holds Ya Land (11.4 / 18.6 rounded).
    EXPECT_EQ(w->Prex->text(), QStringLiteral("YA"));
    ASSERT_EQ(maptest::shownDots(map), std::vector<int>{1});
    EXPECT_EQ(map->Label1[1]->Caption(), QStringLiteral("YA Ya Land"));
    EXPECT_EQ(mapui::top(map->Dot[1]), maptest::worldTop(11.4));
    EXPECT_EQ(mapui::left(map->Dot[1]), maptest::worldLeft(11.4, 18.6));
    EXPECT_EQ(MarkerIndex, 2);
    EXPECT_FALSE(w->Text4->text().isEmpty());
    EXPECT_TRUE(map->Searching->isHidden());
    EXPECT_TRUE(map->Label5->isHidden());
    EXPECT_FALSE(w->isVisible());
}

TEST_F(CountryMapClickTest, AtMostTwentyMarkersEachFiveDegreesFurtherSouth)
{
    WorldMapOpen = kTrue;
    open()->FindLatLon(QStringLiteral("-29"), QStringLiteral("-41"));
    std::vector<int> twenty(20);
    std::iota(twenty.begin(), twenty.end(), 1);
    ASSERT_EQ(maptest::shownDots(map), twenty);
    // Far south the dots stop at the bottom of the picture.
    for (int n = 1; n <= 20; ++n)
        EXPECT_EQ(mapui::top(map->Dot[static_cast<size_t>(n)]), maptest::worldTop(-30 - 5 * (n - 1))) << n;
    EXPECT_EQ(mapui::top(map->Dot[20]), 5865);
    EXPECT_EQ(w->Prex->text(), QStringLiteral("M01")); // back on the first record
}

TEST_F(CountryMapClickTest, EmptyRegionClosedMapAndMissingTable)
{
    WorldMapOpen = kTrue;
    open();
    search(QStringLiteral("XA"));
    w->FindLatLon(QStringLiteral("60"), QStringLiteral("100"));
    EXPECT_TRUE(w->Prex->text().isEmpty());
    EXPECT_TRUE(w->Cntry->text().isEmpty());
    EXPECT_TRUE(maptest::shownDots(map).empty());
    // The wider search reaches five to six degrees.
    w->FindLatLon(QStringLiteral("5"), QStringLiteral("25"));
    EXPECT_EQ(w->Prex->text(), QStringLiteral("XA"));
    // Without the map open the search and the heading still run, unmarked.
    map->CLRALL();
    WorldMapOpen = kFalse;
    w->FindLatLon(QStringLiteral("10"), QStringLiteral("21"));
    EXPECT_EQ(w->Prex->text(), QStringLiteral("XA"));
    EXPECT_TRUE(maptest::shownDots(map).empty());
    // A table that cannot be read ends the search quietly.
    ui::unload<CountryF>();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    prefix::PrefixTable::clearCache();
    ASSERT_TRUE(QFile::remove(QStringLiteral("PREFIX.MDB")));
    open();
    map->Searching->show();
    w->FindLatLon(QStringLiteral("10"), QStringLiteral("20"));
    EXPECT_TRUE(map->Searching->isHidden());
    EXPECT_TRUE(w->Prex->text().isEmpty());
}

// Activating the country window opens the world map beside it, without
// taking the focus from the search; a search leaves the focus in the
// window too, and closing the map closes the country window.
TEST_F(CountryFTest, TheWorldMapOpensBesideTheWindowWithoutTakingTheFocus)
{
    open();
    WorldMapOpen = kTrue;
    w->show();
    w->activateWindow();
    QApplication::setActiveWindow(w);
    w->SearchPrefix->setFocus();
    w->Form_Activate();
    EXPECT_FALSE(ui::isLoaded<WorldMap>() && ui::form<WorldMap>()->isVisible());
    WorldMapOpen = kFalse;
    w->Form_Activate();
    ASSERT_TRUE(ui::isLoaded<WorldMap>());
    WorldMap* map = ui::form<WorldMap>();
    EXPECT_TRUE(map->isVisible());
    EXPECT_EQ(WorldMapOpen, kTrue);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), w);
    EXPECT_EQ(QApplication::focusWidget(), w->SearchPrefix);
    w->SearchPrefix->setText(QStringLiteral("KH6"));
    w->EntrKey();
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), w);
    EXPECT_EQ(QApplication::focusWidget(), w->Prex);
    ui::unload<WorldMap>();
    EXPECT_FALSE(ui::isLoaded<CountryF>());
}

// ---- Position file, speech and tool tips ----

TEST_F(CountryFTest, PositionFileAndEchoes)
{
    writeFile(QStringLiteral("CountryF.Pos"), "300\r\n30000\r\n1\r\n");
    open();
    EXPECT_EQ(w->Left(), 0); // a left beyond the screen is put at 1 twip
    EXPECT_EQ(w->Front->Value(), 1);
    SpeechOn = kTrue;
    search(QStringLiteral("JY"));
    const struct
    {
        const char* control;
        const char* spoken;
    } cases[] = {{"Prex", "Prefix = J Y "}, {"Cntry", "Name = Jordan"}, {"Text6", "A R R L = 3 4 2 "},
                 {"Command4", "Import"}, {"Text7", "Longitude = 36.42"}};
    for (const auto& c : cases) {
        w->Control_MouseDown(QLatin1String(c.control), 2);
        EXPECT_EQ(ui::form<TTSSetup>()->SPKBX->text(), QLatin1String(c.spoken)) << c.control;
    }
    DisplayPrompts = kTrue;
    w->Control_MouseMove(QStringLiteral("Command4"));
    EXPECT_EQ(w->Command4->toolTip(), QStringLiteral("Import from file named CTY.CSV"));
    w->show();
    ui::unload<CountryF>();
    QStringList lines;
    ASSERT_TRUE(platform::readLines(QStringLiteral("CountryF.Pos"), lines));
    EXPECT_EQ(lines.size(), 3);
    EXPECT_EQ(conv::Val(lines.value(2)), 1);
}

} // namespace
