/*
 * Checks how frequencies in kHz, typed text and band names are turned into one another, using
 * tables of inputs and expected results. The numeric lookup is pinned down first. The text lookup
 * is then compared with it through the number conversions, and the defaults are fed back through
 * the text lookup. An empty string is the common answer for no band or no frequency. The tests
 * share no state and can run in any order.
 */
#include "log/Bands.h"

#include "platform/Convert.h"

#include <gtest/gtest.h>

namespace {

TEST(Bands, FrequencyGivesItsBandAtTheTrueEdges)
{
    // Both edges belong to the band: 7300 is still 40, while 7300.01 is off it.
    const std::pair<double, const char*> cases[] = {
        {1799.99, ""},   {1800, "160"},   {2000, "160"},   {3500, "80"},     {4000, "80"},
        {5332, "60"},    {5405, "60"},    {7000, "40"},    {7300, "40"},     {7300.01, ""},
        {10100, "30"},   {10150, "30"},   {10160, ""},     {14000, "20"},    {14350, "20"},
        {18068, "17"},   {18080, "17"},   {18168, "17"},   {21000, "15"},    {24890, "12"},
        {24990, "12"},   {28000, "10"},   {29700, "10"},   {50000, "6"},     {54000, "6"},
        {70000, ""},     {144000, "2"},   {148000, "2"},   {222000, "220"},  {432100, "440"},
        {903000, "35"},  {1296000, "23"}, {2300000, ""},   {9995, ""},       {0, ""},
    };
    for (const auto& [kHz, band] : cases)
        EXPECT_EQ(bands::bandOf(kHz), QString::fromLatin1(band)) << kHz;
}

TEST(Bands, TableRunsUpwardsWithoutOverlap)
{
    // Starting at zero makes the first band begin above 0, so a frequency of 0 has no band. The
    // strict comparison below also forbids a shared edge, which would give one frequency two
    // bands.
    double previousHigh = 0;
    for (const bands::Band& b : bands::all()) {
        EXPECT_LE(b.lowKHz, b.highKHz) << b.name;
        EXPECT_GT(b.lowKHz, previousHigh) << b.name;
        previousHigh = b.highKHz;
    }
}

TEST(Bands, FrequencyTextMustBeANumber)
{
    EXPECT_EQ(bands::bandOfText(QStringLiteral("14025.00")), QStringLiteral("20"));
    EXPECT_EQ(bands::bandOfText(QStringLiteral(" 7030 ")), QStringLiteral("40"));
    EXPECT_EQ(bands::bandOfText(QStringLiteral("14025 kHz")), QString());
    EXPECT_EQ(bands::bandOfText(QString()), QString());
    // A text is a frequency as the numeric test says, whatever its form: the
    // plain digits of a dial and every other form the test takes.
    const struct
    {
        const char* text;
        // Hex counts as numeric: &H36C9 is 14025, hence 20. ".14025" is a number too, but 0.14025
        // kHz lies below the bands.
        const char* band;
    } cases[] = {{"14025", "20"},     {"14025.", "20"},      {"7030.5", "40"},   {"0014025", "20"},
                 {"+14025", "20"},    {"14025E0", "20"},     {"&H36C9", "20"},   {"14025.0.1", ""},
                 {"14025..", ""},     {".", ""},             {"1402 5", ""},     {"14025-", ""},
                 {"\u0661\u0664", ""}, {".14025", ""},      {"21500", ""},      {"21200.", "15"}};
    for (const auto& c : cases) {
        // The table holds non-ASCII digits, which a Latin-1 conversion would garble.
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(bands::bandOfText(text), QLatin1String(c.band)) << c.text;
        // Ties the result to the conversions: it is empty exactly when the text is not numeric or
        // its value lies on no band.
        EXPECT_EQ(bands::bandOfText(text).isEmpty(), !conv::IsNumeric(text) || bands::bandOf(conv::Val(text)).isEmpty()) << c.text;
    }
}

TEST(Bands, DefaultFrequencyOfABand)
{
    EXPECT_EQ(bands::defaultFrequency(QStringLiteral("12")), QStringLiteral("24890"));
    EXPECT_EQ(bands::defaultFrequency(QStringLiteral("60")), QStringLiteral("5332"));
    // 220 is left out because it has a band but no default.
    EXPECT_EQ(bands::defaultFrequency(QStringLiteral("220")), QString());
    // Every default lies in its own band.
    for (const char* band : {"160", "80", "60", "40", "30", "20", "17", "15", "12", "10", "6", "2"})
        EXPECT_EQ(bands::bandOfText(bands::defaultFrequency(QString::fromLatin1(band))), QString::fromLatin1(band));
}

// Without a rig the operator names the band or a frequency on it.
TEST(Bands, ChoiceByBandNameOrFrequency)
{
    const struct
    {
        const char* text;
        const char* band;
        // Here 220 does yield a frequency, 222000, unlike defaultFrequency. A typed frequency
        // comes back as a plain number, so 14025.50 loses its last zero.
        const char* frequency;
    } cases[] = {
        {"160", "160", "1800"},  {" 40 ", "40", "7000"}, {"7025", "40", "7025"},    {"14025.50", "20", "14025.5"},
        {"1830", "160", "1830"}, {"2", "2", "144000"},   {"220", "220", "222000"}, {"9995", "", ""},
        {"", "", ""},            {"forty", "", ""},
    };
    for (const auto& c : cases) {
        const bands::Choice got = bands::choose(QLatin1String(c.text));
        EXPECT_EQ(got.band, QLatin1String(c.band)) << c.text;
        EXPECT_EQ(got.frequency, QLatin1String(c.frequency)) << c.text;
    }
}

// A contact without a rig is logged on the frequency set while it lies on
// the band set, else on the band's default.
TEST(Bands, FrequencyOnTheBandSet)
{
    const struct
    {
        const char* band;
        const char* frequency;
        // The text is kept apart from outer blanks, so 21025.00 retains its zeros. Without a band
        // nothing is logged, even for a valid 14025.
        const char* logged;
    } cases[] = {
        {"15", "21025", "21025"}, {"15", " 21025.00 ", "21025.00"}, {"20", "21025", "14000"},
        {"40", "", "7000"},       {"160", "1830", "1830"},          {"", "14025", ""},
        {"220", "14025", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(bands::frequencyOnBand(QLatin1String(c.band), QLatin1String(c.frequency)), QLatin1String(c.logged))
            << c.band << " " << c.frequency;
}

} // namespace
