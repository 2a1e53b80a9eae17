// The SSTV window with the program's own modem engine and a sound device that
// keeps what it is given to play and hears what the test gives it, against
// the independent coder of the tests (IndependentSstv.h): a PNG picture
// loaded with the window's Load button, its editor closed, each mode the
// window offers chosen from its list and TX pressed goes out as that picture
// with the call over it; the independent coder's picture comes into the
// window without a dotted column at its right.
#include "TestSupport.h"

#include "modes/ModesState.h"
#include "modes/SstvWindowFixture.h"
#include "platform/sound/Audio.h"
#include "platform/sstv/IndependentSstv.h"
#include "platform/sstv/SstvEngine.h"
#include "platform/sstv/SstvModes.h"
#include "ui/Pause.h"

#include <QAbstractItemView>
#include <QElapsedTimer>
#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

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
    void clearSent()
    {
        std::lock_guard lock(mutex_);
        sent_.clear();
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

// Runs the window's receive, its timer ticking as it does, until a whole
// Martin 1 picture is in and the engine has ended it (a minute at most).
void receiveMartin1Picture(QVKSSTVF* w)
{
    auto& e = sstv::engine();
    QElapsedTimer bound;
    bound.start();
    while (bound.elapsed() < 60000 && !(w->RxMode == sstv::modeByName(QStringLiteral("Martin 1")) &&
                                         e.mmsGetPos(0) >= 256 && !(w->EngineStatus & 2))) {
        ui::DoEvents();
        w->Timer1_Timer();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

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

// A line's box taken from the editor's picture box to a picture of the
// size, a pixel inside its edges.
QRect lineBox(const QLabel* line, int width, int height)
{
    const QLabel* box = ui::form<PictureF>()->Picture1;
    const double sx = double(width) / box->width(), sy = double(height) / box->height();
    const QRect g = line->geometry().intersected(box->rect());
    return QRect(QPoint(int(std::ceil(g.left() * sx)) + 1, int(std::ceil(g.top() * sy)) + 1),
                 QPoint(int(std::floor((g.right() + 1) * sx)) - 2, int(std::floor((g.bottom() + 1) * sy)) - 2));
}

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

TEST_F(SstvModemWindowTest, APictureLoadedGoesOutWithItsLinesInEveryModeTheWindowOffers)
{
    OverlaySettings = {};
    QVKSSTVF* w = open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    // The window's own pump runs, as it does for the operator.
    w->Timer1->setEnabled(true);
    // A PNG of colour bars at Martin's and Scottie's size.
    const QImage bars = indsstv::bars(256);
    const QString file = path(QStringLiteral("bars.png"));
    ASSERT_TRUE(bars.save(file));
    ASSERT_EQ(w->CbTX->count(), int(sstv::modes().size()));
    for (int i = 0; i < w->CbTX->count(); ++i) {
        const QString name = w->CbTX->itemText(i);
        SCOPED_TRACE(name.toStdString());
        const auto& all = indsstv::allModes();
        const auto peer = std::find_if(all.begin(), all.end(), [&](indsstv::Mode m) { return indsstv::nameOf(m) == name; });
        ASSERT_NE(peer, all.end()) << "the independent coder knows no " << name.toStdString();
        // Load, the picture file chosen: the editor shows the picture.
        dialogs.answerText(file);
        QTest::mouseClick(w->BOPEN, Qt::LeftButton);
        PictureF* pf = ui::form<PictureF>();
        ASSERT_TRUE(pf->Visible());
        const QImage shown = pf->Picture1->grab().toImage();
        EXPECT_EQ(shown.pixelColor(shown.width() * 7 / 16, shown.height() * 3 / 8), QColor(0, 255, 0))
            << "the editor does not show the picture loaded";
        // The editor closed with its Close button, the mode chosen from the
        // list by keyboard, TX.
        QTest::mouseClick(pf->Command2, Qt::LeftButton);
        ASSERT_FALSE(ui::isLoaded<PictureF>() && ui::form<PictureF>()->Visible());
        w->CbTX->setFocus();
        QTest::keyClick(w->CbTX, Qt::Key_Down, Qt::AltModifier);
        QAbstractItemView* list = w->CbTX->view();
        ASSERT_TRUE(list->isVisible());
        QTest::keyClick(list, Qt::Key_Home);
        for (int k = 0; k < i; ++k)
            QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Return);
        ASSERT_EQ(w->CbTX->currentIndex(), i);
        audio->clearSent();
        QTest::mouseClick(w->BTX, Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !audio->sent().empty(); }, 120000)) << "nothing was sent";
        const std::vector<int16_t> sound = audio->sent().back();
        ASSERT_EQ(audio->rate(), 11025);

        // The independent decoder reads the mode's VIS code and picture.
        const indsstv::Decoded back = indsstv::decode(sound, audio->rate());
        EXPECT_EQ(back.vis, indsstv::visOf(*peer));
        ASSERT_FALSE(back.image.isNull());
        const int width = indsstv::widthOf(*peer), height = indsstv::linesOf(*peer);
        ASSERT_EQ(back.image.size(), QSize(width, height));
        // Away from the overlay lines the picture is the one loaded, every
        // channel within 8 of 255 on the mean, its bars' edges where the
        // file has them; under line 2 the call shows.
        const QImage want = bars.scaled(width, height);
        const std::vector<int> rows = rowsClearOfTheLines(height);
        ASSERT_GT(rows.size(), size_t(height) / 2);
        indsstv::ChannelError e;
        int barRow = -1;
        for (int y : rows) {
            const indsstv::ChannelError r =
                indsstv::meanError(want.copy(0, y, width, 1), back.image.copy(0, y, width, 1), width, 1);
            e.red += r.red / double(rows.size());
            e.green += r.green / double(rows.size());
            e.blue += r.blue / double(rows.size());
            if (y < height / 2 && (barRow < 0 || std::abs(y - height / 4) < std::abs(barRow - height / 4)))
                barRow = y;
        }
        EXPECT_LT(e.worst(), 8) << e.red << " " << e.green << " " << e.blue;
        if (qEnvironmentVariableIsSet("QVK_SSTV_SHOW"))
            std::fprintf(stderr, "%s: VIS %d, mean error red %.2f green %.2f blue %.2f over %zu rows\n", qPrintable(name),
                         back.vis, e.red, e.green, e.blue, rows.size());
        ASSERT_GE(barRow, 0);
        const std::vector<double> edges = indsstv::barEdges(back.image, barRow);
        ASSERT_EQ(edges.size(), 7u);
        for (size_t k = 0; k < edges.size(); ++k)
            EXPECT_NEAR(edges[k], width / 8.0 * double(k + 1) - 0.5, 1.5) << "edge " << k;
        const QRect call = lineBox(ui::form<PictureF>()->Label5, width, height);
        ASSERT_FALSE(call.isEmpty());
        EXPECT_GT(indsstv::meanError(want.copy(call), back.image.copy(call), call.width(), call.height()).worst(), 30)
            << "the call sign is not over the picture";

        // The transmission stopped with the same button.
        ASSERT_EQ(w->BTX->text(), QStringLiteral("Stop"));
        QTest::mouseClick(w->BTX, Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return w->BTX->text() == QLatin1String("TX"); }, 5000));
    }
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
    receiveMartin1Picture(w);
    const QImage rx = e.dib(w->RxDib)->copy(0, 0, 320, 256);
    const indsstv::ChannelError all = indsstv::meanError(bars, rx, 320, 256);
    EXPECT_LT(all.worst(), 8) << all.red << " " << all.green << " " << all.blue;
    const indsstv::ChannelError right = indsstv::meanError(bars.copy(318, 0, 2, 256), rx.copy(318, 0, 2, 256), 2, 256);
    EXPECT_LT(right.worst(), 10) << right.red << " " << right.green << " " << right.blue;
}

