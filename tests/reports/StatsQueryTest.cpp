// The statistics cross-table over a small seeded log: rows written for pairs
// of row key and column key (labels, cells, the Count and Total rows), the
// Call rows, stops at each column key's checks, empty logs and keys, and
// selections far beyond the old 16-bit walk and 4075-key limits.
#include "reports/StatsQuery.h"

#include <QDate>
#include <gtest/gtest.h>

namespace {

using statsquery::Fields;
using statsquery::Record;

// A host that records what the run shows and writes, and asks the run to
// stop once a number of rows has been written.
class RecordingHost : public statsquery::Host
{
public:
    void events() override { ++events_; }
    bool stopRequested() override { return stopAfterRows >= 0 && int(rows.size()) >= stopAfterRows; }
    void showColumn(int column, const QString& caption) override { columns.emplace_back(column, caption); }
    void addRow(const Fields& row) override
    {
        // Fields a to the last one set, joined by "|"; an unset field is "".
        int last = 25;
        while (last > 0 && row[size_t(last)].isNull())
            --last;
        QStringList parts;
        for (int i = 0; i <= last; ++i)
            parts << row[size_t(i)];
        rows << parts.join(QLatin1Char('|'));
    }

    int stopAfterRows = -1;
    QStringList rows;
    std::vector<std::pair<int, QString>> columns;
    int events_ = 0;
};

QVariant v(const char* text) { return text ? QVariant(QString::fromLatin1(text)) : QVariant(); }

// Thirteen contacts on two dates: case and blank variants of modes,
// operators, prefixes, entities and grids; every HF band, 6 m, 17 m and
// 23 cm; zero, negative, fractional and missing points; a six-character
// grid; operators missing and blank.
std::vector<Record> seededLog()
{
    const QDate d1(2024, 3, 2), d2(2024, 3, 3);
    struct Row
    {
        const char *call, *prefix, *pref, *entity;
        QDate date;
        const char *time, *zone, *cq, *grid, *county, *op, *cont, *band, *mode;
        QVariant pts;
    };
    const Row rows[] = {
        {"W1AW", "CT", "W1", "K", d1, "1405", "08", "05", "FN31", "Hartford", "K1ABC", "NA", "20", "CW", 1.0},
        {"K1ZZ", "ct", "K1", "K", d1, "1410", "08", "05", "fn31", "Hartford", "k1abc", "NA", "20", " CW ", 1.0},
        {"W2XX", "NY", "W2", "K", d1, "1420", "08", "05", "FN20aa", "Albany", " K1ABC", "NA", "40", "PH", 1.0},
        {"VE3AA", "ON", "VE3", "VE", d1, "1430", "04", "04", "FN03", nullptr, "K1ABC ", "NA", "15", "RY", 2.0},
        {"VE3BB", "ON", "VE3", "VE", d1, "1500", "04", "04", "FN03", nullptr, "W2XYZ", "NA", "15", "RTTY", 2.0},
        {"DL1AA", "DL", "DL1", "DL", d1, "1510", "28", "14", "JO62", nullptr, "W2XYZ", "EU", "10", "CW", 3.0},
        {"DL2BB", "DL", "DL2", "DL", d1, "1520", "28", "14", "JO62", nullptr, "W2XYZ", "EU", "6", "PSK", 3.0},
        {"G4XYZ", "G", "G4", "G", d1, "1530", "27", "14", "IO91", nullptr, "", "EU", "17", "FM", 3.0},
        {"JA1AAA", "JA", "JA1", "JA", d2, "1405", "45", "25", "PM95", nullptr, "N3OP", "AS", "23", "cw", 0.0},
        {"ZS6A", "ZS", "ZS6", "ZS", d2, "1410", "57", "38", "KG33", nullptr, "N3OP", "AF", "80", "SSB", -2.0},
        {"VK2A", "VK", "VK2", "VK", d2, "1415", "59", "30", "QF56", nullptr, "n3op", "OC", "160", "CW", QVariant()},
        {"PY1A", "PY", "PY1", "PY", d2, "1500", "15", "11", "GG87", nullptr, "K1ABC", "SA", "40", "CW", 1.5},
        {"AA1A", "CT", "AA1", "k", d2, "1405", "08", "05", "FN31", "Hartford", nullptr, "NA", "80", "RTTY", 1.0},
    };
    std::vector<Record> log;
    for (const Row& r : rows)
        log.push_back(Record{v(r.call), v(r.prefix), v(r.pref), v(r.entity), v(r.time), QVariant(r.date), v(r.zone),
                             v(r.cq), v(r.grid), v(r.county), v(r.op), v(r.cont), v(r.band), v(r.mode), r.pts});
    return log;
}

statsquery::Request request(const char* row, const char* column, std::vector<Record> log = seededLog())
{
    statsquery::Request r;
    r.rowKey = QString::fromLatin1(row);
    r.columnKey = QString::fromLatin1(column);
    r.log = std::move(log);
    r.counties = {{QStringLiteral("Albany"), QStringLiteral("NY")},
                  {QStringLiteral("Albany"), QStringLiteral("WY")},
                  {QStringLiteral("Hartford"), QStringLiteral("CT")}};
    return r;
}

QStringList runRows(const statsquery::Request& r, int stopAfterRows = -1)
{
    RecordingHost host;
    host.stopAfterRows = stopAfterRows;
    statsquery::run(r, host);
    return host.rows;
}

QStringList lines(std::initializer_list<const char*> rows)
{
    QStringList out;
    for (const char* r : rows)
        out << QString::fromLatin1(r);
    return out;
}

QString operatorTotals(const char* first)
{
    QString s = QStringLiteral("Total|") + QString::fromLatin1(first);
    const int given = int(QString::fromLatin1(first).count(QLatin1Char('|'))) + 1;
    for (int k = given; k < 25; ++k)
        s += QStringLiteral("|0");
    return s;
}

TEST(StatsQueryTest, PairsOfRowKeyAndColumnKeyWriteTheirRows)
{
    const struct
    {
        const char *row, *column;
        QStringList expected;
    } cases[] = {
        // The log's own bands in band order, 17 m and 23 cm among them.
        {"Band", "Band",
         lines({" 160| 1||||||||| 1", " 80|| 2|||||||| 2", " 40||| 2||||||| 2", " 20|||| 2|||||| 2",
                " 17||||| 1||||| 1", " 15|||||| 2|||| 2", " 10||||||| 1||| 1", " 6|||||||| 1|| 1",
                " 23||||||||| 1| 1", "Count| 1| 1| 1| 1| 1| 1| 1| 1| 1| 9", "Total| 1| 2| 2| 2| 1| 2| 1| 1| 1| 13"})},
        // The log's own modes in one vocabulary: " CW " and "cw" are CW,
        // SSB is PH, RTTY is RY; every contact is counted.
        {"Band", "Mode",
         lines({" 160| 1||||| 1", " 80|| 1|| 1|| 2", " 40| 1| 1|||| 2", " 20| 2||||| 2", " 17||| 1||| 1",
                " 15|||| 2|| 2", " 10| 1||||| 1", " 6||||| 1| 1", " 23| 1||||| 1", "Count| 5| 2| 1| 2| 1| 9",
                "Total| 6| 2| 1| 3| 1| 13"})},
        // A Time row holds its own date and hour only; the Count row counts
        // an hour once however many dates it occurs on.
        {"Time", "Mode",
         lines({"03/02/2024 14| 2| 1|| 1|| 4", "03/02/2024 15| 1|| 1| 1| 1| 4", "03/03/2024 14| 2| 1|| 1|| 4",
                "03/03/2024 15| 1||||| 1", "Count| 2| 1| 1| 2| 1| 2", "Total| 6| 2| 1| 3| 1| 13"})},
        // Every continent of the log, NA too.
        {"Cont", "Mode",
         lines({" AF|| 1|||| 1", " AS| 1||||| 1", " EU| 1|| 1|| 1| 3", " NA| 2| 1|| 3|| 6", " OC| 1||||| 1",
                " SA| 1||||| 1", "Count| 5| 2| 1| 1| 1| 6", "Total| 6| 2| 1| 3| 1| 13"})},
        // Operators trimmed and upper-cased; totals without the blank.
        {"Operator", "Operator",
         lines({" K1ABC| 5", " W2XYZ|| 3", " N3OP||| 3"}) << operatorTotals("5|3|3")},
        // Entities in sorted order, "K" and "k" one row; a zero sum writes
        // no row, a negative one a row without its cell.
        {"Entity", "Pts", lines({" DL| 6", " G| 3", " K| 4", " PY| 1.5", " VE| 4", " ZS", "Count| 13", "Total| 16.5"})},
        // Squares of four characters, upper-cased; "FN20aa" gives none.
        {"Grid", "Band",
         lines({" FN03|||||| 2|||| 2", " FN31|| 1|| 2|||||| 3", " GG87||| 1||||||| 1", " IO91||||| 1||||| 1",
                " JO62||||||| 1| 1|| 2", " KG33|| 1|||||||| 1", " PM95||||||||| 1| 1", " QF56| 1||||||||| 1",
                "Count| 1| 2| 1| 1| 1| 1| 1| 1| 1| 8", "Total| 1| 2| 1| 2| 1| 2| 1| 1| 1| 12"})},
        // County and state against County and Prefix, without regard to case.
        {"County", "Band",
         lines({" Albany / NY||| 1||||||| 1", " Hartford / CT|| 1|| 2|||||| 3", "Count| 0| 1| 1| 1| 0| 0| 0| 0| 0| 2",
                "Total| 0| 1| 1| 2| 0| 0| 0| 0| 0| 4"})},
        {"Cont", "Pts", lines({" AF", " EU| 9", " NA| 8", " SA| 1.5", "Count| 13", "Total| 16.5"})},
        // Zones are numbers: "08" is zone 8, and zones beyond 40 have rows.
        {"Zone", "Mode",
         lines({" 4|||| 2|| 2", " 8| 2| 1|| 1|| 4", " 15| 1||||| 1", " 27||| 1||| 1", " 28| 1|||| 1| 2",
                " 45| 1||||| 1", " 57|| 1|||| 1", " 59| 1||||| 1", "Count| 5| 2| 1| 2| 1| 8",
                "Total| 6| 2| 1| 3| 1| 13"})},
        // "CT" and "ct" are one row; a row whose contacts have no operator
        // column writes nothing.
        {"Prefix", "Operator",
         lines({" CT| 2", " DL|| 2", " JA||| 1", " NY| 1", " ON| 1| 1", " PY| 1", " VK||| 1", " ZS||| 1"})
             << operatorTotals("5|3|3")},
        {"WPX", "Band",
         lines({" AA1|| 1|||||||| 1", " DL1||||||| 1||| 1", " DL2|||||||| 1|| 1", " G4||||| 1||||| 1",
                " JA1||||||||| 1| 1", " K1|||| 1|||||| 1", " PY1||| 1||||||| 1", " VE3|||||| 2|||| 2",
                " VK2| 1||||||||| 1", " W1|||| 1|||||| 1", " W2||| 1||||||| 1", " ZS6|| 1|||||||| 1",
                "Count| 1| 2| 2| 2| 1| 1| 1| 1| 1| 12", "Total| 1| 2| 2| 2| 1| 2| 1| 1| 1| 13"})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.row) + " x " + c.column);
        EXPECT_EQ(runRows(request(c.row, c.column)), c.expected);
    }
}

