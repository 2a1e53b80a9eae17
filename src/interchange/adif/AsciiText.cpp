#include "interchange/adif/AsciiText.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace adif {

namespace {

struct AsciiSpelling
{
    char16_t from;
    const char* to;
};

// Letters and signs whose decomposition gives no ASCII form of its own, in
// the order of their codes.
constexpr AsciiSpelling kOwnSpellings[] = {
    {0x00A1, "!"},  {0x00A3, "GBP"}, {0x00AB, "\""}, {0x00B7, "."},  {0x00BB, "\""}, {0x00BF, "?"},
    {0x00C6, "AE"}, {0x00D0, "D"},   {0x00D7, "x"},  {0x00D8, "O"},  {0x00DE, "TH"}, {0x00DF, "ss"},
    {0x00E6, "ae"}, {0x00F0, "d"},   {0x00F7, "/"},  {0x00F8, "o"},  {0x00FE, "th"}, {0x0110, "D"},
    {0x0111, "d"},  {0x0126, "H"},   {0x0127, "h"},  {0x0131, "i"},  {0x0138, "k"},  {0x013F, "L"},
    {0x0140, "l"},  {0x0141, "L"},   {0x0142, "l"},  {0x014A, "N"},  {0x014B, "n"},  {0x0152, "OE"},
    {0x0153, "oe"}, {0x0166, "T"},   {0x0167, "t"},  {0x02BC, "'"},  {0x1E9E, "SS"}, {0x2010, "-"},
    {0x2011, "-"},  {0x2012, "-"},   {0x2013, "-"},  {0x2014, "-"},  {0x2015, "-"},  {0x2018, "'"},
    {0x2019, "'"},  {0x201A, "'"},   {0x201B, "'"},  {0x201C, "\""}, {0x201D, "\""}, {0x201E, "\""},
    {0x201F, "\""}, {0x2022, "*"},   {0x2032, "'"},  {0x2033, "\""}, {0x2044, "/"},  {0x20AC, "EUR"}, {0x2212, "-"},
};

static_assert(std::is_sorted(std::begin(kOwnSpellings), std::end(kOwnSpellings),
                             [](const AsciiSpelling& a, const AsciiSpelling& b) { return a.from < b.from; }));

const char* ownSpelling(char16_t c)
{
    const auto* end = std::end(kOwnSpellings);
    const auto* it = std::lower_bound(std::begin(kOwnSpellings), end, c,
                                      [](const AsciiSpelling& s, char16_t code) { return s.from < code; });
    return it != end && it->from == c ? it->to : nullptr;
}

// The Russian, Ukrainian and Belarusian letters А to я (U+0410 to U+044F),
// and the few beyond that block, as they are usually written in Latin
// letters. Й, Ё and Ї reach here decomposed (И, Е and І with their marks).
constexpr const char* kCyrillic[32] = {"A", "B", "V", "G",  "D",  "E", "Zh", "Z", "I", "Y",  "K",  "L",  "M",  "N",  "O",  "P",
                                       "R", "S", "T", "U",  "F",  "Kh", "Ts", "Ch", "Sh", "Shch", "", "Y", "", "E", "Yu", "Ya"};
constexpr AsciiSpelling kCyrillicMore[] = {{0x0404, "Ye"}, {0x0406, "I"}, {0x040E, "U"}, {0x0454, "ye"},
                                           {0x0456, "i"},  {0x045E, "u"}, {0x0490, "G"}, {0x0491, "g"}};

// The Greek letters Α to Ω (U+0391 to U+03A9) in Latin letters; their
// accents come decomposed.
constexpr const char* kGreek[25] = {"A", "V", "G", "D",  "E", "Z", "I", "Th", "I", "K", "L",  "M", "N",
                                    "X", "O", "P", "R", "",  "S", "T", "Y",  "F", "Ch", "Ps", "O"};

bool isUpperLetter(QChar c) { return c.isLetter() && c.isUpper(); }

// The Latin spelling of a Cyrillic or Greek letter, capitalised as the
// letter is (the whole spelling in capitals inside a word of capitals); ""
// for a letter that is not one of them, or is written as nothing.
QString scriptSpelling(QChar c, QChar next, bool& known)
{
    const char16_t u = c.unicode();
    const char* spelling = nullptr;
    bool upper = false;
    if (u >= 0x0410 && u <= 0x042F) {
        spelling = kCyrillic[u - 0x0410];
        upper = true;
    } else if (u >= 0x0430 && u <= 0x044F) {
        spelling = kCyrillic[u - 0x0430];
    } else if (u >= 0x0391 && u <= 0x03A9) {
        spelling = kGreek[u - 0x0391];
        upper = true;
    } else if (u >= 0x03B1 && u <= 0x03C9) {
        spelling = u == 0x03C2 ? "S" : kGreek[u - 0x03B1];
    } else {
        for (const AsciiSpelling& s : kCyrillicMore)
            if (s.from == u)
                spelling = s.to;
        upper = c.isUpper();
    }
    known = spelling != nullptr;
    if (!spelling)
        return {};
    QString out = QString::fromLatin1(spelling);
    if (!upper)
        return out.toLower();
    return isUpperLetter(next) ? out.toUpper() : out;
}

// A spelling of several letters cased as the letter stands among its
// neighbours: "Æ" gives "Ae" before a small letter and "AE" in a word of
// capitals, "ß" gives "SS" between capitals ("GRÜßE" is "GRUSSE").
QString ownSpellingCased(QLatin1String spelling, QChar c, QChar before, QChar after)
{
    QString out = spelling;
    if (out.size() < 2 || !out.front().isLetter())
        return out;
    if (c.isUpper())
        return after.isLetter() && after.isLower() ? out.front() + out.mid(1).toLower() : out;
    const bool capitals = isUpperLetter(before) && (!after.isLetter() || after.isUpper());
    return capitals ? out.toUpper() : out;
}

bool isMark(QChar c)
{
    const QChar::Category k = c.category();
    return k == QChar::Mark_NonSpacing || k == QChar::Mark_SpacingCombining || k == QChar::Mark_Enclosing;
}

// The bare ASCII letter of each Latin letter from U+00C0 to U+017F whose
// compatibility decomposition is that letter and marks alone ("é" gives
// "e"), 0 for the others, found once by the decomposition itself: a text of
// such letters needs no decomposition of its own, and comes out the same.
constexpr char16_t kLatinFirst = 0x00C0;
constexpr char16_t kLatinLast = 0x017F;

const std::array<char, kLatinLast - kLatinFirst + 1>& bareLatinLetters()
{
    static const auto table = [] {
        std::array<char, kLatinLast - kLatinFirst + 1> letters{};
        for (char16_t u = kLatinFirst; u <= kLatinLast; ++u) {
            const QString decomposed = QString(QChar(u)).normalized(QString::NormalizationForm_KD);
            if (decomposed.isEmpty() || !(decomposed.front().isLetter() && decomposed.front().unicode() < 0x80))
                continue;
            bool marksOnly = true;
            for (qsizetype i = 1; i < decomposed.size(); ++i)
                marksOnly = marksOnly && isMark(decomposed.at(i));
            if (marksOnly)
                letters[u - kLatinFirst] = char(decomposed.front().unicode());
        }
        return letters;
    }();
    return table;
}

// The ASCII form of a text of ASCII and the letters above, written without
// a decomposition; false for a text holding any other character.
bool bareLatinForm(QStringView text, QString& out)
{
    const auto& letters = bareLatinLetters();
    out.resize(text.size());
    QChar* to = out.data();
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x80) {
            *to++ = c;
            continue;
        }
        const char letter = u >= kLatinFirst && u <= kLatinLast ? letters[u - kLatinFirst] : 0;
        if (!letter)
            return false;
        *to++ = QChar(char16_t(letter));
    }
    return true;
}

} // namespace

