#include "decoder/WinKeyRules.h"

#include "platform/Convert.h"

#include <algorithm>
#include <cmath>

namespace quenodel::winkey {

namespace {

QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values)
        out.append(static_cast<char>(v));
    return out;
}

// A number text as one byte, rounded; nothing outside 0 to 255.
std::optional<int> oneByte(const QString& text)
{
    const double v = conv::Val(text);
    if (!(v > -0.5 && v < 255.5))
        return std::nullopt;
    return conv::CInt(v);
}

// A PTT time in steps of 10 ms.
int pttSteps(const QString& text)
{
    if (!conv::IsNumeric(text))
        return 0;
    const double v = conv::Val(text);
    return v < 0 ? 0 : v > 250 ? 250 : conv::CInt(v);
}

} // namespace

QByteArray echoTest() { return bytes({0x13, 0x13, 0x13, 0x00, 0x04, 0x41}); }

QByteArray hostOpen() { return bytes({0x00, 0x02}); }

QByteArray loadDefaults()
{
    // Mode 02, 25 wpm, side tone 05, weight 50, lead-in and tail 0, minimum
    // 5 wpm, range 20, first extension 0, key compensation 0, Farnsworth 18,
    // paddle set-point 50, ratio 50, pin configuration 06, pot range FF.
    return bytes({0x07, 0x00, 0x0B, 0x0F, 0x02, 0x19, 0x05, 0x32, 0x00, 0x00, 0x05, 0x14, 0x00, 0x00, 0x12, 0x32,
                  0x32, 0x06, 0xFF, 0x07, 0x15});
}

QByteArray keyImmediate(bool down) { return bytes({0x0B, down ? 0x01 : 0x00}); }

std::optional<QByteArray> speedCommand(const QString& speed)
{
    const auto nn = oneByte(speed);
    if (!nn)
        return std::nullopt;
    return bytes({0x02, *nn});
}

std::vector<QByteArray> setupMessages(const Setup& s)
{
    std::vector<QByteArray> out;
    out.push_back(bytes({0x09, 0x00}));
    if (const auto speed = speedCommand(s.speed))
        out.push_back(*speed);
    out.push_back(bytes({0x0E, 0x00}));
    out.push_back(bytes({0x04, pttSteps(s.pttLead), pttSteps(s.pttTail)}));
    out.push_back(bytes({0x11, 0x00}));
    const double rig = conv::Val(s.rigPort);
    if (rig == s.key1Port)
        out.push_back(bytes({0x1D, 0x00}));
    if (rig == s.key2Port)
        out.push_back(bytes({0x1D, 0x01}));
    out.push_back(bytes({0x05, 0x05, 0x32, 0x00}));
    return out;
}

void takeStatus(const QByteArray& bytes, bool& xoff)
{
    for (const char c : bytes) {
        const int k = static_cast<unsigned char>(c);
        if ((k & 0xC1) == 0xC1)
            xoff = true;
        else if ((k & 0xC1) == 0xC0)
            xoff = false;
    }
}

} // namespace quenodel::winkey

namespace quenodel {

int16_t libraryPortCode(const QString& keyerPort, int16_t tuneBase)
{
    static const std::pair<const char*, int16_t> codes[] = {{"COM1", 3}, {"COM2", 4}, {"COM3", 5}, {"COM4", 26},
                                                            {"COM5", 7}, {"COM6", 8}, {"COM7", 9}, {"COM8", 10}};
    for (const auto& [text, code] : codes)
        if (keyerPort == QLatin1String(text))
            return code;
    if (keyerPort == QLatin1String("LPT1"))
        return static_cast<int16_t>(tuneBase + 1);
    if (keyerPort == QLatin1String("LPT2"))
        return static_cast<int16_t>(tuneBase + 2);
    return 0;
}

} // namespace quenodel
