#pragma once
// The International Morse code patterns (ITU-R M.1677) of the character codes
// the keying call sends: letters, figures, the punctuation ' , - . / ? and
// "[" for the double hyphen -...-. Every other code has no pattern.
#include <string_view>

namespace keyer {

// The pattern of a character code as dots and dashes (".-" for A), or an
// empty view when the code sends nothing (lower-case letters included).
std::string_view morsePattern(int code);

} // namespace keyer
