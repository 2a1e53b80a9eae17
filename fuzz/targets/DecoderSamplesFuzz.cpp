// Sound through the decoder's engine: the input's first line is the word
// list (any dict.txt line), its first byte after that the level mode and the
// word options, and the rest 8-bit samples in buffers of 64, measured by the
// level meter and keyed into CHECKIT, DECode and the word step with the
// level-meter view's threshold. The received text holds only what the
// decoder writes (no line breaks), no more than eight elements are ever
// pending, and the character floor is never lowered below 6.
#include "FuzzSupport.h"
#include "FuzzTarget.h"

#include "decoder/CwEngine.h"
#include "decoder/DecoderState.h"
#include "decoder/LevelStrip.h"
#include "decoder/SoundMeter.h"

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
    int threshold = 75;
    for (qsizetype at = 0; at + 64 <= samples.size(); at += 64) {
        const QByteArray buffer = samples.sliced(at, 64).toByteArray();
        const int32_t level = std::min(quenodel::SoundMeter::levelOf(buffer, 64, mode), 150);
        quenodel::Run.TickCount += 32;
        quenodel::Run.StreamTicks += 32;
        // The level meter's threshold with the gain control off.
        threshold = threshold >= level ? static_cast<int>(threshold * 0.9 + 0.5) : level;
        if (0.5 * threshold < level) {
            quenodel::checkIt(host, level);
            quenodel::waterFallStep(level, 368);
        } else {
            quenodel::checkIt(host, -1);
            quenodel::waterFallStep(1, 368);
        }
        FUZZ_CHECK(quenodel::Cw.Elements.size() <= quenodel::kMostPendingElements + 1, QStringLiteral("%1 elements pending").arg(static_cast<int>(quenodel::Cw.Elements.size())));
        FUZZ_CHECK(quenodel::Cw.CharFloor == 0 || quenodel::Cw.CharFloor >= 6, QStringLiteral("character floor %1").arg(quenodel::Cw.CharFloor));
    }
    FUZZ_CHECK(!host.received().text().contains(u'\n'), QStringLiteral("a line break in the received text"));
    return 0;
}
