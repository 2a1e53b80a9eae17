#pragma once
// A sound server of a test's own: PulseAudio on a runtime folder of its own,
// with a null sink "qvk" whose monitor is the default input, and what it
// takes to talk to it (its environment for pactl, paplay and parec; its
// address for this process's libpulse calls). Without pulseaudio and pactl,
// or when the server does not come up, error() says why.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace qvktest {

class SoundServerSession
{
public:
    SoundServerSession()
    {
        for (const char* program : {"pulseaudio", "pactl"})
            if (QStandardPaths::findExecutable(QString::fromLatin1(program)).isEmpty()) {
                error_ = QStringLiteral("%1 is not installed (scripts/install-deps.sh installs it)")
                             .arg(QString::fromLatin1(program));
                return;
            }
        env_ = QProcessEnvironment::systemEnvironment();
        runtime_ = dir_.filePath(QStringLiteral("run"));
        QDir().mkpath(runtime_);
        QFile::setPermissions(runtime_, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        env_.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_);
        env_.insert(QStringLiteral("HOME"), dir_.path());
        env_.remove(QStringLiteral("PULSE_SERVER"));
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
    }
    virtual ~SoundServerSession() { stop(pulse_); }
    SoundServerSession(const SoundServerSession&) = delete;
    SoundServerSession& operator=(const SoundServerSession&) = delete;

    // Empty while the server stands.
    const QString& error() const { return error_; }
    const QProcessEnvironment& environment() const { return env_; }
    QString folder() const { return dir_.path(); }
    // The address a libpulse client of this process connects to (as
    // PULSE_SERVER).
    QString address() const { return QStringLiteral("unix:") + runtime_ + QStringLiteral("/pulse/native"); }

    bool pactl(const QStringList& args) const
    {
        QProcess p;
        p.setProcessEnvironment(env_);
        p.start(QStringLiteral("pactl"), args);
        return p.waitForFinished(3000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }
    // Loads a module ("module-null-sink sink_name=x ..."): its index, for
    // unloadModule(), or -1 when the server refused it.
    int loadModule(const QString& module) const
    {
        QProcess p;
        p.setProcessEnvironment(env_);
        p.start(QStringLiteral("pactl"), QStringList{QStringLiteral("load-module")} + module.split(u' '));
        if (!p.waitForFinished(3000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
            return -1;
        bool ok = false;
        const int index = QString::fromLatin1(p.readAllStandardOutput()).trimmed().toInt(&ok);
        return ok ? index : -1;
    }
    bool unloadModule(int index) const { return pactl({QStringLiteral("unload-module"), QString::number(index)}); }

protected:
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
    void fail(const QString& why) { error_ = why; }
    QProcessEnvironment& env() { return env_; }

private:
    QTemporaryDir dir_;
    QString runtime_;
    QProcessEnvironment env_;
    QProcess pulse_;
    QString error_;
};

} // namespace qvktest
