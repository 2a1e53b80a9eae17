// Sound through the decoder's level-meter view: the input's first line is
// the word list (any dict.txt line), its first byte after that the level mode
// and the word options, and the rest 16-bit samples at 8000 a second in
// blocks of 64, through the tone detector, the engine's key edges, character
// and word steps, and the level strip. Edges come in order, the received text
// holds only what the decoder writes (no line breaks), no more than 14
// elements are ever pending, the speed stays within 5 to 60 words a minute and
// the character floor is never lowered below 6.
#include "FuzzSupport.h"
#include "FuzzTarget.h"

#include "decoder/CwEngine.h"
#include "decoder/DecoderState.h"
#include "decoder/LevelStrip.h"
#include "decoder/SoundMeter.h"
#include "platform/sound/CwTone.h"
#include "platform/sound/MeterBytes.h"

#include <cstring>
#include <vector>

#include <QTextDocument>

namespace {

class Host : public quenodel::EngineHost
{
public:
    Host() : text_(&document_), table_(quenodel::makeMorseTable()) {}
    QString speedCaption() const override { return speed_; }
    void setSpeedCaption(const QString& t) override { speed_ = t; }
    void setSpeedSlider(int) override {}
    void setMarkLength(const QString&) override {}
    bool speedHeld() const override { return false; }
    bool separateWords() const override { return separate; }
    bool gatherWords() const override { return gather; }
    int wordSpace() const override { return space; }
    quenodel::ReceivedText& received() override { return text_; }
    const quenodel::MorseTable& morse() const override { return table_; }
    bool separate = false;
    bool gather = true;
    int space = 30;
    QTextDocument document_;

private:
    QString speed_ = QStringLiteral("50");
    quenodel::ReceivedText text_;
    quenodel::MorseTable table_;
};

} // namespace

QVK_FUZZ_TARGET(data, size)
{
    fuzz::setUpProcess("decoder_samples");
    quenodel::Run = quenodel::RunState{};
    quenodel::Cw = quenodel::CwState{};
    quenodel::Run.Mode5SP = 2;
    fuzz::Input in(data, size);
    quenodel::Run.WordList = fuzz::text8(in.line()).toUpper();
    const uint8_t options = in.byte();
    static const char* const modes[] = {"Avg", "High", "Med", "Low"};
    const QString mode = QString::fromLatin1(modes[options & 3]);
    Host host;
    host.separate = options & 4;
    host.gather = options & 8;
    host.space = 10 + (options >> 4) * 5;
    const QByteArrayView samples = in.rest();
    // The level-meter view's tone detector at its rate, in its blocks of 8 ms.
    constexpr int kRate = 8000;
    constexpr qsizetype kBlock = 64;
    platform::cw::ToneDetector tone(kRate);
    tone.setSearchBand(200, 2800);
    std::vector<int16_t> block(kBlock);
    std::vector<platform::cw::KeyEdge> edges;
    for (qsizetype at = 0; at + 2 * kBlock <= samples.size(); at += 2 * kBlock) {
        std::memcpy(block.data(), samples.data() + at, 2 * kBlock);
        quenodel::Run.StreamTicks += 32;
        edges.clear();
        tone.feed(block.data(), block.size(), edges);
        double last = -1;
        for (const platform::cw::KeyEdge& e : edges) {
            FUZZ_CHECK(e.ms >= last, QStringLiteral("an edge before the one before it"));
            last = e.ms;
            quenodel::keyEdge(host, e.down, 4 * e.ms);
            tone.setDotHint(quenodel::Cw.Timing.dotMs());
        }
        quenodel::settle(host, 4 * tone.settledMs());
        const QByteArray bytes = platform::toMeterBytes(block, kRate, 1, 64);
        const int32_t level = std::min(quenodel::SoundMeter::levelOf(bytes, 64, mode), 150);
        quenodel::waterFallStep(quenodel::Cw.InMark ? std::max(2, level) : 1, 368);
        FUZZ_CHECK(quenodel::Cw.Elements.size() <= platform::cw::MorseTiming::kMostMarks,
                   QStringLiteral("%1 elements pending").arg(static_cast<int>(quenodel::Cw.Elements.size())));
        FUZZ_CHECK(quenodel::Cw.CharFloor == 0 || quenodel::Cw.CharFloor >= 6,
                   QStringLiteral("character floor %1").arg(quenodel::Cw.CharFloor));
        const double dot = quenodel::Cw.Timing.dotMs();
        FUZZ_CHECK(dot >= platform::cw::MorseTiming::kFastestDotMs && dot <= platform::cw::MorseTiming::kSlowestDotMs,
                   QStringLiteral("dot of %1 ms").arg(dot));
    }
    FUZZ_CHECK(!host.received().text().contains(u'\n'), QStringLiteral("a line break in the received text"));
    return 0;
}
