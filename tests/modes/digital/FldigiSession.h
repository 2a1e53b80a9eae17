#pragma once
// fldigi as the program's peer in the tests and benchmarks: on an X display
// and a sound server of the session's own (Xvfb; PulseAudio with a null sink
// "qvk" whose monitor is the default input), with a seeded configuration
// folder that skips its first-run wizard, and its own XML-RPC port. A second
// fldigi may be started on the same sound server (a far station that hears
// what the first one sends). Without fldigi, Xvfb or PulseAudio, or when one
// of them does not come up, error() says why.
#include "OwnDisplay.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <vector>

namespace qvktest {

inline quint16 freeTcpPort()
{
    QTcpServer s;
    s.listen(QHostAddress::LocalHost, 0);
    return s.serverPort();
}

class FldigiSession
{
public:
    FldigiSession()
    {
        for (const char* program : {"fldigi", "Xvfb", "pulseaudio", "pactl"})
            if (QStandardPaths::findExecutable(QString::fromLatin1(program)).isEmpty()) {
                error_ = QStringLiteral("%1 is not installed (scripts/install-deps.sh installs it)")
                             .arg(QString::fromLatin1(program));
                return;
            }
        env_ = QProcessEnvironment::systemEnvironment();
        const QString runtime = dir_.filePath(QStringLiteral("run"));
        QDir().mkpath(runtime);
        QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        env_.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        env_.insert(QStringLiteral("HOME"), dir_.path());
        env_.remove(QStringLiteral("PULSE_SERVER"));

        // The sound server, with a null sink whose monitor is the default input.
        pulse_.setProcessEnvironment(env_);
        pulse_.start(QStringLiteral("pulseaudio"),
                     {QStringLiteral("--daemonize=no"), QStringLiteral("--exit-idle-time=-1"), QStringLiteral("-n"),
                      QStringLiteral("--load=module-native-protocol-unix"),
                      QStringLiteral("--load=module-null-sink sink_name=qvk")});
        if (!QTest::qWaitFor([&] { return pactl({QStringLiteral("info")}); }, 10000)) {
            error_ = QStringLiteral("no sound server could be started");
            return;
        }
        pactl({QStringLiteral("set-default-sink"), QStringLiteral("qvk")});
        pactl({QStringLiteral("set-default-source"), QStringLiteral("qvk.monitor")});
        display_ = startOwnDisplay(xvfb_, QStringLiteral("1024x768x24"));
        if (display_.isEmpty())
            error_ = QStringLiteral("no X display could be started");
    }
    ~FldigiSession()
    {
        for (auto it = fldigis_.rbegin(); it != fldigis_.rend(); ++it)
            stop(**it);
        stop(xvfb_);
        stop(pulse_);
    }
    FldigiSession(const FldigiSession&) = delete;
    FldigiSession& operator=(const FldigiSession&) = delete;

    // Empty while the session stands.
    const QString& error() const { return error_; }
    // The environment of the session's sound server (for paplay, parec).
    const QProcessEnvironment& environment() const { return env_; }
    QString folder() const { return dir_.path(); }

    // Starts an fldigi of the session, on a configuration folder of its own
    // named `name`, and returns its XML-RPC port; 0 (with error() said) when
    // it does not answer. Started under a name of its own: the program asks
    // whether an operator's fldigi runs, and this one must not answer it.
    quint16 startFldigi(const QString& name, const QByteArray& extraSettings = {})
    {
        if (!error_.isEmpty())
            return 0;
        const QString config = dir_.filePath(name);
        QDir().mkpath(config);
        QFile def(config + QStringLiteral("/fldigi_def.xml"));
        def.open(QIODevice::WriteOnly);
        def.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<FLDIGI_DEFS>\n<MYCALL>N0CALL</MYCALL>\n"
                  "<AUDIOIO>2</AUDIOIO>\n" +
                  extraSettings + "</FLDIGI_DEFS>\n");
        def.close();
        const quint16 port = freeTcpPort();
        QProcessEnvironment e = env_;
        e.insert(QStringLiteral("DISPLAY"), display_);
        auto fldigi = std::make_unique<QProcess>();
        fldigi->setProcessEnvironment(e);
        const QString program = dir_.filePath(name + QStringLiteral("-peer"));
        QFile::link(QStandardPaths::findExecutable(QStringLiteral("fldigi")), program);
        fldigi->start(program, {QStringLiteral("--config-dir"), config, QStringLiteral("--xmlrpc-server-address"),
                                QStringLiteral("127.0.0.1"), QStringLiteral("--xmlrpc-server-port"),
                                QString::number(port), QStringLiteral("--arq-server-port"),
                                QString::number(freeTcpPort())});
        fldigis_.push_back(std::move(fldigi));
        return port;
    }

    bool pactl(const QStringList& args) const
    {
        QProcess p;
        p.setProcessEnvironment(env_);
        p.start(QStringLiteral("pactl"), args);
        return p.waitForFinished(3000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }

private:
    static void stop(QProcess& p)
    {
        if (p.state() == QProcess::NotRunning)
            return;
        p.terminate();
        if (!p.waitForFinished(5000)) {
            p.kill();
            p.waitForFinished(2000);
        }
    }

    QTemporaryDir dir_;
    QProcessEnvironment env_;
    QProcess pulse_, xvfb_;
    std::vector<std::unique_ptr<QProcess>> fldigis_;
    QString display_;
    QString error_;
};

} // namespace qvktest
