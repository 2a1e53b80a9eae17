#include "keyerlib/Keyer.h"

#include "keyerlib/KeyerApi.h"
#include "keyerlib/MorseTable.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace keyer {

namespace {

// The line a port type keys, and which of its writes it makes.
struct PortLine
{
    enum Kind { None, Lpt, Serial } kind = None;
    int number = 0;
    bool keysDown = true;
    bool keysUp = true;
};

PortLine portLine(int portType)
{
    switch (portType) {
    case 1:
    case 2:
        return {PortLine::Lpt, portType, true, true};
    case 301:
    case 302:
        return {PortLine::Lpt, portType - 300, true, false};
    case 401:
    case 402:
        return {PortLine::Lpt, portType - 400, false, true};
    case 3:
    case 4:
    case 5:
        return {PortLine::Serial, portType - 2};
    case 26:
        return {PortLine::Serial, 4};
    case 7:
    case 8:
    case 9:
    case 10:
        return {PortLine::Serial, portType - 2};
    default:
        return {};
    }
}

// The parallel port whose data register the first element clears.
int resetLpt(int portType)
{
    switch (portType) {
    case 1:
    case 301:
    case 401:
        return 1;
    case 2:
    case 302:
    case 402:
        return 2;
    default:
        return 0;
    }
}

bool speedInRange(int wpm)
{
    return wpm >= QVK_KEYER_MIN_WPM && wpm <= QVK_KEYER_MAX_WPM;
}

bool ditClosed(unsigned pin13) { return pin13 == 0xEF; }
bool dahClosed(unsigned pin12) { return pin12 == 0xDF; }

} // namespace

KeyerOptions KeyerOptions::fromEnvironment()
{
    KeyerOptions o;
    auto env = [](const char* name) -> std::string_view {
        const char* v = std::getenv(name);
        return v ? std::string_view(v) : std::string_view();
    };
    if (auto v = env("QVK_KEYER_LINE"); v == "RTS" || v == "rts")
        o.keyLine = ModemLine::Rts;
    if (auto v = env("QVK_KEYER_SPACING"); v == "legacy" || v == "LEGACY")
        o.timing.spacing = Spacing::Legacy;
    if (const char* v = std::getenv("QVK_KEYER_FARNSWORTH"))
        o.timing.farnsworthWpm = std::max(0, std::atoi(v));
    return o;
}

Keyer::Keyer(Devices& devices, Clock& clock, KeyerOptions options)
    : devices_(devices), clock_(clock), options_(options)
{
}

Keyer::~Keyer() = default;

Nanos Keyer::readyAt() const
{
    const Nanos now = clock_.now();
    return carry_ && carryUntil_ > now ? carryUntil_ : now;
}

// ---- the calls ---------------------------------------------------------

Keyer::Element Keyer::element(const CallArgs& a, int tone, Nanos length, int holdFlag) const
{
    return {tone, length, a.portType, a.outputMode, a.lineSelect, a.invert, a.paddlePort, holdFlag};
}

void Keyer::beginCall(int portType, int outputMode)
{
    pollMode_ = 0;
    callResult_ = 0;
    lineFailed_ = false;
    outputFailed_ = false;
    freshTimeline_ = true;
    // A device that failed is tried again once the caller names another one.
    if (portType != lastPortType_) {
        for (Lpt& l : lpt_)
            l.failed = false;
        lastPortType_ = portType;
    }
    if (outputMode != lastOutputMode_) {
        speakerFailed_ = false;
        sideToneFailed_ = false;
        lastOutputMode_ = outputMode;
    }
}

int Keyer::finish(int result) const
{
    if (lineFailed_)
        return QVK_KEYER_ERR_KEYER_PORT;
    if (outputFailed_)
        return QVK_KEYER_ERR_OUTPUT;
    return result;
}

