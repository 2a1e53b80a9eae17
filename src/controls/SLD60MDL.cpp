#include "controls/SLD60MDL.h"

#include "platform/Convert.h"
#include "platform/Errors.h"
#include "rig/window/RIGform.h"
#include "rig/cat/RigState.h"
#include "ui/PictureBox.h"
#include "ui/Twips.h"

#include <cmath>

namespace SLD60MDL {

namespace {

constexpr int kDivisionByZero = 11;

using ColorMath::OleColor;

QColor qcolour(OleColor c) { return ColorMath::ToQColor(c); }

// A 16-bit whole number from a sum of 16-bit values, as the corner
// arithmetic requires.
int16_t fit16(int value)
{
    if (value < -32768 || value > 32767)
        throw platform::RuntimeError(platform::err::Overflow, QStringLiteral("Overflow"));
    return static_cast<int16_t>(value);
}

// Rounded to a 16-bit whole number, halves to even.
int16_t r16(double value) { return conv::CInt(value); }

// The quantities every routine works from, computed afresh from the
// picture's current size, in the records' single precision.
struct Track
{
    float W, H, L, m, s, v, p;
    float TW, TH, BB, TB, px;
};

Track track(const SliderRecord& r, const ui::PictureBox& picture)
{
    Track t{};
    t.W = static_cast<float>(picture.ScaleWidth());
    t.H = static_cast<float>(picture.ScaleHeight());
    t.L = r.Orientation == 2 ? t.H : t.W;
    t.m = t.L - t.L * r.TrackFraction;
    if (r.Steps == 0)
        throw platform::RuntimeError(kDivisionByZero, QStringLiteral("Division by zero"));
    t.s = (t.L - 2 * t.m) / static_cast<float>(r.Steps);
    t.v = (r.Max - r.Min) / static_cast<float>(r.Steps);
    t.p = t.m + t.s * r.Position;
    t.TW = r.ThumbWidth;
    t.TH = r.ThumbHeight;
    t.BB = r.BodyBorder;
    t.TB = r.ThumbBorder;
    t.px = TwipsPerPixel;
    return t;
}

void setUp(int n, float max, float min, int thumbHeightPixels, const QString& minCaption, const QString& maxCaption)
{
    // The program's screen has a fixed number of twips per pixel.
    TwipsPerPixel = r16(ui::TwipsPerPixel);
    TwoPixels = r16(2.0 * TwipsPerPixel);
    ThreePixels = r16(3.0 * TwipsPerPixel);

    SliderRecord& r = Sliders[static_cast<size_t>(n)];
    const float lastY = r.LastY;
    const float lastX = r.LastX;
    r = SliderRecord{};
    r.Orientation = 2;
    r.BodyStyle = 1;
    r.BodyBorder = TwoPixels;
    r.BodyInset = 0;
    r.BodyColor = SliderBodyColor;
    r.ThumbStyle = 1;
    r.ThumbBorder = TwipsPerPixel;
    r.ThumbInset = 0;
    r.ThumbColor = SliderThumbColor;
    r.ThumbHeight = r16(double(thumbHeightPixels) * TwipsPerPixel);
    r.ThumbWidth = r16(17.0 * TwipsPerPixel);
    r.WholeSteps = 0;
    r.Steps = 4;
    r.Max = max;
    r.Min = min;
    r.Font = SliderFont{QStringLiteral("MS Sans Serif"), 8, 0, 0, 0};
    r.MinCaption = minCaption;
    r.MaxCaption = maxCaption;
    r.TrackFraction = 0.85f;
    r.Value = 0;
    r.Position = 2;
    r.Dragging = 0;
    r.LastY = lastY;
    r.LastX = lastX;
}

void setUpRig(int n, bool reversed)
{
    if (reversed)
        setUp(n, 50, 5, 11, QStringLiteral("Min"), QStringLiteral("Max"));
    else
        setUp(n, 5, 50, 11, QStringLiteral("Min"), QStringLiteral("Max"));
}

} // namespace

void InitSlider1(ui::PictureBox&) { setUpRig(1, false); }
void InitSlider3(ui::PictureBox&) { setUpRig(3, false); }
void InitSlider4(ui::PictureBox&) { setUpRig(4, false); }
void InitSlider5(ui::PictureBox&) { setUpRig(5, false); }
void InitSlider6(ui::PictureBox&) { setUpRig(6, true); }
void InitSlider7(ui::PictureBox&) { setUpRig(7, false); }
void InitSlider8(ui::PictureBox&) { setUpRig(8, true); }
void InitSlider9(ui::PictureBox&) { setUpRig(9, false); }
void InitSlider10(ui::PictureBox&) { setUpRig(10, true); }
void InitSlider11(ui::PictureBox&) { setUpRig(11, false); }
void InitSlider12(ui::PictureBox&) { setUpRig(12, false); }
void InitSlider13(ui::PictureBox&) { setUpRig(13, false); }
void InitSlider14(ui::PictureBox&) { setUpRig(14, false); }
void InitSlider15(ui::PictureBox&) { setUpRig(15, false); }
void InitSlider16(ui::PictureBox&) { setUpRig(16, false); }
void InitSlider17(ui::PictureBox&) { setUpRig(17, false); }

void InitPreviewSlider(ui::PictureBox&) { setUp(1, 50, 5, 27, QString(), QString()); }

bool InitSlider(int n, ui::PictureBox& picture)
{
    using Init = void (*)(ui::PictureBox&);
    static const Init routines[18] = {nullptr,      InitSlider1,  nullptr,      InitSlider3,  InitSlider4,  InitSlider5,
                                      InitSlider6,  InitSlider7,  InitSlider8,  InitSlider9,  InitSlider10, InitSlider11,
                                      InitSlider12, InitSlider13, InitSlider14, InitSlider15, InitSlider16, InitSlider17};
    if (n < 0 || n > 17 || routines[n] == nullptr)
        return false;
    routines[n](picture);
    return true;
}

void DrawBox3D(ui::PictureBox& picture, int16_t x1, int16_t y1, int16_t x2, int16_t y2, OleColor colour, int16_t style,
               int16_t border, int16_t inset)
{
    picture.setFillColor(qcolour(colour));
    picture.setFillStyle(ui::PictureBox::FillSolid);
    if (inset == 0)
        picture.Box(x1, y1, x2, y2, qcolour(colour));
    else
        picture.Box(fit16(x1 + border), fit16(y1 + border), fit16(x2 - border), fit16(y2 - border), Qt::black);

    if (style != 1 && style != 2)
        return;
    const QColor light(255, 255, 255);
    const QColor grey(92, 92, 92);
    const QColor bottomRight = style == 1 ? grey : light;
    const QColor topLeft = style == 1 ? light : grey;
    const int px = TwipsPerPixel;
    const int n = r16(double(border - px) / px);
    for (int i = 0; i <= n; ++i) {
        const int h = fit16(i * px);
        picture.Line(fit16(x1 + h), fit16(y2 - h), fit16(x2 - h + px), fit16(y2 - h), bottomRight);
        picture.Line(fit16(x1 + h), fit16(y1 + h), fit16(x2 - h + px), fit16(y1 + h), topLeft);
        picture.Line(fit16(x2 - h), fit16(y1 + h), fit16(x2 - h), fit16(y2 - h), bottomRight);
        picture.Line(fit16(x1 + h), fit16(y1 + h), fit16(x1 + h), fit16(y2 - h), topLeft);
    }
}

void PrintCaption(ui::PictureBox& picture, int16_t x1, int16_t y1, int16_t x2, int16_t y2, const QString& text,
                  const QString& alignment, float fraction)
{
    const QString a = alignment.toLower();
    bool placed = true;
    if (a == QLatin1String("left"))
        picture.setCurrentX(x1);
    else if (a == QLatin1String("right"))
        picture.setCurrentX(x2 - picture.TextWidth(text));
    else if (a == QLatin1String("center"))
        picture.setCurrentX(x1 + (x2 - x1) / 2.0 - picture.TextWidth(text) / 2);
    else
        placed = false;
    if (placed)
        picture.setCurrentY(y1 + (y2 - y1) * double(fraction) - picture.TextHeight(text) * fraction);
    picture.Print(text);
}

void SetSliderFont(const SliderFont& font, ui::PictureBox& picture)
{
    QFont f = picture.font();
    f.setFamily(font.Name);
    f.setPointSize(font.Size > 0 ? font.Size : 1);
    f.setBold(font.Bold != 0);
    f.setItalic(font.Italic != 0);
    picture.setFont(f);
    picture.setForeColor(qcolour(font.Color));
}

void DrawSlider(SliderRecord& r, ui::PictureBox& picture)
{
    const float px = TwipsPerPixel;
    const double W = picture.ScaleWidth();
    const double H = picture.ScaleHeight();
    DrawBox3D(picture, 0, 0, r16(W - px), r16(H - px), r.BodyColor, r.BodyStyle, r.BodyBorder, r.BodyInset);
    SetSliderFont(r.Font, picture);
    const QColor tick = qcolour(r.Font.Color);

    if (r.Orientation == 2) {
        const Track t = track(r, picture);
        double T = picture.TextHeight(r.MinCaption);
        PrintCaption(picture, r16(t.BB + px), r16(H - t.m + 2 * px + t.TH / 2), r16(W - t.BB - 2 * px),
                     r16(H - t.m + 2 * px + t.TH / 2 + T + 2 * px), r.MinCaption, QStringLiteral("right"), 0.5f);
        T = picture.TextHeight(r.MaxCaption);
        PrintCaption(picture, r16(t.BB + px), r16(t.m - t.TH / 2 - T - 2 * px), r16(W - t.BB - 2 * px),
                     r16(t.m - 2 * px - t.TH / 2), r.MaxCaption, QStringLiteral("right"), 0.5f);
        for (int i = 0; i <= r.Steps; ++i) {
            const double y = t.m + i * t.s;
            picture.Line(W - t.BB - 12 * px, y, W - t.BB - 2 * px, y, tick);
        }
    } else if (r.Orientation == 1) {
        const Track t = track(r, picture);
        const double T = picture.TextHeight(r.MinCaption);
        PrintCaption(picture, r16(t.BB + px), r16(H - t.BB - T), r16(t.m - t.TW / 2 - 2 * px), r16(H - t.BB - 2 * px),
                     r.MinCaption, QStringLiteral("right"), 0.5f);
        PrintCaption(picture, r16(W - t.m + t.TW / 2 + 3 * px), r16(H - t.BB - T), r16(W - t.BB - px),
                     r16(H - t.BB - 2 * px), r.MaxCaption, QStringLiteral("left"), 0.5f);
        for (int i = 0; i <= r.Steps; ++i) {
            const double x = t.m + i * t.s;
            picture.Line(x, H - t.BB - T, x, H - t.BB - 2 * px, tick);
        }
    }
    DrawThumb(r, picture);
}

void DrawThumb(SliderRecord& r, ui::PictureBox& picture)
{
    if (r.Orientation != 1 && r.Orientation != 2)
        return;
    const Track t = track(r, picture);
    const double px = t.px;
    const double W = t.W;
    const double H = t.H;
    const QColor black(0, 0, 0);
    const QColor white(255, 255, 255);
    if (r.Orientation == 2) {
        DrawBox3D(picture, r16(W / 2 - t.TW / 2 - 3 * px), r16(t.m - t.TH / 2 - 3 * px), r16(W / 2 + t.TW / 2 + 2 * px),
                  r16(H - t.m + t.TH / 2 + 2 * px), r.BodyColor, 0, 0, 0);
        const double groove = std::floor(W / 2);
        picture.Line(groove - px, t.m, groove - px, H - t.m + px, black);
        picture.Line(groove, t.m, groove, H - t.m + px, white);
        DrawBox3D(picture, r16(W / 2 - t.TW / 2 - px), r16(t.p - t.TH / 2), r16(W / 2 + t.TW / 2), r16(t.p + t.TH / 2),
                  r.ThumbColor, r.ThumbStyle, r.ThumbBorder, r.ThumbInset);
    } else {
        const double halfThumb = std::floor(t.TH / 2.0);
        DrawBox3D(picture, r16(t.m - t.TW / 2 - px), r16(H / 2 - halfThumb - px), r16(W - t.m + t.TW / 2 + 2 * px),
                  r16(H / 2 + halfThumb + 2 * px), r.BodyColor, 0, 0, 0);
        const double groove = std::floor(H / 2);
        picture.Line(t.m, groove - px, W - t.m + px, groove - px, black);
        picture.Line(t.m, groove, W - t.m + px, groove, white);
        DrawBox3D(picture, r16(t.p - t.TW / 2), r16(H / 2 - t.TH / 2 - px), r16(t.p + t.TW / 2),
                  r16(H / 2 + t.TH / 2 - px), r.ThumbColor, r.ThumbStyle, r.ThumbBorder, r.ThumbInset);
    }
}

void HitThumb(SliderRecord& r, ui::PictureBox& picture, float X, float Y)
{
    const float W = static_cast<float>(picture.ScaleWidth());
    const float H = static_cast<float>(picture.ScaleHeight());
    const float TW = r.ThumbWidth, TH = r.ThumbHeight, BB = r.BodyBorder, TB = r.ThumbBorder;
    bool inLane = false;
    if (r.Orientation == 2)
        inLane = W / 2 - TW / 2 - TB < X && X < W / 2 + TW / 2 && BB < Y && Y < H - BB;
    else if (r.Orientation == 1)
        inLane = H / 2 - TH / 2 - TB < Y && Y < H / 2 + TH / 2 && BB < X && X < W - BB;
    if (inLane)
        r.Dragging = -1;
}

void MoveThumb(SliderRecord& r, ui::PictureBox& picture, float& X, float& Y)
{
    if (r.Orientation == 1 || r.Orientation == 2) {
        const bool vertical = r.Orientation == 2;
        const Track t = track(r, picture);
        const bool inLane = vertical ? (t.W / 2 - t.TW / 2 - t.TB < X && X < t.W / 2 + t.TW / 2)
                                     : (t.H / 2 - t.TH / 2 - t.TB < Y && Y < t.H / 2 + t.TH / 2);
        if (inLane) {
            float& d = vertical ? Y : X;
            if (t.m + t.px > d)
                d = t.m;
            else if (d > t.L - t.m)
                d = t.L - t.m;
            r.Position = (d - t.m) / t.s;
            if (r.WholeSteps != 0)
                r.Position = std::nearbyint(r.Position);
            r.Value = vertical ? r.Max - t.v * r.Position : r.Min + t.v * r.Position;
            DrawThumb(r, picture);
        }
    }
    r.LastY = Y;
    r.LastX = X;
}

void UpdateSlider(int n)
{
    if (RigWindowActivated == 0 || SliderPressed != 0)
        return;
    // Whatever fails from here ends the update quietly.
    try {
        if (n < 1 || n > 17)
            return;
        RIGform* rig = ui::ifLoaded<RIGform>();
        if (rig == nullptr || rig->Picture6[static_cast<size_t>(n)] == nullptr)
            return;
        SliderRecord& r = Sliders[static_cast<size_t>(n)];
        const float whole = std::floor(r.Value);
        float Y;
        if (r.Min > -1000) {
            if (r.Max == 0)
                return;
            Y = 805 - (805 / r.Max) * whole;
        } else {
            Y = 805 - (whole + 1000) * 805 / 2000;
        }
        float X = 75;
        MoveThumb(r, *rig->Picture6[static_cast<size_t>(n)], X, Y);
    } catch (...) {
    }
}

} // namespace SLD60MDL
