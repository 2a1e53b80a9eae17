// The button's painters: one per look, all drawing into the persistent
// surface, then the icon and the caption on top.
#include "controls/CandyButton.h"

#include "ui/Raster.h"

#include "ui/Twips.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cstdlib>

using ColorMath::Blend;
using ColorMath::Black;
using ColorMath::OleColor;
using ColorMath::RGB;
using ColorMath::Rnd;
using ColorMath::White;

namespace {

QRgb toRgb(OleColor c)
{
    int32_t r, g, b;
    ColorMath::GetRGB(r, g, b, c);
    return qRgb(r, g, b);
}

// The colour a fraction t of the way from a to b, each channel rounded.
OleColor band(OleColor a, OleColor b, double t)
{
    auto ch = [t](int x, int y) { return std::clamp(Rnd(x + (y - x) * t), 0, 255); };
    return RGB(ch(ColorMath::Red(a), ColorMath::Red(b)), ch(ColorMath::Green(a), ColorMath::Green(b)),
               ch(ColorMath::Blue(a), ColorMath::Blue(b)));
}

// Point test for a rectangle [left, right) x [top, bottom) with elliptic
// corners ew wide and eh high, as a rounded-rectangle region holds it.
bool inRoundRect(int px, int py, int left, int top, int right, int bottom, int ew, int eh)
{
    if (right < left)
        std::swap(left, right);
    if (bottom < top)
        std::swap(top, bottom);
    if (px < left || px >= right || py < top || py >= bottom)
        return false;
    const double rx = std::min(ew / 2.0, (right - left) / 2.0);
    const double ry = std::min(eh / 2.0, (bottom - top) / 2.0);
    if (rx <= 0 || ry <= 0)
        return true;
    const double x = px + 0.5;
    const double y = py + 0.5;
    double cx = x;
    double cy = y;
    if (x < left + rx)
        cx = left + rx;
    else if (x > right - rx)
        cx = right - rx;
    if (y < top + ry)
        cy = top + ry;
    else if (y > bottom - ry)
        cy = bottom - ry;
    const double nx = (x - cx) / rx;
    const double ny = (y - cy) / ry;
    return nx * nx + ny * ny <= 1.0;
}

// The pixels of an icon that draw as a silhouette: its opaque pixels, or
// for a picture without transparency every pixel that is not white.
QImage silhouette(const QImage& source, QRgb colour)
{
    QImage img = source.convertToFormat(QImage::Format_ARGB32);
    const bool hasAlpha = source.hasAlphaChannel();
    for (int y = 0; y < img.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            const QRgb p = line[x];
            const bool on = hasAlpha ? qAlpha(p) > 0 : (p & 0xFFFFFF) != 0xFFFFFF;
            line[x] = on ? (colour | 0xFF000000u) : 0u;
        }
    }
    return img;
}

} // namespace

// --- Primitives -------------------------------------------------------------

void CandyButton::setPixel(int x, int y, OleColor colour)
{
    if (x < 0 || y < 0 || x >= surface_.width() || y >= surface_.height())
        return;
    surface_.setPixel(x, y, toRgb(colour));
}

// A line from the first point towards the second; the end point itself is
// left to the next line, so consecutive lines meet without overlapping.
void CandyButton::line(int x1, int y1, int x2, int y2, OleColor colour)
{
    ui::lineWithoutEnd(surface_, x1, y1, x2, y2, toRgb(colour));
}

// A filled box, both corner pixels included.
void CandyButton::fillBox(int x1, int y1, int x2, int y2, OleColor colour)
{
    const QRect box = QRect(QPoint(std::min(x1, x2), std::min(y1, y2)), QPoint(std::max(x1, x2), std::max(y1, y2)))
                          .intersected(surface_.rect());
    if (box.isEmpty())
        return;
    QPainter p(&surface_);
    p.fillRect(box, QColor::fromRgb(toRgb(colour)));
}

// --- Redraw -----------------------------------------------------------------

