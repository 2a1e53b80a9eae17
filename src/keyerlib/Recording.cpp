/*
 * Output writes from the drivers and ports here land in one Recorder in call order, each stamped
 * with the clock's time, and changes() and stretches() derive a line's history from that list.
 * Inputs run the other way: a port asks its LineScript for the bits at the recorder's current
 * time. The devices object owns the recorder and the scripts that its ports refer to, so it must
 * outlive them.
 */
#include "keyerlib/Recording.h"

namespace keyer {

void Recorder::record(const std::string& line, bool on, int value)
{
    writes_.push_back({clock_.now(), line, on, value});
}

std::vector<Transition> Recorder::changes(const std::string& line) const
{
    std::vector<Transition> out;
    bool state = false;
    bool known = false;
    for (const Transition& t : writes_) {
        if (t.line != line)
            continue;
        // The first write counts as a change even when it is off: off, on, on, off gives off, on,
        // off.
        if (!known || t.on != state)
            out.push_back(t);
        state = t.on;
        known = true;
    }
    return out;
}

std::vector<Stretch> Recorder::stretches(const std::string& line) const
{
    std::vector<Transition> c = changes(line);
    // Start at the first switch-on.
    size_t first = 0;
    while (first < c.size() && !c[first].on)
        ++first;
    std::vector<Stretch> out;
    // The last change has no end to measure, so it only closes the stretch before it. Off at 0, on
    // at 10 ms and off at 70 ms give one stretch, on for 60 ms.
    for (size_t i = first; i + 1 < c.size(); ++i)
        out.push_back({c[i].on, c[i + 1].time - c[i].time});
    return out;
}

unsigned LineScript::at(Nanos t) const
{
    unsigned bits = 0;
    // The last match in list order wins, so steps must be added in time order.
    for (const Step& s : steps_)
        if (s.at <= t)
            bits = s.bits;
    return bits;
}

void RecordingDriver::setKey(bool down)
{
    recorder_.record(name_, down, down ? hz_ : 0);
}

bool RecordingSerialPort::setLine(ModemLine line, bool on)
{
    // The delay comes first, so the record carries the time the write ends.
    recorder_.delay(writeDelay_);
    recorder_.record(name_ + (line == ModemLine::Dtr ? ".DTR" : ".RTS"), on);
    (line == ModemLine::Dtr ? lines_->dtr : lines_->rts) = on;
    return true;
}

std::optional<unsigned> RecordingSerialPort::modemStatus()
{
    ++statusReads_;
    return input_ ? input_->at(recorder_.now()) : 0u;
}

void RecordingParallelPort::writeData(uint8_t value)
{
    // The register write is recorded even when nothing changes, the pins only when they flip: 0x01
    // to 0x03 records DATA with 3, then D1 on.
    recorder_.record(name_ + ".DATA", value != 0, value);
    for (int bit = 0; bit < 8; ++bit) {
        const bool was = data_ & (1u << bit);
        const bool is = value & (1u << bit);
        if (was != is)
            recorder_.record(name_ + ".D" + std::to_string(bit), is);
    }
    data_ = value;
}

uint8_t RecordingParallelPort::readStatus()
{
    // Open contacts read as ones (the status pins are pulled up).
    return status_ ? static_cast<uint8_t>(status_->at(recorder_.now())) : 0xFF;
}

void RecordingParallelPort::writeControl(uint8_t value)
{
    recorder_.record(name_ + ".C0", value & 1, value);
}

bool RecordingDevices::fails(const std::string& name, std::string* error)
{
    // Failed attempts count as opens too.
    ++opens_[name];
    if (!failing_.count(name))
        return false;
    if (error)
        *error = "cannot open " + name;
    return true;
}

int RecordingDevices::opens(const std::string& name) const
{
    auto it = opens_.find(name);
    return it == opens_.end() ? 0 : it->second;
}

RecordingParallelPort* RecordingDevices::parallel(int lpt) const
{
    auto it = parallels_.find(lpt);
    return it == parallels_.end() ? nullptr : it->second;
}

const SerialLines* RecordingDevices::serialLines(int com) const
{
    auto it = serialLines_.find(com);
    return it == serialLines_.end() ? nullptr : it->second.get();
}

std::unique_ptr<SerialPort> RecordingDevices::openSerial(int com, std::string* error)
{
    const std::string name = "COM" + std::to_string(com);
    recorder_.delay(serialOpenDelay_);
    if (fails(name, error))
        return nullptr;
    // The port keeps a pointer to the script found now; a script first added for this name after
    // the open does not reach it.
    auto it = serialInput_.find(name);
    auto lines = std::make_shared<SerialLines>();
    serialLines_[com] = lines;
    return std::make_unique<RecordingSerialPort>(recorder_, name, it == serialInput_.end() ? nullptr : &it->second,
                                                 serialWriteDelay_, std::move(lines));
}

std::unique_ptr<ParallelPort> RecordingDevices::openParallel(int lpt, std::string* error)
{
    const std::string name = "LPT" + std::to_string(lpt);
    if (fails(name, error))
        return nullptr;
    auto it = parallelInput_.find(name);
    auto port = std::make_unique<RecordingParallelPort>(recorder_, name, it == parallelInput_.end() ? nullptr : &it->second);
    // Not owned: the pointer is valid only while the caller keeps the port.
    parallels_[lpt] = port.get();
    return port;
}

std::unique_ptr<LineDriver> RecordingDevices::openSpeaker(std::string* error)
{
    if (fails("speaker", error))
        return nullptr;
    return std::make_unique<RecordingDriver>(recorder_, "speaker");
}

std::unique_ptr<LineDriver> RecordingDevices::openSideTone(std::string* error)
{
    if (fails("sidetone", error))
        return nullptr;
    return std::make_unique<RecordingDriver>(recorder_, "sidetone");
}

} // namespace keyer
