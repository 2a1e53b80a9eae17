// The band windows: the band records, the list rebuilt from a seeded spot
// table and log (rows, captions, colours, places), the steps that reach
// outside (SPOT.LOG and TELNET.CMD, deletion with lock retries, the
// propagation program's keys, the heading to a spotted station) through
// recording hosts, and the position files.
#include "TestSupport.h"
#include "KeyboardWalk.h"
#include "cluster/SpotWindowFixture.h"
#include "cluster/BandWindows.h"
#include "cluster/SpotWindowSteps.h"
#include "contest/definitions/ContestState.h"
#include "contest/lookup/Locator.h"
#include "contest/LookupTestSupport.h"
#include "contest/scoring/ScoringState.h"
#include "controls/CandyButton.h"
#include "core/Kestrion.h"
#include "core/Launchers.h"
#include "core/startup/PosFile.h"
#include "core/startup/StartupState.h"
#include "core/startup/StationSettings.h"
#include "dialogs/LastDel.h"
#include "entry/EntryState.h"
#include "entry/InpScreen.h"
#include "rig/cat/RigState.h"
#include "rig/window/RIGform.h"
#include "rig/window/RigPanel.h"
#include "speech/SpeechState.h"
#include "speech/TTSSetup.h"
#include "entry/BandPainter.h"
#include "log/LogDatabase.h"
#include "log/LogState.h"
#include "lookup/LookupControls.h"
#include "lookup/LookupWindowSupport.h"
#include "platform/Convert.h"
#include "platform/comms/Callbook.h"
#include "platform/db/Database.h"
#include "ui/Dialogs.h"
#include "ui/Form.h"
#include "ui/Twips.h"

#include <QDate>
#include <QHelpEvent>
#include <QToolTip>
#include <algorithm>
#include <QtTest/QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

// ---- the band records ----

TEST(BandRecords, IdentityAndConstants)
{
    // The rows pair each band's text range with its numeric range because the two can disagree.
    // For 30 m the text limits run from "10100" to "9000", which looks reversed as numbers but is
    // ascending as text, since '1' sorts before '9'. Rows further apart than the numeric band can
    // therefore pass the text limits, and the numeric limits have to remove them. A change to one
    // pair of limits needs a look at the other.
    const struct
    {
        Band band;
        const char *window, *caption, *file, *low, *high;
        int year;
        double lowK, highK, scale;
    } cases[] = {
        {Band::B160, "DXDisp160", "160 Meters", "DXDisp160.Pos", "1800", "2000", 2000, 1800, 2000, 40.1},
        {Band::B30, "DXDisp30", "30 Meters", "DXDisp30.Pos", "10100", "9000", 2000, 10100, 10150, 140.5},
        {Band::B20, "DXDisp20", "20 Meters", "DXDisp20.Pos", "14000", "14350", 1980, 14000, 14350, 23},
        {Band::B12, "DXDisp12", "12 Meters", "DXDisp12.Pos", "24890", "30000", 2000, 24890, 24990, 80},
        {Band::B10, "DXDisp10", "10 Meters", "DXDisp10.Pos", "28000", "30000", 2000, 28000, 29700, 4.718},
        {Band::B6, "DXDisp6", "6 Meters", "DXDisp6.Pos", "50000", "54000", 2000, 50000, 54000, 2.02},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window);
        const bandrecord::BandRecord& r = bandrecord::record(c.band);
        EXPECT_STREQ(r.window, c.window);
        EXPECT_STREQ(r.caption, c.caption);
        EXPECT_STREQ(r.posFile, c.file);
        EXPECT_STREQ(r.sqlFreqLow, c.low);
        EXPECT_STREQ(r.sqlFreqHigh, c.high);
        EXPECT_EQ(r.dateFloorYear, c.year);
        EXPECT_EQ(r.bandLowKHz, c.lowK);
        EXPECT_EQ(r.bandHighKHz, c.highK);
        EXPECT_EQ(r.scaleFactor, c.scale);
    }
    // A band can have no launcher box at all, so this field may be a null pointer and must be
    // tested before it is used as text. The two checks use different macros for that reason.
    EXPECT_EQ(bandrecord::record(Band::B12).launcherBox, nullptr);
    EXPECT_STREQ(bandrecord::record(Band::B6).launcherBox, "6 Meter");
    // The 20 m and 17 m position files hold twelve lines where the 15 m file holds eleven. The
    // line count decides where each saved value is found, as the position file test near the end
    // shows.
    EXPECT_EQ(bandrecord::record(Band::B20).posLines, 12);
    EXPECT_EQ(bandrecord::record(Band::B17).posLines, 12);
    EXPECT_EQ(bandrecord::record(Band::B15).posLines, 11);
    EXPECT_EQ(bandrecord::record(Band::B17).writeAboveTwips, 300);
    EXPECT_FALSE(bandrecord::record(Band::B80).telnetCheck);
    // A caption of three digits stands for the last three digits of the frequency. It is added to
    // the whole thousands of the window's range and not to the range's start: 29062 with "170"
    // gives 29000 + 170 = 29170, not 29232. A caption already written in full, such as "50250", is
    // taken as it is.
    EXPECT_EQ(bandrecord::shortCaptionFrequency(QStringLiteral("28000"), QStringLiteral("28212"), QStringLiteral("105")),
              28105);
    EXPECT_EQ(bandrecord::shortCaptionFrequency(QStringLiteral("29062"), QStringLiteral("29275"), QStringLiteral("170")),
              29170);
    EXPECT_EQ(bandrecord::shortCaptionFrequency(QStringLiteral("50000"), QStringLiteral("50500"),
                                                QStringLiteral("50250")),
              50250);
}

// ---- the pass's window rules over plain values ----

bandpainter::Spot spotOf(const QString& call, const QString& freq, const QString& entity)
{
    // Only the call, frequency and entity are filled. The skimmer and manual flags and the comment
    // keep their defaults, and a test that needs them sets them afterwards by the spot's index.
    bandpainter::Spot s;
    s.call = call;
    s.freq = freq;
    s.entity = entity;
    return s;
}

// A pass with the rules of the 20 m window and no window behind it. The log look-up answers No for
// every call, so colours come from the multiplier list and the spot's own flags until a test
// replaces the function. Tests change single fields of the returned copy, which leaves the other
// tests unaffected.
bandpainter::Pass windowPass()
{
    bandpainter::Pass p;
    p.bandLow = QStringLiteral("14000");
    p.bandHigh = QStringLiteral("14350");
    p.bandName = QStringLiteral("20");
    p.scaleStep = 23;
    p.scaleTop = 220;
    p.stripStep = 21.8;
    p.levelFloorCaption = QStringLiteral("20 DB Min");
    p.firstDigitKey = true;
    p.levelNeedsLead = true;
    p.skimmerMarkFirst = true;
    p.logLookup = [](const QString&) { return bandpainter::Pass::Logged::No; };
    return p;
}

// With every prefix counting as a multiplier, the key is cut from the call itself. The search for
// the digit has limits at both ends: a digit in the last place does not count, and the ninth
// character is the last one that can end a key. When no usable digit is found, the spot's stored
// entity serves as the key.
TEST(BandWindowPass, PrefixKeysAreTheCallUpToItsFirstDigit)
{
    const struct
    {
        const char *call, *key;
    } cases[] = {
        {"K1ABC", "K1"},         // first digit second
        {"9A1A", "9"},           // a call that begins with a digit
        {"ABCDE1", "DL"},        // the only digit last: the entity stays
        {"ABCDEFGHI1Z", "DL"},   // the digit beyond the ninth character
        {"ABCDEFGH1Z", "ABCDEFGH1"},
    };
    bandpainter::Pass p = windowPass();
    p.allPrefixMults = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.call);
        // One spot is painted per pass, so entityText can only belong to that call. Painting all
        // five together would not show which key came from which call.
        const bandpainter::Painted out =
            bandpainter::paint({spotOf(QLatin1String(c.call), QStringLiteral("14025"), QStringLiteral("DL"))}, p, {},
                               QString());
        EXPECT_EQ(out.entityText, QLatin1String(c.key));
    }
}

