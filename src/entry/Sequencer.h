#pragma once
// The Enter sequencer of the entry screen: each call does the step of one
// entry column (a new entry when the call field gets the cursor, the dupe
// test, the exchange message at the report, the confirmation of each
// exchange column and, at the contest's last column, the closing message,
// scoring and the save). The rules work on the program-wide entry, sending
// and contest values; controls, windows, senders and clocks are reached
// through SeqHost only, so tests drive every step with a recording host.
//
// The steps let other events run while they send. A focus move made by a
// step may call the sequencer again before the first call has ended; the
// callers' own conditions decide whether such a nested call does anything.
#include <QString>
#include <cstdint>

namespace sequencer {

// The main window's route and practice boxes (value 1 = ticked).
enum class Box { Practice, Qrn, PileUp, CwKeyer, VoiceKeyer, Synth, Rtty };

// The entry screen's fields.
enum class Field { Call, HisRst, MyRst, Col7, Col10, Col11, Col12 };

class SeqHost
{
public:
    virtual ~SeqHost() = default;

    virtual bool ticked(Box box) = 0;

    // ---- main window ----
    // The UTC time and date labels.
    virtual QString utcTime() = 0;
    virtual QString utcDate() = 0;
    // The column ruler above the log grid, which starts with the contact number.
    virtual QString rulerCaption() = 0;
    virtual void setRulerCaption(const QString& text) = 0;
    // The operator box, the operator of the set-up, the highest number of the
    // open log, the contest's name, the digital mode's name.
    virtual QString operatorText() = 0;
    virtual QString setupOperator() = 0;
    virtual QString contactCount() = 0;
    virtual QString contestName() = 0;
    virtual QString digitalMode() = 0;
    // The transmit lamp and the send box ("ESC" stops the report's CW).
    virtual void setTransmitLamp(bool on) = 0;
    virtual QString sendBoxText() = 0;
    virtual void setSendBoxText(const QString& text) = 0;

    // ---- entry screen ----
    virtual bool runMarkShown() = 0;
    virtual bool searchMarkShown() = 0;
    virtual void setRunMark(bool shown) = 0;
    virtual void setSearchMark(bool shown) = 0;
    virtual QString text(Field field) = 0;
    virtual void setText(Field field, const QString& text) = 0;
    virtual void focus(Field field) = 0;
    virtual void selectAll(Field field) = 0;
    // The entry screen itself takes the focus.
    virtual void focusEntry() = 0;
    // The entry screen back in front after a digital send, which has ended
    // when it returns: the box that had the cursor keeps it.
    virtual void returnToEntry() { focusEntry(); }
    // The caption over column 7.
    virtual QString col7Caption() = 0;
    // The status label shows the dupe notice in red.
    virtual void showDupe(const QString& text) = 0;
    virtual void beep() = 0;
    // The "SPRINT" box, the notice box, the speech button drawn on or off.
    virtual bool sprintBoxTicked() = 0;
    virtual void showNotice(const QString& text) = 0;
    virtual void setSpeechButton(bool on) = 0;
    // The "Audio /PTT" box.
    virtual bool localAudio() = 0;
    // The speak box (only called while speech support is on).
    virtual void speak(const QString& text) = 0;

    // ---- rig and maps ----
    virtual bool rigShown() = 0;
    virtual QString rigFrequency() = 0;
    virtual QString rigMode() = 0;
    // The log's mode ("CW", "PH", "RY") of the mode the connected rig
    // reported; "" when no rig reports one (the keyer routes decide then).
    virtual QString rigContactMode() { return QString(); }
    virtual void vfoA() = 0;
    virtual void vfoB() = 0;
    // Redraws the open North America maps.
    virtual void refreshMaps() = 0;

    // ---- look-up, scoring and the record store ----
    // InpScreen.SetBand, InpScreen.FindPre, Kestrion.FindDupe,
    // InpScreen.WhatBand("HH", ""), Kestrion.CheckMoreS, InpScreen.CalcIt,
    // Kestrion.SaveIt("").
    virtual void setBand() = 0;
    virtual void findPre(const QString& stage) = 0;
    virtual void findDupe(QString& call, const QString& band, QString& mode) = 0;
    virtual void countContact() = 0;
    virtual void checkMoreS() = 0;
    virtual void calcIt(QString& text) = 0;
    virtual void saveIt() = 0;
    // A call that is no call sign, or an exchange box holding more than
    // the log keeps, refused (the operator told why) before the contact is
    // scored; true when refused.
    virtual bool refusedCall() = 0;

    // ---- senders ----
    virtual QString insertTag(const QString& message, const QString& call) = 0;
    virtual void sendBoth(const QString& message) = 0;
    virtual void sendVoice(const QString& message) = 0;
    virtual void sendSynth(QString& message) = 0;
    virtual void sendRtty(const QString& message) = 0;
    // One character keyed with the panel's speed and tone; one sounded as
    // practice CW at the sound speed.
    virtual void keyChar(int code) = 0;
    virtual void soundChar(int code) = 0;
    virtual void doEvents() = 0;
    // Seconds since midnight (the one-second wait), and a clock that never
    // goes back (the bounded wait for column 11).
    virtual double secondsOfDay() = 0;
    virtual double monotonicSeconds() = 0;

    // ---- practice ----
    virtual void silence() = 0;   // InpScreen.SilenceIt
    virtual void makeSound() = 0; // InpScreen.MakeSound
    virtual void reply() = 0;     // Kestrion.Reply("")
    virtual void practiceMode() = 0; // Kestrion.PracticeMode("")
    // The answered caller's tone from "CWX.WAV" in slot 2 at the playback
    // rate, played once and then looping, silent; with a pile-up the other
    // callers' sounds stop first.
    virtual void playAnsweredCaller(double playbackRate, bool pileUp) = 0;
    // A uniform random number in [0, 1).
    virtual double random() = 0;
};

// The longest time the confirmation of column 10 waits for another
// operation to empty column 11 before it goes on.
constexpr double Column11WaitLimitSeconds = 10;

// The sequencer's step for the column (4, 5, 7, 8, 10, 11, 12, 13). The
// report step may turn index into 8 and go on with the column 7 step.
void TDBChange(int16_t& index, SeqHost& host);

// The ruler's caption with the number of the contact being entered at its
// left in place of the number shown before, all of its digits: a shorter
// number (the first of another log) leaves none of a longer one behind.
QString rulerWithEntryNumber(const QString& ruler, const QString& number);

// The default frequency (kHz) of a band for a mode ("CW" or any other),
// empty for a band without one.
QString defaultFrequency(const QString& band, const QString& mode);

// The CQ-zone points rule of the confirmations of columns 11 and 12.
void cqZonePoints(int column, SeqHost& host);

// Puts the operator's own speech setting back after a transmission that
// paused speech.
void restoreSpeech(SeqHost& host);

} // namespace sequencer
