#pragma once
// Colour arithmetic shared by the button control, the slider module and the
// colour chooser.
//
// A colour is a 32-bit number with red in the low byte, then green, then
// blue. A set high bit marks a system colour whose index (0 to 30) is in the
// low byte; it is translated through the widget palette whenever a real
// colour is needed.
#include <QColor>
#include <QPalette>
#include <cstdint>

namespace ColorMath {

using OleColor = uint32_t;

constexpr OleColor RGB(int red, int green, int blue)
{
    return static_cast<OleColor>((red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16));
}
constexpr int Red(OleColor c) { return static_cast<int>(c & 0xFF); }
constexpr int Green(OleColor c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int Blue(OleColor c) { return static_cast<int>((c >> 16) & 0xFF); }

constexpr bool IsSystemColor(OleColor c) { return (c & 0x80000000u) != 0; }
constexpr OleColor SystemColor(int index) { return 0x80000000u | static_cast<OleColor>(index & 0xFF); }

// The system colours the program uses by name.
namespace sys {
constexpr OleColor WindowBackground = SystemColor(5);
constexpr OleColor WindowText = SystemColor(8);
constexpr OleColor ButtonFace = SystemColor(15);
constexpr OleColor ButtonShadow = SystemColor(16);
constexpr OleColor ButtonHighlight = SystemColor(20);
} // namespace sys

constexpr OleColor Black = RGB(0, 0, 0);
constexpr OleColor White = RGB(255, 255, 255);

// Rounds to the nearest whole number, an exact half to the even neighbour.
int32_t Rnd(double value);

// result = lo when value < lo, hi when value > hi, else value.
int32_t Clamp(int32_t value, int32_t lo, int32_t hi);

// The high and low 16 bits of a 32-bit value, each as a signed number.
int16_t HiWord(int32_t value);
int16_t LoWord(int32_t value);

// Translates a colour into a plain one: an RGB colour (high byte 0, or 2 for a
// palette-relative RGB) keeps its low three bytes; a system colour takes the
// palette's colour for its index. False for anything else (an unknown system
// index, a palette index, other high bytes).
bool TranslateColor(OleColor colour, const QPalette& palette, OleColor& rgb);

// The three channels 0..255 of a colour after translation through the
// application palette, or of the given palette. A colour that does not
// translate gives 0, 0, 0.
void GetRGB(int32_t& red, int32_t& green, int32_t& blue, OleColor colour);
void GetRGB(int32_t& red, int32_t& green, int32_t& blue, OleColor colour, const QPalette& palette);

// Mixes two colours: each channel is a + ((b - a) * percent) / 100 (integer
// division towards zero), a and b that channel of colour1 and colour2. The
// percentage is clamped to 0..100 and the clamped value written back.
void BlendColors(OleColor colour1, OleColor colour2, int32_t& percent, OleColor& result);
// The same, taking the percentage by value.
OleColor Blend(OleColor colour1, OleColor colour2, int32_t percent);

// Plain colour for Qt painting (system colours translated, failures black).
QColor ToQColor(OleColor colour);
QColor ToQColor(OleColor colour, const QPalette& palette);
OleColor FromQColor(const QColor& colour);

} // namespace ColorMath
