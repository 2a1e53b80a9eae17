#pragma once
// Small rules of the rig window's life: how its position file RigF.pos is
// read and written, the AF gain taken from the system volume, and the names
// and number forms of the rig set-up files (*.SSU).
#include <QString>
#include <QStringList>
#include <optional>

namespace rigwindow {

// No rig is set up: the rig's name is empty or "NONE" in any letter case.
bool noRigNamed(const QString& rigName);
// What the dark display says while no rig is set up.
inline const QString NoRigNotice = QStringLiteral("No rig set up");
// Its tool tip: where one is chosen.
inline const QString NoRigTip = QStringLiteral("No rig is set up: choose one in Setup > Port Settings");

// A single field of a RigF.pos line: leading blanks skipped, ended by the
// first comma or the end of the line.
QString posField(const QString& line);

// The AF gain slider's value for a left-channel volume of 0 to 65535: the
// volume divided by 257, rounded down (0 to 32767 give 0 to 127; louder
// volumes give 128 to 255), at most `max`.
int afGainFromVolume(int leftVolume, int max);

// The file name a typed set-up name gives: ".SSU" is appended unless the
// name holds the capitals "SSU" anywhere. Nothing for an empty name and for
// a name holding a folder separator (a set-up is a file of the program
// folder).
std::optional<QString> setupFileName(const QString& typed);

// A number of a set-up file: the program's number text with one blank
// after it (" 65280 ", "-3 ", " .5 ").
QString setupNumber(double value);
// A single-precision slider value in that form (seven significant digits).
QString setupSingle(double value);

// A set-up line is "on" when it holds "TRUE" in any letter case.
bool setupLineOn(const QString& line);

} // namespace rigwindow
