#include "decoder/CwEngine.h"

#include "decoder/DecoderState.h"
#include "platform/Convert.h"

#include <cmath>
#include <limits>

namespace quenodel {

namespace {

QString trimmedNumber(double v) { return conv::Str(v).trimmed(); }

// The timing works in ms, the engine in stream ticks of a quarter ms.
constexpr double kTicksPerMs = 4;

} // namespace

void showSpeed(EngineHost& host)
{
    Cw.DitTime = kTicksPerMs * Cw.Timing.dotMs();
    Cw.DahTime = 3 * Cw.DitTime;
    if (host.speedHeld())
        return;
    const int wpm = conv::CInt(Cw.Timing.wpm());
    if (host.speedCaption() != QString::number(wpm))
        host.setSpeedCaption(QString::number(wpm));
    host.setSpeedSlider(wpm);
}

void checkIt(EngineHost& host, int32_t level)
{
    const double tick = static_cast<double>(Run.StreamTicks);
    if (level >= 1) {
        if (!Cw.InMark)
            keyEdge(host, true, tick);
        return;
    }
    if (Cw.InMark)
        keyEdge(host, false, tick);
    settle(host, tick);
}

void keyEdge(EngineHost& host, bool down, double tick)
{
    Cw.Timing.setHeld(host.speedHeld());
    if (down) {
        if (Cw.InMark)
            return;
        settle(host, tick);
        Cw.InMark = true;
        Cw.EdgeTick = tick;
        Cw.Timing.keyDown(tick / kTicksPerMs);
        return;
    }
    if (!Cw.InMark)
        return;
    Cw.InMark = false;
    Cw.Timing.keyUp(tick / kTicksPerMs);
    Cw.MarkTicks = kTicksPerMs * Cw.Timing.lastMarkMs();
    // A spike is no mark: the space goes on from where it began.
    Cw.EdgeTick = kTicksPerMs * Cw.Timing.edgeMs();
    Run.ResetTimer = true;
    host.setMarkLength(trimmedNumber(std::nearbyint(Cw.MarkTicks)));
    showSpeed(host);
}

void settle(EngineHost& host, double tick)
{
    if (Cw.InMark)
        return;
    const double ms = tick / kTicksPerMs;
    // A held first word comes as several characters at once.
    for (QString elements = Cw.Timing.characterAt(ms); !elements.isEmpty(); elements = Cw.Timing.characterAt(ms)) {
        // A word space that a speed-up after it showed: the word ends first.
        if (Cw.Timing.wordEndsBefore())
            wordStep(host, std::numeric_limits<double>::infinity());
        Cw.Elements = elements;
        decodeCharacter(host);
    }
    if (!Cw.Timing.pending() && Cw.Timing.spaceReached(ms, 2))
        wordStep(host, tick);
}

void decodeCharacter(EngineHost& host)
{
    ReceivedText& box = host.received();
    if (const auto found = decodeElements(host.morse(), Cw.Elements)) {
        if (found->pair) {
            box.append(found->text, ReceivedText::grey());
            Cw.CurWord += found->text;
        } else {
            if (box.length() > 360)
                box.replace(1, 50, QString(), ReceivedText::black());
            if (Cw.CharFloor < 6) {
                box.append(found->text, ReceivedText::grey());
            } else {
                box.append(found->text, ReceivedText::black());
                Cw.CurWord += found->text;
            }
        }
    }
    Cw.CharFloor = 256;
    Cw.Elements.clear();
}

bool isListed(const QString& word) { return Run.WordList.contains(u',' + word + u','); }

namespace {

void pushHistory(const QString& newest)
{
    for (int i = 5; i > 1; --i)
        Cw.PrevWord[static_cast<size_t>(i)] = Cw.PrevWord[static_cast<size_t>(i - 1)];
    Cw.PrevWord[1] = newest;
}

// Joins the `words` newest words (the current one and words - 1 of the
// history) when their concatenation is listed.
bool joinWords(ReceivedText& box, int words, const QString& tail)
{
    QString joined = Cw.CurWord;
    for (int i = 1; i < words; ++i) {
        const QString& w = Cw.PrevWord[static_cast<size_t>(i)];
        if (w.isEmpty())
            return false;
        joined.prepend(w);
    }
    if ((words == 2 && Cw.CurWord.isEmpty()) || !isListed(joined))
        return false;
    int after = static_cast<int>(Cw.CurWord.size() + tail.size());
    for (int k = 1; k < words; ++k) {
        box.replace(box.length() - after - 2, 1, QString(), ReceivedText::grey());
        after += static_cast<int>(Cw.PrevWord[static_cast<size_t>(k)].size());
    }
    Cw.CurWord = joined;
    if (words >= 4) {
        for (int i = 1; i <= 5; ++i)
            Cw.PrevWord[static_cast<size_t>(i)].clear();
    } else if (words == 3) {
        Cw.PrevWord[1].clear();
        Cw.PrevWord[2].clear();
    } else {
        Cw.PrevWord[1] = Cw.PrevWord[2];
        for (int i = 2; i <= 5; ++i)
            Cw.PrevWord[static_cast<size_t>(i)].clear();
    }
    return true;
}

} // namespace

void wordStep(EngineHost& host, double tick)
{
    ReceivedText& box = host.received();
    bool loneA = false;
    if (host.separateWords()) {
        if (Cw.CurWord == QLatin1String("A")) {
            loneA = true;
        } else {
            for (qsizetype n = Cw.CurWord.size(); n >= 2; --n) {
                const QString left = Cw.CurWord.left(n);
                const QString right = Cw.CurWord.mid(n, 255);
                if (right.size() >= 2 && isListed(right)) {
                    pushHistory(left);
                    Cw.CurWord = right;
                    box.insert(box.length() - static_cast<int>(right.size()), QStringLiteral("_"),
                               ReceivedText::grey());
                }
            }
        }
    }
    const bool spaced = tick - Cw.EdgeTick >= 0.1 * host.wordSpace() * Cw.DitTime;
    const int n = box.length();
    if (!(spaced || loneA) || (n > 0 && box.at(n - 1) == u' '))
        return;
    box.append(loneA ? QStringLiteral("_") : QStringLiteral(" "), ReceivedText::grey());
    QString tail;
    if (host.gatherWords()) {
        checkStuff(host);
        if (!Cw.CurWord.isEmpty()) {
            const QChar last = Cw.CurWord.back();
            if (last == u'.' || last == u'?' || last == u',' || last == u'/') {
                tail = QString(last);
                Cw.CurWord.chop(1);
            }
        }
        for (int words = 6; words >= 2; --words)
            joinWords(box, words, tail);
    }
    Cw.CurWord += tail;
    pushHistory(Cw.CurWord);
    Cw.CurWord.clear();
}

void checkStuff(EngineHost& host)
{
    ReceivedText& box = host.received();
    static const char* const pairs[2][2] = {{"6E", "THE"}, {"6I", "THI"}};
    for (const auto& p : pairs) {
        const QString from = QString::fromLatin1(p[0]);
        const QString to = QString::fromLatin1(p[1]);
        const qsizetype at = Cw.CurWord.indexOf(from);
        if (at < 0)
            continue;
        Cw.CurWord = Cw.CurWord.left(at) + to + Cw.CurWord.mid(at + 2, 255);
        // The box may no longer hold the pair (cleared by the operator):
        // then only the word is mended.
        const qsizetype inBox = box.text().indexOf(from);
        if (inBox >= 0)
            box.replace(static_cast<int>(inBox), 2, to, ReceivedText::grey());
    }
}

} // namespace quenodel
