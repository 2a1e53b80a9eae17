#pragma once
// What a desktop screen reader (through the accessibility bridge) and an
// operator on the keyboard meet in every window. One set of rules, installed
// once for the whole program when the first window is made:
//
// - A label that shows a value is read as its caption and its value: a label
//   whose accessible name (the caption beside it) differs from its text is
//   named by the caption and describes its text ("Total Score", "1908").
// - A combo box is named by its label (its accessible name or the label whose
//   buddy it is), never by the entry it shows; the entry is its value.
// - A frame holding radio buttons is read as a group under its name.
// - A grid leaves with Tab and Shift+Tab (the arrow keys move between cells),
//   and a multi-line text box moves on with Tab instead of taking tab
//   characters.
// - A control the program draws itself (a picture slider, the tuning knob)
//   can be read as a slider or dial with a value and a range (exposeValue).
// - A window is read as a frame, a dialog box as a dialog, a warning as an
//   alert, so that a reader announces each as it opens.
// - The focus may move several times while one key is handled (a field left
//   and taken again so that a new entry starts there); a reader is told once,
//   when the key is done, where the focus ended, and a window holding the
//   cursor itself is read as the field its keys go to (Form::setFocusStandIn).
#include <QAccessible>
#include <QString>
#include <functional>

class QMenu;
class QMenuBar;
class QWidget;

namespace ui {

// Installs the rules above; windows call it as they are made, so calling it
// again does nothing.
void installAccessibility();

// The caption as read: access-key ampersands dropped, "&&" read as "&".
QString withoutAccessKey(const QString& caption);

// The value of a control that the program draws itself, as a screen reader
// reads it: the number, its range and step, and the text spoken for it.
struct AccessibleValue
{
    double current = 0;
    double minimum = 0;
    double maximum = 0;
    double step = 0;
    QString text;
    // The control's name while it shows this value (what it sets now);
    // empty: its own accessible name.
    QString name;
};

// Reads the control as role (a slider or a dial) with the value read() gives.
// Call before the control is first shown: the reader keeps what it met
// first. valueChanged() tells the reader the value moved.
void exposeValue(QWidget* control, QAccessible::Role role, std::function<AccessibleValue()> read);
void valueChanged(QWidget* control);

// The text of a control that the program draws itself (a report's pages),
// as a reader reads it: the words and where the reading stands.
struct AccessibleText
{
    QString text;
    int cursor = 0;
};

// Reads the control as a read-only text with what read() gives. Call before
// the control is first shown. textChanged() tells the reader the text is
// new; readingMoved() that the place the reading stands moved (a scroll).
void exposeText(QWidget* control, std::function<AccessibleText()> read);
void textChanged(QWidget* control);
void readingMoved(QWidget* control);

// Gives every item of the menu (and of its submenus) an access letter of its
// own: items that have one keep it, the others take the first free initial
// of their words, else the first free letter of their caption. The letters
// stay when a caption changes later (a toggle's "Hide All" / "Show All").
void keepAccessKeys(QMenu* menu);

void keepAccessKeys(QMenuBar* bar);

// Where the program's accessibility events go: null, the desktop's reader
// (the accessibility bridge); tests name their own to read what a reader is
// told.
void setAccessibilityOutlet(QAccessible::UpdateHandler outlet);

// A label whose text (its name, told by the label itself) is a warning the
// operator must hear now (a dupe) is read as an alert and announced; false
// when the warning is gone.
void announceWarning(QWidget* control, bool announce);

// A line drawn between parts of a window: read as a separator, passed over.
void markDecoration(QWidget* line);

} // namespace ui
