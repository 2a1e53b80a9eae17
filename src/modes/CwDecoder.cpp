#include "modes/CwDecoder.h"

#include "modes/ModesState.h"
#include "platform/Convert.h"
#include "platform/sound/CwTone.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace cw {

namespace {

// The table's characters in index order; the nine placeholders (entries 36
// to 44) print as the prosign names below.
const QString MorseTableChars = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890=~<>%+&{}\\$(),./:;?_@!-");
const char* const MorseTableCodes[59] = {
    ".-",     "-...",   "-.-.",   "-..",    ".",       "..-.",   "--.",    "....",   "..",     ".---",
    "-.-",    ".-..",   "--",     "-.",     "---",     ".--.",   "--.-",   ".-.",    "...",    "-",
    "..-",    "...-",   ".--",    "-..-",   "-.--",    "--..",   ".----",  "..---",  "...--",  "....-",
    ".....",  "-....",  "--...",  "---..",  "----.",   "-----",  "-...-",  ".-.-",   ".-...",  ".-.-.",
    "...-.-", "-.--.",  "..-.-",  "....--", "...-.",   ".-..-.", "...-..-", "-.--.",  "-.--.-", "--..--",
    ".-.-.-", "-..-.",  "---...", "-.-.-.", "..--..",  "..--.-", ".--.-.", "-.-.--", "-....-",
};
const char* const ProsignNames[9] = {"<BT>", "<AA>", "<AS>", "<AR>", "<SK>", "<KN>", "<INT>", "<HM>", "<VE>"};
constexpr int FirstProsign = 36;
constexpr int TableEntries = 60; // the searches look at entries 0 to 59

// Whole-number rounding as the program assigns a number to a whole value:
// halves to the even neighbour.
double roundEven(double v) { return std::nearbyint(v); }

QString trimmedNumber(double v) { return conv::Str(v).trimmed(); }

void append(Host& host, const QString& text, uint32_t colour)
{
    host.insertText(static_cast<int>(host.text().size()), text, colour);
}

// Keeps the box within its cap before a print that the table's own trim does
// not cover: characters 2 to 51 go, as in that trim.
void makeRoom(Host& host)
{
    if (host.text().size() > TextCap)
        host.removeText(1, 50);
}

int findCode(const QString& code, bool lastMatch)
{
    int found = -1;
    for (int i = 0; i < TableEntries; ++i)
        if (MorseCodes[static_cast<size_t>(i)] == code) {
            found = i;
            if (!lastMatch)
                break;
        }
    return found;
}

// The speed as the timing goes by, in the decoder's values and its label
// (which stays while the speed is locked).
void showSpeed(Host& host)
{
    DitLen = SpecTiming.dotMs();
    DahAvg = 3 * DitLen;
    DahLen = DahAvg;
    if (host.speedLocked())
        return;
    host.setSpeedText(trimmedNumber(roundEven(SpecTiming.wpm())));
}

void keyDown(double ms)
{
    ToneOn = 1;
    SpaceStart = ms;
    KeyDownTime = ms;
    CharEnded = 0;
    SpecTiming.keyDown(ms);
    // The strip shows the tone's height over the noise floor (dB).
    ToneLevel = std::clamp(SpecTone->levelDb() - SpecTone->noiseDb(), 2.0, 33.0);
    StripLevel = static_cast<int16_t>(roundEven(ToneLevel));
    if (PeakHold && HeldPeakBin == 0)
        HeldPeakBin = static_cast<int16_t>(std::max(1.0, std::nearbyint(SpecTone->frequency())));
}

void keyUp(Host& host, double ms)
{
    ToneOn = 0;
    SpecTiming.keyUp(ms);
    LastMark = SpecTiming.lastMarkMs();
    host.setMarkText(trimmedNumber(roundEven(LastMark)));
    // A spike is no mark: the space goes on from where it began.
    SpaceStart = SpecTiming.edgeMs();
    StripLevel = 1;
    showSpeed(host);
}

// The character and word ends that are due at `ms`, during a space.
void settle(Host& host, double ms)
{
    if (ToneOn)
        return;
    // A held first word comes as several characters at once.
    for (QString elements = SpecTiming.characterAt(ms); !elements.isEmpty(); elements = SpecTiming.characterAt(ms)) {
        // A word space that a speed-up after it showed: the word ends first.
        if (SpecTiming.wordEndsBefore())
            wordStep(host, std::numeric_limits<double>::infinity());
        CodeBuffer = elements;
        CharEnded = 1;
        DECode(host);
    }
    if (!SpecTiming.pending() && SpecTiming.spaceReached(ms, 2))
        wordStep(host, ms);
}

// Deletes the character at a position counted back from the end of the box
// text (read afresh); a position outside the text is passed over.
void deleteSeparator(Host& host, int back)
{
    const int position = static_cast<int>(host.text().size()) - back;
    if (position >= 0 && position < host.text().size())
        host.removeText(position, 1);
}

void correct(Host& host, const QString& wrong, const QString& right)
{
    const qsizetype inWord = Word0.indexOf(wrong);
    if (inWord < 0)
        return;
    Word0.replace(inWord, wrong.size(), right);
    const qsizetype inBox = host.text().indexOf(wrong);
    if (inBox < 0)
        return;
    host.removeText(static_cast<int>(inBox), static_cast<int>(wrong.size()));
    host.insertText(static_cast<int>(inBox), right, Grey);
}

} // namespace

