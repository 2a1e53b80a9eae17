#pragma once
// A desktop that records what the voice actions would do, instead of
// typing into or clicking on the real desktop.
#include "speech/VoiceActions.h"

#include <QStringList>

namespace qvktest {

class RecordingDesktop : public voicecmd::VoiceDesktop
{
public:
    void leftclick(const QString& button) override { steps << QStringLiteral("click ") + button; }
    QPoint cursorPos() override { return cursor; }
    void moveCursor(int x, int y) override
    {
        cursor = QPoint(x, y);
        steps << QStringLiteral("cursor %1,%2").arg(x).arg(y);
    }
    void setWindow(int x, int y) override { steps << QStringLiteral("window %1,%2").arg(x).arg(y); }
    void sendKeys(const QString& keys, bool wait) override
    {
        steps << (wait ? QStringLiteral("keys ") : QStringLiteral("keys-nowait ")) + keys;
    }
    void pause(double seconds) override { steps << QStringLiteral("pause %1").arg(seconds); }
    void quit() override { steps << QStringLiteral("quit"); }
    bool activateWindow(const QString& title) override
    {
        steps << QStringLiteral("activate ") + title;
        return windowExists;
    }
    qint64 startProgram(const QString& program, const QStringList& arguments) override
    {
        steps << QStringLiteral("start ") + program + u' ' + arguments.join(u' ');
        return 4321;
    }

    QStringList steps;
    QPoint cursor{100, 100};
    // Whether a window to activate exists.
    bool windowExists = false;
};

} // namespace qvktest
