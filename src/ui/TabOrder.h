#pragma once
// The order in which Tab walks a window's controls, as a page is read: rows
// from top to bottom, each row from left to right, and the controls of a
// frame together at the frame's place. A window laid out by position, whose
// controls were made in no such order, walks by it (Form::setTabInReadingOrder).
#include <vector>

class QWidget;

namespace ui {

// The controls below root that can take the focus by Tab (shown or not), in
// reading order. A control that takes the focus itself is one stop (its
// inner parts are not); the pages of a stack come one after the other.
std::vector<QWidget*> readingOrder(QWidget* root);

} // namespace ui
