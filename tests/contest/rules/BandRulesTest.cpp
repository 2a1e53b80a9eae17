// The band a rescanned record gets, at both edges of every band of the
// shared table, and the per-band counter buckets and rates.
#include "contest/rules/BandRules.h"
#include "log/Bands.h"

#include <gtest/gtest.h>

namespace {

TEST(BandRules, RecordBandAtEveryBandEdge)
{
    for (const bands::Band& b : bands::all()) {
        const QString name = QString::fromLatin1(b.name);
        EXPECT_EQ(bandrules::recordBand(QString(), QString::number(b.lowKHz, 'f', 2)), name);
        EXPECT_EQ(bandrules::recordBand(QString(), QString::number(b.highKHz, 'f', 2)), name);
        EXPECT_TRUE(bandrules::recordBand(QString(), QString::number(b.lowKHz - 0.5, 'f', 2)).isEmpty()) << b.name;
        EXPECT_TRUE(bandrules::recordBand(QString(), QString::number(b.highKHz + 0.5, 'f', 2)).isEmpty()) << b.name;
    }
}

TEST(BandRules, RecordBandCases)
{
    const struct
    {
        const char* band;
        const char* freq;
        const char* result;
    } rows[] = {
        {"", "14025.00", "20"},    {"  ", "18100.00", "17"},  // the whole 17 m band
        {"40", "14025.00", "40"},  // a record with a band keeps it
        {"", "20", "20"},          {"", "7.040", "7.04"},     {"", "", ""},
        {"", "1500", ""},          {"", "145000", "2"},       {"", "3000000", ""},
    };
    for (const auto& r : rows)
        EXPECT_EQ(bandrules::recordBand(QString::fromLatin1(r.band), QString::fromLatin1(r.freq)),
                  QLatin1String(r.result))
            << r.freq;
}

}  // namespace
