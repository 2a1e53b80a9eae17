#pragma once
// The exchange-multiplier rules of the logging path: whether the multiplier
// value of the contact being logged (QsoCols entry 18) is new, recorded in
// WorkedMults and counted on the main window's multiplier box, by the rules
// of the active contest. A few contests add points or bonus instead, and
// UBA SPRING weighs sections and countries on its own.
//
// The rules read the contact (QsoCols), MultKey, Info4Column, USAStateCB,
// OwnState, MyEntity and CurBand, and extend WorkedMults; the main window's
// boxes come through a small host so the rules run without windows.
#include <QString>

namespace exchmult {

class Host
{
public:
    virtual ~Host() = default;

    enum class Box { TotalMult, TotalPoints, TotalScore, PPower, Bonus };
    virtual QString box(Box b) = 0;
    virtual void setBox(Box b, const QString& text) = 0;

    // The contest box, read anew for every test.
    virtual QString contestText() = 0;
};

// Runs the rules over the contact being logged.
void checkMoreS(Host& host);

// The contact's Info4 (QsoCols entry 18), when nothing has filled it, takes
// the exchange column the contest keeps there (Info4Column, 7 to 12). The rules start with it; a save that
// does not run them takes it too, so that every contact of a log carries it.
void fillInfo4();

// The UBA section abbreviations, searched as one text.
extern const QString UbaSections;

}  // namespace exchmult
