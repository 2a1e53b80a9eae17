#pragma once
// An SSTV coder of the tests' own, written from the published mode
// specifications (the VIS header and the line timings of Robot 36 and 72,
// Martin 1 and 2, Scottie 1, 2 and DX, and PD50 to PD290) and from nothing of
// the program's modem: the independent peer that the program's pictures are
// checked against, both ways. It is built optimised (tests/CMakeLists.txt),
// so that whole pictures of the long modes are decoded quickly.
//
// Frequencies: 1200 Hz sync, 1500 Hz black to 2300 Hz white (3.1372549 Hz a
// level), 1900 Hz leader; VIS bits 1100 Hz (1) and 1300 Hz (0), seven LSB
// first, then even parity, each 30 ms. The Robot and PD modes send Y and
// the colour differences R-Y and B-Y in the ITU-R BT.601 levels (Y 16 to
// 235, colour differences 16 to 240 around 128): Robot 36 one difference a
// line, alternately, Robot 72 both on every line, a PD scan two lines' Y and
// the differences they share.
#include <QImage>
#include <QString>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace indsstv {

enum class Mode { Robot36, Robot72, Martin1, Martin2, Scottie1, Scottie2, ScottieDX, PD50, PD90, PD120, PD160,
                  PD180, PD240, PD290 };

// Every mode, in the order above.
const std::vector<Mode>& allModes();
// The name the mode goes by on the air ("Martin 1", "PD120").
QString nameOf(Mode m);
int visOf(Mode m);
int widthOf(Mode m);
int linesOf(Mode m);
// The picture's sound without the VIS header, ms.
double pictureMs(Mode m);
// The mode of a VIS code; false when the coder knows none.
bool modeOfVis(int vis, Mode& m);
constexpr int kWidth = 320;

// The VIS header and the picture (scaled to the mode's size), at `rate`
// samples a second.
std::vector<int16_t> encode(Mode mode, const QImage& picture, int rate = 11025);

struct Decoded
{
    int vis = -1;
    QImage image;
};

// Finds the VIS header, reads its code and decodes the picture by the mode's
// timing from the header on; an empty image when no header is found or the
// code is none the coder knows.
Decoded decode(const std::vector<int16_t>& sound, int rate = 11025);

// The mean absolute difference of each channel (red, green, blue) over the
// first `width` x `height` pixels.
struct ChannelError
{
    double red = 0, green = 0, blue = 0;
    double worst() const { return std::max({red, green, blue}); }
};
ChannelError meanError(const QImage& a, const QImage& b, int width, int height);

// The colour bars: eight of a `width`/8 pixels each, from the brightest to
// the darkest.
const QRgb* barColours();
// Colour bars over the top half, and a gradient from green to red below.
QImage bars(int height, int width = kWidth);
// The bars' edges as received, pixels from the left: where a row's
// brightness falls through the middle between two neighbouring bars'. The
// edge between pixels 39 and 40 is at 39.5.
std::vector<double> barEdges(const QImage& img, int row);

} // namespace indsstv