void CandyButton::Redraw(int state)
{
    if (checked_)
        state = LookChecked;
    if (!ready_ || reading_)
        return;
    if (shapeSize_ != size() || shapeStyle_ != style_)
        MakeShape();
    if (surface_.size() != size())
        surface_ = size().isEmpty() ? QImage() : QImage(size(), QImage::Format_RGB32);
    lastLook_ = state;
    if (surface_.isNull()) {
        update();
        return;
    }
    // A cleared surface shows the window behind the button; the rounded
    // looks leave a few pixels of it inside their outline.
    OleColor back = ColorMath::sys::ButtonFace;
    ContainerBackColor(back);
    surface_.fill(toRgb(back));
    switch (style_) {
    case 0: PaintClassic(state); break;
    case 1: PaintFlat(state); break;
    case 2:
    case 3:
    case 4:
    case 5:
    case 7: PaintCandy(state); break;
    case 6: PaintGlass(state); break;
    default: break; // no face, only icon and caption
    }
    DrawIconWCaption(state);
}

bool CandyButton::ContainerBackColor(OleColor& colour) const
{
    const QWidget* container = parentWidget();
    if (container == nullptr)
        return false;
    colour = ColorMath::FromQColor(container->palette().color(container->backgroundRole()));
    return true;
}

OleColor CandyButton::FaceOf(int state) const
{
    switch (state) {
    case LookOver: return colorButtonHover_;
    case LookPressed:
    case LookChecked: return colorButtonDown_;
    default: return colorButtonUp_;
    }
}

// --- STYLE 0 and 1 ----------------------------------------------------------

void CandyButton::ChamferedFrame(OleColor p, OleColor d, OleColor e)
{
    const int w1 = surface_.width() - 1;
    const int h1 = surface_.height() - 1;
    setPixel(1, 0, p);
    setPixel(0, 1, p);
    line(0, 2, 2, 0, d);
    line(2, 0, w1 - 2, 0, e);
    setPixel(w1 - 1, 0, p);
    setPixel(w1, 1, p);
    line(w1 - 2, 0, w1, 2, d);
    line(w1, 2, w1, h1 - 2, e);
    setPixel(w1, h1 - 1, p);
    setPixel(w1 - 1, h1, p);
    line(w1, h1 - 2, w1 - 2, h1, d);
    line(w1 - 2, h1, 2, h1, e);
    setPixel(1, h1, p);
    setPixel(0, h1 - 1, p);
    line(2, h1, 0, h1 - 2, d);
    line(0, h1 - 2, 0, 2, e);
}

// A bevelled push button: a light gradient face in a blue chamfered frame.
// A step that has nothing to divide by on a tiny button is skipped.
void CandyButton::PaintClassic(int state)
{
    const int w1 = surface_.width() - 1;
    const int h1 = surface_.height() - 1;
    OleColor back = 0;
    if (ContainerBackColor(back))
        fillBox(0, 0, w1, h1, back);

    if (state == LookPressed) {
        for (int y = 1; y <= 4; ++y)
            line(0, y, w1, y, band(RGB(209, 204, 193), RGB(229, 228, 221), (y - 1) / 3.0));
        if (h1 - 6 != 0)
            for (int y = 4; y <= h1 - 4; ++y)
                line(0, y, w1, y, band(RGB(229, 228, 221), RGB(226, 226, 218), double(y) / (h1 - 6)));
        for (int y = h1 - 4; y <= h1; ++y)
            line(0, y, w1, y, band(RGB(226, 226, 218), RGB(242, 241, 238), (y - h1 + 4) / 3.0));
    } else {
        if (h1 - 3 != 0)
            for (int y = 0; y <= h1 - 3; ++y)
                line(1, y, w1, y, band(RGB(255, 255, 255), RGB(236, 235, 230), double(y) / (h1 - 3)));
        for (int y = h1 - 4; y <= h1 - 1; ++y)
            line(0, y, w1, y, band(RGB(236, 235, 230), RGB(214, 208, 197), (y - h1 + 4) / 3.0));
    }

    if (state == LookFocused || state == LookOver) {
        const bool focused = state == LookFocused;
        const OleColor e1 = focused ? RGB(206, 231, 255) : RGB(255, 240, 202);
        const OleColor e2 = focused ? RGB(188, 212, 246) : RGB(253, 216, 137);
        const OleColor e3 = focused ? RGB(137, 173, 228) : RGB(248, 178, 48);
        const OleColor e4 = focused ? RGB(137, 173, 228) : RGB(248, 178, 48);
        const OleColor e5 = focused ? RGB(105, 130, 238) : RGB(229, 151, 0);
        line(0, 1, w1, 1, e1);
        line(0, 2, w1, 2, e2);
        if (h1 != 0)
            for (int y = 3; y <= h1 - 3; ++y) {
                const OleColor c = band(e2, e3, double(y) / h1);
                line(0, y, 3, y, c);
                line(w1 - 2, y, w1, y, c);
            }
        line(0, h1 - 2, w1, h1 - 2, e4);
        line(0, h1 - 1, w1, h1 - 1, e5);
    }

    ChamferedFrame(RGB(122, 149, 168), RGB(37, 87, 131), RGB(0, 60, 116));
}

