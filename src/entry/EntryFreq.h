#pragma once
// Rules of the entry screen's frequency work: the spot call as the band
// window shows it, the frequency a spot tunes to, and whether the operator
// class gives a notice at transmit.
#include <QString>
#include <functional>

namespace entryfreq {

// The spotted call of a band-window label: a leading "#" (a skimmer spot)
// is not part of the call.
QString spotCall(const QString& label);

// The frequency box text for a spot: its label's value plus the offset, in
// plain decimal form.
QString tunedFrequency(const QString& frequencyLabel, double offsetKHz);

// Tunes the shown rig window to a spot: the frequency box takes the text,
// then the focus goes into the box and out of it (its focus loss sends the
// frequency to the rig), the mode follows the frequency, and the focus goes
// back into the box. The band windows' spot clicks and the entry screen's
// spot keys tune alike.
void tuneRig(const QString& frequencyText, const QString& spotComment = QString());

// The rig window's indicators, by the class each one stands for.
enum class Indicator { Novice, General, Advanced, Extra };

// True when the out-of-band notice is to open: a class is chosen, the rig
// window is shown, the notice is wanted, the class text (exact, upper case)
// names an indicator and that indicator is not lit.
bool noticeNeeded(const QString& operatorClass, bool rigShown, bool notifyOn,
                  const std::function<bool(Indicator)>& indicatorLit);

} // namespace entryfreq
