// A keying library for tests that stands for the parallel ports: it keeps
// one data byte per port (LPT1, LPT2) and answers the port-bit calls
// (character code 255) as the real library does on hardware, writing
// nothing anywhere. Every call is logged so that tests can read what was
// asked, in order.
#include <cstdint>
#include <cstring>

extern "C" {

struct QvkPortCall
{
    int16_t tone, speed, code, portType, outputMode, calibration, lineSelect, invert, paddlePort, holdFlag;
};

__attribute__((visibility("default"))) uint8_t qvkRecorderData[3] = {0, 0, 0};
__attribute__((visibility("default"))) QvkPortCall qvkRecorderCalls[256];
__attribute__((visibility("default"))) int qvkRecorderCount = 0;

__attribute__((visibility("default"))) void qvkRecorderReset()
{
    std::memset(qvkRecorderData, 0, sizeof qvkRecorderData);
    qvkRecorderCount = 0;
}

__attribute__((visibility("default"))) int16_t SendChar(int16_t tone, int16_t speed, int16_t code, int16_t portType,
                                                         int16_t outputMode, int16_t calibration, int16_t lineSelect,
                                                         int16_t invert, int16_t paddlePort, int16_t holdFlag, int32_t)
{
    if (qvkRecorderCount < 256)
        qvkRecorderCalls[qvkRecorderCount++] = {tone,       speed,      code,   portType,   outputMode,
                                                calibration, lineSelect, invert, paddlePort, holdFlag};
    if (code != 255 || (portType != 1 && portType != 2))
        return 0;
    uint8_t& d = qvkRecorderData[portType];
    const int bit = outputMode - 2;
    const bool dataBit = bit >= 0 && bit < 8;
    if (outputMode > 1 || lineSelect < 2) {
        if (dataBit)
            d = static_cast<uint8_t>(d | (1u << bit));
    }
    // Select 0 (pulse) and 2 clear the pin again; 1 leaves it set.
    if (outputMode > 1 && (lineSelect == 0 || lineSelect == 2) && dataBit)
        d = static_cast<uint8_t>(d & ~(1u << bit));
    return d;
}

__attribute__((visibility("default"))) int16_t SetTone(int16_t, int16_t, int16_t, int16_t, int16_t) { return 0; }
}
