#pragma once
// CW played as sound on the sound card and the program's clock-based waits.
// Live CW keys a tone that already loops in a sound-buffer slot by switching
// its volume; a whole text can instead be rendered into "test_Wave.wav" for
// the practice simulator. The rules reach the slots, the clock and the speed
// controls through SoundHost, so tests drive them with a fake clock.
#include <QString>
#include <cstdint>
#include <vector>

namespace sending {

class SoundHost
{
public:
    virtual ~SoundHost() = default;
    // Seconds since midnight, with fractions.
    virtual double secondsOfDay() = 0;
    virtual void doEvents() = 0;
    // Slot 1 to 4's volume in 1/100 dB (-10000 silent); other slots are ignored.
    virtual void setSlotVolume(int slot, int hundredthsDb) = 0;
    // The sound volume slider Kestrion.HScroll4.
    virtual int volumeSlider() = 0;
    // A speed pair's value: into the speed box, then the speed slider, which
    // refuses (false) a value outside its range.
    virtual void setSpeedBox(const QString& text) = 0;
    virtual bool setSpeedSlider(int value) = 0;
    // PRACTICESPEED= and STUTTER=.
    virtual QString practiceSpeedText() = 0;
    virtual bool stutter() = 0;
};

// The Morse pattern of a character ("." and "-", one blank for a blank);
// empty for a character the table lacks (lower case included).
QString morsePattern(QChar c);

// Seconds of one Morse unit at speed value `speed` (words per minute / 2.5).
double morseUnit(double speed, const QString& practiceSpeedText);

// Waits `seconds` on the time of day, letting events run when asked; ends at
// once during the first 20 seconds after midnight and when the clock wraps.
void timedWait(double seconds, bool events, SoundHost& host);

// Kestrion.sendwave: one character (or one character of a speed pair).
void sendWave(int16_t code, double speed, int slot, double volume, SoundHost& host);
// Kestrion.DelayTwo: one pattern; for slot 1 `volume` becomes the slider's value.
void delayTwo(const QString& pattern, double speed, int slot, double& volume, SoundHost& host);
// Kestrion.sendwavex: collects patterns; "*" renders them. Returns the samples
// to write when it rendered (see renderPatterns), else nothing.
bool sendWaveX(const QString& message, SoundHost& host, std::vector<int16_t>& rendered);

// The sample array of Kestrion.Gentone: 44,101 samples, or 64,101 with the
// practice CQ in front; each "." a 501-sample burst, each "-" 1,501, each
// followed by 501 silent samples, a blank 501 silent samples; what does not
// fit is cut at the array's end.
std::vector<int16_t> renderPatterns(const QString& patterns, bool withCq);
// The tone maker behind it: returns the next free index.
int makeTone(const QString& code, double tone, std::vector<int16_t>& samples, double level, double rate, int start);
// The rendered file and its sample rate.
inline constexpr const char* kPracticeWaveFile = "test_Wave.wav";
inline constexpr int kPracticeWaveRate = 8000;

// Kestrion.delayit: the event-loop passes it takes for a pattern.
long delayItPasses(const QString& pattern, double& speed, const QString& cwOffsetText);

} // namespace sending
