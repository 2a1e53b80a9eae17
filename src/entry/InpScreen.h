#pragma once
// The entry screen. Built by the entry-screen work; for now it holds what
// start-up, the main clock and the settings reader touch.
#include "controls/CandyButton.h"
#include "core/PlaceholderForm.h"
#include "ui/Controls.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QPlainTextEdit>

class InpScreen : public PlaceholderForm
{
    Q_OBJECT
public:
    InpScreen();

    // Hands the call of the log grid's row to the look-ups (not built yet).
    void FindCl(QString& text);

    // The notice box "Local CW and PTT is turned on", hidden by the main clock.
    QPlainTextEdit* Text1;
    // The entry screen's volume bar.
    ui::ScrollBar* HScroll4;
    // Seconds between CQs of the CQ loop.
    QLineEdit* LoopValue;
    // Switch buttons "VOICE" and "ZOOM"; on while ColorButtonUp equals ButtonOnColor.
    CandyButton* TalkOnOff;
    CandyButton* Command2;

    // The fields a save reads and empties: the call, the two reports, the
    // exchange columns 7 and 10 to 12, and the label over the call.
    QLineEdit* ECall;
    QLineEdit* HisRST;
    QLineEdit* myRST;
    QLineEdit* Col7;
    QLineEdit* Col10;
    QLineEdit* Col11;
    QLineEdit* Col12;
    ui::Label* Label1;
    // The RUN and search-and-pounce marks and buttons.
    QLabel* EntryDot;
    QLabel* EntryDot1;
    QPushButton* StartE;
    QPushButton* SANDP;
    // "&No Send" (log without transmitting) and "Audio /PTT" (CW as local audio).
    ui::CheckBox* NoSendCB;
    ui::CheckBox* LocalCW;
    // The key-transmitter toggle (Key Xmtr / Stop Key); arrives with the
    // sequencer, until then it keys nothing.
    void Command29_C() {}
    // Gives the practice sounds their saved volumes back; arrives with the
    // practice simulator.
    void MakeSound() {}
    // The entry screen's key dispatcher (arrives with the entry screen).
    void formkeydown(int& keyCode, int shift);
};
