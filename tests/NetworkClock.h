#pragma once
// A test clock for waits on a loopback peer: each turn of a wait lets the
// sockets' events come (returning as soon as one does, or after waitMs) and
// moves the program's clock on by `step` seconds only, so a peer that
// answers does so long before any time limit however busy the machine is.
// A waitMs of 0 runs the pending events without waiting for more.
#include "ui/Pause.h"

#include <QCoreApplication>

namespace qvktest {

class NetworkClock : public ui::FakeClock
{
public:
    explicit NetworkClock(double step = 0.001, QTime at = QTime(12, 0), int waitMs = 5)
        : FakeClock(QDateTime(QDate(2024, 3, 1), at), step), waitMs_(waitMs)
    {
    }
    void waitForEvents(double) override
    {
        if (waitMs_ > 0)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, waitMs_);
        else
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        afterEvents();
    }

private:
    int waitMs_;
};

} // namespace qvktest
