#pragma once
// Rules of the decoder window's copy panel: which keyer a rig slot sends
// through, text files loaded into the copy box, and the copy box saved.
#include <QString>
#include <array>

namespace quenodel {

// The keyer port of the rig slot `rport` (its number's whole part): the
// number from the fourth character of the slot's keyer port name ("COM5" 5,
// "COM10" 10), 9 when that gives none or the slot has no entry; and whether
// the device chosen for that port reads "WINKEY".
struct KeyerRoute
{
    int port = 9;
    bool winKey = false;
};
KeyerRoute keyerRoute(const QString& rport, const std::array<QString, 21>& keyerPorts,
                      const std::array<QString, 9>& comPorts);

// What the keyer keys through for the rig slot `rport`, as the operator
// reads it: "Winkey on COM5", "COM5", "LPT1", or "none" (no keyer port
// chosen for the slot, or NONE).
QString keyerOutputName(const QString& rport, const std::array<QString, 21>& keyerPorts,
                        const std::array<QString, 9>& comPorts);

// A file name the browser loads: it holds "txt" or "TXT".
bool isTextFileName(const QString& name);
// The folder and the file name joined by one "/".
QString joinFolder(const QString& folder, const QString& name);

// Reads up to `limit` lines of a text file, each upper-cased, without
// carriage returns and ended by a line break, for the end of the copy box.
struct LoadedLines
{
    enum Result { Whole, Cut, Failed } result = Whole;
    QString text;
    QString error;   // the failure's description
};
LoadedLines loadTextLines(const QString& path, int limit);

// What is wrong with a typed save name: a dot, or nothing usable (empty, or a
// folder part, which would write outside the program's folder).
enum class SaveNameProblem { None, Dot, Empty };
SaveNameProblem saveNameProblem(const QString& name);
// The file written for the copy box's text: its lines ended by CR LF, and
// CR LF after the whole.
QByteArray savedCopyText(const QString& copyBox);

} // namespace quenodel
