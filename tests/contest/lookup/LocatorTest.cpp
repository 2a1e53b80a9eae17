// The North American grid square against the standard grid, at the edges of
// the area and of the fields.
#include "contest/lookup/Locator.h"

#include <gtest/gtest.h>

#include <cmath>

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

namespace {

// Haversine distance on the same sphere, computed independently.
double haversineKm(double lat1, double lon1, double lat2, double lon2)
{
    const double r = 3.14159265358979 / 180;
    const double a = std::pow(std::sin((lat2 - lat1) * r / 2), 2)
                     + std::cos(lat1 * r) * std::cos(lat2 * r) * std::pow(std::sin((lon2 - lon1) * r / 2), 2);
    return 2 * std::asin(std::sqrt(a)) / r * 111.18957696;
}

TEST(LocatorDistance, AgreesWithAnIndependentGreatCircle)
{
    const struct
    {
        double lat1, lon1, lat2, lon2;
    } rows[] = {
        {51.5, -0.1, 52.5, 0.1}, {40.71, -74.01, 34.05, -118.24}, {51.5, -0.1, -33.9, 151.2},
        {10.0, 20.0, -10.0, -160.5}, {60.1, 24.9, 35.7, 139.7},
    };
    for (const auto& r : rows) {
        const std::optional<double> d = locator::distanceKm(r.lat1, -r.lon1, r.lat2, r.lon2);
        ASSERT_TRUE(d.has_value());
        EXPECT_NEAR(*d, haversineKm(r.lat1, r.lon1, r.lat2, r.lon2), 0.01) << r.lat2 << " " << r.lon2;
    }
}

TEST(LocatorDistance, ExamplesAndLimits)
{
    EXPECT_EQ(locator::pointsText(*locator::distanceKm(51.5, 0.1, 52.5, 0.1)), QLatin1String("112"));
    EXPECT_NEAR(*locator::distanceKm(51.5, 0.1, 52.5, 0.1), 112.03, 0.01);
    EXPECT_EQ(*locator::distanceKm(51.5, 0.1, 51.5, -0.1), 0);
    EXPECT_NEAR(*locator::distanceKm(45, 10, -45, 170), 20014.1, 0.1);  // antipodes
    EXPECT_FALSE(locator::distanceKm(0, 0.1, 52.5, 0.1).has_value());
    EXPECT_FALSE(locator::distanceKm(51.5, 0, 52.5, 0.1).has_value());
    EXPECT_EQ(locator::arcCos(1.0000000001), 0);
}

TEST(LocatorDistance, ContactPoints)
{
    const struct
    {
        double km;
        const char* contest;
        const char* band;
        const char* worked;
        const char* points;
    } rows[] = {
        {1260, "UKEICC 80m", "80", "IO91", "3"},  {1000, "Makrothen RTTY", "80", "JN58", "2000"},
        {1000, "Makrothen RTTY", "40", "JN58", "1500"}, {1000, "Makrothen RTTY", "20", "JN58", "1000"},
        {5000, "SRR Jr", "20", "FN31", "100"},   {800, "SRR Jr", "20", "KO85", "31"},
        {6500, "SRR Jr", "20", "KO85", "57"},    {7001, "SRR Jr", "20", "KO85", "62"},
        {1500, "SRR Jr", "20", "KO85", "1500"},  {2500, "SRR Jr", "20", "KO85", "38"},
        {812.4, "Other", "20", "JN58", "812"},
    };
    for (const auto& r : rows) {
        locator::ContactDistance c;
        c.contestName = QString::fromLatin1(r.contest);
        c.band = QString::fromLatin1(r.band);
        c.workedLocator = QString::fromLatin1(r.worked);
        c.ownLocator = QStringLiteral("FN31pr");
        EXPECT_EQ(locator::contactPoints(r.km, c), QLatin1String(r.points)) << r.contest << " " << r.km;
    }
}

// The great circle against an independent computation: the haversine
// distance and the atan2 form of the initial heading, with longitudes east
// positive and the full pi.
TEST(LocatorGreatCircle, AgreesWithTheHaversineForm)
{
    const double pi = std::acos(-1.0);
    const auto rad = [pi](double d) { return d * pi / 180; };
    const struct
    {
        double lat1, lngWest1, lat2, lngWest2;
    } pairs[] = {
        {41.7, 72.7, 51.5, 0.1},       // Newington to London
        {41.7, 72.7, 35.7, -139.7},    // to Tokyo
        {41.7, 72.7, -33.9, -151.2},   // to Sydney
        {-33.9, -151.2, 41.7, 72.7},   // and back
        {52.5, -13.4, -34.6, 58.4},    // Berlin to Buenos Aires
        {21.3, 157.8, 21.3, -170.0},   // across the date line, westward
        {-17.8, -177.9, -14.3, 170.7}, // Fiji to American Samoa, across it eastward
        {10, 80, 60, 80},              // due north
        {60, 80, 10, 80},              // due south
    };
    for (const auto& p : pairs) {
        SCOPED_TRACE(testing::Message() << p.lat1 << "," << p.lngWest1 << " -> " << p.lat2 << "," << p.lngWest2);
        const double f1 = rad(p.lat1), f2 = rad(p.lat2), dl = rad(p.lngWest1 - p.lngWest2); // east of the start positive
        const double h = std::pow(std::sin((f2 - f1) / 2), 2) + std::cos(f1) * std::cos(f2) * std::pow(std::sin(dl / 2), 2);
        const double miles = 2 * std::asin(std::sqrt(h)) * 180 / pi * 60 * 1.1515;
        double heading = std::atan2(std::sin(dl) * std::cos(f2),
                                    std::cos(f1) * std::sin(f2) - std::sin(f1) * std::cos(f2) * std::cos(dl)) * 180 / pi;
        if (heading <= 0)
            heading += 360;
        const locator::GreatCircle g = locator::greatCircle(p.lat1, p.lngWest1, p.lat2, p.lngWest2);
        EXPECT_NEAR(g.miles, miles, 0.01);
        ASSERT_TRUE(g.heading.has_value());
        EXPECT_NEAR(*g.heading, heading, 0.01);
    }
}

TEST(LocatorGreatCircle, SamePlaceAntipodeAndPole)
{
    const locator::GreatCircle same = locator::greatCircle(41.7, 72.7, 41.7, 72.7);
    EXPECT_EQ(QString::number(same.miles, 'f', 2), QStringLiteral("0.00"));
    EXPECT_FALSE(same.heading.has_value());
    // Rounding takes the cosine just past -1: a half turn, 180 x 60 x 1.1515.
    const locator::GreatCircle antipode = locator::greatCircle(41.7, 72.7, -41.7, -107.3);
    EXPECT_EQ(QString::number(antipode.miles, 'f', 2), QStringLiteral("12436.20"));
    EXPECT_FALSE(locator::greatCircle(90, 0, 10, 20).heading.has_value());
}

}  // namespace
