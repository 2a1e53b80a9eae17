#include "controls/ColorMath.h"

#include <QGuiApplication>
#include <gtest/gtest.h>

using namespace ColorMath;

namespace {

TEST(ColorMathTest, RndGoesToTheEvenNeighbourOnHalves)
{
    const std::pair<double, int> cases[] = {{36.5, 36}, {37.5, 38}, {2.5, 2}, {3.5, 4}, {-0.5, 0}, {-1.5, -2},
                                            {2.4999, 2}, {2.5001, 3}, {12.0, 12}};
    for (const auto& [in, out] : cases)
        EXPECT_EQ(Rnd(in), out) << in;
}

TEST(ColorMathTest, ClampKeepsValuesInRange)
{
    struct Case { int value, lo, hi, out; };
    const Case cases[] = {{250, -100, 100, 100}, {-300, -100, 100, -100}, {50, -100, 100, 50},
                          {12, 1, 20, 12},       {12, 1, 0, 0}, {-3, 1, 0, 1},           {-5, 0, 100, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(Clamp(c.value, c.lo, c.hi), c.out) << c.value << " in " << c.lo << ".." << c.hi;
}

TEST(ColorMathTest, HighAndLowWordsAreSigned)
{
    struct Case { int32_t value; int16_t hi, lo; };
    const Case cases[] = {
        {32768, 0, -32768},
        {65535, 0, -1},
        {0x00050003, 5, 3},
        {static_cast<int32_t>(0x80000000u), -32768, 0},
        {static_cast<int32_t>(0xFFFF0010u), -1, 16},
        {-1, -1, -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HiWord(c.value), c.hi) << std::hex << c.value;
        EXPECT_EQ(LoWord(c.value), c.lo) << std::hex << c.value;
    }
}

TEST(ColorMathTest, BlendMixesEachChannelAndClampsThePercentage)
{
    struct Case { OleColor a, b; int percent; OleColor out; int percentAfter; };
    const Case cases[] = {
        {Black, White, 50, RGB(127, 127, 127), 50},
        {Black, White, 0, Black, 0},
        {Black, White, 100, White, 100},
        {Black, White, 150, White, 100},
        {Black, White, -20, Black, 0},
        {RGB(80, 153, 233), RGB(80, 153, 233), 37, RGB(80, 153, 233), 37},
        {RGB(80, 153, 233), RGB(80, 153, 233), 100, RGB(80, 153, 233), 100},
        // Integer division towards zero in each channel, also going down.
        {RGB(200, 10, 0), RGB(0, 20, 255), 33, RGB(134, 13, 84), 33},
    };
    for (const auto& c : cases) {
        int32_t percent = c.percent;
        OleColor result = 0xDEADBEEF;
        BlendColors(c.a, c.b, percent, result);
        EXPECT_EQ(result, c.out) << std::hex << c.a << " " << c.b << std::dec << " " << c.percent;
        EXPECT_EQ(percent, c.percentAfter);
    }
}

TEST(ColorMathTest, SystemColoursComeFromThePalette)
{
    QPalette pal;
    pal.setColor(QPalette::Active, QPalette::Base, QColor(1, 2, 3));
    pal.setColor(QPalette::Active, QPalette::Button, QColor(10, 20, 30));
    pal.setColor(QPalette::Active, QPalette::Text, QColor(40, 50, 60));
    struct Case { OleColor in; bool ok; OleColor out; };
    const Case cases[] = {
        {sys::WindowBackground, true, RGB(1, 2, 3)},
        {sys::ButtonFace, true, RGB(10, 20, 30)},
        {sys::WindowText, true, RGB(40, 50, 60)},
        {RGB(200, 100, 50), true, RGB(200, 100, 50)},
        {0x02000080u, true, RGB(128, 0, 0)},  // palette-relative RGB keeps its colour
        {SystemColor(31), false, 0},          // no such system colour
        {0x01000005u, false, 0},              // a palette index
        {0x40123456u, false, 0},
    };
    for (const auto& c : cases) {
        OleColor rgb = 0xFFFFFFFF;
        EXPECT_EQ(TranslateColor(c.in, pal, rgb), c.ok) << std::hex << c.in;
        if (c.ok) {
            EXPECT_EQ(rgb, c.out) << std::hex << c.in;
        }
        int32_t r = -1, g = -1, b = -1;
        GetRGB(r, g, b, c.in, pal);
        EXPECT_EQ(RGB(r, g, b), c.out) << std::hex << c.in; // failures give black
    }
}

TEST(ColorMathTest, BlendTranslatesSystemColoursThroughTheApplicationPalette)
{
    const QPalette saved = QGuiApplication::palette();
    QPalette pal = saved;
    pal.setColor(QPalette::Active, QPalette::Button, QColor(100, 0, 200));
    QGuiApplication::setPalette(pal);
    EXPECT_EQ(Blend(sys::ButtonFace, Black, 50), RGB(50, 0, 100));
    EXPECT_EQ(Blend(SystemColor(99), White, 0), Black);
    QGuiApplication::setPalette(saved);
}

} // namespace