// Eight spots go through one pass so that the filters and the colours are tested together with the
// numbering. The spots before and after a dropped one show whether the numbers close up.
TEST(BandWindowPass, LevelsNoKSkimmerMarkAndLogColours)
{
    bandpainter::Pass p = windowPass();
    p.levelFloorOn = true;
    // This predicate stands in for the No K rule. W1AW is removed before the spots are numbered,
    // so DL1A becomes number 1.
    p.leaveOut = [](const QString& call) { return call.startsWith(u'W'); };
    p.logLookup = [](const QString& call) {
        using L = bandpainter::Pass::Logged;
        return call == QLatin1String("DL1A") ? L::ThisBand : call == QLatin1String("DL2B") ? L::OtherBand : L::No;
    };
    // Each worked multiplier is enclosed in its own "@" and "^". The entity is looked for together
    // with its marks, so a short one such as K is not found inside a longer entry.
    p.workedMults = QStringLiteral("@DL^");
    std::vector<bandpainter::Spot> spots = {
        spotOf(QStringLiteral("W1AW"), QStringLiteral("14001"), QStringLiteral("K")),  // No K: not counted
        spotOf(QStringLiteral("DL1A"), QStringLiteral("14002"), QStringLiteral("DL")),
        spotOf(QStringLiteral("DL2B"), QStringLiteral("14003"), QStringLiteral("DL")),
        spotOf(QStringLiteral("DL3C"), QStringLiteral("14004"), QStringLiteral("DL")),
        spotOf(QStringLiteral("JA1X"), QStringLiteral("14005"), QStringLiteral("JA")),
        spotOf(QStringLiteral("S1K"), QStringLiteral("14006"), QStringLiteral("JA")),  // 12 DB: dropped
        spotOf(QStringLiteral("S2K"), QStringLiteral("14007"), QStringLiteral("JA")),  // " DB" too early: stays
        spotOf(QStringLiteral("ZZ0Z"), QStringLiteral("14008"), QString()),
    };
    // The indexes below count from zero over the whole input, with the left-out W1AW at 0. Adding
    // a spot higher up in the list shifts all three.
    spots[4].skimmer = true;
    spots[5].user1 = QStringLiteral("CW 12 DB 22 WPM");
    spots[6].user1 = QStringLiteral("9 DB");
    const bandpainter::Painted out = bandpainter::paint(spots, p, {}, QString());
    QStringList captions;
    std::vector<int32_t> colours;
    for (const auto& l : out.labels) {
        captions << l.caption;
        colours.push_back(l.colour);
    }
    EXPECT_EQ(captions, (QStringList{"DL1A", "DL2B", "DL3C", "#JA1X", "S2K", "ZZ0Z"}));
    // In order: DL1A is logged on this band (blue), DL2B on another band (green), and DL3C is not
    // logged but its multiplier is worked (black). JA1X and S2K bring the unworked JA (red), and
    // ZZ0Z has no entity to judge by (grey). The log is consulted before the multiplier list, or
    // DL1A and DL2B would be black as well.
    EXPECT_EQ(colours, (std::vector<int32_t>{bandpainter::Blue, bandpainter::Green, bandpainter::Black,
                                             bandpainter::Red, bandpainter::Red, bandpainter::Grey}));
    // The dropped spot's number goes to the next one.
    EXPECT_EQ(out.labels[4].no, 5);
}

// The same manual spot is painted three times with different marker settings. The label in the
// band window keeps its colour in all of them, since the marker on the rig panel is a separate
// part of the result.
TEST(BandWindowPass, PanelMarkersOnlyWhenAskedAndPurpleOnlyWhereWanted)
{
    bandpainter::Pass p = windowPass();
    p.rigShown = true;
    p.dial = QStringLiteral("14100");
    p.markerWidth = 30;
    std::vector<bandpainter::Spot> spots = {spotOf(QStringLiteral("JA1X"), QStringLiteral("14050"), QStringLiteral("JA"))};
    spots[0].manual = true;
    const struct
    {
        bool asked, purple;
        bool shown;
        int32_t fore;
    } cases[] = {{false, false, false, 0}, {true, false, true, bandpainter::Purple}, {true, true, true, bandpainter::Purple}};
    for (const auto& c : cases) {
        p.markersAsked = c.asked;
        p.manualMarkerPurple = c.purple;
        const bandpainter::Painted out = bandpainter::paint(spots, p, {}, QString());
        ASSERT_EQ(out.labels.size(), 1u);
        // The strip is to be cleared even in the case that shows no marker. Otherwise markers from
        // an earlier pass would stay on the panel after they are no longer asked for.
        EXPECT_TRUE(out.clearStrip);
        EXPECT_EQ(out.labels[0].marker.shown, c.shown);
        if (c.shown) {
            EXPECT_EQ(out.labels[0].marker.width, 30);
            EXPECT_EQ(out.labels[0].marker.fore, c.fore);
            EXPECT_EQ(out.labels[0].marker.caption, QStringLiteral("14050    JA1X"));
        }
        EXPECT_EQ(out.labels[0].colour, bandpainter::Purple);
    }
}

TEST(BandWindowPass, AlphaOrderMovesSpotsAndKeepsPlaces)
{
    // The array has one element more than there are places because rows are numbered from 1.
    // Element 0 is never filled here.
    std::array<bandpainter::Row, bandpainter::Places + 1> rows;
    // Rows 1 to 5 hold the entities JA, (none), DL, K, DL; row 6 is empty.
    const char* const entities[] = {"", "JA", "", "DL", "K", "DL"};
    // Each field carries the number of the row it started in: row 5 gets "C5", "F5", colour 5,
    // "T5" and a scale end of 500. After the sort, any field left behind shows at once which row
    // it came from.
    for (size_t i = 1; i <= 5; ++i)
        rows[i] = {QStringLiteral("C%1").arg(i), QLatin1String(entities[i]), QStringLiteral("F%1").arg(i),
                   static_cast<int32_t>(i), {}, QStringLiteral("T%1").arg(i), {}, 100.0 * i};
    // Rows with equal entities do not keep their earlier order. C5 ends up above C3 although both
    // are DL and C3 started higher, so nothing may rely on calls of one entity staying in
    // frequency order.
    bandpainter::alphaSort(rows);
    QStringList order;
    for (size_t i = 1; i <= 6; ++i)
        order << rows[i].call + u'/' + rows[i].entity;
    // Row 2 keeps its spot (no entity); the others ascend by entity.
    EXPECT_EQ(order, (QStringList{"C5/DL", "C2/", "C3/DL", "C1/JA", "C4/K", "/"}));
    EXPECT_EQ(rows[1].lineY1, 500); // the scale end travels with the spot
    EXPECT_EQ(rows[1].time, QStringLiteral("T5"));
    EXPECT_EQ(rows[1].colour, 5);
}

// ---- windows over a seeded spot table and log ----

