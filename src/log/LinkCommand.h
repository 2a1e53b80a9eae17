#pragma once
// The execute commands that outside programs send to the main window to set
// the rig's mode and frequency: a text holding "MODE" followed by one
// separator and a mode name, and/or "FREQ" followed by one separator and a
// frequency in Hz ("MODE USB", "mode=usb", "FREQ 14025000").
#include <QString>
#include <optional>

namespace linkcmd {

enum class RigMode { Upper, Lower, Cw, Fm, Am, Rtty };

struct Command
{
    std::optional<RigMode> mode;
    // The frequency in kHz with three decimals, ready for the rig window's
    // frequency box ("14025.000").
    std::optional<QString> freqKHz;
};

// Reads both words from the text. A mode must be one of USB, LSB, CW, CW R,
// FM, AM, RTTY, FSK exactly; a frequency must be a whole number of Hz made
// of 4 to 11 digits and not 0. Anything else is ignored.
Command parse(const QString& text);

} // namespace linkcmd
