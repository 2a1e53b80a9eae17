// The SSTV modem's signal side: pictures sent as audio and received back.
#include "NormalDraws.h"
#include "platform/sound/AudioWav.h"
#include "platform/sstv/SstvModem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

namespace sstv = platform::sstv;
using sstv::modeByName;
using sstv::modes;
using sstv::pictureMs;
using sstv::SstvEncoder;
using sstv::SstvReceiver;
namespace rxbits = sstv::rxbits;

constexpr double kRate = 11025;

// Colour gradients with two soft blobs: a photograph's kind of detail, which
// every mode carries, Robot 36 with its shared colour lines too.
QImage testPicture(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    auto blob = [&](int x, int y, double cx, double cy) {
        const double dx = (x - cx * w) / (0.12 * w), dy = (y - cy * h) / (0.12 * h);
        return std::exp(-(dx * dx + dy * dy));
    };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double a = blob(x, y, 0.3, 0.3), b = blob(x, y, 0.65, 0.65);
            img.setPixel(x, y,
                         qRgb(int(40 + 120 * x / w + 80 * a), int(40 + 150 * y / h - 30 * b),
                              int(200 - 150 * (x + y) / (w + h) + 50 * b)));
        }
    return img;
}

double psnr(const QImage& a, const QImage& b, int w, int h)
{
    double se = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            for (int d : {qRed(p) - qRed(q), qGreen(p) - qGreen(q), qBlue(p) - qBlue(q)})
                se += double(d) * d;
        }
    const double mse = se / (3.0 * w * h);
    return mse == 0 ? 99 : 10 * std::log10(255.0 * 255.0 / mse);
}

// White noise with SNR `snrDb` in a 2500 Hz band around the signal.
void addNoise(std::vector<int16_t>& s, double amplitude, double snrDb)
{
    const double signalPower = amplitude * amplitude / 2;
    const double bandPower = signalPower / std::pow(10, snrDb / 10);
    const double sigma = std::sqrt(bandPower * (kRate / 2) / 2500);
    const std::vector<double> noise = qvktest::normalDraws(7, 0, sigma, s.size());
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = int16_t(std::clamp(std::lround(s[i] + noise[i]), -32767L, 32767L));
}

struct Received
{
    QImage image{800, 616, QImage::Format_RGB32};
    QImage sync{320, 256, QImage::Format_RGB32};
    SstvReceiver rx{kRate};
    int bits = 0;
    Received()
    {
        image.fill(Qt::black);
        rx.setImages(&image, &sync);
    }
    void feed(const std::vector<int16_t>& s)
    {
        // in capture-sized blocks, as the engine feeds it
        for (size_t i = 0; i < s.size(); i += 1024)
            bits |= rx.process(s.data() + i, std::min<size_t>(1024, s.size() - i));
        const std::vector<int16_t> tail(size_t(kRate), 0);
        bits |= rx.process(tail.data(), tail.size());
    }
};

struct ModeCase
{
    const char* name;
    double publishedSeconds;
};

class SstvLoopback : public ::testing::TestWithParam<ModeCase>
{};

} // namespace

TEST_P(SstvLoopback, PictureComesBackInItsMode)
{
    const int mode = modeByName(QString::fromLatin1(GetParam().name));
    ASSERT_GE(mode, 0);
    const sstv::Mode& m = modes()[size_t(mode)];
    EXPECT_NEAR(pictureMs(m) / 1000.0, GetParam().publishedSeconds, GetParam().publishedSeconds * 0.005);
    const QImage pic = testPicture(m.width, m.height);
    SstvEncoder enc(kRate, 16000);
    std::vector<int16_t> audio = enc.encode(mode, pic, QStringLiteral("DL1ABC/P"));

    Received clean;
    clean.feed(audio);
    EXPECT_TRUE(clean.bits & rxbits::ModeFound);
    EXPECT_EQ(clean.rx.mode(), mode);
    EXPECT_EQ(clean.rx.linesDone(), m.height);
    EXPECT_FALSE(clean.rx.receiving());
    EXPECT_GE(psnr(pic, clean.image, m.width, m.height), 30.0);
    EXPECT_TRUE(clean.bits & rxbits::FskIdFound);
    EXPECT_EQ(clean.rx.fskId(), QStringLiteral("DL1ABC/P"));

    addNoise(audio, 16000, 10);
    Received noisy;
    noisy.feed(audio);
    EXPECT_EQ(noisy.rx.mode(), mode);
    EXPECT_GE(psnr(pic, noisy.image, m.width, m.height), 20.0);
}