class BandWindowTest : public SpotWindowFixture
{
protected:
    // The prefix table is written into the test's own folder under the program's file name, so
    // look-ups made by the windows find known countries.
    void prepareFolder() override { lookuptest::makeFixturePrefixDb(path(QStringLiteral("PREFIX.MDB"))); }
    // Stores one spot through a connection of its own, which is closed again on return. A null
    // entity string becomes a database Null while an empty one is stored as empty text, and the
    // tests use both. Spots must be stored before the first ui::form call for a window or be
    // followed by a rebuild, because a window lists what the table held when it was last built.
    void spot(const QString& call, const QString& freq, const QString& entity, const QString& time = QStringLiteral("12:00:00"),
              const QVariant& comment = QVariant(), bool manual = false, bool skimmer = false,
              QDate date = QDate(2026, 12, 18))
    {
        platform::Database db(QStringLiteral("DXSPOT.MDB"));
        db.execute(QStringLiteral("INSERT INTO DXspot (Call, Freq, SDate, STime, User1, Manual, CWSkimmer, Entity) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                   {call, freq, date, time, comment, manual, skimmer, entity.isNull() ? QVariant() : QVariant(entity)});
    }
    // Adds a contact with the next free number. The frequency is 14000 whatever the band, so a
    // contact logged for 10 m can only be recognised by its Band column.
    void logged(const QString& call, const QString& band)
    {
        platform::Database db(QStringLiteral("TEST.LG"));
        db.execute(QStringLiteral("INSERT INTO LOG (NR, Call, Band, Freq, mode) VALUES (?, ?, ?, ?, ?)"),
                   {++nr, call, band, QStringLiteral("14000"), QStringLiteral("CW")});
    }
    // What a user would see of one row. The defaulted comparison lets a whole list be checked in
    // one statement, positions and colours included.
    struct RowSeen
    {
        double top;
        QString caption, entity, freq;
        int32_t colour;
        bool operator==(const RowSeen&) const = default;
    };
    // Collects the visible rows by label index, which is the order in which the spots were placed
    // and not their order down the window. In the 10 m test, for example, the first entry is the
    // lowest row. The top is worked back from the tick line, whose label end lies 90 below the
    // label's upper edge.
    static std::vector<RowSeen> rows(const BandWindow* w)
    {
        std::vector<RowSeen> out;
        for (size_t i = 1; i <= 45; ++i)
            if (!w->CLabel[i]->isHidden())
                out.push_back({w->Line4[i].Y2 - 90, w->CLabel[i]->text(), w->DLabel[i]->text(), w->LLabel[i]->text(),
                               w->CLabel[i]->property("colour").toInt()});
        return out;
    }
    static QStringList captions(const BandWindow* w)
    {
        QStringList out;
        for (const RowSeen& r : rows(w))
            out << r.caption;
        return out;
    }

    // The rig window shown on 14030 kHz in CW beside the entry screen, with
    // the 20 m band map loaded.
    static RIGform* rigOn20Metres()
    {
        // Both forms are created while ShuttingDown is set, and the flag is cleared before the rig
        // window is shown. The dial and mode are set next and the band window is created last, so
        // its first build already finds a visible rig on 20 m. A caller has to store its spots
        // before calling this.
        ShuttingDown = -1;
        ui::form<InpScreen>();
        RIGform* rig = ui::form<RIGform>();
        ShuttingDown = 0;
        rig->show();
        rig->FreqDisp->setText(QStringLiteral("14030.00"));
        rig->SetCW();
        ui::form<DXDisp20>();
        return rig;
    }

    // Answers are queued before the action that opens the dialog, and the texts shown are kept in
    // prompts(). A test that forgets to queue an answer has nothing to reply with when the dialog
    // comes.
    ui::ScriptedDialogs dialogs;
    int nr = 0;
};

TEST_F(BandWindowTest, TenMetreRowsPlacesColoursAndEdges)
{
    // K1ABC is logged on this band and will be blue. DL1XX is logged on 20 m only and will be
    // green, which takes priority over its worked multiplier DL.
    logged(QStringLiteral("K1ABC"), QStringLiteral("10"));
    logged(QStringLiteral("DL1XX"), QStringLiteral("20"));
    WorkedMults = QStringLiteral("@DL^");
    spot(QStringLiteral("K1ABC"), QStringLiteral("28500.0"), QStringLiteral("K"));
    // The trailing space makes this frequency text longer than K1ABC's, so it sorts second
    // although its time is an hour earlier. The 10 m window trims it for display, which is why
    // both rows show "28500.0".
    spot(QStringLiteral("DL1XX"), QStringLiteral("28500.0 "), QStringLiteral("DL"), QStringLiteral("11:00:00"));
    spot(QStringLiteral("DL2YY"), QStringLiteral("29700"), QStringLiteral("DL"));
    spot(QStringLiteral("JA1ZZ"), QStringLiteral("28000"), QStringLiteral("JA"), QStringLiteral("12:00:00"),
         QVariant(), false, true);
    spot(QStringLiteral("XX9XX"), QStringLiteral("28000.5"), QStringLiteral(""));
    spot(QStringLiteral("MAN1"), QStringLiteral("28900"), QStringLiteral("JA"), QStringLiteral("12:00:00"), QVariant(),
         true);
    spot(QStringLiteral("NUL1"), QStringLiteral("28950"), QString()); // a Null entity
    spot(QStringLiteral("EDGE1"), QStringLiteral("2850"), QStringLiteral("DL"));  // in the text range, not the band
    spot(QStringLiteral("EDGE2"), QStringLiteral("29701"), QStringLiteral("DL"));
    // The last day before the floor year 2000, on a frequency well inside the band, so only the
    // date can keep this spot out.
    spot(QStringLiteral("OLD1"), QStringLiteral("28300"), QStringLiteral("DL"), QStringLiteral("12:00:00"), QVariant(),
         false, false, QDate(1999, 12, 31));
    auto* w = ui::form<DXDisp10>();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("10 Meters"));
    // In query order (the day's spots by frequency text). The band bottom
    // (8240 on the scale) lies below the last row: those spots move up to
    // the nearest free rows; two spots on one frequency take neighbouring rows.
    const std::vector<RowSeen> expected = {
        {8020, QStringLiteral("#JA1ZZ"), QStringLiteral("JA"), QStringLiteral("28000"), bandpainter::Red},
        {7845, QStringLiteral("XX9XX"), QString(), QStringLiteral("28000.5"), bandpainter::Grey},
        {5920, QStringLiteral("K1ABC"), QStringLiteral("K"), QStringLiteral("28500.0"), bandpainter::Blue},
        {6095, QStringLiteral("DL1XX"), QStringLiteral("DL"), QStringLiteral("28500.0"), bandpainter::Green},
        {3995, QStringLiteral("MAN1"), QStringLiteral("JA"), QStringLiteral("28900"), bandpainter::Purple},
        {3820, QStringLiteral("NUL1"), QString(), QStringLiteral("28950"), bandpainter::Grey},
        {320, QStringLiteral("DL2YY"), QStringLiteral("DL"), QStringLiteral("29700"), bandpainter::Black},
    };
    // A spot's ideal top is (29700 - frequency) * 4.718 + 220, and the rows lie at 320 + n * 175
    // for n from 0 to 44. 28500 gives 5881.6, so K1ABC takes the row at 5920 and DL1XX the next
    // one at 6095. 28000 gives 8240.6, past the last row at 8020, so JA1ZZ takes 8020 and XX9XX
    // moves up to 7845.
    EXPECT_EQ(rows(w), expected);
    // The scale end of the tick line keeps the true position, 8240.6 + 90, although the label was
    // moved up to 8020. The line slants between them, so a displaced label still points at its
    // frequency.
    EXPECT_EQ(w->Line4[1].Y1, (29700 - 28000) * 4.718 + 220 + 90);
}

TEST_F(BandWindowTest, NullFieldsReadAsEmptyAndTheRebuildGoesOn)
{
    spot(QStringLiteral("DL1A"), QStringLiteral("14010"), QStringLiteral("DL"));
    {
        // These rows bypass spot() because it names a value for every column. Here Call is Null in
        // one row, Entity in the other, and the comment and both flags are not given in either.
        // The block closes the connection before the next spot is stored.
        platform::Database db(QStringLiteral("DXSPOT.MDB"));
        db.execute(QStringLiteral("INSERT INTO DXspot (Call, Freq, SDate, STime) VALUES (NULL, ?, ?, ?)"),
                   {QStringLiteral("14020"), QDate(2026, 12, 18), QStringLiteral("12:00:00")});
        db.execute(QStringLiteral("INSERT INTO DXspot (Call, Freq, SDate, STime, Entity) VALUES (?, ?, ?, ?, NULL)"),
                   {QStringLiteral("JA1A"), QStringLiteral("14030"), QDate(2026, 12, 18), QStringLiteral("12:00:00")});
    }
    spot(QStringLiteral("VK2B"), QStringLiteral("14040"), QStringLiteral("VK"));
    auto* w = ui::form<DXDisp20>();
    // The spot without a call keeps its place with an empty caption. VK2B after it shows that the
    // rebuild did not stop at the Null fields.
    EXPECT_EQ(captions(w), (QStringList{"DL1A", "", "JA1A", "VK2B"}));
}

TEST_F(BandWindowTest, DescendingAlphaNeededOnlyAndLevel)
{
    logged(QStringLiteral("DL1A"), QStringLiteral("20"));
    logged(QStringLiteral("JA1B"), QStringLiteral("40"));
    WorkedMults = QStringLiteral("@VK^");
    // The times fall as the frequencies rise, so the order by frequency and the order by newest
    // first are the same here. What proves the plain list is the position: on the scale DL1A would
    // lie at (14350 - 14010) * 23 + 220 = 8040, while the list puts it at 220.
    spot(QStringLiteral("DL1A"), QStringLiteral("14010"), QStringLiteral("DL"), QStringLiteral("12:00:04"));
    spot(QStringLiteral("JA1B"), QStringLiteral("14020"), QStringLiteral("JA"), QStringLiteral("12:00:03"));
    spot(QStringLiteral("VK2C"), QStringLiteral("14030"), QStringLiteral("VK"), QStringLiteral("12:00:02"),
         QStringLiteral("CW 12 DB 20 WPM"));
    spot(QStringLiteral("ZS6D"), QStringLiteral("14040"), QStringLiteral("ZS"), QStringLiteral("12:00:01"),
         QStringLiteral("CW 25 DB 20 WPM"));
    auto* w = ui::form<DXDisp20>();
    w->Descend->setValue(1);
    w->Command1_Click();
    // Newest first, a plain list from 220 down.
    EXPECT_EQ(captions(w), (QStringList{"DL1A", "JA1B", "VK2C", "ZS6D"}));
    EXPECT_EQ(rows(w)[0].top, 220);
    EXPECT_EQ(rows(w)[3].top, 220 + 3 * 175);

    // The window's caption asks for at least 20, so VK2C with 12 goes and ZS6D with 25 stays. DL1A
    // and JA1B have no comment to read a level from, and a missing level does not remove a spot.
    w->TwentyDB->setValue(1);
    w->Command1_Click();
    EXPECT_EQ(captions(w), (QStringList{"DL1A", "JA1B", "ZS6D"}));
    w->TwentyDB->setValue(0);

    // With DupeEachBand at 0 a contact on any band makes the station unneeded, so DL1A and JA1B
    // both go. At -1 only this band counts, and JA1B, logged on 40 m, is wanted again. VK2C stays
    // in both cases although its multiplier is worked: the call itself has not been logged.
    const struct
    {
        int16_t dupeEachBand;
        const char* shown;
    } needed[] = {{0, "VK2C ZS6D"}, {-1, "JA1B VK2C ZS6D"}};
    w->MOnly->setValue(1);
    for (const auto& c : needed) {
        DupeEachBand = c.dupeEachBand;
        w->Command1_Click();
        EXPECT_EQ(captions(w).join(u' '), QLatin1String(c.shown));
    }
    w->MOnly->setValue(0);

    // Alpha ticks Descending and sorts by the entity captions; in the 20 m
    // window Descending cannot be unticked while Alpha is.
    w->Descend->setValue(0);
    // Setting the box rebuilds the list through its own handler, so no refresh click follows here
    // as it does for the boxes above.
    w->Alpha->setValue(1);
    EXPECT_EQ(w->Descend->Value(), 1);
    EXPECT_EQ(captions(w), (QStringList{"DL1A", "JA1B", "VK2C", "ZS6D"}));
    w->Descend->setValue(0);
    EXPECT_EQ(w->Descend->Value(), 1);
}

TEST_F(BandWindowTest, AlphaInTheTenMetreWindowAndPaging)
{
    // Fifty spots are five more than the 45 rows. All frequencies have five digits, so their order
    // as text is also their order as numbers, and the call numbers can be read as positions in the
    // query.
    for (int i = 0; i < 50; ++i)
        spot(QStringLiteral("C%1").arg(i, 2, 10, QLatin1Char('0')), QString::number(28000 + i * 10),
             i % 2 ? QStringLiteral("JA") : QStringLiteral("DL"));
    auto* w = ui::form<DXDisp10>();
    EXPECT_EQ(captions(w).size(), 45);
    EXPECT_EQ(captions(w).front(), QStringLiteral("C00"));
    EXPECT_EQ(captions(w).back(), QStringLiteral("C44"));
    w->Command3_Click();
    EXPECT_EQ(PageStart, 45);
    // The second page repeats one row: it opens with C44, the last call of the first page, and has
    // six rows instead of five.
    EXPECT_EQ(captions(w), (QStringList{"C44", "C45", "C46", "C47", "C48", "C49"}));
    // The first click goes back from 45 to 0. The second finds nothing to go back to and must not
    // make the start negative.
    w->Command4_Click();
    w->Command4_Click();
    EXPECT_EQ(PageStart, 0);
    // 32760 + 45 would be 32805, beyond the largest 16-bit value. The start stops at 32767 instead
    // of wrapping round to a negative page.
    PageStart = 32760;
    w->Command3_Click();
    EXPECT_EQ(PageStart, 32767);

    w->Alpha->setValue(1);
    const QStringList sorted = captions(w);
    QStringList entities;
    for (const auto& r : rows(w))
        entities << r.entity;
    QStringList ascending = entities;
    std::sort(ascending.begin(), ascending.end());
    // Only the entities are compared, because the calls within one entity have no promised order
    // after the sort.
    EXPECT_EQ(entities, ascending);
    // The 10 m window lets Descending go while Alpha stays ticked.
    w->Descend->setValue(0);
    EXPECT_EQ(w->Descend->Value(), 0);
}

TEST_F(BandWindowTest, PrefixKeysAfterALookUpPass)
{
    // The look-up zeroes ALLPrefixCB at every pass; the loaded flag decides.
    ALLPrefixCB = 0;
    ALLPrefixCopy = -1;
    // The list holds the prefix key K1 and not the entity K. K1AB is therefore worked and black
    // while K2CD is still needed and red. If the window used the stored entity instead, both spots
    // would look for K, miss it and be red.
    WorkedMults = QStringLiteral("@K1^");
    spot(QStringLiteral("K1AB"), QStringLiteral("14010"), QStringLiteral("K"));
    spot(QStringLiteral("K2CD"), QStringLiteral("14020"), QStringLiteral("K"));
    auto* w = ui::form<DXDisp20>();
    const auto seen = rows(w);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].colour, bandpainter::Black);
    EXPECT_EQ(seen[1].colour, bandpainter::Red);
}

