#include "ui/Pause.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>

namespace ui {

double Clock::secondsSinceMidnight() const
{
    QTime t = now().time();
    return t.msecsSinceStartOfDay() / 1000.0;
}

void Clock::waitForEvents(double maxSeconds)
{
    QEventLoop loop;
    QTimer::singleShot(std::max(1, static_cast<int>(maxSeconds * 1000.0)), &loop, &QEventLoop::quit);
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    loop.exec();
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

void DoEvents()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    clock().afterEvents();
}

void PauseWithEvents(double seconds)
{
    double start = secondsSinceMidnight();
    if (!pauseAllowedAt(start))
        return;
    const double target = start + seconds;
    for (double t = start; t < target; t = secondsSinceMidnight())
        clock().waitForEvents(std::min(0.02, target - t));
}

} // namespace ui
