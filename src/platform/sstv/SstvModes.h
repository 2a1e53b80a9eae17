#pragma once
// The SSTV modes our modem sends and receives, with the VIS codes, picture
// sizes and line timings of their published definitions.
//
// A mode's picture is sent as scans: one scan is one picture line, or two
// lines for the PD modes (their scan carries Y of two lines and the colour
// they share). A scan is a run of segments, each a fixed tone or one colour
// channel swept across the picture's width. Frequencies: sync 1200 Hz,
// black 1500 Hz, white 2300 Hz.
#include <QString>
#include <vector>

namespace platform::sstv {

constexpr double kSyncHz = 1200;
constexpr double kBlackHz = 1500;
constexpr double kWhiteHz = 2300;
constexpr double kLeaderHz = 1900;

// The colour channels a segment can carry. Y0/Y1 are the two lines of a PD
// scan; Cr and Cb are R-Y and B-Y.
enum class Channel { Tone, Red, Green, Blue, Y0, Y1, Cr, Cb };

struct Segment
{
    double ms;
    Channel channel;
    double hz = 0; // Tone only
    bool sync = false; // the line sync pulse the receiver locks to
};

enum class Family { Robot36, Robot72, Martin, Scottie, Pd };

struct Mode
{
    const char* name;
    int vis;
    int width;
    int height;
    Family family;
    double scanMs;  // one colour channel across the width
    double lineMs;  // one scan, all segments
};

// The modes in engine order; the engine's mode index is the index here.
const std::vector<Mode>& modes();
// -1 when no mode has that VIS code.
int modeByVis(int vis);
int modeByName(const QString& name);

// Picture lines per scan (2 for PD, else 1) and scans per picture.
int linesPerScan(const Mode& m);
int scanCount(const Mode& m);
// The segments of scan `scan` (Robot 36 alternates its colour by line).
std::vector<Segment> scanLayout(const Mode& m, int scan);
// Tones sent once between the VIS code and the first scan (Scottie's first
// sync pulse); empty for the others.
std::vector<Segment> preamble(const Mode& m);
// Milliseconds from the start of a scan to the start of its sync pulse.
double syncOffsetMs(const Mode& m);
double syncMs(const Mode& m);
// The picture's length without the VIS code, ms.
double pictureMs(const Mode& m);

// The VIS code as tones: leaders, break, start bit, seven bits LSB first
// (1100 Hz a one, 1300 Hz a zero), even parity, stop bit; 910 ms in all.
std::vector<Segment> visTones(int vis);
constexpr double kVisMs = 910;

} // namespace platform::sstv
