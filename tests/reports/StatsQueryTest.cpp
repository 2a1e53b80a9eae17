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
    QString s = QStringLiteral("zz Total |") + QString::fromLatin1(first);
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
        // Band rows and columns share one "Other" set: 6 m, 17 m and 23 cm.
        {"Band", "Band",
         lines({" Other| 3", " 10|| 1", " 15||| 2", " 20|||| 2", " 40||||| 2", " 80|||||| 2", " 160||||||| 1",
                "zz Count | 1| 1| 1| 1| 1| 1| 1", "zz Total | 3| 1| 2| 2| 2| 2| 1"})},
        // "cw" and "SSB" count nowhere; RY and RTTY share a column; the
        // Count row's Total cell counts the keys with any counted contact.
        {"Band", "Mode",
         lines({" Other|||| 1| 1| 2", " 10|| 1|||| 1", " 15||| 2||| 2", " 20|| 2|||| 2", " 40| 1| 1|||| 2",
                " 80||| 1||| 1", " 160|| 1|||| 1", "zz Count | 1| 4| 2| 1| 1| 7", "zz Total | 1| 5| 3| 1| 1| 11"})},
        // A Time row holds its own date and hour only; the Count row counts
        // an hour once however many dates it occurs on.
        {"Time", "Mode",
         lines({"03/02/2024 14| 1| 2| 1||| 4", "03/02/2024 15|| 1| 1| 1| 1| 4", "03/03/2024 14|| 1| 1||| 2",
                "03/03/2024 15|| 1|||| 1", "zz Count | 1| 2| 2| 1| 1| 2", "zz Total | 1| 5| 3| 1| 1| 11"})},
        // Operators trimmed and upper-cased; totals without the blank.
        {"Operator", "Operator",
         lines({" K1ABC| 5", " W2XYZ|| 3", " N3OP||| 3"}) << operatorTotals("5|3|3")},
        // Entities in sorted order, "K" and "k" one row; a zero sum writes
        // no row, a negative one a row without its cell.
        {"Entity", "Pts",
         lines({" DL| 6", " G| 3", " K| 4", " PY| 1.5", " VE| 4", " ZS", "zz Count | 13", "zzTotal | 16.5"})},
        // Squares of four characters, upper-cased; "FN20aa" gives none.
        {"Grid", "Band",
         lines({" FN03||| 2", " FN31|||| 2|| 1", " GG87||||| 1", " IO91| 1", " JO62| 1| 1", " KG33|||||| 1",
                " PM95| 1", " QF56||||||| 1", "zz Count | 3| 1| 1| 1| 1| 2| 1", "zz Total | 3| 1| 2| 2| 1| 2| 1"})},
        // County and state against County and Prefix, without regard to case.
        {"County", "Band",
         lines({" Albany / NY||||| 1", " Hartford / CT|||| 2|| 1", "zz Count | 0| 0| 0| 1| 1| 1| 0",
                "zz Total | 0| 0| 0| 2| 1| 1| 0"})},
        {"Cont", "Pts", lines({" AF", " EU| 9", " NA| 8", " SA| 1.5", "zz Count | 13", "zzTotal | 16.5"})},
        // Zones "01" to "40"; zones beyond give no row.
        {"Zone", "Mode",
         lines({" 04||| 2||| 2", " 08| 1| 2| 1||| 4", " 15|| 1|||| 1", " 27||||| 1| 1", " 28|| 1|| 1|| 2",
                "zz Count | 1| 3| 2| 1| 1| 5", "zz Total | 1| 4| 3| 1| 1| 10"})},
        // "CT" and "ct" are one row; a row whose contacts have no operator
        // column writes nothing.
        {"Prefix", "Operator",
         lines({" CT| 2", " DL|| 2", " JA||| 1", " NY| 1", " ON| 1| 1", " PY| 1", " VK||| 1", " ZS||| 1"})
             << operatorTotals("5|3|3")},
        {"WPX", "Band",
         lines({" AA1|||||| 1", " DL1|| 1", " DL2| 1", " G4| 1", " JA1| 1", " K1|||| 1", " PY1||||| 1",
                " VE3||| 2", " VK2||||||| 1", " W1|||| 1", " W2||||| 1", " ZS6|||||| 1",
                "zz Count | 3| 1| 1| 2| 2| 2| 1", "zz Total | 3| 1| 2| 2| 2| 2| 1"})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.row) + " x " + c.column);
        EXPECT_EQ(runRows(request(c.row, c.column)), c.expected);
    }
}

