#pragma once
// The DDE rig service that programs written for another rig-control program
// use: service "HRD_RADIO_000", topic "HRD_CAT". Its items and commands as
// plain functions; the main window fills them from the rig window and acts
// on the results.
//
// Items (request, and advise for the first two):
//   HRD_HERTZ  the dial frequency in hertz, 8 digits with leading zeros,
//              truncated to 10 Hz ("07025500" for a box of 7025.5)
//   HRD_MODE   USB, LSB, CW, AM or FSK
//   HRD_RADIO  the rig window's caption, upper-cased and trimmed
// Execute commands: "MODE" and "FREQ", each followed by one separator and
// its value; one command text may hold both. Poke: item "POKE".
#include <QString>
#include <optional>

namespace hrd {

inline const QString kService = QStringLiteral("HRD_RADIO_000");
inline const QString kTopic = QStringLiteral("HRD_CAT");

// The hertz item for a frequency box text in kHz; nothing below 1000 kHz,
// at or above 99,000 kHz, or for a text that gives no 8 digits.
std::optional<QString> hertzReply(const QString& khzText);
// The mode item for the mode label's caption; nothing for other modes (FM).
std::optional<QString> modeReply(const QString& modeCaption);
QString radioReply(const QString& rigCaption);

// Which item an item name asks for, by containment after upper-casing.
enum class Item { None, Radio, Hertz, Mode };
Item itemOf(const QString& itemName);

enum class Mode { Upper, Lower, Cw, Fm, Am, Rtty };
struct Execute
{
    std::optional<Mode> mode;  // a MODE word, normalised by containment
    std::optional<QString> khz; // a checked FREQ value as the box's text ("14000.00")
};
// Reads an execute text. A MODE word that names none of the modes, and a
// FREQ value that is not 4 to 11 digits, are left out.
Execute parseExecute(const QString& text);

} // namespace hrd
