#pragma once
// What the decoder program's tests share: a program folder of its own per
// test, and a stand-in for the main window's controls that the Morse engine
// and the live views read and write.
#include "decoder/CwEngine.h"
#include "decoder/DecoderState.h"
#include "decoder/LiveSpec.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <QTextDocument>
#include <gtest/gtest.h>
#include <vector>

namespace quenodel {
class MtrForm;
}

namespace dectest {

class FolderTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;
    QString path(const QString& name) const { return dir_.filePath(name); }
    void writeFile(const QString& name, const QByteArray& content) const;
    QByteArray readFile(const QString& name) const;

    QTemporaryDir dir_;
    QString previous_;
};

// A program folder, the null sound device, and the decoder window loaded
// with its timers stopped, so that only the test drives it.
class WindowTest : public FolderTest
{
protected:
    void SetUp() override;
    quenodel::MtrForm* openWindow();
};

class FakeHost : public quenodel::EngineHost, public quenodel::ViewHost
{
public:
    FakeHost() : text_(&document), table_(quenodel::makeMorseTable()) {}
    QString speedCaption() const override { return speed; }
    void setSpeedCaption(const QString& t) override { speed = t; }
    void setSpeedSlider(int v) override { slider2 = v; }
    void setMarkLength(const QString& t) override { markLength = t; }
    bool speedHeld() const override { return held; }
    bool separateWords() const override { return separate; }
    bool gatherWords() const override { return gather; }
    int wordSpace() const override { return space; }
    quenodel::ReceivedText& received() override { return text_; }
    const quenodel::MorseTable& morse() const override { return table_; }
    int threshold() const override { return slider1; }
    void setThreshold(int v) override
    {
        slider1 = v;
        thresholds.push_back(v);
    }
    bool thresholdHeld() const override { return hold; }
    void sample(int32_t level) override { samples.push_back(level); }
    void showPicture() override { ++pictures; }

    QString text() const { return document.toPlainText(); }

    QString speed = QStringLiteral("50");
    int slider2 = 50;
    QString markLength;
    bool held = false;
    bool separate = false;
    bool gather = false;
    int space = 30;
    int slider1 = 75;
    bool hold = false;
    std::vector<int> thresholds;
    std::vector<int32_t> samples;
    int pictures = 0;
    QTextDocument document;

private:
    quenodel::ReceivedText text_;
    quenodel::MorseTable table_;
};

// The keying calls the stand-in keying library recorded since the test
// began (every test's keyer keys into it), oldest first.
struct KeyingCall
{
    int16_t tone, speed, code, portType, outputMode, calibration, lineSelect, invert, paddlePort, holdFlag;
};
std::vector<KeyingCall> keyingCalls();
void clearKeyingCalls();

// Keys a run of samples into the engine: `ticks` of key down (or up), one
// sample every `step` ticks, moving the clock as the stream does.
void key(FakeHost& host, bool down, int ticks, int step = 8);

} // namespace dectest
