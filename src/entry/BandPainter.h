#pragma once
// The spot pass that paints a band window from the spot table: which spots
// are drawn, in what colour, at which label place, and which markers go on
// the rig window's band strip. Plain values in and out, so that the colour,
// place and filter rules are checked without windows or databases;
// InpScreen::DisplayDX reads the tables and applies the result.
#include "entry/EntryState.h"

#include <QString>
#include <QVariant>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace bandpainter {

// Label colours, &HBBGGRR.
constexpr int32_t Blue = 0xFF0000;   // in the log on this band
constexpr int32_t Green = 0xC000;    // in the log, not on this band
constexpr int32_t Black = 0;         // not in the log
constexpr int32_t Red = 0x0000FF;    // not in the log, multiplier not yet worked
constexpr int32_t Grey = 0x808080;   // no entity known, not in the log
constexpr int32_t Purple = 0x9F279F; // entered by hand
constexpr int32_t White = 0xFFFFFF;
constexpr int32_t FrequencyColour = 0x0FF0;
constexpr int Places = 45;
// The label places down a band window (twips): the first's top, the step
// between them, the height of a place's taller label (its frequency) and
// the bottom of the lowest place.
constexpr int FirstLabelTop = 320;
constexpr int LabelSpacing = 175;
constexpr int LabelHeight = 200;
constexpr int LabelsBottom = FirstLabelTop + LabelSpacing * (Places - 1) + LabelHeight;

// One row of the spot table, as read.
struct Spot
{
    QString call;
    QString freq;
    QVariant date;
    QString time;
    QString entity;
    QVariant user1;
    bool manual = false;
    bool skimmer = false;
};

// The band, the window's scales and filters, and the state the pass reads.
struct Pass
{
    QString bandLow, bandHigh, bandName;
    double scaleStep = 0, scaleTop = 0, stripStep = 0;
    bool descending = false, neededOnly = false, levelFloorOn = false;
    QString levelFloorCaption; // "20 DB Min": its number is the floor
    QString rangeFrom, rangeTo; // the sub-range boxes
    int pageStart = 0;
    bool eachBandMults = false, allPrefixMults = false, dupeByBand = false;
    QString workedMults;
    bool rigShown = false;
    QString dial; // the rig window's frequency box

    // Where the band windows' own list differs from the entry screen's pass
    // (the defaults are the entry screen's).
    // "No K": true for a call the list leaves out (a USA station); asked
    // before any other filter, and a call left out is not counted.
    std::function<bool(const QString& call)> leaveOut;
    // The log look-up of a trimmed call, used instead of the worked lists.
    enum class Logged { No, OtherBand, ThisBand };
    std::function<Logged(const QString& call)> logLookup;
    // Prefix multipliers key on the call as stored up to its first digit
    // (among its first nine characters, and not its last) rather than on
    // the WPX prefix.
    bool firstDigitKey = false;
    // A " DB" that starts within the comment's first three characters gives
    // no level (the spot stays) rather than reading from the first character.
    bool levelNeedsLead = false;
    // Markers go on the rig window's strip only while asked for (its Spot
    // button); hand-entered spots turn their marker and label purple.
    bool markersAsked = true;
    bool manualMarkerPurple = true;
    double markerWidth = 50;
    // The skimmer mark "#" before the call rather than after it.
    bool skimmerMarkFirst = false;
    // The call and frequency captions trimmed, or as stored.
    bool trimCall = true;
    bool trimFreq = true;
};

struct StripMarker
{
    bool shown = false;
    int32_t back = 0, fore = 0;
    double left = 0, top = 3360, width = 50;
    QString caption;
};

struct Label
{
    int no = 0; // 1 to 45
    QString caption;
    int32_t colour = Black;
    QString entityCaption; // the first three characters of the entity
    double top = 0;
    double width = 0;
    double lineY1 = 0, lineY2 = 0; // the leader line, X from 120 to 800
    QString freq;
    QVariant date;
    QString time;
    QVariant comment; // User1 when not null
    StripMarker marker;
};

struct Painted
{
    // The rig window's strip markers are cleared (the dial lies in the band).
    bool clearStrip = false;
    std::vector<Label> labels;
    QString entityText; // the multiplier key of the last spot examined
};

// True when the rig is shown and its dial lies within the band's edges.
bool dialInBand(const Pass& pass);

// The spot pass over the spots in query order, with the worked lists.
Painted paint(const std::vector<Spot>& spots, const Pass& pass, const SpotScanMemoryRecord& worked,
              const QString& entityText);

// One row of a band window as the "Alpha" order moves it: what travels
// with the spot, while the places (tops, widths, the lines' row ends) stay.
struct Row
{
    QString call, entity, freq;
    int32_t colour = Black;
    QString date, time, comment;
    double lineY1 = 0;
};
// Rows 1 to 45 with a non-empty entity caption put in ascending order of
// that caption (character codes); rows with an empty entity caption keep
// their spots, and the rows after the first empty call are left alone.
void alphaSort(std::array<Row, Places + 1>& rows);

// The style of a label in a colour (&HBBGGRR), with a background colour
// when back is not negative.
QString styleSheet(int32_t fore, int32_t back = -1);

// Takes one log record into the worked lists: its trimmed call, and its
// call with its band (the band field, or the band of its frequency when the
// field is null or 0); lastRecord becomes its number.
void addLogRecord(SpotScanMemoryRecord& worked, const QVariant& nr, const QVariant& call, const QVariant& band,
                  const QVariant& freq);

} // namespace bandpainter
