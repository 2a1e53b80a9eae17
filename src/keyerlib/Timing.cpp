#include "keyerlib/Timing.h"

#include <ctime>
#include <pthread.h>
#include <sched.h>

namespace keyer {

Nanos SteadyClock::now()
{
    return std::chrono::duration_cast<Nanos>(std::chrono::steady_clock::now().time_since_epoch());
}

void SteadyClock::sleepUntil(Nanos deadline)
{
    // steady_clock is CLOCK_MONOTONIC, so an absolute sleep on it cannot drift.
    if (deadline <= now())
        return;
    timespec ts{};
    ts.tv_sec = static_cast<time_t>(deadline.count() / 1'000'000'000);
    ts.tv_nsec = static_cast<long>(deadline.count() % 1'000'000'000);
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &ts, nullptr) != 0) {
        // Interrupted by a signal: sleep on to the same point.
    }
}

void SteadyClock::waitUntil(Nanos deadline)
{
    sleepUntil(deadline - spinMargin_);
    while (now() < deadline) {
        // Spin: the last stretch is timed to the microsecond.
    }
}

void SteadyClock::beginCall()
{
    raised_ = false;
    if (!realtime_ || refused_)
        return;
    sched_param old{};
    if (pthread_getschedparam(pthread_self(), &oldPolicy_, &old) != 0)
        return;
    oldPriority_ = old.sched_priority;
    if (oldPolicy_ == SCHED_FIFO || oldPolicy_ == SCHED_RR)
        return; // the caller runs in real time already
    // A low real-time priority: above every ordinary thread, below the
    // kernel's and the audio servers' real-time threads.
    sched_param rt{};
    rt.sched_priority = sched_get_priority_min(SCHED_FIFO) + 9;
    if (pthread_setschedparam(pthread_self(), SCHED_FIFO, &rt) != 0) {
        refused_ = true; // not allowed here: do not ask at every call
        return;
    }
    raised_ = true;
}

void SteadyClock::endCall()
{
    if (!raised_)
        return;
    sched_param old{};
    old.sched_priority = oldPriority_;
    pthread_setschedparam(pthread_self(), oldPolicy_, &old);
}

ElementLengths TimingRules::lengths(int wpm) const
{
    ElementLengths l;
    if (wpm <= 0)
        return l;
    if (spacing == Spacing::Legacy) {
        // Whole units by integer division, as the older keyer counted them.
        const Nanos u = unit();
        l.dit = u * (2400 / wpm);
        l.dah = u * (8000 / wpm);
        l.gap = u * (2800 / wpm);
        l.letterSpace = u * (8000 / wpm);
        l.wordExtra = u * (8000 / wpm);
        return l;
    }
    // "PARIS " is 50 dits long, so a dit lasts 1.2 s / wpm.
    const Nanos dit{1'200'000'000LL / wpm};
    l.dit = dit;
    l.dah = 3 * dit;
    l.gap = dit;
    l.letterSpace = 3 * dit;
    l.wordExtra = 4 * dit;
    if (farnsworthWpm > 0 && farnsworthWpm < wpm) {
        // The ARRL's rule: a word of "PARIS " holds 31 dits of characters and
        // 19 dits of spaces; at overall speed s and character speed c the 19
        // space dits take (60c - 37.2s) / (s c) seconds, 3/19 of it for each
        // letter space and 7/19 for each word space.
        const long long c = wpm;
        const long long s = farnsworthWpm;
        const long long spaceNs = (60 * c * 1'000'000'000LL - 37'200'000'000LL * s) / (s * c);
        l.letterSpace = Nanos{3 * spaceNs / 19};
        l.wordExtra = Nanos{7 * spaceNs / 19} - l.letterSpace;
    }
    return l;
}

} // namespace keyer