void MakeChar()
{
    for (int i = 0; i < 59; ++i) {
        MorseChars[static_cast<size_t>(i)] = MorseTableChars.mid(i, 1);
        MorseCodes[static_cast<size_t>(i)] = QString::fromLatin1(MorseTableCodes[i]);
    }
}

QString printedAs(int index)
{
    if (index >= FirstProsign && index < FirstProsign + 9)
        return QString::fromLatin1(ProsignNames[index - FirstProsign]);
    if (index < 0 || index >= static_cast<int>(MorseChars.size()))
        return {};
    return MorseChars[static_cast<size_t>(index)];
}

bool isDictWord(const QString& word)
{
    return DictLine.contains(u',' + word + u',', Qt::CaseSensitive);
}

void start() { SpecTone.reset(); }

void decodeBlock(Host& host, const int16_t* samples, size_t count, int sampleRate)
{
    if (!SpecTone || SpecTone->sampleRate() != sampleRate)
        SpecTone = std::make_shared<platform::cw::ToneDetector>(sampleRate);
    // The pass band around the middle of the decoder's scope set-ups, whose
    // bottom is half their top.
    const double centre = host.fMax() - host.fMin() / 2;
    const double halfWidth = FilterOn ? FilterHalfWidth : PassHalfWidth;
    PassLow = centre - halfWidth;
    PassHigh = centre + halfWidth;
    if (!PeakHold)
        HeldPeakBin = 0;
    SpecTone->setSearchBand(PassLow, PassHigh);
    // The frequency lock holds the tone where it is; the peak hold from the
    // first mark on, until a release button lets it go.
    SpecTone->setFrequencyHeld(FreqLock && (!PeakHold || HeldPeakBin != 0));
    SpecTiming.setHeld(host.speedLocked());
    static std::vector<platform::cw::KeyEdge> edges;
    edges.clear();
    SpecTone->feed(samples, count, edges);
    for (const platform::cw::KeyEdge& e : edges) {
        if (e.down) {
            settle(host, e.ms);
            keyDown(e.ms);
        } else {
            keyUp(host, e.ms);
        }
        SpecTone->setDotHint(SpecTiming.dotMs());
    }
    settle(host, SpecTone->settledMs());
    host.showLevels(SpecTone->thresholdDb(), SpecTone->signalDb(), SpecTone->noiseDb());
}