int Keyer::sendChar(const CallArgs& a)
{
    CallScope scope(clock_);
    beginCall(a.portType, a.outputMode);
    const int code = a.code;

    if (code == QVK_CODE_SILENCE) {
        // Argument 2 is a length here, not a speed.
        keyElement(element(a, 0, std::max(0, a.speed) * TimingRules::unit(), a.holdFlag));
        return finish(lastDataByte_);
    }
    if (code == QVK_CODE_STRAIGHT_KEY_LPT1 || code == QVK_CODE_STRAIGHT_KEY_LPT2)
        return 0;

    std::string_view pattern;
    const bool paddle = code >= QVK_CODE_STRAIGHT_KEY_COM && code <= QVK_CODE_PADDLE_COM;
    if (!paddle && code != QVK_CODE_WORD_SPACE && code != QVK_CODE_DIT && code != QVK_CODE_DAH) {
        pattern = morsePattern(code);
        if (pattern.empty())
            return 0;
    }
    // Every code from here on times its elements by the speed.
    if (!speedInRange(a.speed))
        return QVK_KEYER_ERR_SPEED;

    switch (code) {
    case QVK_CODE_STRAIGHT_KEY_COM:
        return finish(straightKey(a));
    case QVK_CODE_PADDLE_LPT1:
        return finish(parallelPaddle(a, 1));
    case QVK_CODE_PADDLE_LPT2:
        return finish(parallelPaddle(a, 2));
    case QVK_CODE_PADDLE_COM:
        return finish(serialPaddle(a));
    default:
        break;
    }

    const ElementLengths len = options_.timing.lengths(a.speed);
    // The silence that ends the character may run on into the next call,
    // unless a data pin follows it (modes 2 to 9).
    auto trailing = [&](Nanos length) {
        Element e = element(a, 0, length, a.holdFlag);
        e.trailing = !(a.outputMode >= 2 && a.outputMode <= 9);
        return e;
    };
    if (code == QVK_CODE_WORD_SPACE) {
        keyElement(trailing(len.wordExtra));
    } else if (code == QVK_CODE_DIT || code == QVK_CODE_DAH) {
        keyElement(element(a, a.tone, code == QVK_CODE_DIT ? len.dit : len.dah, a.holdFlag));
        keyElement(trailing(len.gap));
    } else {
        for (size_t i = 0; i < pattern.size(); ++i) {
            keyElement(element(a, a.tone, pattern[i] == '-' ? len.dah : len.dit, a.holdFlag));
            if (i + 1 == pattern.size())
                keyElement(trailing(len.letterSpace));
            else
                keyElement(element(a, 0, len.gap, a.holdFlag));
        }
    }
    return finish(callResult_);
}

int Keyer::setTone(int tone, int lengthUnits, int portType, int outputMode, int lineSelect)
{
    CallScope scope(clock_);
    beginCall(portType, outputMode);
    keyElement({tone, std::max(0, lengthUnits) * TimingRules::unit(), portType, outputMode, lineSelect, 0, 0, 0});
    return finish(0);
}

// ---- one element ---------------------------------------------------------

