#pragma once
// The decoder's Morse code table and the look-up of one received character:
// its dots and dashes as a whole entry, or else as two entries run together.
#include <QString>
#include <array>
#include <optional>

namespace quenodel {

// 61 entries; 0 to 58 hold the patterns and characters, 59 and 60 stay empty
// and never match.
struct MorseTable
{
    std::array<QString, 61> MorseCodes;
    std::array<QString, 61> MorseChars;
};

// The table filled (what the main window's MakeChar builds).
MorseTable makeMorseTable();
// The text an entry's stored character is shown as: prosigns by their names
// ("=" is "<BT>"), every other character as itself.
QString shownText(const QString& stored);

struct DecodedChar
{
    QString text;
    bool pair = false; // two characters run together (always grey)
};

// The whole pattern's first entry in table order; else the first split,
// counted from the left, whose halves are both entries (for each half its
// last entry in table order counts), tried for at most 20 split points;
// nothing when neither is found.
std::optional<DecodedChar> decodeElements(const MorseTable& table, const QString& elements);

} // namespace quenodel