// A log of mixed modes as an operator has it after a weekend of typed
// contacts, FT8 and FT4 from the digital program and an import: every
// contact is counted, in the columns and rows of the log's own modes,
// bands and continents (30 m, and the contacts without a band, a mode or a
// continent under "None").
TEST(StatsQueryTest, EveryContactOfAMixedLogIsCounted)
{
    std::vector<Record> log;
    const struct
    {
        const char *mode, *band, *cont;
        int count;
    } groups[] = {{"CW", "20", "EU", 5}, {"PH", "40", "NA", 4}, {"SSB", "20", "NA", 3}, {"FT8", "20", "NA", 6},
                  {"FT4", "30", "EU", 4}, {"RY", "15", "AS", 2}, {"RTTY", "15", "AS", 1}, {"PSK", "30", "EU", 2},
                  {"FM", "2", "NA", 1}, {"usb", "17", "OC", 1}, {"", "20", "SA", 1}, {"CW", "", "", 1},
                  {"JS8", "40", "AF", 1}};
    for (const auto& g : groups)
        for (int i = 0; i < g.count; ++i)
            log.push_back(Record{v("K1A"), {}, {}, {}, {}, QVariant(QDate(2024, 3, 2)), {}, {}, {}, {}, {},
                                 v(g.cont), v(g.band), v(g.mode), {}});
    ASSERT_EQ(log.size(), 32u);
    const QStringList byBand = runRows(request("Band", "Mode", log));
    EXPECT_EQ(byBand.last(), QStringLiteral("Total| 6| 8| 1| 3| 2| 6| 4| 1| 1| 32")) << byBand.join(u'\n').toStdString();
    EXPECT_TRUE(byBand.contains(QStringLiteral(" 30||||| 2|| 4||| 6"))) << byBand.join(u'\n').toStdString();
    EXPECT_TRUE(byBand.contains(QStringLiteral(" None| 1||||||||| 1"))) << byBand.join(u'\n').toStdString();
    const QStringList byCont = runRows(request("Cont", "Mode", log));
    EXPECT_EQ(byCont.last(), byBand.last());
    EXPECT_TRUE(byCont.contains(QStringLiteral(" NA|| 7| 1||| 6|||| 14"))) << byCont.join(u'\n').toStdString();
    RecordingHost host;
    statsquery::run(request("Cont", "Mode", log), host);
    QStringList captions;
    for (const auto& [column, caption] : host.columns)
        captions << caption;
    EXPECT_EQ(captions, (QStringList{"Cont", "CW", "PH", "FM", "RY", "PSK", "FT8", "FT4", "JS8", "None", "Total"}));
    const QStringList bands = runRows(request("Band", "Band", log));
    EXPECT_EQ(bands.last(), QStringLiteral("Total| 5| 6| 15| 1| 3| 1| 1| 32")) << bands.join(u'\n').toStdString();
}

