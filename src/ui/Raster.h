#pragma once
// Pixel drawing shared by the controls that paint pixel by pixel.
#include <QImage>

namespace ui {

// A line from the first point towards the second; the end point itself is
// left to the next line, so consecutive lines meet without overlapping.
// Points outside the image are skipped.
inline void lineWithoutEnd(QImage& image, int x, int y, int xe, int ye, QRgb colour)
{
    const int dx = xe > x ? xe - x : x - xe;
    const int dy = -(ye > y ? ye - y : y - ye);
    const int sx = x < xe ? 1 : -1;
    const int sy = y < ye ? 1 : -1;
    int err = dx + dy;
    while (x != xe || y != ye) {
        if (x >= 0 && y >= 0 && x < image.width() && y < image.height())
            image.setPixel(x, y, colour);
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
}

} // namespace ui
