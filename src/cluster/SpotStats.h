#pragma once
// The launcher's per-band spot statistics: for each of its nine band rows,
// how many spots are of a call not yet worked ("Q's") and how many carry a
// multiplier not yet worked ("Mult's"). One pass over the spot table; the
// log is read once into the two look-ups the worked test needs (the call,
// and the call with a band), which answer as seeks on the log's "dupeNF"
// and "dupe" indexes would: the call as the log stores it, without regard
// to case.
#include <QSet>
#include <QString>
#include <QVariant>
#include <array>
#include <span>

namespace spotstats {

// One band row: a spot belongs to it when its frequency (kHz) lies between
// the edges, both included, except an upper edge marked exclusive.
struct BandRow
{
    double low;
    double high;
    bool highExclusive;
    const char* bandText; // the band as the log and the worked tokens spell it
};

// The row of a frequency in a table of rows, or -1 for none. The launcher's
// statistics and its deletions each pass their own table.
int rowOf(double kHz, std::span<const BandRow> table);

// The statistics' rows, in the window's order from the top: 6, 10, 15, 17,
// 20, 30, 40, 80 and 160 m (6 m up to 144000 kHz exclusive, 17 m to 18169).
constexpr int Rows = 9;
std::span<const BandRow> statRows();

// The calls of the log as the worked test looks them up.
class WorkedLog
{
public:
    void add(const QVariant& call, const QVariant& band);
    bool hasCall(const QString& call) const;
    bool hasCallOnBand(const QString& call, const QString& band) const;

private:
    QSet<QString> calls_;
    QSet<QString> callBands_;
};

struct Flags
{
    bool eachBand = false;     // Each_Band: worked calls and multipliers count per band
    bool prefixMults = false;  // ALLPrefixCopy: every prefix is a multiplier
    QString workedMults;       // WorkedMults: "@" [band] key "^" tokens
};

struct Spot
{
    QString call;
    QVariant freq;  // text; its leading number is the frequency
    QString entity;
};

struct Counts
{
    std::array<int, Rows> qs{};
    std::array<int, Rows> mults{};
};

// The multiplier key of a spot: the trimmed entity, or for prefix
// multipliers the call (as stored) up to its first digit among its first
// nine characters and not its last one, when it has one there.
QString multiplierKey(const QString& call, const QString& entity, bool prefixMults);

// Counts one spot into its row (a spot outside every row, or without a
// frequency, counts nowhere).
void countSpot(const Spot& spot, const Flags& flags, const WorkedLog& log, Counts& counts);

// A count as its label shows it: empty for none, else " 1", " 2" ...
QString countText(int n);

// Reads the log (table LOG of the file at logPath) and counts every spot of
// the spot table at spotDb into counts. A log that cannot be read raises the
// database error before anything is counted; a spot table that fails later
// keeps what was counted up to there.
void gather(const QString& logPath, const QString& spotDb, const Flags& flags, Counts& counts);

} // namespace spotstats
