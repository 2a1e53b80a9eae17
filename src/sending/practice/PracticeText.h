#pragma once
// The CW Practice page's two senders: "Send Text" keys the text of the
// practice box one character after another, and "Send Random" keys an
// endless stream of random five-character groups into it. Both run until
// the text ends or a stop (StopSend) is seen, letting events run before each
// character and during each gap. The windows are reached through
// PracticeTextHost, so tests drive the senders with a recording host.
#include <QString>

namespace sending {

class PracticeTextHost
{
public:
    virtual ~PracticeTextHost() = default;
    virtual double secondsOfDay() = 0;
    virtual void doEvents() = 0;
    // "QRN": ticking it runs its handler (which may refuse and untick it).
    virtual void tickQrn() = 0;
    virtual bool qrnTicked() = 0;
    virtual void stopNoise() = 0; // the practice-noise sound buffer
    // "CW Keyer"; ticking it here also ticks the two "Send CW" boxes.
    virtual bool cwKeyerTicked() = 0;
    virtual void tickCwKeyer() = 0;
    virtual bool synthTicked() = 0;
    virtual QString boxText() = 0;
    virtual void appendToBox(const QString& text) = 0;
    virtual void mirrorToLargeWindow(const QString& text) = 0; // when it is shown
    virtual void speak(const QString& text) = 0;               // Kestrion.SendSynth
    virtual void keyCharacter(int code) = 0;  // Kestrion.SendChar1 at the keyer speed
    virtual void soundCharacter(int code) = 0; // Kestrion.sendwave at the practice speed
    virtual void setTransmitting(bool on) = 0; // the XMTing indicator
    virtual double gapSeconds() = 0;           // the Gap box in seconds
    virtual void reseed() = 0;
    virtual double randomFraction() = 0;       // in [0, 1)
};

// "Send Text".
void sendPracticeText(PracticeTextHost& host);
// "Send Random".
void sendRandomGroups(PracticeTextHost& host);

// Whether a drawn code is one of the 41 characters of the groups.
bool groupCharacter(int code);

} // namespace sending
