#include "decoder/CwEngine.h"

#include "decoder/DecoderState.h"
#include "platform/Convert.h"

#include <cmath>

namespace quenodel {

namespace {

double streamSeconds() { return static_cast<double>(Run.StreamTicks) / 4000.0; }

QString trimmedNumber(double v) { return conv::Str(v).trimmed(); }

} // namespace

void checkIt(EngineHost& host, int32_t level)
{
    if (level >= 1 && !Cw.InMark) {
        Cw.InMark = true;
        Cw.EdgeTick = Run.TickCount;
        Cw.EdgeTime = streamSeconds();
        Cw.DecodeNow = false;
    }
    if (level <= 0 && Cw.InMark) {
        const double e = Run.TickCount - Cw.EdgeTick;
        if (e > 0.09 * Cw.DahTime) {
            Cw.MarkTicks = e;
            Cw.InMark = false;
            decode(host);
            Cw.EdgeTick = Run.TickCount;
        }
    }
    if (level <= 0 && !Cw.InMark && Run.TickCount >= Cw.EdgeTick + 1.4 * Cw.DitTime) {
        Cw.DecodeNow = true;
        decode(host);
        wordStep(host);
    }
}

void decode(EngineHost& host)
{
    // At a gap sample the last mark was weighed already.
    const bool atGap = Cw.DecodeNow;
    if (Cw.MarkTicks < 0.5 * Cw.DitTime && Cw.DahTime != 0)
        return;
    if (Cw.MarkTicks > 1.3 * Cw.DahTime && Cw.DahTime != 0)
        Cw.DecodeNow = true;
    // A run this long is no character of the table: decode it and let this
    // mark go, as after a long mark.
    if (!Cw.DecodeNow && Cw.Elements.size() > kMostPendingElements)
        Cw.DecodeNow = true;
    // A long mark (or the mark after a run too long for a character) adds
    // no element, but it still counts for the speed: a dash of a slower
    // sender than the speed learned is long, and the speed must be able to
    // follow it down.
    if ((!host.speedHeld() && !atGap) || Cw.SyncHeld) {
        Cw.MarkSeconds = streamSeconds() - Cw.EdgeTime;
        host.setMarkLength(trimmedNumber(Cw.MarkTicks));
        const double speed = conv::Val(host.speedCaption());
        const bool inDit = Cw.MarkTicks >= 0.5 * Cw.DitTime && Cw.MarkTicks <= 1.5 * Cw.DitTime;
        const bool inDah = Cw.MarkTicks >= 0.7 * Cw.DahRef && Cw.MarkTicks <= 1.3 * Cw.DahRef;
        const bool trigger = (!inDit && !inDah) || speed == 50 || speed < 6 || Cw.DahTime == 0 || Cw.DitTime == 0;
        if (trigger) {
            ++Cw.MissCount;
            if (Cw.MissCount >= 3) {
                Cw.MissCount = 0;
                // Taken to be a dash: 50 dot lengths of a word, 13 of them
                // in a dash and its space.
                if (Cw.MarkSeconds == 0)
                    return;
                const double estimate = 50.0 / (Cw.MarkSeconds * 13.0);
                if (!(std::abs(estimate) < 32767.5))
                    return;
                int k = conv::CInt(estimate);
                if (k > 50) {
                    k = 5;
                    Cw.MarkTicks = 550;
                }
                if (k >= 1 && k <= 49) {
                    host.setSpeedCaption(QString::number(k));
                    host.setSpeedSlider(k);
                    Cw.DahTime = Cw.MarkTicks;
                    Cw.DahRef = Cw.MarkTicks;
                    Cw.DitTime = Cw.DahTime / 3;
                } else {
                    Cw.DahTime = 0;
                    Cw.DahRef = 0;
                    host.setSpeedCaption(QStringLiteral("50"));
                    host.setSpeedSlider(50);
                }
            }
        }
    }
    if (!Cw.Elements.isEmpty() && Cw.DecodeNow) {
        decodeCharacter(host);
    } else if (!Cw.DecodeNow) {
        Run.ResetTimer = true;
        Cw.Elements += Cw.MarkTicks < 0.6 * Cw.DahTime ? u'.' : u'-';
        Cw.DecodeNow = true;
    }
}

void decodeCharacter(EngineHost& host)
{
    Cw.DecodeNow = false;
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

void wordStep(EngineHost& host)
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
    const bool spaced = Run.TickCount - Cw.EdgeTick >= 0.1 * host.wordSpace() * Cw.DitTime;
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
    Run.TickCount = 0;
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
