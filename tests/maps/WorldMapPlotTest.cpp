// The world map's plots: the option rules, the contacts plot with its
// selection, colours, texts and pages, the spot plot with its pages and list
// labels, the actions on plotted labels, the worked grid squares and step
// mode.
#include "cluster/SpotWindowFixture.h"
#include "maps/MapTestSupport.h"

#include "cluster/ClusterState.h"
#include "cluster/SpotStats.h"
#include "contest/definitions/ContestState.h"
#include "contest/lookup/CtyImport.h"
#include "contest/scoring/ScoringState.h"
#include "core/startup/StartupState.h"
#include "core/startup/StationSettings.h"
#include "entry/EntryState.h"
#include "entry/InpScreen.h"
#include "maps/MapState.h"
#include "rig/window/RIGform.h"
#include "maps/world/MapPlotRules.h"
#include "platform/db/Database.h"
#include "speech/SpeechState.h"
#include "speech/TTSSetup.h"
#include "ui/Dialogs.h"

#include <QTime>
#include <QTimer>

namespace {

// Builds a prefix table row in memory. Lng counts west as positive, so Germany is -10 and the
// United States 97; a new row with the usual east-positive sign would land on the wrong side of
// the map. Both zones are the same for each row, so no test here can tell countries apart by zone.
prefix::CountryRecord country(const char* prefix, const char* entity, const char* name, double lat, double lng)
{
    prefix::CountryRecord r;
    r.Prefix = QString::fromLatin1(prefix);
    r.Entity = QString::fromLatin1(entity);
    r.Name = QString::fromLatin1(name);
    r.Lat = lat;
    r.Lng = lng;
    r.CQZone = QStringLiteral("14");
    r.ITUzone = QStringLiteral("28");
    return r;
}

// Answers one message box and checks that its prompt was shown.
class Expect
{
public:
    // The answer is queued at construction, so the object has to exist before the call that opens
    // the box.
    Expect(const QString& prompt, int answer) : prompt_(prompt) { dialogs_.answer(answer); }
    // The check runs at the end of the enclosing scope and compares the whole prompt list. No box,
    // a second box or a text that differs by one blank fails the test, so the scope must also
    // cover the code that is meant to stay silent.
    ~Expect() { EXPECT_EQ(dialogs_.prompts(), QStringList{prompt_}); }

private:
    ui::ScriptedDialogs dialogs_;
    QString prompt_;
};

// Runs the map against small databases in a test folder. The helpers write spots and contacts as
// rows and read the result back from the labels and boxes of the form, so a test covers the path
// from table to screen.
class WorldMapPlotTest : public SpotWindowFixture
{
protected:
    // The rows stand in prefix order, and the slot numbers expected below follow from it. The last
    // row, VE, ends the contacts walk without being plotted, so a row added behind it would make
    // VE a normal candidate.
    void prepareFolder() override
    {
        cty::writePrefixDb(path(QStringLiteral("prefix.MDB")),
                           {country("DL", "DL", "Germany", 51, -10), country("F", "F", "France", 46, -2),
                            country("G", "G", "England", 52, 1), country("JA", "JA", "Japan", 36, -138),
                            country("K", "K", "United States", 38, 97), country("VE", "VE", "Canada", 45, 75)});
    }
    void SetUp() override
    {
        SpotWindowFixture::SetUp();
        // UseEntity is a global, so it gets a known value before each test rather than what an
        // earlier one left.
        UseEntity = 0;
        map = ui::form<WorldMap>();
    }
    // Times count back from noon: secondsAgo 1 is stored as 11:59:59 and 0 as 12:00:00. A larger
    // number is therefore an older spot, further down a list sorted by time. More than twelve
    // hours would wrap round midnight while the date stays the same.
    void addSpot(const QString& call, const QString& freq, int secondsAgo, const QString& entity = QString(),
                 bool manual = false)
    {
        platform::Database db(path(QStringLiteral("DXSPOT.MDB")));
        db.execute(QStringLiteral("INSERT INTO DXspot (Call, Freq, SDate, STime, Entity, Manual) VALUES (?, ?, ?, ?, ?, ?)"),
                   {call, freq, QDateTime(QDate(2026, 12, 19), QTime(0, 0)),
                    QTime(12, 0).addSecs(-secondsAgo).toString(QStringLiteral("HH:mm:ss")), entity, manual});
    }
    // Takes exactly eleven values in the column order of the statement below; a QVariant() stores
    // a null. Callers use this for contacts without a frequency, grid or place.
    void addContact(const QVariantList& values)
    {
        platform::Database db(path(QStringLiteral("TEST.LG")));
        db.execute(QStringLiteral("INSERT INTO LOG (Call, Band, freq, Mode, Grid, prefix, qth, Entity, Contest, Date, "
                                  "Time) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   values);
        platform::Database::releaseKeptReader();
    }
    // The captions of the spot list, top to bottom.
    QStringList listed() const
    {
        // Slots need not match rows on the screen, so each caption is paired with its top position
        // and the pairs are sorted. Left 10550 is the column of the spot list; visible labels
        // elsewhere belong to markers on the map and are skipped.
        std::vector<std::pair<double, QString>> rows;
        for (int k = 0; k <= 245; ++k) {
            const mapui::MapLabel* l = map->Label1[static_cast<size_t>(k)];
            if (!l->isHidden() && mapui::left(l) == 10550)
                rows.emplace_back(mapui::top(l), l->text());
        }
        // Pairs compare by position first and by text second, so two labels at the same height
        // would come out in alphabetical order.
        std::sort(rows.begin(), rows.end());
        QStringList out;
        for (const auto& r : rows)
            out << r.second;
        return out;
    }
    // Returns the names in the fixed order of this loop, not in the order of ticking. The band,
    // mode and Mneeded boxes are not covered.
    QStringList ticked() const
    {
        QStringList out;
        for (ui::CheckBox* b : {map->QSLED, map->Needed, map->Have, map->ShowAll, map->AllPref, map->ShowBand,
                                map->ShowIt, map->CQ, map->ITU, map->ShowG})
            if (b->Value() == 1)
                out << b->objectName();
        return out;
    }
    // Borrowed from ui::form; the fixture does not delete it.
    WorldMap* map = nullptr;
};

// ---- Option rules ----

TEST_F(WorldMapPlotTest, OptionRulesKeepTheBoxesConsistent)
{
    // Each row gives the boxes ticked beforehand, the one box then changed with its new value, and
    // the full set expected afterwards. A box missing from the last list must be clear, so side
    // effects on other boxes are caught as well.
    const struct
    {
        QStringList before;
        const char* box;
        int value;
        QStringList after;
    } cases[] = {
        {{}, "Needed", 1, {"Needed", "ShowAll"}},                  // Need ticks All DXCC while All Prefix is clear
        {{"AllPref"}, "Needed", 1, {"Needed", "AllPref"}},         // ... and not while it is ticked
        {{"Needed", "ShowAll"}, "Have", 1, {"Have", "ShowAll"}},   // Need and Have exclude each other
        {{"ShowAll"}, "AllPref", 1, {"AllPref"}},                  // one plotted set
        {{"AllPref"}, "ShowAll", 1, {"ShowAll"}},
        {{"ShowAll"}, "ShowAll", 0, {}},                           // both may be clear
        {{"ShowBand"}, "CQ", 1, {"CQ"}},                           // one display choice
        {{"ITU", "ShowAll"}, "ShowIt", 1, {"ShowAll", "ShowIt"}},
        {{"ShowG"}, "QSLED", 1, {"ShowG"}},                        // the grid lock
        {{"ShowG"}, "ShowAll", 1, {"ShowG"}},
        {{"ShowG"}, "CQ", 1, {"ShowG"}},
        {{"ShowAll", "ShowIt", "QSLED", "Needed"}, "ShowG", 1, {"ShowG"}}, // the grid clears them
        {{"ShowG"}, "ShowG", 0, {}},                               // and nothing comes back
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        // The grid box goes first: while it is ticked it refuses changes to the other boxes, as
        // the grid lock rows show, and the state of the previous case would leak into this one.
        map->ShowG->setValue(0);
        for (ui::CheckBox* b : {map->QSLED, map->Needed, map->Have, map->ShowAll, map->AllPref, map->ShowBand,
                                map->ShowIt, map->CQ, map->ITU})
            b->setValue(0);
        // The names are ticked one by one with the option rules already at work. The list must be
        // a state the rules allow, in an order that reaches it: ShowAll and Needed together hold,
        // while Needed and Have would knock each other out.
        for (const QString& name : c.before)
            map->findChild<ui::CheckBox*>(name)->setValue(1);
        map->findChild<ui::CheckBox*>(QString::fromLatin1(c.box))->setValue(c.value);
        QStringList expected = c.after;
        QStringList got = ticked();
        // Both lists are sorted since the table names boxes in free order, for example Needed
        // before AllPref.
        expected.sort();
        got.sort();
        EXPECT_EQ(got, expected);
    }
}

TEST_F(WorldMapPlotTest, GridModeSwapsTheWorldAndEuropePictures)
{
    // World and Europe each have a plain picture and a grid picture: Image1 pairs with Image13,
    // Image2 with Image12. Ticking ShowG swaps within the pair of the region on show, and clearing
    // it swaps back.
    map->ShowG->setValue(1);
    EXPECT_TRUE(map->Image1->isHidden());
    EXPECT_FALSE(map->Image13->isHidden());
    map->ShowG->setValue(0);
    EXPECT_FALSE(map->Image1->isHidden());
    EXPECT_TRUE(map->Image13->isHidden());

    map->Label13_Click(); // Europe
    ASSERT_FALSE(map->Image2->isHidden());
    map->ShowG->setValue(1);
    EXPECT_TRUE(map->Image2->isHidden());
    EXPECT_FALSE(map->Image12->isHidden());
    // The Europe grid picture has to be at its place once shown, since a picture left elsewhere
    // would not fit the markers.
    EXPECT_EQ(mapui::left(map->Image12), 3365);
    EXPECT_EQ(mapui::top(map->Image12), 400);
    map->ShowG->setValue(0);
    EXPECT_FALSE(map->Image2->isHidden());
    EXPECT_TRUE(map->Image12->isHidden());
}

TEST_F(WorldMapPlotTest, ClearEmptiesTheBandBoxesAndThePrefixOnly)
{
    map->PRF->setText(QStringLiteral("DL"));
    map->Mneeded->setValue(1);
    map->Check1[0]->setValue(1);
    map->Command6_Click();
    // A value-initialised array holds nine times false, so this asks for all nine band boxes to be
    // clear.
    EXPECT_EQ(map->bandBoxes().ticked, (std::array<bool, 9>{}));
    EXPECT_TRUE(map->PRF->text().isEmpty());
    EXPECT_EQ(map->Mneeded->Value(), 1);
    EXPECT_EQ(map->Check1[0]->Value(), 1);
    // AllPref is ticked here although the test never touched it. Other tests lean on this state:
    // they tick Have alone and still get the prefixes plotted.
    EXPECT_EQ(ticked(), QStringList{QStringLiteral("AllPref")});
}

TEST_F(WorldMapPlotTest, ModeBoxesTextsLimitAndSortOrder)
{
    map->Check1[0]->setValue(1);
    // A press on mode box 1 clears box 0, so the mode boxes exclude each other when worked by
    // mouse. Setting values from code does not go through this handler.
    map->Check1_MouseDown(1);
    EXPECT_EQ(map->Check1[0]->Value(), 0);
    map->Text1->setText(QStringLiteral("psk"));
    map->Text1_LostFocus();
    EXPECT_EQ(map->Text1->text(), QStringLiteral("PSK"));
    map->PRF->setText(QStringLiteral("dl"));
    map->PRF_LostFocus();
    EXPECT_EQ(map->PRF->text(), QStringLiteral("DL"));

    // Declared before the text is set, since the box opens inside setText. It lives to the end of
    // the test, so it also proves that 200, being within the limit, raises no second prompt.
    Expect script(QStringLiteral("Max number of records is 245"), ui::vbOK);
    map->NumRecs->setText(QStringLiteral("300"));
    EXPECT_EQ(map->NumRecs->text(), QStringLiteral("245"));
    map->NumRecs->setText(QStringLiteral("200"));
    EXPECT_EQ(map->NumRecs->text(), QStringLiteral("200"));

    map->SCALL->setValue(1);
    EXPECT_EQ(map->STIME->Value(), 0);
    map->STIME->setValue(1);
    EXPECT_EQ(map->SCALL->Value(), 0);
    // Ticking one sort box clears the other, but clearing one does not tick its partner, so both
    // can be clear.
    map->STIME->setValue(0);
    EXPECT_EQ(map->SCALL->Value(), 0);
}

TEST_F(WorldMapPlotTest, BoxesSpeakTheirStateOnARightPress)
{
    SpeechOn = kTrue;
    // Button 2 is the right button and 1 the left. CQ speaks on a left press too, while ShowBand
    // stays silent on one. The 20 m box reports "on" without being set, so the band boxes start
    // ticked.
    const struct
    {
        ui::CheckBox* box;
        int button;
        const char* spoken;
    } cases[] = {{map->twenty, 2, "Band 20 on"}, {map->ShowAll, 2, "All D X C C off"},
                 {map->CQ, 1, "Show C Q zone off"}, {map->ShowG, 2, "Grid contact contacts off"},
                 {map->ShowBand, 1, ""}};
    for (const auto& c : cases) {
        // Emptied before each press, as the silent last case would otherwise find the sentence of
        // the case before it.
        ui::form<TTSSetup>()->SPKBX->setText(QString());
        map->OptionBox_MouseDown(c.box, c.button);
        EXPECT_EQ(ui::form<TTSSetup>()->SPKBX->text(), QString::fromLatin1(c.spoken));
    }
}

TEST_F(WorldMapPlotTest, OptionToolTipsOnlyWhilePromptsAreOn)
{
    using Move = void (*)(WorldMap*);
    // One function pointer type lets a single table hold handlers that are different member
    // functions; maptest::act turns each into a plain function taking the map.
    const struct
    {
        QWidget* control;
        Move move;
        const char* tip;
    } cases[] = {
        {map->QSLED, maptest::act<&WorldMap::QSLED_MouseMove>, "Display only contacts that have sent a QSL card"},
        {map->Needed, maptest::act<&WorldMap::Needed_MouseMove>, "Display only contacts that are needed"},
        {map->Have, maptest::act<&WorldMap::Have_MouseMove>, "Display only contacts that you have"},
        {map->ShowAll, maptest::act<&WorldMap::ShowAll_MouseMove>, "Display all DXCC entitys"},
        {map->ShowBand, maptest::act<&WorldMap::ShowBand_MouseMove>, "Show band when you click on the contact"},
        {map->CQ, maptest::act<&WorldMap::CQ_MouseMove>, "Show the CQ zone when you click on the contact"},
        {map->ITU, maptest::act<&WorldMap::ITU_MouseMove>, "Show the ITU zone when you click on the contact"},
        {map->ShowG, maptest::act<&WorldMap::ShowG_MouseMove>, "Display grid contacts"},
        {map->Mneeded, maptest::act<&WorldMap::Mneeded_MouseMove>,
         "Show only spots that are needed for this contest/this band."},
        {map->Command6, maptest::act<&WorldMap::Command6_MouseMove>, "Clear all checkboxes"},
        {map->Command3, maptest::act<&WorldMap::Command3_MouseMove>, "Will display a max of 245 contacts at a time"},
    };
    for (const auto& c : cases) {
        // The pass with prompts off has to come first. A tip once given is not taken away, so the
        // empty check could not succeed later.
        DisplayPrompts = kFalse;
        c.move(map);
        EXPECT_TRUE(c.control->toolTip().isEmpty());
        DisplayPrompts = kTrue;
        c.move(map);
        EXPECT_EQ(c.control->toolTip(), QString::fromLatin1(c.tip));
        DisplayPrompts = kFalse;
        c.move(map);
        EXPECT_EQ(c.control->toolTip(), QString::fromLatin1(c.tip)); // a tip given stays
    }
}

// ---- Contacts plot selection, colours and texts ----

TEST(MapPlotRules, SelectionColourAndBandList)
{
    // The colours carry the result: white is not worked, grey is worked without a matching band
    // row, and blue, orange and green stand for 20, 15 and 10 m.
    const QColor grey(192, 192, 192), white(255, 255, 255), blue(0, 0, 255), green(0, 192, 0), orange(255, 128, 0);
    // The registry is the worked list as text, with each token between @ and ^. "@K^" says K is
    // worked, "@20K^" that it is worked on 20 m and "@CWK^" that it is worked by CW. The function
    // changes boxes that start with all bands ticked and everything else clear.
    struct Case
    {
        const char* name;
        const char* registry;
        std::function<void(mapplot::ContactBoxes&)> boxes;
        bool plotted;
        std::optional<QColor> colour;
        const char* bandList;
    };
    // The band walk stops at its first hit unless showBand is set. With 20, 15 and 10 m worked,
    // the plain case gives ",20" in blue; with showBand the list grows to ",20,15,10" and the last
    // band found leaves its green. The prefix filter acts after the walk: K is not plotted, yet
    // colour and list are already filled in.
    const Case cases[] = {
        {"all DXCC, not worked", "", [](auto& b) { b.showAll = true; }, true, white, ""},
        {"with Have", "", [](auto& b) { b.showAll = true; b.have = true; }, false, std::nullopt, ""},
        {"no plotted set", "", [](auto&) {}, false, std::nullopt, ""},
        {"worked off its band box", "@K^@20K^", [](auto& b) { b.bands.ticked[4] = false; }, true, grey, ""},
        {"band token alone", "@20K^", [](auto& b) { b.bands.ticked[4] = false; b.allPref = true; }, true, white, ""},
        {"first band row", "@K^@20K^@15K^", [](auto&) {}, true, blue, ",20"},
        {"show band lists all", "@K^@20K^@15K^@10K^", [](auto& b) { b.showBand = true; }, true, green, ",20,15,10"},
        {"need drops worked", "@K^@15K^", [](auto& b) { b.needed = true; }, false, std::nullopt, ""},
        {"need keeps unworked", "", [](auto& b) { b.needed = true; b.showAll = true; }, true, white, ""},
        {"CW only", "@CWK^", [](auto&) {}, true, grey, ",CW"},
        {"prefix filter", "@K^@15K^", [](auto& b) { b.prefixFilter = QStringLiteral("dl"); }, false, orange, ",15"},
        {"cw and ph", "@K^@20K^", [](auto& b) { b.cw = true; b.ph = true; }, false, std::nullopt, ""},
    };
    // Stands in for the log, so the rules run without a database. It answers with the band of a
    // matching contact, or with nothing when two modes are asked for at once, which is why CW and
    // phone together plot nothing.
    mapplot::LogProbe log;
    log.modeContact = [](const QString&, const QStringList& modes) -> std::optional<QString> {
        if (modes.size() > 1)
            return std::nullopt; // no contact holds two modes
        return QStringLiteral("20");
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mapplot::ContactBoxes boxes;
        // All bands are ticked before the case makes its change, so a row that clears ticked[4],
        // the 20 m box, needs to name no other band.
        boxes.bands = mapplot::BandBoxes::all();
        c.boxes(boxes);
        const mapplot::Selection s =
            mapplot::select(QStringLiteral("K"), mapplot::TokenIndex(QString::fromLatin1(c.registry)), nullptr, boxes,
                            {}, log);
        EXPECT_EQ(s.plotted, c.plotted);
        EXPECT_EQ(s.colour, c.colour);
        EXPECT_EQ(s.bandList, QString::fromLatin1(c.bandList));
    }
}

TEST(MapPlotRules, WorkedPrefixesCountUnderTheAllPrefixListAndTheModeQueryResetsTheBands)
{
    mapplot::ContactBoxes boxes;
    boxes.bands = mapplot::BandBoxes::all();
    // The list holds DL1 while the key is DL, and the worked index is empty. The marker and its
    // ",40" can therefore come from the second index alone, by matching the start of the worked
    // prefix.
    const mapplot::TokenIndex prefixes(QStringLiteral("@40DL1^"));
    // An empty probe is enough here because no mode box is ticked.
    const mapplot::Selection s = mapplot::select(QStringLiteral("DL"), mapplot::TokenIndex(), &prefixes, boxes, {}, {});
    EXPECT_TRUE(s.plotted);
    EXPECT_EQ(s.bandList, QStringLiteral(",40"));

    boxes.cw = true;
    mapplot::LogProbe log;
    // Besides answering, the probe checks the question: the key and the one ticked mode. The
    // blanks around 15 have to be trimmed from the band list.
    log.modeContact = [](const QString& key, const QStringList& modes) -> std::optional<QString> {
        EXPECT_EQ(key, QStringLiteral("K"));
        EXPECT_EQ(modes, QStringList{QStringLiteral("CW")});
        return QStringLiteral(" 15 ");
    };
    const mapplot::Selection q =
        mapplot::select(QStringLiteral("K"), mapplot::TokenIndex(QStringLiteral("@K^@20K^")), nullptr, boxes, {}, log);
    // The registry knows 20 m, but the log's band replaces it instead of being added to it, so the
    // list is not ",20,15".
    EXPECT_EQ(q.bandList, QStringLiteral(",15"));
    // The same call with K in the fifth argument yields no marker, so a key listed there is held
    // back even when it is worked.
    EXPECT_FALSE(mapplot::select(QStringLiteral("K"), mapplot::TokenIndex(QStringLiteral("@K^@20K^")), nullptr, boxes,
                                 {QStringLiteral("K")}, log)
                     .plotted);
}

// The label depends on the display box: showBand adds the bands and showIt the name. The band list
// comes in with a leading comma, which is dropped, so ",20,15,10" becomes "20,15,10." in the label
// as well as in the info text.
TEST(MapPlotRules, MarkerTexts)
{
    prefix::CountryRecord r = country("K", "K", "United States", 38, 77);
    mapplot::ContactBoxes boxes;
    boxes.showBand = true;
    mapplot::MarkerTexts t = mapplot::markerTexts(QStringLiteral("K"), r, QStringLiteral(",20,15,10"), boxes);
    EXPECT_EQ(t.label, QStringLiteral("K 20,15,10."));
    EXPECT_EQ(t.hover, QStringLiteral("K United States"));
    const QStringList lines = t.info.split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 7);
    EXPECT_EQ(lines[0], QStringLiteral("           prefix: K."));
    EXPECT_EQ(lines[2], QStringLiteral("Mode/Band: 20,15,10."));
    // Shown with the sign turned: a stored 77 west reads -77, and the stored -13.5 further down
    // reads 13.5. Latitude keeps its sign. A number that is not negative has a blank in place of
    // the minus.
    EXPECT_EQ(lines[5], QStringLiteral("             Lon: -77."));
    EXPECT_EQ(lines[6], QStringLiteral("             Lat:  38."));
    r.Lng = -13.5;
    boxes = {};
    boxes.showIt = true;
    t = mapplot::markerTexts(QStringLiteral("K"), r, QString(), boxes);
    EXPECT_EQ(t.label, QStringLiteral("K United States."));
    EXPECT_EQ(t.info.split(QStringLiteral("\r\n"))[5], QStringLiteral("             Lon:  13.5."));
    // Without bands the line keeps its heading and full stop.
    EXPECT_EQ(t.info.split(QStringLiteral("\r\n"))[2], QStringLiteral("Mode/Band: ."));
}

// ---- The contacts plot run ----

TEST_F(WorldMapPlotTest, ShowContactsPlotsTheWorkedPrefixesInIndexOrderAndPages)
{
    // DL and K carry no band token, F and G one each. The order of this text does not matter to
    // the slots; they follow the prefix table.
    WorkedMults = QStringLiteral("@DL^@F^@20F^@G^@15G^@K^@VE^");
    map->Have->setValue(1);
    map->Command3_Click();
    // DL as the first record, F blue, G orange, K grey; JA not worked and
    // VE ends the walk.
    const QStringList captions = {map->Label1[0]->text(), map->Label1[1]->text(), map->Label1[2]->text(),
                                  map->Label1[3]->text()};
    EXPECT_EQ(captions, (QStringList{"DL", "F", "G", "K"}));
    EXPECT_EQ(maptest::shownDots(map), (std::vector<int>{0, 1, 2, 3}));
    // The first record is treated apart from the rest. DL is worked without a band just as K is,
    // yet it is red where K is grey, and its MarkerText stays empty.
    EXPECT_EQ(map->Dot[0]->FillColor(), QColor(255, 0, 0));
    EXPECT_EQ(map->Dot[1]->FillColor(), QColor(0, 0, 255));
    EXPECT_EQ(map->Dot[2]->FillColor(), QColor(255, 128, 0));
    EXPECT_EQ(map->Dot[3]->FillColor(), QColor(192, 192, 192));
    EXPECT_TRUE(MarkerText[0].isEmpty());
    EXPECT_TRUE(MarkerText[1].startsWith(QStringLiteral("           prefix: F.")));
    EXPECT_EQ(MarkerHoverText[2], QStringLiteral("G England"));
    // The button's caption doubles as the paging state: "Show Contacts" starts from the top and
    // "More Contacts" goes on where the last page stopped.
    EXPECT_EQ(map->Command3->text(), QStringLiteral("Show Contacts"));
    EXPECT_EQ(map->PlotPageStart, 0);

    // Two markers a page: the first record, then two more per page.
    map->NumRecs->setText(QStringLiteral("2"));
    map->Command3_Click();
    EXPECT_EQ(map->Command3->text(), QStringLiteral("More Contacts"));
    map->ShwCnt();
    // A further page fills the slots from 1 again, so G and K take the places used by the page
    // before.
    EXPECT_EQ(map->Label1[1]->text(), QStringLiteral("G"));
    EXPECT_EQ(map->Label1[2]->text(), QStringLiteral("K"));
    EXPECT_EQ(map->Command3->text(), QStringLiteral("More Contacts"));
    map->Command3->click(); // the button goes on with the next page too
    EXPECT_EQ(MarkerIndex, 1);
    // After K only the end row VE is left, so the walk is finished and the caption returns to its
    // starting state.
    EXPECT_EQ(map->Command3->text(), QStringLiteral("Show Contacts"));
}

TEST_F(WorldMapPlotTest, AllDxccPlotsTheWorkedEntitiesOrAsksForARecalculation)
{
    // The two lists name different countries on purpose: a marker on JA and none on DL proves that
    // All DXCC reads the entity list and not the prefix list. JA takes slot 0, so that slot is not
    // reserved for the first row of the table.
    WorkedMults = QStringLiteral("@DL^");
    WorkedEntities = QStringLiteral("@20JA^");
    map->ShowAll->setValue(1);
    map->Have->setValue(1);
    map->Command3_Click();
    EXPECT_EQ(map->MapWorkedList, WorkedEntities);
    EXPECT_EQ(maptest::shownDots(map), (std::vector<int>{0}));
    EXPECT_EQ(map->Label1[0]->text(), QStringLiteral("JA"));

    WorkedEntities.clear();
    // An empty entity list with a contact count above zero cannot be right, and this is the state
    // that brings up the request to recalculate.
    main->CCount->setText(QStringLiteral("5"));
    Expect script(QStringLiteral("Since the upgrade you need to run 'Recalculate all entries' in the Tools Menu "), ui::vbOK);
    map->ShwCnt();
}

TEST_F(WorldMapPlotTest, ModeAndQslFiltersAskTheLog)
{
    // F worked on 20 m by CW with its card in, G on 15 m by phone.
    addContact({"F1AA", "20", "14020", "CW", QVariant(), "F", "", "F", -1, QVariant(), "10:00:00"});
    // G differs from F in band, mode and the Contest value, 0 against -1, so each filter below can
    // separate the two.
    addContact({"G1AA", "15", "21020", "PH", QVariant(), "G", "", "G", 0, QVariant(), "10:00:00"});
    WorkedMults = QStringLiteral("@F^@20F^@G^@15G^");
    map->Have->setValue(1);
    const auto plotted = [this] {
        QStringList out;
        for (int k : maptest::shownDots(map))
            out << map->Label1[static_cast<size_t>(k)]->text();
        return out;
    };
    // Check1[0] asks for CW, Check1[1] for phone and Check1[2] for a mode neither contact has. The
    // empty result for the last shows that the worked list alone does not suffice once a mode is
    // asked for.
    const struct
    {
        ui::CheckBox* box;
        QStringList shown;
    } cases[] = {{map->Check1[0], {"F"}}, {map->Check1[1], {"G"}}, {map->Check1[2], {}}, {map->QSLED, {"F"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box->objectName().toStdString());
        // Sets exactly one of the four boxes, so the QSL case runs without a mode filter.
        for (ui::CheckBox* b : {map->Check1[0], map->Check1[1], map->Check1[2], map->QSLED})
            b->setValue(b == c.box ? 1 : 0);
        map->Command3_Click();
        EXPECT_EQ(plotted(), c.shown);
    }
}

TEST_F(WorldMapPlotTest, APlotRequestWhileOneRunsIsRefused)
{
    // A large table, so that the walk lets events run.
    QList<prefix::CountryRecord> rows;
    // Three digits keep text order and number order the same, P000 to P199. The temporary byte
    // array lives to the end of the statement, and country copies the text before that.
    for (int k = 0; k < 200; ++k)
        rows << country(QStringLiteral("P%1").arg(k, 3, 10, QLatin1Char('0')).toLatin1().constData(), "P", "Land",
                        10, 10);
    // A table already read from the six-row file could otherwise be served again in place of the
    // 200 rows.
    prefix::PrefixTable::clearCache();
    cty::writePrefixDb(path(QStringLiteral("prefix.MDB")), rows);
    // One worked prefix near the start and one far behind it: the walk still has a marker to place
    // after events have run, so a restart in between would disturb the slots.
    WorkedMults = QStringLiteral("@P005^@P150^");
    map->Have->setValue(1);
    int refused = 0;
    // A zero timer fires when events are processed, which here happens inside the click below. It
    // captures locals by reference, so it has to fire before the test returns.
    QTimer::singleShot(0, map, [&] {
        EXPECT_TRUE(map->plotRunning());
        map->Command3_Click();
        ++refused;
    });
    map->Command3_Click();
    // Counts that the timer ran during the walk. That the inner click had no effect shows in the
    // two markers, which stand in slots 0 and 1 as if it had not happened.
    EXPECT_EQ(refused, 1);
    EXPECT_EQ(map->Label1[0]->text(), QStringLiteral("P005"));
    EXPECT_EQ(map->Label1[1]->text(), QStringLiteral("P150"));
    EXPECT_EQ(maptest::shownDots(map), (std::vector<int>{0, 1}));
}

// ---- The spot plot ----

TEST_F(WorldMapPlotTest, SpotListPagesOverlapByOneAndGoBack)
{
    for (int k = 1; k <= 100; ++k)
        addSpot(QStringLiteral("DL%1X").arg(k), QStringLiteral("14025.0"), k);
    // The newest spot of all, so it would head the list if the band box were ignored.
    addSpot(QStringLiteral("DL0OFF"), QStringLiteral("7025.0"), 0); // 40 m, its box clear
    map->fourty->setValue(0);
    // Both ends are included: calls(1, 36) gives 36 names.
    const auto calls = [](int from, int to) {
        QStringList out;
        for (int k = from; k <= to; ++k)
            out << QStringLiteral("DL%1X").arg(k);
        return out;
    };
    map->Command5_Click();
    EXPECT_EQ(listed(), calls(1, 36));
    // A page has 36 rows, and PageStart is the zero-based index of the row that opens the next
    // one. 35 is DL36X, so the last row of one page is the first of the following page.
    EXPECT_EQ(map->PageStart, 35);
    // PRV moves on to older spots and NXT goes back towards the newest.
    map->PRV_Click();
    EXPECT_EQ(listed(), calls(36, 71));
    map->PRV_Click();
    EXPECT_EQ(listed(), calls(71, 100));
    // The third page has 30 rows, from DL71X to DL100X. It is not full, so PageStart remains at
    // its own first row, index 70.
    EXPECT_EQ(map->PageStart, 70);
    // From 70 the step back covers two pages of 35 and lands on the first one, skipping rows 36 to
    // 71. A further step back stays there.
    map->NXT_Click();
    EXPECT_EQ(listed(), calls(1, 36));
    map->NXT_Click();
    EXPECT_EQ(listed(), calls(1, 36));
    // The leader lines end at the rows.
    EXPECT_EQ(map->Line1[0]->Y2(), 350);
    // Rows are 160 apart, 350 and then 510, and the line ends at 10550, the left edge of the list
    // labels.
    EXPECT_EQ(map->Line1[1]->Y2(), 510);
    EXPECT_EQ(map->Line1[1]->X2(), 10550);
    EXPECT_TRUE(MarkerText[0].startsWith(QStringLiteral("X-DL1X-14025.0-")));
    EXPECT_EQ(map->SpotTime[0], QStringLiteral("11:59:59"));

    // The filter compares the start of the call: DL10X and DL100X fit, DL1X does not.
    map->PRF->setText(QStringLiteral("DL10"));
    map->Command5_Click();
    EXPECT_EQ(listed(), (QStringList{"DL10X", "DL100X"}));
}

TEST_F(WorldMapPlotTest, SpotsOnTheMapFillTheSlotsAndOddBandsGetTheirOwnName)
{
    for (int k = 1; k <= 300; ++k)
        addSpot(QStringLiteral("JA%1X").arg(k), QStringLiteral("21025"), k);
    // With this box clear the spots go on the map as markers instead of into the list.
    map->Last1->setValue(0);
    map->Command5_Click();
    // Slots 0 to 245 make 246 markers. The newest 246 spots get one, so the last slot holds JA246X
    // and the 54 older spots are left out.
    EXPECT_EQ(maptest::shownDots(map).size(), 246u);
    EXPECT_TRUE(MarkerText[245].startsWith(QStringLiteral("X-JA246X-")));
    EXPECT_TRUE(listed().isEmpty());

    // 12 m has no colour of its own but keeps its name, while 7500 still counts as 40 m, so the
    // range taken for that band reaches well above its usual frequencies.
    const mapplot::SpotBand twelve = mapplot::spotBand(24930);
    EXPECT_EQ(twelve.text, QStringLiteral("12"));
    EXPECT_EQ(twelve.colour, mapplot::otherColour());
    EXPECT_EQ(mapplot::spotBand(7500).text, QStringLiteral("40"));
    EXPECT_EQ(mapplot::spotBand(7500).colour, QColor(255, 0, 0));
}

TEST_F(WorldMapPlotTest, ASpotOfNoKnownPrefixIsListedWithoutDotOrLine)
{
    // No row of the prefix table fits this call, so it has no position. It still takes slot 0,
    // which is why the only dot belongs to slot 1.
    addSpot(QStringLiteral("QQ1ZZ"), QStringLiteral("14025"), 1);
    addSpot(QStringLiteral("DL1AA"), QStringLiteral("14026"), 2);
    map->Command5_Click();
    EXPECT_EQ(listed(), (QStringList{"QQ1ZZ", "DL1AA"}));
    EXPECT_EQ(maptest::shownDots(map), std::vector<int>{1});
    EXPECT_TRUE(map->Line1[0]->isHidden());
    EXPECT_FALSE(map->Line1[1]->isHidden());

    // Without a ticked band box nothing is plotted.
    map->Command6_Click();
    // The clear button has emptied the band boxes, so both spots fail the band check.
    map->Command5_Click();
    EXPECT_TRUE(listed().isEmpty());
}

TEST_F(WorldMapPlotTest, PageButtonsSpeakAndExplainThemselves)
{
    SpeechOn = kTrue;
    DisplayPrompts = kTrue;
    map->PRF->setText(QStringLiteral("DL"));
    // The spoken text for the prefix and the record limit includes the current content of the
    // field. NumRecs speaks but has no tip.
    const struct
    {
        QWidget* control;
        const char *spoken, *tip;
    } cases[] = {{map->Command5, "Refresh", "Display spots sorted by time or call"},
                 {map->NXT, "Page Right", "Show next list of 50"},
                 {map->PRV, "Page left", "Display previous list of 50"},
                 {map->PRF, "prefix = DL", "Display spots that have this prefix"},
                 {map->NumRecs, "Display recs = 245", ""}};
    for (const auto& c : cases) {
        ui::form<TTSSetup>()->SPKBX->setText(QString());
        map->PageButton_MouseDown(c.control, 2);
        map->PageButton_MouseMove(c.control);
        EXPECT_EQ(ui::form<TTSSetup>()->SPKBX->text(), QString::fromLatin1(c.spoken));
        EXPECT_EQ(c.control->toolTip(), QString::fromLatin1(c.tip));
    }
    // ">" and "<" do nothing while "Page" is clear.
    addSpot(QStringLiteral("DL1AA"), QStringLiteral("14026"), 2);
    map->Last1->setValue(0);
    // There is a spot that could be plotted, so the absence of dots means the click did nothing.
    map->PRV_Click();
    EXPECT_TRUE(maptest::shownDots(map).empty());
}

TEST_F(WorldMapPlotTest, ListLabelsAreColouredByTheCallsStateInTheLog)
{
    // K1AA is in the log on the band of its spot and K2BB on another band, while the other three
    // calls are not in the log at all. The entity text below makes JA worked on 20 m and leaves DL
    // unworked.
    addContact({"K1AA", "20", "14020", "CW", QVariant(), "K", "", "K", 0, QVariant(), "10:00:00"});
    addContact({"K2BB", "40", "7020", "CW", QVariant(), "K", "", "K", 0, QVariant(), "10:00:00"});
    WorkedMults = QStringLiteral("@20JA^");
    addSpot(QStringLiteral("K1AA"), QStringLiteral("14025"), 1);
    addSpot(QStringLiteral("K2BB"), QStringLiteral("14026"), 2);
    addSpot(QStringLiteral("JA1CC"), QStringLiteral("14027"), 3, QStringLiteral("JA"));
    addSpot(QStringLiteral("DL1DD"), QStringLiteral("14028"), 4, QStringLiteral("DL"));
    addSpot(QStringLiteral("G1EE"), QStringLiteral("14029"), 5, QStringLiteral("G"), true);
    // Collects by slot and skips hidden labels. The spots are one second apart, so slot order and
    // list order agree.
    const auto colours = [this] {
        QList<QColor> out;
        for (int k = 0; k <= 245; ++k)
            if (!map->Label1[static_cast<size_t>(k)]->isHidden())
                out << map->Label1[static_cast<size_t>(k)]->ForeColor();
        return out;
    };
    map->Command5_Click();
    EXPECT_EQ(listed(), (QStringList{"K1AA", "K2BB", "JA1CC", "DL1DD", "G1EE"}));
    // In list order: call worked on this band is blue, call worked on another band green, new call
    // of a worked entity black, new entity red, and a spot entered by hand purple.
    EXPECT_EQ(colours(), (QList<QColor>{QColor(0, 0, 255), QColor(0, 192, 0), QColor(0, 0, 0), QColor(255, 0, 0),
                                        QColor(159, 39, 159)}));
    // Need is judged by the call, so JA1CC stays although its entity is worked.
    map->Mneeded->setValue(1);
    map->Command5_Click();
    EXPECT_EQ(listed(), (QStringList{"JA1CC", "DL1DD", "G1EE"}));
    // With duplicates counted per band, K2BB is needed again, since its contact was on 40 m and
    // the spot is on 20 m. K1AA remains out, being worked on 20 m itself.
    DupeEachBand = kTrue;
    map->Command5_Click();
    EXPECT_EQ(listed(), (QStringList{"K2BB", "JA1CC", "DL1DD", "G1EE"}));
}

// ---- Actions on plotted labels ----

TEST_F(WorldMapPlotTest, ARightClickDeletesOnlyTheClickedSpotAfterAsking)
{
    addSpot(QStringLiteral("DL1AA"), QStringLiteral("14025.0"), 1);
    addSpot(QStringLiteral("DL1AA"), QStringLiteral("7025.0"), 1); // the same call and time on 40 m
    map->Command5_Click();
    ASSERT_EQ(listed(), (QStringList{"DL1AA", "DL1AA"}));
    // The two spots tie on time, so their order is not fixed and the 40 m row is looked up by its
    // frequency. Call and time are the same too, which leaves the frequency to decide what gets
    // deleted.
    int row40 = map->SpotFreq[0] == QLatin1String("7025.0") ? 0 : 1;
    PromptSpotDelete = kTrue;
    {
        // The braces end the life of the script, so its prompt is checked before the next one is
        // set up.
        Expect script(QStringLiteral("Do you want to delete DL1AA"), ui::vbNo);
        map->Label1_MouseDown(row40, 2);
    }
    EXPECT_EQ(listed().size(), 2);
    // This is not the map's own PageStart, which needs map-> in front. It gets a value other than
    // zero so that the reset after the deletion can be seen.
    PageStart = 45;
    {
        Expect script(QStringLiteral("Do you want to delete DL1AA"), ui::vbYes);
        map->Label1_MouseDown(row40, 2);
    }
    EXPECT_EQ(listed(), QStringList{QStringLiteral("DL1AA")});
    // The list is drawn again after the deletion, and the remaining 20 m spot moves up into slot
    // 0.
    EXPECT_EQ(map->SpotFreq[0], QStringLiteral("14025.0"));
    EXPECT_EQ(PageStart, 0);
    EXPECT_EQ(SpotLogImported, 0);
    // A spot on the map, not in the list, is not deleted.
    map->Last1->setValue(0);
    map->Command5_Click();
    // With the question switched off, no answer could hold a deletion back, so the one row left in
    // the table shows that the click itself had no effect.
    PromptSpotDelete = kFalse;
    map->Label1_MouseDown(0, 2);
    platform::Database db(path(QStringLiteral("DXSPOT.MDB")));
    EXPECT_EQ(db.openSnapshot(QStringLiteral("SELECT * FROM DXspot")).RecordCount(), 1);
}

TEST_F(WorldMapPlotTest, ClicksOnStackedMarkersRevealTheNextAndHoverShowsBold)
{
    for (int k = 0; k < 3; ++k) {
        // PutIt writes into the slot given by MarkerIndex, so the index is set before each call.
        // All three markers get the same position, and only the label of the first stays visible.
        MarkerIndex = static_cast<int16_t>(k);
        map->Dot[static_cast<size_t>(k)]->setFillColor(Qt::white);
        map->PutIt(QStringLiteral("M%1").arg(k), 40, 40);
        MarkerText[static_cast<size_t>(k)] = QStringLiteral("text %1").arg(k);
    }
    ASSERT_FALSE(map->Label1[0]->isHidden());
    ASSERT_TRUE(map->Label1[1]->isHidden());
    for (int k = 0; k < 3; ++k) {
        // Created anew in each round, so a click has to show the text of its own marker and no
        // other. Hiding that label uncovers the next: 0 gives way to 1 and 1 to 2, while the dots
        // remain.
        Expect script(QStringLiteral("text %1").arg(k), ui::vbOK);
        map->Label1_Click(k);
        EXPECT_TRUE(map->Label1[static_cast<size_t>(k)]->isHidden());
        if (k < 2) {
            EXPECT_FALSE(map->Label1[static_cast<size_t>(k + 1)]->isHidden());
        }
    }
    EXPECT_EQ(maptest::shownDots(map), (std::vector<int>{0, 1, 2}));

    MarkerHoverText[5] = QStringLiteral("five");
    map->Label1_MouseMove(5);
    // Moving to another label takes the bold type from the one before, so one label at a time
    // stands out.
    map->Label1_MouseMove(7);
    EXPECT_FALSE(map->Label1[5]->FontBold());
    EXPECT_TRUE(map->Label1[7]->FontBold());
    map->Label1_MouseMove(5);
    EXPECT_EQ(map->Label24->text(), QStringLiteral("five"));
    map->Label1_MouseMove(250); // a grid field letter: nothing
    EXPECT_EQ(map->HoverLabelIndex, 5);
}

TEST_F(WorldMapPlotTest, AClickOnASpotTunesTheRigWithTheRttyOffsetAndHandsOverTheCall)
{
    addSpot(QStringLiteral("DL1ABC"), QStringLiteral("14025.0"), 1);
    // ShuttingDown is set only while the two windows are created and is back at 0 before the plot
    // and the clicks.
    ShuttingDown = -1;
    auto* entry = ui::form<InpScreen>();
    RIGform* rig = ui::form<RIGform>();
    ShuttingDown = 0;
    map->Command5_Click();
    ASSERT_EQ(listed(), QStringList{QStringLiteral("DL1ABC")});

    // Without the rig window nothing is tuned and the entry screen is left alone.
    entry->ECall->setText(QStringLiteral("OLD"));
    map->Label1_Click(0);
    EXPECT_EQ(entry->ECall->text(), QStringLiteral("OLD"));

    // The visible rig window is the condition for tuning and handing over; the same click had no
    // effect before it.
    rig->show();
    QStringList written;
    // Records each change of the display. The loop compares the first one after a click, and
    // value(0) gives an empty string if nothing was written.
    QObject::connect(rig->FreqDisp, &QLineEdit::textChanged, map, [&written](const QString& t) { written << t; });
    // With the keyer on and RY chosen, LSB and RTTY add 1 and USB takes 1 away: 14025 becomes
    // 14026 or 14024. CW tunes without an offset, and blanks before the mode are ignored. The rows
    // depend on their order: USB comes again after CW so that an offset of -1 is in force when the
    // last row unticks the keyer.
    const struct
    {
        int keyer;
        const char *digital, *mode, *tuned;
    } cases[] = {
        {0, "RY", "LSB", " 14025"},  {1, "RY", " LSB", " 14026"}, {1, "RY", "RTTY", " 14026"},
        {1, "RY", "USB", " 14024"},  {1, "RY", "  CW", " 14025"}, {1, "RY", "USB", " 14024"},
        {0, "RY", "CW", " 14024"}, // unticking the keyer keeps the last offset
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        main->RttyKeyer->setValue(c.keyer);
        main->DigiMode->setText(QLatin1String(c.digital));
        rig->Mode->setCaption(QLatin1String(c.mode));
        // Reset before each click, so the new call is known to come from this one.
        entry->ECall->setText(QStringLiteral("OLD"));
        written.clear();
        map->Label1_Click(0);
        EXPECT_EQ(written.value(0), QLatin1String(c.tuned));
        EXPECT_EQ(entry->ECall->text(), QStringLiteral("DL1ABC"));
    }
    // A double click tunes again and hands over only while an entry runs.
    entry->ECall->setText(QStringLiteral("OLD"));
    // With no entry running, the double click must leave the call field as it is.
    EntryActive = 0;
    map->Label1_DblClick(0);
    EXPECT_EQ(entry->ECall->text(), QStringLiteral("OLD"));
}

// ---- Worked grid squares ----

TEST_F(WorldMapPlotTest, GridListingMarksEachFieldWithItsLocatorCount)
{
    // The Band column is "20" in all rows, also for 21200 and 7020. The frequency decides the
    // band: K1G is dropped with the 40 m box clear although its Band says 20.
    const auto contact = [this](const char* call, const QVariant& grid, const QVariant& freq, const char* mode) {
        addContact({call, "20", freq, mode, grid, QVariant(), QVariant(), "K", 0, QVariant(), QVariant()});
    };
    contact("K1A", "FN20", "14020", "CW");
    contact("K1B", "FN21", QVariant(), "CW");   // no frequency: read as empty
    contact("K1C", "FN20", "14020", "CW");      // listed already
    contact("K1D", "fn22", "14020", "CW");      // field letters without regard to case
    contact("K1E", "EM1", "14020", "CW");       // too short
    contact("K1F", "JO31", "21200", "PH");
    contact("K1G", "IO91", "7020", "CW");       // 40 m, its box clear
    map->fourty->setValue(0);
    map->ShowG->setValue(1);
    map->Command3_Click();
    // The listing fills from slot 1. FN20, FN21 and fn22 count as three locators; the second FN20
    // adds nothing, and the four-character rule drops EM1.
    EXPECT_EQ(map->Label1[1]->text(), QStringLiteral("FN=3"));
    EXPECT_EQ(map->Label1[2]->text(), QStringLiteral("JO=1"));
    EXPECT_EQ(maptest::shownDots(map), (std::vector<int>{1, 2}));
    const mapplot::FieldMark fn = mapplot::fieldMark(QStringLiteral("fn20"));
    EXPECT_EQ(mapui::left(map->Dot[1]), fn.left);
    EXPECT_EQ(mapui::top(map->Dot[1]), fn.top);
    // 627.5 * 6 - 300 is 3465. The tolerance allows for rounding in the conversion.
    EXPECT_NEAR(fn.left, 627.5 * 6 - 300, 0.01);
    EXPECT_EQ(map->Command3->text(), QStringLiteral("Show Contacts"));

    // All FN contacts are CW, so that field disappears and JO moves up to slot 1.
    map->Check1[1]->setValue(1); // phone only
    map->Command3_Click();
    EXPECT_EQ(map->Label1[1]->text(), QStringLiteral("JO=1"));
    EXPECT_EQ(maptest::shownDots(map), (std::vector<int>{1}));
}

TEST_F(WorldMapPlotTest, GridListingPagesAt245MarksAndALostResumeStartsAfresh)
{
    // 250 fields of their own, in call order.
    int n = 0;
    // Eighteen second letters go with each first letter, and the padded number keeps the calls in
    // the order in which they are made.
    for (char a = 'A'; a <= 'R' && n < 250; ++a)
        for (char b = 'A'; b <= 'R' && n < 250; ++b, ++n)
            addContact({QStringLiteral("K%1").arg(n, 4, 10, QLatin1Char('0')), "20", "14020", "CW",
                        QString(QChar(a)) + QChar(b) + QStringLiteral("10"), "K", "Here", "K", 0, QVariant(),
                        QVariant()});
    map->ShowG->setValue(1);
    map->Command3_Click();
    EXPECT_EQ(map->Command3->text(), QStringLiteral("More Contacts"));
    EXPECT_EQ(maptest::shownDots(map).size(), 245u);
    // Slot 245 holds the contact with n = 244, which is 13 * 18 + 10: first letter N, second
    // letter K.
    EXPECT_EQ(map->Label1[245]->text(), QStringLiteral("NK=1"));
    map->Command3->click();
    // The stopping record again, then the five left.
    EXPECT_EQ(map->Label1[1]->text(), QStringLiteral("NK=1"));
    EXPECT_EQ(maptest::shownDots(map).size(), 6u);
    EXPECT_EQ(map->Command3->text(), QStringLiteral("Show Contacts"));

    // A resume record gone from the log: a fresh listing.
    map->Command3->setText(QStringLiteral("More Contacts"));
    // The caption asks for a continuation while the remembered call is not in the log. The listing
    // has to begin again at AA instead of stopping empty, and with 250 fields it fills a page once
    // more.
    map->GridResumePoint.call = QStringLiteral("GONE");
    map->PutGrid();
    EXPECT_EQ(map->Label1[1]->text(), QStringLiteral("AA=1"));
    EXPECT_EQ(map->Command3->text(), QStringLiteral("More Contacts"));
}

TEST_F(WorldMapPlotTest, InARegionEachNewLocatorIsAMarkerWithItsPlace)
{
    addContact({"DL1A", "20", "14020", "CW", "JO62", "DL", "Berlin", "DL", 0, QVariant(), QVariant()});
    // Differs from JO62 only in case. It counts as a locator of its own, but both markers share
    // one position.
    addContact({"DL1B", "20", "14020", "CW", "jo62", "DL", QVariant(), "DL", 0, QVariant(), QVariant()});
    addContact({"W1A", "20", "14020", "CW", "FN42", "K", "Boston", "K", 0, QVariant(), QVariant()}); // outside Europe
    map->Label13_Click(); // Europe
    map->ShowG->setValue(1);
    map->Command3_Click();
    EXPECT_EQ(map->Label1[1]->text(), QStringLiteral("JO62"));
    EXPECT_EQ(map->Label1[2]->text(), QStringLiteral("jo62"));
    EXPECT_EQ(mapui::left(map->Dot[2]), mapui::left(map->Dot[1])); // read without regard to case
    EXPECT_EQ(MarkerHoverText[1], QStringLiteral("JO62 DL Berlin"));
    // A null place leaves the blank after the prefix standing.
    EXPECT_EQ(MarkerHoverText[2], QStringLiteral("jo62 DL "));
    EXPECT_EQ(maptest::shownDots(map), (std::vector<int>{1, 2}));
    EXPECT_EQ(map->Command3->text(), QStringLiteral("Show Contacts"));
}

// ---- Step mode ----

TEST(MapPlotRules, StepModeWalksTheWorkedKeysAndEnds)
{
    const QList<prefix::CountryRecord> rows = {country("DL", "DL", "Germany", 51, -10),
                                               country("F", "F", "France", 46, -2), country("G", "G", "England", 52, 1),
                                               country("JA", "JA", "Japan", 36, -138)};
    // G is worked by its band token alone and still counts. DL appears only behind a band and a
    // mode, which does not count, so the first step passes it and returns row 1.
    const mapplot::TokenIndex worked(QStringLiteral("@F^@40G^@JA^@40CWDL^"));
    mapplot::StepState s;
    EXPECT_EQ(mapplot::step(s, rows, true, worked), std::optional<int>(1));
    // The first step fixes the end of the walk at the key of the last row. JA is worked, but as
    // the end row it yields no index, and later steps keep returning nothing.
    EXPECT_EQ(s.end, QStringLiteral("JA"));
    EXPECT_EQ(mapplot::step(s, rows, true, worked), std::optional<int>(2)); // found by its band
    EXPECT_EQ(mapplot::step(s, rows, true, worked), std::nullopt);          // the end row is never plotted
    EXPECT_EQ(mapplot::step(s, rows, true, worked), std::nullopt);

    // By entity, with entity values that sort before their prefixes: every
    // click still ends.
    const QList<prefix::CountryRecord> odd = {country("AA1", "ZZ", "A", 0, 0), country("AA2", "AA", "B", 0, 0),
                                              country("AA3", "AB", "C", 0, 0)};
    // The entities run ZZ, AA, AB against the order of the prefixes. Comparing entity values to
    // find the next row would stop after ZZ, so the expected steps 0 and 1 show that the position
    // in the table leads.
    mapplot::StepState e;
    EXPECT_EQ(mapplot::step(e, odd, false, mapplot::TokenIndex(QStringLiteral("@ZZ^@AA^"))), std::optional<int>(0));
    EXPECT_EQ(mapplot::step(e, odd, false, mapplot::TokenIndex(QStringLiteral("@ZZ^@AA^"))), std::optional<int>(1));
    EXPECT_EQ(mapplot::step(e, odd, false, mapplot::TokenIndex(QStringLiteral("@ZZ^@AA^"))), std::nullopt);
}

TEST_F(WorldMapPlotTest, StepModePlacesOneMarkerPerClick)
{
    // Set directly, without a contacts plot before it, so the steps work on this list alone.
    map->MapWorkedList = QStringLiteral("@F^@K^");
    map->ShowIt->setValue(1);
    MarkerIndex = 0;
    map->Command1_Click();
    EXPECT_EQ(map->Label1[0]->text(), QStringLiteral("F France"));
    map->Command1_Click();
    EXPECT_EQ(map->Label1[1]->text(), QStringLiteral("K United States"));
    EXPECT_EQ(map->StepCount, 2);
    // No worked row is left before the end row, so the third click adds no marker and the two
    // placed earlier stay.
    map->Command1_Click();
    EXPECT_EQ(maptest::shownDots(map).size(), 2u);
}

} // namespace
