#include "decoder/LiveSpec.h"

#include "decoder/CwEngine.h"
#include "decoder/DecoderState.h"
#include "platform/Convert.h"
#include "platform/Fft.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

namespace quenodel::modLiveSpec {

namespace {

int nearest(double v) { return static_cast<int>(std::nearbyint(v)); }

std::array<QRgb, 256> makePalette()
{
    std::array<QRgb, 256> p{};
    p[0] = qRgb(0, 0, 0);
    for (int a = 1; a <= 127; ++a)
        p[static_cast<size_t>(a)] = qRgb(std::min(255, 2 * a), std::min(255, 256 - 2 * a), 0);
    for (int b = 0; b <= 31; ++b) {
        p[static_cast<size_t>(128 + b)] = qRgb(0, 0, 8 * b);
        p[static_cast<size_t>(160 + b)] = qRgb(8 * b, 0, 255);
        p[static_cast<size_t>(192 + b)] = qRgb(255, 8 * b, 8 * (31 - b));
        p[static_cast<size_t>(224 + b)] = qRgb(255, 255, 8 * b);
    }
    return p;
}

// The magnitudes of the newest `n` samples, through a Hann window and scaled
// so that a full-scale sine centred on a bin reads 0.5, into elements 0 to
// n / 2 - 1 of FftValues.
void spectrum(int n)
{
    static platform::Fft fft256(256);
    static platform::Fft fft1024(1024);
    platform::Fft& fft = n == 1024 ? fft1024 : fft256;
    static std::vector<double> x, re, im, window;
    if (static_cast<int>(window.size()) != n) {
        window.resize(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i)
            window[static_cast<size_t>(i)] = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * i / n);
    }
    x.resize(static_cast<size_t>(n));
    re.resize(static_cast<size_t>(n / 2 + 1));
    im.resize(static_cast<size_t>(n / 2 + 1));
    const std::vector<int16_t>& s = Spec.Newest;
    const size_t from = s.size() - static_cast<size_t>(n);
    for (int i = 0; i < n; ++i)
        x[static_cast<size_t>(i)] = s[from + static_cast<size_t>(i)] / 32768.0 * window[static_cast<size_t>(i)];
    fft.forwardReal(x.data(), re.data(), im.data());
    if (Spec.FftValues.size() < static_cast<size_t>(n / 2))
        Spec.FftValues.resize(static_cast<size_t>(n / 2) + 1);
    for (int k = 0; k < n / 2; ++k)
        Spec.FftValues[static_cast<size_t>(k)] =
            static_cast<float>(std::hypot(re[static_cast<size_t>(k)], im[static_cast<size_t>(k)]) * 2.0 / n);
}

float element(int i)
{
    return i >= 0 && static_cast<size_t>(i) < Spec.FftValues.size() ? Spec.FftValues[static_cast<size_t>(i)] : 0.0f;
}

double root(float v) { return v > 0 ? std::sqrt(static_cast<double>(v)) : 0.0; }

void clearPixels() { std::fill(Spec.SpectrumPixels.begin(), Spec.SpectrumPixels.end(), uint8_t{0}); }

void fillColumn(int column, int top, int below)
{
    // Rows top - 1 down to 0 of the column get the colour row + 1.
    (void)below;
    for (int row = std::min(top, kPictureRows) - 1; row >= 0; --row)
        setPixel(column, row, static_cast<uint8_t>(row + 1));
}

void barSpectrum()
{
    clearPixels();
    int previous = 0;
    for (int x = 0; x <= 183; ++x) {
        const int y = std::min(127, nearest(root(element(x + 1)) * 3 * 127 - 4));
        if (x > 0)
            fillColumn(2 * x - 1, nearest((y + previous) / 2.0), 0);
        fillColumn(2 * x, y, 0);
        previous = y;
    }
}

void bands(ViewHost& host)
{
    clearPixels();
    const int selected = bandOfClick(Run.ClickX);
    const int clickLevel = levelOfClick(Run.ClickY);
    for (int x = 0; x < 28; ++x) {
        int first = 0;
        int last = 0;
        bandBins(x, first, last);
        float value = 0;
        for (int b = first; b <= last; ++b)
            value = std::max(value, element(b));
        int y = nearest(root(value) * 1.7 * 127 - 4);
        if (x == selected) {
            // The slider follows the band's bar, within its range.
            const int toward = std::clamp(y, 0, 150);
            if (y > clickLevel) {
                if (host.threshold() > y)
                    host.setThreshold(toward);
                if (!Cw.InMark)
                    host.sample(20);
            } else {
                if (host.threshold() < y)
                    host.setThreshold(toward);
                host.sample(-1);
            }
        }
        y = std::min(y, 127);
        for (int row = y - 1; row >= 0; --row)
            for (int c = 13 * x; c <= 13 * x + 10; ++c)
                setPixel(c, row, static_cast<uint8_t>(row + 1));
    }
}

void waterfall(ViewHost& host)
{
    if (++Spec.Mode3Count >= 100)
        Spec.Mode3Count = 0;
    const int selected = rowOfClick(Run.ClickY);
    for (int x = 0; x <= 126; ++x) {
        const int y = std::min(127, nearest(root(element(x + 1)) * 1.5 * 127));
        if (x == selected) {
            if (!host.thresholdHeld() && Run.PeakLevel == 0) {
                if (host.threshold() == 0)
                    host.setThreshold(1);
                Run.PeakLevel = y;
                if (0.6 * Run.PeakLevel > host.threshold())
                    host.setThreshold(std::clamp(nearest(0.6 * Run.PeakLevel), 0, 150));
                else
                    host.setThreshold(std::max(0, host.threshold() - 1));
            }
            if (y > host.threshold()) {
                if (!Cw.InMark)
                    host.sample(20);
            } else {
                host.sample(-1);
            }
        }
        if (Spec.Mode3Count == 1)
            setPixel(Spec.ScrollColumn, x, static_cast<uint8_t>(128 + y));
    }
    if (Spec.Mode3Count == 1) {
        Spec.ScrollColumn = static_cast<int16_t>((Spec.ScrollColumn + 1) % kPictureWidth);
        for (int row = 0; row <= 126; ++row)
            setPixel(Spec.ScrollColumn, row, 255);
    }
}

void waveform(ViewHost& host)
{
    clearPixels();
    const std::vector<int16_t> s = newestSamples(kPictureWidth);
    bool signal = false;
    int t = 0;
    for (int x = 0; x < kPictureWidth; ++x) {
        const int v = nearest((32767.0 - s[static_cast<size_t>(x)]) * 127 / 65536);
        const int level = 16 * (v - 64);
        if (!host.thresholdHeld() && Run.PeakLevel == 0) {
            if (host.threshold() == 0)
                host.setThreshold(1);
            Run.PeakLevel = t;
            if (0.7 * Run.PeakLevel > host.threshold())
                host.setThreshold(std::clamp(nearest(0.7 * Run.PeakLevel), 0, 150));
            else
                host.setThreshold(std::max(0, host.threshold() - 1));
        }
        if (level > host.threshold())
            signal = true;
        if (x == 0)
            t = v;
        for (;;) {
            if (t != v)
                t += t < v ? 1 : -1;
            setPixel(x, t, static_cast<uint8_t>(nearest(std::abs(t - 63.5) * 2 + 1)));
            if (t == v)
                break;
        }
    }
    if (signal) {
        if (!Cw.InMark)
            host.sample(20);
    } else {
        host.sample(-1);
    }
}

} // namespace