TEST_F(SstvModemWindowTest, APictureIsReadFromItsVisCodeHoweverTheReceptionWasStarted)
{
    // The operator picks the mode and presses RX before the far station
    // starts: two seconds of quiet, then a Martin 1 picture with its VIS
    // code. The picture starts where its VIS code says, not where RX was
    // pressed. The same from a reception started in another mode.
    for (const char* pressedIn : {"Martin 1", "Scottie 1"}) {
        SCOPED_TRACE(pressedIn);
        const QImage bars = indsstv::bars(256);
        std::vector<int16_t> sound(2 * 11025, 0);
        const std::vector<int16_t> picture = indsstv::encode(indsstv::Mode::Martin1, bars);
        sound.insert(sound.end(), picture.begin(), picture.end());
        sound.insert(sound.end(), 11025, 0);
        audio->setCaptureInput(std::move(sound));
        QVKSSTVF* w = open();
        w->CbRX->setCurrentIndex(w->CbRX->findText(QLatin1String(pressedIn)));
        ASSERT_EQ(w->CbRX->currentText(), QLatin1String(pressedIn));
        QTest::mouseClick(w->BRX, Qt::LeftButton);
        auto& e = sstv::engine();
        receiveMartin1Picture(w);
        EXPECT_EQ(w->RxMode, sstv::modeByName(QStringLiteral("Martin 1")));
        const QImage rx = e.dib(w->RxDib)->copy(0, 0, 320, 256);
        const indsstv::ChannelError all = indsstv::meanError(bars, rx, 320, 256);
        EXPECT_LT(all.worst(), 8) << all.red << " " << all.green << " " << all.blue;
        ui::unload<QVKSSTVF>();
    }
}
