// The entry screen's rules without a window: field clean-up, the call
// field's key mapping, the space advance, the band of an entry and the
// title that says what Enter sends.
#include "entry/EntryRules.h"

#include <array>
#include <gtest/gtest.h>

namespace {

TEST(EntryRulesTest, CallTextLosesBracketsFromTheEndAndTrailingApostrophes)
{
    const struct
    {
        const char* typed;
        const char* kept;
    } cases[] = {
        {"DL1ABC", "DL1ABC"}, {"AB[CD", "AB"}, {"[", ""},        {"AB]", "AB"},
        {"W1AW'", "W1AW"},    {"W1''", "W1"},  {"O'NEIL", "O'NEIL"}, {"K1[X]'", "K1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(entry::cleanCallText(QString::fromLatin1(c.typed)), QLatin1String(c.kept)) << c.typed;
}

// Whole kHz and decimal frequencies (MHz below 1000) from 1800 kHz tune, as
// the dial shows them; a call, a blank or a second point does not.
TEST(EntryRulesTest, NumbersFrom1800KhzAreFrequencies)
{
    const struct
    {
        const char* text;
        const char* tuned; // nullptr: no frequency
    } cases[] = {{"14025", "14025"},      {"1800", "1800"},         {"3500", "3500"},        {"1799", nullptr},
                 {"14025.5", "14025.50"}, {"3.795", "3795.00"},     {"7.0255", "7025.50"},   {"144.3", "144300.00"},
                 {"1.5", nullptr},        {"1799.99", nullptr},     {"1.8", "1800.00"},      {"14.025.5", nullptr},
                 {".", nullptr},          {"DL1ABC", nullptr},      {"", nullptr},           {" 14025", nullptr},
                 {"3.795 ", nullptr},     {"5B4AB", nullptr},       {"4X4.1", nullptr}};
    for (const auto& c : cases) {
        const std::optional<QString> tuned = entry::frequencyEntry(QString::fromLatin1(c.text));
        EXPECT_EQ(tuned.has_value(), c.tuned != nullptr) << c.text;
        if (tuned && c.tuned) {
            EXPECT_EQ(*tuned, QLatin1String(c.tuned)) << c.text;
        }
    }
}

TEST(EntryRulesTest, CallKeyMapping)
{
    struct Case
    {
        int key, shift;
        bool empty, run, sp, autoFill, multiUser;
        const char* spot;
        int expected;
        bool takeSpot;
    };
    const Case cases[] = {
        {13, 1, false, true, false, false, false, "Call", 213, false}, // Shift+Enter
        {13, 3, false, true, false, false, false, "Call", 13, false},  // Shift+Ctrl+Enter stays
        {112, 0, true, true, false, false, false, "Call", 113, false}, // F1 on empty is F2
        {112, 0, false, true, false, false, false, "Call", 112, false},
        {13, 0, true, true, false, false, false, "Call", 113, false},  // RUN: CQ
        {13, 0, true, false, true, false, false, "Call", 115, false},  // S&P: own call
        {13, 0, true, false, true, true, false, "K1ABC", 13, true},    // spotted call taken
        {13, 0, true, false, true, true, true, "K1ABC", 115, false},   // not in a shared log
        {13, 0, true, false, true, true, false, "Call", 115, false},
        {13, 0, true, false, true, true, false, "", 115, false},
        {13, 0, false, false, true, false, false, "Call", 13, false},
    };
    for (const Case& c : cases) {
        entry::CallKeyInput in;
        in.keyCode = c.key;
        in.shift = c.shift;
        in.callEmpty = c.empty;
        in.runMode = c.run;
        in.searchMode = c.sp;
        in.autoFillFromSpot = c.autoFill;
        in.multiUserLog = c.multiUser;
        in.spotCaption = QString::fromLatin1(c.spot);
        const entry::CallKeyResult r = entry::mapCallKey(in);
        EXPECT_EQ(r.keyCode, c.expected) << c.key << " spot " << c.spot;
        EXPECT_EQ(r.takeSpotCall, c.takeSpot) << c.key << " spot " << c.spot;
    }
}

TEST(EntryRulesTest, SpaceAdvanceDependsOnCaptionAndSetting)
{
    const struct
    {
        int column;
        const char* caption;
        bool noSpaceAdvance;
        bool advances;
    } cases[] = {
        {10, "Name", false, true},      {10, " Name ", false, true},  {10, "Q TH", false, false},
        {10, "ST/PR", false, false},    {10, "CallorSP", false, false}, {10, "Name", true, false},
        {7, "Q TH", false, true},       {7, "ST/PR", false, true},    {7, "StateorSP", false, false},
        {12, "Power", false, true},     {7, "Nr", true, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(entry::spaceAdvances(c.column, QString::fromLatin1(c.caption), c.noSpaceAdvance), c.advances)
            << c.column << " " << c.caption;
}

TEST(EntryRulesTest, BandComesFromTheBandModuleAndNothingIsInvented)
{
    const struct
    {
        const char* entryKHz;
        const char* rig;
        const char* band;
        const char* frequency;
    } cases[] = {
        {"14100", "", "20", ""},
        {"14350", "", "20", ""},
        {"14350.01", "", "", ""},
        {"10120", "", "30", ""},   // the 30, 12 and 60 m bands are known too
        {"24900", "", "12", ""},
        {"5357", "", "60", ""},
        {"14100", "50125.00", "6", "50125.00"},
        {"", "50125", "6", "50125"},
        {"144000", "50125", "2", "144000"},
        {"1240000", "", "23", "1240000"},
        {"", "", "", ""},          // no frequency: no band, and no default one
        {"abc", "14100", "", ""},
    };
    for (const auto& c : cases) {
        const entry::EntryBand b = entry::entryBand(QString::fromLatin1(c.entryKHz), QString::fromLatin1(c.rig));
        EXPECT_EQ(b.band, QLatin1String(c.band)) << c.entryKHz << " / " << c.rig;
        EXPECT_EQ(b.frequency, QLatin1String(c.frequency)) << c.entryKHz << " / " << c.rig;
    }
}

TEST(EntryRulesTest, QuickHelpKeepsItsBlanksAndHasNoFinalLineFeed)
{
    const QString help = entry::quickHelpText();
    const QStringList lines = help.split(u'\n');
    ASSERT_EQ(lines.size(), 16);
    EXPECT_TRUE(lines[1].startsWith(QLatin1String("          Touch Tab")));
    EXPECT_TRUE(lines[4].endsWith(QLatin1String("fields. ")));
    EXPECT_EQ(lines[15], QLatin1String("         make sure the correct audio driver is selected in SETUP / Sound Devices"));
    EXPECT_FALSE(help.endsWith(u'\n'));
}

// The title once the message set changed: at the start of an entry the mode
// mark names the key, later the key the title names keeps its place with
// its new definition; other titles stay.
TEST(EntryRulesTest, TitleNamesWhatEnterSendsFromTheSetNowLoaded)
{
    std::array<QString, 8> set;
    for (int f = 2; f <= 9; ++f)
        set[size_t(f - 2)] = QStringLiteral("M%1,MSG%1").arg(f);
    struct Case
    {
        const char* title;
        bool entryStart, runMark, searchMark;
        const char* expected;
    };
    const Case cases[] = {
        {"Moveable Entry Screen", true, true, false, "On Enter send F9-M9,MSG9"},
        {"On Enter send F8-S&P,<MYCALL>", true, true, false, "On Enter send F9-M9,MSG9"},
        {"On Enter send F9-Exc,<CALL> 5NN <STATE>", true, false, true, "On Enter send F8-M8,MSG8"},
        {"On Enter send F3-TU,TU", false, true, false, "On Enter send F3-M3,MSG3"},
        {"On Enter send F9-Exc,TU 5NN <STATE>", false, false, true, "On Enter send F9-M9,MSG9"},
        {"On enter move to next text box", false, true, false, "On enter move to next text box"},
        {"Moveable Entry Screen", true, false, false, "Moveable Entry Screen"},
        {"On Enter send F12-X", false, true, false, "On Enter send F12-X"},
    };
    for (const Case& c : cases) {
        entry::EnterTitleInput in;
        in.title = QLatin1String(c.title);
        in.entryStart = c.entryStart;
        in.runMark = c.runMark;
        in.searchMark = c.searchMark;
        in.definitions = set;
        EXPECT_EQ(entry::enterTitle(in).toStdString(), std::string(c.expected)) << c.title;
    }
}

} // namespace
