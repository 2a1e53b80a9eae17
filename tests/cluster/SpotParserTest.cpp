// The spot line parser over lines in the forms clusters, skimmers, spot
// lists and packet monitors send, hostile lines among them.
#include "cluster/SpotParser.h"

#include <gtest/gtest.h>

using namespace spotparse;

namespace {

struct LineCase
{
    const char* name;
    QString line;
    bool stored;
    QString freq, call, comment;
};

// Pads a text to a width, as clusters align their columns.
QString pad(const QString& s, int width) { return s.leftJustified(width, QLatin1Char(' ')); }

} // namespace

TEST(SpotParserTest, ReadsTheSpotFormsAndRefusesTheRest)
{
    const QString dx = QStringLiteral("DX de N0XYZ:     14025.0  JA1ZZZ       CQ DX                          1234Z");
    const QString four = QStringLiteral("DX de N0XYZ:      7025.0  K1ZZZ        UP 2                           1234Z");
    const QString skim = QStringLiteral("DX de EA5ZZ-#:    7023.5  K1ZZZ        CW 24 dB 22 WPM CQ             2359Z");
    const LineCase cases[] = {
        {"announcement, comment at column 23", dx, true, "14025.0", "JA1ZZZ", pad("CQ DX", 20)},
        {"four-digit frequency, comment at column 22", four, true, "7025.0", "K1ZZZ", pad("UP 2", 20)},
        {"skimmer spot keeps dB and WPM", skim, true, "7023.5", "K1ZZZ", "CW 24 dB 22 WPM CQ  "},
        {"line end of the previous line in front", "\r\n" + dx + "\r", true, "14025.0", "JA1ZZZ", pad("CQ DX", 20)},
        {"lower case", QStringLiteral("dx de n0xyz:     14025.0  ja1zzz       cq"), true, "14025.0", "ja1zzz", ""},
        {"monitored packet line",
         QStringLiteral("Fm N0XYZ-5 To ALL <UI>: DX de N0XYZ:  21025.0  K1ABC  heard well in Europe today  1200Z"), true,
         "21025.0", "K1ABC", "well in Europe today"},
        {"frequency first, long", QStringLiteral("7025.0  K1ZZZ        5-Jan-2024 1234Z  loud    <N0XYZ>"), true, "7025.0",
         "K1ZZZ", "5-Jan-2024 1234Z  lo"},
        {"frequency first, 40 characters or fewer", QStringLiteral("  7025.0  K1ZZZ  5-Jan-2024 1234Z"), true, "7025.0",
         "K1ZZZ", ""},
        {"call ending the line", QStringLiteral("DX de N0XYZ:     14025.0  JA1ZZZ"), false, "", "", ""},
        {"call in angle brackets", QStringLiteral("DX de N0XYZ:     14025.0  <JA1ZZZ> CQ"), false, "", "", ""},
        {"mobile call", QStringLiteral("DX de N0XYZ:     14025.0  K1ABC/M  CQ"), true, "14025.0", "K1ABC/M", ""},
        {"portable call", QStringLiteral("DX de N0XYZ:     28025.0  DL1ABC/P  CQ"), true, "28025.0", "DL1ABC/P", ""},
        {"60 m is not a stored band", QStringLiteral("DX de N0XYZ:      5357.0  K1ABC  FT8"), false, "", "", ""},
        {"2 m is not a stored band", QStringLiteral("DX de N0XYZ:    144300.0  K1ABC  SSB"), false, "", "", ""},
        {"20 m above the refresh range is stored", QStringLiteral("DX de N0XYZ:     14320.0  K1ABC  SSB"), true, "14320.0",
         "K1ABC", ""},
        {"no frequency", QStringLiteral("DX de N0XYZ:"), false, "", "", ""},
        {"words only", QStringLiteral("N0XYZ de GB7ABC 12-Jan-2024 1234Z dxspider >"), false, "", "", ""},
        {"call with a control character", QStringLiteral("DX de N0XYZ:  14025.0  JA1\x01ZZ  CQ"), false, "", "", ""},
        {"call too short", QStringLiteral("DX de N0XYZ:  14025.0  JA  CQ"), false, "", "", ""},
        {"call with punctuation", QStringLiteral("DX de N0XYZ:  14025.0  JA1;DROP  CQ"), false, "", "", ""},
        {"control characters leave the comment",
         QStringLiteral("DX de N0XYZ:     14025.0  JA1ZZZ       CQ\x07\x1b[31mDX                    1234Z"), true, "14025.0",
         "JA1ZZZ", "CQ[31mDX          "},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.name);
        const LineResult r = parseLine(c.line, false);
        ASSERT_EQ(r.spot.has_value(), c.stored);
        EXPECT_FALSE(r.clickFreq);
        if (!c.stored)
            continue;
        EXPECT_EQ(r.spot->freq, c.freq);
        EXPECT_EQ(r.spot->call, c.call);
        EXPECT_EQ(r.spot->comment, c.comment);
    }
}

