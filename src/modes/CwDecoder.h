#pragma once
// The spectrum window's CW decoder: the tone detector and the timing that
// both decoders of the program share (platform/sound/CwTone.h and
// CwTiming.h) turn each block of sound into key edges and the dots and dashes
// of each character; this decoder looks the characters up in the Morse
// table, prints them, and marks word ends (and, with its options, cuts and
// joins words by the word list); and the speed buttons. Its state is
// program-wide (modes/ModesState.h) and outlives the window; its times are ms
// on the tone detector's clock, which runs with the sound analysed.
//
// The window is reached through Host, which the window implements on its
// controls and tests implement on plain values. Colours are numbers with red
// in the low byte.
#include <QString>
#include <cstddef>
#include <cstdint>

namespace cw {

constexpr uint32_t Black = 0;
constexpr uint32_t Grey = 12632256; // red, green and blue 192

// The most characters the decoded text may hold before a print makes room
// (a print of the whole table trims at 361 already; this bounds a long run of
// characters that only split look-ups find).
constexpr int TextCap = 720;

// The tone is looked for this far either side of the middle of the decoder's
// scope set-ups, or with "Filter" pressed this far only.
constexpr double PassHalfWidth = 100;
constexpr double FilterHalfWidth = 5;

class Host
{
public:
    virtual ~Host() = default;
    // The numbers in the scope's bottom and top frequency boxes (Hz; a text
    // that is not a number reads 0).
    virtual double fMin() const = 0;
    virtual double fMax() const = 0;
    // The detector's levels after each block (dB of full-scale power): the
    // window shows the threshold on its scope and, with the gain control
    // on, fits its scale to the signal.
    virtual void showLevels(double thresholdDb, double signalDb, double noiseDb) = 0;
    // The speed label (words per minute), the speed-lock lamp and the hidden
    // label of the last mark's length.
    virtual QString speedText() const = 0;
    virtual void setSpeedText(const QString& text) = 0;
    virtual bool speedLocked() const = 0;
    virtual void hideSpeedLock() = 0;
    virtual void setMarkText(const QString& text) = 0;
    // The decoded-text box: positions count from 0; an insertion at the
    // text's length appends. The box ignores a position outside its text.
    virtual QString text() const = 0;
    virtual void insertText(int position, const QString& text, uint32_t colour) = 0;
    virtual void removeText(int position, int count) = 0;
    // "Seperate", "Gather" and the word-space slider (10 to 90: tenths of a
    // dot).
    virtual bool separate() const = 0;
    virtual bool gather() const = 0;
    virtual int wordSpace() const = 0;
};

// Fills the Morse table MorseChars / MorseCodes (entries 0 to 58).
void MakeChar();
// What entry i of the table prints: its character, or the prosign name in
// angle brackets for the nine placeholders ("=" prints "<BT>").
QString printedAs(int index);
// True when DictLine lists the word (",WORD," occurs in it).
bool isDictWord(const QString& word);

// The decoder's start: the next block gets a tone detector of its own; the
// speed stays as it was learnt.
void start();
// One block of sound (mono, 16 bits, at `sampleRate`) while the decoder runs:
// its key edges, the characters and word ends they settle.
void decodeBlock(Host& host, const int16_t* samples, size_t count, int sampleRate);
// At a character end (CharEnded set, the elements in CodeBuffer): resolves
// the character and prints it.
void DECode(Host& host);
// The word step after a character end and at every later block of its space,
// at time `now`.
void wordStep(Host& host, double now);
// The two corrections of a word end ("6E" to "THE", "6I" to "THI").
void CheckStuff(Host& host);

// The decoder buttons: "Sync" forgets the speed heard so far, so that the
// next marks set it afresh; ">" and "<" make the speed a tenth faster or
// slower.
void sync(Host& host);
void nudgeSpeed(Host& host, bool faster);

} // namespace cw
