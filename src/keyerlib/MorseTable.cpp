/*
 * Finds the pattern for a character code by a linear search of a fixed table. The views returned
 * point at string literals, so they stay valid for the life of the program.
 */
#include "keyerlib/MorseTable.h"

#include <array>

namespace keyer {

namespace {

struct Entry
{
    char code;
    std::string_view pattern;
};

// The size must match the list: an extra entry does not compile without raising 43, and a missing
// one leaves an entry with code 0 and an empty pattern.
constexpr std::array<Entry, 43> kTable{{
    {'A', ".-"},     {'B', "-..."},   {'C', "-.-."},   {'D', "-.."},    {'E', "."},
    {'F', "..-."},   {'G', "--."},    {'H', "...."},   {'I', ".."},     {'J', ".---"},
    {'K', "-.-"},    {'L', ".-.."},   {'M', "--"},     {'N', "-."},     {'O', "---"},
    {'P', ".--."},   {'Q', "--.-"},   {'R', ".-."},    {'S', "..."},    {'T', "-"},
    {'U', "..-"},    {'V', "...-"},   {'W', ".--"},    {'X', "-..-"},   {'Y', "-.--"},
    {'Z', "--.."},
    {'0', "-----"},  {'1', ".----"},  {'2', "..---"},  {'3', "...--"},  {'4', "....-"},
    {'5', "....."},  {'6', "-...."},  {'7', "--..."},  {'8', "---.."},  {'9', "----."},
    {'\'', ".----."}, {',', "--..--"}, {'-', "-....-"}, {'.', ".-.-.-"}, {'/', "-..-."},
    {'?', "..--.."},
    // The double hyphen (BT) travels as "[".
    {'[', "-...-"},
}};

} // namespace

std::string_view morsePattern(int code)
{
    for (const Entry& e : kTable)
        if (static_cast<unsigned char>(e.code) == code)
            return e.pattern;
    return {};
}

} // namespace keyer
