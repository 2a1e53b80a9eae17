// The whole decoder on audio nobody in the project keyed: ebook2cw keys a
// text at 750 Hz, sox mixes in noise in a 2.5 kHz band, and the clip, opened
// with File > Open Sound File, runs through the level-meter view the program
// opens in, with its start settings, learning the speed itself; every
// character is scored, the "VVV VVV VVV" the clip opens with included.
// Skipped, with the reason, where ebook2cw or sox is missing.
#include "DecoderRun.h"
#include "DecoderSupport.h"

#include "decoder/MtrForm.h"
#include "decoder/StreamCapture.h"
#include "modes/CwClips.h"
#include "platform/sound/Audio.h"
#include "ui/Dialogs.h"

#include <QAction>
#include <QTextEdit>

namespace {

class DecoderClipTest : public dectest::FolderTest
{
protected:
    // The whole text the window prints for a clip opened with File > Open
    // Sound File and played to its end.
    static QString decoded(const QString& clip)
    {
        platform::AudioDevice::setInstance(std::make_unique<platform::NullAudioDevice>());
        quenodel::MtrForm* w = ui::form<quenodel::MtrForm>();
        w->setDrawing(false);
        cwclips::TextTap tap(w->RichTextBox1->document());
        w->activate();
        ui::ScriptedDialogs dialogs;
        dialogs.answerText(clip);
        w->OSF->trigger();
        EXPECT_EQ(quenodel::capture::filePath(), clip);
        EXPECT_GT(dectest::runWaitingBlocks(w), 1000);
        const QString text = tap.whole();
        ui::unload(w);
        quenodel::capture::close();
        quenodel::capture::useDevice();
        return text;
    }
};

TEST_F(DecoderClipTest, ClipsFrom20To0DbDecodeAsTheProgramOpens)
{
    if (const QString missing = cwclips::missingPeer(); !missing.isEmpty())
        GTEST_SKIP() << missing.toStdString();
    const QString folder = path(QStringLiteral("clips"));
    const QString made = cwclips::makeClips(folder, {QStringLiteral("--wpm"), QStringLiteral("30,40"),
                                                     QStringLiteral("--rates"), QStringLiteral("48000,11025"),
                                                     QStringLiteral("--snr"), QStringLiteral("20,10,0"),
                                                     QStringLiteral("--chars"), QStringLiteral("90")});
    ASSERT_EQ(made, QString());
    const QString sent = cwclips::Preamble + QString::fromLatin1(readFile(QStringLiteral("clips/text.txt"))).trimmed();
    struct Case
    {
        const char* clip;
        double most;
    } cases[] = {{"cw30-11025-20.wav", 0.02},
                 {"cw30-48000-10.wav", 0.05},
                 // Fast keying at 0 dB, noise over the whole clip.
                 {"cw30-11025-0.wav", 0.05},
                 {"cw40-11025-0.wav", 0.05}};
    for (const Case& c : cases) {
        const QString text = decoded(folder + u'/' + QString::fromLatin1(c.clip));
        const double rate = cwclips::characterErrorRate(sent, text, 0);
        EXPECT_LT(rate, c.most) << c.clip << "\nsent:    " << sent.toStdString()
                                << "\ndecoded: " << text.toStdString();
    }
}

TEST_F(DecoderClipTest, TheLastWordOfATransmissionIsPrintedAtEverySpeed)
{
    // Clips that end in the word a contest needs most, then three seconds of
    // quiet or of noise: the word is printed when its word gap has passed,
    // at the end of a file as in live input.
    if (const QString missing = cwclips::missingPeer(); !missing.isEmpty())
        GTEST_SKIP() << missing.toStdString();
    const QString folder = path(QStringLiteral("clips"));
    ASSERT_EQ(cwclips::makeLastWordClips(folder, QStringLiteral("QRZ DE W1AW WX? BK")), QString());
    for (const cwclips::Clip& clip : cwclips::listedClips(folder)) {
        SCOPED_TRACE(clip.file.toStdString());
        const QString text = decoded(folder + u'/' + clip.file);
        EXPECT_TRUE(cwclips::scoredLetters(text).endsWith(QLatin1String("W1AWWX?BK"))) << text.toStdString();
    }
}

} // namespace
