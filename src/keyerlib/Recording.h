#pragma once
// Devices that record every write with its time on the keyer's clock and
// read input lines from scripts of line states over time: the keyer's
// devices in tests and in the benchmark.
#include "keyerlib/Devices.h"
#include "keyerlib/Timing.h"

#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace keyer {

// One write to an output: line names are "COM4.DTR", "LPT1.C0" (the control
// line), "LPT1.D3" (a data pin), "LPT1.DATA" (a data register write, value in
// `value`), "speaker" and "sidetone" (tone in `value` while on).
struct Transition
{
    Nanos time{};
    std::string line;
    bool on = false;
    int value = 0;
};

// An on or off stretch of one line.
struct Stretch
{
    bool on = false;
    Nanos length{};
};

class Recorder
{
public:
    explicit Recorder(Clock& clock) : clock_(clock) {}
    void record(const std::string& line, bool on, int value = 0);
    Nanos now() { return clock_.now(); }
    // Lets time pass, as a slow device would.
    void delay(Nanos d)
    {
        if (d > Nanos::zero())
            clock_.waitUntil(clock_.now() + d);
    }
    const std::vector<Transition>& writes() const { return writes_; }
    // The writes to one line that changed its state.
    std::vector<Transition> changes(const std::string& line) const;
    // The alternating on and off stretches of one line between its first
    // switch-on and its last change.
    std::vector<Stretch> stretches(const std::string& line) const;
    void clear() { writes_.clear(); }

private:
    Clock& clock_;
    std::vector<Transition> writes_;
};

// Line states over time: each step holds from its time until the next step.
class LineScript
{
public:
    struct Step
    {
        Nanos at;
        unsigned bits;
    };
    LineScript() = default;
    LineScript(std::initializer_list<Step> steps) : steps_(steps) {}
    void add(Nanos at, unsigned bits) { steps_.push_back({at, bits}); }
    // The bits at time t (0 before the first step).
    unsigned at(Nanos t) const;

private:
    std::vector<Step> steps_;
};

class RecordingDriver : public LineDriver
{
public:
    RecordingDriver(Recorder& recorder, std::string name) : recorder_(recorder), name_(std::move(name)) {}
    void setKey(bool down) override;
    void setTone(int hz) override { hz_ = hz; }

private:
    Recorder& recorder_;
    std::string name_;
    int hz_ = 0;
};

// Where the two output lines of a recording serial port stand. A port opens
// with both up, as a real one does.
struct SerialLines
{
    bool dtr = true;
    bool rts = true;
};

// The open itself is not recorded, only the keyer's writes.
class RecordingSerialPort : public SerialPort
{
public:
    RecordingSerialPort(Recorder& recorder, std::string name, const LineScript* input, Nanos writeDelay = {},
                        std::shared_ptr<SerialLines> lines = std::make_shared<SerialLines>())
        : recorder_(recorder), name_(std::move(name)), input_(input), writeDelay_(writeDelay), lines_(std::move(lines)) {}
    bool setLine(ModemLine line, bool on) override;
    std::optional<unsigned> modemStatus() override;
    int statusReads() const { return statusReads_; }

private:
    Recorder& recorder_;
    std::string name_;
    const LineScript* input_;
    Nanos writeDelay_;
    int statusReads_ = 0;
    std::shared_ptr<SerialLines> lines_;
};

class RecordingParallelPort : public ParallelPort
{
public:
    RecordingParallelPort(Recorder& recorder, std::string name, const LineScript* status)
        : recorder_(recorder), name_(std::move(name)), status_(status) {}
    uint8_t readData() override { return data_; }
    void writeData(uint8_t value) override;
    uint8_t readStatus() override;
    void writeControl(uint8_t value) override;
    uint8_t data() const { return data_; }

private:
    Recorder& recorder_;
    std::string name_;
    const LineScript* status_;
    uint8_t data_ = 0;
};

// Hands out recording devices, all writing to one recorder. Ports can be made
// to fail to open, and input lines scripted; every open is counted.
class RecordingDevices : public Devices
{
public:
    explicit RecordingDevices(Clock& clock) : recorder_(clock) {}

    std::unique_ptr<SerialPort> openSerial(int com, std::string* error) override;
    std::unique_ptr<ParallelPort> openParallel(int lpt, std::string* error) override;
    std::unique_ptr<LineDriver> openSpeaker(std::string* error) override;
    std::unique_ptr<LineDriver> openSideTone(std::string* error) override;

    Recorder& recorder() { return recorder_; }
    void failSerial(int com) { failing_.insert("COM" + std::to_string(com)); }
    void failParallel(int lpt) { failing_.insert("LPT" + std::to_string(lpt)); }
    void failSpeaker() { failing_.insert("speaker"); }
    void failSideTone() { failing_.insert("sidetone"); }
    void allow(const std::string& name) { failing_.erase(name); }
    // Serial ports that take time to open, and whose line switches take
    // effect only at the end of each write (as USB adapters do).
    void slowSerial(Nanos openDelay, Nanos writeDelay)
    {
        serialOpenDelay_ = openDelay;
        serialWriteDelay_ = writeDelay;
    }
    // Modem status of COMn (modem::Cts ...) over time.
    void scriptSerial(int com, LineScript script) { serialInput_["COM" + std::to_string(com)] = std::move(script); }
    // Status register of LPTn over time.
    void scriptParallel(int lpt, LineScript script) { parallelInput_["LPT" + std::to_string(lpt)] = std::move(script); }
    int opens(const std::string& name) const;
    // The last parallel port opened under that name (its data register).
    RecordingParallelPort* parallel(int lpt) const;
    // The lines of the last serial port opened as COMn (kept after it closes);
    // nullptr before the first open.
    const SerialLines* serialLines(int com) const;

private:
    bool fails(const std::string& name, std::string* error);

    Recorder recorder_;
    std::set<std::string> failing_;
    std::map<std::string, LineScript> serialInput_;
    std::map<std::string, LineScript> parallelInput_;
    std::map<std::string, int> opens_;
    std::map<int, RecordingParallelPort*> parallels_;
    std::map<int, std::shared_ptr<SerialLines>> serialLines_;
    Nanos serialOpenDelay_{};
    Nanos serialWriteDelay_{};
};

} // namespace keyer
