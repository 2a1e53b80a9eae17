#pragma once
// The fields of the entry screen and the QTC window that a clicked word goes
// into (the spectrum window's decoded text, the digital-mode window's
// received text), and giving such a field the focus.
#include "modes/DecodedClick.h"

class InpScreen;
class QTCForm;
class QLineEdit;
class QWidget;

namespace decodedclick {

// The field of the place; nullptr for none, or a QTC field while the QTC
// window is not loaded.
QLineEdit* fieldOf(InpScreen* entry, QTCForm* qtc, const Place& place);

// The route for the target, a column counting as shown when it is visible
// in the entry screen.
Route routeIn(InpScreen* entry, QTCForm* qtc, int digiTarget);

// Gives a field of another window the focus, as the window system does when
// a window's control is given it: the window becomes the active one. False
// when the field cannot take it.
bool giveFocus(QWidget* field);

// Presses Enter in the entry screen's field that has the focus, as if the
// operator pressed it there, when the entry screen is shown; a field that
// cannot take it is reported.
void pressEnterOnEntryScreen();

} // namespace decodedclick
