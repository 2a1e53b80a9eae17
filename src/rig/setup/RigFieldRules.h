#pragma once
// Rules of the rig definition editor's fields: the four slider lists that
// follow the fourteen slider descriptions, the check of the description
// list (the rig family names are the rig database's: rigdb::isKnownFamilySpelling).
#include <QString>
#include <QStringList>

namespace rigfields {

// The two-letter caption of a slider description: "na" for an empty text,
// "N/A" or a single character; else the first letter and the letter after
// the first blank ("Audio Gain" gives "ag"), or the first two letters
// ("Notch" gives "no"); lower case. Blanks around the text are ignored.
QString sliderCaption(const QString& description);

// The lists derived from the descriptions of sliders 2 to 15 (fourteen
// texts, element 0 for slider 2; missing ones count as empty).
struct SliderLists
{
    QString memo3;        // "CW Speed,CW Tone," then the fourteen descriptions, comma-separated
    QString descriptions; // AltSliderDesc: "CW Tone," then the fourteen
    QString captions;     // AltSliderCaptions: "tn" then the fourteen captions, blank-separated
    QString scanCaptions; // SSScan: "cs " then the captions
};
SliderLists sliderLists(const QStringList& descriptions);

// The slider descriptions of an AltSliderDesc text, entry 0 for slider 1.
QStringList splitDescriptions(const QString& list);
// A description list needs fifteen entries (fourteen commas).
inline constexpr int SliderCount = 15;

} // namespace rigfields
