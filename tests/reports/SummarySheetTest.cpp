// The summary sheet's text: header block, tallies, totals, tables, closing.
#include "reports/SummarySheet.h"

#include <gtest/gtest.h>

using namespace summarysheet;

namespace {

QByteArray crlf(std::initializer_list<const char*> lines)
{
    QByteArray out;
    for (const char* l : lines)
        out += QByteArray(l) + "\r\n";
    return out;
}

Station station()
{
    Station s;
    s.version = QStringLiteral("12.00");
    s.call = QStringLiteral("W1XYZ");
    s.firstName = QStringLiteral("Ann");
    s.lastName = QStringLiteral("Lee");
    s.address[0] = QStringLiteral("1 Main St");
    s.address[1] = QStringLiteral("Box 5");
    s.grid = QStringLiteral("FN42ab");
    s.gridLength = 4;
    s.exchange = QStringLiteral("599 05");
    return s;
}

} // namespace

TEST(SummarySheetHeader, EmptyContestRecordWithPlaceholdersOperatorsAndOffTimes)
{
    ContestEntries c;
    c.arrlSection = QString(); // empty text keeps the label
    c.address[0] = QStringLiteral("2 Elm Rd");
    c.address[1] = QStringLiteral("<ADDRESS2>");
    c.name = QStringLiteral("<FIRSTNAME> and more");
    c.operators = QStringLiteral("unused");
    c.soapBox[1] = QStringLiteral("Fun");
    const QStringList ops{"ABC", "ABC", " XY ", "AB", "", "   "};
    const QList<OffTime> off{{"A", "1/5/2024", "1200", "1/5/2024", "1300"},
                             {"A", "1/6/2024", "", "1/6/2024", "0100"},
                             {"A", "1/5/2024", "1200", "1/5/2024", "1300"}};
    const QByteArray want = crlf({
        "              SUMMARY SHEET",
        "",
        "            CREATED BY: QVK Version 12.00",
        "            START DATE: 01/05/2024",
        "",
        "         CALLSIGN USED: W1XYZ",
        "              CATEGORY: ",
        "                 POWER: High",
        "                  MODE: Mixed",
        "      DEFAULT EXCHANGE: 599 05",
        "           GRID SQUARE: FN42",
        "     CATEGORY-ASSISTED: ",
        "",
        "          ARRL-Section: ",
        "",
        "                  NAME: Ann Lee",
        "                ADDRESS: 2 Elm Rd",
        "               ADDRESS: Box 5",
        // Whole entries: AB after ABC is listed; a blank operator adds nothing.
        "             OPERATORS: ABC XY AB ",
        // Every off-time, also those after a record equal to the last one.
        "             OFFTIME: 1/5/2024 1200 1/5/2024 1300",
        "             OFFTIME: 1/6/2024  1/6/2024 0100",
        "             OFFTIME: 1/5/2024 1200 1/5/2024 1300",
        "          SOAPBOX: Fun",
    });
    EXPECT_EQ(header(c, station(), QStringLiteral("01/05/2024"), ops, off), want);
}

TEST(SummarySheetHeader, OptionalLinesGridAndFallbacks)
{
    struct Case
    {
        const char* what;
        int gridLength;
        QString grid;
        std::optional<QString> arrl;
        QStringList ops;
        const char* wantLine;
        bool present;
    };
    const Case cases[] = {
        {"grid cut to 4", 4, "FN42ab", std::nullopt, {}, "           GRID SQUARE: FN42", true},
        {"grid whole at 6", 6, "FN42ab", std::nullopt, {}, "           GRID SQUARE: FN42ab", true},
        {"short grid whole", 6, "FN42", std::nullopt, {}, "           GRID SQUARE: FN42", true},
        {"null section leaves the line out", 4, "FN42", std::nullopt, {}, "          ARRL-Section: ", false},
        {"operators from the record", 4, "FN42", std::nullopt, {"", ""}, "             OPERATORS: ABC, XY", true},
    };
    for (const Case& k : cases) {
        ContestEntries c;
        c.arrlSection = k.arrl;
        c.operators = QStringLiteral("ABC, XY");
        Station s = station();
        s.grid = k.grid;
        s.gridLength = k.gridLength;
        const QList<QByteArray> lines = header(c, s, std::nullopt, k.ops, std::nullopt).split('\n');
        EXPECT_EQ(lines.contains(QByteArray(k.wantLine) + '\r'), k.present) << k.what;
        EXPECT_FALSE(lines.contains("             OFFTIME: ")) << k.what;
    }
}

