#pragma once
// Maidenhead locator arithmetic of the contest rules.
#include <QString>
#include <QVariant>

#include <optional>

namespace locator {

// The four-character grid square of a point in North America (20 to 60
// degrees north, 60 to 140 degrees west; longitude east-positive), by the
// standard grid: a point on a square's western edge belongs to that square.
// "00" outside that area. No value when either coordinate is missing or not
// a number.
std::optional<QString> northAmericanSquare(const QVariant& latitude, const QVariant& longitude);

}  // namespace locator
