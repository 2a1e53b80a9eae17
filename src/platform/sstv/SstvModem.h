#pragma once
// The SSTV modem's signal side: pictures to audio (SstvEncoder) and audio to
// pictures (SstvReceiver), at any sample rate (the engine runs at 11025 Hz).
// Plain single-threaded objects; the engine (SstvEngine.h) runs the receiver
// on its worker thread.
#include "platform/sstv/SstvModes.h"

#include <QImage>
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

namespace platform::sstv {

// The call-sign identifier sent after a picture: 22 ms bits, 1900 Hz a one
// and 2100 Hz a zero, six-bit characters (ASCII - 0x20) LSB first, led by the
// characters 0x20 0x2A and ended by 0x01.
constexpr int kFskIdMaxChars = 16;
constexpr double kFskBitMs = 22.0;

class SstvEncoder
{
public:
    explicit SstvEncoder(double sampleRate = 11025.0, double amplitude = 16000.0);
    // The VIS code and `picture` (scaled to the mode's size when it differs)
    // in mode `mode`, then the identifier when `fskId` is not empty (upper
    // case letters, digits and '/' are sent; other characters are dropped,
    // and at most kFskIdMaxChars go out).
    std::vector<int16_t> encode(int mode, const QImage& picture, const QString& fskId = {});
    // A steady tone, for tuning.
    std::vector<int16_t> tone(double hz, double ms);
    // Where the picture's first scan starts in encode()'s output, samples.
    double pictureStart() const { return kVisMs * rate_ / 1000.0; }

private:
    void sendTone(double hz, double ms);
    void sendSweep(const std::vector<float>& hz, double ms);
    double rate_;
    double amp_;
    double phase_ = 0;
    double clock_ = 0; // samples due, fractional
    std::vector<int16_t> out_;
};

// Status bits the receiver gathers (the engine's status word uses the same).
namespace rxbits {
constexpr int ImageChanged = 1;
constexpr int Receiving = 2;
constexpr int ModeFound = 4;
constexpr int FskIdFound = 0x10;
}

class SstvReceiver
{
public:
    // `image` receives the picture at its top left (at least 800 x 616 for
    // every mode; a smaller one gets what fits); `syncImage` (320 x 256) the
    // sync view. Both may be null. Neither is written outside its size.
    explicit SstvReceiver(double sampleRate = 11025.0);
    void setImages(QImage* image, QImage* syncImage);

    // Feeds samples; returns the status bits raised by them.
    int process(const int16_t* samples, size_t count);

    // Hunting for a VIS code (false) or decoding a picture (true).
    bool receiving() const { return receiving_; }
    int mode() const { return mode_; }
    // Scans' picture lines done of the picture being received.
    int linesDone() const;
    QString fskId() const { return fskId_; }
    // Receives `mode` from the next sync pulse on, without a VIS code.
    void start(int mode);
    // Ends the picture being received and hunts again.
    void stop();
    // Locks the line timing to the latest sync pulses.
    void reSync();
    // Fits the line period to the sync pulses received so far, takes the
    // sound input's real sample rate from it and draws the picture again.
    // False when too few lines were received.
    bool correctSlant();
    // The sound input's sample rate as corrected, Hz.
    double rxSampleRate() const { return rxRate_; }
    void setRxSampleRate(double hz) { rxRate_ = hz; }
    void setFskIdEnabled(bool on) { fskEnabled_ = on; }
    // Follow the sync pulses line by line (keeps the picture's left edge
    // where the pulses put it), and correct the slant when a picture ends.
    void setFollowSync(bool on) { followSync_ = on; }
    void setAutoSlant(bool on) { autoSlant_ = on; }
    // Syncs found per scan, samples from the picture start (tests use them).
    const std::vector<double>& syncs() const { return syncs_; }

private:
    enum class State { Hunting, Picture, FskId };
    void demodulate(const int16_t* s, size_t n);
    double meanHz(int64_t from, int64_t to) const; // absolute indexes, clamped
    double syncShare(int64_t from, int64_t to) const;
    bool huntVis(int& bits);
    bool decodeScans(int& bits);
    void decodeScan(int scan);
    bool huntFskId(int& bits);
    void beginPicture(int mode, double start, bool fromVis);
    void trimHistory(int64_t keepFrom);
    double findSync(double expected, double window) const;
    double scanStart(int scan) const { return base_ + scan * period_; }

    double fs_;
    double rxRate_;
    QImage* image_ = nullptr;
    QImage* sync_ = nullptr;
    // demodulator
    double mixPhase_ = 0;
    std::vector<float> taps_;
    std::vector<float> histRe_, histIm_;
    size_t histPos_ = 0;
    float lastRe_ = 0, lastIm_ = 0;
    std::array<float, 5> medianRing_{1900, 1900, 1900, 1900, 1900};
    size_t medianPos_ = 0;
    // frequency history: freq_[i] is sample origin_ + i
    std::vector<float> freq_;
    std::vector<double> cum_;     // prefix sums of freq_
    std::vector<int32_t> cumSync_; // prefix counts of sync-tone samples
    int64_t origin_ = 0;
    int64_t total_ = 0;
    int64_t huntFrom_ = 0;
    int64_t pictureFrom_ = -1; // the last picture's sound is kept from here
    int64_t pictureUntil_ = 0;
    State state_ = State::Hunting;
    bool receiving_ = false;
    bool fskEnabled_ = true;
    bool followSync_ = true;
    bool autoSlant_ = false;
    std::vector<float> prevY_;
    double fskStart_ = -1;
    int fskChars_ = 0;
    QString fskText_;
    int mode_ = -1;
    double base_ = 0;   // absolute sample of scan 0
    double period_ = 0; // samples per scan
    bool findFirstSync_ = false;
    int nextScan_ = 0;
    std::vector<double> syncs_;
    std::vector<std::vector<float>> chroma_; // Robot 36: last Cr and Cb rows
    int64_t fskFrom_ = 0;
    int64_t fskUntil_ = 0;
    QString fskId_;
};

// Level 0..255 of a frequency in the picture band.
inline double hzToLevel(double hz)
{
    const double v = (hz - kBlackHz) * 255.0 / (kWhiteHz - kBlackHz);
    return v < 0 ? 0 : (v > 255 ? 255 : v);
}

// The colour conversions of the Robot and PD modes.
void rgbToYcc(double r, double g, double b, double& y, double& cr, double& cb);
void yccToRgb(double y, double cr, double cb, int& r, int& g, int& b);

} // namespace platform::sstv
