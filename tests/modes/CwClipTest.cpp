// The whole chain on audio nobody in the project keyed: ebook2cw keys a text
// at 20 words per minute and 750 Hz, sox mixes in noise 20 dB below it, the
// null device plays the WAV into the spectrum window, whose decoder runs
// with its own presets and the gain control off. Skipped, with the reason, where ebook2cw or sox is
// missing.
#include "modes/CwClips.h"
#include "modes/SpectrumFixture.h"

namespace {

class CwClipTest : public spectest::SpectrumTest
{
};

TEST_F(CwClipTest, AClipAt20WpmAnd20DbDecodesWithFewErrors)
{
    if (const QString missing = cwclips::missingPeer(); !missing.isEmpty())
        GTEST_SKIP() << missing.toStdString();
    const QString folder = path(QStringLiteral("clips"));
    const QString made = cwclips::makeClips(folder, {QStringLiteral("--wpm"), QStringLiteral("20"),
                                                     QStringLiteral("--rates"), QStringLiteral("48000"),
                                                     QStringLiteral("--snr"), QStringLiteral("20"),
                                                     QStringLiteral("--chars"), QStringLiteral("400")});
    ASSERT_EQ(made, QString());
    audio->setCaptureInputFromWav(folder + QStringLiteral("/cw20-48000-20.wav"));
    SpecDisplay* w = open(false);
    cwclips::TextTap tap(w->RichTextBox1->document());
    w->QND_Click();
    // The switch turns the gain control on at a program's first start; on a
    // noisy band the operator turns it off again (its threshold of 880 under
    // a strong tone lets the noise key at 10 dB per division).
    w->Command11_Click();
    ASSERT_EQ(AgcOn, 0);
    w->Timer1_Timer();
    listen(1e9);
    const QString sent = QString::fromLatin1(readFile(QStringLiteral("clips/text.txt"))).trimmed();
    const double rate = cwclips::characterErrorRate(sent, tap.whole(), cwclips::PreambleLetters);
    EXPECT_LT(rate, 0.02) << "sent:    " << sent.toStdString() << "\ndecoded: " << tap.whole().toStdString();
}

} // namespace