TEST_F(BandWindowTest, TextPreFiltersAndDateFloors)
{
    // Each rejected row tests one of the two filters. "7005.0" lies between "10100" and "9000" as
    // text but is not in 10100 to 10150 as a number. "9001.2" already fails the text limit.
    // "18100.0" sorts between "1800" and "2000", and "28500.0" between "24890" and "30000", so
    // these two also fall to the numeric check.
    const struct
    {
        Band band;
        const char* freq;
        bool shown;
    } cases[] = {
        {Band::B30, "10120.5", true}, {Band::B30, "7005.0", false}, {Band::B30, "9001.2", false},
        {Band::B160, "18100.0", false}, {Band::B12, "28500.0", false}, {Band::B12, "24900", true},
    };
    int i = 0;
    for (const auto& c : cases)
        spot(QStringLiteral("T%1X").arg(i++), QLatin1String(c.freq), QStringLiteral("DL"));
    // A spot from 1985 is later than the 20 m floor year of 1980. The other records checked above
    // have 2000 as their floor and would leave it out.
    spot(QStringLiteral("OLD20"), QStringLiteral("14100"), QStringLiteral("DL"), QStringLiteral("12:00:00"), {}, false,
         false, QDate(1985, 6, 1));
    // Rows are looked up by frequency because it is the value under test. It is trimmed first,
    // since not every window trims what it shows.
    auto listed = [&](BandWindow* w, const QString& freq) {
        for (const auto& r : rows(w))
            if (r.freq.trimmed() == freq)
                return true;
        return false;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.freq);
        BandWindow* w = c.band == Band::B30 ? static_cast<BandWindow*>(ui::form<DXDisp30>())
                        : c.band == Band::B160 ? static_cast<BandWindow*>(ui::form<DXDisp160>())
                                               : static_cast<BandWindow*>(ui::form<DXDisp12>());
        EXPECT_EQ(listed(w, QLatin1String(c.freq)), c.shown);
    }
    EXPECT_TRUE(listed(ui::form<DXDisp20>(), QStringLiteral("14100")));
}

TEST_F(BandWindowTest, CallAndFrequencyCaptionsTrimmedOrAsStored)
{
    spot(QStringLiteral(" K1AB "), QStringLiteral("7010.0 "), QStringLiteral("K"));
    spot(QStringLiteral(" K2CD "), QStringLiteral("14010.0 "), QStringLiteral("K"));
    spot(QStringLiteral(" K3EF "), QStringLiteral("28010.0 "), QStringLiteral("K"));
    // The windows are created while this table is filled, so the three spots have to be stored
    // above it.
    const struct
    {
        BandWindow* w;
        const char *call, *freq;
    } cases[] = {
        {ui::form<DXDisp40>(), " K1AB ", "7010.0 "}, // the call as stored, the frequency as stored
        {ui::form<DXDisp20>(), "K2CD", "14010.0"},   // both trimmed
        {ui::form<DXDisp10>(), " K3EF ", "28010.0"}, // the call as stored, the frequency trimmed
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.call);
        const auto seen = rows(c.w);
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].caption, QLatin1String(c.call));
        EXPECT_EQ(seen[0].freq, QLatin1String(c.freq));
    }
}

TEST_F(BandWindowTest, TheEntryScreensPassStillPaintsTheTopBand)
{
    spot(QStringLiteral("K1AB"), QStringLiteral("1830"), QStringLiteral("K"), QStringLiteral("12:00:00"),
         QStringLiteral("CQ"));
    MultiUserLog = -1;
    auto* w = ui::form<DXDisp160>();
    w->Show();
    // A left-over value is planted in the shared label record. Without it, the check at the end
    // could not tell a cleared entry from one never used.
    SpotLabelInfo.time[1] = QStringLiteral("stale");
    w->Command1_Click(); // asks for a refresh: the entry screen's pass
    // The request has already been served when the click returns. The comment and time then lie in
    // the window's own arrays, and the shared record has been emptied behind them.
    EXPECT_EQ(SpotRefreshRequest, 0);
    EXPECT_EQ(captions(w), (QStringList{"K1AB"}));
    EXPECT_EQ(w->SpotComments[1], QStringLiteral("CQ"));
    EXPECT_EQ(w->SpotTimes[1], QStringLiteral("12:00:00"));
    EXPECT_TRUE(SpotLabelInfo.time[1].isEmpty());
}

