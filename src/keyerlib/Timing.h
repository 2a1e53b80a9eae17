#pragma once
// Time for the keyer: a monotonic clock the element waits run on (the real
// one in the library, a virtual one in tests), and the element lengths of a
// speed.
#include <chrono>

namespace keyer {

using Nanos = std::chrono::nanoseconds;
using namespace std::chrono_literals;

// A monotonic clock that can wait until a point in its own time.
class Clock
{
public:
    virtual ~Clock() = default;
    virtual Nanos now() = 0;
    // Returns at the deadline or as soon after it as the clock can.
    virtual void waitUntil(Nanos deadline) = 0;
    // Returns at about the deadline: for polls, where a little late is fine.
    virtual void sleepUntil(Nanos deadline) { waitUntil(deadline); }
    // Brackets one keying call, so the clock can ask for the processor.
    virtual void beginCall() {}
    virtual void endCall() {}
};

// Holds the clock's call bracket for one scope.
class CallScope
{
public:
    explicit CallScope(Clock& clock) : clock_(clock) { clock_.beginCall(); }
    ~CallScope() { clock_.endCall(); }
    CallScope(const CallScope&) = delete;
    CallScope& operator=(const CallScope&) = delete;

private:
    Clock& clock_;
};

// std::chrono::steady_clock. Waits sleep until shortly before the deadline
// and spin for the rest, which keeps element edges within a few microseconds
// without holding a processor for a whole character. During a call the
// thread runs under the real-time FIFO policy where the system allows it
// (root, or a real-time priority limit), so a busy machine does not delay
// the edges; the thread's own policy comes back at the end of the call.
class SteadyClock : public Clock
{
public:
    explicit SteadyClock(Nanos spinMargin = 1500us, bool realtime = true)
        : spinMargin_(spinMargin), realtime_(realtime) {}
    Nanos now() override;
    void waitUntil(Nanos deadline) override;
    void sleepUntil(Nanos deadline) override;
    void beginCall() override;
    void endCall() override;
    // Whether the last call ran under the real-time policy.
    bool ranRealtime() const { return raised_; }

private:
    Nanos spinMargin_;
    bool realtime_;
    bool refused_ = false;
    bool raised_ = false;
    int oldPolicy_ = 0;
    int oldPriority_ = 0;
};

// Time that moves only when waited on or advanced: tests run in no real time.
class VirtualClock : public Clock
{
public:
    Nanos now() override { return now_; }
    void waitUntil(Nanos deadline) override
    {
        if (deadline > now_)
            now_ = deadline;
    }
    void advance(Nanos by) { now_ += by; }

private:
    Nanos now_{0};
};

// How the silences are measured out.
enum class Spacing {
    Itu,    // ITU-R M.1677: dah 3 dits, element gap 1, letter space 3, word space 7
    Legacy, // the older keyer's units: dah 10/3, gap 7/6, letter space 10/3, word 20/3 dits
};

struct ElementLengths
{
    Nanos dit{};
    Nanos dah{};
    Nanos gap{};         // between the elements of one character
    Nanos letterSpace{}; // after the last element of a character
    Nanos wordExtra{};   // the word space (code 32), sent after a letter space
};

struct TimingRules
{
    Spacing spacing = Spacing::Itu;
    // Farnsworth: an overall speed below the character speed stretches the
    // letter and word spaces (ITU spacing only); 0 = off.
    int farnsworthWpm = 0;

    // The length unit of code 255 and SetTone: 1/120 of a dit at 1 wpm.
    static constexpr Nanos unit() { return 500us; }

    // Lengths at a speed of wpm words per minute ("PARIS " being the word);
    // wpm must be above 0.
    ElementLengths lengths(int wpm) const;
};

} // namespace keyer
