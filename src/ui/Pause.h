#pragma once
// The program's clock and its one pause rule. A pause is a loop on the
// seconds-since-midnight clock that lets pending events run on every turn; it
// is skipped when the clock reads 20 or less or 85000 or more, so no pause
// waits across midnight. Tests install a fake clock.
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
    // Called after each turn of pending events; a fake clock moves its time
    // on here.
    virtual void afterEvents() {}
    // One turn of a pause loop: lets events run, waiting at most the given
    // seconds for them.
    virtual void waitForEvents(double maxSeconds);
};

class SystemClock : public Clock
{
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
    QDateTime utcNow() const override { return QDateTime::currentDateTimeUtc(); }
};

// A clock that stands still until told, and moves by `step` seconds on every
// turn of events in a pause.
class FakeClock : public Clock
{
public:
    explicit FakeClock(QDateTime start, double stepSeconds = 0.25) : now_(std::move(start)), step_(stepSeconds) {}
    QDateTime now() const override { return now_; }
    QDateTime utcNow() const override { return now_.toUTC(); }
    void afterEvents() override { advance(step_); }
    void waitForEvents(double maxSeconds) override;
    void advance(double seconds) { now_ = now_.addMSecs(static_cast<qint64>(seconds * 1000.0)); }
    void set(const QDateTime& t) { now_ = t; }
    void setStep(double seconds) { step_ = seconds; }

private:
    QDateTime now_;
    double step_;
};

Clock& clock();
// Installs a clock (nullptr: the system clock); returns the previous one.
Clock* setClock(Clock* clock);

// The seconds-since-midnight reading of the program's clock.
double secondsSinceMidnight();

// True when a pause may wait at this time of day.
inline bool pauseAllowedAt(double seconds) { return seconds > 20 && seconds < 85000; }

// Lets pending window events run once.
void DoEvents();

// Waits the given seconds while letting events run; skipped near midnight.
void PauseWithEvents(double seconds);

} // namespace ui
