#pragma once
// An X display of a test's own: Xvfb picks a free display number itself and
// says which (-displayfd), so two tests starting displays at the same moment
// never take one number. Started by the given process; returns the display
// name (":157"), or an empty text when none could be started.
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTest>

namespace qvktest {

inline QString startOwnDisplay(QProcess& xvfb, const QString& screen)
{
    xvfb.setProcessChannelMode(QProcess::SeparateChannels);
    xvfb.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                                         QStringLiteral("0"), screen, QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    QByteArray said;
    // The number comes once the server takes connections.
    (void)QTest::qWaitFor([&] {
        said += xvfb.readAllStandardOutput();
        return said.contains('\n') || xvfb.state() == QProcess::NotRunning;
    }, 10000);
    bool ok = false;
    const int n = said.trimmed().toInt(&ok);
    if (ok && xvfb.state() == QProcess::Running)
        return QStringLiteral(":%1").arg(n);
    xvfb.kill();
    xvfb.waitForFinished();
    return QString();
}

} // namespace qvktest
