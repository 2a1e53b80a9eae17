#pragma once
// The discrete Fourier transform of the audio analysers (the spectrum window,
// the SSTV modem, the decoder program), on FFTW 3 (libfftw3).
//
// One object transforms blocks of one length N, forward and unnormalised,
//     X[k] = sum over n of x[n] * exp(-2 pi i k n / N),
// with no window applied: a full-scale sine centred on bin k reads N / 2
// there (and at its mirror N - k), silence reads 0 everywhere, and the
// constant pi is FFTW's full-precision one.
//
// The plans are made with the object (FFTW_ESTIMATE: quick to make, no
// measuring runs, so the same input always gives the same output) and are
// used by that object only. Objects may be made and destroyed on any thread
// (the layer serialises FFTW's planner, which is not thread-safe); one object
// transforms on one thread at a time. A transform allocates nothing.
#include <memory>

namespace platform {

class Fft
{
public:
    // Lengths from 1 to kMaxLength; any other throws RuntimeError 5
    // (invalid procedure call). Powers of two are the quickest.
    static constexpr int kMaxLength = 1 << 20;
    explicit Fft(int length);
    ~Fft();
    Fft(const Fft&) = delete;
    Fft& operator=(const Fft&) = delete;

    int length() const { return length_; }

    // Complex input, real parts in re and imaginary parts in im (length()
    // elements each), transformed in place.
    void forward(double* re, double* im);

    // Real input of length() samples; bins 0 to length() / 2 are written into
    // re and im (length() / 2 + 1 elements each). The bins above them are the
    // mirror images (X[N - k] is the conjugate of X[k]) and are not written.
    void forwardReal(const double* samples, double* re, double* im);

private:
    struct Plans;
    int length_;
    std::unique_ptr<Plans> plans_;
};

} // namespace platform
