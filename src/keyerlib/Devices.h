#pragma once
// What the keyer drives and reads: key lines, the registers of a parallel
// port, the modem lines of a serial port, and the tone outputs. The library
// opens the real devices (SystemDevices); tests and the benchmark install
// recording ones (RecordingDevices).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace keyer {

// One keying output that is either on or off: a serial modem line, a
// parallel control line, the PC speaker or the side tone.
class LineDriver
{
public:
    virtual ~LineDriver() = default;
    virtual void setKey(bool down) = 0;
    // The pitch, in Hz, of outputs that sound; lines ignore it.
    virtual void setTone(int hz) { (void)hz; }
};

enum class ModemLine { Dtr, Rts };

// Modem-status bits as the keyer reads them.
namespace modem {
constexpr unsigned Cts = 0x10;
constexpr unsigned Dsr = 0x20;
constexpr unsigned Ring = 0x40;
constexpr unsigned Cd = 0x80;
} // namespace modem

// The modem lines of an open serial port. Opening a port raises both DTR
// and RTS (the operating system does that), and either may key a
// transmitter: whoever opens one sets both lines as it needs them at once.
class SerialPort
{
public:
    virtual ~SerialPort() = default;
    // False when the line cannot be switched (a pseudo-terminal, say).
    virtual bool setLine(ModemLine line, bool on) = 0;
    // The input lines as modem::Cts | modem::Dsr ..., or nothing when the
    // read fails (which counts as no line closed).
    virtual std::optional<unsigned> modemStatus() = 0;
};

// The three registers of a claimed parallel port.
class ParallelPort
{
public:
    virtual ~ParallelPort() = default;
    virtual uint8_t readData() = 0;
    virtual void writeData(uint8_t value) = 0;
    virtual uint8_t readStatus() = 0;
    virtual void writeControl(uint8_t value) = 0;
};

// Opens the devices; an open that fails returns nullptr and says why.
class Devices
{
public:
    virtual ~Devices() = default;
    virtual std::unique_ptr<SerialPort> openSerial(int com, std::string* error) = 0;
    virtual std::unique_ptr<ParallelPort> openParallel(int lpt, std::string* error) = 0;
    virtual std::unique_ptr<LineDriver> openSpeaker(std::string* error) = 0;
    virtual std::unique_ptr<LineDriver> openSideTone(std::string* error) = 0;
};

// Passes on only the writes that change the line: a line is released at the
// end of every element, and each write to a USB serial adapter costs a
// round trip that would delay the next edge. Unless the line's state is
// known from the start, the first write always goes out, since an open may
// have set the line.
class ChangeOnlyLine : public LineDriver
{
public:
    explicit ChangeOnlyLine(std::unique_ptr<LineDriver> line) : line_(std::move(line)) {}
    // A line known to stand at `down` already.
    ChangeOnlyLine(std::unique_ptr<LineDriver> line, bool down) : line_(std::move(line)), known_(true), down_(down) {}
    void setKey(bool down) override
    {
        if (known_ && down == down_)
            return;
        line_->setKey(down);
        down_ = down;
        known_ = true;
    }

private:
    std::unique_ptr<LineDriver> line_;
    bool known_ = false;
    bool down_ = false;
};

// A serial port's DTR or RTS line as a key line.
class SerialLineDriver : public LineDriver
{
public:
    SerialLineDriver(std::shared_ptr<SerialPort> port, ModemLine line) : port_(std::move(port)), line_(line) {}
    void setKey(bool down) override { port_->setLine(line_, down); }

private:
    std::shared_ptr<SerialPort> port_;
    ModemLine line_;
};

// A parallel port's control register as a key line: 1 keys, 0 releases.
class ParallelControlDriver : public LineDriver
{
public:
    explicit ParallelControlDriver(ParallelPort& port) : port_(port) {}
    void setKey(bool down) override { port_.writeControl(down ? 1 : 0); }

private:
    ParallelPort& port_;
};

} // namespace keyer
