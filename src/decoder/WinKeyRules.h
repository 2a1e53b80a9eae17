#pragma once
// The bytes the decoder's keyer writes: WinKey host-mode messages (the
// initialisation, the speed command, key down and up) and the port codes of
// the keying library, as plain functions over plain values.
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace quenodel::winkey {

// Three null commands, then the echo test with "A", which the WinKey echoes.
QByteArray echoTest();
// Host open: the WinKey answers with its version byte.
QByteArray hostOpen();
// Get speed pot, set WK2 mode, load the fifteen defaults, get speed pot,
// request status.
QByteArray loadDefaults();
// Key Immediate: key down (0B 01) or up (0B 00).
QByteArray keyImmediate(bool down);

// A speed text as the set-speed command 02 nn; nothing when the number does
// not fit one byte.
std::optional<QByteArray> speedCommand(const QString& speed);

// What the initialisation's set-up messages are made of, each filled by the
// keyer from its boxes and the program's port values.
struct Setup
{
    QString speed;      // CWspeed1
    QString pttLead;    // steps of 10 ms, 0 to 250
    QString pttTail;
    QString rigPort;    // RigForm.Rport
    int16_t key1Port = 0;
    int16_t key2Port = 0;
};
// The messages after the waits, in order: pin configuration 00, speed, mode
// register 00, PTT lead and tail (a time that is no number counts as 0, one
// beyond 250 as 250), key compensation 0, the outputs KEY1 / KEY2 that carry
// the rig's port, and the speed pot's range 5 to 55. A speed that fits no
// byte leaves its message out.
std::vector<QByteArray> setupMessages(const Setup& s);

// Scans received bytes for status bytes: C1 set (buffer two-thirds full)
// sets `xoff`, a plain C0 clears it; echoes and pot bytes change nothing.
void takeStatus(const QByteArray& bytes, bool& xoff);

} // namespace quenodel::winkey

namespace quenodel {

// The keying library's port code for a keyer port text (exact, case counts):
// COM1 3, COM2 4, COM3 5, COM4 26, COM5 to COM8 7 to 10, LPT1 and LPT2 the
// tune base plus 1 or 2, anything else 0 (no line).
int16_t libraryPortCode(const QString& keyerPort, int16_t tuneBase);

} // namespace quenodel
