#pragma once
// A pseudo-terminal pair standing for a serial device: the program opens the
// slave's path as its port, the test plays the device on the master side.
#include <QByteArray>
#include <QElapsedTimer>
#include <QString>
#include <functional>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

namespace qvktest {

class PtyPair
{
public:
    PtyPair()
    {
        termios tio{};
        cfmakeraw(&tio);
        tio.c_cflag |= HUPCL | CREAD | CLOCAL;
        char name[256] = {};
        if (openpty(&master_, &slave_, name, &tio, nullptr) == 0)
            path_ = QString::fromLocal8Bit(name);
    }
    ~PtyPair()
    {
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
    QString path() const { return path_; }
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
