// The real device drivers, as far as a machine without keying hardware can
// show them: pseudo-terminals for serial ports, a plain file in place of the
// PC speaker's event device, and failing opens.
#include "KeyerTestSupport.h"
#include "keyerlib/SideTone.h"
#include "keyerlib/SystemDevices.h"

#include <cmath>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <linux/input.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>
#include <vector>

namespace keyertest {
namespace {

// Sets an environment variable for one test.
class ScopedEnv
{
public:
    ScopedEnv(const char* name, const std::string& value) : name_(name)
    {
        if (const char* old = std::getenv(name))
            old_ = old;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv()
    {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

std::string tempFile(const char* stem)
{
    std::string path = ::testing::TempDir() + stem + std::to_string(getpid());
    std::ofstream(path).close();
    return path;
}

class SystemKeyerTest : public ::testing::Test
{
protected:
    int send(int code, int portType, int mode, int speed = 40)
    {
        CallArgs a;
        a.tone = 700;
        a.speed = speed;
        a.code = code;
        a.portType = portType;
        a.outputMode = mode;
        return keyer_.sendChar(a);
    }
    VirtualClock clock_;
    SystemDevices devices_;
    Keyer keyer_{devices_, clock_};
};

TEST(SystemDevices, ComAndLptNamesMapToDevices)
{
    EXPECT_EQ(SystemDevices::serialPath(1), "/dev/ttyS0");
    EXPECT_EQ(SystemDevices::parallelPath(2), "/dev/parport1");
    ScopedEnv e("QVK_COM4", "/dev/ttyUSB0");
    EXPECT_EQ(SystemDevices::serialPath(4), "/dev/ttyUSB0");
}

TEST_F(SystemKeyerTest, SerialKeyerPortThatDoesNotExistReturnsAnErrorCode)
{
    ScopedEnv e("QVK_COM4", "/nonexistent/ttyQVK");
    EXPECT_EQ(send('E', kCom4, 0), QVK_KEYER_ERR_KEYER_PORT);
    EXPECT_NE(keyer_.lastError().find("/nonexistent/ttyQVK"), std::string::npos);
    EXPECT_EQ(send('E', kCom4, 0), QVK_KEYER_ERR_KEYER_PORT);
}

TEST_F(SystemKeyerTest, AFileIsNoSerialPort)
{
    const std::string path = tempFile("notatty");
    std::string error;
    EXPECT_EQ(TermiosSerialPort::open(path, &error), nullptr);
    EXPECT_NE(error.find("not a serial port"), std::string::npos);
    unlink(path.c_str());
}

TEST_F(SystemKeyerTest, PseudoTerminalOpensAsKeyerPort)
{
    int master = -1;
    int slave = -1;
    char name[256] = {};
    ASSERT_EQ(openpty(&master, &slave, name, nullptr, nullptr), 0);
    close(slave);
    ScopedEnv e("QVK_COM1", name);
    // A pseudo-terminal has no modem lines; switching them fails quietly and
    // the port stays usable.
    EXPECT_EQ(send('E', 3, 0), 0);
    EXPECT_EQ(send('E', 3, 0), 0);
    auto port = TermiosSerialPort::open(name, nullptr);
    // Opened exclusively by the keyer (root may still open it).
    if (getuid() != 0) {
        EXPECT_EQ(port, nullptr);
    }
    close(master);
}

TEST(SystemDevices, SerialPortOpensWithoutHangUpOnClose)
{
    // Closing a port with HUPCL set drops both lines: that keys an inverted
    // keying line, and toggles the other one. The open switches it off.
    termios tio{};
    cfmakeraw(&tio);
    tio.c_cflag |= HUPCL | CREAD | CLOCAL;
    cfsetspeed(&tio, B9600);
    int master = -1;
    int slave = -1;
    char name[256] = {};
    ASSERT_EQ(openpty(&master, &slave, name, &tio, nullptr), 0);
    termios before{};
    ASSERT_EQ(tcgetattr(master, &before), 0);
    ASSERT_TRUE(before.c_cflag & HUPCL);

    std::string error;
    auto port = TermiosSerialPort::open(name, &error);
    ASSERT_NE(port, nullptr) << error;
    // A pseudo-terminal's settings are its terminal side's, read through
    // either end.
    termios after{};
    ASSERT_EQ(tcgetattr(master, &after), 0);
    EXPECT_FALSE(after.c_cflag & HUPCL);
    // Speed and framing are left alone.
    EXPECT_EQ(cfgetospeed(&after), cfgetospeed(&before));
    EXPECT_EQ(after.c_cflag & CSIZE, before.c_cflag & CSIZE);
    port.reset();
    close(slave);
    close(master);
}

TEST_F(SystemKeyerTest, ParallelPortThatDoesNotExistReturnsAnErrorCode)
{
    ScopedEnv e("QVK_LPT1", "/nonexistent/parportQVK");
    EXPECT_EQ(send('E', 1, 0), QVK_KEYER_ERR_KEYER_PORT);
}

TEST(SystemDevices, AFileIsNoParallelPort)
{
    const std::string path = tempFile("notappdev");
    std::string error;
    EXPECT_EQ(PpdevParallelPort::open(path, &error), nullptr);
    EXPECT_NE(error.find("cannot claim"), std::string::npos);
    unlink(path.c_str());
}

std::vector<input_event> readEvents(const std::string& path)
{
    std::vector<input_event> out;
    const int fd = open(path.c_str(), O_RDONLY);
    input_event ev{};
    while (read(fd, &ev, sizeof ev) == static_cast<ssize_t>(sizeof ev))
        out.push_back(ev);
    close(fd);
    return out;
}

TEST_F(SystemKeyerTest, SpeakerSendsToneEventsToItsEventDevice)
{
    const std::string path = tempFile("pcspkr");
    ScopedEnv e("QVK_PCSPKR", path);
    EXPECT_EQ(findSpeakerDevice(), path);
    EXPECT_EQ(send('I', kNoLine, 1), 0);
    std::vector<int> tones;
    for (const input_event& ev : readEvents(path)) {
        if (ev.type == EV_SND) {
            EXPECT_EQ(ev.code, SND_TONE);
            tones.push_back(ev.value);
        }
    }
    EXPECT_EQ(tones, (std::vector<int>{700, 0, 700, 0}));
    unlink(path.c_str());
}

TEST(SystemDevices, SpeakerIsSilentForTonesItCannotSound)
{
    const std::string path = tempFile("pcspkr_low");
    {
        auto s = PcSpeaker::open(path, nullptr);
        ASSERT_NE(s, nullptr);
        s->setTone(15);
        s->setKey(true);
        s->setKey(false);
    }
    for (const input_event& ev : readEvents(path)) {
        if (ev.type == EV_SND) {
            EXPECT_EQ(ev.value, 0);
        }
    }
    unlink(path.c_str());
}

TEST_F(SystemKeyerTest, MissingSpeakerReturnsAnErrorCode)
{
    ScopedEnv e("QVK_PCSPKR", "/nonexistent/pcspkr");
    EXPECT_EQ(send('E', kNoLine, 1), QVK_KEYER_ERR_OUTPUT);
}

TEST_F(SystemKeyerTest, MissingSoundOutputReturnsAnErrorCode)
{
    ScopedEnv e("QVK_SIDETONE_PCM", "qvk_no_such_pcm");
    EXPECT_EQ(send('E', kNoLine, 32), QVK_KEYER_ERR_OUTPUT);
}

TEST(SideTone, PlaysOnTheNullSoundDevice)
{
    std::string error;
    auto tone = AlsaSideTone::open("null", &error);
    if (!tone)
        GTEST_SKIP() << "ALSA has no null device here: " << error;
    tone->setTone(700);
    tone->setKey(true);
    tone->setKey(false);
    tone.reset(); // stops its thread
}

TEST(SideTone, SynthRampsUpToASineAndBackToSilence)
{
    constexpr int rate = 48000;
    SideToneSynth synth(rate, 4.0, 0.5);
    synth.setTone(1000);
    std::vector<int16_t> buf(rate / 10); // 100 ms
    synth.render(buf.data(), buf.size());
    EXPECT_EQ(*std::max_element(buf.begin(), buf.end()), 0); // key up: silence

    synth.setKey(true);
    synth.render(buf.data(), buf.size());
    EXPECT_EQ(buf[0], 0); // from the zero crossing
    // Ramped: the first millisecond stays well below full level.
    for (int i = 0; i < rate / 1000; ++i)
        EXPECT_LT(std::abs(buf[static_cast<size_t>(i)]), 32767 / 2 / 3);
    // After the ramp: full level, 100 cycles in 100 ms.
    int16_t peak = 0;
    int crossings = 0;
    for (size_t i = rate / 100; i < buf.size(); ++i) {
        peak = std::max(peak, buf[i]);
        if (buf[i - 1] < 0 && buf[i] >= 0)
            ++crossings;
    }
    EXPECT_NEAR(peak, 32767 / 2, 20);
    EXPECT_NEAR(crossings, 90, 1);

    synth.setKey(false);
    synth.render(buf.data(), buf.size());
    for (size_t i = rate / 200; i < buf.size(); ++i)
        EXPECT_EQ(buf[i], 0) << i;
    EXPECT_EQ(synth.gain(), 0.0);
}

} // namespace
} // namespace keyertest