// The caption carries the skimmer mark "#", but the entry field must receive the bare call. Both
// halves use the same spot: first with the rig window hidden, where nothing may be entered, then
// with it shown.
TEST_F(BandWindowTest, ALeftClickTunesTheRigAndHandsOverTheCall)
{
    spot(QStringLiteral("DL1ABC"), QStringLiteral("14010"), QStringLiteral("DL"), QStringLiteral("12:00:00"), {},
         false, true);
    ShuttingDown = -1;
    auto* entry = ui::form<InpScreen>();
    RIGform* rig = ui::form<RIGform>();
    ShuttingDown = 0;
    auto* w = ui::form<DXDisp20>();
    ASSERT_EQ(w->CLabel[1]->text(), QStringLiteral("#DL1ABC"));

    // Without the rig window only the message shows.
    dialogs.answer(ui::vbOK);
    w->CLabel_MouseDown(1, 1);
    EXPECT_EQ(dialogs.prompts(), QStringList{QStringLiteral("The rig is not displayed")});
    EXPECT_TRUE(entry->ECall->text().isEmpty());

    rig->show();
    // The offset needs both the keyer ticked and "RY" as the digital mode. Then LSB and RTTY tune
    // one kilohertz above the spot (14010 to 14011) and USB one below (14009), while CW stays on
    // it. The last two rows each remove one condition and get no offset. The blank in " LSB" shows
    // that the mode caption is trimmed before it is compared.
    const struct
    {
        int keyer;
        const char *digital, *mode, *tuned;
    } cases[] = {
        {1, "RY", " LSB", "14011.00"}, {1, "RY", "RTTY", "14011.00"}, {1, "RY", "USB", "14009.00"},
        {1, "RY", "CW", "14010.00"},   {0, "RY", "LSB", "14010.00"},  {1, "PK", "LSB", "14010.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        main->RttyKeyer->setValue(c.keyer);
        main->DigiMode->setText(QLatin1String(c.digital));
        rig->Mode->setCaption(QLatin1String(c.mode));
        // The field is overwritten before each press, or a press that entered nothing would pass
        // on the call left by the case before.
        entry->ECall->setText(QStringLiteral("OLD"));
        w->LLabel_MouseDown(1, 1);
        EXPECT_EQ(rig->FreqDisp->text().trimmed(), QLatin1String(c.tuned));
        EXPECT_EQ(entry->ECall->text(), QStringLiteral("DL1ABC"));
        EXPECT_EQ(FieldInFocus, 1);
    }
}

TEST_F(BandWindowTest, TheRigChartKeepsItsSpotsWithTheirCallsAndAClickedFt8SpotSelectsTheDataMode)
{
    spot(QStringLiteral("DL1FT"), QStringLiteral("14074.0"), QStringLiteral("DL"), QStringLiteral("12:00:00"),
         QStringLiteral("FT8 -10 dB"));
    spot(QStringLiteral("K1DIAL"), QStringLiteral("14030.0"), QStringLiteral("K"), QStringLiteral("12:01:00"),
         QStringLiteral("CW 22 dB"));
    DisplaySchemeActive = 1;
    RIGform* rig = rigOn20Metres();
    // The markers of the chart, by the call their tool tip names.
    auto markerOf = [rig](const QString& call) -> ui::Label* {
        // The chart has 46 markers numbered from 1, one more than the band window has rows. Hidden
        // ones are skipped because they can still carry the tool tip of an earlier spot.
        for (size_t i = 1; i <= 46; ++i)
            if (!rig->gh[i]->isHidden() && rig->gh[i]->toolTip().contains(call))
                return rig->gh[i];
        return nullptr;
    };
    auto shown = [rig] {
        int n = 0;
        for (size_t i = 1; i <= 46; ++i)
            n += rig->gh[i]->isHidden() ? 0 : 1;
        return n;
    };
    QTest::mouseClick(rig->Command45, Qt::LeftButton);
    ASSERT_EQ(shown(), 2);
    ui::Label* ft8 = markerOf(QStringLiteral("DL1FT"));
    ui::Label* atDial = markerOf(QStringLiteral("K1DIAL"));
    ASSERT_TRUE(ft8 && atDial);
    EXPECT_TRUE(ft8->accessibleName().contains(QStringLiteral("DL1FT")));
    // The spot under the dial's marker is drawn over it.
    rig->Label5->move(atDial->x(), rig->Label5->y());
    const QPoint middle = atDial->geometry().center();
    // childAt returns the topmost widget at a point. Getting the spot's marker here means that it
    // is both visible and clickable where the dial's marker overlaps it.
    EXPECT_EQ(atDial->parentWidget()->childAt(middle), atDial);

    // A press on the FT8 marker tunes there in the rig's data mode (USB on a
    // rig without one, as this one is); the chart keeps its markers.
    RigCallRecording = true;
    rig->SentCommands.clear();
    QTest::mousePress(ft8, Qt::LeftButton, {}, QPoint(0, 2));
    EXPECT_EQ(rig->FreqDisp->text(), QStringLiteral("14074.00"));
    EXPECT_TRUE(rig->SentCommands.contains(QStringLiteral("XUSB"))) << rig->SentCommands.join(u' ').toStdString();
    EXPECT_FALSE(rig->SentCommands.contains(QStringLiteral("XRTTY")));
    EXPECT_EQ(rig->Mode->Caption().trimmed(), QStringLiteral("DATA"));
    EXPECT_EQ(shown(), 2);
    // A new spot refreshes the band window: the chart follows it.
    spot(QStringLiteral("OH2NEW"), QStringLiteral("14080.0"), QStringLiteral("OH"), QStringLiteral("12:02:00"));
    // Storing a spot changes nothing on the screen. The band window has to be rebuilt, and the
    // rebuild passes its spots on to the rig chart.
    ui::form<DXDisp20>()->DisplayDX(QString());
    EXPECT_EQ(shown(), 3);
    EXPECT_TRUE(markerOf(QStringLiteral("OH2NEW")));
    // On another band the chart's markers go.
    rig->FreqDisp->setText(QStringLiteral("7025.00"));
    rig->ChartLines();
    EXPECT_EQ(shown(), 0);
}

// Thirty spots in 26 kHz of 20 m, some 40 pixels of the rig window's band
// chart: on the picture of the window every marker shows a patch of its own
// colour as wide as the marker that no other marker covers, at its
// frequency's place across, and a click there hands over its call. A spot
// alone keeps the whole height.
TEST_F(BandWindowTest, EverySpotOfACrowdedStretchOfTheRigChartCanBeSeenAndClicked)
{
    // The frequencies run from 14010.0 to 14010.0 + 29 * 0.9 = 14036.1. K1ALONE at 14200 is far
    // enough away to have no neighbour.
    for (int i = 0; i < 30; ++i)
        spot(QStringLiteral("DL%1AA").arg(i), QString::number(14010.0 + i * 0.9, 'f', 1), QStringLiteral("DL"));
    spot(QStringLiteral("K1ALONE"), QStringLiteral("14200.0"), QStringLiteral("K"));
    DisplaySchemeActive = 1;
    RIGform* rig = rigOn20Metres();
    QTest::mouseClick(rig->Command45, Qt::LeftButton);
    std::vector<ui::Label*> markers;
    for (size_t i = 1; i <= 46; ++i)
        if (!rig->gh[i]->isHidden())
            markers.push_back(rig->gh[i]);
    ASSERT_EQ(markers.size(), 31u);
    QWidget* chart = markers.front()->parentWidget();
    // The extremes start at the opposite edges so that the first marker replaces both. K1ALONE is
    // left out, as it would stretch the measured width over much of the chart.
    int left = chart->width(), right = 0;
    for (const ui::Label* m : markers)
        if (!m->toolTip().contains(QStringLiteral("K1ALONE"))) {
            left = std::min(left, m->x());
            right = std::max(right, m->geometry().right());
        }
    EXPECT_LE(right - left, 45) << "the stretch is crowded";
    // Their places across are their frequencies' still: the higher further left.
    std::vector<ui::Label*> byFrequency = markers;
    // A marker's text begins with the frequency and ends with the call, with several blanks
    // between. Taking the first and the last section works however many blanks there are.
    auto kHzOf = [](const ui::Label* m) { return m->text().section(u' ', 0, 0).toDouble(); };
    std::sort(byFrequency.begin(), byFrequency.end(), [&](auto* a, auto* b) { return kHzOf(a) < kHzOf(b); });
    // Equal positions are allowed: with 30 spots in about 40 pixels, neighbours can fall on the
    // same pixel. Only a step in the wrong direction is an error.
    for (size_t n = 1; n < byFrequency.size(); ++n)
        EXPECT_LE(byFrequency[n]->x(), byFrequency[n - 1]->x()) << byFrequency[n]->text().toStdString();
    // Each marker's own colour, painted over every other marker's patch.
    for (size_t n = 0; n < markers.size(); ++n)
        rigpanel::markSpot(markers[n], 0x000000, static_cast<int32_t>(0x101010 + n * 0x050301));
    const QImage picture = chart->grab().toImage();
    for (ui::Label* m : markers) {
        SCOPED_TRACE(m->toolTip().toStdString());
        const QColor own = m->palette().color(QPalette::Window);
        // A row across the whole marker shows its colour alone.
        QPoint seen(-1, -1);
        for (int y = m->geometry().top(); y <= m->geometry().bottom() && seen.x() < 0; ++y) {
            bool whole = true;
            // Two conditions must hold for each pixel: the marker is the widget that would receive
            // a click there, and its colour is what the picture shows. Either alone could pass
            // while another marker hides it or takes its clicks.
            for (int x = m->geometry().left(); x <= m->geometry().right(); ++x)
                whole = whole && chart->childAt(x, y) == m && picture.pixelColor(x, y) == own;
            if (whole)
                seen = QPoint(m->geometry().center().x(), y);
        }
        ASSERT_GE(seen.x(), 0) << "no whole row of its own on the picture";
        const QString call = m->text().section(u' ', -1);
        // The row was found in the chart's coordinates, while the press needs the marker's own,
        // hence the conversion. Clicking at exactly this visible spot links what the user sees
        // with the call entered.
        QTest::mousePress(m, Qt::LeftButton, {}, m->mapFrom(chart, seen));
        EXPECT_EQ(ui::form<InpScreen>()->ECall->text(), call);
        if (call == QLatin1String("K1ALONE")) {
            EXPECT_EQ(m->height(), ui::toPixels(270));
        }
    }
}

TEST_F(BandWindowTest, TheLowestLabelsOfA40MetreBandFullOfSpotsStayAboveTheOptionBoxes)
{
    // The CW end of 40 m crowded with spots, as in a contest.
    for (int i = 0; i < 20; ++i)
        spot(QStringLiteral("DL%1AA").arg(i), QString::number(7000.2 + i * 1.7, 'f', 1), QStringLiteral("DL"));
    auto* w = ui::form<DXDisp40>();
    w->show();
    w->resize(w->width(), ui::toPixels(9735));
    // The resize has to be processed before the rebuild, or the rows could be placed for the old
    // height.
    QCoreApplication::processEvents();
    w->DisplayDX(QString());
    int lowest = 0;
    for (size_t i = 1; i <= 45; ++i)
        if (!w->CLabel[i]->isHidden())
            lowest = std::max({lowest, w->CLabel[i]->geometry().bottom(), w->LLabel[i]->geometry().bottom()});
    // With no visible label the lowest edge would stay 0 and each comparison below would pass
    // without testing anything.
    ASSERT_GT(lowest, 0);
    for (QWidget* box : std::initializer_list<QWidget*>{w->TwentyDB, w->NoK, w->AutoRef, w->Alpha, w->MOnly, w->Descend})
        EXPECT_LT(lowest, box->geometry().top()) << box->objectName().toStdString();
    // Every button still lies inside the window.
    EXPECT_LE(w->Command1->geometry().bottom(), w->height());
}

TEST_F(BandWindowTest, TheLastDeletedStripBringsTheSpotBack)
{
    ShuttingDown = -1;
    auto* entry = ui::form<InpScreen>();
    RIGform* rig = ui::form<RIGform>();
    ShuttingDown = 0;
    auto* last = ui::form<LastDel>();
    // The label is given with the skimmer mark, as a deleted skimmer spot would leave it. The mark
    // must not reach the entry field.
    last->Label1->setText(QStringLiteral("#DL1ABC"));
    last->Label2->setText(QStringLiteral("14010.0"));

    // With the rig window closed the entry is still filled; the rig is not tuned.
    entry->ECall->setText(QStringLiteral("OLD"));
    const QString dialBefore = rig->FreqDisp->text();
    last->Label1_Click();
    EXPECT_EQ(entry->ECall->text(), QStringLiteral("DL1ABC"));
    EXPECT_EQ(rig->FreqDisp->text(), dialBefore);

    // A click on the frequency does the same; with the rig open it is tuned.
    rig->show();
    entry->ECall->setText(QStringLiteral("OLD"));
    last->Label2_Click();
    EXPECT_EQ(entry->ECall->text(), QStringLiteral("DL1ABC"));
    EXPECT_EQ(rig->FreqDisp->text().trimmed().toDouble(), 14010.0);
    // The strip stays open after use, so the same spot can be called up again.
    EXPECT_TRUE(ui::isLoaded<LastDel>());
}

TEST_F(BandWindowTest, ARightClickDeletesThatSpotAfterAsking)
{
    // The same call is stored on two bands. Deleting it from the 20 m window must go by frequency
    // too, or the 40 m spot would disappear with it.
    spot(QStringLiteral("DL1ABC"), QStringLiteral("14010"), QStringLiteral("DL"));
    spot(QStringLiteral("DL1ABC"), QStringLiteral("7010"), QStringLiteral("DL"));
    spot(QStringLiteral("JA1B"), QStringLiteral("14020"), QStringLiteral("JA"));
    auto* w = ui::form<DXDisp20>();
    ASSERT_EQ(captions(w), (QStringList{"DL1ABC", "JA1B"}));
    PromptSpotDelete = -1;
    dialogs.answer(ui::vbNo);
    // The second argument is the mouse button. Button 2 on the call and button 4 on the frequency
    // both ask for deletion, and a No leaves the table, the list and the last-deleted strip
    // untouched.
    w->CLabel_MouseDown(1, 2);
    EXPECT_FALSE(ui::isLoaded<LastDel>());
    EXPECT_EQ(captions(w), (QStringList{"DL1ABC", "JA1B"}));

    dialogs.answer(ui::vbYes);
    w->LLabel_MouseDown(1, 4);
    EXPECT_EQ(dialogs.prompts().last(), QStringLiteral("Do you want to delete DL1ABC"));
    ASSERT_TRUE(ui::isLoaded<LastDel>());
    EXPECT_EQ(ui::form<LastDel>()->Label1->text(), QStringLiteral("DL1ABC"));
    EXPECT_EQ(ui::form<LastDel>()->Label2->text(), QStringLiteral("14010"));
    EXPECT_EQ(captions(w), (QStringList{"JA1B"}));
    // The 40 m window is created only now, so it reads the table as the deletion left it.
    EXPECT_EQ(captions(ui::form<DXDisp40>()), (QStringList{"DL1ABC"}));
}

TEST_F(BandWindowTest, ControlsSpeakTheirNamesAndTheLevelBoxTakesItsLevel)
{
    auto* w = ui::form<DXDisp10>();
    SpeechOn = kTrue;
    // With speech on, button 2 makes a control say its name and state instead of acting. The
    // Descending box still has the value 1 after its press, which shows that speaking does not
    // toggle it.
    const struct
    {
        std::function<void()> press;
        const char* spoken;
    } cases[] = {
        {[w] { w->Command_MouseDown(3, 2); }, "Page Left"},
        {[w] { w->Command_MouseDown(1, 2); }, "Refresh"},
        {[w] { w->Descend->setValue(1); w->Descend_MouseDown(2); }, "Descending on"},
        {[w] { w->MOnly_MouseDown(2); }, "Needed Only off"},
    };
    for (const auto& c : cases) {
        c.press();
        EXPECT_EQ(ui::form<TTSSetup>()->SPKBX->text(), QLatin1String(c.spoken));
    }
    EXPECT_EQ(w->Descend->Value(), 1);
    SpeechOn = kFalse;

    // With speech off, the same button on the level box asks for a new level and writes it into
    // the caption, where the filter later reads it. The tick is not changed. Cancelling leaves the
    // number out altogether, giving " DB Min".
    dialogs.answerText(QStringLiteral("15"));
    w->TwentyDB_MouseDown(2);
    EXPECT_EQ(w->TwentyDB->text(), QStringLiteral("15 DB Min"));
    EXPECT_EQ(w->TwentyDB->Value(), 0);
    dialogs.cancel();
    w->TwentyDB_MouseDown(2);
    EXPECT_EQ(w->TwentyDB->text(), QStringLiteral(" DB Min"));

    dialogs.answer(ui::vbOK);
    w->Command5_Click();
    EXPECT_EQ(dialogs.prompts().last(), BandWindow::legendText());
    EXPECT_EQ(BandWindow::legendText().count(u'\n'), 13);
}

TEST_F(BandWindowTest, TheTopBandWindowMarksItselfOpenOnlyWhileShownAndRunning)
{
    // For the 160 m window activation alone is not enough: it must have been shown and the program
    // must not be closing. The 10 m window further down is marked open by activation without Show.
    // Closing a window clears its mark again.
    auto* w160 = ui::form<DXDisp160>();
    w160->activate();
    EXPECT_EQ(bandWindowOpen(Band::B160), 0);
    w160->Show();
    ProgramClosing = kTrue;
    w160->activate();
    EXPECT_EQ(bandWindowOpen(Band::B160), 0);
    ProgramClosing = kFalse;
    w160->activate();
    EXPECT_NE(bandWindowOpen(Band::B160), 0);
    auto* w10 = ui::form<DXDisp10>();
    w10->activate();
    EXPECT_NE(bandWindowOpen(Band::B10), 0);
    w10->Command2_Click();
    EXPECT_FALSE(ui::isLoaded<DXDisp10>());
    EXPECT_EQ(bandWindowOpen(Band::B10), 0);
}

// ---- deleting a spot ----

class RecordingDelete : public spotwindow::DeleteHost
{
public:
    // The clock stands still at noon, 12 * 3600 seconds, so nothing in these tests depends on the
    // time of day.
    double secondsOfDay() override { return 43200; }
    // Returns at once and records the pause. When the pause numbered releaseAfter is reached, it
    // rolls back the blocking transaction, so the lock ends after an exact number of attempts and
    // not after some time. Pauses count from 1, so the default 0 never releases it.
    void pause(double seconds) override
    {
        steps << QStringLiteral("pause %1").arg(seconds);
        if (++pauses == releaseAfter && blocker)
            blocker->Rollback();
    }
    void doEvents() override {}
    void showWait(const QString& caption) override { steps << QStringLiteral("wait ") + caption; }
    void closeWait() override { steps << QStringLiteral("close wait"); }
    void message(const QString& text) override { steps << QStringLiteral("message ") + text.left(30); }
    void showLastDeleted() override { steps << QStringLiteral("last deleted"); }
    void rebuild() override { steps << QStringLiteral("rebuild"); }
    QStringList steps;
    int pauses = 0;
    int releaseAfter = 0;
    // Not owned: the test keeps the connection in a local variable, which must outlive the call to
    // deleteSpot.
    platform::Database* blocker = nullptr;
};

class SpotDeleteTest : public qvktest::ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        logdb::createSpotDatabase(path(QStringLiteral("DXSPOT.MDB")));
        platform::Database db(QStringLiteral("DXSPOT.MDB"));
        // Two rows agree in call and time and differ only in frequency, so a deletion that ignored
        // the frequency would remove both.
        for (const char* f : {"7010.0", "14010.0"})
            db.execute(QStringLiteral("INSERT INTO DXspot (Call, Freq, STime) VALUES (?, ?, ?)"),
                       {QStringLiteral("DL1A"), QLatin1String(f), QStringLiteral("12:00:00")});
        // The timeout is a default shared by all connections opened later. It is kept low so that
        // each attempt on a locked file fails quickly, and TearDown puts the saved value back for
        // the tests that follow.
        previousTimeout_ = platform::Database::defaultBusyTimeout();
        platform::Database::setDefaultBusyTimeout(20);
    }
    void TearDown() override
    {
        platform::Database::setDefaultBusyTimeout(previousTimeout_);
        ProgramFolderTest::TearDown();
    }
    // Reads through a fresh connection, so it sees what was really committed. The order is by
    // text: "14010.0" comes before "7010.0".
    QStringList frequencies()
    {
        QStringList out;
        platform::Database db(QStringLiteral("DXSPOT.MDB"));
        db.forEachRow(QStringLiteral("SELECT Freq FROM DXspot ORDER BY Freq"), {},
                      [&out](const QVariantList& v) { out << v[0].toString(); });
        return out;
    }
    spotwindow::DeleteRequest request{QStringLiteral("DXSPOT.MDB"), QStringLiteral("DL1A"), QStringLiteral("14010.0"),
                                      QStringLiteral("12:00:00")};
    int previousTimeout_ = 0;
};

