#pragma once
// What the main window's fields, score displays and check boxes say about
// themselves: the sentence a right-button press writes into the speak box,
// the help text that mouse movement sets as the tool tip while prompts are
// on, and the short label that the large-display echo box shows. Plain data
// and the small rules around it; the window's handlers read the controls and
// apply them (src/core/KestrionSpeechEcho.cpp, KestrionToolTips.cpp).
#include <QString>
#include <optional>
#include <string_view>

namespace controlecho {

// How a right-button press speaks a control.
enum class Speech {
    None,               // the control has no speech echo of its own
    Pause,              // label + value; the control rests greyed, then gets the focus
    Spelled,            // as Pause, the value spelled character by character
    SpelledUnlessEmpty, // as Spelled, but an empty value writes nothing (the pause stays)
    NoPause,            // label + value, written at once; the control is left alone
    CheckBox,           // the on or off text (see checkBoxSentence)
};

// What mouse movement over a control does.
enum class Hover {
    None,       // nothing
    TipAndEcho, // the tool tip, then label + value in the echo box
    EchoOnly,   // label + value in the echo box
    TipOnly,    // the tool tip alone; the large display is not looked at
};

struct Texts
{
    std::string_view name; // the control's member name
    Speech speech;
    const char* spoken;    // the spoken label (a check box's on text)
    const char* spokenOff; // a check box's off text
    Hover hover;
    const char* toolTip;   // nullptr: none
    const char* echo;      // the echo box's label
};

// The texts of a control by its member name; nullptr for a control that is
// not in the table.
const Texts* textsOf(std::string_view name);

// Every character of the text, each followed by one blank.
QString spelled(const QString& text);

// The sentence of a press on a check box: the right button (2) states the
// present value, any other button the value a click is about to give it;
// a greyed box (2) says nothing.
std::optional<QString> checkBoxSentence(int value, int button, const QString& onText, const QString& offText);

// A check box's value in the echo box: "ON" when ticked, "OFF" otherwise.
QString onOff(int value);

// The band of an element of the per-band arrays (0 "160" ... 5 "10");
// empty outside 0 to 5.
QString bandName(int index);

// Tool tips of the arrays: the band totals, the hourly counts, the report
// and exchange boxes (element 0 has none: empty) and the multi-user label.
QString bandTotalToolTip(int index);
QString hourCountToolTip();
QString rstToolTip(int element);
QString multiuserToolTip();

} // namespace controlecho
