#pragma once
// The keyer behind SendChar and SetTone: one character code at a time into
// Morse elements on the chosen line and outputs, timed on a monotonic clock,
// and paddle or straight-key input read from modem or status lines.
#include "keyerlib/Devices.h"
#include "keyerlib/Timing.h"

#include <array>
#include <climits>
#include <memory>
#include <string>

namespace keyer {

// The arguments of one SendChar call (see KeyerApi.h).
struct CallArgs
{
    int tone = 0;
    int speed = 0;
    int code = 0;
    int portType = 0;
    int outputMode = 0;
    int calibration = 0; // kept for compatibility; does not drive timing
    int lineSelect = 0;
    int invert = 0;
    int paddlePort = 0;
    int holdFlag = 0;
};

struct KeyerOptions
{
    TimingRules timing;
    // The serial line that keys.
    ModemLine keyLine = ModemLine::Dtr;
    // How often the paddle is read inside an element wait.
    Nanos pollInterval = 1ms;
    // The longest a straight key holds the line in one call.
    Nanos maxHold = 10s;
    // A character's call returns this long before the silence after it ends;
    // the next call starts keying at the end of that silence, so what the
    // caller does between characters does not stretch the letter spaces.
    Nanos earlyReturn = 5ms;

    // QVK_KEYER_LINE, QVK_KEYER_SPACING and QVK_KEYER_FARNSWORTH (KeyerApi.h).
    static KeyerOptions fromEnvironment();
};

class Keyer
{
public:
    Keyer(Devices& devices, Clock& clock, KeyerOptions options = {});
    ~Keyer();
    Keyer(const Keyer&) = delete;
    Keyer& operator=(const Keyer&) = delete;

    // Keys one character code; the result codes of KeyerApi.h.
    int sendChar(const CallArgs& args);
    // Keys one element of lengthUnits 0.5 ms units.
    int setTone(int tone, int lengthUnits, int portType, int outputMode, int lineSelect);

    const KeyerOptions& options() const { return options_; }
    // When the next character may start: the end of the last silence keyed
    // (or now, when that is over).
    Nanos readyAt() const;
    uint8_t lastDataByte() const { return lastDataByte_; }
    // Why the last device failed to open.
    const std::string& lastError() const { return lastError_; }

private:
    // One element as KeyElement takes it.
    struct Element
    {
        int tone;
        Nanos length;
        int portType;
        int mode;
        int lineSelect;
        int invert;
        int paddlePort;
        int holdFlag;
        bool trailing = false; // the silence that ends a character
    };
    enum class LastElement { None, Dah, Dit };

    Element element(const CallArgs& a, int tone, Nanos length, int holdFlag) const;
    void beginCall(int portType, int outputMode);
    int finish(int result) const;

    void keyElement(const Element& e);
    void keyLine(const Element& e, bool down);
    LineDriver* lineDriver(int portType, int invert);
    void waitElement(const Element& e);
    void waitPaddleRelease(const Element& e);
    void pollPaddle(const Element& e, bool& released);

    int straightKey(const CallArgs& a);
    int parallelPaddle(const CallArgs& a, int lpt);
    int serialPaddle(const CallArgs& a);
    void openPaddlePort(int com);
    unsigned readPaddle();
    void readPinStates(ParallelPort& port);
    void takeOppositeOfLast();

    // Opens COMn as the keying port when it is not open yet; invert gives the
    // keying line's resting level.
    LineDriver* keyerLine(int com, int invert);
    ParallelPort* parallel(int lpt);
    LineDriver* lptControl(int lpt);
    LineDriver* speaker();
    LineDriver* sideTone();
    void noteFailure(const std::string& error);

    Devices& devices_;
    Clock& clock_;
    KeyerOptions options_;

    // Keying state kept for the life of the process.
    bool resetFlag_ = true;
    uint8_t lastDataByte_ = 0;
    int keyerCom_ = 0;
    std::shared_ptr<SerialPort> keyerPort_;
    std::unique_ptr<LineDriver> keyerLine_;
    struct Lpt
    {
        std::unique_ptr<ParallelPort> port;
        std::unique_ptr<LineDriver> control;
        bool failed = false;
    };
    std::array<Lpt, 3> lpt_; // 1 and 2
    std::unique_ptr<LineDriver> speaker_;
    bool speakerFailed_ = false;
    std::unique_ptr<LineDriver> sideTone_;
    bool sideToneFailed_ = false;
    int lastPortType_ = INT_MIN;
    int lastOutputMode_ = INT_MIN;
    std::string lastError_;

    // The current call.
    int callResult_ = 0;
    bool lineFailed_ = false;
    bool outputFailed_ = false;
    Nanos cursor_{};            // where the current element's time started
    bool freshTimeline_ = true; // the next element starts the call's time line
    bool carry_ = false;        // a character's trailing silence runs on
    Nanos carryUntil_{};        // ... until then

    // Paddle state kept between calls.
    int paddleCom_ = 0;
    std::unique_ptr<SerialPort> paddlePort_;
    bool paddleFailed_ = false;
    int pollMode_ = 0; // 0 none, 1 parallel paddle, 3 serial paddle
    bool pendingDit_ = false;
    bool pendingDah_ = false;
    bool pressRecorded_ = false;
    LastElement lastElement_ = LastElement::None;
    int ditRun_ = 0;
    int dahRun_ = 0;
    int busyRounds_ = 0;
    unsigned pin12_ = 0; // last (status | 0xDF): 0xDF when the dah contact is closed
    unsigned pin13_ = 0; // last (status | 0xEF): 0xEF when the dit contact is closed
    uint8_t lastLptStatus_ = 0xFF;
};

} // namespace keyer
