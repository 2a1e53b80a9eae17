#pragma once
// The practice pile-up simulator: simulated stations call the operator, are
// worked with the ordinary entry screen and keyer routes, and answer with
// the exchange the active contest asks for. The rules work on PracticeState
// and the program-wide contest and station values; windows, sound slots,
// databases, the clock and the random numbers are reached through
// PracticeHost only, so tests drive every rule with a recording host and a
// scripted random source.
//
// Every loop that waits for a suitable draw is bounded, so that a master
// list, needed-multiplier list or prefix table without a suitable entry
// cannot hang the program; the draw then falls back to the next source or
// leaves the previous caller in place.
#include "sending/SendingState.h"

#include <QString>
#include <cstdint>

namespace practice {

enum class Box { Practice, Qrn, CwKeyer, Synth, Rtty, PileUp };

class PracticeHost
{
public:
    virtual ~PracticeHost() = default;
    // Check boxes of the main window, read afresh at every decision.
    virtual bool ticked(Box box) = 0;
    // "Receive Max", the tone box, the contest name, the UTC clock label.
    virtual QString receiveMaxText() = 0;
    virtual QString sendToneText() = 0;
    virtual QString contestName() = 0;
    virtual QString clockLabel() = 0;
    // The entry screen: call and report fields, shown, exchange columns 7/10/11/12.
    virtual QString entryCall() = 0;
    virtual QString entryReport() = 0;
    virtual bool entryVisible() = 0;
    virtual QString entryColumn(int column) = 0;
    // Kestrion.SaveIt of the contact on the entry screen.
    virtual void saveContact() = 0;
    // InpScreen.MakeSound: the practice sounds back after the operator sent.
    virtual void makeSound() = 0;
    // Kestrion.SendChar1, Kestrion.sendwave (volume by reference), Kestrion.sendwavex.
    virtual void sendChar(int16_t speed, int16_t code, int16_t tone, int16_t speaker, int16_t line,
                          int16_t timing) = 0;
    virtual void sendWave(int16_t code, double speed, int buffer, double& volume) = 0;
    virtual void sendWavex(const QString& msg) = 0;
    virtual void sendSynth(QString& message) = 0;
    virtual void sendRtty(const QString& message) = 0;
    // Focus back to the entry screen, or to the log grid on the log page.
    virtual void focusBack() = 0;
    virtual void setTransmitIndicator(bool on) = 0;
    // Let the event loop run once when keyboard or mouse input waits.
    virtual void yieldToInput() = 0;
    virtual double secondsOfDay() = 0;
    virtual void pauseWithEvents(double seconds) = 0;
    // Uniform random numbers in [0, 1) and the re-seeding from the clock.
    virtual double random() = 0;
    virtual void randomize() = 0;
    // The six practice sound slots.
    virtual void soundLoad(const QString& file, int slot, double rate) = 0;
    virtual void soundStop(int slot) = 0;
    virtual void soundPlay(int slot, bool looped) = 0;
    virtual void soundSetVolume(int slot, double hundredthsDb) = 0;
    virtual double soundFrequency(int slot) = 0;
    virtual void soundSetFrequency(int slot, double hz) = 0;
    // Kestrion.Pronounce1, Kestrion.CheckK, Kestrion.CheckVe.
    virtual QString pronounce(const QString& text) = 0;
    virtual bool isUsaCall(const QString& call) = 0;
    virtual bool isCanadianCall(const QString& call) = 0;
    // The master call list: whether it exists; the calls from a character
    // on (their number; below 0 when it cannot be read); one of them by its
    // place from 0.
    virtual bool masterListExists() = 0;
    virtual int masterQuery(QChar from) = 0;
    virtual QString masterCall(int index) = 0;
    // The callbook: in use; the station's state of a call ("" when none).
    virtual bool callbookInUse() = 0;
    virtual QString callbookState(QString& call) = 0;
    // Kestrion.GetPre: the look-up text (left as it was without a match)
    // and the multiplier abbreviation ("" without a match).
    virtual void getPre(const QString& call, QString& lookupText, QString& abbreviation) = 0;
    // Table Country of the prefix database: its size and a record's prefix.
    virtual int prefixCount() = 0;
    virtual QString prefixAt(int index) = 0;
    // Closes what the draws opened.
    virtual void closeSources() = 0;
};

enum class Variant { Main, Extra };

// A draw of n: 1 to n, each equally likely (integer part of n times a random number, plus 1).
int draw(PracticeHost& host, double n);
// The minimum keyer speed for a "Receive Max" value.
int speedMinimum(double receiveMax);
// The section of a state: some states split into their sections at random.
QString sectionOf(const QString& state, PracticeHost& host);
// The own call in place of "<MYCALL>" in the F4 message (stored back).
void replaceOwnCallInF4(PracticeHost& host);
// A sent call text cleaned to the caller's call alone.
QString stripSentCall(const QString& text);
// The 0.1 s turn-around pause (none near midnight).
void turnAroundPause(PracticeHost& host);

// The main window's 10 ms timer ends a nearby CQ station: once the clock
// has reached its stop time (or reads 20 s after midnight or less) both CQ
// flags are cleared and slot 6 stops.
void endCqStation(PracticeHost& host);

// The caller draw into MainCaller (Main) or SecondCaller (Extra).
void drawCaller(Variant variant, PracticeHost& host);

// Kestrion.PracticeMode, Kestrion.PracticeModex and Kestrion.Reply.
void practiceMode(const QString& text, PracticeHost& host);
void practiceModex(const QString& text, PracticeHost& host);
void reply(const QString& msg, PracticeHost& host);
// One reply part of a practice kind for slot 1 to 4 (the Sweepstakes call
// text is the " " + typed call of November Sweepstakes, else "").
QString replyPart(const QString& kind, int slot, const QString& sweepstakesCall, PracticeHost& host);

} // namespace practice
