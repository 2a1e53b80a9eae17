#include "platform/comms/CommPort.h"

#include "platform/Errors.h"

#include <QPointer>
#include <QSerialPort>
#include <QStringList>
#include <QTimer>
#include <cerrno>
#include <map>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>

namespace platform {
namespace {

std::map<int, QString>& mappings()
{
    static std::map<int, QString> m;
    return m;
}

struct LineSettings
{
    qint32 baud = 9600;
    QSerialPort::Parity parity = QSerialPort::NoParity;
    QSerialPort::DataBits data = QSerialPort::Data8;
    QSerialPort::StopBits stop = QSerialPort::OneStop;
};

bool parseSettings(const QString& text, LineSettings& out)
{
    const QStringList parts = text.split(u',');
    if (parts.size() != 4)
        return false;
    bool ok = false;
    out.baud = parts[0].trimmed().toInt(&ok);
    if (!ok || out.baud <= 0)
        return false;
    const QString p = parts[1].trimmed().toUpper();
    if (p == QLatin1String("N"))
        out.parity = QSerialPort::NoParity;
    else if (p == QLatin1String("E"))
        out.parity = QSerialPort::EvenParity;
    else if (p == QLatin1String("O"))
        out.parity = QSerialPort::OddParity;
    else if (p == QLatin1String("M"))
        out.parity = QSerialPort::MarkParity;
    else if (p == QLatin1String("S"))
        out.parity = QSerialPort::SpaceParity;
    else
        return false;
    const int data = parts[2].trimmed().toInt(&ok);
    if (!ok || data < 5 || data > 8)
        return false;
    out.data = static_cast<QSerialPort::DataBits>(data);
    const QString s = parts[3].trimmed();
    if (s == QLatin1String("1"))
        out.stop = QSerialPort::OneStop;
    else if (s == QLatin1String("1.5"))
        out.stop = QSerialPort::OneAndHalfStop;
    else if (s == QLatin1String("2"))
        out.stop = QSerialPort::TwoStop;
    else
        return false;
    return true;
}

// The modem bits of the device, nothing for a device without modem lines.
std::optional<int> deviceLines(int fd)
{
    int bits = 0;
    if (::ioctl(fd, TIOCMGET, &bits) == 0)
        return bits;
    if (errno == ENOTTY || errno == EINVAL)
        return std::nullopt;
    throw RuntimeError(err::CommReadError, QStringLiteral("Error reading comm device"));
}

constexpr int kWatchedLines = TIOCM_CAR | TIOCM_CTS | TIOCM_DSR;

} // namespace

CommPort::CommPort(QObject* parent)
    : QObject(parent), serial_(new QSerialPort(this))
{
    lineSource_ = deviceLines;
    lineWatch_ = new QTimer(this);
    connect(serial_, &QSerialPort::readyRead, this, [this] {
        event_ = EvReceive;
        emit received();
    });
    // A failing read or write of an open device: it has gone. The port
    // closes at once, or the read notifier would report the failure again
    // and again.
    connect(serial_, &QSerialPort::errorOccurred, this, [this](QSerialPort::SerialPortError e) {
        if (!serial_->isOpen())
            return;
        if (e == QSerialPort::ResourceError || e == QSerialPort::ReadError || e == QSerialPort::WriteError ||
            e == QSerialPort::DeviceNotFoundError || e == QSerialPort::PermissionError)
            loseDevice(serial_->errorString());
    });
    lineWatch_->setInterval(100);
    connect(lineWatch_, &QTimer::timeout, this, [this] {
        try {
            pollLines();
        } catch (const RuntimeError&) {
            lineWatch_->stop();
        }
    });
}

CommPort::~CommPort() { close(); }

QString CommPort::deviceFor(int port)
{
    auto it = mappings().find(port);
    if (it != mappings().end())
        return it->second;
    const QByteArray env = qgetenv(QStringLiteral("QVK_COM%1").arg(port).toLatin1().constData());
    if (!env.isEmpty())
        return QString::fromLocal8Bit(env);
    return QStringLiteral("/dev/ttyS%1").arg(port - 1);
}

void CommPort::mapDevice(int port, const QString& device) { mappings()[port] = device; }

QString CommPort::systemPath(const QString& device)
{
    return device.startsWith(u'/') ? device : QStringLiteral("/dev/") + device;
}
void CommPort::clearMappings() { mappings().clear(); }

void CommPort::setCommPort(int port)
{
    port_ = port;
    device_.clear();
}

void CommPort::setDevice(const QString& device)
{
    device_ = device;
    port_ = 0;
}

QString CommPort::device() const { return device_.isEmpty() ? deviceFor(port_) : device_; }

QString CommPort::label() const
{
    if (!device_.isEmpty() || port_ <= 0)
        return device();
    return QStringLiteral("Com %1 (%2)").arg(port_).arg(device());
}

void CommPort::loseDevice(const QString& reason)
{
    lostReason_ = reason;
    lost_ = true;
    close();
    emit lost();
}

bool CommPort::deviceStillThere() const
{
    const int fd = handle();
    if (fd < 0)
        return false;
    pollfd p{fd, 0, 0};
    if (::poll(&p, 1, 0) > 0 && (p.revents & (POLLHUP | POLLERR | POLLNVAL)))
        return false;
    struct stat opened{};
    struct stat named{};
    if (::fstat(fd, &opened) != 0 || ::stat(systemPath(device()).toLocal8Bit().constData(), &named) != 0)
        return false;
    return opened.st_rdev == named.st_rdev;
}

bool CommPort::setSettings(const QString& settings)
{
    LineSettings ls;
    if (!parseSettings(settings, ls))
        return false;
    settings_ = settings;
    return true;
}

bool CommPort::open()
{
    close();
    error_.clear();
    lost_ = false;
    lostReason_.clear();
    LineSettings ls;
    parseSettings(settings_, ls);
    serial_->setPortName(device());
    serial_->setBaudRate(ls.baud);
    serial_->setParity(ls.parity);
    serial_->setDataBits(ls.data);
    serial_->setStopBits(ls.stop);
    serial_->setFlowControl(QSerialPort::NoFlowControl);
    if (!serial_->open(QIODevice::ReadWrite)) {
        error_ = serial_->errorString();
        return false;
    }
    applyIdleLines();
    startLineWatch();
    return true;
}

void CommPort::applyIdleLines()
{
    // Hang-up on close off, so that closing the port leaves the lines alone.
    const int fd = handle();
    termios tio{};
    if (fd >= 0 && ::tcgetattr(fd, &tio) == 0 && (tio.c_cflag & HUPCL)) {
        tio.c_cflag &= ~static_cast<tcflag_t>(HUPCL);
        ::tcsetattr(fd, TCSANOW, &tio);
    }
    setRts(false);
    setDtr(false);
    serial_->clearError();
}

void CommPort::close()
{
    lineWatch_->stop();
    if (serial_->isOpen())
        serial_->close();
}

bool CommPort::isOpen() const { return serial_->isOpen(); }

bool CommPort::output(const QByteArray& bytes)
{
    if (!serial_->isOpen())
        return false;
    // Written through at once, as a port write of the program is.
    const qint64 n = serial_->write(bytes);
    serial_->flush();
    if (n != bytes.size() && serial_->isOpen() && !deviceStillThere())
        loseDevice(serial_->errorString());
    return n == bytes.size() && serial_->isOpen();
}

void CommPort::flush(int waitMs)
{
    if (!serial_->isOpen())
        return;
    serial_->flush();
    if (serial_->bytesToWrite() > 0)
        serial_->waitForBytesWritten(waitMs);
}

QByteArray CommPort::input() { return serial_->isOpen() ? serial_->readAll() : QByteArray(); }

qint64 CommPort::inBufferCount() const { return serial_->isOpen() ? serial_->bytesAvailable() : 0; }

void CommPort::setRts(bool on)
{
    rts_ = on;
    if (serial_->isOpen() && !serial_->setRequestToSend(on))
        serial_->clearError();
}

void CommPort::setDtr(bool on)
{
    dtr_ = on;
    if (serial_->isOpen() && !serial_->setDataTerminalReady(on))
        serial_->clearError();
}

int CommPort::handle() const { return serial_->isOpen() ? static_cast<int>(serial_->handle()) : -1; }

std::optional<int> CommPort::readLines() const
{
    if (!serial_->isOpen())
        return std::nullopt;
    return lineSource_(handle());
}

bool CommPort::cdHolding() const { return readLines().value_or(0) & TIOCM_CAR; }
bool CommPort::ctsHolding() const { return readLines().value_or(0) & TIOCM_CTS; }
bool CommPort::dsrHolding() const { return readLines().value_or(0) & TIOCM_DSR; }

void CommPort::setLineSource(LineSource source)
{
    lineSource_ = source ? std::move(source) : LineSource(deviceLines);
    if (serial_->isOpen())
        startLineWatch();
}

void CommPort::startLineWatch()
{
    lineWatch_->stop();
    std::optional<int> lines;
    try {
        lines = readLines();
    } catch (const RuntimeError&) {
    }
    if (!lines)
        return;
    lastLines_ = *lines & kWatchedLines;
    lineWatch_->start();
}

void CommPort::pollLines()
{
    const std::optional<int> lines = readLines();
    if (!lines)
        return;
    const int now = *lines & kWatchedLines;
    const int changed = now ^ lastLines_;
    lastLines_ = now;
    const std::pair<int, Event> order[] = {{TIOCM_CTS, EvCts}, {TIOCM_DSR, EvDsr}, {TIOCM_CAR, EvCd}};
    QPointer<CommPort> self(this);
    for (const auto& [bit, event] : order) {
        if (!(changed & bit))
            continue;
        event_ = event;
        emit lineChanged();
        if (!self)
            return;
    }
}

} // namespace platform