void Keyer::keyElement(const Element& e)
{
    const bool sounding = e.tone != 0;
    const bool lineMode = e.mode == 0 || e.mode == 1;
    const int dataLpt = (e.portType == 1 || e.portType == 2) ? e.portType : 0;
    const bool dataStep = dataLpt && (e.mode > 1 || e.lineSelect < 2);

    // Open what the element uses before its time starts: opening a port can
    // take milliseconds that must not shorten the element.
    if (resetFlag_ && resetLpt(e.portType))
        parallel(resetLpt(e.portType));
    if (sounding && e.mode == 1)
        speaker();
    if (sounding && e.mode == 32)
        sideTone();
    if (lineMode)
        lineDriver(e.portType, e.invert);
    if (dataStep)
        parallel(dataLpt);

    // The element starts now. Within a call the elements follow each other on
    // one time line, so the few microseconds the writes take do not add up;
    // a delay longer than kCatchUp pushes the rest of the character back.
    constexpr Nanos kCatchUp = 2ms;
    const Nanos now = clock_.now();
    if (!freshTimeline_) {
        cursor_ = std::max(cursor_, now - kCatchUp);
    } else if (carry_ && now < carryUntil_) {
        // The last character's silence is not over yet: start at its end.
        clock_.waitUntil(carryUntil_);
        cursor_ = carryUntil_;
    } else {
        cursor_ = now;
    }
    freshTimeline_ = false;
    carry_ = false;

    // 1. The first element of the process clears the data register of the
    //    parallel port its port type names; port type 16 asks for that again.
    if (resetFlag_) {
        if (const int n = resetLpt(e.portType)) {
            if (ParallelPort* p = parallel(n))
                p->writeData(0);
            else
                lineFailed_ = true;
        }
        resetFlag_ = false;
    }
    if (e.portType == 16)
        resetFlag_ = true;

    // 2. Key-down of a sounding element.
    if (sounding) {
        if (e.mode == 1) {
            if (LineDriver* s = speaker()) {
                s->setTone(e.tone);
                s->setKey(true);
            }
        } else if (e.mode == 32) {
            if (LineDriver* s = sideTone()) {
                s->setTone(e.tone);
                s->setKey(true);
            }
        }
        if (lineMode && e.lineSelect != 3)
            keyLine(e, true);
    }

    // 3. Data pin set (modes 2 to 9 set bit mode - 2; the others write the
    //    register back unchanged), and the register read back.
    const int bit = e.mode - 2;
    const bool dataBit = bit >= 0 && bit < 8;
    if (dataStep) {
        if (ParallelPort* p = parallel(dataLpt)) {
            uint8_t d = p->readData();
            if (dataBit)
                d = static_cast<uint8_t>(d | (1u << bit));
            p->writeData(d);
            lastDataByte_ = p->readData();
        } else {
            lineFailed_ = true;
        }
    }

    // 4. Hold while the straight key is down.
    if (e.holdFlag == 3)
        waitPaddleRelease(e);

    // 5. The element's time.
    if (e.lineSelect < 2 || e.lineSelect == 3)
        waitElement(e);

    // 6. Data pin clear.
    if (e.mode > 1 && (e.lineSelect == 0 || e.lineSelect == 2) && dataLpt) {
        if (ParallelPort* p = parallel(dataLpt)) {
            uint8_t d = p->readData();
            if (dataBit)
                d = static_cast<uint8_t>(d & ~(1u << bit));
            p->writeData(d);
            lastDataByte_ = p->readData();
        }
    }

    // 7. Tone off.
    if (sounding && e.mode == 1 && speaker_)
        speaker_->setKey(false);
    if (sounding && e.mode == 32 && sideTone_)
        sideTone_->setKey(false);

    // 8. Key-up, at the end of every element in the line modes.
    if (lineMode)
        keyLine(e, false);
}

LineDriver* Keyer::lineDriver(int portType, int invert)
{
    const PortLine pl = portLine(portType);
    if (pl.kind == PortLine::None)
        return nullptr;
    return pl.kind == PortLine::Serial ? keyerLine(pl.number, invert) : lptControl(pl.number);
}

void Keyer::keyLine(const Element& e, bool down)
{
    const PortLine pl = portLine(e.portType);
    if (pl.kind == PortLine::None || (down && !pl.keysDown) || (!down && !pl.keysUp))
        return;
    LineDriver* d = lineDriver(e.portType, e.invert);
    if (!d) {
        lineFailed_ = true;
        return;
    }
    d->setKey(down != (e.invert != 0));
}

void Keyer::waitElement(const Element& e)
{
    // The element's end on the call's time line (keyElement set its start).
    Nanos now;
    const Nanos deadline = cursor_ + e.length;
    Nanos until = deadline;
    if (e.trailing && options_.earlyReturn > Nanos::zero()) {
        until = std::max(cursor_, deadline - options_.earlyReturn);
        carry_ = true;
        carryUntil_ = deadline;
    }
    bool released = false;
    while ((now = clock_.now()) < until) {
        const bool polling = (pollMode_ == 1 && e.paddlePort <= 0) || (pollMode_ == 3 && e.paddlePort > 0);
        if (!polling) {
            clock_.waitUntil(until);
            continue;
        }
        // Polls need no fine timing; the element's end does.
        if (until - now > 2 * options_.pollInterval)
            clock_.sleepUntil(now + options_.pollInterval);
        else
            clock_.waitUntil(until);
        pollPaddle(e, released);
    }
    cursor_ = deadline;

    // After every element: a paddle touched meanwhile is remembered.
    if (!pressRecorded_ && paddlePort_) {
        const unsigned st = readPaddle();
        if (st & modem::Cts)
            pendingDit_ = true;
        if (st & modem::Dsr)
            pendingDah_ = true;
    }
}