INSTANTIATE_TEST_SUITE_P(EveryMode, SstvLoopback,
                         ::testing::Values(ModeCase{"Robot 36", 36.0}, ModeCase{"Robot 72", 72.0},
                                           ModeCase{"Martin 1", 114.3}, ModeCase{"Martin 2", 58.1},
                                           ModeCase{"Scottie 1", 109.6}, ModeCase{"Scottie 2", 71.1},
                                           ModeCase{"Scottie DX", 268.9}, ModeCase{"PD50", 49.7},
                                           ModeCase{"PD90", 90.0}, ModeCase{"PD120", 126.1},
                                           ModeCase{"PD160", 161.0}, ModeCase{"PD180", 187.1},
                                           ModeCase{"PD240", 248.0}, ModeCase{"PD290", 288.7}),
                         [](const auto& info) {
                             QString n = QString::fromLatin1(info.param.name);
                             return n.remove(QLatin1Char(' ')).toStdString();
                         });

namespace {

// The audio as a sound card whose clock runs `factor` fast would record it.
std::vector<int16_t> resampled(const std::vector<int16_t>& in, double factor)
{
    std::vector<int16_t> out(size_t(double(in.size()) * factor));
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = double(i) / factor;
        const size_t k = size_t(t);
        const double f = t - double(k);
        const double a = in[std::min(k, in.size() - 1)], b = in[std::min(k + 1, in.size() - 1)];
        out[i] = int16_t(std::lround(a + f * (b - a)));
    }
    return out;
}

// The first column of a row that is bright: the edge of the test card.
int edgeColumn(const QImage& img, int row, int width)
{
    for (int x = 0; x < width; ++x)
        if (qRed(img.pixel(x, row)) > 128)
            return x;
    return width;
}

} // namespace

TEST(SstvSlant, FastSoundClockIsCorrectedFromTheSyncPulses)
{
    const int mode = modeByName(QStringLiteral("Scottie 1"));
    QImage card(320, 256, QImage::Format_RGB32);
    card.fill(Qt::black);
    for (int y = 0; y < 256; ++y)
        for (int x = 160; x < 320; ++x)
            card.setPixel(x, y, qRgb(255, 255, 255));
    SstvEncoder enc(kRate);
    const std::vector<int16_t> audio = resampled(enc.encode(mode, card), 1.001);

    Received r;
    r.rx.setFollowSync(false);
    r.feed(audio);
    ASSERT_EQ(r.rx.mode(), mode);
    ASSERT_EQ(r.rx.linesDone(), 256);
    const int drift = std::abs(edgeColumn(r.image, 250, 320) - edgeColumn(r.image, 5, 320));
    EXPECT_GT(drift, 10) << "the uncorrected picture leans";

    ASSERT_TRUE(r.rx.correctSlant());
    EXPECT_NEAR(r.rx.rxSampleRate(), kRate * 1.001, kRate * 0.0002);
    const int top = edgeColumn(r.image, 5, 320);
    for (int row : {64, 128, 192, 250})
        EXPECT_LE(std::abs(edgeColumn(r.image, row, 320) - top), 2) << "row " << row;
}

TEST(SstvSlant, TooFewLinesLeaveTheTimingAlone)
{
    SstvReceiver rx(kRate);
    EXPECT_FALSE(rx.correctSlant());
    rx.start(modeByName(QStringLiteral("Martin 1")));
    const std::vector<int16_t> silence(size_t(kRate), 0);
    rx.process(silence.data(), silence.size());
    EXPECT_FALSE(rx.correctSlant());
    EXPECT_DOUBLE_EQ(rx.rxSampleRate(), kRate);
}
