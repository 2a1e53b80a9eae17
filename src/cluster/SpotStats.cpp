#include "cluster/SpotStats.h"

#include "platform/Convert.h"
#include "platform/db/Database.h"

namespace spotstats {

namespace {

constexpr BandRow kStatRows[Rows] = {
    {50000, 144000, true, "6"},  {28000, 29700, false, "10"}, {21000, 21450, false, "15"},
    {18068, 18169, false, "17"}, {14000, 14350, false, "20"}, {10100, 10150, false, "30"},
    {7000, 7300, false, "40"},   {3500, 4000, false, "80"},   {1800, 2000, false, "160"},
};

// The log's text keys compare without regard to case.
QString folded(const QString& s) { return s.toUpper(); }
QString pair(const QString& call, const QString& band) { return folded(call) + QChar(0x1F) + folded(band); }

} // namespace

int rowOf(double kHz, std::span<const BandRow> table)
{
    for (size_t i = 0; i < table.size(); ++i) {
        const BandRow& r = table[i];
        if (kHz >= r.low && (r.highExclusive ? kHz < r.high : kHz <= r.high))
            return static_cast<int>(i);
    }
    return -1;
}

std::span<const BandRow> statRows() { return kStatRows; }

void WorkedLog::add(const QVariant& call, const QVariant& band)
{
    if (conv::IsNull(call))
        return;
    const QString c = call.toString();
    calls_.insert(folded(c));
    if (!conv::IsNull(band))
        callBands_.insert(pair(c, band.toString()));
}

bool WorkedLog::hasCall(const QString& call) const { return calls_.contains(folded(call)); }

bool WorkedLog::hasCallOnBand(const QString& call, const QString& band) const
{
    return callBands_.contains(pair(call, band));
}

QString multiplierKey(const QString& call, const QString& entity, bool prefixMults)
{
    QString key = entity.trimmed();
    if (!prefixMults)
        return key;
    // The lowest digit position among 1 to 9 (counted from 1) that is not
    // the call's last character wins.
    const qsizetype last = std::min<qsizetype>(9, call.size() - 1);
    for (qsizetype n = 1; n <= last; ++n) {
        const QChar c = call.at(n - 1);
        if (c >= u'0' && c <= u'9')
            return call.left(n);
    }
    return key;
}

void countSpot(const Spot& spot, const Flags& flags, const WorkedLog& log, Counts& counts)
{
    // A spot without a frequency lies in no row, like one whose text has no number.
    if (conv::IsNull(spot.freq))
        return;
    const int row = rowOf(conv::Val(spot.freq.toString()), kStatRows);
    if (row < 0)
        return;
    const auto r = static_cast<size_t>(row);
    const QString call = spot.call.trimmed();
    const QString band = flags.eachBand ? QLatin1String(kStatRows[r].bandText) : QString();
    const QString key = multiplierKey(spot.call, spot.entity, flags.prefixMults);
    const QString token = u'@' + band + key + u'^';
    if (!flags.workedMults.contains(token, Qt::CaseSensitive))
        ++counts.mults[r];
    const bool worked = flags.eachBand ? log.hasCallOnBand(call, band) : log.hasCall(call);
    if (!worked)
        ++counts.qs[r];
}

QString countText(int n) { return n == 0 ? QString() : conv::Str(n); }

void gather(const QString& logPath, const QString& spotDb, const Flags& flags, Counts& counts)
{
    WorkedLog log;
    // The log's look-up connection, which the entry screen and the band
    // windows keep open too.
    platform::Database::keptReader(logPath).forEachRow(QStringLiteral("SELECT Call, Band FROM LOG"), {},
                                                       [&log](const QVariantList& v) { log.add(v[0], v[1]); });
    try {
        platform::Database db(spotDb);
        Spot spot;
        db.forEachRow(QStringLiteral("SELECT Call, Freq, Entity FROM DXspot"), {}, [&](const QVariantList& v) {
            spot.call = conv::Nz(v[0]);
            spot.freq = v[1];
            spot.entity = conv::Nz(v[2]);
            countSpot(spot, flags, log, counts);
        });
    } catch (const std::exception&) {
        // What was counted before the failure stays.
    }
}

} // namespace spotstats
