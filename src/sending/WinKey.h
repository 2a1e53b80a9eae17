#pragma once
// The WinKey keyer's host-mode commands as this program sends them, and the
// set-up sequence built from the WinKey settings of the port set-up. The
// WinKey is an outside keyer on a serial port (1200 baud, 8N1) that keys the
// transmitter itself: everything but these command bytes is text to key.
#include <QByteArray>
#include <QString>
#include <vector>

namespace sending::winkey {

inline QByteArray bytes(std::initializer_list<unsigned char> list)
{
    QByteArray out;
    for (unsigned char b : list)
        out.append(static_cast<char>(b));
    return out;
}

inline QByteArray hostOpen() { return bytes({0x00, 0x02}); }
inline QByteArray hostClose() { return bytes({0x00, 0x03}); }
inline QByteArray keyDown() { return bytes({0x0B, 0x01}); }
inline QByteArray keyUp() { return bytes({0x0B, 0x00}); }
inline QByteArray statusRequest() { return bytes({0x15}); }
inline QByteArray clearBuffer() { return bytes({0x0A}); }
// Speed from a speed tag.
inline QByteArray tagSpeed(int wpm) { return bytes({0x1C, static_cast<unsigned char>(wpm & 0xFF)}); }

// The mode byte of the 0x0E command: Iambic B 0x00, Iambic A 0x10,
// Ultimatic 0x20, semi-automatic 0x30; 0x08 more with Reverse Paddle; always
// with paddle echo (0x40).
inline constexpr unsigned char kPaddleEcho = 0x40;
unsigned char modeByte(const QString& mode, bool reversePaddle);
// The characters among the bytes a WinKey sent: what was keyed on its paddle
// (echoed after each letter), without the status and speed-pot bytes.
QString paddleEchoText(const QByteArray& received);
// The side-tone byte of the 0x01 command: frequency code 1 to 10 for 4000,
// 2000, 1333, 1000, 800, 666, 571, 500, 444, 400 Hz (0 for any other), 0x80
// more for paddle-only side tone.
unsigned char sideToneByte(const QString& frequencyText, bool paddleOnly);

// The pin-configuration command (0x09) that puts the keying on key output 1
// (the rig on the KEY1 port: 0x04) or on key output 2 (0x08), with 0x02 more
// for the side tone (0x06, 0x0A).
QByteArray pinConfiguration(bool key1, bool sideTone);

struct SetupSettings
{
    QString speedText;      // the main window's speed box
    QString mode;           // KYMODX=
    bool reversePaddle = false;
    QString pttLead, pttTail; // 10 ms units
    QString keyingComp;     // ms
    QString pin5;           // "SIDE TONE" or "PTT"
    QString sideTone;       // Hz
    bool paddleOnlySideTone = false;
    bool secondGeneration = false; // SIDETONE2=
    int key1Port = 0;       // WINKEY1=
    int rigPort = 0;        // the rig window's active port number
};

// The set-up after the host-open command, one entry per step, each step
// preceded by a 0.01 s wait; an empty entry writes nothing. The input
// waiting after the first group is read and discarded before the second.
std::vector<QByteArray> setupFirstGroup(const SetupSettings& s);
std::vector<QByteArray> setupSecondGroup(const SetupSettings& s);

} // namespace sending::winkey
