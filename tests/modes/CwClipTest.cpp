// The whole chain on audio nobody in the project keyed: ebook2cw keys a text
// at 750 Hz, sox mixes in noise in a 2.5 kHz band, and the clip, chosen as
// the spectrum window's sound file input, runs through the window with its
// decoder switched on and left as it opens; every character is scored, the
// "VVV VVV VVV" the clip opens with included. Skipped, with the reason, where
// ebook2cw or sox is missing.
#include "modes/CwClips.h"
#include "modes/SpectrumFixture.h"

namespace {

class CwClipTest : public spectest::SpectrumTest
{
};

TEST_F(CwClipTest, ClipsFrom20ToMinus3DbDecodeAsTheWindowOpens)
{
    if (const QString missing = cwclips::missingPeer(); !missing.isEmpty())
        GTEST_SKIP() << missing.toStdString();
    const QString folder = path(QStringLiteral("clips"));
    const QString made = cwclips::makeClips(folder, {QStringLiteral("--wpm"), QStringLiteral("25,35,40"),
                                                     QStringLiteral("--rates"), QStringLiteral("48000,11025"),
                                                     QStringLiteral("--snr=20,10,0,-3"),
                                                     QStringLiteral("--chars"), QStringLiteral("90")});
    ASSERT_EQ(made, QString());
    const QString sent = cwclips::Preamble + QString::fromLatin1(readFile(QStringLiteral("clips/text.txt"))).trimmed();
    struct Case
    {
        const char* clip;
        double most;
    } cases[] = {{"cw25-48000-20.wav", 0.02},
                 {"cw25-11025-10.wav", 0.05},
                 // Fast keying at 0 dB, noise over the whole clip: the
                 // noise floor read under dense marks, a threshold the
                 // marks clear.
                 {"cw35-11025-0.wav", 0.05},
                 {"cw40-48000-0.wav", 0.05},
                 // Below 0 dB the filters matched to the dot carry fast
                 // keying still.
                 {"cw40-11025--3.wav", 0.10}};
    for (const Case& c : cases) {
        SpecDisplay* w = open(false);
        w->SS_Click();
        // The last entry of the input list: a sound file.
        dialogs.answerText(folder + u'/' + QString::fromLatin1(c.clip));
        w->Combo1->setListIndex(w->Combo1->ListCount() - 1);
        ASSERT_TRUE(SpecSoundFile) << c.clip;
        cwclips::TextTap tap(w->RichTextBox1->document());
        w->QND_Click();
        w->Timer1_Timer();
        listen(1e9);
        const double rate = cwclips::characterErrorRate(sent, tap.whole(), 0);
        EXPECT_LT(rate, c.most) << c.clip << "\nsent:    " << sent.toStdString()
                                << "\ndecoded: " << tap.whole().toStdString();
        ui::unload(w);
        Module3::StopCapture();
        SpecSoundFile.reset();
    }
}

TEST_F(CwClipTest, TheLastWordOfATransmissionIsPrintedAtEverySpeed)
{
    // Clips that end in the word a contest needs most, then three seconds of
    // quiet or of noise: the word is printed when its word gap has passed,
    // at the end of a file as in live input.
    if (const QString missing = cwclips::missingPeer(); !missing.isEmpty())
        GTEST_SKIP() << missing.toStdString();
    const QString folder = path(QStringLiteral("clips"));
    ASSERT_EQ(cwclips::makeLastWordClips(folder, QStringLiteral("QRZ DE W1AW 73 SK")), QString());
    for (const cwclips::Clip& clip : cwclips::listedClips(folder)) {
        SCOPED_TRACE(clip.file.toStdString());
        SpecDisplay* w = open(false);
        w->SS_Click();
        dialogs.answerText(folder + u'/' + clip.file);
        w->Combo1->setListIndex(w->Combo1->ListCount() - 1);
        ASSERT_TRUE(SpecSoundFile);
        cwclips::TextTap tap(w->RichTextBox1->document());
        w->QND_Click();
        w->Timer1_Timer();
        listen(1e9);
        EXPECT_TRUE(cwclips::scoredLetters(tap.whole()).endsWith(QLatin1String("W1AW73SK"))) << tap.whole().toStdString();
        ui::unload(w);
        Module3::StopCapture();
        SpecSoundFile.reset();
    }
}

} // namespace
