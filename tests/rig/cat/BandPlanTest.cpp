// The rig window's band rules: classification at every band edge, the band
// plan and licence classes, the VFO dial reading, the tuning bar's scale,
// the mode commands of a caption and the knob's direction.
#include "log/Bands.h"
#include "rig/cat/BandPlan.h"

#include <gtest/gtest.h>

namespace {

TEST(BandPlanTest, EveryBandClassifiesBetweenItsEdgesAndNoFurther)
{
    int bandsSeen = 0;
    for (const bands::Band& b : bands::all()) {
        const int16_t code = bandplan::codeOfName(QLatin1String(b.name));
        SCOPED_TRACE(b.name);
        ASSERT_NE(code, 0);
        EXPECT_EQ(bandplan::nameOf(code), QLatin1String(b.name));
        EXPECT_EQ(bandplan::codeOf(b.lowKHz), code);
        EXPECT_EQ(bandplan::codeOf(b.highKHz), code);
        EXPECT_NE(bandplan::codeOf(b.lowKHz - 0.01), code);
        EXPECT_NE(bandplan::codeOf(b.highKHz + 0.01), code);
        const auto edges = bandplan::edgesOf(code);
        ASSERT_TRUE(edges);
        EXPECT_EQ(edges->low, b.lowKHz);
        EXPECT_EQ(edges->high, b.highKHz);
        ++bandsSeen;
    }
    EXPECT_EQ(bandsSeen, 16);
    // The cases that once fell between tables.
    struct Case
    {
        double kHz;
        int16_t code;
    };
    const Case cases[] = {{18068, 17},    {18168, 17},   {18067.99, 0}, {18168.01, 0}, {5302, 60},
                          {5332, 60},     {24880, 0},    {24890, 12},   {2000.01, 0},  {1800, 160},
                          {1296000, 23},  {0, 0},        {-5, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(bandplan::codeOf(c.kHz), c.code) << c.kHz;
    EXPECT_FALSE(bandplan::edgesOf(0));
}

TEST(BandPlanTest, BandMemoryKeepsWholeBandsAndTheSixtyMetreChannels)
{
    struct Case
    {
        int16_t code;
        double kHz;
        bool kept;
    };
    const Case cases[] = {{12, 24890, true},    {12, 24960, true},   {12, 24990, true},   {12, 24885, false},
                          {35, 902000, true},   {35, 927000, true},  {35, 928000, true},  {35, 928000.01, false},
                          {60, 5300, true},     {60, 5405, true},    {60, 5299.99, false}, {20, 14350, true},
                          {20, 14350.01, false}, {160, 1800, true}};
    for (const Case& c : cases) {
        const int slot = bandplan::memorySlot(c.code);
        ASSERT_NE(slot, 0) << c.code;
        EXPECT_EQ(bandplan::remembers(slot, c.kHz), c.kept) << c.code << " " << c.kHz;
    }
    EXPECT_EQ(bandplan::memorySlot(160), 1);
    EXPECT_EQ(bandplan::memorySlot(60), 7);
    EXPECT_EQ(bandplan::memorySlot(35), 15);
    EXPECT_EQ(bandplan::memorySlot(23), 0);
    EXPECT_EQ(bandplan::memorySlot(0), 0);
}

TEST(BandPlanTest, ThePlanShowsTextAndClassesAtItsEdges)
{
    struct Case
    {
        double kHz;
        const char* text;
        bool tech, general, advanced, extra;
    };
    const char* wide = "CW,Phone,SSTV and other wideband modes";
    const char* auto_ = "Automatically controlled data stations";
    const Case cases[] = {
        {2000, "Maritime Mobile", false, false, false, false},
        {1999.99, wide, false, true, true, true},
        {1850, wide, false, true, true, true},
        {1910, "QRP SSB calling frequency", false, true, true, true},
        {1750, "AM Radio Broadcast", false, false, false, false},
        {150, "Maritime Mobile", false, false, false, false},
        {3000, "Aeronautical Mobile", false, false, false, false},
        {3200, "", false, false, false, false},
        {4500, "", false, false, false, false},
        {3600, "CW,RTTY,Data", true, true, true, true},
        {3600.01, "CW,RTTY,Data", false, false, false, true},
        {3700, "CW,RTTY,Data", false, false, true, true},
        {3800, "DX window", false, true, true, true},
        {3801, "SSB(Phone), CW Image", false, true, true, true},
        {3583, "OLIVIA 500/8", true, true, true, true},
        {5332, "USB Only PH ", false, true, true, true},
        {5348, "USB Only PH ", false, true, true, true},
        {5358.5, "USB Only PH ", false, true, true, true},
        {5373, "USB Only PH ", false, true, true, true},
        {5405, "USB Only PH ", false, true, true, true},
        {5368, "", false, false, false, false},
        {5330.5, "", false, false, false, false},
        {7100, auto_, true, true, true, true},
        {7150, "CW,RTTY,Data and Novice/Tech 5wpm", false, false, true, true},
        {7040, "RTTY DX; QRP CW calling frequency", true, true, true, true},
        {10120, "CW, data and other narrow band modes", false, true, true, true},
        {14000, "CW,RTTY,Data", false, false, false, true},
        {14100, auto_, false, true, true, true},
        {14108.5, "OLIVIA 1000/32", false, true, true, true},
        {14287, "AM calling frequency", false, true, true, true},
        {14200, "SSB(Phone), CW, Image", false, false, true, true},
        {18100, "CW, Data/RTTY", false, true, true, true},
        {21061, "QRP CW calling frequency", true, true, true, true},
        {24940, "CW, Phone, Image", false, true, true, true},
        {28400, "SSB(Phone),CW,Image", true, true, true, true},
        {28600, "SSB(Phone),CW,Image", false, true, true, true},
        {50100, "CW, Data/RTTY", true, true, true, true},
        {144100, "CW, Phone, Image, RTTY/Data", true, true, true, true},
        {148000, "CW, Phone, Image, RTTY/Data", true, true, true, true},
        {148000.01, "", true, true, true, true},
        {0, "", false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kHz);
        const bandplan::Privileges p = bandplan::privilegesAt(c.kHz);
        EXPECT_EQ(p.text, QLatin1String(c.text));
        EXPECT_EQ(p.tech, c.tech);
        EXPECT_EQ(p.general, c.general);
        EXPECT_EQ(p.advanced, c.advanced);
        EXPECT_EQ(p.extra, c.extra);
    }
}

TEST(BandPlanTest, TheVfoDialReadsFromTheBandBase)
{
    struct Case
    {
        int16_t code;
        double dial;
        const char* reading; // nullptr: no reading on that band
    };
    const Case cases[] = {{20, 14025.5, " 5474.5"}, {80, 3525, " 5475"}, {10, 28500, " 5000"}, {0, 14400, "-8900"},
                          {20, 14000, " 5500"},     {20, 14350, " 5150"}, {20, 14000.05, " 5499.95"},
                          {23, 1240500, " 5000"},   {17, 18100, nullptr}, {30, 10120, nullptr}, {60, 5332, nullptr},
                          {12, 24900, nullptr},     {6, 50100, nullptr},  {2, 144200, nullptr}, {440, 432100, nullptr}};
    for (const Case& c : cases) {
        const auto r = bandplan::vfoReading(c.code, c.dial);
        if (c.reading)
            EXPECT_EQ(r.value_or(QStringLiteral("<none>")), QLatin1String(c.reading)) << c.code << " " << c.dial;
        else
            EXPECT_FALSE(r) << c.code;
    }
    EXPECT_TRUE(bandplan::vfoFollowsSteps(20));
    EXPECT_TRUE(bandplan::vfoFollowsSteps(0));
    for (int16_t code : {2, 6, 12, 17, 23, 30, 35, 60, 220, 440})
        EXPECT_FALSE(bandplan::vfoFollowsSteps(code)) << code;
}

TEST(BandPlanTest, TheTuningBarFitsEveryBandInSixteenBits)
{
    for (const bands::Band& b : bands::all()) {
        const int16_t code = bandplan::codeOfName(QLatin1String(b.name));
        const double middle = (b.lowKHz + b.highKHz) / 2;
        const auto r = bandplan::scrollRange(code, b.lowKHz, b.highKHz, middle);
        ASSERT_TRUE(r) << b.name;
        ASSERT_TRUE(r->value) << b.name;
        // The position reads back as the dial, to the bar's resolution.
        const double back = bandplan::scrollFrequency(code, *r->value);
        EXPECT_NEAR(back, middle, bandplan::scrollScale(code).factor) << b.name;
        EXPECT_LE(r->max, r->min) << b.name;
    }
    const auto six = bandplan::scrollRange(6, 50000, 54000, 50125);
    ASSERT_TRUE(six);
    EXPECT_EQ(six->max, 10000);
    EXPECT_EQ(six->min, 14000);
    EXPECT_EQ(six->value, 10125);
    const auto twenty = bandplan::scrollRange(20, 14000, 14350, 14350.01);
    ASSERT_TRUE(twenty);
    EXPECT_FALSE(twenty->value);
    EXPECT_EQ(bandplan::scrollFrequency(23, 100), 1240200);
    EXPECT_EQ(bandplan::scrollFrequency(6, 10100), 50100);
    // 23 cm edges counted from 0 do not fit: no range rather than a wrong one.
    EXPECT_FALSE(bandplan::scrollRange(0, 1240000, 1300000, 1296000));
}

TEST(BandPlanTest, ModeCaptionsSendEveryWordTheyHold)
{
    struct Case
    {
        const char* caption;
        bool narrow;
        QStringList commands;
    };
    const Case cases[] = {{"  CW", false, {"XCWW"}},   {"  CW", true, {"XCWN"}},  {"USB", false, {"XUSB"}},
                          {" LSB", true, {"XLSB"}},    {"  AM", false, {"XAM"}},  {"RTTY", false, {"XRTTY"}},
                          {"FM", false, {"XFMW"}},     {"  FM", true, {"XFMN"}},  {"", false, {}},
                          {"cw", false, {}},           {"CW AM", false, {"XCWW", "XAM"}}};
    for (const Case& c : cases)
        EXPECT_EQ(bandplan::modeCommands(QLatin1String(c.caption), c.narrow), c.commands) << c.caption;
}

TEST(BandPlanTest, ASpotsCommentNamesTheModeToTuneIn)
{
    using bandplan::RigMode;
    struct Case
    {
        const char* comment;
        double kHz;
        std::optional<RigMode> mode;
    };
    const Case cases[] = {
        {"CQ USB", 14205, RigMode::USB},         {"ssb up 5", 14205, RigMode::USB},
        {"SSB", 7150, RigMode::LSB},             {"SSB", 5357, RigMode::USB},  // 60 m is upper sideband
        {"PH pileup", 3790, RigMode::LSB},       {"lsb", 14250, RigMode::LSB},
        {"CW 24 dB 22 WPM CQ", 14025, RigMode::CW}, {"RTTY contest", 14085, RigMode::RTTY},
        {"FT8 -12dB", 14074, RigMode::Data},     {"psk31", 14070, RigMode::Data},
        {"FT4", 7047.5, RigMode::Data},          {"SSTV", 14230, RigMode::USB},
        {"AM net", 3885, RigMode::AM},           {"FM", 29600, RigMode::FM},
        {"", 14205, std::nullopt},               {"TNX QSO 73", 14205, std::nullopt},
        {"CAMP", 14205, std::nullopt},           // a word holding "AM" is no mode
    };
    for (const Case& c : cases)
        EXPECT_EQ(bandplan::modeOfSpot(QLatin1String(c.comment), c.kHz), c.mode) << c.comment;
}

TEST(BandPlanTest, KnobDirectionFollowsTheWayThePointerCircles)
{
    struct Case
    {
        double x;
        int16_t lastX;
        double y;
        int16_t direction;
    };
    const Case cases[] = {{500, 400, 735, 2}, {500, 400, 200, 2}, {500, 400, 736, 1}, {300, 400, 734, 1},
                          {300, 400, 800, 2}, {300, 400, 735, 0}, {400, 400, 100, 0}, {400, 400, 900, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(bandplan::knobDirection(c.x, c.lastX, c.y), c.direction) << c.x << " " << c.y;
}

TEST(BandPlanTest, BandSwitchTableHasEveryBandWithItsDefault)
{
    struct Case
    {
        int16_t code;
        const char* defaultText;
        int slot;
    };
    const Case cases[] = {{160, "1800.00", 1},  {80, "3500.00", 2},   {60, "5302.00", 7},     {40, "7000.00", 3},
                          {30, "10100.00", 8},  {20, "14000.00", 4},  {17, "18068.00", 9},    {15, "21000.00", 5},
                          {12, "24890.00", 10}, {10, "28000.00", 6},  {6, "50000.00", 11},    {2, "144000.00", 12},
                          {220, "222000.00", 13}, {440, "420000.00", 14}, {35, "902000.00", 15}};
    for (const Case& c : cases) {
        const bandplan::BandSwitch* b = bandplan::bandSwitch(c.code);
        ASSERT_NE(b, nullptr) << c.code;
        EXPECT_STREQ(b->defaultText, c.defaultText);
        EXPECT_EQ(b->slot, c.slot);
        EXPECT_EQ(bandplan::memorySlot(c.code), c.slot);
        // Every default lies in its own band.
        EXPECT_EQ(bandplan::codeOf(QString::fromLatin1(c.defaultText).toDouble()), c.code);
    }
    EXPECT_EQ(bandplan::bandSwitch(23), nullptr);
}

} // namespace