// A flat tool-bar button: only the container's colour until it is pressed,
// hovered or checked.
void CandyButton::PaintFlat(int state)
{
    const int w1 = surface_.width() - 1;
    const int h1 = surface_.height() - 1;
    OleColor back = 0;
    if (ContainerBackColor(back))
        fillBox(0, 0, w1, h1, back);

    if (state == LookPressed || state == LookOver) {
        const bool pressed = state == LookPressed;
        const OleColor t0 = pressed ? RGB(220, 218, 209) : RGB(254, 254, 253);
        const OleColor t1 = pressed ? RGB(231, 230, 224) : RGB(252, 252, 249);
        const OleColor m0 = pressed ? RGB(231, 230, 224) : RGB(252, 252, 249);
        const OleColor m1 = pressed ? RGB(225, 224, 216) : RGB(238, 237, 229);
        const OleColor b0 = pressed ? RGB(225, 224, 216) : RGB(238, 237, 229);
        const OleColor b1 = pressed ? RGB(235, 234, 229) : RGB(215, 210, 198);
        for (int y = 1; y <= 4; ++y)
            line(0, y, w1, y, band(t0, t1, (y - 1) / 3.0));
        if (h1 - 6 != 0)
            for (int y = 4; y <= h1 - 4; ++y)
                line(0, y, w1, y, band(m0, m1, double(y) / (h1 - 6)));
        for (int y = h1 - 4; y <= h1 - 1; ++y)
            line(0, y, w1, y, band(b0, b1, (y - h1 + 4) / 3.0));
        if (pressed)
            ChamferedFrame(RGB(215, 215, 204), RGB(179, 179, 168), RGB(157, 157, 146));
        else
            ChamferedFrame(RGB(232, 232, 221), RGB(216, 216, 205), RGB(206, 206, 195));
    } else if (state == LookChecked) {
        fillBox(1, 1, w1 - 1, h1 - 1, White);
        ChamferedFrame(RGB(203, 213, 214), RGB(152, 175, 190), RGB(122, 152, 175));
    }
}

// --- Rounded styles ---------------------------------------------------------

void CandyButton::PaintCandy(int state)
{
    int sw = surface_.width();
    int sh = surface_.height();
    const int r = cornerRadius_;
    CandyShapeParams p;
    p.HighlightBase = 0;
    p.HighlightRight = sw + 2 * r;
    p.GlowCentreX = Rnd(sw / 2.0);
    p.GlowCentreY = sh;
    switch (style_) {
    case 2:
        p.HighlightSlope = 50;
        p.HighlightLeft = r / 2;
        p.HighlightTop = 1;
        p.HighlightRound = r / 2;
        p.HighlightBottom = Rnd(1.1 * r);
        p.GlowWidthPercent = 300;
        p.GlowHeightPercent = 60;
        p.GlowStep = 120;
        break;
    case 3:
        p.HighlightSlope = 70;
        p.HighlightLeft = r / 3;
        p.HighlightTop = 0;
        p.HighlightRound = 10;
        p.HighlightBottom = 12;
        p.GlowWidthPercent = 200;
        p.GlowHeightPercent = std::min(80, 100 - (700 / sh));
        p.GlowStep = 130;
        break;
    case 4:
        p.HighlightSlope = 70;
        p.HighlightLeft = r / 3 - 1;
        p.HighlightTop = 0;
        p.HighlightRound = r / 2;
        p.HighlightBottom = r;
        p.GlowWidthPercent = 200;
        p.GlowHeightPercent = 70;
        p.GlowStep = 130;
        break;
    case 5:
        p.HighlightSlope = 40;
        p.HighlightLeft = -(r / 2) - 1;
        p.HighlightTop = -r;
        p.HighlightRound = r;
        p.HighlightBottom = r + 1;
        p.GlowWidthPercent = 60;
        p.GlowHeightPercent = 60;
        p.GlowStep = 130;
        break;
    case 7:
        p.HighlightSlope = 50;
        p.HighlightLeft = Rnd(r / 2.0);
        p.HighlightTop = 2;
        p.HighlightRound = Rnd(r / 2.0);
        p.HighlightBottom = r + 1;
        p.HighlightRight = sw - r;
        p.GlowWidthPercent = 60;
        p.GlowHeightPercent = 60;
        p.GlowCentreY = Rnd(sh / 2.0);
        p.GlowStep = 100;
        break;
    default: return;
    }
    PaintCandyFace(sw, sh, FaceOf(state), p);
}

