// The spectrum window's CW decoder on any sound. The first byte chooses the
// decoder's options (the short or the alternative preset, gain control,
// filter, peak hold, frequency lock, "Seperate", "Gather"), the second the
// word-space slider; the rest are 16-bit samples, cut into the window's
// blocks and each taken through the tone detector, the character decoder and
// the word step, then the transform, levels, scan and the keying strip. Every block must end, and the decoded text stays within
// its trim.
#include "FuzzSupport.h"
#include "FuzzTarget.h"

#include "modes/CwDecoder.h"
#include "modes/ModesState.h"
#include "modes/SpecCapture.h"
#include "modes/SpecDisplay.h"
#include "ui/Form.h"

#include <cstring>
#include <vector>

namespace {

// The longest print of one step: two prosign names of a split, a
// separator before the tail and the word end's mark.
constexpr int LongestStep = 16;

} // namespace

QVK_FUZZ_TARGET(data, size)
{
    fuzz::setUpProcess("fuzz_cw_decoder");
    fuzz::Input in(data, size);
    const uint8_t options = in.byte();
    const uint8_t space = in.byte();

    static SpecDisplay* w = [] {
        DictLine = QStringLiteral(",THE,BAT,INTO,NAME,TEST,CQ,");
        SpecDisplay* s = ui::form<SpecDisplay>();
        s->Show();
        s->activate();
        return s;
    }();
    // The decoder as a fresh start finds it, with the options of this input.
    if (DecodeActive)
        w->QND_Click();
    w->AltSetup->setValue(options & 1);
    w->SeperateCB->setValue((options >> 4) & 1);
    w->CompoundCB->setValue((options >> 5) & 1);
    w->VScroll2->setValue(10 + space % 81);
    w->RichTextBox1->setPlainText(QString());
    ToneOn = 0;
    CharEnded = 0;
    CodeBuffer.clear();
    Word0.clear();
    Word1.clear();
    Word2.clear();
    Word3.clear();
    HeldPeakBin = 0;
    AgcOn = (options >> 1) & 1;
    w->QND_Click();
    FilterOn = (options >> 2) & 1;
    PeakHold = (options >> 3) & 1;
    FreqLock = (options >> 6) & 1;
    FUZZ_CHECK(w->Bins == 128 || w->Bins == 256);

    const QByteArrayView samples = in.rest();
    const int n = static_cast<int>(w->Bins);
    const double blockMs = 1000.0 * n / SampleRate;
    const qsizetype blockBytes = 2 * static_cast<qsizetype>(n);
    std::vector<int16_t> block(static_cast<size_t>(n));
    for (qsizetype at = 0; at + blockBytes <= samples.size(); at += blockBytes) {
        std::memcpy(block.data(), samples.data() + at, static_cast<size_t>(blockBytes));
        for (int i = 0; i < n; ++i) {
            w->FftRe[static_cast<size_t>(i)] = block[static_cast<size_t>(i)] / 32768.0;
            w->FftIm[static_cast<size_t>(i)] = 0;
        }
        cw::decodeBlock(*w, block.data(), block.size(), SampleRate);
        Module3::FFT(static_cast<int16_t>(n), w->FftRe.data(), w->FftIm.data());
        StreamClockMs += blockMs;
        w->DrawSpectrum();
        if (StripLevel == 0)
            StripLevel = 1;
        w->WaterFall(StripLevel);
        const qsizetype length = w->RichTextBox1->toPlainText().size();
        FUZZ_CHECK(length <= cw::TextCap + LongestStep, QString::number(length));
    }
    return 0;
}
