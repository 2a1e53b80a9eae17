// The button's outline: corner radius per look, the rounded-rectangle pixel
// test, and the regions built from it.
#include "controls/CandyButton.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

using ColorMath::Clamp;
using ColorMath::Rnd;

bool CandyButton::InCorner(int a, int b, int r)
{
    const int span = r * r - a * a;
    if (span < 0)
        return false;
    const int e = Rnd(std::sqrt(static_cast<double>(span)));
    return std::abs(b - r) < e;
}

bool CandyButton::InShape(int px, int py, int x, int y, int w, int h, int r)
{
    const int dx = px - x;
    const int dy = py - y;
    if (r < dx && r < dy && dx + r < w && dy + r < h)
        return true;
    if (dx < r && dy <= r)
        return InCorner(dx - r, dy, r);
    if (dx + r > w && dy <= r)
        return InCorner(dx - w + r, dy, r);
    if (dy + r >= h && dx < r)
        return InCorner(dx - r, dy - h + 2 * r, r);
    if (dx + r > w && dy + r >= h)
        return InCorner(dx - w + r, dy - h + 2 * r, r);
    return dx > 0 && dx < w && dy > 0 && dy < h;
}

void CandyButton::ToggleRect(QRegion& region, int left, int top, int right, int bottom)
{
    const int l = std::min(left, right);
    const int r = std::max(left, right);
    const int t = std::min(top, bottom);
    const int b = std::max(top, bottom);
    if (r == l || b == t)
        return;
    region = region.xored(QRegion(l, t, r - l, b - t));
}

QRegion CandyButton::RoundRegion(int x, int y, int w, int h, int r)
{
    r = std::max(r, 1);
    QRegion region;
    if (x + w > 0 && y + h > 0)
        region = QRegion(0, 0, x + w, y + h);
    // Cut each run of outside pixels of the left half, and its mirror image
    // on the right, out of the full rectangle; a run is cut when the scan
    // reaches the next row that has outside pixels.
    int last = 0;
    int prev = 0;
    for (int k = 0; k <= y + h; ++k) {
        for (int i = 0; i <= (x + w) / 2; ++i) {
            if (InShape(i, k, x, y, w, h, r))
                continue;
            if (k != prev) {
                ToggleRect(region, x + w - last, prev, x + w - i, k);
                if (2 * last != x + w)
                    ++last;
                ToggleRect(region, i, k, last, prev);
            }
            last = i;
            prev = k;
        }
    }
    return region;
}

QRegion CandyButton::BuildRoundRegion(int x, int y, int w, int h, int r)
{
    cornerRadius_ = std::max(r, 1);
    return RoundRegion(x, y, w, h, r);
}

void CandyButton::MakeShape()
{
    innerShape_.reset();
    shapeSize_ = size();
    shapeStyle_ = style_;
    const int sw = width();
    const int sh = height();
    int r = 0;
    switch (style_) {
    case 2:
    case 4:
    case 5: r = Clamp(sh / 2 + 1, 1, sw / 2); break;
    case 3: r = 12; break;
    case 6: r = Clamp(sh / 3, 1, sw / 3); break;
    case 7: r = Clamp(sh / 4 + 1, 1, sw / 4); break;
    default:
        clearMask();
        return;
    }
    const QRegion outer = BuildRoundRegion(0, 0, sw, sh, r);
    if (outer.isEmpty())
        clearMask();
    else
        setMask(outer);
    innerShape_ = BuildRoundRegion(1, 1, sw - 2, sh - 2, r);
}

std::optional<CandyButton::Scheme> CandyButton::SchemeColors(int32_t scheme)
{
    using ColorMath::RGB;
    switch (scheme) {
    case 1: return Scheme{RGB(32, 103, 208), RGB(80, 153, 233), RGB(16, 103, 160), RGB(176, 237, 255)};
    case 2: return Scheme{RGB(96, 144, 208), RGB(0, 96, 224), RGB(80, 128, 169), RGB(250, 250, 255)};
    case 3: return Scheme{RGB(0, 0, 128), RGB(0, 0, 160), RGB(0, 0, 240), RGB(0, 0, 255)};
    case 4: return Scheme{RGB(128, 0, 0), RGB(160, 0, 0), RGB(240, 0, 0), RGB(255, 0, 0)};
    case 5: return Scheme{RGB(0, 128, 0), RGB(0, 160, 0), RGB(0, 192, 0), RGB(0, 255, 0)};
    case 6: return Scheme{RGB(128, 128, 0), RGB(160, 160, 0), RGB(192, 192, 0), RGB(255, 255, 0)};
    default: return std::nullopt;
    }
}
