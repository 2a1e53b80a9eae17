#pragma once
// An X display of a test's own: Xvfb on a free display number from 140 to
// 199, started by the given process. Returns the display name (":157"), or
// an empty text when none could be started.
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QString>
#include <QTest>

namespace qvktest {

inline QString startOwnDisplay(QProcess& xvfb, const QString& screen)
{
    for (int attempt = 0; attempt < 10; ++attempt) {
        const int n = 140 + static_cast<int>(QRandomGenerator::global()->bounded(60));
        if (QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(n)))
            continue;
        xvfb.start(QStringLiteral("Xvfb"), {QStringLiteral(":%1").arg(n), QStringLiteral("-screen"), QStringLiteral("0"), screen});
        if (QTest::qWaitFor([&] { return QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n)) ||
                                         xvfb.state() == QProcess::NotRunning; }, 5000) &&
            xvfb.state() == QProcess::Running)
            return QStringLiteral(":%1").arg(n);
    }
    return QString();
}

} // namespace qvktest
