#pragma once
// The level strip of the level-meter view: a band that scrolls from right to
// left, one column every Mode5SP samples, as bright as the received level,
// and the note of how weak the signal got during the character being
// received (CharFloor, never lowered below 6 from here).
#include <QImage>
#include <cstdint>

namespace quenodel {

// What one call draws: nothing, the first pen place, or a column (after
// scrolling the strip 2 units left when it is full).
struct StripColumn
{
    enum Kind { None, Arm, Column } kind = None;
    bool scroll = false;
    int x = 0;      // the column
    int grey = 0;   // red, green and blue of its colour
};

// The strip's step for one sample (Run's StripX, StripCount, StripArmed and
// Mode5SP, and Cw's CharFloor) on a strip `width` units wide.
StripColumn waterFallStep(int32_t level, int width);
// Draws what the step said on the strip's image (64 units high); `penX`
// is where the last line ended.
void drawStrip(QImage& strip, const StripColumn& c, int& penX);

} // namespace quenodel