qsizetype bareLatinAscii(QByteArrayView utf8, char* out)
{
    const auto& letters = bareLatinLetters();
    qsizetype n = 0;
    for (qsizetype i = 0; i < utf8.size(); ++i) {
        const uchar lead = uchar(utf8[i]);
        if (lead < 0x80) {
            out[n++] = char(lead);
            continue;
        }
        // U+00C0 to U+017F are the two bytes C3 80 to C5 BF.
        if (lead < 0xC3 || lead > 0xC5 || i + 1 >= utf8.size() || (uchar(utf8[i + 1]) & 0xC0) != 0x80)
            return -1;
        const char16_t u = char16_t(((lead & 0x1F) << 6) | (uchar(utf8[++i]) & 0x3F));
        const char letter = letters[u - kLatinFirst];
        if (!letter)
            return -1;
        out[n++] = letter;
    }
    return n;
}

bool isAscii(QStringView text)
{
    for (const QChar c : text)
        if (c.unicode() >= 0x80)
            return false;
    return true;
}

QString asciiForm(QStringView text)
{
    if (isAscii(text))
        return text.toString();
    if (QString bare; bareLatinForm(text, bare))
        return bare;
    // The compatibility decomposition gives most letters their bare letter
    // and a mark, ligatures and wide forms their letters, a no-break blank
    // a blank.
    const QString decomposed = text.toString().normalized(QString::NormalizationForm_KD);
    QString out;
    out.reserve(decomposed.size());
    bool gap = false; // a character was left out since the last one written
    // The character next to the one at `i` on the side of `step`, passing
    // over the marks a decomposition puts beside letters.
    auto neighbour = [&decomposed](qsizetype i, int step) {
        for (i += step; i >= 0 && i < decomposed.size(); i += step)
            if (!isMark(decomposed.at(i)))
                return decomposed.at(i);
        return QChar();
    };
    for (qsizetype i = 0; i < decomposed.size(); ++i) {
        const QChar c = decomposed.at(i);
        const char16_t u = c.unicode();
        if (u < 0x80) {
            // A blank after a character left out, where one stands already.
            if (!(u == u' ' && gap && (out.isEmpty() || out.endsWith(u' '))))
                out += c;
            gap = false;
            continue;
        }
        if (isMark(c))
            continue;
        if (const char* own = ownSpelling(u)) {
            out += ownSpellingCased(QLatin1String(own), c, neighbour(i, -1), neighbour(i, 1));
            gap = false;
            continue;
        }
        bool known = false;
        QString spelled = scriptSpelling(c, neighbour(i, 1), known);
        // Greek "ου" is written "ou".
        const QChar before = neighbour(i, -1);
        if ((u == 0x03C5 || u == 0x03A5) && (before == QChar(0x03BF) || before == QChar(0x039F)))
            spelled = u == 0x03A5 ? QStringLiteral("U") : QStringLiteral("u");
        if (known) {
            out += spelled;
            gap = spelled.isEmpty() ? gap : false;
            continue;
        }
        gap = true;
    }
    return out;
}

} // namespace adif
