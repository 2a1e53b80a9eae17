#pragma once
// The rules behind the antenna control window: the rotator command made from
// the operator's template, the bearings it accepts, which beverage antenna a
// bearing switches, and the bit strings the antenna lamps are lit from.
#include <QByteArray>
#include <QString>
#include <array>
#include <optional>
#include <vector>

namespace antennactl {

// The word in the operator's template that the bearing replaces.
inline const QString Placeholder = QStringLiteral("<BEARING>");

// The text of the bearing box is accepted when it is not empty and its
// leading number (0 when it has none) lies from 0 to 360.
bool bearingAccepted(const QString& text);

struct Command
{
    QByteArray bytes; // one byte per character, no terminator
    QString error;    // set when the template has no placeholder (nothing to send)
};

// The rotator command: the bearing cut at its first ".", trimmed and padded
// to three characters with "0" in front; with `hex` the hexadecimal digits
// of its value turned into bytes as SoundMeter::HexToBytes does for the rig
// type (the KENWOOD family gets the digits as text); then the first
// placeholder of the template replaced by it, at most 255 characters of the
// template kept after it.
Command FormatIt(const QString& templ, const QString& bearing, bool hex, const QString& rigType);

// The antennas 1 to 4 whose range (from, to; an empty box counts as 0, both
// ends inside, no wrap through north) holds the bearing, in the order they
// are switched: the last one stays selected.
std::vector<int> antennasFor(const std::array<QString, 4>& from, const std::array<QString, 4>& to, double bearing);

// The binary digits of a hexadecimal text, no leading zeros ("0" for 0 and
// for an empty text); an empty result for a text with any other character.
QString HexToBin(const QString& hex);

// A port byte as eight binary digits, D7 first.
QString bitsOfByte(int byte);

// The four antenna lamps from a bit string (character 6 lamp 1 ... 3 lamp 4).
std::array<bool, 4> lampsOf(const QString& bits);

} // namespace antennactl
