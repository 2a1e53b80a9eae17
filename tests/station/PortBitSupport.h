#pragma once
// The recording keying library of the port-bit tests: the program's port-bit
// calls go to it, and the tests read the data byte it keeps per parallel
// port and the calls it was asked, in order.
#include "platform/comms/KeyerLibrary.h"
#include "station/AntContF.h"

#include <QString>
#include <cstdint>
#include <dlfcn.h>
#include <memory>

namespace porttest {

struct Call
{
    int16_t tone, speed, code, portType, outputMode, calibration, lineSelect, invert, paddlePort, holdFlag;
};

class Recorder
{
public:
    Recorder() : lib_(std::make_unique<platform::KeyerLibrary>(QStringLiteral(QVK_PORT_RECORDER)))
    {
        lib_->load();
        handle_ = dlopen(QVK_PORT_RECORDER, RTLD_NOW);
        data_ = static_cast<uint8_t*>(dlsym(handle_, "qvkRecorderData"));
        calls_ = static_cast<Call*>(dlsym(handle_, "qvkRecorderCalls"));
        count_ = static_cast<int*>(dlsym(handle_, "qvkRecorderCount"));
        reinterpret_cast<void (*)()>(dlsym(handle_, "qvkRecorderReset"))();
        PortBitKeyer = lib_.get();
    }
    ~Recorder()
    {
        PortBitKeyer = nullptr;
        if (handle_)
            dlclose(handle_);
    }
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    uint8_t& byte(int lpt) { return data_[lpt]; }
    int count() const { return *count_; }
    const Call& call(int i) const { return calls_[i]; }
    void clearCalls() { *count_ = 0; }

private:
    std::unique_ptr<platform::KeyerLibrary> lib_;
    void* handle_ = nullptr;
    uint8_t* data_ = nullptr;
    Call* calls_ = nullptr;
    int* count_ = nullptr;
};

} // namespace porttest
