#pragma once
// The QSO rate chart's rules, apart from the windows that show it: the
// counting pass over the log (contacts per clock hour and band series over
// three days, or two in the second rate window) and the placement of the
// chart's bars, scale, ticks and hour labels in twips. The windows
// (RateWindows.h) read the log, feed the records in date and time order,
// and show the placed elements from their element pools.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <optional>
#include <vector>

namespace ratechart {

// What differs between the two rate windows' charts.
struct Span
{
    int days;              // days in the start-day window
    int lastSlot;          // the highest hour slot counted (slots from 0)
    int slotsDrawn;        // hour slots drawn: 0 .. slotsDrawn - 1
    int lastScaleLine;     // the highest index of a scale line
    bool separateCurrent;  // the first chart keeps the start date and the current date apart
};
// The first window: three days side by side.
inline constexpr Span ThreeDays{3, 72, 72, 72, true};
// The second window: two days.
inline constexpr Span TwoDays{2, 48, 48, 48, false};

// The band series in stacking order from the bottom up.
constexpr int SeriesCount = 7;
enum Series { S10, S15, S20, S40, S80, S160, SOther };
// The series of a band value (blanks around it ignored); -1 for none.
int seriesOf(const QString& band);

// One log record as the chart reads it; a field that the log lacks or that
// holds no value is Null.
struct Record
{
    QVariant date;
    QVariant time;
    QVariant band;
    QVariant mode;
    QVariant op;
};

// The window's filters.
struct Filters
{
    QString startDay;   // the start-day box: 0, empty or no number for all days
    bool cwOnly = false;
    bool nonCw = false;
    QString op;         // the operator box; empty for every operator
};

struct Counts
{
    // Per series, the contacts of each hour slot (lastSlot + 2 entries).
    std::array<std::vector<int>, SeriesCount> bySeries;
    // The largest total of one slot.
    double peak = 0;
    // The captions the pass gives the start-date and end-date labels; a label
    // the pass does not reach keeps what it showed.
    std::optional<QString> startDate;
    std::optional<QString> endDate;
    int total(int slot) const;
};

// The counting pass: records are added in the log's date and time order.
class Counter
{
public:
    Counter(const Span& span, const Filters& filters);
    void add(const Record& record);
    const Counts& counts() const { return counts_; }

private:
    // The hour of a time text, or -1 when it does not start with two digits.
    static int hourOf(const QVariant& time);
    Span span_;
    Filters filters_;
    int startDay_ = 0;
    QString opWanted_;
    Counts counts_;
    bool started_ = false;
    QString start_;
    QString current_;
    double day_ = 0;
    int page_ = 0;
    QVariant lastDate_;
    QString lastDateText_;
};

// Twips in the window's client area, y downwards.
struct Box
{
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
    bool operator==(const Box&) const = default;
};
struct Segment
{
    double x1 = 0;
    double y1 = 0;
    double x2 = 0;
    double y2 = 0;
    bool operator==(const Segment&) const = default;
};

// Elements of the pools to show, by index, with where they go.
struct PlacedBox
{
    int index;
    Box box;
    QString caption;
};
struct PlacedLine
{
    int index;
    Segment ends;
};

struct Drawing
{
    std::array<std::vector<PlacedBox>, SeriesCount> bars; // Shape1 .. Shape7
    std::vector<PlacedLine> scaleLines;                  // Line4
    std::vector<PlacedBox> scaleLabels;                  // Label1
    std::vector<PlacedLine> ticks;                       // Line3
    std::vector<PlacedBox> hourLabels;                   // Label2
    std::vector<PlacedBox> hourUnits;                    // Label9
};

// The chart of the counts. Bars and scale share one unit: the span of 2280
// twips above the zero line at y = 3119 holds the peak, so a bar of n
// contacts ends at the scale line for n.
Drawing layout(const Counts& counts, const Span& span);

// The chart as lines of text a reader walks, one per hour slot that holds
// contacts, in slot order: "Day 1, 13 UTC: 12 contacts: 20 m 8, 40 m 4";
// one line "No contacts" when none is counted.
QStringList rateLines(const Counts& counts, const Span& span);

// The chart's geometry constants (twips).
constexpr double ScaleSpan = 2280;
constexpr double ZeroLine = 3119;

} // namespace ratechart
