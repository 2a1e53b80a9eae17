#pragma once
// Texts given to line edits that are out of sight. Laying out a box's text
// (shaping it in its font) is most of what setting it costs, and a box on a
// page behind another, or in a hidden window, shows none of it: such a box
// takes the text without laying it out, echoing nothing while it stays out
// of sight, and lays out the text it holds once, as it is shown. Its text,
// cursor, selection, modified mark and undo history are those setText gives
// it; what it shows when it comes into sight is that text.
class QLineEdit;
class QString;

namespace ui {

// Gives the box the text as setText does; a box out of sight puts off
// laying it out until it is shown.
void giveText(QLineEdit* box, const QString& text);

// The box holds this text just as giving it leaves it (nothing edited,
// selected, to take back or bring again, the cursor at its end), so giving
// it again would change nothing.
bool holdsAsGiven(const QLineEdit* box, const QString& text);

} // namespace ui