void Keyer::waitPaddleRelease(const Element& e)
{
    const Nanos limit = clock_.now() + options_.maxHold;
    for (;;) {
        openPaddlePort(e.paddlePort);
        const unsigned st = readPaddle();
        pendingDah_ = st & modem::Dsr;
        if (!pendingDah_)
            break;
        const Nanos now = clock_.now();
        if (now >= limit)
            break;
        clock_.sleepUntil(now + options_.pollInterval);
    }
    // The element's own length counts from the release.
    cursor_ = clock_.now();
}

void Keyer::pollPaddle(const Element& e, bool& released)
{
    if (pollMode_ == 1 && e.paddlePort <= 0) {
        // Parallel paddle on the status pins of the keying port's LPT.
        const int n = e.portType == 1 ? 1 : e.portType == 2 ? 2 : 0;
        if (n) {
            if (ParallelPort* p = parallel(n))
                lastLptStatus_ = p->readStatus();
        }
        const unsigned dah = lastLptStatus_ | 0xDFu;
        const unsigned dit = lastLptStatus_ | 0xEFu;
        if (!released) {
            if (!ditClosed(dit) && !dahClosed(dah)) {
                released = true;
                pin12_ = dah;
                pin13_ = dit;
            }
        } else if (!ditClosed(dit)) {
            // A dah closed after the release waits for the next dah step.
            pin12_ = dah;
            pin13_ = dit;
        }
        return;
    }
    if (pollMode_ == 3 && e.paddlePort > 0 && !pressRecorded_) {
        // Serial paddle: the opposite paddle pressed during an element.
        if (pendingDah_) {
            const unsigned st = readPaddle();
            if (st & modem::Cts) {
                pressRecorded_ = true;
                if (st & modem::Dsr) {
                    takeOppositeOfLast();
                } else {
                    pendingDit_ = true;
                    pendingDah_ = false;
                }
            }
        }
        if (!pressRecorded_ && pendingDit_) {
            const unsigned st = readPaddle();
            if (st & modem::Dsr) {
                pressRecorded_ = true;
                if (st & modem::Cts) {
                    takeOppositeOfLast();
                } else {
                    pendingDah_ = true;
                    pendingDit_ = false;
                }
            }
        }
    }
}

void Keyer::takeOppositeOfLast()
{
    if (lastElement_ == LastElement::Dah) {
        pendingDit_ = true;
        pendingDah_ = false;
    } else {
        pendingDah_ = true;
        pendingDit_ = false;
    }
}

// ---- paddle and straight key -------------------------------------------------

void Keyer::openPaddlePort(int com)
{
    if (com < 1 || com > 8 || com == paddleCom_)
        return; // another value keeps the port of the previous call
    paddleCom_ = com;
    paddleFailed_ = false;
    paddlePort_.reset();
    std::string error;
    paddlePort_ = devices_.openSerial(com, &error);
    if (!paddlePort_) {
        paddleFailed_ = true;
        noteFailure(error);
        return;
    }
    // The paddle draws its supply from DTR.
    paddlePort_->setLine(ModemLine::Dtr, true);
}

unsigned Keyer::readPaddle()
{
    if (!paddlePort_)
        return 0;
    return paddlePort_->modemStatus().value_or(0);
}

void Keyer::readPinStates(ParallelPort& port)
{
    lastLptStatus_ = port.readStatus();
    pin12_ = lastLptStatus_ | 0xDFu;
    lastLptStatus_ = port.readStatus();
    pin13_ = lastLptStatus_ | 0xEFu;
}

