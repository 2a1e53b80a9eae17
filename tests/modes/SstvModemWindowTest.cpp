// The SSTV window with the program's own modem engine and a sound device that
// keeps what it is given to play and hears what the test gives it, against
// the independent coder of the tests (IndependentSstv.h): a picture loaded
// through the window's Load command, its editor closed, Martin 1 chosen and
// TX pressed goes out as that picture at its width; the independent coder's
// picture comes into the window without a dotted column at its right.
#include "TestSupport.h"

#include "modes/ModesState.h"
#include "modes/SstvWindowFixture.h"
#include "platform/sound/Audio.h"
#include "platform/sstv/IndependentSstv.h"
#include "platform/sstv/SstvEngine.h"
#include "platform/sstv/SstvModes.h"
#include "ui/Pause.h"

#include <QElapsedTimer>
#include <QImage>
#include <gtest/gtest.h>

#include <mutex>
#include <thread>

namespace {

namespace sstv = platform::sstv;

// Keeps the samples of every sound made to be played.
class KeepingAudio : public platform::NullAudioDevice
{
public:
    std::unique_ptr<platform::SoundBuffer> createBufferFromSamples(const QString& name, std::vector<int16_t> samples,
                                                                   int sampleRate, const QByteArray& outputId) override
    {
        {
            std::lock_guard lock(mutex_);
            sent_.push_back(samples);
            rate_ = sampleRate;
        }
        return NullAudioDevice::createBufferFromSamples(name, std::move(samples), sampleRate, outputId);
    }
    std::vector<std::vector<int16_t>> sent() const
    {
        std::lock_guard lock(mutex_);
        return sent_;
    }
    int rate() const
    {
        std::lock_guard lock(mutex_);
        return rate_;
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::vector<int16_t>> sent_;
    int rate_ = 0;
};

class SstvModemWindowTest : public sstvtest::SstvWindowFixture
{
protected:
    void SetUp() override
    {
        SstvWindowFixture::SetUp();
        auto a = std::make_unique<KeepingAudio>();
        audio = a.get();
        platform::AudioDevice::setInstance(std::move(a));
        useEngine(sstv::makeModemEngine());
    }
    QVKSSTVF* open()
    {
        QVKSSTVF* w = SstvWindowFixture::open();
        w->Timer1->setEnabled(false);
        return w;
    }
    // Pumps the window until the engine hands a sound to the device (the
    // encoding runs on the engine's worker), for at most a minute.
    std::vector<int16_t> sentSound(QVKSSTVF* w)
    {
        QElapsedTimer bound;
        bound.start();
        while (audio->sent().empty() && bound.elapsed() < 60000) {
            ui::DoEvents();
            w->Timer1_Timer();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        const auto sent = audio->sent();
        return sent.empty() ? std::vector<int16_t>() : sent.back();
    }
    KeepingAudio* audio = nullptr;
};

// The rows of a picture of `height` rows that neither overlay line covers,
// the lines' boxes taken from the editor's picture box to the picture.
std::vector<int> rowsClearOfTheLines(int height)
{
    PictureF* pf = ui::form<PictureF>();
    const double scale = double(height) / pf->Picture1->height();
    std::vector<int> rows;
    for (int y = 0; y < height; ++y) {
        bool covered = false;
        for (const QLabel* line : {pf->Label1, pf->Label5}) {
            const QRect g = line->geometry();
            if (!line->isHidden() && y + 1 >= g.top() * scale && y - 1 <= (g.bottom() + 1) * scale)
                covered = true;
        }
        if (!covered)
            rows.push_back(y);
    }
    return rows;
}

} // namespace

TEST_F(SstvModemWindowTest, ThePictureLoadedGoesOutAtItsWidthWithTheEditorClosed)
{
    QVKSSTVF* w = open();
    OverlaySettings = {};
    const QImage bars = indsstv::bars(256);
    const QString file = path(QStringLiteral("bars.bmp"));
    ASSERT_TRUE(bars.save(file));
    dialogs.answerText(file);
    w->KL_Click();
    ASSERT_TRUE(ui::form<PictureF>()->Visible());
    ui::form<PictureF>()->Command2_Click();
    ASSERT_FALSE(ui::isLoaded<PictureF>() && ui::form<PictureF>()->Visible());
    w->CbTX->setListIndex(sstv::modeByName(QStringLiteral("Martin 1")));
    w->BTX_Click();

    const std::vector<int16_t> sound = sentSound(w);
    ASSERT_FALSE(sound.empty()) << "nothing was sent";
    ASSERT_EQ(audio->rate(), 11025);
    const indsstv::Decoded back = indsstv::decode(sound, audio->rate());
    EXPECT_EQ(back.vis, indsstv::visOf(indsstv::Mode::Martin1));
    ASSERT_FALSE(back.image.isNull());

    // Away from the overlay lines the picture is the one loaded, every
    // channel within 8 of 255 on the mean, and its bars' edges where the
    // file has them.
    const std::vector<int> rows = rowsClearOfTheLines(256);
    ASSERT_GT(rows.size(), 150u);
    indsstv::ChannelError e;
    int barRow = -1;
    for (int y : rows) {
        const indsstv::ChannelError r = indsstv::meanError(bars.copy(0, y, 320, 1), back.image.copy(0, y, 320, 1), 320, 1);
        e.red += r.red / double(rows.size());
        e.green += r.green / double(rows.size());
        e.blue += r.blue / double(rows.size());
        if (y < 128 && (barRow < 0 || std::abs(y - 64) < std::abs(barRow - 64)))
            barRow = y;
    }
    EXPECT_LT(e.worst(), 8) << e.red << " " << e.green << " " << e.blue;
    ASSERT_GE(barRow, 0);
    const std::vector<double> edges = indsstv::barEdges(back.image, barRow);
    ASSERT_EQ(edges.size(), 7u);
    for (size_t i = 0; i < edges.size(); ++i)
        EXPECT_NEAR(edges[i], 40.0 * double(i + 1) - 0.5, 1.0) << "edge " << i;
}

TEST_F(SstvModemWindowTest, TheIndependentCodersPictureComesInWithoutADottedColumnAtTheRight)
{
    // The independent coder's Martin 1 as the sound input, then a second of
    // quiet so that the last line is read.
    const QImage bars = indsstv::bars(256);
    std::vector<int16_t> sound = indsstv::encode(indsstv::Mode::Martin1, bars);
    sound.insert(sound.end(), 11025, 0);
    audio->setCaptureInput(std::move(sound));
    QVKSSTVF* w = open();
    auto& e = sstv::engine();
    QElapsedTimer bound;
    bound.start();
    while (bound.elapsed() < 60000 && !(w->RxMode == sstv::modeByName(QStringLiteral("Martin 1")) &&
                                         e.mmsGetPos(0) >= 256 && !(w->EngineStatus & 2))) {
        ui::DoEvents();
        w->Timer1_Timer();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    const QImage rx = e.dib(w->RxDib)->copy(0, 0, 320, 256);
    const indsstv::ChannelError all = indsstv::meanError(bars, rx, 320, 256);
    EXPECT_LT(all.worst(), 8) << all.red << " " << all.green << " " << all.blue;
    const indsstv::ChannelError right = indsstv::meanError(bars.copy(318, 0, 2, 256), rx.copy(318, 0, 2, 256), 2, 256);
    EXPECT_LT(right.worst(), 10) << right.red << " " << right.green << " " << right.blue;
}
