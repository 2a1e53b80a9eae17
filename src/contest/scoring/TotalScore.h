#pragma once
// The total-score formula of the main window: adds a contact's points to the
// total, applies the active contest's score switches and writes the total
// score, after setting the contact's points for the few contests that score
// it by rules of their own. Plain state in, plain state out; the main window
// copies its boxes and the contact in and writes them back.
#include <QString>

namespace totalscore {

// The score boxes as text, each read by its leading number.
struct Boxes
{
    QString totalPoints;
    QString bonus;
    QString totalMult;
    QString pMult;   // multipliers added
    QString pPower;  // points added
    QString pwm;     // power factor
    QString totalScore;
    QString mCont;   // continents
    QString novTec;  // novice / technician factor
    QString cqz;
    QString ituz;
    QString cCount;  // contacts
};

// The score switches of the active contest.
struct Switches
{
    bool wCall = false;
    bool firstW = false;
    bool useCQTable = false;
    bool myCounty = false;
    bool ituZone = false;
    bool sumMult = false;
    bool continentMult = false;  // CPrefixCB
    bool cqZone = false;
    bool totalQsos = false;
    bool noMult = false;
    bool countyContest = false;
};

struct State
{
    QString contestName;  // as typed
    Boxes boxes;
    Switches switches;
    // The contact being scored.
    QString qsoCall;       // QsoCols column 4
    QString qsoContinent;  // QsoCols column 51
    QString qsoPoints;     // QsoCols column 8
    QString qsoCounty;     // QsoCols column of the county
    QString ownCall;
    QString ownEntity;
    QString firstLetters;  // one mark per counted country group
    double multTotal = 1;  // the last total-multipliers value above 0
    int totalMultWrites = 0;  // how often the total-multipliers box was written
};

// Runs the formula. The argument "CALC" recomputes the score only; any other
// text adds the contact's points first. Writing the total-multipliers box
// keeps a value above 0 as the multiplier count, as the box's change handler
// does.
void calcIt(State& s, const QString& argument);

// A number as the boxes show it: plain decimal, no leading blank.
QString plain(double value);

}  // namespace totalscore
