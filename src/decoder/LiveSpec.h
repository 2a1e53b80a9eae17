#pragma once
// The live views 1 to 4 of the decoder window: the newest sound at 22050
// samples a second as a bar spectrum (1), 28 bands (2), a scrolling
// waterfall (3) or the waveform (4), drawn into a 368 x 127 palette picture
// whose row 0 is the bottom line, and the tone the operator clicked on handed
// to the Morse engine as mark and space samples. The threshold slider adapts
// on the way.
//
// The transform is FFTW's, unnormalised and unwindowed; the views take it
// through a Hann window and scale it by 2 / N, so that a full-scale sine
// centred on a bin reads 0.5 there and a bar reaches the top of the picture
// at 0.118 (view 1), 0.368 (view 2) and 0.444 (view 3).
#include <QImage>
#include <QRgb>
#include <array>
#include <cstdint>
#include <vector>

namespace quenodel {

constexpr int kPictureWidth = 368;
constexpr int kPictureRows = 127;
constexpr int kSpectrumRate = 22050;

// What a step needs of the main window.
class ViewHost
{
public:
    virtual ~ViewHost() = default;
    // Slider1, the background-elimination threshold (0 to 150).
    virtual int threshold() const = 0;
    virtual void setThreshold(int value) = 0;
    // Shape4 shown: the threshold is set by hand only.
    virtual bool thresholdHeld() const = 0;
    // The Morse engine's sample (CHECKIT).
    virtual void sample(int32_t level) = 0;
    // The picture changed and is to be shown.
    virtual void showPicture() = 0;
};

namespace modLiveSpec {

// The picture's 256 colours.
const std::array<QRgb, 256>& palette();
// Empties the picture, the magnitudes and the sound kept, for a new stream
// (a view switch).
void clearViews();
// Adds a block of mono sound at `rate` to the newest samples, at 22050 a
// second whatever the input's rate.
void addSound(const std::vector<int16_t>& block, int rate);
// One analysis and drawing step of the current view mode.
void LiveSpecStep(ViewHost& host);
// The picture as shown (row 0 of the pixels at the bottom).
QImage picture();
// Palette index of pixel (column, row), row 0 the bottom line.
uint8_t pixel(int column, int row);
void setPixel(int column, int row, uint8_t colour);
// The newest n samples at 22050 a second, oldest first.
std::vector<int16_t> newestSamples(int n);

// The rules of the views, for the step and its tests.
// View 2: the band a click x (twips) falls in, -1 when none; the clicked
// height; band x's first and last bin.
int bandOfClick(int32_t clickX);
int levelOfClick(int32_t clickY);
void bandBins(int band, int& first, int& last);
// View 3: the row a click y (twips) selects, -1 when outside the picture.
int rowOfClick(int32_t clickY);

} // namespace modLiveSpec

} // namespace quenodel
