#pragma once
// The gray line of the world map: the boundary between day and night at a
// moment, from the sun's position (its declination and the longitude it
// stands over), traced down the whole-world picture at the picture's own
// resolution, the sunrise side and the sunset side: for every pixel row,
// where the picture's placement puts the boundary at the row's latitude.
// Plain arithmetic; the window draws the trace from it.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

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

// The trace: one point per pixel row of the world picture, from its top
// down, on each side: the window twips where the boundary crosses the row's
// middle (the placement's point of the crossing, the middle of a marker dot
// there), or nothing where the sun stays up or down all day. `rowTop` is the
// window twips of the first row, each row one pixel (15 twips) high.
struct Drawing
{
    SunPosition sun;
    double rowTop = 0;
    std::vector<std::optional<double>> sunrise, sunset;
    // The row's middle, window twips.
    double rowMiddle(size_t row) const { return rowTop + (static_cast<double>(row) + 0.5) * 15; }
};
// The drawing for a moment (UTC).
Drawing draw(const QDateTime& utc);
// The same for a date text (month first) and a time text ("HH:MM" or
// "HH:MM:SS", seconds ignored); nothing when the date is no date.
std::optional<Drawing> draw(const QString& dateText, const QString& timeText);

} // namespace grayline
