#pragma once
// The entry screen's grid-locator scoring of the contact being entered: which
// contests exchange locators, the own position from the own locator, the
// distance between the stations turned into the contact's points, the square,
// field and six-character bonuses, and the grid multiplier with the score
// line. The contact's columns and the main window's boxes are reached through
// a host, so the rules run without windows in tests.
#include "contest/rules/LocatorContest.h"

#include <QString>

#include <optional>

namespace livegrid {

using Position = locatorcontest::Position;

// The point a locator stands for. A four-character square gets the two
// padding letters as its subsquare ("LL" for a locator typed as an
// exchange or own locator, "KK" for the main window's grid box); then the
// extended square "55" and subsquare "AA" follow, and the first ten
// characters are decoded (letters without regard to case). No value when
// fewer than ten characters result (an empty locator, fewer than four
// characters, or five).
std::optional<Position> locatorToPosition(const QString& text, const QString& padding);

// The grid contests: GTG by the contest name alone; GTGx also when the own
// locator cut to the contest's locator length and the worked locator
// (entry column 7, trimmed) both have four characters.
bool gtg(const QString& contestName);
bool gtgx(const QString& contestName, const QString& ownGrid, int gridLength, const QString& column7);

// The host of the entry screen: cells are QsoCols entries (1 band, 4 call,
// 7 and 10 to 12 exchange, 8 points, 25 entity); lastTotalMult is the score
// formula's multiplier count, which follows the multiplier box.
class Host : public locatorcontest::Host
{
public:
    // The entity look-up of the worked call, filling entry 25.
    virtual void getEntity(const QString& call) = 0;
};

// The shared values the rules read and write.
struct State
{
    QString contest;            // the contest box's text, as typed
    QString ownGrid;            // GRID=
    int gridLength = 4;         // locator characters the contest uses
    int gridColumn = 10;        // the column holding the grid multiplier
    int infoColumn = 11;
    bool noMult = false;        // new grids do not raise the multiplier box
    QString myEntity;           // the own station's entity code
    QString firstSetMessage;    // the loaded set's first message
    QString workedMults;
    QString bonusSquaresSeen;
    bool gridCounted = false;   // this contact's bonus square was counted
    double gridLatitude = 0;    // own position from the own locator;
    double gridLongitude = 0;   // 0 is no position (east positive)
};

// The own position from the first gridLength characters of the own locator;
// an own locator that cannot be decoded is reported and the last position
// is kept.
void getGridMe(Host& host, State& s);

// The contact's distance points (entry 8) from the worked station's
// position (degrees, north and east positive), by the active contest's
// distance rule.
void calcBearing(Host& host, State& s, double latitude, double longitude);

// The whole grid-locator scoring of the contact: bandKey goes in front of a
// grid multiplier, points are the caller's QSO points.
void getGrid(Host& host, State& s, const QString& bandKey, double points);

}  // namespace livegrid
