#include "controls/ColorMath.h"

#include <QGuiApplication>
#include <cmath>

namespace ColorMath {

int32_t Rnd(double value) { return static_cast<int32_t>(std::nearbyint(value)); }

int32_t Clamp(int32_t value, int32_t lo, int32_t hi)
{
    if (value < lo)
        return lo;
    if (value > hi)
        return hi;
    return value;
}

int16_t HiWord(int32_t value) { return static_cast<int16_t>(static_cast<uint32_t>(value) >> 16); }

int16_t LoWord(int32_t value) { return static_cast<int16_t>(static_cast<uint32_t>(value) & 0xFFFF); }

namespace {

// Where each system colour index finds its colour in a Qt palette.
struct SystemEntry
{
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};

constexpr int kSystemColours = 31;

const SystemEntry kSystem[kSystemColours] = {
    {QPalette::Active, QPalette::Button},          // 0 scroll bar
    {QPalette::Active, QPalette::Dark},            // 1 desktop
    {QPalette::Active, QPalette::Highlight},       // 2 active title bar
    {QPalette::Inactive, QPalette::Mid},           // 3 inactive title bar
    {QPalette::Active, QPalette::Window},          // 4 menu
    {QPalette::Active, QPalette::Base},            // 5 window background
    {QPalette::Active, QPalette::Shadow},          // 6 window frame
    {QPalette::Active, QPalette::WindowText},      // 7 menu text
    {QPalette::Active, QPalette::Text},            // 8 window text
    {QPalette::Active, QPalette::HighlightedText}, // 9 title bar text
    {QPalette::Active, QPalette::Button},          // 10 active border
    {QPalette::Inactive, QPalette::Button},        // 11 inactive border
    {QPalette::Active, QPalette::Mid},             // 12 application workspace
    {QPalette::Active, QPalette::Highlight},       // 13 highlight
    {QPalette::Active, QPalette::HighlightedText}, // 14 highlighted text
    {QPalette::Active, QPalette::Button},          // 15 button face
    {QPalette::Active, QPalette::Dark},            // 16 button shadow
    {QPalette::Disabled, QPalette::Text},          // 17 grey text
    {QPalette::Active, QPalette::ButtonText},      // 18 button text
    {QPalette::Inactive, QPalette::WindowText},    // 19 inactive title bar text
    {QPalette::Active, QPalette::Light},           // 20 button highlight
    {QPalette::Active, QPalette::Shadow},          // 21 3-D dark shadow
    {QPalette::Active, QPalette::Midlight},        // 22 3-D light
    {QPalette::Active, QPalette::ToolTipText},     // 23 tool tip text
    {QPalette::Active, QPalette::ToolTipBase},     // 24 tool tip background
    {QPalette::Active, QPalette::Button},          // 25 (unused index)
    {QPalette::Active, QPalette::Link},            // 26 hot-tracked item
    {QPalette::Active, QPalette::Highlight},       // 27 active title gradient
    {QPalette::Inactive, QPalette::Mid},           // 28 inactive title gradient
    {QPalette::Active, QPalette::Highlight},       // 29 menu highlight
    {QPalette::Active, QPalette::Window},          // 30 menu bar
};

} // namespace

bool TranslateColor(OleColor colour, const QPalette& palette, OleColor& rgb)
{
    const uint32_t high = colour >> 24;
    if (high == 0x00 || high == 0x02) {
        rgb = colour & 0x00FFFFFFu;
        return true;
    }
    if (high == 0x80) {
        const uint32_t index = colour & 0x00FFFFFFu;
        if (index >= kSystemColours)
            return false;
        const SystemEntry& e = kSystem[index];
        rgb = FromQColor(palette.color(e.group, e.role));
        return true;
    }
    return false;
}

void GetRGB(int32_t& red, int32_t& green, int32_t& blue, OleColor colour, const QPalette& palette)
{
    OleColor rgb = 0;
    if (!TranslateColor(colour, palette, rgb)) {
        red = green = blue = 0;
        return;
    }
    red = Red(rgb);
    green = Green(rgb);
    blue = Blue(rgb);
}

void GetRGB(int32_t& red, int32_t& green, int32_t& blue, OleColor colour)
{
    GetRGB(red, green, blue, colour, QGuiApplication::palette());
}

void BlendColors(OleColor colour1, OleColor colour2, int32_t& percent, OleColor& result)
{
    percent = Clamp(percent, 0, 100);
    int32_t r1, g1, b1, r2, g2, b2;
    GetRGB(r1, g1, b1, colour1);
    GetRGB(r2, g2, b2, colour2);
    auto mix = [&](int32_t a, int32_t b) { return a + ((b - a) * percent) / 100; };
    result = RGB(mix(r1, r2), mix(g1, g2), mix(b1, b2));
}

OleColor Blend(OleColor colour1, OleColor colour2, int32_t percent)
{
    OleColor result = 0;
    BlendColors(colour1, colour2, percent, result);
    return result;
}

QColor ToQColor(OleColor colour, const QPalette& palette)
{
    int32_t r, g, b;
    GetRGB(r, g, b, colour, palette);
    return QColor(r, g, b);
}

QColor ToQColor(OleColor colour) { return ToQColor(colour, QGuiApplication::palette()); }

OleColor FromQColor(const QColor& colour) { return RGB(colour.red(), colour.green(), colour.blue()); }

} // namespace ColorMath
