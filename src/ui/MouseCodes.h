#pragma once
// The button and shift codes that mouse and key events carry in this
// program: buttons left 1, right 2, middle 4; shift 1, control 2, alt 4.
#include <Qt>
#include <cstdint>

namespace ui {

inline int16_t buttonCode(Qt::MouseButton b)
{
    switch (b) {
    case Qt::LeftButton: return 1;
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 4;
    default: return 0;
    }
}

inline int16_t buttonsCode(Qt::MouseButtons bs)
{
    return int16_t(((bs & Qt::LeftButton) ? 1 : 0) | ((bs & Qt::RightButton) ? 2 : 0) | ((bs & Qt::MiddleButton) ? 4 : 0));
}

inline int16_t shiftCode(Qt::KeyboardModifiers m)
{
    return int16_t(((m & Qt::ShiftModifier) ? 1 : 0) | ((m & Qt::ControlModifier) ? 2 : 0) |
                   ((m & Qt::AltModifier) ? 4 : 0));
}

} // namespace ui
