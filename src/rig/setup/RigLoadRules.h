#pragma once
// Rules of loading a rig definition that stand apart from the window: the
// power pair, the slider descriptions and the range text of a slider
// template.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <cstdint>

namespace rigload {

// The caption of the label over the slider column and the description text
// used when the rig gives none (fifteen titles).
inline const QString DefaultSliderCaptions = QStringLiteral("tn  na na na na af rf  pw fl  nt na na na na na");
inline const QString DefaultSliderDescriptions = QStringLiteral(
    "CW Tone, N/A, N/A, N/A, N/A, Audio Gain, RF Gain, Power, Filter, Notch, N/A, N/A, N/A, N/A, N/A");

// The power commands of a Memo5 text "on/off": both empty when the text has
// fewer than four characters or no "/"; the off command is what follows the
// first "/", at most 1024 characters.
struct PowerPair
{
    QString on;
    QString off;
};
PowerPair powerPair(const QString& memo5);

// The slider descriptions of an altsliderdesc text, entry 0 for the first
// slider. The text itself is brought to the form the list is made from and
// kept so: fewer than ten characters give the default text, and a leading
// speed title ("CW S...") is dropped with its comma (keeping at most 200
// characters after it). The list splits the text at every comma; each entry
// is put in lower case, loses its leading blanks and gets a capital first
// letter; blanks at its end stay.
QStringList sliderDescriptions(QString& altsliderdesc);

// The value range of a slider: the value at its top and at its bottom end.
struct Range
{
    int16_t top = 0;
    int16_t bottom = 0;
    bool operator==(const Range&) const = default;
};
// The range written into a slider template as "{a-b}" (a negative number
// with "(" before its digits: "{1000-(1000)}"). a is read after the first
// "{", b after the first "-" of the whole template; numbers are rounded half
// to even. A template that is Null or holds no "{" gives the fallback, and
// so does a number beyond the 16-bit range.
Range sliderRange(const QVariant& sliderTemplate, Range fallback);

} // namespace rigload