TEST(SpotParserTest, HostileLinesYieldNothing)
{
    EXPECT_FALSE(parseLine(QString(30000, QLatin1Char('X')), true).spot);
    EXPECT_FALSE(parseLine(QStringLiteral("DX de N0XYZ: ") + QString(30000, QLatin1Char('9')) + QStringLiteral(" K1ABC x"), true).spot);
    EXPECT_FALSE(parseLine(QString(), true).spot);
    EXPECT_FALSE(parseLine(QStringLiteral("\r\n\r"), true).spot);
    const QString longComment = QStringLiteral("DX de N0XYZ:     14025.0  JA1ZZZ       ") + QString(20000, QLatin1Char('A'));
    const LineResult r = parseLine(longComment, false);
    ASSERT_TRUE(r.spot);
    EXPECT_EQ(r.spot->comment.size(), 20);
}

TEST(SpotParserTest, SkimmerClickReportsReachTheDialOnlyAsNumbers)
{
    const struct
    {
        QString line;
        bool follow;
        std::optional<QString> freq;
    } cases[] = {
        {QStringLiteral("To ALL de SKIMMER <2359Z> : Clicked on \"JA1ZZZ\" at 14025.0"), true, QStringLiteral("14025.0")},
        {QStringLiteral("To ALL de SKIMMER <2359Z> : clicked on \"JA1ZZZ\" at 7023.5 kHz"), true, QStringLiteral("7023.5")},
        {QStringLiteral("To ALL de SKIMMER <2359Z> : Clicked on \"JA1ZZZ\" at 14025.0"), false, std::nullopt},
        {QStringLiteral("To ALL de SKIMMER <2359Z> : Clicked on \"JA1ZZZ\" at 14O25;rm"), true, std::nullopt},
        {QStringLiteral("To ALL de SKIMMER <2359Z> : Clicked on \"JA1ZZZ\""), true, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        const LineResult r = parseLine(c.line, c.follow);
        EXPECT_EQ(r.clickFreq, c.freq);
        EXPECT_FALSE(r.spot);
    }
}

TEST(SpotParserTest, BandTableStoresAndRefreshesByItsOwnRanges)
{
    const struct
    {
        double kHz;
        std::optional<Band> stored, refresh;
    } cases[] = {
        {1800, Band::B160, Band::B160},  {2000, Band::B160, Band::B160}, {2000.1, std::nullopt, std::nullopt},
        {5357, std::nullopt, std::nullopt}, {14300, Band::B20, Band::B20}, {14320, Band::B20, std::nullopt},
        {14350, Band::B20, std::nullopt}, {18068, Band::B17, Band::B17},   {18168, Band::B17, Band::B17},
        {51000, Band::B6, Band::B6},       {52000, Band::B6, std::nullopt}, {144300, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kHz);
        const SpotBand* s = storedBand(spotBands(), c.kHz);
        const SpotBand* r = refreshBand(spotBands(), c.kHz);
        EXPECT_EQ(s ? std::optional<Band>(s->band) : std::nullopt, c.stored);
        EXPECT_EQ(r ? std::optional<Band>(r->band) : std::nullopt, c.refresh);
    }
}

TEST(SpotParserTest, ClickedLineGivesTheSpotToTuneTo)
{
    auto spot = parseClicked(QStringLiteral("\nDX de N0XYZ:     14025.0  JA1ZZZ       CQ DX    1234Z\nDX de"));
    ASSERT_TRUE(spot);
    EXPECT_EQ(spot->freq, QStringLiteral("14025.0"));
    EXPECT_EQ(spot->call, QStringLiteral("JA1ZZZ"));
    EXPECT_FALSE(parseClicked(QStringLiteral("DX de N0XYZ:     5357.0  JA1ZZZ  FT8")));
    EXPECT_FALSE(parseClicked(QStringLiteral("N0XYZ de GB7ABC 12-Jan-2024 1234Z >")));
    EXPECT_FALSE(parseClicked(QString()));
}

TEST(SpotParserTest, TelnetNegotiationIsDropped)
{
    TelnetFilter f;
    EXPECT_EQ(f.filter(QByteArray("\xff\xfb\x01login: \xff\xff", 12)), QByteArray("login: \xff"));
    // A command cut between two reads.
    EXPECT_EQ(f.filter(QByteArray("ab\xff", 3)), QByteArray("ab"));
    EXPECT_EQ(f.filter(QByteArray("\xfd\x03" "cd", 4)), QByteArray("cd"));
    // A sub-negotiation up to IAC SE.
    EXPECT_EQ(f.filter(QByteArray("\xff\xfa\x18\x01\xff\xf0X", 7)), QByteArray("X"));
    EXPECT_EQ(f.filter(QByteArray("\xff\xf1Y", 3)), QByteArray("Y"));
}
