#pragma once
// The spectrum window's CW decoder: the tone detector that turns the scope
// height of each scanned bin into key-down and key-up events, the character
// decoder that times marks and spaces into dots and dashes and looks the
// characters up in the Morse table, the word step that marks word ends (and,
// with its options, cuts and joins words by the word list), and the speed
// buttons. Its state is program-wide (modes/ModesState.h) and outlives the
// window; its times are the spectrum's stream clock in ms (StreamClockMs).
//
// The window is reached through Host, which the window implements on its
// controls and tests implement on plain values. Colours are numbers with red
// in the low byte.
#include <QString>
#include <cstdint>

namespace cw {

constexpr uint32_t Black = 0;
constexpr uint32_t Grey = 12632256; // red, green and blue 192

// The most characters the decoded text may hold before a print makes room
// (a print of the whole table trims at 361 already; this bounds a long run of
// characters that only split look-ups find).
constexpr int TextCap = 720;

class Host
{
public:
    virtual ~Host() = default;
    // The stream clock (StreamClockMs).
    virtual double now() const = 0;
    // The numbers in the scope's bottom and top frequency boxes (Hz; a text
    // that is not a number reads 0).
    virtual double fMin() const = 0;
    virtual double fMax() const = 0;
    // The threshold slider (scope y, 0 to 1000) and the dB-per-division
    // slider (2 to 10). Setting one raises its change event; a value outside
    // the slider's range is not taken and the slider keeps its value.
    virtual int thresh() const = 0;
    virtual void setThresh(int value) = 0;
    virtual int dbPerDiv() const = 0;
    virtual void setDbPerDiv(int value) = 0;
    // The speed label (words per minute), the speed-lock lamp and the hidden
    // label of the mark that last set the speed.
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
    // "Seperate", "Gather" and the word-space slider (10 to 90).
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

// The tone detector's steps for scanned bin k, whose scope y is BinY and
// frequency BinFreq; runs while the decoder is on, once per bin of a scan.
void detectBin(Host& host, int k);
// Classes the mark that just ended, or at a character end resolves the
// character and prints it (the detector's two calls).
void DECode(Host& host);
// The word step after each character-end call.
void wordStep(Host& host);
// The two corrections of a word end ("6E" to "THE", "6I" to "THI").
void CheckStuff(Host& host);

// The decoder buttons: "Sync" clears the speed estimate and asks for a new
// one; ">" and "<" nudge the speed by a tenth.
void sync(Host& host);
void nudgeSpeed(Host& host, bool faster);

} // namespace cw
