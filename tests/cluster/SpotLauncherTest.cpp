// The band-map launcher: the per-band statistics over plain values and over
// a seeded log and spot table, the four deletions, the spot-logging
// switches, the band window's right click and "Refresh".
#include "TestSupport.h"
#include "cluster/SpotWindowFixture.h"
#include "cluster/BandWindows.h"
#include "cluster/CommForm.h"
#include "cluster/SpotStats.h"
#include "cluster/SpotWindows.h"
#include "contest/definitions/ContestState.h"
#include "contest/scoring/ScoringState.h"
#include "core/Kestrion.h"
#include "core/startup/StationSettings.h"
#include "log/LogDatabase.h"
#include "platform/Convert.h"
#include "platform/db/Database.h"
#include "speech/SpeechState.h"
#include "speech/TTSSetup.h"
#include "ui/Dialogs.h"
#include "ui/Form.h"

#include <QAction>
#include <QFile>
#include <QApplication>
#include <QScreen>
#include <QTest>
#include <numeric>
#include <gtest/gtest.h>

namespace {

// ---- the statistics over plain values ----

TEST(SpotStats, BandRowsAndTheirEdges)
{
    const struct
    {
        const char* freq;
        int row; // 0 = 6 m ... 8 = 160 m, -1 none
    } cases[] = {
        {"14000", 4},   {"14350", 4},   {"14350.5", -1}, {"50000", 0},  {"143999.9", 0}, {"144000", -1},
        {"18169", 3},   {"18169.1", -1}, {"18068", 3},   {"24900", -1}, {"5357", -1},    {"144300", -1},
        {"DX 14010", -1}, {"", -1},     {" 7000.5", 6},  {"1800", 8},   {"2000", 8},     {"29700", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.freq);
        EXPECT_EQ(spotstats::rowOf(conv::Val(QLatin1String(c.freq)), spotstats::statRows()), c.row);
    }
}

TEST(SpotStats, MultiplierKeys)
{
    const struct
    {
        const char *call, *entity;
        bool prefix;
        const char* key;
    } cases[] = {
        {"DL1ABC", " DL ", false, "DL"},  {"DL1ABC", "DL", true, "DL1"},   {"3DA0XX", "3DA", true, "3"},
        {"KW", "K", true, "K"},           {"ABCDE1", "XX", true, "XX"},    {"AB1CD2", "XX", true, "AB1"},
        {"ABCDEFGHIJ1", "E", true, "E"},  {"ABCDEFGH9XY", "E", true, "ABCDEFGH9"}, {"W1AW", "", false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.call);
        EXPECT_EQ(spotstats::multiplierKey(QLatin1String(c.call), QLatin1String(c.entity), c.prefix),
                  QLatin1String(c.key));
    }
}

TEST(SpotStats, WorkedTestsPerBandAndPerContest)
{
    spotstats::WorkedLog log;
    log.add(QStringLiteral("k1abc"), QStringLiteral("40"));
    log.add(QVariant(), QStringLiteral("20"));
    auto spot = [](const char* call, const char* freq, const char* entity) {
        return spotstats::Spot{QLatin1String(call), QLatin1String(freq), QLatin1String(entity)};
    };
    const int twenty = 4;
    struct Case
    {
        const char* name;
        spotstats::Spot spot;
        bool eachBand;
        const char* worked;
        int qs, mults;
    };
    const Case cases[] = {
        // Worked on 40 m, spotted on 20 m: needed only when calls count per band.
        {"other band, per band", spot("K1ABC", "14010", "K"), true, "@20K^", 1, 0},
        {"other band, once", spot("K1ABC ", "14010", "K"), false, "@K^", 0, 0},
        {"per band token missing", spot("K1ABC", "14010", "K"), true, "@K^@40K^", 1, 1},
        // An empty key looks for "@" band "^".
        {"empty key needed", spot("W1AW", "14010", ""), false, "@K^", 1, 1},
        {"empty key worked", spot("W1AW", "14010", ""), false, "@^", 1, 0},
        // The worked string is searched with case.
        {"case differs", spot("DL1X", "14010", "Dl"), false, "@DL^", 1, 1},
        {"no row", spot("DL1X", "24900", "DL"), false, "", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        spotstats::Counts counts;
        spotstats::countSpot(c.spot, {c.eachBand, false, QLatin1String(c.worked)}, log, counts);
        EXPECT_EQ(counts.qs[twenty], c.qs);
        EXPECT_EQ(counts.mults[twenty], c.mults);
        const int all = std::accumulate(counts.qs.begin(), counts.qs.end(), 0) +
                        std::accumulate(counts.mults.begin(), counts.mults.end(), 0);
        EXPECT_EQ(all, c.qs + c.mults);
    }
    spotstats::Counts counts;
    spotstats::countSpot({QStringLiteral("X"), QVariant(), QString()}, {}, log, counts);
    EXPECT_EQ(counts.qs, (std::array<int, 9>{}));
    EXPECT_EQ(spotstats::countText(0), QString());
    EXPECT_EQ(spotstats::countText(3), QStringLiteral(" 3"));
    EXPECT_EQ(spotstats::countText(40000), QStringLiteral(" 40000"));
}

// ---- the window over a seeded log and spot table ----

class SpotLauncherTest : public SpotWindowFixture
{
protected:
    void spot(const QString& call, const QVariant& freq, const QString& entity = QStringLiteral("K"),
              bool manual = false)
    {
        platform::Database db(QStringLiteral("DXSPOT.MDB"));
        db.execute(QStringLiteral("INSERT INTO DXspot (Call, Freq, SDate, STime, Manual, Entity) VALUES (?, ?, ?, ?, ?, ?)"),
                   {call, freq, QDate(2026, 12, 18), QStringLiteral("12:00:00"), manual, entity});
    }
    void logged(const QString& call, const QString& band)
    {
        platform::Database db(QStringLiteral("TEST.LG"));
        db.execute(QStringLiteral("INSERT INTO LOG (NR, Call, Band, Freq, mode) VALUES (?, ?, ?, ?, ?)"),
                   {++nr, call, band, QStringLiteral("14000"), QStringLiteral("CW")});
    }
    QStringList spotsLeft()
    {
        QStringList out;
        platform::Database db(QStringLiteral("DXSPOT.MDB"));
        db.forEachRow(QStringLiteral("SELECT Call, Freq FROM DXspot ORDER BY Call, Freq"), {},
                      [&out](const QVariantList& v) { out << v[0].toString() + u'@' + v[1].toString(); });
        return out;
    }
    static QStringList labels(const ShowSpotsF* w, bool mults)
    {
        QStringList out;
        for (QLabel* l : mults ? w->multLabels() : w->qLabels())
            out << l->text();
        return out;
    }

    ui::ScriptedDialogs dialogs;
    int nr = 0;
};

TEST_F(SpotLauncherTest, CountsFillTheRowsAtLoad)
{
    logged(QStringLiteral("K1ABC"), QStringLiteral("40"));
    WorkedMults = QStringLiteral("@DL^");
    spot(QStringLiteral("K1ABC"), QStringLiteral("14010"));
    spot(QStringLiteral("DL1AA"), QStringLiteral("14020"), QStringLiteral("DL"));
    spot(QStringLiteral("DL1AA"), QStringLiteral("14030"), QStringLiteral("DL"));
    spot(QStringLiteral("JA1AA"), QStringLiteral("50000"), QStringLiteral("JA"));
    spot(QStringLiteral("JA2AA"), QStringLiteral("144000"), QStringLiteral("JA"));
    spot(QStringLiteral("JA3AA"), QVariant(), QStringLiteral("JA"));
    spot(QStringLiteral("JA4AA"), QStringLiteral("1800"), QStringLiteral("JA"));

    auto* w = ui::form<ShowSpotsF>();
    // Rows 6, 10, 15, 17, 20, 30, 40, 80, 160 m.
    EXPECT_EQ(labels(w, false), (QStringList{" 1", "", "", "", " 2", "", "", "", " 1"}));
    EXPECT_EQ(labels(w, true), (QStringList{" 1", "", "", "", " 1", "", "", "", " 1"}));
    ui::unload<ShowSpotsF>();

    // Calls count per band with Each_Band: K1ABC was worked on 40 m only.
    Each_Band = 1;
    WorkedMults = QStringLiteral("@20DL^@20K^@6JA^");
    w = ui::form<ShowSpotsF>();
    EXPECT_EQ(labels(w, false), (QStringList{" 1", "", "", "", " 3", "", "", "", " 1"}));
    EXPECT_EQ(labels(w, true), (QStringList{"", "", "", "", "", "", "", "", " 1"}));
}

TEST_F(SpotLauncherTest, PrefixKeysFollowTheContestFlagNotTheLookUpBox)
{
    // The look-up pass zeroes its own box; the contest's copy decides.
    ALLPrefixCopy = 1;
    ALLPrefixCB = 0;
    WorkedMults = QStringLiteral("@DL1^");
    spot(QStringLiteral("DL1AA"), QStringLiteral("14020"), QStringLiteral("DL"));
    spot(QStringLiteral("DL2AA"), QStringLiteral("14020"), QStringLiteral("DL"));
    auto* w = ui::form<ShowSpotsF>();
    EXPECT_EQ(w->Twentymult->text(), QStringLiteral(" 1"));
    EXPECT_EQ(w->TwentyMLabel->text(), QStringLiteral(" 2"));
}

TEST_F(SpotLauncherTest, EmptyOrUnreadableSourcesLeaveEmptyLabels)
{
    auto* w = ui::form<ShowSpotsF>();
    EXPECT_EQ(labels(w, false), QStringList(9, QString()));
    EXPECT_EQ(labels(w, true), QStringList(9, QString()));
    ui::unload<ShowSpotsF>();

    spot(QStringLiteral("K1ABC"), QStringLiteral("14010"));
    main->UsingDataBase->setText(QStringLiteral("MISSING.LG"));
    w = ui::form<ShowSpotsF>();
    EXPECT_EQ(labels(w, false), QStringList(9, QString()));
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(SpotLauncherTest, EverySpotIsCountedBeyondSixteenBits)
{
    {
        platform::Database db(QStringLiteral("DXSPOT.MDB"));
        db.BeginTrans();
        for (int i = 0; i < 40000; ++i)
            db.execute(QStringLiteral("INSERT INTO DXspot (Call, Freq, Entity) VALUES (?, ?, ?)"),
                       {QStringLiteral("K%1AA").arg(i), QStringLiteral("7010"), QStringLiteral("K")});
        db.CommitTrans();
    }
    auto* w = ui::form<ShowSpotsF>();
    EXPECT_EQ(w->FourtyMLabel->text(), QStringLiteral(" 40000"));
    EXPECT_EQ(w->Fourtymult->text(), QStringLiteral(" 40000"));
}

TEST_F(SpotLauncherTest, DeletionsByKindAndBand)
{
    auto seed = [this] {
        platform::Database(QStringLiteral("DXSPOT.MDB")).execute(QStringLiteral("DELETE FROM DXspot"));
        spot(QStringLiteral("A1"), QStringLiteral("14000"));
        spot(QStringLiteral("B1"), QStringLiteral("14350.1"));
        spot(QStringLiteral("C1"), QStringLiteral("70000"));
        spot(QStringLiteral("D1"), QStringLiteral("7010"), QStringLiteral("K"), true);
        spot(QStringLiteral("E1"), QStringLiteral("14010"), QStringLiteral("K"), true);
        spot(QStringLiteral("F1"), QStringLiteral("DX"));
        // The last call in index order with two records: both are examined.
        spot(QStringLiteral("Z1"), QStringLiteral("14020"));
        spot(QStringLiteral("Z1"), QStringLiteral("14030"));
    };
    struct Case
    {
        const char* name;
        void (ShowSpotsF::*button)();
        bool twenty, six, greyForty;
        QStringList left;
    };
    const Case cases[] = {
        {"all", &ShowSpotsF::Command3_Click, false, false, false, {}},
        {"except adds", &ShowSpotsF::Command4_Click, false, false, false, {"D1@7010", "E1@14010"}},
        {"checked bands", &ShowSpotsF::Command5_Click, true, true, true, {"B1@14350.1", "D1@7010", "F1@DX"}},
        {"checked except adds", &ShowSpotsF::Command6_Click, true, false, false,
         {"B1@14350.1", "C1@70000", "D1@7010", "E1@14010", "F1@DX"}},
        {"no box ticked", &ShowSpotsF::Command5_Click, false, false, false,
         {"A1@14000", "B1@14350.1", "C1@70000", "D1@7010", "E1@14010", "F1@DX", "Z1@14020", "Z1@14030"}},
    };
    auto* w = ui::form<ShowSpotsF>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        seed();
        w->Check3->setValue(c.twenty ? 1 : 0);
        w->SixM->setValue(c.six ? 1 : 0);
        w->Check4->setValue(c.greyForty ? 2 : 0);
        ui::ScriptedDialogs answers;
        answers.answer(ui::vbYes).answer(ui::vbOK);
        (w->*c.button)();
        EXPECT_EQ(answers.prompts(),
                  (QStringList{"Are you sure you want to clear the file?", "Spot File is clear."}));
        EXPECT_EQ(spotsLeft(), c.left);
    }

    // No: nothing deleted, nothing more shown.
    seed();
    ui::ScriptedDialogs answers;
    answers.answer(ui::vbNo);
    w->Command3_Click();
    EXPECT_EQ(answers.prompts().size(), 1);
    EXPECT_EQ(spotsLeft().size(), 8);

    // A missing spot database is reported rather than called clear.
    QFile::remove(QStringLiteral("DXSPOT.MDB"));
    ui::ScriptedDialogs missing;
    missing.answer(ui::vbYes).answer(ui::vbOK);
    w->Command3_Click();
    ASSERT_EQ(missing.prompts().size(), 2);
    EXPECT_TRUE(missing.prompts()[1].startsWith(QLatin1String("The spot file could not be cleared: ")));
}

TEST_F(SpotLauncherTest, SpotLoggingSwitchesMirrorTheFirstTerminal)
{
    CommForm* terminal = ui::form<CommForm>();
    terminal->From_SpotLog->setValue(1);
    terminal->SpotEnabled->setChecked(false);
    auto* w = ui::form<ShowSpotsF>();
    EXPECT_EQ(w->Check8->Value(), 1);
    EXPECT_EQ(w->Check7->Value(), 1);
    EXPECT_TRUE(terminal->SpotEnabled->isChecked());

    // Unticking the SPOT.LOG box turns spot logging off, its partner stays.
    w->Check8->setValue(0);
    EXPECT_FALSE(terminal->SpotEnabled->isChecked());
    EXPECT_EQ(terminal->From_SpotLog->Value(), 0);
    EXPECT_EQ(w->Check7->Value(), 1);

    terminal->From_SpotLog->setValue(1);
    w->Check7->setValue(0);
    EXPECT_EQ(terminal->From_SpotLog->Value(), 0);
    w->Check7->setValue(1);
    EXPECT_TRUE(terminal->SpotEnabled->isChecked());
    w->Check7->setValue(2);
    EXPECT_TRUE(terminal->SpotEnabled->isChecked());
}

TEST_F(SpotLauncherTest, BandWindowRightClickTicksOnlyItsBand)
{
    auto* w = ui::form<ShowSpotsF>();
    for (ui::CheckBox* box : w->bandBoxes())
        box->setValue(1);
    ui::form<DXDisp10>()->Form_MouseDown(2);
    QList<int> values;
    for (ui::CheckBox* box : w->bandBoxes())
        values << box->Value();
    EXPECT_EQ(values, (QList<int>{0, 1, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_TRUE(w->isVisible());

    // "Display Checked Band Maps" shows the ticked windows and clears the boxes.
    w->Check4->setValue(1);
    w->Command1_Click();
    EXPECT_TRUE(ui::form<DXDisp40>()->isVisible());
    EXPECT_FALSE(ui::isLoaded<DXDisp20>());
    for (ui::CheckBox* box : w->bandBoxes())
        EXPECT_EQ(box->Value(), 0);
}

TEST_F(SpotLauncherTest, RefreshReopensWithTheMenuTickedAndPlaceKept)
{
    main->GraphDisp_Click();
    ASSERT_TRUE(main->GraphDisp->isChecked());
    auto* w = ui::form<ShowSpotsF>();
    w->Move(1500, 1200);
    w->setHeight(3990);
    spot(QStringLiteral("K1ABC"), QStringLiteral("14010"));
    w->Command7_Click();
    auto* again = ui::form<ShowSpotsF>();
    ASSERT_NE(again, w);
    EXPECT_TRUE(again->isVisible());
    EXPECT_TRUE(main->GraphDisp->isChecked());
    EXPECT_EQ(again->TwentyMLabel->text(), QStringLiteral(" 1"));
    EXPECT_EQ(again->Top(), 1200);
    EXPECT_EQ(again->Left(), 1500);
    EXPECT_EQ(again->Height(), 3990);
    // No profile prefix in front of the shared file.
    EXPECT_TRUE(exists(QStringLiteral("ShowSpotsF.pos")));
    ui::unload<ShowSpotsF>();
    EXPECT_FALSE(main->GraphDisp->isChecked());
}

// "Display Checked Band Maps" with every band ticked: a map with a
// position file opens at its place, the others each beside those open
// already, none on top of another and all on the screen; the launcher's
// counts follow what the maps show, without its Refresh.
TEST_F(SpotLauncherTest, DisplayCheckedBandMapsOpensEachAtItsOwnPlaceAndTheCountsFollow)
{
    writeFile(QStringLiteral("DXDisp20.Pos"), "1500\r\n3000\r\n1\r\n");
    auto* w = ui::form<ShowSpotsF>();
    w->Show();
    const std::vector<ui::CheckBox*> boxes = {w->SixM,   w->Check1, w->Check2, w->Check9, w->Check3,
                                              w->Check10, w->Check4, w->Check5, w->Check6};
    for (ui::CheckBox* box : boxes) {
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
        ASSERT_EQ(box->Value(), 1) << box->text().toStdString();
    }
    QTest::mouseClick(w->Command1, Qt::LeftButton);
    QApplication::processEvents();
    const Band bands[] = {Band::B6, Band::B10, Band::B15, Band::B17, Band::B20, Band::B30, Band::B40, Band::B80,
                          Band::B160};
    std::vector<std::pair<Band, QRect>> opened;
    for (Band b : bands) {
        BandWindow* map = bandWindow(b, false);
        ASSERT_NE(map, nullptr);
        ASSERT_TRUE(map->isVisible());
        opened.emplace_back(b, map->frameGeometry());
    }
    const BandWindow* twenty = bandWindow(Band::B20, false);
    EXPECT_EQ(twenty->Top(), 1500);
    EXPECT_EQ(twenty->Left(), 3000);
    // Each at a corner of its own, on the screen; beside one another while
    // the screen has room (a full one steps them down and right).
    const QRect screen = twenty->screen()->availableGeometry();
    int besideEachOther = 0;
    for (size_t i = 0; i < opened.size(); ++i) {
        EXPECT_TRUE(screen.contains(opened[i].second.topLeft())) << int(opened[i].first);
        for (size_t j = i + 1; j < opened.size(); ++j) {
            EXPECT_NE(opened[i].second.topLeft(), opened[j].second.topLeft())
                << int(opened[i].first) << " and " << int(opened[j].first) << " are stacked";
            if (!opened[i].second.intersects(opened[j].second))
                ++besideEachOther;
        }
    }
    // The first row of maps, six of 207 pixels across a screen 1920 wide,
    // covers none of the others.
    EXPECT_GE(besideEachOther, 15);

    // A spot comes; the 20 m map shown anew counts it in the launcher.
    EXPECT_EQ(w->TwentyMLabel->text(), QString());
    spot(QStringLiteral("K1ABC"), QStringLiteral("14010"));
    QTest::mouseClick(bandWindow(Band::B20, false)->Command1, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(w->TwentyMLabel->text(), QStringLiteral(" 1"));
    // Counted afresh, not added to what was shown.
    QTest::mouseClick(bandWindow(Band::B20, false)->Command1, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(w->TwentyMLabel->text(), QStringLiteral(" 1"));
}

// Where a window opens beside the ones there: right of one, else below, the
// first free place row by row; none on a full screen.
TEST(BandWindowPlaces, BesideTheWindowsThere)
{
    const QRect screen(0, 0, 1000, 600);
    const QSize size(300, 250);
    const struct
    {
        const char* what;
        QList<QRect> taken;
        std::optional<QPoint> at;
    } cases[] = {
        {"right of the one there", {QRect(0, 0, 300, 250)}, QPoint(308, 0)},
        {"right of the second", {QRect(0, 0, 300, 250), QRect(308, 0, 300, 250)}, QPoint(616, 0)},
        {"the next row when the first is full",
         {QRect(0, 0, 300, 250), QRect(308, 0, 300, 250), QRect(616, 0, 300, 250)},
         QPoint(0, 258)},
        {"a full screen", {QRect(0, 0, 1000, 600)}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(placeBeside(size, c.taken, screen), c.at);
    }
}

TEST_F(SpotLauncherTest, RightClicksSpeakTheBoxesByTheirValue)
{
    SpeechOn = kTrue;
    auto* w = ui::form<ShowSpotsF>();
    auto* tts = ui::form<TTSSetup>();
    w->Check1->setValue(1);
    w->Control_MouseDown(w->Check1, 2);
    EXPECT_EQ(tts->SPKBX->text(), QStringLiteral("View 10 meter band map on"));
    w->Check6->setValue(0);
    w->Control_MouseDown(w->Check6, 2);
    EXPECT_EQ(tts->SPKBX->text(), QStringLiteral("View 160 meter band map off"));
    w->Control_MouseDown(w->Command3, 2);
    EXPECT_EQ(tts->SPKBX->text(), QStringLiteral("Clear spot log"));
    w->Check9->setValue(2);
    w->Control_MouseDown(w->Check9, 2);
    EXPECT_EQ(tts->SPKBX->text(), QStringLiteral("Clear spot log"));
}

} // namespace
