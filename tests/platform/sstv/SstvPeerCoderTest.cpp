// The program's SSTV modem against an independent coder written in the tests
// from the published mode timings (IndependentSstv.h): Martin 1, Scottie 1
// and Robot 36, the program's sound read by the independent decoder and the
// independent coder's sound read by the program's receiver, colour bars and
// a gradient, with the mean error of every channel, the bars' edges and the
// picture's side columns.
#include "platform/sstv/IndependentSstv.h"
#include "platform/sstv/SstvModem.h"

#include <gtest/gtest.h>

namespace {

namespace sstv = platform::sstv;

struct PeerModeCase
{
    indsstv::Mode peer;
    const char* name;
};

const PeerModeCase kPeerModes[] = {
    {indsstv::Mode::Martin1, "Martin 1"}, {indsstv::Mode::Scottie1, "Scottie 1"}, {indsstv::Mode::Robot36, "Robot 36"}};

// The bars' edges (at 40, 80, ... 280) in a row of the bars' half.
void expectBarEdges(const QImage& img, int row, const char* what)
{
    const std::vector<double> edges = indsstv::barEdges(img, row);
    ASSERT_EQ(edges.size(), 7u) << what;
    for (size_t i = 0; i < edges.size(); ++i)
        EXPECT_NEAR(edges[i], 40.0 * double(i + 1) - 0.5, 1.0) << what << " edge " << i;
}

// The worst mean error, every channel, of the picture's four columns at
// each side: what a tone next to the scans leaves in the picture's edges.
double sideColumnError(const QImage& a, const QImage& b, int height)
{
    double worst = 0;
    for (int x : {0, 1, 2, 3, 316, 317, 318, 319}) {
        double e = 0;
        for (int y = 0; y < height; ++y) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            e += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
        worst = std::max(worst, e / (3.0 * height));
    }
    return worst;
}

TEST(SstvPeerCoderTest, TheIndependentCoderReadsItsOwnSound)
{
    for (const PeerModeCase& c : kPeerModes) {
        const QImage pic = indsstv::bars(indsstv::linesOf(c.peer));
        const indsstv::Decoded back = indsstv::decode(indsstv::encode(c.peer, pic));
        EXPECT_EQ(back.vis, indsstv::visOf(c.peer)) << c.name;
        ASSERT_FALSE(back.image.isNull()) << c.name;
        EXPECT_LT(indsstv::meanError(pic, back.image, 320, pic.height()).worst(), 4) << c.name;
    }
}

TEST(SstvPeerCoderTest, TheProgramsPicturesAreReadByTheIndependentDecoder)
{
    for (const PeerModeCase& c : kPeerModes) {
        const int mode = sstv::modeByName(QString::fromLatin1(c.name));
        ASSERT_GE(mode, 0) << c.name;
        const QImage pic = indsstv::bars(indsstv::linesOf(c.peer));
        sstv::SstvEncoder encoder(11025);
        const indsstv::Decoded back = indsstv::decode(encoder.encode(mode, pic));
        EXPECT_EQ(back.vis, indsstv::visOf(c.peer)) << c.name;
        ASSERT_FALSE(back.image.isNull()) << c.name;
        const indsstv::ChannelError e = indsstv::meanError(pic, back.image, 320, pic.height());
        EXPECT_LT(e.worst(), 8) << c.name << ": " << e.red << " " << e.green << " " << e.blue;
        expectBarEdges(back.image, pic.height() / 4, c.name);
    }
}

TEST(SstvPeerCoderTest, TheIndependentCodersPicturesAreReadByTheProgram)
{
    for (const PeerModeCase& c : kPeerModes) {
        const QImage pic = indsstv::bars(indsstv::linesOf(c.peer));
        std::vector<int16_t> sound = indsstv::encode(c.peer, pic);
        sound.insert(sound.end(), 11025, 0);
        QImage image(800, 616, QImage::Format_RGB32);
        image.fill(Qt::black);
        sstv::SstvReceiver rx(11025);
        rx.setImages(&image, nullptr);
        for (size_t i = 0; i < sound.size(); i += 1024)
            rx.process(sound.data() + i, std::min<size_t>(1024, sound.size() - i));
        EXPECT_EQ(rx.mode(), sstv::modeByName(QString::fromLatin1(c.name))) << c.name;
        EXPECT_EQ(rx.linesDone(), pic.height()) << c.name;
        const indsstv::ChannelError e = indsstv::meanError(pic, image, 320, pic.height());
        EXPECT_LT(e.worst(), 8) << c.name << ": " << e.red << " " << e.green << " " << e.blue;
        expectBarEdges(image, pic.height() / 4, c.name);
        // No dotted column at the right: the next line's sync stays out of
        // the last pixels, and the porch out of the first.
        EXPECT_LT(sideColumnError(pic, image, pic.height()), 10) << c.name;
    }
}

} // namespace