TEST(StatsQueryTest, CallRowsAreOneRowPerContactInCallOrder)
{
    const struct
    {
        const char* column;
        QStringList expected;
    } cases[] = {
        {"Mode", lines({"AA1A|||| 1", "DL1AA| 1", "DL2BB||||| 1", "G4XYZ||| 1", "JA1AAA| 1", "K1ZZ| 1", "PY1A| 1",
                        "VE3AA|||| 1", "VE3BB|||| 1", "VK2A| 1", "W1AW| 1", "W2XX|| 1", "ZS6A|| 1",
                        "Count| 0| 0| 0| 0| 0| 0", "Total| 6| 2| 1| 3| 1| 13"})},
        {"Band", lines({"AA1A|| 1", "DL1AA||||||| 1", "DL2BB|||||||| 1", "G4XYZ||||| 1", "JA1AAA||||||||| 1",
                        "K1ZZ|||| 1", "PY1A||| 1", "VE3AA|||||| 1", "VE3BB|||||| 1", "VK2A| 1", "W1AW|||| 1",
                        "W2XX||| 1", "ZS6A|| 1", "Count| 0| 0| 0| 0| 0| 0| 0| 0| 0| 0",
                        "Total| 1| 2| 2| 2| 1| 2| 1| 1| 1| 13"})},
        {"Pts", lines({"AA1A| 1", "DL1AA| 3", "DL2BB| 3", "G4XYZ| 3", "JA1AAA", "K1ZZ| 1", "PY1A| 1.5", "VE3AA| 2",
                       "VE3BB| 2", "VK2A", "W1AW| 1", "W2XX| 1", "ZS6A", "Count| 13", "Total| 16.5"})},
        {"Operator", lines({"AA1A", "DL1AA|| 1", "DL2BB|| 1", "G4XYZ", "JA1AAA||| 1", "K1ZZ| 1", "PY1A| 1",
                            "VE3AA| 1", "VE3BB|| 1", "VK2A||| 1", "W1AW| 1", "W2XX| 1", "ZS6A||| 1"})
                         << operatorTotals("5|3|3")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.column);
        EXPECT_EQ(runRows(request("Call", c.column)), c.expected);
    }
}

