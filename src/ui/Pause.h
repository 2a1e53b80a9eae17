#pragma once
// The program's clock and its one pause rule. A pause lets pending events run
// until the given seconds have passed on the monotonic clock, blocking in the
// event loop meanwhile rather than spinning. Whether it waits at all is the
// midnight rule, a time of day: it is skipped when the seconds-since-midnight
// clock reads 20 or less or 85000 or more. A wall clock set back or forward
// during a pause changes nothing about its length. Tests install a fake clock.
#include <QDateTime>

namespace ui {

class Clock
{
public:
    virtual ~Clock() = default;
    // Local date and time now.
    virtual QDateTime now() const = 0;
    // UTC date and time now.
    virtual QDateTime utcNow() const { return now().toUTC(); }
    // Seconds since local midnight, with fractions.
    virtual double secondsSinceMidnight() const;
    // Seconds from an arbitrary start on a clock that never goes back and
    // that no setting of the wall clock moves: every duration is measured on
    // it. This default, for clocks that only model the wall clock, follows
    // now() forward and stands still while now() goes back.
    virtual double monotonicSeconds() const;
    // Called after each turn of pending events; a fake clock moves its time
    // on here.
    virtual void afterEvents() {}
    // One turn of a pause: lets events run, blocking in the event loop until
    // events come or the given seconds have passed.
    virtual void waitForEvents(double maxSeconds);

private:
    mutable QDateTime lastWall_;
    mutable double forward_ = 0;
};

class SystemClock : public Clock
{
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
    QDateTime utcNow() const override { return QDateTime::currentDateTimeUtc(); }
    double monotonicSeconds() const override;
};

// A clock that stands still until told, and moves by `step` seconds on every
// turn of events in a pause. advance() moves the wall clock and the monotonic
// clock together; set() is the wall clock being set (by the operator, or a
// time correction) and leaves the monotonic clock where it is.
class FakeClock : public Clock
{
public:
    explicit FakeClock(QDateTime start, double stepSeconds = 0.25) : now_(std::move(start)), step_(stepSeconds) {}
    QDateTime now() const override { return now_; }
    QDateTime utcNow() const override { return now_.toUTC(); }
    double monotonicSeconds() const override { return static_cast<double>(monotonicMs_) / 1000.0; }
    void afterEvents() override { advance(step_); }
    void waitForEvents(double maxSeconds) override;
    void advance(double seconds)
    {
        const auto ms = static_cast<qint64>(seconds * 1000.0);
        now_ = now_.addMSecs(ms);
        monotonicMs_ += ms;
    }
    void set(const QDateTime& t) { now_ = t; }
    void setStep(double seconds) { step_ = seconds; }

private:
    QDateTime now_;
    qint64 monotonicMs_ = 0;
    double step_;
};

Clock& clock();
// Installs a clock (nullptr: the system clock); returns the previous one.
Clock* setClock(Clock* clock);

// The seconds-since-midnight reading of the program's clock.
double secondsSinceMidnight();
// The monotonic reading of the program's clock, for measuring durations.
double monotonicSeconds();

// True when a pause may wait at this time of day.
inline bool pauseAllowedAt(double seconds) { return seconds > 20 && seconds < 85000; }

// Lets pending window events run once.
void DoEvents();

// How many pauses (and turns of DoEvents) are running now, one inside the
// other: 0 when the program is back at its own event loop, its key or
// timer handled.
int pausesRunning();

// Waits the given seconds while letting events run; skipped near midnight.
void PauseWithEvents(double seconds);

} // namespace ui
