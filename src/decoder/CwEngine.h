#pragma once
// The decoder's Morse engine: key edges in (from the level meter's tone
// detector, or a key-down or key-up sample of the live views), the timing
// that both decoders of the program share (platform/sound/CwTiming.h) for the
// speed and each character's dots and dashes, a finished character into
// text, and a long enough space into a word break, with run-together words
// split and broken words joined from the word list. Its state is
// quenodel::Cw and its clock the stream clock Run.StreamTicks (quarter ms);
// the controls it reads and writes belong to the main window and are reached
// through EngineHost.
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

// One sample of the live views at the stream clock: level 1 or more is key
// down, 0 or less key up.
void checkIt(EngineHost& host, int32_t level);
// A key edge at `tick` (stream ticks): from the level meter's tone detector.
void keyEdge(EngineHost& host, bool down, double tick);
// During a space: the character end and the word step that are due at `tick`.
void settle(EngineHost& host, double tick);
// The character decoding of the pending elements.
void decodeCharacter(EngineHost& host);
// The word-break step, at `tick` during a space after a character end.
void wordStep(EngineHost& host, double tick);
// The two fixes of common mis-decodes at a word end ("6E", "6I").
void checkStuff(EngineHost& host);
// True when the word list holds the word between commas.
bool isListed(const QString& word);
// The speed as the timing goes by, in the labels, the slider and the dot
// and dash lengths; nothing while the speed is held.
void showSpeed(EngineHost& host);

} // namespace quenodel
