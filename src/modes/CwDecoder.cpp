#include "modes/CwDecoder.h"

#include "modes/ModesState.h"
#include "platform/Convert.h"

#include <cmath>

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

// The speed re-estimate from the mark just ended.
void reestimate(Host& host)
{
    OddCount = 0;
    SyncRequest = 0;
    host.setMarkText(trimmedNumber(LastMark));
    DahAvg = (2 * DahLen + LastMark) / 3;
    DitLen = DahAvg / 3;
    const double raw = 50 / (SpeedBasis / 76);
    // A mark of no length has no speed: the estimate ends here, as an error
    // in the speed tracking would end it.
    if (!std::isfinite(raw))
        return;
    double speed = roundEven(raw);
    if (speed > 50)
        speed = 50;
    if (speed < 0) {
        DahAvg = 0;
        host.setSpeedText(QStringLiteral("0"));
        return;
    }
    host.setSpeedText(trimmedNumber(speed));
    DahLen = DahAvg;
    DitRef = DitLen;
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

void detectBin(Host& host, int k)
{
    const double now = host.now();
    // The pass band around the middle of the decoder's scope set-ups, whose
    // bottom is half their top.
    const double centre = host.fMax() - host.fMin() / 2;
    const double halfWidth = FilterOn ? 5 : 100;
    PassLow = centre - halfWidth;
    PassHigh = centre + halfWidth;
    if (!PeakHold)
        HeldPeakBin = 0;
    const bool inBand = static_cast<float>(PassLow) < BinFreq && BinFreq < static_cast<float>(PassHigh);
    const bool allowed = HeldPeakBin == 0 || HeldPeakBin == k;

    // Gain control: threshold and scale follow the signal.
    if (AgcOn && inBand && allowed) {
        if (BinY + 30 < 880) {
            host.setThresh(880);
            if (host.dbPerDiv() > 5)
                host.setDbPerDiv(host.dbPerDiv() - 1);
        } else if (BinY + 30 <= 980 && BinY != 1000) {
            host.setThresh(static_cast<int>(roundEven(BinY + 30)));
            if (host.dbPerDiv() + 1 <= 10)
                host.setDbPerDiv(host.dbPerDiv() + 2);
        }
    }

    if (BinY < host.thresh() && !ToneOn && inBand) {
        // Key-down.
        ToneLevel = (1000 - BinY) / 30;
        ToneOn = 1;
        if (HeldPeakBin == 0 && PeakHold)
            HeldPeakBin = static_cast<int16_t>(k);
        SpaceStart = now;
        KeyDownTime = now;
        CharEnded = 0;
        StripLevel = static_cast<int16_t>(roundEven(ToneLevel));
    } else if (BinY >= 1.03 * host.thresh() && ToneOn && inBand && allowed) {
        // Key-up candidate. A speed shown below 5 words per minute is no
        // estimate: it is cleared for a new one.
        if (conv::Val(host.speedText()) < 5 && !FreqLock) {
            SyncRequest = 1;
            DahAvg = 0;
            DahLen = 0;
            DitLen = 0;
            host.setSpeedText(QStringLiteral("0"));
            host.hideSpeedLock();
        }
        // A gap within the first fifth of a dot is a glitch: the key stays down.
        if (!(0.2 * DitLen >= now - SpaceStart)) {
            ToneOn = 0;
            DECode(host);
            SpaceStart = now;
            StripLevel = 1;
        }
    }

    // Character end: the space has lasted 0.6 dah lengths.
    if (BinY >= host.thresh() && !ToneOn && SpaceStart + 0.6 * DahAvg <= now) {
        CharEnded = 1;
        DECode(host);
        wordStep(host);
    }
}

void DECode(Host& host)
{
    const double now = host.now();
    LastMark = now - SpaceStart;
    if (!host.speedLocked() && !CharEnded) {
        SpeedBasis = now - KeyDownTime;
        if (!(DahAvg > 0) || DahAvg > 1000000)
            DahAvg = LastMark;
        if (DahLen == 0)
            DahLen = LastMark;
        const bool outOfRange = conv::Val(host.speedText()) == 0 || 0.8 * DitRef > LastMark ||
                                1.2 * DahLen < LastMark || SyncRequest != 0;
        if (outOfRange) {
            ++OddCount;
            if (OddCount >= 2 || SyncRequest)
                reestimate(host);
        } else {
            OddCount = 0;
        }
    }
    if (CodeBuffer.isEmpty() && CharEnded)
        return;
    if (!CharEnded) {
        CodeBuffer += 0.7 * DahAvg > LastMark ? u'.' : u'-';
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

void wordStep(Host& host)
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
    if (endsInSpace || !(immediate || SpaceStart + 0.1 * host.wordSpace() * DitLen <= host.now()))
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
    DahAvg = 0;
    DahLen = 0;
    DitLen = 0;
    host.setSpeedText(QStringLiteral("0"));
    host.hideSpeedLock();
    SyncRequest = 1;
}

void nudgeSpeed(Host& host, bool faster)
{
    if (DahAvg == 0)
        DahAvg = 200;
    if (DahLen == 0)
        DahLen = 200;
    const double shown = conv::Val(host.speedText());
    if (faster ? !(shown <= 50) : !(shown > 0))
        return;
    LastMark = DahAvg;
    DahLen *= faster ? 0.9 : 1.1;
    SpeedBasis = DahLen;
    DahAvg = (2 * DahLen + DahAvg) / 3;
    DitLen = DahAvg / 3;
    double speed = DahLen > 0 ? roundEven(50 / (DahLen / 76)) : 0;
    if (speed > 50)
        speed = 50;
    if (speed >= 0) {
        host.setSpeedText(trimmedNumber(speed));
        DahLen = DahAvg;
    }
}

} // namespace cw
