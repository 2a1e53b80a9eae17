#include "sending/WinKey.h"

#include "platform/Convert.h"

namespace sending::winkey {
namespace {

unsigned char byteOf(const QString& text) { return static_cast<unsigned char>(conv::CInt(conv::Val(text)) & 0xFF); }

} // namespace

unsigned char modeByte(const QString& mode, bool reversePaddle)
{
    const QString m = mode.toUpper();
    // Paddle echo on: the keyer reports each character keyed on its paddle,
    // which the rig window passes on to the linked station and the emulated
    // rig port.
    unsigned char b = kPaddleEcho;
    if (m == QLatin1String("IAMBIC A"))
        b |= 0x10;
    else if (m == QLatin1String("ULTIMATIC"))
        b |= 0x20;
    else if (m == QLatin1String("SEMI-AUTOMATIC"))
        b |= 0x30;
    if (reversePaddle)
        b |= 0x08;
    return b;
}

QString paddleEchoText(const QByteArray& received)
{
    QString text;
    for (char c : received) {
        const auto b = static_cast<unsigned char>(c);
        // Status bytes (110xxxxx) and speed-pot bytes (10xxxxxx) are no
        // characters; nor are control codes.
        if (b >= 0x20 && b < 0x7F)
            text.append(QLatin1Char(c));
    }
    return text;
}

unsigned char sideToneByte(const QString& frequencyText, bool paddleOnly)
{
    static const int table[] = {4000, 2000, 1333, 1000, 800, 666, 571, 500, 444, 400};
    const double f = conv::Val(frequencyText);
    unsigned char code = 0;
    for (int i = 0; i < 10; ++i)
        if (f == table[i])
            code = static_cast<unsigned char>(i + 1);
    if (paddleOnly)
        code |= 0x80;
    return code;
}

std::vector<QByteArray> setupFirstGroup(const SetupSettings& s)
{
    std::vector<QByteArray> steps;
    // Three settling waits after the host open.
    steps.insert(steps.end(), 3, QByteArray());
    const double speed = conv::Val(s.speedText);
    steps.push_back(speed > 0 ? bytes({0x02, byteOf(s.speedText)}) : QByteArray());
    steps.push_back(bytes({0x0E, modeByte(s.mode, s.reversePaddle)}));
    steps.push_back(bytes({0x04, byteOf(s.pttLead), byteOf(s.pttTail)}));
    steps.push_back(bytes({0x11, byteOf(s.keyingComp)}));
    const QString pin5 = s.pin5.toUpper();
    steps.push_back(pin5 == QLatin1String("SIDE TONE") ? bytes({0x09, 0x06}) : QByteArray());
    steps.push_back(pin5 == QLatin1String("PTT") ? bytes({0x09, 0x05}) : QByteArray());
    // Two waits before the discard.
    steps.insert(steps.end(), 2, QByteArray());
    return steps;
}

QByteArray pinConfiguration(bool key1, bool sideTone)
{
    const unsigned char output = key1 ? 0x04 : 0x08;
    return bytes({0x09, static_cast<unsigned char>(output | (sideTone ? 0x02 : 0x00))});
}

std::vector<QByteArray> setupSecondGroup(const SetupSettings& s)
{
    std::vector<QByteArray> steps;
    const bool sideTone = s.pin5.toUpper() == QLatin1String("SIDE TONE");
    steps.push_back(sideTone ? bytes({0x01, sideToneByte(s.sideTone, s.paddleOnlySideTone)}) : QByteArray());
    steps.push_back(pinConfiguration(s.rigPort == s.key1Port, s.secondGeneration));
    steps.push_back(bytes({0x05, 0x05, 0x50, 0x00}));
    return steps;
}

} // namespace sending::winkey
