#include "decoder/LevelStrip.h"

#include "decoder/DecoderState.h"
#include "platform/Convert.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace quenodel {

namespace {
int32_t rounded(double v)
{
    if (!(std::abs(v) < 2147483647.0))
        return v < 0 ? INT32_MIN : INT32_MAX;
    return conv::CLng(v);
}
} // namespace

StripColumn waterFallStep(int32_t level, int width)
{
    StripColumn out;
    int32_t v = rounded(level * 1.4);
    const int32_t q = std::max<int32_t>(1, rounded(level / 3.0));
    if (q != 1 && 3 * static_cast<int64_t>(q) < Cw.CharFloor)
        Cw.CharFloor = static_cast<int16_t>(3 * q);
    ++Run.StripCount;
    if (Run.StripCount < Run.Mode5SP)
        return out;
    Run.StripCount = 0;
    if (v > 0)
        v = rounded(6 * std::log(static_cast<double>(v)));
    out.grey = static_cast<int>(std::clamp<int64_t>(12 * static_cast<int64_t>(v) + 8, 0, 255));
    if (!Run.StripArmed) {
        Run.StripArmed = true;
        out.kind = StripColumn::Arm;
        out.x = Run.StripX;
        return out;
    }
    out.kind = StripColumn::Column;
    if (Run.StripX < width - 2)
        Run.StripX = static_cast<int16_t>(Run.StripX + 2);
    else
        out.scroll = true;
    out.x = Run.StripX;
    return out;
}

void drawStrip(QImage& strip, const StripColumn& c, int& penX)
{
    if (c.kind == StripColumn::None || strip.isNull())
        return;
    if (c.kind == StripColumn::Arm) {
        penX = c.x;
        return;
    }
    if (c.scroll) {
        const QImage copy = strip.copy();
        QPainter p(&strip);
        p.fillRect(strip.rect(), Qt::black);
        p.drawImage(QPoint(0, 0), copy, QRect(2, 0, copy.width() - 2, copy.height()));
        penX -= 2;
    }
    QPainter p(&strip);
    p.setPen(QPen(QColor(c.grey, c.grey, c.grey), 3));
    const int h = 64;
    p.drawLine(penX, h - 16, c.x, h - 19);
    p.drawLine(c.x, h - 19, c.x, h - 16);
    penX = c.x;
}

} // namespace quenodel
