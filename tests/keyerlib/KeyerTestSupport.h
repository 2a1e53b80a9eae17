#pragma once
// A keyer on recording devices and virtual time, and ways to read back what
// it keyed.
#include "keyerlib/Keyer.h"
#include "keyerlib/KeyerApi.h"
#include "keyerlib/Recording.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace keyertest {

using namespace keyer;

// Port types and outputs the tests use.
constexpr int kCom3 = 5;
constexpr int kCom4 = 26;
constexpr int kNoLine = 6;

class KeyerTest : public ::testing::Test
{
protected:
    KeyerTest() { makeKeyer({}); }

    void makeKeyer(KeyerOptions options)
    {
        keyer_.reset();
        keyer_ = std::make_unique<Keyer>(devices_, clock_, options);
    }

    // SendChar's arguments with the usual values: 700 Hz, COM3's DTR line,
    // line output, calibration 7143.
    static CallArgs args(int code, int speed = 20, int portType = kCom3, int mode = 0)
    {
        CallArgs a;
        a.tone = 700;
        a.speed = speed;
        a.code = code;
        a.portType = portType;
        a.outputMode = mode;
        a.calibration = 7143;
        return a;
    }

    int send(const CallArgs& a) { return keyer_->sendChar(a); }
    int send(int code, int speed = 20, int portType = kCom3, int mode = 0)
    {
        return send(args(code, speed, portType, mode));
    }
    // Sends each character of text as one call.
    void sendText(const std::string& text, int speed = 20, int portType = kCom3)
    {
        for (char c : text)
            EXPECT_EQ(send(static_cast<unsigned char>(c), speed, portType), 0) << "character " << c;
    }

    Recorder& rec() { return devices_.recorder(); }
    double nowMs() { return static_cast<double>(clock_.now().count()) / 1e6; }
    // When the next character may start (a character's call returns a little
    // before the silence after it is over).
    double readyMs() { return static_cast<double>(keyer_->readyAt().count()) / 1e6; }

    // The line's on (^) and off (_) stretches in milliseconds, as
    // "^60 _60 ^180": from its first switch-on to its last change.
    std::string marks(const std::string& line)
    {
        std::string out;
        for (const Stretch& s : rec().stretches(line)) {
            if (!out.empty())
                out += ' ';
            char buf[32];
            std::snprintf(buf, sizeof buf, "%c%g", s.on ? '^' : '_', static_cast<double>(s.length.count()) / 1e6);
            out += buf;
        }
        return out;
    }

    // When the line went on, in ms: each key-down.
    std::vector<double> downsMs(const std::string& line)
    {
        std::vector<double> out;
        for (const Transition& t : rec().changes(line))
            if (t.on)
                out.push_back(static_cast<double>(t.time.count()) / 1e6);
        return out;
    }

    // Time of the line's n-th change, in ms.
    double changeMs(const std::string& line, size_t n)
    {
        auto c = rec().changes(line);
        return n < c.size() ? static_cast<double>(c[n].time.count()) / 1e6 : -1.0;
    }

    VirtualClock clock_;
    RecordingDevices devices_{clock_};
    std::unique_ptr<Keyer> keyer_;
};

} // namespace keyertest
