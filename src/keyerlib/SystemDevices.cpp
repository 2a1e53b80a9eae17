#include "keyerlib/SystemDevices.h"

#include "keyerlib/SideTone.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <glob.h>
#include <linux/input.h>
#include <linux/ppdev.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace keyer {

namespace {

void setError(std::string* error, const std::string& what, const std::string& path, int err)
{
    if (error)
        *error = what + " " + path + ": " + std::strerror(err);
}

std::string envOr(const std::string& name, const std::string& fallback)
{
    const char* v = std::getenv(name.c_str());
    return (v && *v) ? std::string(v) : fallback;
}

} // namespace

// ---- serial ----------------------------------------------------------------

std::unique_ptr<TermiosSerialPort> TermiosSerialPort::open(const std::string& path, std::string* error)
{
    // Read and write, an existing device only, never our controlling tty.
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        setError(error, "cannot open", path, errno);
        return nullptr;
    }
    if (!isatty(fd)) {
        ::close(fd);
        setError(error, "not a serial port:", path, ENOTTY);
        return nullptr;
    }
    // Exclusive: a second open of the port by anyone else fails.
    ioctl(fd, TIOCEXCL);
    // No hang-up on close: closing would drop both lines, which keys an
    // inverted keying line and toggles whatever the other line drives. The
    // lines stay as the keyer last set them.
    termios tio{};
    if (tcgetattr(fd, &tio) == 0 && (tio.c_cflag & HUPCL)) {
        tio.c_cflag &= ~static_cast<tcflag_t>(HUPCL);
        tcsetattr(fd, TCSANOW, &tio);
    }
    return std::unique_ptr<TermiosSerialPort>(new TermiosSerialPort(fd));
}

TermiosSerialPort::~TermiosSerialPort()
{
    ioctl(fd_, TIOCNXCL);
    ::close(fd_);
}

bool TermiosSerialPort::setLine(ModemLine line, bool on)
{
    int bits = line == ModemLine::Dtr ? TIOCM_DTR : TIOCM_RTS;
    return ioctl(fd_, on ? TIOCMBIS : TIOCMBIC, &bits) == 0;
}

std::optional<unsigned> TermiosSerialPort::modemStatus()
{
    int st = 0;
    if (ioctl(fd_, TIOCMGET, &st) != 0)
        return std::nullopt;
    unsigned bits = 0;
    if (st & TIOCM_CTS)
        bits |= modem::Cts;
    if (st & TIOCM_DSR)
        bits |= modem::Dsr;
    if (st & TIOCM_RNG)
        bits |= modem::Ring;
    if (st & TIOCM_CD)
        bits |= modem::Cd;
    return bits;
}

// ---- parallel --------------------------------------------------------------

std::unique_ptr<PpdevParallelPort> PpdevParallelPort::open(const std::string& path, std::string* error)
{
    const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) {
        setError(error, "cannot open", path, errno);
        return nullptr;
    }
    if (ioctl(fd, PPCLAIM) != 0) {
        const int err = errno;
        ::close(fd);
        setError(error, "cannot claim", path, err);
        return nullptr;
    }
    return std::unique_ptr<PpdevParallelPort>(new PpdevParallelPort(fd));
}

PpdevParallelPort::~PpdevParallelPort()
{
    ioctl(fd_, PPRELEASE);
    ::close(fd_);
}

uint8_t PpdevParallelPort::readData()
{
    unsigned char v = 0;
    ioctl(fd_, PPRDATA, &v);
    return v;
}

void PpdevParallelPort::writeData(uint8_t value)
{
    unsigned char v = value;
    ioctl(fd_, PPWDATA, &v);
}

uint8_t PpdevParallelPort::readStatus()
{
    unsigned char v = 0;
    ioctl(fd_, PPRSTATUS, &v);
    return v;
}

void PpdevParallelPort::writeControl(uint8_t value)
{
    unsigned char v = value;
    ioctl(fd_, PPWCONTROL, &v);
}

// ---- PC speaker ------------------------------------------------------------

std::unique_ptr<PcSpeaker> PcSpeaker::open(const std::string& path, std::string* error)
{
    if (path.empty()) {
        if (error)
            *error = "no PC-speaker device found (set QVK_PCSPKR)";
        return nullptr;
    }
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) {
        setError(error, "cannot open", path, errno);
        return nullptr;
    }
    return std::unique_ptr<PcSpeaker>(new PcSpeaker(fd));
}

PcSpeaker::~PcSpeaker()
{
    if (down_)
        sound(0);
    ::close(fd_);
}

void PcSpeaker::setTone(int hz)
{
    hz_ = hz;
    if (down_)
        sound(hz_);
}

void PcSpeaker::setKey(bool down)
{
    down_ = down;
    sound(down ? hz_ : 0);
}

void PcSpeaker::sound(int hz)
{
    // The speaker driver sounds 20 Hz to 32767 Hz; anything else is silence.
    input_event ev[2]{};
    ev[0].type = EV_SND;
    ev[0].code = SND_TONE;
    ev[0].value = (hz >= 20 && hz <= 32767) ? hz : 0;
    ev[1].type = EV_SYN;
    ev[1].code = SYN_REPORT;
    [[maybe_unused]] const ssize_t n = ::write(fd_, ev, sizeof ev);
}

std::string findSpeakerDevice()
{
    if (const char* v = std::getenv("QVK_PCSPKR"); v && *v)
        return v;
    std::string found;
    glob_t g{};
    if (glob("/dev/input/by-path/*pcspkr*", 0, nullptr, &g) == 0 && g.gl_pathc > 0)
        found = g.gl_pathv[0];
    globfree(&g);
    if (!found.empty())
        return found;
    // Any event device that can sound a tone.
    g = {};
    if (glob("/dev/input/event*", 0, nullptr, &g) == 0) {
        for (size_t i = 0; i < g.gl_pathc && found.empty(); ++i) {
            const int fd = ::open(g.gl_pathv[i], O_RDONLY | O_CLOEXEC | O_NONBLOCK);
            if (fd < 0)
                continue;
            unsigned long snd = 0;
            if (ioctl(fd, EVIOCGBIT(EV_SND, sizeof snd), &snd) >= 0 && (snd & (1UL << SND_TONE)))
                found = g.gl_pathv[i];
            ::close(fd);
        }
    }
    globfree(&g);
    return found;
}

// ---- the set ---------------------------------------------------------------

std::string SystemDevices::serialPath(int com)
{
    return envOr("QVK_COM" + std::to_string(com), "/dev/ttyS" + std::to_string(com - 1));
}

std::string SystemDevices::parallelPath(int lpt)
{
    return envOr("QVK_LPT" + std::to_string(lpt), "/dev/parport" + std::to_string(lpt - 1));
}

std::unique_ptr<SerialPort> SystemDevices::openSerial(int com, std::string* error)
{
    return TermiosSerialPort::open(serialPath(com), error);
}

std::unique_ptr<ParallelPort> SystemDevices::openParallel(int lpt, std::string* error)
{
    return PpdevParallelPort::open(parallelPath(lpt), error);
}

std::unique_ptr<LineDriver> SystemDevices::openSpeaker(std::string* error)
{
    return PcSpeaker::open(findSpeakerDevice(), error);
}

std::unique_ptr<LineDriver> SystemDevices::openSideTone(std::string* error)
{
    return AlsaSideTone::open(envOr("QVK_SIDETONE_PCM", "default"), error);
}

} // namespace keyer
