#pragma once
// A WinKey keyer played by the test on a pseudo-terminal pair: the program
// opens the slave as its COM port, the fake reads what the program writes on
// the master side as events come and answers as a WinKey does: the echo test
// (00 04 x) with x, host open (00 02) with its version byte. Silent, it
// answers nothing.
#include "PtyPair.h"
#include "platform/comms/CommPort.h"

#include <QByteArray>
#include <QSocketNotifier>
#include <QString>
#include <fcntl.h>
#include <memory>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

namespace dectest {

class FakeWinKey
{
public:
    // Plays the device of COM `port`.
    explicit FakeWinKey(int port, bool answers = true) : answers_(answers)
    {
        termios tio{};
        cfmakeraw(&tio);
        tio.c_cflag |= CREAD | CLOCAL;
        char name[256] = {};
        if (openpty(&master_, &slave_, name, &tio, nullptr) != 0)
            return;
        device_ = QString::fromLocal8Bit(name);
        path_ = qvktest::linkToPty(device_);
        ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
        platform::CommPort::mapDevice(port, path_);
        notifier_ = std::make_unique<QSocketNotifier>(master_, QSocketNotifier::Read);
        QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { take(); });
    }
    ~FakeWinKey()
    {
        qvktest::unlinkPty(path_, device_);
        notifier_.reset();
        if (master_ >= 0)
            ::close(master_);
        if (slave_ >= 0)
            ::close(slave_);
    }
    FakeWinKey(const FakeWinKey&) = delete;
    FakeWinKey& operator=(const FakeWinKey&) = delete;

    bool ok() const { return !path_.isEmpty(); }
    QString path() const { return path_; }
    // Everything the program wrote so far (also what no event delivered yet).
    QByteArray written()
    {
        take();
        return written_;
    }
    void clear()
    {
        take();
        written_.clear();
        scanned_ = 0;
    }
    // Bytes the keyer sends the program.
    void send(const QByteArray& bytes) { (void)!::write(master_, bytes.constData(), static_cast<size_t>(bytes.size())); }

    char version = 0x17;
    // Off: the echo is answered, host open is not.
    bool answerVersion = true;

private:
    void take()
    {
        char buf[256];
        for (ssize_t n; (n = ::read(master_, buf, sizeof buf)) > 0;)
            written_.append(buf, static_cast<int>(n));
        if (!answers_)
            return;
        for (; scanned_ + 1 < written_.size(); ++scanned_) {
            if (written_[scanned_] != 0x00)
                continue;
            if (written_[scanned_ + 1] == 0x02) {
                if (answerVersion)
                    send(QByteArray(1, version));
            } else if (written_[scanned_ + 1] == 0x04) {
                if (scanned_ + 2 >= written_.size())
                    break;
                send(written_.mid(scanned_ + 2, 1));
            }
        }
    }

    bool answers_;
    int master_ = -1;
    int slave_ = -1;
    QString device_;
    QString path_;
    QByteArray written_;
    qsizetype scanned_ = 0;
    std::unique_ptr<QSocketNotifier> notifier_;
};

} // namespace dectest