TEST(StatsQueryTest, AStopLeavesTheRowsWrittenAndNoSummaryRows)
{
    // Stopped once the first row is written: the run ends at the next
    // row's check.
    for (const char* column : {"Mode", "Band", "Pts", "Operator"}) {
        SCOPED_TRACE(column);
        const QStringList rows = runRows(request("Band", column), 1);
        ASSERT_EQ(rows.size(), 1);
        EXPECT_FALSE(rows[0].startsWith(QLatin1String("Count")) || rows[0].startsWith(QLatin1String("Total")));
    }
    // Stopped in a Call walk: the next contact writes no row.
    EXPECT_EQ(runRows(request("Call", "Mode"), 3).size(), 3);
    // Stopped after the last key row: the mode and operator columns test
    // the stop before that row, the band and points columns after it.
    const struct
    {
        const char* column;
        int keyRows;
        bool summary;
    } lastRow[] = {{"Mode", 9, true}, {"Operator", 8, true}, {"Band", 9, false}};
    for (const auto& c : lastRow) {
        SCOPED_TRACE(c.column);
        const QStringList rows = runRows(request("Band", c.column), c.keyRows);
        EXPECT_EQ(rows.last().startsWith(QLatin1String("Total")), c.summary) << rows.join(QLatin1Char('\n')).toStdString();
    }
}

