#pragma once
// What the keyer port sends back: the last bytes are kept for the senders,
// and the WinKey status bytes say whether the keyer is still sending.
#include <QString>
#include <cstdint>

namespace keyerstatus {

// The busy flag after the status bytes of `bytes` (one character a byte),
// taken in order: 0xC4 reports busy; any other byte of 190 or more reports
// the keyer free; lower bytes leave the flag as it was.
int16_t scan(const QString& bytes, int16_t busy);

// The kept input once it has reached 255 characters loses its first 255.
QString trimmed(const QString& input);

} // namespace keyerstatus