TEST(SummarySheetTally, CountsPointsAndPrefixesPerBandAndMode)
{
    Tally t;
    auto add = [&](const char* band, const char* mode, const char* pts, std::optional<QString> prefix,
                   bool invalid = false) { t.add({invalid, band, mode, pts, prefix}); };
    add("20", "CW", "3", QStringLiteral("K"));
    add(" 20 ", "cw", "2", QStringLiteral("K"));  // same row; prefix K counted for CW already
    add("20", "CW", "", QStringLiteral("DL")); // no points
    add("40", "CW", "1", QStringLiteral("K"));  // counted again on 40
    add("40", "CW", "1", std::nullopt);        // no prefix: no mult
    add("80", "PH", "1", QStringLiteral("   ")); // blank prefix counts
    add("80", "PH", "1", QStringLiteral("K"), true); // invalid
    add("", "PH", "1", QStringLiteral("K"));   // no band
    ASSERT_EQ(t.rows().size(), 3);
    EXPECT_EQ(t.rows()[0].a, "20");
    EXPECT_EQ(t.rows()[0].b, "CW"); // the last record's letter case
    EXPECT_EQ(t.rows()[0].c, "3");
    EXPECT_EQ(t.rows()[0].d, "5");
    EXPECT_EQ(t.rows()[0].f, " 3"); // K under CW and under cw counts twice
    EXPECT_EQ(t.rows()[1].c, "2");
    EXPECT_EQ(t.rows()[1].f, "1");
    EXPECT_EQ(t.rows()[2].f, "1");

    // The frequency pass keeps the counted prefixes: a frequency equal to a
    // band text does not count its prefix again.
    t.clearRows();
    add("20", "CW", "1", QStringLiteral("K"));
    ASSERT_EQ(t.rows().size(), 1);
    EXPECT_EQ(t.rows()[0].f, "");
}

TEST(SummarySheetTally, ModesOfOneKindShareARow)
{
    const struct
    {
        const char* logged;
        const char* row;
    } cases[] = {{"SSB", "PH"}, {"ph", "PH"}, {" USB ", "PH"}, {"LSB", "PH"}, {"AM", "PH"}, {"RTTY", "RY"},
                 {"ry", "RY"},  {"CW", "CW"}, {"FM", "FM"},     {"psk31", "psk31"}};
    for (const auto& c : cases)
        EXPECT_EQ(summarysheet::rowMode(QLatin1String(c.logged)), QLatin1String(c.row)) << c.logged;
}

// Where the rule book scores the contest, a row's multipliers are those its
// contacts add by the rules, not its distinct prefixes.
TEST(SummarySheetTally, RuleMultipliersReplaceTheRowsPrefixes)
{
    Tally t;
    t.add({false, "20", "SSB", "3", QStringLiteral("DL1"), 2});
    t.add({false, "20", "PH", "3", QStringLiteral("DL2"), 0});
    t.add({false, "20", "USB", "0", QStringLiteral("K2"), 1});
    t.add({false, "40", "RTTY", "0", std::nullopt, 0});
    ASSERT_EQ(t.rows().size(), 2);
    EXPECT_EQ(t.rows()[0].b, "PH");
    EXPECT_EQ(t.rows()[0].c, "3");
    EXPECT_EQ(t.rows()[0].d, "6");
    EXPECT_EQ(t.rows()[0].f, "3");
    EXPECT_EQ(t.rows()[1].b, "RY");
    EXPECT_EQ(t.rows()[1].f, "0");
}

TEST(SummarySheetTables, TotalsBandTableFrequencyTableAndClosing)
{
    Totals t{" 4560", "1", " 78", "2", "1", "", " 40", " 6", "123", "0", " 355680"};
    EXPECT_EQ(totalsBlock(t), crlf({"",
                                    "          TOTAL-POINTS:  4560",
                                    "            TOTAL-MULT: 78",
                                    "          + USER-MULTS:2",
                                    "         ITUZONE-TOTAL: 40",
                                    "            CONTINENTS: 6",
                                    "           TOTAL-QSO's: 123",
                                    "         CLAIMED-SCORE: 355680"}));

    Totals plain{"4560", "", "78", "", "", "", "", "", "123", "", ""};
    const QList<Row> rows{{"20", "CW", "1", "", " 3"}, {"0123456789", "PH", "10", "20", "1"}};
    EXPECT_EQ(bandTable(rows, plain), crlf({"",
                                            "Band     Mode      QSOs       Pts        Mult",
                                            "20        CW        1                    3        ",
                                            "0123456789PH        10        20        1         ",
                                            "                  ------    ------     ------",
                                            "                    123      4560      78"}));
    EXPECT_EQ(bandTable({}, plain).count("\r\n"), 4);

    const QList<Row> freq{{"7025", "CW", "1", "1", "1"}, {"14025", "CW", "2", "2", "1"}};
    EXPECT_EQ(frequencyTable(freq), crlf({"",
                                          "Freq     Mode      QSOs       Pts        Mult",
                                          "14025     CW        2         2         1         ",
                                          "7025      CW        1         1         1         "}));

    const QByteArray end = closing(QDate(2024, 3, 9));
    EXPECT_TRUE(end.endsWith("Date: 03-09-2024     Signature: ____________________________________\r\n"));
    EXPECT_TRUE(end.contains("established for amateur radio in my country. My report is \r\n"));
}
