#pragma once
// Positions and sizes kept in files are in twips: 1440 to the inch, so 15 to a
// pixel at 96 dots per inch. Convert only at the edge between files and widgets.
namespace ui {
constexpr int TwipsPerPixel = 15;
constexpr int toPixels(double twips) { return static_cast<int>(twips / TwipsPerPixel + (twips >= 0 ? 0.5 : -0.5)); }
constexpr int toTwips(int pixels) { return pixels * TwipsPerPixel; }
} // namespace ui
