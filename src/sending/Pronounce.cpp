#include "sending/Pronounce.h"

#include <array>

namespace sending {
namespace {

struct Spelling
{
    char character;
    const char* letterWord;
    const char* letterSeparator;
    const char* phoneticWord;
    const char* phoneticSeparator;
};

constexpr std::array<Spelling, 37> kSpellings{{
    {'A', "ay", " ", " alpha", " "},        {'B', "b", " ", " bravo", " "},
    {'C', "see", " ", " charlie", " "},     {'D', "d", " ", " Delta", " "},
    {'E', "e", " ", " echo", " "},          {'F', "f", " ", " foxtrot", " "},
    {'G', "g", " ", " golf", " "},          {'H', "H", " ", " hotel", " "},
    {'I', "eye", " ", " india", " "},       {'J', "j", " ", " juliet", " "},
    {'K', "k", " ", " kilo", " "},          {'L', "l", " ", "Lima", " "},
    {'M', "m", " ", " Mike", " "},          {'N', "n", " ", " November", " "},
    {'O', "o", " ", " Oscar", " "},         {'P', "p", " ", " PAPA", " "},
    {'Q', "q", " ", " quebec", " "},        {'R', "R", " ", " Romeo", " "},
    {'S', "S", " ", " Sierra", " "},        {'T', "tea", " ", " tango", " "},
    {'U', "u", " ", " uniform", " "},       {'V', "v", " ", " victor", " "},
    {'W', "W", " ", " whiskey", " "},       {'X', "x", " ", " x-ray", " "},
    {'Y', "y", " ", " yankee", " "},        {'Z', "z", " ", " zulu", " "},
    {'1', "one", " ", " one", " "},         {'2', "two", " ", " two", " "},
    {'3', "three", " ", " three", " "},     {'4', "four", " ", " four", " "},
    {'5', "five", " ", " five", " "},       {'6', "six", " ", " six", " "},
    {'7', "seven", " ", " seven", " "},     {'8', "Eight", ", ", " Eight", ", "},
    {'9', "nine", ", ", " nine", " "},      {'0', "zero", ", ", " zero", " "},
    {'/', "slash", ", ", " slash", " "},
}};

const Spelling* find(QChar c)
{
    for (const Spelling& s : kSpellings)
        if (c == QLatin1Char(s.character))
            return &s;
    return nullptr;
}

} // namespace

QString pronounce(const QString& text, bool phonetic)
{
    QString out;
    for (QChar c : text.toUpper()) {
        const Spelling* s = find(c);
        if (!s) {
            out += c;
            continue;
        }
        out += QLatin1String(phonetic ? s->phoneticWord : s->letterWord);
        out += QLatin1String(phonetic ? s->phoneticSeparator : s->letterSeparator);
    }
    return out;
}

} // namespace sending