TEST_F(SpotDeleteTest, TheSpotOfThisBandGoesAndTheOtherBandsSpotStays)
{
    RecordingDelete host;
    // The page start is set to a later page so that its return to 0 after the deletion can be
    // seen. The rows move up when a spot goes, and the old page might no longer exist.
    PageStart = 45;
    EXPECT_TRUE(spotwindow::deleteSpot(host, request));
    EXPECT_EQ(frequencies(), (QStringList{"7010.0"}));
    EXPECT_EQ(host.steps, (QStringList{"last deleted", "rebuild"}));
    EXPECT_EQ(PageStart, 0);
    EXPECT_NE(SpotRefreshRequest, 0);
    // Nothing left of that call on that frequency: nothing deleted, no rebuild.
    RecordingDelete again;
    EXPECT_FALSE(spotwindow::deleteSpot(again, request));
    // The call is handed to the last-deleted strip before the table is touched, so this step
    // appears even when no row matches. The missing "rebuild" is what tells the two outcomes
    // apart.
    EXPECT_EQ(again.steps, (QStringList{"last deleted"}));
}

TEST_F(SpotDeleteTest, ALockHeldForThreeAttemptsShowsTheWaitWindowThenDeletes)
{
    platform::Database blocker(QStringLiteral("DXSPOT.MDB"));
    // The open transaction keeps the file locked against the deletion, which works through another
    // connection.
    blocker.BeginTrans();
    RecordingDelete host;
    host.blocker = &blocker;
    host.releaseAfter = 3;
    EXPECT_TRUE(spotwindow::deleteSpot(host, request));
    // Each attempt starts with "last deleted", and a failure is followed by a pause of 0.2. The
    // third pause releases the lock, but the wait window is already due after three failures and
    // appears before the fourth attempt. That attempt succeeds, and the wait window is closed
    // before the list is rebuilt.
    EXPECT_EQ(host.steps, (QStringList{"last deleted", "pause 0.2", "last deleted", "pause 0.2", "last deleted",
                                       "pause 0.2", "wait Rec Locked Please Wait", "last deleted", "close wait",
                                       "rebuild"}));
    EXPECT_EQ(frequencies(), (QStringList{"7010.0"}));
}