void DECode(Host& host)
{
    if (CodeBuffer.isEmpty() || !CharEnded) {
        CharEnded = 0;
        return;
    }
    CharEnded = 0;
    const int whole = findCode(CodeBuffer, false);
    if (whole >= 0) {
        if (host.text().size() > 360)
            host.removeText(1, 50);
        const QString ch = printedAs(whole);
        if (FirstCharShown >= 6) {
            append(host, ch, Black);
            Word0 += ch;
        } else {
            append(host, ch, Grey);
        }
    } else {
        // Two characters run together: the shortest prefix that, with the
        // rest, makes two table entries.
        for (int prefix = 1; prefix < CodeBuffer.size() && prefix <= 19; ++prefix) {
            const int first = findCode(CodeBuffer.left(prefix), true);
            const int second = findCode(CodeBuffer.mid(prefix), true);
            if (first >= 0 && second >= 0) {
                const QString pair = printedAs(first) + printedAs(second);
                makeRoom(host);
                append(host, pair, Grey);
                Word0 += pair;
                break;
            }
        }
    }
    FirstCharShown = 256;
    CodeBuffer.clear();
}

void wordStep(Host& host, double now)
{
    bool immediate = false;
    if (host.separate()) {
        if (Word0 == QLatin1String("A") || (Word0.size() > 2 && isDictWord(Word0))) {
            immediate = true;
        } else {
            const int longest = static_cast<int>(Word0.size());
            for (int j = longest; j >= 2; --j) {
                const QString head = Word0.left(j);
                const QString tail = Word0.mid(j, 255);
                if (tail.size() >= 2 && isDictWord(tail)) {
                    Word3 = Word2;
                    Word2 = Word1;
                    Word1 = head;
                    Word0 = tail;
                    host.insertText(static_cast<int>(host.text().size() - tail.size()), QStringLiteral("_"), Grey);
                }
            }
        }
    }

    const QString box = host.text();
    const bool endsInSpace = box.endsWith(u' ');
    if (endsInSpace || !(immediate || SpaceStart + 0.1 * host.wordSpace() * DitLen <= now))
        return;

    append(host, immediate ? QStringLiteral("_") : QStringLiteral(" "), Grey);
    QString mark;
    if (!host.gather()) {
        Word0 = Word2 + Word1 + Word0;
        Word1.clear();
        Word2.clear();
    } else {
        CheckStuff(host);
        if (!Word0.isEmpty() && QStringLiteral(".?,/").contains(Word0.back())) {
            mark = Word0.back();
            Word0.chop(1);
        }
        // The separators before the pieces, counted back from the end.
        const int tail = static_cast<int>((Word0 + mark).size()) + 2;
        if (!Word3.isEmpty() && !Word2.isEmpty() && !Word1.isEmpty() && isDictWord(Word3 + Word2 + Word1 + Word0)) {
            deleteSeparator(host, tail);
            deleteSeparator(host, tail + static_cast<int>(Word1.size()));
            deleteSeparator(host, tail + static_cast<int>(Word1.size() + Word2.size()));
            Word0 = Word3 + Word2 + Word1 + Word0;
            Word1.clear();
            Word2.clear();
            Word3.clear();
        } else if (!Word2.isEmpty() && !Word1.isEmpty() && isDictWord(Word2 + Word1 + Word0)) {
            deleteSeparator(host, tail);
            deleteSeparator(host, tail + static_cast<int>(Word1.size()));
            Word0 = Word2 + Word1 + Word0;
            Word1.clear();
            Word2.clear();
        } else if (!Word1.isEmpty() && isDictWord(Word1 + Word0)) {
            deleteSeparator(host, tail);
            Word0 = Word1 + Word0;
            Word1 = Word2;
        }
    }
    if (!mark.isEmpty())
        Word1 += mark;
    Word2 = Word1;
    Word1 = Word0;
    Word0.clear();
}

void CheckStuff(Host& host)
{
    correct(host, QStringLiteral("6E"), QStringLiteral("THE"));
    correct(host, QStringLiteral("6I"), QStringLiteral("THI"));
}

void sync(Host& host)
{
    SpecTiming.sync();
    host.hideSpeedLock();
    SpecTiming.setHeld(false);
    host.setSpeedText(QStringLiteral("0"));
}

void nudgeSpeed(Host& host, bool faster)
{
    SpecTiming.setDotMs(SpecTiming.dotMs() * (faster ? 1 / 1.1 : 1.1));
    DitLen = SpecTiming.dotMs();
    DahAvg = 3 * DitLen;
    DahLen = DahAvg;
    host.setSpeedText(trimmedNumber(roundEven(SpecTiming.wpm())));
}

} // namespace cw