int Keyer::straightKey(const CallArgs& a)
{
    openPaddlePort(a.paddlePort);
    if (paddleFailed_)
        return QVK_KEYER_ERR_PADDLE_PORT;
    pendingDah_ = readPaddle() & modem::Dsr;
    if (!pendingDah_)
        return QVK_KEYER_PADDLE_IDLE;
    callResult_ = QVK_KEYER_PADDLE_KEYED;
    const ElementLengths len = options_.timing.lengths(a.speed);
    // Down for as long as the key is held, and at least one dit.
    keyElement(element(a, a.tone, len.dit, 3));
    keyElement(element(a, 0, TimingRules::unit(), 0));
    return QVK_KEYER_PADDLE_KEYED;
}

int Keyer::parallelPaddle(const CallArgs& a, int lpt)
{
    ParallelPort* port = parallel(lpt);
    if (!port)
        return QVK_KEYER_ERR_PADDLE_PORT;
    readPinStates(*port);
    if (!ditClosed(pin13_) && !dahClosed(pin12_))
        return QVK_KEYER_PADDLE_IDLE;

    callResult_ = QVK_KEYER_PADDLE_KEYED;
    busyRounds_ = 0;
    const ElementLengths len = options_.timing.lengths(a.speed);
    for (int rounds = 0; rounds < 30; ++rounds) {
        if (++busyRounds_ > 10 || paddleFailed_) {
            busyRounds_ = 0;
            return paddleFailed_ ? QVK_KEYER_ERR_PADDLE_PORT : QVK_KEYER_PADDLE_IDLE;
        }
        bool skipDit = false;
        bool skipDahCheck = false;
        if (!ditClosed(pin13_)) {
            readPinStates(*port);
            if (!ditClosed(pin13_)) {
                skipDit = true;
                if (dahClosed(pin12_))
                    skipDahCheck = true; // straight to the dah
                else
                    busyRounds_ = 0;
            }
        }
        if (!skipDit) {
            pollMode_ = 1;
            keyElement(element(a, a.tone, len.dit, a.holdFlag));
            keyElement(element(a, 0, len.gap, a.holdFlag));
            pin13_ = 0;
        }
        if (!skipDahCheck && !dahClosed(pin12_)) {
            readPinStates(*port);
            if (!dahClosed(pin12_))
                continue;
        }
        pollMode_ = 1;
        keyElement(element(a, a.tone, len.dah, a.holdFlag));
        keyElement(element(a, 0, len.gap, a.holdFlag));
        pin12_ = 0;
    }
    return callResult_;
}

int Keyer::serialPaddle(const CallArgs& a)
{
    openPaddlePort(a.paddlePort);
    if (paddleFailed_)
        return QVK_KEYER_ERR_PADDLE_PORT;
    unsigned st = readPaddle();
    if (st & modem::Cts)
        pendingDit_ = true;
    if (st & modem::Dsr)
        pendingDah_ = true;
    if (!pendingDit_ && !pendingDah_)
        return QVK_KEYER_PADDLE_IDLE;

    callResult_ = QVK_KEYER_PADDLE_KEYED;
    ditRun_ = 0;
    dahRun_ = 0;
    busyRounds_ = 0;
    bool keyed = false;
    const ElementLengths len = options_.timing.lengths(a.speed);
    // The call keys while the operator keys: it ends once the paddle has been
    // left alone for ten rounds, or after sixteen equal elements in a row.
    for (;;) {
        if (ditRun_ > 15 || dahRun_ > 15)
            break;
        if (++busyRounds_ >= 10 || paddleFailed_) {
            busyRounds_ = 0;
            break;
        }
        st = readPaddle();
        if (busyRounds_ > 1 || (st & modem::Cts)) {
            st = readPaddle();
            if (st & modem::Cts)
                pendingDit_ = true;
            if (st & modem::Dsr)
                pendingDah_ = true;
        }
        if (pendingDit_ && pendingDah_) {
            // A squeeze: the opposite of the last element.
            if (lastElement_ == LastElement::Dah)
                pendingDah_ = false;
            else
                pendingDit_ = false;
        }
        if (pendingDah_) {
            ++dahRun_;
            ditRun_ = 0;
            lastElement_ = LastElement::Dah;
            busyRounds_ = 0;
            pollMode_ = 3;
            keyElement(element(a, a.tone, len.dah, a.holdFlag));
            pendingDah_ = false;
            keyElement(element(a, 0, len.gap, a.holdFlag));
            pressRecorded_ = false;
            keyed = true;
        }
        if (pendingDit_) {
            ++ditRun_;
            dahRun_ = 0;
            lastElement_ = LastElement::Dit;
            busyRounds_ = 0;
            pollMode_ = 3;
            keyElement(element(a, a.tone, len.dit, a.holdFlag));
            pendingDit_ = false;
            keyElement(element(a, 0, len.gap, a.holdFlag));
            pressRecorded_ = false;
            keyed = true;
        }
    }
    // Like the straight key, report that the operator keyed.
    return keyed ? QVK_KEYER_PADDLE_KEYED : QVK_KEYER_PADDLE_IDLE;
}