TEST_F(SpotDeleteTest, FiveLockFailuresGiveUpAndClearTheSaveFlag)
{
    platform::Database blocker(QStringLiteral("DXSPOT.MDB"));
    blocker.BeginTrans();
    // No blocker is given to the host, so its pauses never free the lock and all five attempts
    // fail.
    RecordingDelete host;
    SaveInProgress = -1;
    EXPECT_FALSE(spotwindow::deleteSpot(host, request));
    EXPECT_EQ(host.steps.count(QStringLiteral("last deleted")), 5);
    EXPECT_EQ(host.steps.last(), QStringLiteral("close wait"));
    EXPECT_TRUE(host.steps.contains(QStringLiteral("message ") + spotwindow::LockUnresolved.left(30)));
    // The save flag was set before the call and must be cleared on this way out too, otherwise the
    // program would go on believing that a save is running.
    EXPECT_EQ(SaveInProgress, 0);
    blocker.Rollback();
    EXPECT_EQ(frequencies().size(), 2);
}

// ---- the outside programs ----

class RecordingDesktop : public spotwindow::SpotLogHost
{
public:
    bool activateTask(qint64 id) override
    {
        steps << QStringLiteral("activate %1").arg(id);
        return activates;
    }
    bool typeKeys(const QString& keys) override
    {
        steps << keys;
        return true;
    }
    void pause(double seconds) override { steps << QStringLiteral("pause %1").arg(seconds); }
    void doEvents() override {}
    bool fromSpotLog() override { return fromLog; }
    // The text is cut to 24 characters, exactly the length of "Telnet session not found". A
    // different message would show its first 24 characters in the step list.
    void message(const QString& text) override { steps << QStringLiteral("message ") + text.left(24); }
    // Blinks are counted apart from the steps, so the step list shows only the lines stored and
    // the keys sent.
    void toggleImportLabel() override { ++blinks; }
    void hideImportLabel() override { steps << QStringLiteral("hide label"); }
    void storeLine(const QString& line) override { steps << QStringLiteral("store ") + line; }
    void focusPageButton() override { steps << QStringLiteral("focus"); }
    QStringList steps;
    bool activates = true;
    bool fromLog = true;
    int blinks = 0;
};

class OutsideProgramTest : public qvktest::ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        lookuptest::makeFixturePrefixDb(path(QStringLiteral("PREFIX.MDB")));
    }
};

TEST_F(OutsideProgramTest, SpotLogImportAndTelnetKeys)
{
    writeFile(QStringLiteral("SPOT.LOG"), "DX de A: 14025.0 DL1A\r\nDX de B: 7010.0 JA1B\r\n");
    writeFile(QStringLiteral("TELNET.CMD"), "sh/dx{ENTER}\r\n%fx\r\n");
    // Without a telnet task the user gets a message, but the log is still imported. Two lines in
    // the file give two stores and two blinks.
    TelnetTaskId = 0;
    RecordingDesktop first;
    spotwindow::importSpotLog(first, true);
    EXPECT_EQ(first.steps, (QStringList{"message Telnet session not found", "store DX de A: 14025.0 DL1A",
                                        "store DX de B: 7010.0 JA1B", "hide label"}));
    EXPECT_EQ(first.blinks, 2);
    EXPECT_NE(SpotLogImported, 0);
    // Once imported, only the message again; a new request imports and types.
    RecordingDesktop second;
    spotwindow::importSpotLog(second, false);
    EXPECT_TRUE(second.steps.isEmpty());
    SpotLogImported = 0;
    TelnetTaskId = 4711;
    RecordingDesktop third;
    spotwindow::importSpotLog(third, true);
    // The first three steps are the two stored lines and the hidden label, with no message this
    // time because a task is known. Each line of TELNET.CMD is then typed as it stands, followed
    // by a pause, and the focus goes back to the window at the end.
    EXPECT_EQ(third.steps.mid(3), (QStringList{"activate 4711", "sh/dx{ENTER}", "pause 0.2", "%fx", "pause 0.2",
                                               "focus"}));
    // A telnet program that is gone gets no keys and is forgotten.
    SpotLogImported = 0;
    RecordingDesktop gone;
    gone.activates = false;
    spotwindow::importSpotLog(gone, true);
    EXPECT_EQ(gone.steps.last(), QStringLiteral("activate 4711"));
    // The failed activation resets the task number, so later requests do not try to reach a
    // program that has ended.
    EXPECT_EQ(TelnetTaskId, 0);
}

TEST_F(OutsideProgramTest, PropagationKeysWithTheNameEscaped)
{
    // A country name with key-notation characters in it.
    {
        platform::Database db(QStringLiteral("PREFIX.MDB"));
        db.execute(QStringLiteral("UPDATE Country SET Name = ? WHERE Prefix = ?"),
                   {QStringLiteral("Fed. Rep. (Germany) +^%~{x}[y]"), QStringLiteral("DL")});
    }
    // The prefix table may already be held in memory with the old name. Without clearing it, the
    // look-up would type the name from before the update.
    prefix::PrefixTable::clearCache();
    PropTaskId = 99;
    RecordingDesktop host;
    spotwindow::propagationLookup(host, QStringLiteral(" #DL1ABC "));
    // Every character with a meaning in key notation is wrapped in braces, the braces themselves
    // included: "(" becomes "{(}" and "{" becomes "{{}". An unescaped "%" or "+" would be sent as
    // a modifier for the next key. The blanks and the "#" around the call are removed before the
    // look-up.
    EXPECT_EQ(host.steps, (QStringList{"activate 99", "pause 0.2", "C", "%{P}", "pause 0.2", "{ENTER}", "{ENTER}",
                                       "Fed. Rep. {(}Germany{)} {+}{^}{%}{~}{{}x{}}{[}y{]}", "{F9}", "pause 1",
                                       "S"}));
    const struct
    {
        qint64 task;
        const char* call;
    } nothing[] = {{0, "DL1ABC"}, {99, "QQQ"}};
    // Nothing at all is sent when no propagation program is known or when the call has no country.
    // Even the activation is left out, so the other program does not come to the front for no
    // purpose.
    for (const auto& c : nothing) {
        RecordingDesktop quiet;
        PropTaskId = c.task;
        spotwindow::propagationLookup(quiet, QLatin1String(c.call));
        EXPECT_TRUE(quiet.steps.isEmpty()) << c.call;
    }
}

// ---- headings ----

class RecordingBeam : public spotwindow::BeamHost
{
public:
    // The brackets make a leading blank and an empty text visible in the step list, as in
    // "bearing[]".
    void setBearing(const QString& text) override { steps << QStringLiteral("bearing[") + text + u']'; }
    void clearLastBearing() override { steps << QStringLiteral("clear last"); }
    void sendIt() override { steps << QStringLiteral("send"); }
    QStringList steps;
};

TEST(SpotHeading, BearingsBetweenStations)
{
    ui::ScriptedDialogs dialogs;
    // Longitudes are positive to the west. A target due north gives 360 and not 0. One on the same
    // latitude five degrees further west gives 271.61 and not 270, because the great circle sets
    // out slightly north of west. A leading blank is part of every result.
    const struct
    {
        const char *ownLat, *ownLon, *lat, *lon, *heading;
    } cases[] = {
        {"40", "75", "51.5", "0.1", " 50.51"},
        {"51.5", "0.1", "40", "75", " 288.26"},
        {"40", "75", "40", "80", " 271.61"},
        {"40", "75", "60", "75", " 360"},
    };
    for (const auto& c : cases) {
        OwnLatitude = QLatin1String(c.ownLat);
        OwnLongitudeWest = QLatin1String(c.ownLon);
        EXPECT_EQ(spotwindow::calcBearing(QLatin1String(c.lat), QLatin1String(c.lon)), QLatin1String(c.heading));
    }
    EXPECT_TRUE(dialogs.prompts().isEmpty());
    // An own latitude of "0" counts as not set: the user is told and the result is empty, which
    // callers must be ready for.
    OwnLatitude = QStringLiteral("0");
    dialogs.answer(ui::vbOK);
    EXPECT_EQ(spotwindow::calcBearing(QStringLiteral("51.5"), QStringLiteral("0.1")), QString());
    EXPECT_EQ(dialogs.prompts(), QStringList{lookupui::NoOwnPosition});
    EXPECT_EQ(locator::arcCos(1), 0);
    EXPECT_EQ(locator::arcCos(-1), 3.14159265358979);
    // Rounding can push a cosine slightly above 1, where the standard function would return a
    // value that is not a number. This one returns 0, the angle for two stations at the same
    // place.
    EXPECT_EQ(locator::arcCos(1.0000001), 0);
}

TEST_F(OutsideProgramTest, TheAntennaTurnsToTheLongestPrefix)
{
    OwnLatitude = QStringLiteral("40");
    OwnLongitudeWest = QStringLiteral("75");
    RecordingBeam found;
    spotwindow::findPre(found, QStringLiteral("DL1ABC"));
    // The size is asserted first because the next two lines index the list.
    ASSERT_EQ(found.steps.size(), 2);
    EXPECT_TRUE(found.steps[0].startsWith(QStringLiteral("bearing[ ")));
    EXPECT_EQ(found.steps[1], QStringLiteral("send"));
    // A skimmer spot's label turns the antenna the same way.
    RecordingBeam skimmer;
    spotwindow::findPre(skimmer, QStringLiteral("#DL1ABC"));
    EXPECT_EQ(skimmer.steps, found.steps);
    RecordingBeam none;
    spotwindow::findPre(none, QStringLiteral("QQQ"));
    // A call without a known prefix empties the bearing and forgets the last one, and nothing is
    // sent. The antenna stays where it is.
    EXPECT_EQ(none.steps, (QStringList{"bearing[]", "clear last"}));
}

