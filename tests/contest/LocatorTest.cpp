// The North American grid square against the standard grid, at the edges of
// the area and of the fields.
#include "contest/Locator.h"

#include <gtest/gtest.h>

namespace {

TEST(Locator, NorthAmericanSquare)
{
    const struct
    {
        double lat;
        double lon;
        const char* square;
    } rows[] = {
        {40.71, -74.01, "FN20"},   // New York
        {34.05, -118.24, "DM04"},  // Los Angeles
        {50.0, -85.5, "EO70"},     // a latitude of 50 belongs to the row above
        {45.5, -120.0, "DN05"},    // the field's western edge
        {49.9, -75.5, "FN29"},
        {42.0, -78.0, "FN12"},     // a square's western edge belongs to it
        {39.99, -80.0, "FM09"},    // W 80 lies in field F
        {19.99, -99.0, "00"},      // south of the area
        {45.0, -59.9, "00"},       // east of the area
        {60.0, -100.0, "00"},      // north of the area
        {45.0, -140.5, "00"},      // west of the area
        {20.0, -140.0, "CL00"},
    };
    for (const auto& r : rows) {
        const std::optional<QString> s = locator::northAmericanSquare(r.lat, r.lon);
        ASSERT_TRUE(s.has_value()) << r.lat << " " << r.lon;
        EXPECT_EQ(*s, QLatin1String(r.square)) << r.lat << " " << r.lon;
    }
}

TEST(Locator, MissingOrTextCoordinatesGiveNoSquare)
{
    EXPECT_FALSE(locator::northAmericanSquare(QVariant(), -74.0).has_value());
    EXPECT_FALSE(locator::northAmericanSquare(40.0, QStringLiteral("west")).has_value());
    EXPECT_EQ(locator::northAmericanSquare(QStringLiteral(" 40.71 "), QStringLiteral("-74.01")), QStringLiteral("FN20"));
}

}  // namespace
