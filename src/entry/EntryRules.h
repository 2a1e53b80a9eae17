#pragma once
// The entry screen's rules that need no window: text clean-up of the fields,
// the call field's key mapping, the band of an entry from its frequency, the
// space-bar advance of the exchange fields, the designed layout and its
// large-layout moves, and the quick-help text.
#include "controls/ColorMath.h"

#include <QString>
#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace entry {

// Face colours of the function-key buttons: the normal look, the message
// Enter sends next, the message Enter sends from an empty call field.
constexpr ColorMath::OleColor NormalFace = ColorMath::sys::ButtonFace;
constexpr ColorMath::OleColor NextGreen = 0xC0FFC0;
constexpr ColorMath::OleColor EmptyRed = 0xC0C0FF;
// Face of a switch button that is off.
constexpr ColorMath::OleColor SwitchOff = 0xE0E0E0;

// The call field's text after its change rules: while it holds "[" its last
// character goes, then the same for "]", then trailing apostrophes go.
QString cleanCallText(QString text);
// A field's text without its trailing apostrophes.
QString dropTrailingApostrophes(QString text);

// An exchange box as the save stores it: its caption, the LOG field the
// contest puts it in, and its text.
struct ExchangeBox
{
    QString caption;
    QString field;
    QString text;
};
// The message refusing a contact whose exchange box holds more characters
// than the log field it goes into takes (the box named, and the field's
// size); none when every box fits. fieldSize gives the most characters of a
// field of the log, 0 for no limit (or a field the log lacks).
std::optional<QString> exchangeTooLong(const std::vector<ExchangeBox>& boxes,
                                       const std::function<int(const QString& field)>& fieldSize);

// A call-field text that is a frequency to tune to, as the dial shows it: a
// whole number of kHz, or a number with one decimal point (in MHz below
// 1000, "3.795", else in kHz, "14025.5"), 1800 kHz or more, without blanks
// or other characters; none for any other text (a call has letters).
std::optional<QString> frequencyEntry(const QString& text);

// What the call field's key-down turns a key into before the dispatcher
// gets it.
struct CallKeyInput
{
    int keyCode = 0;
    int shift = 0;
    bool callEmpty = true;
    bool runMode = false;     // the RUN mark is shown
    bool searchMode = false;  // the S&P mark is shown
    bool autoFillFromSpot = false;
    bool multiUserLog = false;
    QString spotCaption;      // the caption over the call field
};
struct CallKeyResult
{
    int keyCode = 0;
    // The spotted call over the field is to be copied into it first.
    bool takeSpotCall = false;
};
CallKeyResult mapCallKey(const CallKeyInput& in);

// Whether a space typed into an exchange column moves on rather than being
// typed: never with NOSPACEADV on or "orSP" in the caption; columns 10 to 12
// also keep the blank when the trimmed caption holds a blank or "/".
bool spaceAdvances(int column, const QString& caption, bool noSpaceAdvance);

// The band of the entry from its frequency: the band module's band of the
// frequency (kHz text); the 6 m test reads the rig display instead. The band
// is empty when the frequency lies in no band (nothing is then changed).
// On 6 m and above the frequency that decided the band is given as the
// frequency text of a contact logged without a rig.
struct EntryBand
{
    QString band;
    QString frequency; // empty: the frequency text stays as it is
};
EntryBand entryBand(const QString& frequencyKHz, const QString& rigDisplay);

// Where a control stands in the normal layout, in twips.
struct Place
{
    const char* name;
    int left, top, width, height;
};
// The entry row and the captions over it.
std::span<const Place> entryRowPlaces();
// Everything below the entry row.
std::span<const Place> barPlaces();
// Controls that neither layout switch touches.
std::span<const Place> fixedPlaces();
// The window's client area in the normal layout.
constexpr int NormalWidth = 8355;
constexpr int NormalHeight = 1500;
// The large layout: how far each caption label and each entry field moves
// right, in twips; the seven fields also grow 300 wider and 300 higher.
struct Shift
{
    const char* name;
    int right;
};
std::span<const Shift> largeCaptionShifts();
std::span<const Shift> largeFieldShifts();

// The lines of the quick help, joined by line feeds.
QString quickHelpText();

// The entry screen's title, which tells what Enter sends, once the message
// set changed (another contest, mode or key): at the start of an entry (the
// call field empty) the RUN mark names F9 and the S&P mark F8, as the call
// field's focus does; later in an entry the key the title names is kept,
// shown with its new definition. Any other title stays. `definitions` are
// the F-key definitions F2 to F9 as the main window's boxes hold them.
struct EnterTitleInput
{
    QString title;
    bool entryStart = true;
    bool runMark = false;
    bool searchMark = false;
    std::span<const QString> definitions;
};
QString enterTitle(const EnterTitleInput& in);

} // namespace entry