TEST(StatsQueryTest, EmptyLogsAndKeysThatMatchNothing)
{
    // An empty log has no rows and no value columns: the summary rows
    // hold the Total column only.
    for (const char* row : {"Zone", "CQZone", "Band", "Cont", "Prefix"}) {
        SCOPED_TRACE(row);
        EXPECT_EQ(runRows(request(row, "Mode", {})), lines({"Count| 0", "Total| 0"}));
        EXPECT_EQ(runRows(request(row, "Band", {})), lines({"Count| 0", "Total| 0"}));
    }
    EXPECT_EQ(runRows(request("Entity", "Operator", {})), QStringList{operatorTotals("0")});
    // Keys compared exactly write nothing at all.
    for (const auto& [row, column] : {std::pair{"Band", "pts"}, {"", "Mode"}, {"Band", ""}, {"Band", "Zone"}}) {
        SCOPED_TRACE(std::string(row) + " x " + column);
        RecordingHost host;
        statsquery::run(request(row, column), host);
        EXPECT_TRUE(host.rows.isEmpty());
    }
    // An unknown row key gives no rows but the summary.
    EXPECT_EQ(runRows(request("Beam", "Pts")), lines({"Count| 0", "Total| 0"}));
}

TEST(StatsQueryTest, GridColumnsAreShownAndCaptionedPerColumnKey)
{
    const struct
    {
        const char* column;
        std::vector<std::pair<int, QString>> shown;
    } cases[] = {
        {"Pts", {{0, "Entity"}, {1, "Points"}}},
        {"Mode", {{0, "Entity"}, {1, "CW"}, {2, "PH"}, {3, "FM"}, {4, "RY"}, {5, "PSK"}, {6, "Total"}}},
        {"Band",
         {{0, "Entity"}, {1, "160"}, {2, "80"}, {3, "40"}, {4, "20"}, {5, "17"}, {6, "15"}, {7, "10"}, {8, "6"},
          {9, "23"}, {10, "Total"}}},
        {"Operator", {{0, "Entity"}, {1, "K1ABC"}, {0, "Entity"}, {2, "W2XYZ"}, {0, "Entity"}, {3, "N3OP"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.column);
        RecordingHost host;
        statsquery::run(request("Entity", c.column), host);
        EXPECT_EQ(host.columns, c.shown);
    }
}

TEST(StatsQueryTest, TheTwentySixthOperatorGetsNoColumn)
{
    std::vector<Record> log;
    for (int i = 1; i <= 26; ++i) {
        Record r;
        r.call = QStringLiteral("K%1A").arg(i);
        r.op = QStringLiteral("OP%1").arg(i);
        r.cont = QStringLiteral("NA");
        log.push_back(r);
    }
    RecordingHost host;
    statsquery::run(request("Cont", "Operator", log), host);
    EXPECT_EQ(host.columns.size(), 2u * 25u);
    // The NA row counts the 25 operators with a column, one each.
    QString na = QStringLiteral(" NA");
    for (int k = 0; k < 25; ++k)
        na += QStringLiteral("| 1");
    QString totals = QStringLiteral("Total");
    for (int k = 0; k < 25; ++k)
        totals += QStringLiteral("|1");
    EXPECT_EQ(host.rows, (QStringList{na, totals}));
}

TEST(StatsQueryTest, LargeLogsKeepEveryKeyAndEveryContact)
{
    // More contacts than a 16-bit walk reaches and more keys than 4075.
    std::vector<Record> log;
    const int n = 40000;
    for (int i = 0; i < n; ++i) {
        Record r;
        r.call = QStringLiteral("K%1").arg(i, 6, 10, QLatin1Char('0'));
        r.prefix = QStringLiteral("P%1").arg(i % 5000, 4, 10, QLatin1Char('0'));
        r.band = QStringLiteral("20");
        r.mode = QStringLiteral("CW");
        log.push_back(r);
    }
    const QStringList calls = runRows(request("Call", "Mode", log));
    ASSERT_EQ(calls.size(), n + 2);
    EXPECT_EQ(calls[n - 1], QStringLiteral("K039999| 1"));
    EXPECT_EQ(calls.last(), QStringLiteral("Total| 40000| 40000"));
    const QStringList prefixes = runRows(request("Prefix", "Band", log));
    ASSERT_EQ(prefixes.size(), 5000 + 2);
    EXPECT_EQ(prefixes[4999], QStringLiteral(" P4999| 8| 8"));
    EXPECT_EQ(prefixes.last(), QStringLiteral("Total| 40000| 40000"));
}

} // namespace
