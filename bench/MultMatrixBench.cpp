// Speed of the multiplier matrix, which the results page rebuilds at the
// start of every contact save: the whole build over the full country table
// with worked registries of 5,000 tokens (goal: under 50 ms), for a state
// list by entity and for the list of all prefixes with its digit variants;
// once with the token index brought up to date by one new contact (the save
// case), once with the index made afresh.
#include "contest/lookup/CtyImport.h"
#include "contest/lookup/PrefixTable.h"
#include "reports/MultMatrix.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

QString countryDb()
{
    static QTemporaryDir dir;
    static QString path = [] {
        const QString built = QStringLiteral(QVK_DATA_DIR "/PREFIX.MDB");
        if (QFile::exists(built))
            return built;
        QFile f(QStringLiteral("/usr/share/hamradio-files/cty.dat"));
        f.open(QIODevice::ReadOnly);
        const QString p = dir.filePath(QStringLiteral("PREFIX.MDB"));
        cty::writePrefixDb(p, cty::parseCtyDat(QString::fromUtf8(f.readAll())).rows);
        return p;
    }();
    return path;
}

// 5,000 worked tokens over the table's keys, bands and modes.
QString registryOf(std::span<const prefix::CountryRecord> records, bool byEntity)
{
    const char* const tags[] = {"20CW", "40PH", "80", "160RY", "15", "10CW", "", "CW", "17", "2PH"};
    QString r;
    int n = 0;
    for (int round = 0; n < 5000; ++round)
        for (const prefix::CountryRecord& rec : records) {
            if (n == 5000)
                break;
            const QString key = byEntity ? rec.Entity : rec.Prefix.left(2) + QString::number(round % 10);
            r += QLatin1Char('@') + QLatin1StringView(tags[(n + round) % 10]) + key + QLatin1Char('^');
            ++n;
        }
    return r;
}

QString stateList(QString& lines)
{
    const char* const states[] = {"AL", "AK", "AZ", "AR", "CA", "CO", "CT", "DE", "FL", "GA", "HI", "ID", "IL",
                                  "IN", "IA", "KS", "KY", "LA", "ME", "MD", "MA", "MI", "MN", "MS", "MO", "MT",
                                  "NE", "NV", "NH", "NJ", "NM", "NY", "NC", "ND", "OH", "OK", "OR", "PA", "RI",
                                  "SC", "SD", "TN", "TX", "UT", "VT", "VA", "WA", "WV", "WI", "WY"};
    QString names;
    for (const char* s : states) {
        names += QStringLiteral("@%1^").arg(QLatin1StringView(s));
        lines += QStringLiteral("@%1%2^").arg(QStringLiteral("State %1").arg(QLatin1StringView(s)), -24).arg(QLatin1StringView(s));
    }
    return names;
}

void runBuild(benchmark::State& state, bool prefixMode)
{
    prefix::PrefixTable table;
    table.open(countryDb());
    const auto ordered = multmatrix::inEntityOrder(table.records());
    const bool fresh = state.range(0) != 0;
    const QString worked = registryOf(table.records(), !prefixMode);
    QString lines;
    const QString names = prefixMode ? QString() : stateList(lines);
    QString states;
    for (int i = 0; i < 2000; ++i)
        states += QStringLiteral("@20CW%1^").arg(names.mid(1 + (i % 50) * 4, 2));
    multmatrix::Options o;
    o.columns = prefixMode ? multmatrix::windowColumns() : multmatrix::contestColumns();
    o.prefixMode = prefixMode;
    o.useEntity = !prefixMode;
    o.modeLetters = prefixMode;
    multmatrix::TokenIndex list, countryIndex;
    list.sync(states);
    countryIndex.sync(worked);
    QString growing = worked;
    int contact = 0;
    for (auto _ : state) {
        if (fresh) {
            countryIndex = multmatrix::TokenIndex();
            countryIndex.sync(worked);
        } else {
            // One new contact since the last build.
            growing += QStringLiteral("@20CWZZ%1^").arg(++contact);
            countryIndex.sync(growing);
        }
        multmatrix::Input in;
        in.listNames = names;
        in.listLines = lines;
        in.listWorked = &list;
        in.tableWorked = &countryIndex;
        in.country = ordered;
        const multmatrix::Result r = multmatrix::build(in, o);
        benchmark::DoNotOptimize(r.table.size());
    }
    state.counters["records"] = static_cast<double>(ordered.size());
}

void BM_ResultsMatrixStateListByEntity(benchmark::State& state) { runBuild(state, false); }
BENCHMARK(BM_ResultsMatrixStateListByEntity)->Arg(0)->Arg(1)->ArgName("freshIndex")->Unit(benchmark::kMillisecond);

void BM_WindowMatrixAllPrefixes(benchmark::State& state) { runBuild(state, true); }
BENCHMARK(BM_WindowMatrixAllPrefixes)->Arg(0)->Arg(1)->ArgName("freshIndex")->Unit(benchmark::kMillisecond);

void BM_CountryTableInEntityOrder(benchmark::State& state)
{
    prefix::PrefixTable table;
    table.open(countryDb());
    for (auto _ : state)
        benchmark::DoNotOptimize(multmatrix::inEntityOrder(table.records()).size());
}
BENCHMARK(BM_CountryTableInEntityOrder)->Unit(benchmark::kMillisecond);

} // namespace
