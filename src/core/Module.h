#pragma once
// Helper routines that nearly every window calls.
#include "platform/sound/Audio.h"
#include "ui/Form.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <cstdint>
#include <functional>

namespace Module {

// True when the window is loaded and visible; never loads it.
bool IsFormVisible(const ui::Form* form);
template <class T> bool IsFormVisible()
{
    const T* f = ui::ifLoaded<T>();
    return f != nullptr && IsFormVisible(f);
}

// True while the Tab key is held down.
bool TabKeyDown();
// True when a sound output device exists.
bool HasSoundCard();
// True when a network interface other than loopback is up with an address.
bool IsOnline();

// Opens a web address in the default browser, "http://" put in front when it
// does not start with "http". Tests replace the opener.
bool OpenURL(const QString& address);
void setUrlOpener(std::function<bool(const QString&)> opener);

// Opens one of the program's own help pages (an HTML file in the program
// folder, name matched without regard to case) in the desktop's viewer
// through start (xdg-open with the page's full path). False, after the
// message "Could not open " + page, when the page is missing or the viewer
// did not start.
using ProgramStarter = std::function<qint64(const QString& program, const QStringList& arguments)>;
bool OpenHelpPage(const QString& page, const ProgramStarter& start);

// Hex text to bytes. The text itself is rewritten (trimmed, a single digit
// padded, blanks removed); pairs are taken from the end, so "0102" gives the
// bytes 02 01; invalid hex gives an empty result.
QByteArray HexToBytes(QString& hex);

// Writes a compacted copy of the database beside it ("tmp" + name) and
// renames it over the original. Errors are raised to the caller; the original
// stays untouched when the compaction fails.
void CompactDB(const QString& path, const QString& password);

} // namespace Module

namespace Module1 {

// Flag -1 puts the window on the always-on-top level; any other value takes it
// off. Place and size stay.
void SetTopMost(QWidget* window, int16_t flag);

// Loads a WAV file into sound-buffer slot 1 to 6 and sets its playback rate.
// On failure shows "Error accessing sound card" and the slot keeps what it
// had; without any sound device the operator is told that once in a run
// (TellNoSoundDevice) and the later loads say nothing. Any other slot
// number makes nothing.
platform::SoundBuffer* LoadSoundBuffer(const QString& wavFile, int slot, int frequencyHz);
// The one message of a run without a sound device, naming what will not
// work; shown the first time only (NoSoundDeviceTold).
void TellNoSoundDevice();
extern const char* const NoSoundDeviceText;
platform::SoundBuffer* SoundBufferSlot(int slot);
void ClearSoundBuffers();

// A pause that keeps the events running; skipped near midnight.
void WaitSeconds(double seconds);

QString BinToHex(const QString& bits);
QString ByteToBin(uint8_t value);
// Error 6 (overflow) when the value does not fit 32 bits.
int32_t HexToDec(const QString& hex);

// The handshake file of the automatic ADIF import: true when it exists,
// otherwise it is created (exclusively) and false returned.
bool CheckBusy();

// True when a process of exactly that program name runs.
bool IsProcessRunning(const QString& programName);

} // namespace Module1

namespace Module5 {
// True (non-zero) when the serial port "COMn" exists on this machine.
int32_t PortExists(int16_t port);
// The device that stands for "COMn", as the serial port layer maps it.
QString SerialDeviceFor(int port);
void SetSerialDevice(int port, const QString& device);
} // namespace Module5
