#pragma once
// The rules of the North America map windows, apart from the windows: the
// map frame and its degree routines, bearing and sun times, grid squares,
// where each area of a multiplier list stands on the map, the walk over the
// list that decides the white dots, and the band dots that the log backs.
// Positions are twips of the window; longitudes are west positive unless a
// name says otherwise.
#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QIODevice>
#include <QPointF>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

namespace usamap {

// The map's own pi; every conversion of the window takes this value.
constexpr double Pi = 3.14159265358979;

// ---- The map frame ----
// The picture Image1 (602 x 299 pixels) at 240, 480, 9030 x 4485 twips.
constexpr double LonTwips = 116.1290323; // one degree of longitude
constexpr double LatTwips = 139.21875;   // one degree of latitude
constexpr double WestEdge = 142.65;      // west longitude at x 0 of the picture
constexpr double NorthEdge = 55.83;      // latitude at y 0 of the picture
constexpr double ReadoutLimit = 1680;    // no read-out left of this x (the insets)
// The point under the pointer (x, y twips inside the picture).
double latitudeAt(double y);
double longitudeWestAt(double x);

// ---- Degree routines ----
double sind(double x);
double cosd(double x);
double tand(double x);
double atand(double x);
double asind(double x);
double acosxd(double x);
double atan2d(double y, double x);
// x - 360 floor(x / 360), 360 where that is 0: above 0 and up to 360.
double rev(double x);
// Radians, above -pi/2 and up to 3 pi/2; (0, 0) gives pi/2.
double atan2(double ys, double xs);
// Arc cosine for -1 < x < 1; std::domain_error outside.
double acosx(double x);
// The square root, 0 for x <= 0.
double sqrt(double x);
// Arc cosine that answers 0 past 1 and past -1 as well (except -1 itself).
double acos(double rad);

// Sunrise and sunset ("6:05,19:42", or "No sunrise,No sunset") on a date at
// a point (longitude east positive), shown at UT + tzz (rounded to a whole
// hour, a half to the even one) + isdst hours. 1 January 2000 is day 1.
QString SunTimes(int year, int month, int day, double longitudeEast, double latitude, double tzz, double isdst);

// Bearing ("###0.00", degrees) and distance ("####0.00", statute miles)
// from the station to a point. No answer while the station position reads
// as 0; no bearing on the station itself.
struct BearingText
{
    QString bearing;
    QString distance;
};
std::optional<BearingText> CalcBearing(double ownLatitude, double ownLongitudeWest, double latitude,
                                       double longitudeWest);

// The square digit of a whole-degree west longitude in the field whose west
// edge is lon, times ten; lonint becomes how many degrees the point lies
// east of that edge.
int CalcLonint(int& lonint, int lon);

// The grid square of a point, "00" outside 20-60 N, 60-140 W.
QString FindGrid(double latitude, double longitudeWest);

// The top-left corner of the square marker over the one-degree cell that
// holds a point.
QPointF squareMarker(double latitude, double longitudeWest);

// ---- Overlays: line ends (x1, y1, x2, y2) and labels of the window ----
struct Segment
{
    double x1, y1, x2, y2;
};
struct Caption
{
    QString text;
    double left, top;
};
// The ITU zone boundaries (lines 1-20) and numbers (labels 1-10).
const std::array<Segment, 20>& ituZoneLines();
const std::array<Caption, 10>& ituZoneNumbers();
// Grid lines: index 1-32 latitude, 34-65 longitude (33 unused).
Segment gridLine(int index);
// Latitude-longitude lines and labels, index 1-19.
Segment lonLatLine(int index);
Caption lonLatCaption(int index);

// ---- Worked areas ----
// A sub-label move of an area: Label28 member, caption, place, and whether
// it comes to the front.
struct SubLabel
{
    int member = 0;
    QString caption;
    double left = 0, top = 0;
    bool front = false;
};
struct PlacedArea
{
    double top = 0, left = 0;
    QString code;                // the code the rest of the line goes on with
    std::vector<SubLabel> labels;
    QStringList shown;           // other controls shown (Label29 .. Label37)
    bool ontarioLegend = false;  // Label21 becomes "GTA ONE ONS ONN"
};
// Where an area code stands (base point 420, 160). A call-area placeholder
// adds its digit's counter and gives the code back to savedPrefix; a worked
// section is re-keyed to its slot and its slot token appended to registry.
// No answer for a code without a row (exact match, case included).
std::optional<PlacedArea> PlaceArea(const QString& code, QString& savedPrefix, const std::array<int, 10>& digitCounters,
                                    QString& registry);

// The placeholder code of a call-area digit (0-9) under the all-prefix list.
QString callAreaPlaceholder(int digit);

// The band boxes of the window.
struct BandBoxes
{
    bool other = true, ten = true, fifteen = true, twenty = true, forty = true, eighty = true, oneSixty = true;
};

// A placed area that is worked somewhere: what the log phase needs.
struct WorkedArea
{
    QString code;
    double top = 0, left = 0;            // where its band dots start
    std::array<int, 10> flags{};         // 1 20 m .. 6 160 m, 7 CW, 8 phone, 9 other bands
    int areaWorked = 0;
};

// What one walk over the list draws, in drawing order.
struct WorkedAreaPlan
{
    bool listFound = false;
    std::vector<QPointF> whiteDots;     // (left, top) of WhiteDot 1, 2, ... (800 at most)
    std::vector<PlacedArea> placed;     // every placed line: its labels and patches
    std::vector<QPointF> heads;         // (left, top) of Head 1, 2, ... (10 at most)
    std::vector<WorkedArea> worked;     // in list order
};
// Walks the list file (the code in characters 23-27 of a line, the line cut
// at its first comma), adds Alaska and Hawaii at its end, groups prefixes by
// call area when prefixMode, and stops when the line budget passes 800.
// registry is searched with the tokens PlaceArea adds during the walk; it is
// left as it came.
WorkedAreaPlan ShowContacts(QIODevice* list, bool prefixMode, const QString& registry, const BandBoxes& bands);

// ---- The log phase ----
struct LogRow
{
    bool qsl = false;
    QString mode;
    QString band;
    QDateTime when; // UTC; invalid when the date or time does not read
};
using AreaLog = QHash<QString, std::vector<LogRow>>; // by the log's prefix field
// The log's rows by prefix (one read of table LOG); empty when it cannot
// be read.
AreaLog readAreaLog(const QString& databasePath);

// ---- Worked areas from the log itself ----
// The area codes a list file names (characters 23 to 27 of each line, the
// line cut at its first comma), upper case.
QSet<QString> listAreas(QIODevice* list);
// The state or province (one of areas) a logged contact was made with: the
// log's prefix field when it holds one (the exchange of a state contest, an
// imported STATE), else the last word of the QTH or the address that is one
// (a ZIP code may follow), else what the call itself says (Alaska, Hawaii,
// a Canadian call area); empty when none tells.
QString areaOfContact(const QString& prefix, const QString& call, const QString& qth, const QString& address,
                      const QSet<QString>& areas);
// The log's contacts by the area they were made with, and the worked
// tokens of those areas as the map registry spells them ("@CA^", "@20CA^",
// "@CWCA^", "@PHCA^"); both empty when the log cannot be read.
struct LogAreas
{
    QString registry;
    AreaLog log;
};
LogAreas readLogAreas(const QString& databasePath, const QSet<QString>& areas);

struct DotFilters
{
    bool qslView = false; // ShowMode "2"
    bool cwOnly = false, phoneOnly = false, digiOnly = false;
    QString digiMode = QStringLiteral("RY");
    std::optional<int> windowMinutes; // Text1, when not empty
    QDateTime nowUtc;
};
// The minutes of a time window's text: a number rounded (a half to the even
// one), 0 when not a number; no window for an empty text.
std::optional<int> windowMinutes(const QString& text);

enum class DotArray { Black, Blue, Red, Green, Orange, Yellow };
constexpr int DotsPerArray = 500;
struct BandDot
{
    DotArray array;
    int index = 0; // 1-500
    double left = 0, top = 0;
    unsigned rgb = 0; // fill, 0xRRGGBB
};
struct BandDotState
{
    std::array<int, 6> used{};          // per DotArray
    std::array<bool, 8> colourFull{};   // per dot step
    bool cwLegend = false, phoneLegend = false, otherLegend = false;
};
// The coloured dots of one worked area, appended to dots.
void PlaceBandDots(const WorkedArea& area, const std::vector<LogRow>& rows, const DotFilters& filters, bool prefixMode,
                   BandDotState& state, std::vector<BandDot>& dots);

// ---- Worked grid squares and zones ----
// One log record as the grid and zone views read it, in record-number order.
struct ViewRow
{
    QString grid;
    std::optional<QString> band; // no value at all: never handed on
    QString mode;
    bool qsl = false;
    QDateTime when; // UTC; invalid when the date or time does not read
    QString zone, cqZone;
};
// The log's records in record-number order; empty when it cannot be read.
std::vector<ViewRow> readViewRows(const QString& databasePath);

// The band row of a grid dot: whether its box is ticked and its colour.
struct ModeBoxes
{
    bool cwOnly = false, phoneOnly = false, digiOnly = false;
    QString digiMode = QStringLiteral("RY");
};
// Whether a record passes the ticked mode box (trimmed, exact).
bool passesModeBox(const QString& mode, const ModeBoxes& m);

// A square's south latitude and the west longitude of its east edge; no
// answer for a field outside CL..FO (upper case).
std::optional<std::pair<int, int>> squareCorner(const QString& square);

struct GridDot
{
    int index = 0;      // WhiteDot 1-601
    unsigned rgb = 0;   // band colour, 0xRRGGBB
    bool shown = false; // placed by PutSquare at (lat, lonWest)
    int lat = 0, lonWest = 0;
};
// The worked squares of the grid view: scope "1" all, "2" QSL received.
// The time window keeps a square whose band has a contact at or after
// now - N minutes (date and time compared together).
std::vector<GridDot> ShowGrid(const std::vector<ViewRow>& rows, const QString& scope, const BandBoxes& bands,
                              const ModeBoxes& modes, std::optional<int> windowMinutes, const QDateTime& nowUtc);

enum class MarkArray { Black, Blue, Red, Green, Orange, Yellow, White };
struct ZoneMark
{
    MarkArray array;
    int index = 0;
    double left = 0, top = 0;
};
struct ZonePlan
{
    std::vector<ZoneMark> marks;
    bool cwLegend = false, phoneLegend = false;
};
// The worked ITU zones (cq false) or CQ zones of the log.
ZonePlan ShowZone(const std::vector<ViewRow>& rows, const QString& scope, const BandBoxes& bands,
                  const ModeBoxes& modes, bool cq);

// The CQ zone boundaries and numbers.
const std::array<Segment, 31>& cqZoneLines();
const std::array<Caption, 6>& cqZoneNumbers();

} // namespace usamap
