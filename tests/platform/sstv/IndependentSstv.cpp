#include "platform/sstv/IndependentSstv.h"

#include <cmath>
#include <complex>

namespace indsstv {

namespace {

enum class Kind { Robot36, Robot72, Martin, Scottie, Pd };

struct Published
{
    Mode mode;
    const char* name;
    int vis;
    int width, height;
    Kind kind;
    double scanMs; // one channel (Y for the Robot modes) across the width
};

// The modes as their authors published them.
const Published kPublished[] = {
    {Mode::Robot36, "Robot 36", 8, 320, 240, Kind::Robot36, 88.0},
    {Mode::Robot72, "Robot 72", 12, 320, 240, Kind::Robot72, 138.0},
    {Mode::Martin1, "Martin 1", 44, 320, 256, Kind::Martin, 146.432},
    {Mode::Martin2, "Martin 2", 40, 320, 256, Kind::Martin, 73.216},
    {Mode::Scottie1, "Scottie 1", 60, 320, 256, Kind::Scottie, 138.240},
    {Mode::Scottie2, "Scottie 2", 56, 320, 256, Kind::Scottie, 88.064},
    {Mode::ScottieDX, "Scottie DX", 76, 320, 256, Kind::Scottie, 345.6},
    {Mode::PD50, "PD50", 93, 320, 256, Kind::Pd, 91.52},
    {Mode::PD90, "PD90", 99, 320, 256, Kind::Pd, 170.24},
    {Mode::PD120, "PD120", 95, 640, 496, Kind::Pd, 121.6},
    {Mode::PD160, "PD160", 98, 512, 400, Kind::Pd, 195.584},
    {Mode::PD180, "PD180", 96, 640, 496, Kind::Pd, 183.04},
    {Mode::PD240, "PD240", 97, 640, 496, Kind::Pd, 244.48},
    {Mode::PD290, "PD290", 94, 800, 616, Kind::Pd, 228.8},
};

const Published& published(Mode m)
{
    for (const Published& p : kPublished)
        if (p.mode == m)
            return p;
    return kPublished[0];
}

double levelHz(double v) { return 1500.0 + std::clamp(v, 0.0, 255.0) * 800.0 / 255.0; }
double hzLevel(double hz) { return std::clamp((hz - 1500.0) * 255.0 / 800.0, 0.0, 255.0); }

// BT.601 levels.
void toYcc(const QRgb p, double& y, double& cr, double& cb)
{
    const double r = qRed(p), g = qGreen(p), b = qBlue(p);
    y = 16 + (65.738 * r + 129.057 * g + 25.064 * b) / 256;
    cb = 128 + (-37.945 * r - 74.494 * g + 112.439 * b) / 256;
    cr = 128 + (112.439 * r - 94.154 * g - 18.285 * b) / 256;
}

QRgb fromYcc(double y, double cr, double cb)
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

// The frequency of the sound at every sample, from the phase step of the
// analytic signal: the sound plus j times its Hilbert transform, here a
// Blackman-windowed Hilbert filter about 6 ms long and centred, so that the
// track keeps the sound's timing. A phase-continuous tone sequence comes out
// with its frequencies exact up to the tone changes.
std::vector<double> frequencyTrack(const std::vector<int16_t>& s, int rate)
{
    const int half = std::max(8, rate * 3 / 1000) | 1;
    std::vector<double> taps(size_t(half) + 1, 0.0);
    for (int k = 1; k <= half; k += 2) {
        const double w = 0.42 + 0.5 * std::cos(M_PI * k / (half + 1)) + 0.08 * std::cos(2 * M_PI * k / (half + 1));
        taps[size_t(k)] = 2.0 / (M_PI * k) * w;
    }
    const long n = long(s.size());
    const auto at = [&s, n](long i) { return i >= 0 && i < n ? double(s[size_t(i)]) : 0.0; };
    // f[i] is the frequency from sample i to sample i + 1.
    std::vector<double> f(s.size(), 1700);
    std::complex<double> previous;
    for (long i = 0; i < n; ++i) {
        double q = 0;
        if (i >= half && i + half < n)
            for (int k = 1; k <= half; k += 2)
                q += taps[size_t(k)] * (double(s[size_t(i - k)]) - double(s[size_t(i + k)]));
        else
            for (int k = 1; k <= half; k += 2)
                q += taps[size_t(k)] * (at(i - k) - at(i + k));
        const std::complex<double> z(double(s[size_t(i)]), q);
        if (i > 0)
            f[size_t(i - 1)] = std::arg(z * std::conj(previous)) * rate / (2 * M_PI);
        previous = z;
    }
    return f;
}

} // namespace

const std::vector<Mode>& allModes()
{
    static const std::vector<Mode> modes = [] {
        std::vector<Mode> v;
        for (const Published& p : kPublished)
            v.push_back(p.mode);
        return v;
    }();
    return modes;
}

QString nameOf(Mode m) { return QString::fromLatin1(published(m).name); }
int visOf(Mode m) { return published(m).vis; }
int widthOf(Mode m) { return published(m).width; }
int linesOf(Mode m) { return published(m).height; }

double pictureMs(Mode m)
{
    const Published& p = published(m);
    switch (p.kind) {
    case Kind::Robot36: return p.height * (9.0 + 3.0 + p.scanMs + 4.5 + 1.5 + p.scanMs / 2);
    case Kind::Robot72: return p.height * (9.0 + 3.0 + p.scanMs + 2 * (4.5 + 1.5 + p.scanMs / 2));
    case Kind::Martin: return p.height * (4.862 + 4 * 0.572 + 3 * p.scanMs);
    case Kind::Scottie: return 9.0 + p.height * (3 * 1.5 + 9.0 + 3 * p.scanMs);
    case Kind::Pd: return p.height / 2 * (20.0 + 2.08 + 4 * p.scanMs);
    }
    return 0;
}

bool modeOfVis(int vis, Mode& m)
{
    for (const Published& p : kPublished)
        if (p.vis == vis) {
            m = p.mode;
            return true;
        }
    return false;
}

std::vector<int16_t> encode(Mode mode, const QImage& picture, int rate)
{
    const Published& p = published(mode);
    const int width = p.width;
    const QImage img = picture.scaled(width, p.height).convertToFormat(QImage::Format_RGB32);
    Writer w(rate);
    w.tone(1900, 300);
    w.tone(1200, 10);
    w.tone(1900, 300);
    w.tone(1200, 30);
    int ones = 0;
    for (int b = 0; b < 7; ++b) {
        const bool one = (p.vis >> b) & 1;
        ones += one;
        w.tone(one ? 1100 : 1300, 30);
    }
    w.tone(ones % 2 ? 1100 : 1300, 30);
    w.tone(1200, 30);
    auto channel = [&](int row, int which) {
        std::vector<double> v(static_cast<size_t>(width));
        for (int x = 0; x < width; ++x) {
            const QRgb q = img.pixel(x, row);
            v[size_t(x)] = which == 0 ? qRed(q) : which == 1 ? qGreen(q) : qBlue(q);
        }
        return v;
    };
    // Y, R-Y and B-Y of a row, the colour differences averaged with those of
    // the partner row (the row itself: its own).
    auto ycc = [&](int row, int partner, std::vector<double>& y, std::vector<double>& cr, std::vector<double>& cb) {
        y.assign(size_t(width), 0);
        cr.assign(size_t(width), 0);
        cb.assign(size_t(width), 0);
        for (int x = 0; x < width; ++x) {
            double yy, r, b, y2, r2, b2;
            toYcc(img.pixel(x, row), yy, r, b);
            toYcc(img.pixel(x, partner), y2, r2, b2);
            y[size_t(x)] = yy;
            cr[size_t(x)] = (r + r2) / 2;
            cb[size_t(x)] = (b + b2) / 2;
        }
    };
    const double s = p.scanMs;
    std::vector<double> y, cr, cb;
    switch (p.kind) {
    case Kind::Martin:
        for (int row = 0; row < p.height; ++row) {
            w.tone(1200, 4.862);
            w.tone(1500, 0.572);
            w.scan(channel(row, 1), s);
            w.tone(1500, 0.572);
            w.scan(channel(row, 2), s);
            w.tone(1500, 0.572);
            w.scan(channel(row, 0), s);
            w.tone(1500, 0.572);
        }
        break;
    case Kind::Scottie:
        w.tone(1200, 9.0);
        for (int row = 0; row < p.height; ++row) {
            w.tone(1500, 1.5);
            w.scan(channel(row, 1), s);
            w.tone(1500, 1.5);
            w.scan(channel(row, 2), s);
            w.tone(1200, 9.0);
            w.tone(1500, 1.5);
            w.scan(channel(row, 0), s);
        }
        break;
    case Kind::Robot36:
        for (int row = 0; row < p.height; ++row) {
            // The colour difference of the line pair, averaged.
            ycc(row, row ^ 1, y, cr, cb);
            w.tone(1200, 9.0);
            w.tone(1500, 3.0);
            w.scan(y, s);
            w.tone(row % 2 == 0 ? 1500 : 2300, 4.5);
            w.tone(1900, 1.5);
            w.scan(row % 2 == 0 ? cr : cb, s / 2);
        }
        break;
    case Kind::Robot72:
        for (int row = 0; row < p.height; ++row) {
            ycc(row, row, y, cr, cb);
            w.tone(1200, 9.0);
            w.tone(1500, 3.0);
            w.scan(y, s);
            w.tone(1500, 4.5);
            w.tone(1900, 1.5);
            w.scan(cr, s / 2);
            w.tone(2300, 4.5);
            w.tone(1900, 1.5);
            w.scan(cb, s / 2);
        }
        break;
    case Kind::Pd:
        for (int row = 0; row + 1 < p.height; row += 2) {
            std::vector<double> y1, unusedCr, unusedCb;
            ycc(row, row + 1, y, cr, cb);
            ycc(row + 1, row, y1, unusedCr, unusedCb);
            w.tone(1200, 20.0);
            w.tone(1500, 2.08);
            w.scan(y, s);
            w.scan(cr, s);
            w.scan(cb, s);
            w.scan(y1, s);
        }
        break;
    }
    return w.take();
}

Decoded decode(const std::vector<int16_t>& sound, int rate)
{
    Decoded out;
    const std::vector<double> f = frequencyTrack(sound, rate);
    if (f.empty())
        return out;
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
    Mode mode;
    if (!modeOfVis(vis, mode))
        return out;
    const Published& p = published(mode);
    const int width = p.width;
    const double s = p.scanMs;
    double t = start + ms(300);
    out.image = QImage(width, p.height, QImage::Format_RGB32);
    auto scan = [&](double& at, double scanMs) {
        std::vector<double> v(static_cast<size_t>(width));
        const double pixel = ms(scanMs) / width;
        for (int x = 0; x < width; ++x)
            v[size_t(x)] = hzLevel(mean(at + x * pixel, at + (x + 1) * pixel));
        at += ms(scanMs);
        return v;
    };
    auto putRgb = [&](int row, const std::vector<double>& r, const std::vector<double>& g, const std::vector<double>& b) {
        for (int x = 0; x < width; ++x)
            out.image.setPixel(x, row, qRgb(int(std::lround(r[size_t(x)])), int(std::lround(g[size_t(x)])),
                                            int(std::lround(b[size_t(x)]))));
    };
    auto putYcc = [&](int row, const std::vector<double>& y, const std::vector<double>& cr, const std::vector<double>& cb) {
        for (int x = 0; x < width; ++x)
            out.image.setPixel(x, row, fromYcc(y[size_t(x)], cr[size_t(x)], cb[size_t(x)]));
    };
    switch (p.kind) {
    case Kind::Martin:
        for (int row = 0; row < p.height; ++row) {
            t += ms(4.862 + 0.572);
            const std::vector<double> g = scan(t, s);
            t += ms(0.572);
            const std::vector<double> b = scan(t, s);
            t += ms(0.572);
            const std::vector<double> r = scan(t, s);
            t += ms(0.572);
            putRgb(row, r, g, b);
        }
        break;
    case Kind::Scottie:
        t += ms(9.0);
        for (int row = 0; row < p.height; ++row) {
            t += ms(1.5);
            const std::vector<double> g = scan(t, s);
            t += ms(1.5);
            const std::vector<double> b = scan(t, s);
            t += ms(9.0 + 1.5);
            const std::vector<double> r = scan(t, s);
            putRgb(row, r, g, b);
        }
        break;
    case Kind::Robot36: {
        std::vector<double> ys[2], crs, cbs;
        for (int row = 0; row < p.height; ++row) {
            t += ms(9.0 + 3.0);
            ys[row % 2] = scan(t, s);
            t += ms(4.5 + 1.5);
            (row % 2 == 0 ? crs : cbs) = scan(t, s / 2);
            if (row % 2 == 1)
                for (int l = 0; l < 2; ++l)
                    putYcc(row - 1 + l, ys[l], crs, cbs);
        }
        break;
    }
    case Kind::Robot72:
        for (int row = 0; row < p.height; ++row) {
            t += ms(9.0 + 3.0);
            const std::vector<double> y = scan(t, s);
            t += ms(4.5 + 1.5);
            const std::vector<double> cr = scan(t, s / 2);
            t += ms(4.5 + 1.5);
            const std::vector<double> cb = scan(t, s / 2);
            putYcc(row, y, cr, cb);
        }
        break;
    case Kind::Pd:
        for (int row = 0; row + 1 < p.height; row += 2) {
            t += ms(20.0 + 2.08);
            const std::vector<double> y0 = scan(t, s);
            const std::vector<double> cr = scan(t, s);
            const std::vector<double> cb = scan(t, s);
            const std::vector<double> y1 = scan(t, s);
            putYcc(row, y0, cr, cb);
            putYcc(row + 1, y1, cr, cb);
        }
        break;
    }
    return out;
}

ChannelError meanError(const QImage& a, const QImage& b, int width, int height)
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

const QRgb* barColours()
{
    static const QRgb colours[8] = {qRgb(255, 255, 255), qRgb(255, 255, 0), qRgb(0, 255, 255), qRgb(0, 255, 0),
                                    qRgb(255, 0, 255),   qRgb(255, 0, 0),   qRgb(0, 0, 255),   qRgb(0, 0, 0)};
    return colours;
}

QImage bars(int height, int width)
{
    QImage img(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int g = x * 255 / (width - 1);
            img.setPixel(x, y, y < height / 2 ? barColours()[x * 8 / width] : qRgb(g, 255 - g, 128));
        }
    return img;
}

namespace {
double luma(QRgb p) { return 0.299 * qRed(p) + 0.587 * qGreen(p) + 0.114 * qBlue(p); }
} // namespace

std::vector<double> barEdges(const QImage& img, int row)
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
