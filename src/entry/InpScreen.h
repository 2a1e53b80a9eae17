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

class BandWindow;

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
    // The captions of the report fields and of the exchange columns.
    QLabel* Label2;
    QLabel* Label4;
    QLabel* Col7Caption;
    QLabel* Col10Caption;
    QLabel* Col11Caption;
    QLabel* Col12Caption;
    // The F-key buttons F2 to F9; their captions are "F2-" + the title of
    // the definition.
    QPushButton* F2b;
    QPushButton* F3b;
    QPushButton* F4b;
    QPushButton* F5b;
    QPushButton* F6b;
    QPushButton* F7b;
    QPushButton* F8b;
    QPushButton* F9b;
    QPushButton* FKeyButton(int fKey) const;
    // "Sprint", mirrored from the contest's sprint switch.
    ui::CheckBox* SprintCB;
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

    // ---- Prefix look-up (src/contest/InpScreenLookup.cpp) ----
    // The look-up of the typed call: "FIRST" asks only the callbook, " " or
    // "" runs a full pass, any other text (the own call) looks up MyCall.
    void FindPre(QString& stage);
    // The entity of the own call (mine not empty) or of the typed call.
    void GetEntityX(const QString& mine);
    // The operator's dupe question for a copy of the call.
    void CheckDupe(QString& call);
    // The look-up pass for an own station outside North America.
    void FindPreEU(QString& wpxKey, int16_t& zoneColumn, QString& multKey);
    // Left by the member test: exchange value, Info value, call.
    QString MemberExch;
    QString MemberInfo;
    QString MemberCall;

    // ---- Entry-screen rule procedures (src/contest/InpScreenScoring.cpp) ----
    void SetStuff();
    void SetCounty();
    void FirstCountryX(int16_t& column);
    QString CheckFD(const QString& upperContest, const QString& text);
    QString CheckMember(int16_t& column);
    QString CheckPass(QString& wpxKey);
    QString FFAA(QString& lookKey);
    void Set8();
    void SetCZEBRISPoints();
    void AdjMult(QString& band);
    void SetMult(QString& multKey);
    void DOZ(QString& mult, QString& multKey, QString& call);
    void GetGrid(QString& multKey, double& points);
    void FirstFF(const QString& arg);
    void OnlyContinent(const QString& arg);
    void CalcIt(QString& text, QString& multKey);
    void DoMorePRE(QString& multKey);

    // The large layout for speech support and back (arrive with the entry screen).
    void zoomscreen() {}
    void unzoomscreen() {}

    // ---- keyboard side ----
    // (keys, call sender, counters, frequency take-over, out-of-band notice,
    // window keys and the band-window painter: src/entry/Entry{Keys,
    // CallSender,Band,Freq,WindowKeys}.cpp and BandPainter.cpp)
    // The send-box hint over the call ("Send(Ctrl K)", or the dupe notice)
    // and the CQ-loop marker; the layout creates them.
    QLabel* Label3 = nullptr;
    QLabel* LoopDot = nullptr;
    // The band of a frequency in kHz (number, text or log field); "" when
    // it lies in no band.
    QString WhatBandx(const QVariant& kHz);
    // Counts one contact ("BACK" takes one back) on the band, which first
    // becomes the current band when given.
    void WhatBand(const QString& request, const QString& band);
    // Takes spot SS of a band window into the entry: tunes the rig to its
    // frequency plus AdjFreq kHz and puts its call into the call field.
    void UpdateFreqx(int SS, double AdjFreq, BandWindow* FRM);
    // The spot step of the minus key: spot INDX of the window through
    // UpdateFreqx, with the digital offset.
    void GETNEXT(int INDX, BandWindow* FRM);
    // Opens the out-of-band notice when the operator class has no privilege
    // on the rig's dial frequency.
    void CheckLicense();
    // The window's own key events and the wheel; BindWindowKeys routes the
    // window's Qt events to them.
    void Form_KeyDown(int& KeyCode, int Shift);
    void Form_KeyPress(int& KeyAscii);
    void Form_KeyUp(int& KeyCode, int Shift);
    void MouseWheel1_Wheel(int rotation);
    void BindWindowKeys();
    // The download status of the transfer control into the about window;
    // response is the first chunk read for state 12.
    void Inet1_StateChanged(int State, const QString& response = QString());
    // Repaints a band window from the spot table (the 160 m window's
    // refresh of a shared log).
    void DisplayDX(QString& EntityText, const QString& BandLow, const QString& BandHigh, const QString& BandName,
                   BandWindow* Window, double ScaleStep, double ScaleTop, double StripStep);
    // The sequencer's operations the keys call (arrive with the sequencer;
    // until then they do nothing).
    void ClearIt(QString& text) { (void)text; }
    void StartENT(QString& text) { (void)text; }
    void SilenceIt() {}
    void TDBChange(int16_t& step) { (void)step; }
};