// ---- devices -------------------------------------------------------------------

void Keyer::noteFailure(const std::string& error)
{
    if (error.empty() || error == lastError_)
        return;
    lastError_ = error;
    // The library shows no window; the reason goes to the log for the operator.
    std::fprintf(stderr, "qvk32: %s\n", error.c_str());
}

LineDriver* Keyer::keyerLine(int com, int invert)
{
    // A port name that failed is not tried again until another one is used.
    if (com != keyerCom_) {
        keyerLine_.reset();
        keyerPort_.reset();
        keyerCom_ = com;
        std::string error;
        keyerPort_ = devices_.openSerial(com, &error);
        if (!keyerPort_) {
            noteFailure(error);
            return nullptr;
        }
        // The open raised both lines: the keying line would hold the key down
        // until the first element ends, and the other line (often wired to
        // PTT) for the life of the process. Both go to key-up at once; an
        // inverted keying line rests high.
        const bool idle = invert != 0;
        const ModemLine other = options_.keyLine == ModemLine::Dtr ? ModemLine::Rts : ModemLine::Dtr;
        keyerPort_->setLine(other, false);
        auto driver = std::make_unique<SerialLineDriver>(keyerPort_, options_.keyLine);
        if (keyerPort_->setLine(options_.keyLine, idle))
            keyerLine_ = std::make_unique<ChangeOnlyLine>(std::move(driver), idle);
        else
            keyerLine_ = std::make_unique<ChangeOnlyLine>(std::move(driver));
    }
    return keyerLine_.get();
}

ParallelPort* Keyer::parallel(int lpt)
{
    Lpt& l = lpt_[static_cast<size_t>(lpt)];
    if (!l.port && !l.failed) {
        std::string error;
        l.port = devices_.openParallel(lpt, &error);
        l.failed = !l.port;
        if (l.failed)
            noteFailure(error);
    }
    return l.port.get();
}

LineDriver* Keyer::lptControl(int lpt)
{
    ParallelPort* p = parallel(lpt);
    if (!p)
        return nullptr;
    Lpt& l = lpt_[static_cast<size_t>(lpt)];
    if (!l.control)
        l.control = std::make_unique<ChangeOnlyLine>(std::make_unique<ParallelControlDriver>(*p));
    return l.control.get();
}

LineDriver* Keyer::speaker()
{
    if (!speaker_ && !speakerFailed_) {
        std::string error;
        speaker_ = devices_.openSpeaker(&error);
        speakerFailed_ = !speaker_;
        if (speakerFailed_)
            noteFailure(error);
    }
    if (!speaker_)
        outputFailed_ = true;
    return speaker_.get();
}

LineDriver* Keyer::sideTone()
{
    if (!sideTone_ && !sideToneFailed_) {
        std::string error;
        sideTone_ = devices_.openSideTone(&error);
        sideToneFailed_ = !sideTone_;
        if (sideToneFailed_)
            noteFailure(error);
    }
    if (!sideTone_)
        outputFailed_ = true;
    return sideTone_.get();
}

} // namespace keyer