// Face colour, bottom glow, top highlight band and the border ring outside
// the inner shape.
void CandyButton::PaintCandyFace(int& width, int& height, OleColor face, const CandyShapeParams& params)
{
    if (cornerRadius_ < 1)
        cornerRadius_ = 1;
    const int r = cornerRadius_;
    OleColor bright = colorBright_;
    if (!enabled_) {
        face = RGB(192, 192, 176);
        bright = White;
    }
    const OleColor border = borderBrightness_ >= 0 ? Blend(face, White, borderBrightness_)
                                                   : Blend(face, Black, -borderBrightness_);

    fillBox(0, 0, width - 1, height - 1, face);
    PaintGlow(surface_, params, width, height, face, bright);

    const QRegion inner = innerShape_.value_or(QRegion());
    for (int i = 0; i <= height; ++i) {
        for (int j = 0; j <= width / 2; ++j) {
            if (!inner.contains(QPoint(j, i))) {
                setPixel(j, i, border);
                setPixel(width - j, i, border);
            } else if (inRoundRect(j, i, params.HighlightLeft, params.HighlightTop, params.HighlightRight,
                                   params.HighlightBottom, 2 * params.HighlightRound, 2 * params.HighlightRound)) {
                const int32_t percent = params.HighlightSlope * i / r + params.HighlightBase;
                line(j, i, width - j + 1, i, Blend(White, face, percent));
                break;
            }
        }
    }
}

// A stack of ever smaller ellipses around the glow centre, from the face
// colour towards the bright colour. A radius of 0 (a very small button)
// paints no glow.
void CandyButton::PaintGlow(QImage& surface, const CandyShapeParams& params, int width, int height, OleColor face,
                            OleColor bright)
{
    const int rx = Rnd(width * params.GlowWidthPercent / 100.0);
    const int ry = Rnd(height * params.GlowHeightPercent / 100.0);
    if (rx <= 0 || ry <= 0)
        return;
    int left = params.GlowCentreX - rx;
    int top = params.GlowCentreY - ry;
    int right = params.GlowCentreX + rx;
    int bottom = params.GlowCentreY + ry;
    double stepX = 1;
    double stepY = 1;
    if (rx > ry)
        stepX = double(rx) / ry;
    else
        stepY = double(ry) / rx;
    const int inX = Rnd(stepX);
    const int inY = Rnd(stepY);

    QPainter p(&surface);
    p.setPen(Qt::NoPen);
    p.setRenderHint(QPainter::Antialiasing, false);
    OleColor brush = face;
    for (int n = 1; right > left && bottom > top;) {
        p.setBrush(QColor::fromRgb(toRgb(brush)));
        p.drawEllipse(QRect(left, top, right - left, bottom - top));
        left += inX;
        right -= inX;
        top += inY;
        bottom -= inY;
        ++n;
        brush = Blend(face, bright, Rnd(double(params.GlowStep) * n / ry));
    }
}

void CandyButton::PaintGlass(int state)
{
    int w1 = surface_.width() - 1;
    int h1 = surface_.height() - 1;
    PaintGlassFace(w1, h1, FaceOf(state));
}

