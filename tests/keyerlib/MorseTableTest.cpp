// The Morse table against ITU-R M.1677-1 (International Morse code), part I,
// for every character the keying call sends.
#include "KeyerTestSupport.h"
#include "keyerlib/MorseTable.h"

#include <map>

namespace keyertest {
namespace {

// Transcribed from the Recommendation's tables: letters, figures and the
// punctuation marks the keyer sends; "[" carries the double hyphen.
const std::map<char, std::string> kItu = {
    {'A', ".-"},     {'B', "-..."},   {'C', "-.-."},   {'D', "-.."},    {'E', "."},      {'F', "..-."},
    {'G', "--."},    {'H', "...."},   {'I', ".."},     {'J', ".---"},   {'K', "-.-"},    {'L', ".-.."},
    {'M', "--"},     {'N', "-."},     {'O', "---"},    {'P', ".--."},   {'Q', "--.-"},   {'R', ".-."},
    {'S', "..."},    {'T', "-"},      {'U', "..-"},    {'V', "...-"},   {'W', ".--"},    {'X', "-..-"},
    {'Y', "-.--"},   {'Z', "--.."},
    {'1', ".----"},  {'2', "..---"},  {'3', "...--"},  {'4', "....-"},  {'5', "....."},
    {'6', "-...."},  {'7', "--..."},  {'8', "---.."},  {'9', "----."},  {'0', "-----"},
    {'.', ".-.-.-"}, // full stop
    {',', "--..--"}, // comma
    {'?', "..--.."}, // question mark
    {'\'', ".----."}, // apostrophe
    {'-', "-....-"}, // hyphen
    {'/', "-..-."},  // fraction bar
    {'[', "-...-"},  // double hyphen (BT)
};

TEST(MorseTable, EveryCharacterSentMatchesTheRecommendation)
{
    for (const auto& [c, pattern] : kItu)
        EXPECT_EQ(morsePattern(static_cast<unsigned char>(c)), pattern) << "character " << c;
}

TEST(MorseTable, NothingElseHasAPattern)
{
    for (int code = 0; code < 256; ++code) {
        if (kItu.count(static_cast<char>(code)))
            continue;
        EXPECT_TRUE(morsePattern(code).empty()) << "code " << code;
    }
    // Lower case is not sent: callers send upper case.
    EXPECT_TRUE(morsePattern('a').empty());
    EXPECT_TRUE(morsePattern('z').empty());
    EXPECT_TRUE(morsePattern(-1).empty());
    EXPECT_TRUE(morsePattern(1000).empty());
}

// Each pattern goes out as those marks: dits of one unit, dahs of three.
TEST_F(KeyerTest, EveryCharacterKeysItsPattern)
{
    for (const auto& [c, pattern] : kItu) {
        rec().clear();
        ASSERT_EQ(send(static_cast<unsigned char>(c), 40), 0);
        std::string expected;
        for (size_t i = 0; i < pattern.size(); ++i) {
            if (i)
                expected += " _30 ";
            expected += pattern[i] == '.' ? "^30" : "^90";
        }
        EXPECT_EQ(marks("COM3.DTR"), expected) << "character " << c;
    }
}

TEST_F(KeyerTest, LowerCaseAndUnknownCodesKeyNothing)
{
    for (int code : {97, 122, 13, 0, 58, 61, 64, 252, 300, -5}) {
        EXPECT_EQ(send(code), 0) << code;
    }
    EXPECT_TRUE(rec().writes().empty());
    EXPECT_EQ(nowMs(), 0.0);
}

} // namespace
} // namespace keyertest
