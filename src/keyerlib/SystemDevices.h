#pragma once
// The real devices: serial modem lines through termios ioctls, parallel
// ports through Linux ppdev, the PC speaker through the kernel's pcspkr input
// device and the side tone through ALSA. Device names come from the
// environment (see KeyerApi.h).
#include "keyerlib/Devices.h"

#include <string>

namespace keyer {

// A tty opened only for its modem lines: speed and framing are left alone,
// and hang-up on close (HUPCL) is switched off, so that closing leaves the
// lines where they stand.
class TermiosSerialPort : public SerialPort
{
public:
    static std::unique_ptr<TermiosSerialPort> open(const std::string& path, std::string* error);
    ~TermiosSerialPort() override;
    bool setLine(ModemLine line, bool on) override;
    std::optional<unsigned> modemStatus() override;

private:
    explicit TermiosSerialPort(int fd) : fd_(fd) {}
    int fd_;
};

// A parallel port claimed through ppdev (/dev/parportN).
class PpdevParallelPort : public ParallelPort
{
public:
    static std::unique_ptr<PpdevParallelPort> open(const std::string& path, std::string* error);
    ~PpdevParallelPort() override;
    uint8_t readData() override;
    void writeData(uint8_t value) override;
    uint8_t readStatus() override;
    void writeControl(uint8_t value) override;

private:
    explicit PpdevParallelPort(int fd) : fd_(fd) {}
    int fd_;
};

// The PC speaker: EV_SND/SND_TONE events on an input event device.
class PcSpeaker : public LineDriver
{
public:
    static std::unique_ptr<PcSpeaker> open(const std::string& path, std::string* error);
    ~PcSpeaker() override;
    void setKey(bool down) override;
    void setTone(int hz) override;

private:
    explicit PcSpeaker(int fd) : fd_(fd) {}
    void sound(int hz);
    int fd_;
    int hz_ = 0;
    bool down_ = false;
};

// The event device of the PC speaker: $QVK_PCSPKR, else the pcspkr device
// under /dev/input/by-path, else the first event device that can sound a
// tone; empty when there is none.
std::string findSpeakerDevice();

class SystemDevices : public Devices
{
public:
    std::unique_ptr<SerialPort> openSerial(int com, std::string* error) override;
    std::unique_ptr<ParallelPort> openParallel(int lpt, std::string* error) override;
    std::unique_ptr<LineDriver> openSpeaker(std::string* error) override;
    std::unique_ptr<LineDriver> openSideTone(std::string* error) override;

    static std::string serialPath(int com);
    static std::string parallelPath(int lpt);
};

} // namespace keyer
