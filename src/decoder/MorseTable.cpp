#include "decoder/MorseTable.h"

namespace quenodel {

namespace {

constexpr const char* kPatterns[59] = {
    ".-",     "-...",   "-.-.",   "-..",    ".",      "..-.",   "--.",     "....",   "..",     ".---",
    "-.-",    ".-..",   "--",     "-.",     "---",    ".--.",   "--.-",    ".-.",    "...",    "-",
    "..-",    "...-",   ".--",    "-..-",   "-.--",   "--..",   ".----",   "..---",  "...--",  "....-",
    ".....",  "-....",  "--...",  "---..",  "----.",  "-----",  "-...-",   ".-.-",   ".-...",  ".-.-.",
    "...-.-", "-.--.",  "..-.-",  "....--", "...-.",  ".-..-.", "...-..-", "-.--.",  "-.--.-", "--..--",
    ".-.-.-", "-..-.",  "---...", "-.-.-.", "..--..", "..--.-", ".--.-.",  "-.-.--", "-....-"};

constexpr const char* kStored = "ABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890=~<>%+&{}\\$(),./:;?_@!-";

} // namespace

MorseTable makeMorseTable()
{
    MorseTable t;
    for (int i = 0; i < 59; ++i) {
        t.MorseCodes[static_cast<size_t>(i)] = QString::fromLatin1(kPatterns[i]);
        t.MorseChars[static_cast<size_t>(i)] = QString(QChar::fromLatin1(kStored[i]));
    }
    return t;
}

QString shownText(const QString& stored)
{
    static const char marks[] = "=~<>%+&{}";
    static const char* const names[] = {"<BT>", "<AA>", "<AS>", "<AR>", "<SK>", "<KN>", "<INT>", "<HM>", "<VE>"};
    if (stored.size() == 1)
        for (int i = 0; i < 9; ++i)
            if (stored[0] == QChar::fromLatin1(marks[i]))
                return QString::fromLatin1(names[i]);
    return stored;
}

std::optional<DecodedChar> decodeElements(const MorseTable& table, const QString& elements)
{
    QString head;
    QString tail;
    for (int attempt = 0; attempt < 20; ++attempt) {
        bool headFound = false;
        bool tailFound = false;
        QString headText;
        QString tailText;
        for (int i = 0; i < 60; ++i) {
            const QString& code = table.MorseCodes[static_cast<size_t>(i)];
            if (code.isEmpty())
                continue;
            if (!head.isEmpty() && head == code) {
                headText = shownText(table.MorseChars[static_cast<size_t>(i)]);
                headFound = true;
            }
            if (!tail.isEmpty() && tail == code) {
                tailText = shownText(table.MorseChars[static_cast<size_t>(i)]);
                tailFound = true;
            }
            if (elements == code)
                return DecodedChar{shownText(table.MorseChars[static_cast<size_t>(i)]), false};
        }
        if (headFound && tailFound)
            return DecodedChar{headText + tailText, true};
        if (head.size() >= elements.size())
            return std::nullopt;
        head = elements.left(head.size() + 1);
        tail = elements.mid(head.size());
    }
    return std::nullopt;
}

} // namespace quenodel
