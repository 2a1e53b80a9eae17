#pragma once

#include <functional>

class QAbstractItemView;

namespace ui {

// Enter (or the keypad's Enter) on a list or grid that has a current entry
// chooses it as a double click does: the current entry is selected first,
// so a handler that reads the selection gets the entry the cursor is on,
// then `choose` runs once and the key goes no further (no default button
// fires beside it). Enter with a modifier or with no current entry is left
// to the view, and so is the Enter that ends the edit of a cell.
void chooseOnEnter(QAbstractItemView* view, std::function<void()> choose);

} // namespace ui
