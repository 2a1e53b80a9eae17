// Zones of Canadian call areas and US states; unknown keys give no zone so
// the caller's box keeps its value.
#include "contest/lookup/Zones.h"

#include <gtest/gtest.h>

namespace {

TEST(Zones, ItuAndCqZones)
{
    const struct
    {
        const char* key;
        const char* itu;
        const char* cq;
    } rows[] = {
        {"VE7", "02", "03"}, {"VA4", "04", "04"}, {"VE4", "04", "04"}, {"TX", "07", "04"}, {"MD", "08", "05"},
        {"ND", "07", "04"},  {"NT", "", "04"},    {"VA9", "04", ""},   {"VA", "08", "05"}, {"VE9", "09", "05"},
        {"MI", "08", "04"},  {"WV", "08", "05"},  {"MT", "07", "04"},  {"KS", "07", "04"}, {"DC", "08", "05"},
        {"OH", "08", "04"},  {"WY", "07", "04"},  {"FL", "08", "05"},  {"ve7", "", ""},
        {"VE1", "", ""},     {"VE7 ", "", ""},    {"", "", ""},      {"V", "", ""},      {"W", "", ""},
        {"VE77", "", ""},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(zones::ituZoneOf(QString::fromLatin1(r.key)), QLatin1String(r.itu)) << r.key;
        EXPECT_EQ(zones::cqZoneOf(QString::fromLatin1(r.key)), QLatin1String(r.cq)) << r.key;
    }
    // A letter outside Latin-1 whose low byte is a key's letter is no key.
    const QString wide = QStringLiteral("VE") + QChar(0x0137);
    EXPECT_EQ(zones::ituZoneOf(wide), QString());
    EXPECT_EQ(zones::cqZoneOf(wide), QString());
}

}  // namespace
