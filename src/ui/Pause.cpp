#include "ui/Pause.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <cmath>

namespace ui {

double Clock::secondsSinceMidnight() const
{
    QTime t = now().time();
    return t.msecsSinceStartOfDay() / 1000.0;
}

double Clock::monotonicSeconds() const
{
    const QDateTime wall = now();
    if (lastWall_.isValid()) {
        const qint64 ms = lastWall_.msecsTo(wall);
        if (ms > 0)
            forward_ += static_cast<double>(ms) / 1000.0;
    }
    lastWall_ = wall;
    return forward_;
}

void Clock::waitForEvents(double maxSeconds)
{
    // One nested event loop that a timer ends: the thread sleeps until an
    // event or the timer comes, and every event that comes runs meanwhile.
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    const double ms = std::clamp(std::ceil(maxSeconds * 1000.0), 1.0, 24.0 * 3600.0 * 1000.0);
    timer.start(static_cast<int>(ms));
    loop.exec();
}

double SystemClock::monotonicSeconds() const
{
    static const QElapsedTimer started = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return static_cast<double>(started.nsecsElapsed()) / 1e9;
}

void FakeClock::waitForEvents(double)
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    afterEvents();
}

namespace {
Clock*& installed()
{
    static Clock* c = nullptr;
    return c;
}
} // namespace

Clock& clock()
{
    static SystemClock system;
    return installed() ? *installed() : system;
}

Clock* setClock(Clock* c)
{
    Clock* previous = installed();
    installed() = c;
    return previous;
}

double secondsSinceMidnight() { return clock().secondsSinceMidnight(); }

double monotonicSeconds() { return clock().monotonicSeconds(); }

namespace {
int& pauseDepth()
{
    static int depth = 0;
    return depth;
}
struct PauseDepthScope
{
    PauseDepthScope() { ++pauseDepth(); }
    ~PauseDepthScope() { --pauseDepth(); }
    PauseDepthScope(const PauseDepthScope&) = delete;
    PauseDepthScope& operator=(const PauseDepthScope&) = delete;
};
} // namespace

int pausesRunning() { return pauseDepth(); }

void DoEvents()
{
    PauseDepthScope inPause;
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    clock().afterEvents();
}

void PauseWithEvents(double seconds)
{
    if (!pauseAllowedAt(secondsSinceMidnight()))
        return;
    PauseDepthScope inPause;
    const double end = monotonicSeconds() + seconds;
    for (double t = monotonicSeconds(); t < end; t = monotonicSeconds())
        clock().waitForEvents(end - t);
}

} // namespace ui
