#pragma once
// A pseudo-terminal pair standing for a serial device: the program opens the
// slave's path as its port, the test plays the device on the master side.
#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QString>
#include <atomic>
#include <functional>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

namespace qvktest {

// A name of this process's own for the slave `device`, a link in the temporary
// folder. The serial port's lock file is named after the path opened; under the
// kernel's own name a test process that takes a pseudo-terminal number another
// process has just let go would find that process's lock still there.
inline QString linkToPty(const QString& device)
{
    static std::atomic<int> made{0};
    const QString link = QDir::temp().filePath(
        QStringLiteral("qvk-pty-%1-%2").arg(::getpid()).arg(made.fetch_add(1) + 1));
    ::unlink(link.toLocal8Bit().constData());
    if (::symlink(device.toLocal8Bit().constData(), link.toLocal8Bit().constData()) != 0)
        return device;
    return link;
}

inline void unlinkPty(const QString& path, const QString& device)
{
    if (path != device)
        ::unlink(path.toLocal8Bit().constData());
}

class PtyPair
{
public:
    PtyPair()
    {
        termios tio{};
        cfmakeraw(&tio);
        tio.c_cflag |= HUPCL | CREAD | CLOCAL;
        char name[256] = {};
        if (openpty(&master_, &slave_, name, &tio, nullptr) == 0) {
            device_ = QString::fromLocal8Bit(name);
            path_ = linkToPty(device_);
        }
    }
    ~PtyPair()
    {
        unlinkPty(path_, device_);
        if (master_ >= 0)
            ::close(master_);
        if (slave_ >= 0)
            ::close(slave_);
    }
    PtyPair(const PtyPair&) = delete;
    PtyPair& operator=(const PtyPair&) = delete;

    // The device goes away, as an adapter that is pulled: both ends close,
    // and a program that has the slave open reads and writes in vain.
    void vanish()
    {
        for (int* fd : {&master_, &slave_})
            if (*fd >= 0) {
                ::close(*fd);
                *fd = -1;
            }
    }

    bool ok() const { return !path_.isEmpty(); }
    // The path the program opens (a link of this process's own).
    QString path() const { return path_; }
    // The kernel's name of the slave, "/dev/pts/N".
    QString device() const { return device_; }
    int slave() const { return slave_; }
    int master() const { return master_; }

    // Reads what the program wrote until `count` bytes arrived or nothing
    // more came within waitMs.
    QByteArray read(int count, int waitMs = 2000)
    {
        QByteArray out;
        while (out.size() < count) {
            pollfd p{master_, POLLIN, 0};
            if (::poll(&p, 1, waitMs) <= 0)
                break;
            char buf[256];
            const ssize_t n = ::read(master_, buf, sizeof buf);
            if (n <= 0)
                break;
            out.append(buf, static_cast<int>(n));
        }
        return out;
    }
    // Everything already written, without waiting for more.
    QByteArray readAvailable() { return read(1 << 20, 50); }
    void write(const QByteArray& bytes) { (void)!::write(master_, bytes.constData(), static_cast<size_t>(bytes.size())); }

private:
    int master_ = -1;
    int slave_ = -1;
    QString device_;
    QString path_;
};

// What arrives on a device (the far end of a socat pair) within 5 s, until
// `count` bytes came; `between` runs between the looks.
inline QByteArray readDevice(const QString& path, int count, const std::function<void()>& between = {})
{
    const int fd = ::open(path.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    QByteArray out;
    if (fd < 0)
        return out;
    QElapsedTimer waited;
    waited.start();
    while (out.size() < count && waited.elapsed() < 5000) {
        if (between)
            between();
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 200) > 0) {
            char buf[256];
            const ssize_t n = ::read(fd, buf, sizeof buf);
            if (n > 0)
                out.append(buf, static_cast<int>(n));
        }
    }
    ::close(fd);
    return out;
}

} // namespace qvktest