class ZipCallbook : public platform::CallbookLibrary
{
public:
    int init(const QString&) override { return 1; }
    int exit() override { return 0; }
    int search(const QString& call, QString& answer) override
    {
        answer = call;
        return 1;
    }
    int field(int number, QString& answer) override
    {
        // Only field 101 has content, the city line with a nine-digit ZIP code. The other fields
        // are empty and return the length 0.
        answer = number == 101 ? QStringLiteral("NEWINGTON, CT 06111-2345") : QString();
        return static_cast<int>(answer.size());
    }
};

TEST_F(OutsideProgramTest, TheCallbooksZipCodePlacesACallNoPrefixKnows)
{
    OwnLatitude = QStringLiteral("51.5");
    OwnLongitudeWest = QStringLiteral("0.1");
    // The table is keyed by the five-digit code, while the callbook answers "06111-2345", so only
    // the part before the hyphen can match. The longitude is stored as -72.73 and must change its
    // sign before the bearing is calculated, which is why 72.73 is expected below.
    lookuptest::makeZipDb({{"06111", "NEWINGTON", "CT", "41.69", "-72.73", "860", "HARTFORD", "HART", "5", "Y"}});
    platform::CallbookLibrary::setInstance(std::make_unique<ZipCallbook>());
    CallbookReady = kTrue;
    RecordingBeam zip;
    spotwindow::findPre(zip, QStringLiteral("QQ1ZIP"));
    // West of London, the ZIP table's longitude east positive.
    EXPECT_EQ(zip.steps, (QStringList{QStringLiteral("bearing[") + spotwindow::calcBearing(QStringLiteral("41.69"),
                                                                                             QStringLiteral("72.73")) +
                                          u']',
                                      "send"}));
    // Removing the eight characters of "bearing[" and the closing bracket leaves the number. A
    // value above 270 points north of west, as it should from London to Connecticut; a longitude
    // with the wrong sign would point east.
    EXPECT_GT(zip.steps[0].mid(8).chopped(1).toDouble(), 270);
    // A prefix match wins over the ZIP code.
    RecordingBeam prefixed;
    spotwindow::findPre(prefixed, QStringLiteral("DL1ABC"));
    EXPECT_NE(prefixed.steps, zip.steps);
}

// ---- position files ----

TEST_F(BandWindowTest, PositionFilesOfElevenAndTwelveLines)
{
    writeFile(QStringLiteral("DXDisp15.Pos"), "100\n200\n5000\n0\n21000\n21100\n1\n0\n1\n3000\n0\n");
    writeFile(QStringLiteral("DXDisp17.Pos"), "100\n200\n1\n5000\n0\n18070\n18100\n1\n1\n0\n3000\n0\n");
    auto* w15 = ui::form<DXDisp15>();
    EXPECT_EQ(w15->Text1->text(), QStringLiteral("21000"));
    EXPECT_EQ(w15->AutoRef->Value(), 1);
    EXPECT_EQ(w15->Descend->Value(), 1);
    auto* w17 = ui::form<DXDisp17>();
    EXPECT_EQ(w17->Text1->text(), QStringLiteral("18070"));
    EXPECT_EQ(w17->MOnly->Value(), 1);
    EXPECT_EQ(w17->Descend->Value(), 0);
    // Without a file a band window refreshes by itself.
    EXPECT_EQ(ui::form<DXDisp40>()->AutoRef->Value(), 1);

    // The 17 m window writes its file from 301 twips up, the others above 600.
    for (BandWindow* w : {static_cast<BandWindow*>(w15), static_cast<BandWindow*>(w17)}) {
        w->Show();
        // 450 lies between the two limits, so unloading saves the 17 m window but not the 15 m
        // one. The changed text reveals which file was written: "21100" survives in one and
        // "changed" appears in the other.
        w->setHeight(450);
        w->Text2->setText(QStringLiteral("changed"));
    }
    ui::unload<DXDisp15>();
    ui::unload<DXDisp17>();
    QStringList lines15, lines17;
    posfile::Reader r15(QStringLiteral("DXDisp15.Pos"));
    while (!r15.atEnd())
        lines15 << r15.text();
    posfile::Reader r17(QStringLiteral("DXDisp17.Pos"));
    while (!r17.atEnd())
        lines17 << r17.text();
    EXPECT_EQ(lines15.value(5), QStringLiteral("21100"));
    // The line count is checked before indexing and also shows that the twelve-line layout was
    // written back complete.
    ASSERT_EQ(lines17.size(), 12);
    EXPECT_EQ(lines17[2], QStringLiteral("1"));
    EXPECT_EQ(lines17[6], QStringLiteral("changed"));
    EXPECT_EQ(bandWindowOpen(Band::B17), 0);
}

} // namespace

namespace {

// A spot's frequency with its tenth of a kilohertz shows whole on every band
// map, the 20 m map's five-digit kilohertz as the 40 m map's four; and each
// map widens when the operator drags its edge, its frequencies moving out
// with it.
TEST_F(BandWindowTest, EveryBandMapShowsTheWholeFrequencyAndWidens)
{
    struct Case
    {
        const char* freq;
        BandWindow* (*open)();
    };
    // The return type is spelled out because each lambda returns a different window class. They
    // capture nothing, so they convert to the plain function pointer in Case, and no window is
    // created until its turn comes.
    const Case cases[] = {
        {"14032.1", []() -> BandWindow* { return ui::form<DXDisp20>(); }},
        {"7032.1", []() -> BandWindow* { return ui::form<DXDisp40>(); }},
        {"21032.1", []() -> BandWindow* { return ui::form<DXDisp15>(); }},
        {"28432.1", []() -> BandWindow* { return ui::form<DXDisp10>(); }},
        {"3532.1", []() -> BandWindow* { return ui::form<DXDisp80>(); }},
        {"18072.1", []() -> BandWindow* { return ui::form<DXDisp17>(); }},
    };
    // All six frequencies end in 2 before the decimal point, so every spot gets the call OH2FD.
    // The label is therefore searched by its frequency below.
    for (const Case& c : cases)
        spot(QStringLiteral("OH%1FD").arg(int(conv::Val(QLatin1String(c.freq))) % 10), QLatin1String(c.freq), QStringLiteral("OH"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.freq);
        BandWindow* w = c.open();
        w->show();
        QApplication::processEvents();
        w->Command1_Click();
        QLabel* freq = nullptr;
        for (size_t i = 1; i <= 45; ++i)
            if (!w->LLabel[i]->isHidden() && w->LLabel[i]->text().trimmed() == QLatin1String(c.freq))
                freq = w->LLabel[i];
        ASSERT_NE(freq, nullptr);
        // The label is wide enough for its text: nothing of it is cut off.
        EXPECT_GE(freq->width(), freq->fontMetrics().horizontalAdvance(freq->text())) << freq->width();
        EXPECT_LE(freq->geometry().right(), w->width());
        // The edge dragged 150 pixels out: the window takes the width.
        const int before = w->width();
        // The old position is saved before the resize. The frequency may stay or move outwards,
        // but it may neither move inwards nor end up outside the window.
        const int labelRight = freq->geometry().right();
        w->resize(before + 150, w->height());
        QApplication::processEvents();
        EXPECT_EQ(w->width(), before + 150);
        EXPECT_GE(freq->geometry().right(), labelRight);
        EXPECT_LE(freq->geometry().right(), w->width());
    }
}

} // namespace

namespace {

// The call of a spot on the rig window's band chart is read in the tool tip
// of its marker, whatever colour the marker has (red for a needed
// multiplier): the mouse rests on the marker, the tip opens, and its text
// stands out from its background.
TEST_F(BandWindowTest, TheToolTipOfASpotMarkerOnTheRigChartIsReadable)
{
    spot(QStringLiteral("DL1RED"), QStringLiteral("14032.1"), QStringLiteral("DL"), QStringLiteral("12:00:00"),
         QStringLiteral("CW 22 dB"));
    RIGform* rig = rigOn20Metres();
    QTest::mouseClick(rig->Command45, Qt::LeftButton);
    ui::Label* marker = nullptr;
    for (size_t i = 1; i <= 46; ++i)
        if (!rig->gh[i]->isHidden() && rig->gh[i]->toolTip().contains(QStringLiteral("DL1RED")))
            marker = rig->gh[i];
    ASSERT_NE(marker, nullptr);
    qvktest::bringToFront(rig);
    // The mouse rests on the marker: the desktop asks the marker for its tip
    // (the help event Qt sends when the pointer stays still).
    const QPoint at = marker->rect().center();
    QTest::mouseMove(marker, at);
    // The help event is sent directly because waiting for the desktop's own hover delay would make
    // the test slow and dependent on the real pointer. It carries the point both in the marker's
    // coordinates and on the screen, where the tip is placed.
    QHelpEvent rest(QEvent::ToolTip, at, marker->mapToGlobal(at));
    QApplication::sendEvent(marker, &rest);
    QWidget* tip = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            // Qt shows tool tips in a private top-level widget that has no public header, so it
            // can only be recognised by its class name. It derives from QLabel, which makes the
            // cast further down valid.
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->inherits("QTipLabel") && w->isVisible())
                    tip = w;
            return tip != nullptr;
        },
        5000));
    EXPECT_TRUE(static_cast<QLabel*>(tip)->text().contains(QStringLiteral("DL1RED")));
    // The tip's text stands out from its background.
    EXPECT_GT(qvktest::pixelsStandingOut(tip->grab().toImage()), 20);
    // The tip is a window of its own and would otherwise stay open after this test, where a later
    // search for a tip could find it.
    QToolTip::hideText();
}

} // namespace
