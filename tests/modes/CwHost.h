#pragma once
// The CW decoder's view of the spectrum window on plain values, for tests
// that drive the decoder and the word step without a window: the frequency
// boxes, the levels shown, the speed label and lamp, and a text box that
// keeps each character's colour.
#include "modes/CwDecoder.h"
#include "modes/ModesState.h"
#include "platform/Convert.h"

#include <QString>
#include <vector>

namespace cwtest {

class FakeHost : public cw::Host
{
public:
    double low = 500;
    double high = 1000;
    QString speed = QStringLiteral("20");
    bool locked = false;
    QString mark;
    QString box;
    std::vector<uint32_t> colours; // one per character of box
    bool separateOn = false;
    bool gatherOn = true;
    int space = 50;
    // The last levels the decoder showed, and how often.
    double thresholdDb = 0, signalDb = 0, noiseDb = 0;
    int levelsShown = 0;

    double fMin() const override { return low; }
    double fMax() const override { return high; }
    void showLevels(double threshold, double signal, double noise) override
    {
        thresholdDb = threshold;
        signalDb = signal;
        noiseDb = noise;
        ++levelsShown;
    }
    QString speedText() const override { return speed; }
    void setSpeedText(const QString& text) override { speed = text; }
    bool speedLocked() const override { return locked; }
    void hideSpeedLock() override { locked = false; }
    void setMarkText(const QString& text) override { mark = text; }
    QString text() const override { return box; }
    void insertText(int position, const QString& text, uint32_t colour) override
    {
        if (position < 0 || position > box.size())
            return;
        box.insert(position, text);
        colours.insert(colours.begin() + position, static_cast<size_t>(text.size()), colour);
    }
    void removeText(int position, int count) override
    {
        if (position < 0 || position >= box.size() || count <= 0)
            return;
        const int n = std::min<int>(count, static_cast<int>(box.size()) - position);
        box.remove(position, n);
        colours.erase(colours.begin() + position, colours.begin() + position + n);
    }
    bool separate() const override { return separateOn; }
    bool gather() const override { return gatherOn; }
    int wordSpace() const override { return space; }

    // The colour of the last character of the box.
    uint32_t lastColour() const { return colours.empty() ? 0xFFFFFFFF : colours.back(); }
};

} // namespace cwtest
