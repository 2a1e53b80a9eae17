#pragma once
// The tuning display's spectrum for a modem program that gives none (fldigi
// over XML-RPC): the program's own capture of the sound input the modem
// listens to, transformed with the audio analysers' FFT (platform/Fft.h) and
// handed to the modem control as its view data, levels 0 to 1 over 0 to
// 3000 Hz.
//
// The capture runs at 11025 samples a second in blocks of 1024 (about 93 ms,
// bins about 11 Hz wide), each Hann-windowed; a level of -100 dB of full
// scale reads 0 and -20 dB reads 1, averaged a little from block to block.
// An input that cannot be opened leaves the display empty, as before.
#include <QObject>

#include <memory>
#include <vector>

class ModemControl;

namespace platform {
class Fft;
class SoundCapture;
} // namespace platform

class ModemSpectrum : public QObject
{
    Q_OBJECT
public:
    static constexpr int kRate = 11025;
    static constexpr int kBlock = 1024;
    static constexpr int kPoints = 300; // 10 Hz each
    static constexpr double kFloorDb = -100;
    static constexpr double kTopDb = -20;

    explicit ModemSpectrum(ModemControl& control);
    ~ModemSpectrum() override;
    // Listens to input `device` of the audio layer's list (-1 the default
    // input, n entry n + 1); false, with the display left empty, when it
    // cannot be opened.
    bool listen(int device);
    void stop();
    bool listening() const { return capture_ != nullptr; }

private:
    void blocksArrived();

    ModemControl& control_;
    std::unique_ptr<platform::SoundCapture> capture_;
    std::unique_ptr<platform::Fft> fft_;
    std::vector<int16_t> block_;
    std::vector<double> window_, samples_, re_, im_;
    QList<float> levels_;
};
