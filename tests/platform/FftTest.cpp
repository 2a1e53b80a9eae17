// The Fourier transform layer on FFTW: scale, sign and bins against a plain
// discrete Fourier transform, the real-input form against the complex one,
// and the lengths it refuses.
#include "platform/Errors.h"
#include "platform/Fft.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>
#include <random>
#include <vector>

namespace {

// X[k] = sum x[n] exp(-2 pi i k n / N), straight from the definition.
std::vector<std::complex<double>> plainDft(const std::vector<std::complex<double>>& x)
{
    const size_t n = x.size();
    std::vector<std::complex<double>> out(n);
    for (size_t k = 0; k < n; ++k)
        for (size_t t = 0; t < n; ++t)
            out[k] += x[t] * std::polar(1.0, -2 * std::numbers::pi * double(k * t % n) / double(n));
    return out;
}

TEST(FftTest, MatchesTheDefinitionForAnyInput)
{
    std::mt19937 random(7);
    std::uniform_real_distribution<double> value(-1, 1);
    for (int n : {1, 2, 8, 64, 100}) {
        SCOPED_TRACE(n);
        std::vector<std::complex<double>> x(static_cast<size_t>(n));
        std::vector<double> re(x.size()), im(x.size());
        for (size_t i = 0; i < x.size(); ++i) {
            x[i] = {value(random), value(random)};
            re[i] = x[i].real();
            im[i] = x[i].imag();
        }
        const auto expected = plainDft(x);
        platform::Fft fft(n);
        fft.forward(re.data(), im.data());
        for (size_t k = 0; k < x.size(); ++k) {
            EXPECT_NEAR(re[k], expected[k].real(), 1e-9) << k;
            EXPECT_NEAR(im[k], expected[k].imag(), 1e-9) << k;
        }
    }
}

TEST(FftTest, AFullScaleSineCentredOnABinReadsHalfTheLength)
{
    struct Case
    {
        int n;
        int bin;
        bool cosine;
    };
    for (const Case c : {Case{2048, 100, false}, Case{2048, 100, true}, Case{256, 4, false}, Case{16384, 35, true}}) {
        SCOPED_TRACE(c.n);
        std::vector<double> samples(static_cast<size_t>(c.n));
        for (int i = 0; i < c.n; ++i) {
            const double phase = 2 * std::numbers::pi * c.bin * i / c.n;
            samples[static_cast<size_t>(i)] = c.cosine ? std::cos(phase) : std::sin(phase);
        }
        std::vector<double> re(samples), im(samples.size(), 0.0);
        platform::Fft fft(c.n);
        fft.forward(re.data(), im.data());
        const auto bin = static_cast<size_t>(c.bin);
        const auto mirror = static_cast<size_t>(c.n - c.bin);
        // A cosine is all real, a sine all imaginary and negative (the forward sign).
        EXPECT_NEAR(re[bin], c.cosine ? c.n / 2.0 : 0, 1e-6);
        EXPECT_NEAR(im[bin], c.cosine ? 0 : -c.n / 2.0, 1e-6);
        EXPECT_NEAR(std::hypot(re[mirror], im[mirror]), c.n / 2.0, 1e-6);
        EXPECT_NEAR(std::hypot(re[bin + 1], im[bin + 1]), 0, 1e-6);
        EXPECT_NEAR(re[0], 0, 1e-6);
    }
}

TEST(FftTest, RealInputGivesTheLowerHalfOfTheComplexTransform)
{
    std::mt19937 random(11);
    std::uniform_real_distribution<double> value(-1, 1);
    for (int n : {1, 2, 9, 128, 2048}) {
        SCOPED_TRACE(n);
        std::vector<double> samples(static_cast<size_t>(n));
        for (double& s : samples)
            s = value(random);
        std::vector<double> re(samples), im(samples.size(), 0.0);
        platform::Fft fft(n);
        fft.forward(re.data(), im.data());
        const size_t bins = static_cast<size_t>(n / 2 + 1);
        // One element past the bins shows that nothing more is written.
        std::vector<double> realRe(bins + 1, 42.0), realIm(bins + 1, 42.0);
        fft.forwardReal(samples.data(), realRe.data(), realIm.data());
        for (size_t k = 0; k < bins; ++k) {
            EXPECT_NEAR(realRe[k], re[k], 1e-9);
            EXPECT_NEAR(realIm[k], im[k], 1e-9);
        }
        EXPECT_EQ(realRe[bins], 42.0);
        EXPECT_EQ(realIm[bins], 42.0);
        // Silence stays silence.
        std::vector<double> zero(samples.size(), 0.0);
        fft.forwardReal(zero.data(), realRe.data(), realIm.data());
        for (size_t k = 0; k < bins; ++k)
            EXPECT_EQ(realRe[k], 0.0);
    }
}

TEST(FftTest, LengthsOutsideTheRangeAreRefused)
{
    for (int n : {0, -1, platform::Fft::kMaxLength + 1}) {
        try {
            platform::Fft fft(n);
            ADD_FAILURE() << n;
        } catch (const platform::RuntimeError& e) {
            EXPECT_EQ(e.number(), platform::err::InvalidProcedureCall) << n;
        }
    }
}

} // namespace