// A rounded glass face drawn pixel by pixel: a dark ring, a body shading
// from the face colour in the middle row to the bright colour at top and
// bottom, and a highlight crescent near the top.
void CandyButton::PaintGlassFace(int& width1, int& height1, OleColor face)
{
    if (height1 <= 0)
        return;
    const int r = cornerRadius_;
    const OleColor dark = Blend(Black, face, 50);
    OleColor rowHighlight = 0;
    for (int j = 0; j <= height1; ++j) {
        if (j < r)
            rowHighlight = Blend(White, face, (j * 30) / r);
        const int vertical = std::abs(((2 * j - height1) * 100) / height1);
        for (int i = 0; i <= width1 / 2; ++i) {
            OleColor c;
            if (InShape(i, j, 1, 1, width1 - 2, height1 - 2, r)) {
                const bool a = InShape(i, j, 4, 2, width1 - r, 2 * r - 1, (2 * r) / 3);
                const bool b = InShape(i, j, 4, r / 2, width1 - r, 2 * r - 1, (2 * r) / 3);
                c = (a && !b) ? rowHighlight : Blend(face, colorBright_, vertical);
            } else if (InShape(i, j, 0, 0, width1, height1, r)) {
                c = dark;
            } else {
                continue;
            }
            setPixel(i, j, c);
            setPixel(width1 - i, j, c);
        }
    }
}

// --- Icon and caption -------------------------------------------------------

void CandyButton::DrawIconWCaption(int state)
{
    if (surface_.isNull()) {
        update();
        return;
    }
    const int sw = surface_.width();
    const int sh = surface_.height();
    const double pixelsPerInch = 1440.0 / ui::TwipsPerPixel;
    int iw = 0;
    int ih = 0;
    if (picture_) {
        iw = Rnd(picture_->widthHimetric * pixelsPerInch / 2540.0);
        ih = Rnd(picture_->heightHimetric * pixelsPerInch / 2540.0);
    }
    const QFontMetrics fm(font());
    const int textFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic | Qt::TextSingleLine;
    int tw = 0;
    int th = 0;
    if (!caption_.isEmpty()) {
        tw = fm.size(textFlags, caption_).width();
        th = fm.height();
    }
    const int margin = cornerRadius_ != 0 ? cornerRadius_ : 8;

    int picX = 0, picY = 0, txtX = 0, txtY = 0;
    switch (pictureAlignment_) {
    case 0:
        picX = (sw - iw) / 2 + 1;
        picY = (sh - (ih + th)) / 2 + 1;
        txtX = std::abs(sw / 2 - tw / 2);
        txtY = std::abs(sh / 2 + ih / 2 - th / 2);
        break;
    case 1:
        picX = (sw - iw) / 2;
        picY = (sh - (ih - th)) / 2 + 1;
        txtX = std::abs(sw / 2 - tw / 2);
        txtY = std::abs(sh / 2 - (ih + th) / 2);
        break;
    case 2:
        picX = margin;
        picY = (sh - ih) / 2 + 1;
        txtX = std::abs(sw / 2 - tw / 2);
        txtY = std::abs(sh / 2 - th / 2);
        break;
    case 3:
        picX = sw - margin - iw;
        picY = (sh - ih) / 2 + 1;
        txtX = std::abs(sw / 2 - tw / 2);
        txtY = std::abs(sh / 2 - th / 2);
        break;
    default: break;
    }
    if (state == LookPressed) {
        ++picX;
        ++picY;
        ++txtX;
        ++txtY;
    }

    QPainter p(&surface_);
    p.setFont(font());
    if (!caption_.isEmpty()) {
        auto text = [&](int x, int y, OleColor colour) {
            p.setPen(QColor::fromRgb(toRgb(colour)));
            p.drawText(QRect(x, y, std::max(tw, 1), th), textFlags | Qt::TextDontClip, caption_);
        };
        if (!enabled_) {
            // Embossed: a light copy one pixel down and right under a shadow copy.
            text(txtX + 1, txtY + 1, ColorMath::sys::ButtonHighlight);
            text(txtX, txtY, ColorMath::sys::ButtonShadow);
        } else {
            const bool highlight = state == LookOver && captionHighLite_;
            text(txtX, txtY, highlight ? captionHighLiteColor_ : foreColor_);
        }
    }
    if (picture_ && (picture_->type == ButtonPicture::Bitmap || picture_->type == ButtonPicture::Icon) && iw > 0 &&
        ih > 0) {
        const QRect target(picX, picY, iw, ih);
        if (!enabled_) {
            p.drawImage(target.translated(1, 1), silhouette(picture_->image, toRgb(ColorMath::sys::ButtonHighlight)));
            p.drawImage(target, silhouette(picture_->image, toRgb(ColorMath::sys::ButtonShadow)));
        } else if (state == LookOver && iconHighLite_) {
            p.drawImage(target, silhouette(picture_->image, toRgb(iconHighLiteColor_)));
        } else {
            p.drawImage(target, picture_->image);
        }
    }
    p.end();
    update();
}
