#pragma once
// The decoder's Morse engine: one call per key-down or key-up sample turns
// the marks and spaces into dots and dashes (learning the speed from the
// marks), a finished character into text, and a long enough space into a
// word break, with run-together words split and broken words joined from
// the word list. Its state is quenodel::Cw and the clock quenodel::Run's
// TickCount; the controls it reads and writes belong to the main window and
// are reached through EngineHost.
#include "decoder/MorseTable.h"
#include "decoder/ReceivedText.h"

#include <QString>
#include <cstdint>

namespace quenodel {

class EngineHost
{
public:
    virtual ~EngineHost() = default;
    // CWsP, the received speed in words per minute.
    virtual QString speedCaption() const = 0;
    virtual void setSpeedCaption(const QString& text) = 0;
    // Slider2, the speed slider; set here without recomputing the speed.
    virtual void setSpeedSlider(int value) = 0;
    // Label12, the last mark length.
    virtual void setMarkLength(const QString& text) = 0;
    // Shape1: the speed is held.
    virtual bool speedHeld() const = 0;
    // SeperateCB, CompoundCB and VScroll2.
    virtual bool separateWords() const = 0;
    virtual bool gatherWords() const = 0;
    virtual int wordSpace() const = 0;
    virtual ReceivedText& received() = 0;
    virtual const MorseTable& morse() const = 0;
};

// One sample: level 1 or more is key down, 0 or less key up.
void checkIt(EngineHost& host, int32_t level);
// The end of a mark, or a gap sample (DecodeNow set): drops spikes, learns
// the speed, adds an element or decodes the pending ones.
void decode(EngineHost& host);
// The character decoding of the pending elements.
void decodeCharacter(EngineHost& host);
// The word-break step, at every gap sample.
void wordStep(EngineHost& host);
// The two fixes of common mis-decodes at a word end ("6E", "6I").
void checkStuff(EngineHost& host);
// True when the word list holds the word between commas.
bool isListed(const QString& word);

// Pending elements beyond this many are decoded at the end of a further
// mark, which is then discarded.
constexpr int kMostPendingElements = 7;

} // namespace quenodel