TEST(StatsQueryTest, CallRowsAreOneRowPerContactInCallOrder)
{
    const struct
    {
        const char* column;
        QStringList expected;
    } cases[] = {
        {"Mode", lines({"AA1A||| 1", "DL1AA|| 1", "DL2BB|||| 1", "G4XYZ||||| 1", "JA1AAA", "K1ZZ|| 1", "PY1A|| 1",
                        "VE3AA||| 1", "VE3BB||| 1", "VK2A|| 1", "W1AW|| 1", "W2XX| 1", "ZS6A",
                        "zz Count | 0| 0| 0| 0| 0| 0", "zz Total | 1| 5| 3| 1| 1| 11"})},
        {"Band", lines({"AA1A|||||| 1", "DL1AA|| 1", "DL2BB| 1", "G4XYZ| 1", "JA1AAA| 1", "K1ZZ|||| 1",
                        "PY1A||||| 1", "VE3AA||| 1", "VE3BB||| 1", "VK2A||||||| 1", "W1AW|||| 1", "W2XX||||| 1",
                        "ZS6A|||||| 1", "zz Count | 0| 0| 0| 0| 0| 0| 0", "zz Total | 3| 1| 2| 2| 2| 2| 1"})},
        {"Pts", lines({"AA1A| 1", "DL1AA| 3", "DL2BB| 3", "G4XYZ| 3", "JA1AAA", "K1ZZ| 1", "PY1A| 1.5", "VE3AA| 2",
                       "VE3BB| 2", "VK2A", "W1AW| 1", "W2XX| 1", "ZS6A", "zz Count | 13", "zzTotal | 16.5"})},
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
        EXPECT_FALSE(rows[0].startsWith(QLatin1String("zz")));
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
    } lastRow[] = {{"Mode", 7, true}, {"Operator", 7, true}, {"Band", 7, false}};
    for (const auto& c : lastRow) {
        SCOPED_TRACE(c.column);
        const QStringList rows = runRows(request("Band", c.column), c.keyRows);
        EXPECT_EQ(rows.last().startsWith(QLatin1String("zz")), c.summary) << rows.join(QLatin1Char('\n')).toStdString();
    }
}

TEST(StatsQueryTest, EmptyLogsAndKeysThatMatchNothing)
{
    // The fixed row keys run their rows and write only the summary rows.
    for (const char* row : {"Zone", "CQZone", "Band", "Cont", "Prefix"}) {
        SCOPED_TRACE(row);
        EXPECT_EQ(runRows(request(row, "Mode", {})),
                  lines({"zz Count | 0| 0| 0| 0| 0| 0", "zz Total | 0| 0| 0| 0| 0| 0"}));
        EXPECT_EQ(runRows(request(row, "Band", {})),
                  lines({"zz Count | 0| 0| 0| 0| 0| 0| 0", "zz Total | 0| 0| 0| 0| 0| 0| 0"}));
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
    EXPECT_EQ(runRows(request("Beam", "Pts")), lines({"zz Count | 0", "zzTotal | 0"}));
}

TEST(StatsQueryTest, GridColumnsAreShownAndCaptionedPerColumnKey)
{
    const struct
    {
        const char* column;
        std::vector<std::pair<int, QString>> shown;
    } cases[] = {
        {"Pts", {{0, "Entity"}, {1, "Points"}}},
        {"Mode", {{0, "Entity"}, {1, "PH"}, {2, "CW"}, {3, "RTTY"}, {4, "PSK"}, {5, "FM"}, {6, "Total"}}},
        {"Band", {{0, "Entity"}, {1, "Other"}, {2, "10"}, {3, "15"}, {4, "20"}, {5, "40"}, {6, "80"}, {7, "160"}}},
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
    QString totals = QStringLiteral("zz Total ");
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
    EXPECT_EQ(calls[n - 1], QStringLiteral("K039999|| 1"));
    EXPECT_EQ(calls.last(), QStringLiteral("zz Total | 0| 40000| 0| 0| 0| 40000"));
    const QStringList prefixes = runRows(request("Prefix", "Band", log));
    ASSERT_EQ(prefixes.size(), 5000 + 2);
    EXPECT_EQ(prefixes[4999], QStringLiteral(" P4999|||| 8"));
    EXPECT_EQ(prefixes.last(), QStringLiteral("zz Total | 0| 0| 0| 40000| 0| 0| 0"));
}

} // namespace
