#include "platform/Fft.h"

#include "platform/Errors.h"

#include <fftw3.h>

#include <algorithm>
#include <mutex>

namespace platform {

namespace {

// FFTW's planner and plan destruction share global state.
std::mutex& plannerLock()
{
    static std::mutex lock;
    return lock;
}

double* fftwDoubles(int count)
{
    auto* p = static_cast<double*>(fftw_malloc(sizeof(double) * static_cast<size_t>(count)));
    if (!p)
        throw std::bad_alloc();
    std::fill(p, p + count, 0.0);
    return p;
}

} // namespace

// The plans work on buffers of their own (aligned as FFTW likes them), so a
// caller's arrays need no particular alignment: input is copied in and the
// result copied out, which costs little beside the transform.
struct Fft::Plans
{
    double* re = nullptr;
    double* im = nullptr;
    double* samples = nullptr;
    fftw_plan complexPlan = nullptr;
    fftw_plan realPlan = nullptr;

    ~Plans()
    {
        std::lock_guard lock(plannerLock());
        if (complexPlan)
            fftw_destroy_plan(complexPlan);
        if (realPlan)
            fftw_destroy_plan(realPlan);
        fftw_free(re);
        fftw_free(im);
        fftw_free(samples);
    }
};

Fft::Fft(int length) : length_(length)
{
    if (length < 1 || length > kMaxLength)
        throw RuntimeError(err::InvalidProcedureCall, QStringLiteral("Invalid procedure call or argument"));
    auto plans = std::make_unique<Plans>();
    plans->re = fftwDoubles(length);
    plans->im = fftwDoubles(length);
    plans->samples = fftwDoubles(length);
    fftw_iodim dim{length, 1, 1};
    {
        std::lock_guard lock(plannerLock());
        // Split real and imaginary arrays, in place; FFTW's split interface
        // has no sign argument: exchanging the real and imaginary arrays of
        // input and output gives the backward transform, so the arrays in
        // their natural order give the forward one.
        plans->complexPlan = fftw_plan_guru_split_dft(1, &dim, 0, nullptr, plans->re, plans->im, plans->re,
                                                      plans->im, FFTW_ESTIMATE);
        plans->realPlan =
            fftw_plan_guru_split_dft_r2c(1, &dim, 0, nullptr, plans->samples, plans->re, plans->im, FFTW_ESTIMATE);
    }
    if (!plans->complexPlan || !plans->realPlan)
        throw RuntimeError(err::InvalidProcedureCall, QStringLiteral("Invalid procedure call or argument"));
    plans_ = std::move(plans);
}

Fft::~Fft() = default;

void Fft::forward(double* re, double* im)
{
    const auto n = static_cast<size_t>(length_);
    std::copy(re, re + n, plans_->re);
    std::copy(im, im + n, plans_->im);
    fftw_execute(plans_->complexPlan);
    std::copy(plans_->re, plans_->re + n, re);
    std::copy(plans_->im, plans_->im + n, im);
}

void Fft::forwardReal(const double* samples, double* re, double* im)
{
    const auto n = static_cast<size_t>(length_);
    std::copy(samples, samples + n, plans_->samples);
    fftw_execute(plans_->realPlan);
    const size_t bins = n / 2 + 1;
    std::copy(plans_->re, plans_->re + bins, re);
    std::copy(plans_->im, plans_->im + bins, im);
}

} // namespace platform
