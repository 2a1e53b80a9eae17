#pragma once
// An SSTV coder of the tests' own, written from the published mode
// specifications (the VIS header and the Martin 1, Scottie 1 and Robot 36
// line timings) and from nothing of the program's modem: the independent
// peer that the program's pictures are checked against, both ways.
//
// Frequencies: 1200 Hz sync, 1500 Hz black to 2300 Hz white (3.1372549 Hz a
// level), 1900 Hz leader; VIS bits 1100 Hz (1) and 1300 Hz (0), seven LSB
// first, then even parity, each 30 ms. Robot 36 sends Y and, on alternate
// lines, R-Y and B-Y in the ITU-R BT.601 levels (Y 16 to 235, colour
// differences 16 to 240 around 128).
#include <QImage>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <vector>

namespace indsstv {

enum class Mode { Martin1, Scottie1, Robot36 };

inline int visOf(Mode m) { return m == Mode::Martin1 ? 44 : m == Mode::Scottie1 ? 60 : 8; }
inline int linesOf(Mode m) { return m == Mode::Robot36 ? 240 : 256; }
constexpr int kWidth = 320;

inline double levelHz(double v) { return 1500.0 + std::clamp(v, 0.0, 255.0) * 800.0 / 255.0; }
inline double hzLevel(double hz) { return std::clamp((hz - 1500.0) * 255.0 / 800.0, 0.0, 255.0); }

// BT.601 levels.
inline void toYcc(const QRgb p, double& y, double& cr, double& cb)
{
    const double r = qRed(p), g = qGreen(p), b = qBlue(p);
    y = 16 + (65.738 * r + 129.057 * g + 25.064 * b) / 256;
    cb = 128 + (-37.945 * r - 74.494 * g + 112.439 * b) / 256;
    cr = 128 + (112.439 * r - 94.154 * g - 18.285 * b) / 256;
}
inline QRgb fromYcc(double y, double cr, double cb)
{
    const double yy = 1.164 * (y - 16);
    auto c = [](double v) { return static_cast<int>(std::clamp(std::lround(v), 0L, 255L)); };
    return qRgb(c(yy + 1.596 * (cr - 128)), c(yy - 0.813 * (cr - 128) - 0.391 * (cb - 128)),
                c(yy + 2.018 * (cb - 128)));
}

// A phase-continuous tone generator that keeps the time exact: every tone
// ends at its exact time, however the samples fall.
class Writer
{
public:
    explicit Writer(int rate) : rate_(rate) {}
    void tone(double hz, double ms)
    {
        const double end = time_ + ms / 1000.0;
        while (double(out_.size()) / rate_ < end) {
            phase_ += 2 * M_PI * hz / rate_;
            out_.push_back(static_cast<int16_t>(std::lround(12000 * std::sin(phase_))));
        }
        time_ = end;
    }
    void scan(const std::vector<double>& levels, double ms)
    {
        for (double v : levels)
            tone(levelHz(v), ms / static_cast<double>(levels.size()));
    }
    std::vector<int16_t> take() { return std::move(out_); }

private:
    int rate_;
    double time_ = 0;
    double phase_ = 0;
    std::vector<int16_t> out_;
};

inline std::vector<int16_t> encode(Mode mode, const QImage& picture, int rate = 11025)
{
    const QImage img = picture.scaled(kWidth, linesOf(mode)).convertToFormat(QImage::Format_RGB32);
    Writer w(rate);
    w.tone(1900, 300);
    w.tone(1200, 10);
    w.tone(1900, 300);
    w.tone(1200, 30);
    int ones = 0;
    for (int b = 0; b < 7; ++b) {
        const bool one = (visOf(mode) >> b) & 1;
        ones += one;
        w.tone(one ? 1100 : 1300, 30);
    }
    w.tone(ones % 2 ? 1100 : 1300, 30);
    w.tone(1200, 30);
    auto channel = [&](int row, int which) {
        std::vector<double> v(kWidth);
        for (int x = 0; x < kWidth; ++x) {
            const QRgb p = img.pixel(x, row);
            v[size_t(x)] = which == 0 ? qRed(p) : which == 1 ? qGreen(p) : qBlue(p);
        }
        return v;
    };
    if (mode == Mode::Martin1) {
        for (int row = 0; row < 256; ++row) {
            w.tone(1200, 4.862);
            w.tone(1500, 0.572);
            w.scan(channel(row, 1), 146.432);
            w.tone(1500, 0.572);
            w.scan(channel(row, 2), 146.432);
            w.tone(1500, 0.572);
            w.scan(channel(row, 0), 146.432);
            w.tone(1500, 0.572);
        }
    } else if (mode == Mode::Scottie1) {
        w.tone(1200, 9.0);
        for (int row = 0; row < 256; ++row) {
            w.tone(1500, 1.5);
            w.scan(channel(row, 1), 138.240);
            w.tone(1500, 1.5);
            w.scan(channel(row, 2), 138.240);
            w.tone(1200, 9.0);
            w.tone(1500, 1.5);
            w.scan(channel(row, 0), 138.240);
        }
    } else {
        for (int row = 0; row < 240; ++row) {
            std::vector<double> y(kWidth), c(kWidth);
            for (int x = 0; x < kWidth; ++x) {
                double yy, cr, cb, yy2, cr2, cb2;
                toYcc(img.pixel(x, row), yy, cr, cb);
                // The colour difference of the line pair, averaged.
                toYcc(img.pixel(x, row ^ 1), yy2, cr2, cb2);
                y[size_t(x)] = yy;
                c[size_t(x)] = row % 2 == 0 ? (cr + cr2) / 2 : (cb + cb2) / 2;
            }
            w.tone(1200, 9.0);
            w.tone(1500, 3.0);
            w.scan(y, 88.0);
            w.tone(row % 2 == 0 ? 1500 : 2300, 4.5);
            w.tone(1900, 1.5);
            w.scan(c, 44.0);
        }
    }
    return w.take();
}

// The frequency of the sound at every sample, from the phase step of the
// analytic signal: the sound plus j times its Hilbert transform, here a
// Blackman-windowed Hilbert filter about 6 ms long and centred, so that the
// track keeps the sound's timing. A phase-continuous tone sequence comes out
// with its frequencies exact up to the tone changes.
inline std::vector<double> frequencyTrack(const std::vector<int16_t>& s, int rate)
{
    const int half = std::max(8, rate * 3 / 1000) | 1;
    std::vector<double> taps(size_t(half) + 1, 0.0);
    for (int k = 1; k <= half; k += 2) {
        const double w = 0.42 + 0.5 * std::cos(M_PI * k / (half + 1)) + 0.08 * std::cos(2 * M_PI * k / (half + 1));
        taps[size_t(k)] = 2.0 / (M_PI * k) * w;
    }
    const auto at = [&s](long i) { return i >= 0 && i < long(s.size()) ? double(s[size_t(i)]) : 0.0; };
    // f[i] is the frequency from sample i to sample i + 1.
    std::vector<double> f(s.size(), 1700);
    std::complex<double> previous;
    for (size_t i = 0; i < s.size(); ++i) {
        double q = 0;
        for (int k = 1; k <= half; k += 2)
            q += taps[size_t(k)] * (at(long(i) - k) - at(long(i) + k));
        const std::complex<double> z(double(s[i]), q);
        if (i > 0)
            f[i - 1] = std::arg(z * std::conj(previous)) * rate / (2 * M_PI);
        previous = z;
    }
    return f;
}

struct Decoded
{
    int vis = -1;
    QImage image;
};

// Finds the VIS header, reads its code and decodes the picture by the mode's
// timing from the header on; an empty image when no header is found.
inline Decoded decode(const std::vector<int16_t>& s, int rate = 11025)
{
    Decoded out;
    const std::vector<double> f = frequencyTrack(s, rate);
    std::vector<double> cum(f.size() + 1, 0);
    for (size_t i = 0; i < f.size(); ++i)
        cum[i + 1] = cum[i] + f[i];
    const auto ms = [rate](double t) { return t * rate / 1000.0; };
    // The mean frequency between two times in samples, fractions of a
    // sample counted in proportion.
    auto sum = [&](double t) {
        t = std::clamp(t, 0.0, double(f.size()));
        const auto i = std::min(static_cast<size_t>(t), f.size() - 1);
        return cum[i] + (t - double(i)) * f[i];
    };
    auto mean = [&](double from, double to) { return to > from ? (sum(to) - sum(from)) / (to - from) : 0.0; };
    // The start bit: 1200 Hz for 30 ms after the second leader.
    double start = -1;
    for (double t = ms(600); t + ms(330) < double(f.size()); t += 1) {
        if (std::abs(mean(t - ms(100), t) - 1900) < 60 && std::abs(mean(t + ms(3), t + ms(27)) - 1200) < 60) {
            start = t;
            break;
        }
    }
    if (start < 0)
        return out;
    // The start bit's edge: where the frequency falls through 1550 Hz, to a
    // fraction of a sample.
    while (start + 1 < double(f.size()) && mean(start, start + 1) > 1550)
        start += 1;
    if (start >= 1) {
        const double before = mean(start - 1, start), now = mean(start, start + 1);
        if (before > now)
            start += (before - 1550) / (before - now) - 0.5;
    }
    int vis = 0;
    for (int b = 0; b < 7; ++b)
        if (mean(start + ms(30 * (b + 1) + 5), start + ms(30 * (b + 2) - 5)) < 1200)
            vis |= 1 << b;
    out.vis = vis;
    const Mode mode = vis == 44 ? Mode::Martin1 : vis == 60 ? Mode::Scottie1 : Mode::Robot36;
    if (vis != 44 && vis != 60 && vis != 8)
        return out;
    double t = start + ms(300);
    out.image = QImage(kWidth, linesOf(mode), QImage::Format_RGB32);
    auto scan = [&](double& at, double scanMs) {
        std::vector<double> v(kWidth);
        const double pixel = ms(scanMs) / kWidth;
        for (int x = 0; x < kWidth; ++x)
            v[size_t(x)] = hzLevel(mean(at + x * pixel, at + (x + 1) * pixel));
        at += ms(scanMs);
        return v;
    };
    if (mode == Mode::Martin1 || mode == Mode::Scottie1) {
        if (mode == Mode::Scottie1)
            t += ms(9.0);
        for (int row = 0; row < 256; ++row) {
            std::vector<double> g, b, r;
            if (mode == Mode::Martin1) {
                t += ms(4.862 + 0.572);
                g = scan(t, 146.432);
                t += ms(0.572);
                b = scan(t, 146.432);
                t += ms(0.572);
                r = scan(t, 146.432);
                t += ms(0.572);
            } else {
                t += ms(1.5);
                g = scan(t, 138.240);
                t += ms(1.5);
                b = scan(t, 138.240);
                t += ms(9.0 + 1.5);
                r = scan(t, 138.240);
            }
            for (int x = 0; x < kWidth; ++x)
                out.image.setPixel(x, row,
                                   qRgb(int(std::lround(r[size_t(x)])), int(std::lround(g[size_t(x)])),
                                        int(std::lround(b[size_t(x)]))));
        }
        return out;
    }
    std::vector<double> ys[2], crs, cbs;
    for (int row = 0; row < 240; ++row) {
        t += ms(9.0 + 3.0);
        ys[row % 2] = scan(t, 88.0);
        t += ms(4.5 + 1.5);
        (row % 2 == 0 ? crs : cbs) = scan(t, 44.0);
        if (row % 2 == 1)
            for (int l = 0; l < 2; ++l)
                for (int x = 0; x < kWidth; ++x)
                    out.image.setPixel(x, row - 1 + l,
                                       fromYcc(ys[l][size_t(x)], crs[size_t(x)], cbs[size_t(x)]));
    }
    return out;
}

// The mean absolute difference of each channel (red, green, blue) over the
// first `width` x `height` pixels.
struct ChannelError
{
    double red = 0, green = 0, blue = 0;
    double worst() const { return std::max({red, green, blue}); }
};
inline ChannelError meanError(const QImage& a, const QImage& b, int width, int height)
{
    ChannelError e;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            e.red += std::abs(qRed(p) - qRed(q));
            e.green += std::abs(qGreen(p) - qGreen(q));
            e.blue += std::abs(qBlue(p) - qBlue(q));
        }
    const double n = double(width) * height;
    e.red /= n;
    e.green /= n;
    e.blue /= n;
    return e;
}

