#pragma once
// Whether a started copy of the program has run its start-up to its end.
// Its DDE service makes its socket near the end of the load, while the load
// still runs on (a termination request then still ends the start as an
// aborted start); the service answers a request only from the program's
// event loop, which runs once the load has returned (or in a question the
// load shows after the service started; with QVK_DIALOGS=stderr these are
// answered at once). So the start has ended when the service answers.
#include <QFile>
#include <QLocalSocket>
#include <QProcess>
#include <QString>
#include <QTest>

namespace qvktest {

// The socket of the program's DDE service in its runtime folder.
inline QString ddeSocketIn(const QString& runtime) { return runtime + QStringLiteral("/qvk-dde-QVK32-Kestrion"); }

// Asks the program's DDE service in `runtime` whether the start has ended,
// without waiting: ended() is true once the service has answered, or the
// program has ended.
class StartEndProbe
{
public:
    StartEndProbe(QProcess& p, const QString& runtime) : p_(p), dde_(ddeSocketIn(runtime)) {}
    // Call it from a wait that runs the event loop (QTest::qWaitFor).
    bool ended()
    {
        if (p_.state() == QProcess::NotRunning)
            return true;
        switch (socket_.state()) {
        case QLocalSocket::UnconnectedState:
            asked_ = false;
            if (QFile::exists(dde_))
                socket_.connectToServer(dde_);
            return false;
        case QLocalSocket::ConnectedState:
            if (!asked_) {
                // A request of an item the service does not know: any
                // answer will do.
                socket_.write("\x1b" "REQUEST\tstarted\n");
                socket_.flush();
                asked_ = true;
            }
            return socket_.canReadLine();
        default:
            return false;
        }
    }

private:
    QProcess& p_;
    QString dde_;
    QLocalSocket socket_;
    bool asked_ = false;
};

// Waits until the program's DDE service in `runtime` answers a request, or
// the program has ended; true when it answered.
inline bool waitUntilStartEnded(QProcess& p, const QString& runtime, int ms)
{
    StartEndProbe probe(p, runtime);
    return QTest::qWaitFor([&] { return probe.ended(); }, ms) && p.state() == QProcess::Running;
}

} // namespace qvktest
