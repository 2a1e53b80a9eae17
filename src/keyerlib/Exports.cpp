// The exports of libqvk32.so. One keyer per process, on the real devices and
// the real clock; calls are serialised, and nothing escapes as an exception.
#include "keyerlib/KeyerApi.h"

#include "keyerlib/Keyer.h"
#include "keyerlib/SystemDevices.h"

#include <mutex>

namespace {

std::mutex& callLock()
{
    static std::mutex m;
    return m;
}

keyer::Keyer& processKeyer()
{
    static keyer::SystemDevices devices;
    static keyer::SteadyClock clock;
    static keyer::Keyer k(devices, clock, keyer::KeyerOptions::fromEnvironment());
    return k;
}

} // namespace

extern "C" {

QVK_KEYER_EXPORT int16_t SendChar(int16_t tone, int16_t speed, int16_t code, int16_t portType, int16_t outputMode,
                                  int16_t calibration, int16_t lineSelect, int16_t invert, int16_t paddlePort,
                                  int16_t holdFlag, int32_t /*reserved*/)
{
    try {
        std::lock_guard<std::mutex> lock(callLock());
        keyer::CallArgs a;
        a.tone = tone;
        a.speed = speed;
        a.code = code;
        a.portType = portType;
        a.outputMode = outputMode;
        a.calibration = calibration;
        a.lineSelect = lineSelect;
        a.invert = invert;
        a.paddlePort = paddlePort;
        a.holdFlag = holdFlag;
        return static_cast<int16_t>(processKeyer().sendChar(a));
    } catch (...) {
        return QVK_KEYER_ERR_INTERNAL;
    }
}

QVK_KEYER_EXPORT int16_t SetTone(int16_t tone, int16_t length, int16_t portType, int16_t outputMode,
                                 int16_t lineSelect)
{
    try {
        std::lock_guard<std::mutex> lock(callLock());
        return static_cast<int16_t>(processKeyer().setTone(tone, length, portType, outputMode, lineSelect));
    } catch (...) {
        return QVK_KEYER_ERR_INTERNAL;
    }
}

} // extern "C"
