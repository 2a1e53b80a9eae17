#pragma once
// The locator (grid-square) contests of the log grid: a worked locator turned
// into a position, distance points of the row, square and field bonuses, and
// the grid multiplier of the other contests.
#include <QString>

#include <optional>

namespace locatorcontest {

// Degrees, north and east positive.
struct Position
{
    double lat = 0;
    double lon = 0;
};

// The position a locator text stands for, read from its first ten
// characters (field, square, subsquare, extended square, subsquare again).
// Callers upper-case the worked locator before they append the reference
// point of the square ("AA55AA"): a lower-case letter would count 32 more.
// No value for a text shorter than ten characters.
std::optional<Position> positionOf(const QString& text);

// Which rules a contest name takes (see the main window's locator scoring).
struct Family
{
    bool locatorContest = false;   // scored by distance here
    bool distanceAlways = false;   // also for locators not four characters long
    bool locatorFromColumn10 = false;
    bool locatorFromColumn11 = false;
    bool squareBonus = false;
};
Family familyOf(const QString& contestName);

// The log grid's current row, by entry-column number (1 band, 4 call,
// 7 and 10 to 12 exchange, 8 points, 25 entity), and the main window's boxes
// the rules read and raise.
class Host
{
public:
    virtual ~Host() = default;
    virtual QString cell(int column) = 0;
    virtual void setCell(int column, const QString& text) = 0;
    virtual QString locatorBox() = 0;  // the main window's Grid box
    virtual bool isUsa(const QString& call) = 0;
    virtual bool isCanada(const QString& call) = 0;
    // The position of the longest of the call's first 10 ... 1 characters
    // that is a key of the prefix table (longitude east positive).
    virtual std::optional<Position> prefixPosition(const QString& call) = 0;
    virtual double random() = 0;  // 0 up to but not including 1
    enum class Box { Bonus, TotalMult, TotalPoints, PPower, PMult, PWM, TotalScore };
    virtual QString box(Box b) = 0;
    virtual void setBox(Box b, const QString& text) = 0;
    // The multiplier count of the score formula, after TotalMult changed.
    virtual double lastTotalMult() = 0;
    // A failure that ends the scoring of the row: its description.
    virtual void fail(const QString& description) = 0;
};

// The shared values of the rules.
struct State
{
    QString contest;           // the active contest's name, as typed
    QString ownLocator;
    int locatorLength = 4;
    int gridColumn = 10;       // changed by the Wake path
    int infoColumn = 11;
    bool noMult = false;
    QString ownLatitude;       // text, north positive
    QString ownLongitudeWest;  // text, west positive
    QString ownEntity;
    QString workedMults;
    QString bonusSquaresSeen;
};

// Scores the row: distance points, square and field bonuses for the locator
// contests; for the others the given points and the row's grid multiplier.
void getGrid(Host& host, State& s, const QString& bandModeKey, double points);

// Distance points of the row from the worked station's position.
void calcBearing1(Host& host, State& s, double lat, double lon);

}  // namespace locatorcontest
