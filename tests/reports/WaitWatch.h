#pragma once
// Records the captions the wait window shows while a test runs a piece of
// work: it watches the application's show events for the wait window.
#include "core/PLWaitx.h"

#include <QCoreApplication>
#include <QEvent>
#include <QStringList>

namespace reporttest {

class WaitWatch : public QObject
{
public:
    WaitWatch() { QCoreApplication::instance()->installEventFilter(this); }
    ~WaitWatch() override { QCoreApplication::instance()->removeEventFilter(this); }
    QStringList shown;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            if (auto* w = qobject_cast<PLWaitx*>(watched))
                shown << w->PlWait->Caption();
        return false;
    }
};

} // namespace reporttest
