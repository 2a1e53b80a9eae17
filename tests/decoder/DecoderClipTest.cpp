// The whole decoder on audio nobody in the project keyed: ebook2cw keys a
// text at 20 words per minute, sox mixes in noise 20 dB below it, and the
// level-meter view decodes it with its start settings, learning the speed
// itself. Skipped, with the reason, where ebook2cw or sox is missing.
#include "DecoderRun.h"
#include "DecoderSupport.h"

#include "decoder/MtrForm.h"
#include "modes/CwClips.h"
#include "platform/sound/Audio.h"

#include <QTextEdit>

namespace {

class DecoderClipTest : public dectest::FolderTest
{
};

TEST_F(DecoderClipTest, AClipAt20WpmAnd20DbDecodesWithFewErrors)
{
    if (const QString missing = cwclips::missingPeer(); !missing.isEmpty())
        GTEST_SKIP() << missing.toStdString();
    const QString folder = path(QStringLiteral("clips"));
    const QString made = cwclips::makeClips(folder, {QStringLiteral("--wpm"), QStringLiteral("20"),
                                                     QStringLiteral("--rates"), QStringLiteral("48000"),
                                                     QStringLiteral("--snr"), QStringLiteral("20"),
                                                     QStringLiteral("--chars"), QStringLiteral("400")});
    ASSERT_EQ(made, QString());
    auto device = std::make_unique<platform::NullAudioDevice>();
    device->setCaptureInputFromWav(folder + QStringLiteral("/cw20-48000-20.wav"));
    platform::AudioDevice::setInstance(std::move(device));
    quenodel::MtrForm* w = ui::form<quenodel::MtrForm>();
    w->setDrawing(false);
    cwclips::TextTap tap(w->RichTextBox1->document());
    w->activate();
    EXPECT_GT(dectest::runWaitingBlocks(w), 1000);
    const QString sent = QString::fromLatin1(readFile(QStringLiteral("clips/text.txt"))).trimmed();
    const double rate = cwclips::characterErrorRate(sent, tap.whole(), cwclips::PreambleLetters);
    EXPECT_LT(rate, 0.02) << "sent:    " << sent.toStdString() << "\ndecoded: " << tap.whole().toStdString();
}

} // namespace
