#pragma once
// The gray line of the world map: the boundary between day and night at a
// moment, from the sun's position (its declination and the longitude it
// stands over), drawn as two columns of bars down the whole-world picture,
// the sunrise side and the sunset side, each bar lying on the boundary
// where the picture's placement puts it at the bar's latitudes. Plain
// arithmetic; the window places its bars from it.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <array>
#include <optional>

namespace grayline {

// A date text month first ("06/21/2024"); nothing for one that is no date.
std::optional<QDate> parseDate(const QString& dateText);

// Where the sun stands at a moment (UTC): the point of the earth with the
// sun overhead, latitude (the declination) and longitude east positive, in
// -180 to 180.
struct SunPosition
{
    double declination = 0;
    double longitudeEast = 0;
};
SunPosition sunAt(const QDateTime& utc);

// The longitudes (east positive, -180 to 180) where the sun's middle stands
// 0.833 degrees below the horizon at a latitude, the altitude at which the
// almanacs' sunrise and sunset fall: rising on the one, setting on the
// other. Nothing where the sun stays up or down all day.
struct Crossing
{
    double sunriseEast = 0;
    double sunsetEast = 0;
};
std::optional<Crossing> terminator(const SunPosition& sun, double latitude);

// The bars of the drawing: 1 to 25 on the sunrise side, 26 to 50 on the
// sunset side, from the top of the world picture down (window twips).
constexpr int RowsPerSide = 25;
struct Bar
{
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
    bool visible = false;
};
struct Drawing
{
    SunPosition sun;
    std::array<Bar, 51> bars{}; // 0 unused
};
// The drawing for a moment (UTC).
Drawing draw(const QDateTime& utc);
// The same for a date text (month first) and a time text ("HH:MM" or
// "HH:MM:SS", seconds ignored); nothing when the date is no date.
std::optional<Drawing> draw(const QString& dateText, const QString& timeText);

} // namespace grayline
