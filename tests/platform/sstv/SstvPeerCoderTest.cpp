// The program's SSTV modem against an independent coder written in the tests
// from the published mode timings (IndependentSstv.h), which reads its own
// sound in every mode: the program's Martin 1, Scottie 1 and Robot 36 read by
// the independent decoder, and the independent coder's read by the program's
// receiver; colour bars and a gradient, with the mean error of every channel,
// the bars' edges and the picture's side columns.
#include "platform/sstv/IndependentSstv.h"
#include "platform/sstv/SstvModem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

namespace sstv = platform::sstv;

struct PeerModeCase
{
    indsstv::Mode peer;
    int mode; // the program's
    std::string name;
};

// Every mode of the program's table, each with the independent coder's mode
// of the same name.
std::vector<PeerModeCase> peerModes()
{
    std::vector<PeerModeCase> cases;
    for (size_t i = 0; i < sstv::modes().size(); ++i) {
        const QString name = QString::fromLatin1(sstv::modes()[i].name);
        PeerModeCase c{indsstv::Mode::Robot36, int(i), name.toStdString()};
        const auto& all = indsstv::allModes();
        const auto at = std::find_if(all.begin(), all.end(), [&](indsstv::Mode m) { return indsstv::nameOf(m) == name; });
        EXPECT_NE(at, all.end()) << "the independent coder knows no " << c.name;
        if (at != all.end()) {
            c.peer = *at;
            cases.push_back(c);
        }
    }
    EXPECT_EQ(cases.size(), 14u);
    return cases;
}

// The modes checked here: Robot 36, Martin 1 and Scottie 1. The program's
// sound in every mode is read back by the SSTV window's test
// (SstvModemWindowTest), which sends each from the window.
bool checkedHere(const PeerModeCase& c)
{
    return c.name == "Martin 1" || c.name == "Scottie 1" || c.name == "Robot 36";
}

// The bars' edges (at an eighth of the width, two eighths, ...) in a row of
// the bars' half.
void expectBarEdges(const QImage& img, int row, const std::string& what)
{
    const std::vector<double> edges = indsstv::barEdges(img, row);
    ASSERT_EQ(edges.size(), 7u) << what;
    const double bar = img.width() / 8.0;
    for (size_t i = 0; i < edges.size(); ++i)
        EXPECT_NEAR(edges[i], bar * double(i + 1) - 0.5, 1.0) << what << " edge " << i;
}

// The worst mean error, every channel, of the picture's four columns at
// each side: what a tone next to the scans leaves in the picture's edges.
double sideColumnError(const QImage& a, const QImage& b, int height)
{
    double worst = 0;
    const int w = a.width();
    for (int x : {0, 1, 2, 3, w - 4, w - 3, w - 2, w - 1}) {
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
    for (const indsstv::Mode m : indsstv::allModes()) {
        const std::string name = indsstv::nameOf(m).toStdString();
        const QImage pic = indsstv::bars(indsstv::linesOf(m), indsstv::widthOf(m));
        const std::vector<int16_t> sound = indsstv::encode(m, pic);
        // The header and the picture take the mode's published time.
        EXPECT_NEAR(sound.size() / 11.025, 910 + indsstv::pictureMs(m), 1) << name;
        const indsstv::Decoded back = indsstv::decode(sound);
        EXPECT_EQ(back.vis, indsstv::visOf(m)) << name;
        ASSERT_FALSE(back.image.isNull()) << name;
        EXPECT_LT(indsstv::meanError(pic, back.image, pic.width(), pic.height()).worst(), 4) << name;
    }
}

TEST(SstvPeerCoderTest, TheProgramsPicturesAreReadByTheIndependentDecoder)
{
    for (const PeerModeCase& c : peerModes()) {
        if (!checkedHere(c))
            continue;
        const QImage pic = indsstv::bars(indsstv::linesOf(c.peer), indsstv::widthOf(c.peer));
        sstv::SstvEncoder encoder(11025);
        const indsstv::Decoded back = indsstv::decode(encoder.encode(c.mode, pic));
        EXPECT_EQ(back.vis, indsstv::visOf(c.peer)) << c.name;
        ASSERT_FALSE(back.image.isNull()) << c.name;
        const indsstv::ChannelError e = indsstv::meanError(pic, back.image, pic.width(), pic.height());
        EXPECT_LT(e.worst(), 8) << c.name << ": " << e.red << " " << e.green << " " << e.blue;
        expectBarEdges(back.image, pic.height() / 4, c.name);
    }
}

TEST(SstvPeerCoderTest, TheIndependentCodersPicturesAreReadByTheProgram)
{
    for (const PeerModeCase& c : peerModes()) {
        if (!checkedHere(c))
            continue;
        const QImage pic = indsstv::bars(indsstv::linesOf(c.peer), indsstv::widthOf(c.peer));
        std::vector<int16_t> sound = indsstv::encode(c.peer, pic);
        sound.insert(sound.end(), 11025, 0);
        QImage image(800, 616, QImage::Format_RGB32);
        image.fill(Qt::black);
        sstv::SstvReceiver rx(11025);
        rx.setImages(&image, nullptr);
        for (size_t i = 0; i < sound.size(); i += 1024)
            rx.process(sound.data() + i, std::min<size_t>(1024, sound.size() - i));
        EXPECT_EQ(rx.mode(), c.mode) << c.name;
        EXPECT_EQ(rx.linesDone(), pic.height()) << c.name;
        image = image.copy(0, 0, pic.width(), pic.height());
        const indsstv::ChannelError e = indsstv::meanError(pic, image, pic.width(), pic.height());
        EXPECT_LT(e.worst(), 8) << c.name << ": " << e.red << " " << e.green << " " << e.blue;
        expectBarEdges(image, pic.height() / 4, c.name);
        // No dotted column at the right: the next line's sync stays out of
        // the last pixels, and the porch out of the first.
        EXPECT_LT(sideColumnError(pic, image, pic.height()), 10) << c.name;
    }
}

} // namespace