// The colour bars: eight of 40 pixels, from the brightest to the darkest.
inline const QRgb* barColours()
{
    static const QRgb colours[8] = {qRgb(255, 255, 255), qRgb(255, 255, 0), qRgb(0, 255, 255), qRgb(0, 255, 0),
                                    qRgb(255, 0, 255),   qRgb(255, 0, 0),   qRgb(0, 0, 255),   qRgb(0, 0, 0)};
    return colours;
}

// Colour bars over the top half, and a gradient from green to red below.
inline QImage bars(int height)
{
    QImage img(kWidth, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const int g = x * 255 / (kWidth - 1);
            img.setPixel(x, y, y < height / 2 ? barColours()[x / 40] : qRgb(g, 255 - g, 128));
        }
    return img;
}

inline double luma(QRgb p) { return 0.299 * qRed(p) + 0.587 * qGreen(p) + 0.114 * qBlue(p); }

// The bars' edges as received, pixels from the left: where a row's
// brightness falls through the middle between two neighbouring bars'. The
// edge between pixels 39 and 40 is at 39.5.
inline std::vector<double> barEdges(const QImage& img, int row)
{
    std::vector<double> edges;
    int x = 1;
    for (int k = 1; k < 8; ++k) {
        const double level = (luma(barColours()[k - 1]) + luma(barColours()[k])) / 2;
        for (; x < img.width(); ++x) {
            const double a = luma(img.pixel(x - 1, row)), b = luma(img.pixel(x, row));
            if (a >= level && b < level) {
                edges.push_back(x - 1 + (a - level) / (a - b));
                break;
            }
        }
        if (x == img.width())
            break;
    }
    return edges;
}

} // namespace indsstv