const std::array<QRgb, 256>& palette()
{
    static const std::array<QRgb, 256> p = makePalette();
    return p;
}

uint8_t pixel(int column, int row)
{
    if (column < 0 || column >= kPictureWidth || row < 0 || row > 127)
        return 0;
    return Spec.SpectrumPixels[static_cast<size_t>(row * kPictureWidth + column)];
}

void setPixel(int column, int row, uint8_t colour)
{
    if (column < 0 || column >= kPictureWidth || row < 0 || row > 127)
        return;
    Spec.SpectrumPixels[static_cast<size_t>(row * kPictureWidth + column)] = colour;
}

void clearViews()
{
    clearPixels();
    const size_t size = Run.ViewMode == 2 && Run.WideMode ? 1025 : 257;
    Spec.FftValues.assign(size, 0.0f);
    std::fill(Spec.Newest.begin(), Spec.Newest.end(), int16_t{0});
    Spec.InputFrames = 0;
    Spec.OutputFrames = 0;
    Spec.LastInput = 0;
}

void addSound(const std::vector<int16_t>& block, int rate)
{
    if (rate <= 0 || block.empty())
        return;
    std::vector<int16_t>& out = Spec.Newest;
    const int64_t end = Spec.InputFrames + static_cast<int64_t>(block.size());
    std::vector<int16_t> fresh;
    for (;;) {
        // The output sample's place in the input, in frames.
        const double at = static_cast<double>(Spec.OutputFrames) * rate / kSpectrumRate;
        if (at > static_cast<double>(end - 1))
            break;
        const auto i = static_cast<int64_t>(std::floor(at));
        const double frac = at - static_cast<double>(i);
        const double a = i < Spec.InputFrames ? Spec.LastInput : block[static_cast<size_t>(i - Spec.InputFrames)];
        const double b = i + 1 < end ? block[static_cast<size_t>(i + 1 - Spec.InputFrames)] : a;
        fresh.push_back(static_cast<int16_t>(std::lround(a + (b - a) * frac)));
        ++Spec.OutputFrames;
    }
    Spec.InputFrames = end;
    Spec.LastInput = block.back();
    if (fresh.size() >= out.size()) {
        std::copy(fresh.end() - static_cast<std::ptrdiff_t>(out.size()), fresh.end(), out.begin());
    } else if (!fresh.empty()) {
        std::move(out.begin() + static_cast<std::ptrdiff_t>(fresh.size()), out.end(), out.begin());
        std::copy(fresh.begin(), fresh.end(), out.end() - static_cast<std::ptrdiff_t>(fresh.size()));
    }
}

std::vector<int16_t> newestSamples(int n)
{
    const std::vector<int16_t>& s = Spec.Newest;
    n = std::min<int>(n, static_cast<int>(s.size()));
    return std::vector<int16_t>(s.end() - n, s.end());
}

int bandOfClick(int32_t clickX)
{
    const int band = static_cast<int>(std::floor(clickX / 192.5));
    return band >= 0 && band < 28 ? band : -1;
}

int levelOfClick(int32_t clickY) { return static_cast<int>(std::floor(127 - clickY / (1890.0 / 127))); }

void bandBins(int band, int& first, int& last)
{
    int b0 = 0;
    for (int x = 0; x <= band; ++x) {
        int b1 = std::min(250, nearest(std::pow(2.0, 10.0 * x / 27)));
        if (b1 <= b0)
            b1 = b0 + 1;
        first = b0 + 1;
        last = b1;
        b0 = b1;
    }
}

int rowOfClick(int32_t clickY)
{
    const int row = 126 - static_cast<int>(std::floor(clickY / 14.75));
    return row >= 0 && row <= 126 ? row : -1;
}

void LiveSpecStep(ViewHost& host)
{
    Run.ResetTimer = true;
    const int view = Run.ViewMode + 1;
    if (view == 4) {
        waveform(host);
        host.showPicture();
        return;
    }
    const bool hiRes = view == 3 && Run.WideMode;
    spectrum(hiRes ? 1024 : 256);
    if (view == 3 && !hiRes) {
        std::array<float, 129> copy{};
        for (int i = 1; i <= 128; ++i)
            copy[static_cast<size_t>(i)] = element(i);
        for (int i = 1; i <= 128; ++i)
            Spec.FftValues[static_cast<size_t>(i)] = copy[static_cast<size_t>(i / 4)];
    }
    if (view == 1)
        barSpectrum();
    else if (view == 2)
        bands(host);
    else if (view == 3)
        waterfall(host);
    if (view != 3 || Spec.Mode3Count == 1)
        host.showPicture();
}

QImage picture()
{
    QImage image(kPictureWidth, kPictureRows, QImage::Format_Indexed8);
    const auto& p = palette();
    image.setColorTable(QList<QRgb>(p.begin(), p.end()));
    for (int row = 0; row < kPictureRows; ++row)
        std::memcpy(image.scanLine(kPictureRows - 1 - row), &Spec.SpectrumPixels[static_cast<size_t>(row * kPictureWidth)],
                    kPictureWidth);
    return image;
}

} // namespace quenodel::modLiveSpec
