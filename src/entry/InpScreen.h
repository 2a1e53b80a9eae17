#pragma once
// The entry screen "Moveable Entry Screen": the entry row (call, reports and
// four exchange columns), the command bar below it and the function-key
// buttons. Controls are placed in twips as the window is designed; the large
// layout is a set of moves applied to the normal one.
#include "controls/CandyButton.h"
#include "entry/EntryButton.h"
#include "ui/Controls.h"
#include "ui/Form.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <initializer_list>
#include <utility>

class BandWindow;

class Kestrion;

class InpScreen : public ui::Form
{
    Q_OBJECT
public:
    InpScreen();
    ~InpScreen() override;

    // ---- Window life cycle (src/entry/EntryLife.cpp) ----
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(int& cancel) override;
    void Form_MouseMove();
    void TalkOnOff_Click();
    void TalkOnOff_MouseMove();
    void Text1_Click();
    void HScroll4_Change();
    // The band of the contact being entered from its frequency; the text is not used.
    void SetBand(const QString& text);
    // Unloads the window (its unload writes the position file).
    void UnloadMe();

    // Looks the typed call up in the call book through the main window's call
    // box (src/contest/lookup/InpScreenCallbook.cpp).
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

    // The entry row: the call, the two reports, the exchange columns 7 and
    // 10 to 12, their captions, the label over the call and the status line.
    QLineEdit* ECall;
    QLineEdit* HisRST;
    QLineEdit* myRST;
    QLineEdit* Col7;
    QLineEdit* Col10;
    QLineEdit* Col11;
    QLineEdit* Col12;
    ui::Label* Label1;
    ui::Label* Label3;
    // The RUN and search-and-pounce marks and buttons.
    QLabel* EntryDot;
    QLabel* EntryDot1;
    QPushButton* StartE;
    QPushButton* SANDP;
    // The captions of the report fields and of the exchange columns.
    QLabel* Label2;
    QLabel* Label4;
    ui::Label* Col7Caption;
    ui::Label* Col10Caption;
    ui::Label* Col11Caption;
    ui::Label* Col12Caption;
    // The F-key buttons F2 to F9; their captions are "F2-" + the title of
    // the definition. F10 sends the call, F11 is the quick help.
    EntryButton* F2b;
    EntryButton* F3b;
    EntryButton* F4b;
    EntryButton* F5b;
    EntryButton* F6b;
    EntryButton* F7b;
    EntryButton* F8b;
    EntryButton* F9b;
    EntryButton* F10b;
    EntryButton* F11b;
    // "Functions" or " QTC Form", set by the main window for the contest.
    EntryButton* Dual;
    QPushButton* FKeyButton(int fKey) const;
    // "Sprint", mirrored from the contest's sprint switch.
    ui::CheckBox* SprintCB;
    // "&No Send" (log without transmitting) and "Audio /PTT" (CW as local audio).
    ui::CheckBox* NoSendCB;
    ui::CheckBox* LocalCW;
    // The command bar.
    QPushButton* Command1;  // "Close"
    QPushButton* Command3;  // "List `"
    QPushButton* Command4;  // "&Add"
    QPushButton* Command5;  // "&Save"
    QPushButton* Command12; // "&Delete Rec"
    QPushButton* Command18; // "&Wipe F12"
    QPushButton* Command25; // "Chec&k Dupe"
    QPushButton* Command26; // "R&esend F11"
    QPushButton* Command29; // "Key &Xmtr"
    QPushButton* Command34; // "&Find ]"
    QPushButton* Command38; // "&Memo"
    QPushButton* LoopOn;    // "&Loop"
    QPushButton* SPOT1;     // "Sp&ot"
    QLabel* LoopDot;
    // The band and frequency the next contact is stored with.
    QLabel* BandShown = nullptr;
    // Writes them into BandShown when they changed.
    void showBandLoggedOn();
    QLabel* XmitDot;
    // The entry screen's own send box.
    QLineEdit* SendBox;

    // ---- Layouts (src/entry/EntryLayout.cpp) ----
    // Widens the buttons and check boxes whose captions do not fit, and the
    // window with them; runs whenever a caption changes.
    void FitCaptions();
    // The large layout for speech support and back; each does nothing when
    // that layout is already shown.
    void zoomscreen();
    void unzoomscreen();

    // ---- Function-key buttons (src/entry/EntryButtons.cpp) ----
    // Every button back to the system button face.
    void ColorBack();
    // Every button back to the system button face but the keys named, which
    // take the faces given; each button is styled once.
    void ColorBack(std::initializer_list<std::pair<int, ColorMath::OleColor>> marked);
    void FKey_Click(int fKey);
    void FKey_RightClick(int fKey);
    // ---- Button bar ----
    void Command1_Click();
    void Command2_Click();
    void Command2_MouseMove();
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();
    // A call box text that is no call sign: the operator is told why before
    // the contact is scored or logged (it stays typed); true when refused.
    bool refuseCall();
    // An exchange box holding more than the log field it goes into keeps:
    // the operator is told which box and its limit before the contact is
    // scored or logged (it stays typed); true when refused.
    bool refuseExchange();
    // Stores the contact through the main window; with speech support on,
    // the operator hears it logged and the serial of the next one.
    void SaveAndSay(Kestrion& main);
    void Command12_Click();
    void Command18_Click();
    void Command25_Click();
    void Command26_Click();
    void Command29_Click();
    void Command34_Click();
    void Command38_Click();
    void Dual_Click();
    // The Dual button as the contest has it: " QTC Form" in the contests of
    // QTC traffic, "Functions" in the others.
    void labelDual(const QString& contest);
    // The tool tip and large caption of a bar button under the mouse.
    void BarButton_MouseMove(QPushButton* button);

    // ---- Call field (src/entry/EntryFields.cpp) ----
    void ECall_Change();
    void ECall_GotFocus();
    void ECall_KeyDown(int& keyCode, int shift);
    // The rig panel's spot keys in the call field (Delete, Left, Right).
    void spotKeys(int& keyCode);
    void ECall_KeyPress(int& keyAscii);
    void ECall_KeyUp(int keyCode, int shift);
    void ECall_LostFocus();
    void ECall_MouseDown(int button, int shift);
    void ECall_MouseMove();
    // The call field takes the cursor afresh, which starts the next entry:
    // its leave and arrive handlers run as a move out of it and back runs
    // them, and a screen reader is told where the focus is. In a window that
    // is not the active one the field is only made the window's focus.
    void RetakeCallField();
    // ---- Exchange fields: column 7, 10, 11 or 12 ----
    QLineEdit* ColField(int column) const;
    // A look-up's suggestion for an exchange column (the station's country,
    // an earlier contact's exchange): shown in the box until the operator
    // types there, when the first key replaces it, so that the exchange is
    // stored as typed and never as the suggestion with the typing behind it.
    void SuggestInColumn(int column, const QString& text);
    QLabel* ColCaption(int column) const;
    void Col_Change(int column);
    void Col_GotFocus(int column);
    void Col_KeyDown(int column, int& keyCode, int shift);
    void Col_KeyPress(int column, int& keyAscii);
    void Col7_LostFocus();
    void Col_MouseDown(int column, int button, int shift);
    void Col_MouseUp(int column);
    void Col7_KeyPress(int& keyAscii) { Col_KeyPress(7, keyAscii); }
    void Col10_KeyPress(int& keyAscii) { Col_KeyPress(10, keyAscii); }
    void Col11_KeyPress(int& keyAscii) { Col_KeyPress(11, keyAscii); }
    void Col12_KeyPress(int& keyAscii) { Col_KeyPress(12, keyAscii); }

    // ---- Report fields (src/entry/EntryReports.cpp) ----
    void HisRST_Change();
    void HisRST_GotFocus();
    void HisRST_KeyPress(int& keyAscii);
    void myRST_Change();
    void myRST_GotFocus();
    void MyRST_KeyPress(int& keyAscii);
    void Rst_KeyDown(int& keyCode, int shift);
    void Rst_MouseDown(QLineEdit* field, int button);
    void Rst_MouseUp();

    // ==== The Enter sequencer and what surrounds it ==========================
    // (src/entry/EntrySequencer.cpp, EntryModes.cpp, EntryTransmit.cpp)
    // The Enter sequencer's step for the column.
    virtual void TDBChange(int step);
    // The wipe: throws the contact being entered away.
    virtual void ABBB();
    // RUN and S&P switches and their buttons.
    void RunMode();
    virtual void SearchandP();
    virtual void StartE_Click();
    // The window back in front (after a digital send, which may have
    // brought the digital-mode program's window forward, after Escape, a
    // log's load, a tune or a message sent from another window); the box
    // that had the cursor in it keeps it, so that the keys typed next go on
    // into it. Only while the window itself holds the cursor (a message of
    // the entry's own steps going out) does it keep holding it.
    void ReturnToTheEntry();
    virtual void SANDP_Click();
    void StartE_MouseDown(int button, int shift);
    void SANDP_MouseDown(int button, int shift);
    void StartE_MouseMove();
    void SANDP_MouseMove();
    // Contacts are stored by the main window; this one has no action.
    void SaveIt() {}
    // The start of an entry (with the opening CQ in RUN), its RUN part, and
    // the toggle that starts or ends one.
    void StartENT(QString& text);
    void InitC(QString& text);
    void EntryBut(QString& text);
    // The CQ loop switch and its controls; the own call by the keyer route.
    void LoopRun();
    void LoopOn_Click();
    void LoopOn_MouseMove();
    void LoopValue_MouseDown(int button, int shift);
    void LoopValue_MouseMove();
    void SendF10();
    // Empties the entry without logging it and takes back what the live
    // scoring counted for it.
    void ClearIt(QString& text);
    // Keys the transmitter on or off for tuning (Key Xmtr / Stop Key).
    void Command29_C();
    // Mutes the practice sounds and keeps their volumes; gives them back.
    void SilenceIt();
    void MakeSound();
    // Local CW audio ("Audio /PTT"), "No Send" and the 1 ms timer that
    // sounds the collected characters and releases PTT.
    void LocalCW_Click();
    void NoSendCB_Click();
    void LocalCW_MouseDown(int button, int shift);
    void NoSendCB_MouseDown(int button, int shift);
    void LocalCW_MouseMove();
    void NoSendCB_MouseMove();
    // The timer runs only while there is something to time: characters
    // queued for the local audio or the lag before them. It stops itself
    // when the queue has run out; wakeLocalAudio starts it again.
    void Timer1_Timer();
    void wakeLocalAudio();
    ui::Timer* Timer1 = nullptr;
    void soundLocalAudio();
    // The entry screen's send box: type-ahead keying, Enter back to the
    // field the operator came from, "ESC" passed on as the stop request.
    void SendBox_GotFocus();
    void SendBox_KeyDown(int& keyCode, int shift);
    void SendBox_KeyPress(int& keyAscii);
    void SendBox_Change();
    void SendBox_MouseMove();
    // Leaving the send box ends a digital transmission typed into it.
    void SendBox_LostFocus();
    // Sprint switch and the spot button.
    void SprintCB_Click();
    void SPOT1_Click();
    void SPOT1_MouseMove();
    // The entry screen's key dispatcher (arrives with the keyboard work).
    virtual void formkeydown(int& keyCode, int shift);

    // The message set of the mode shown is loaded when the main window holds the other one.
    void MessageSetCheck();
    // The title follows the message set the main window holds now
    // (entry::enterTitle): it says what Enter sends in this contest.
    void FollowMessageSet();

    // The space key moved the cursor out of the call field.
    int16_t LeftBySpace = 0;

    // Letters, digits and "/" (and the Enter after them) typed while the
    // window itself holds the cursor (a message being sent, the contact
    // being logged) wait here for the next empty field that takes the
    // cursor: the report after the own call was sent, the call field after
    // the contact was logged. A wipe drops them with the entry.
    QString KeptKeys;
    // Keeps a typed key; true when it was kept.
    bool KeepKey(const QString& text);
    // Types the kept keys again into the empty field that took the cursor.
    void GiveKeptKeys(QLineEdit* field);

    // ---- Prefix look-up (src/contest/lookup/InpScreenLookup.cpp) ----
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

    // ---- Entry-screen rule procedures (src/contest/rules/InpScreenLiveScoring.cpp, InpScreenGrid.cpp, InpScreenMultAdjust.cpp; lookup/InpScreenMember.cpp) ----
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
    // ---- Grid-locator scoring, member check and multiplier adjustments
    // (src/contest/rules/InpScreenGrid.cpp, ../lookup/InpScreenMember.cpp,
    // InpScreenMultAdjust.cpp) ----
    // "Yes" when the active contest exchanges locators (GTGx also when the
    // own and the worked locator are both four characters long).
    QString GTG();
    QString GTGx();
    // The own position (GridLatitude, GridLongitude) from the own locator.
    void GetGridMe();
    // The contact's distance points from the worked station's position
    // (degrees, north and east positive).
    void CalcBearing(double latx, double lonx);
    double deg2rad(double deg);
    double rad2deg(double rad);
    double acos(double x);
    // The call-area digit of the worked call, "11" when it has none.
    void StateN(QString& digit);
    // "Yes" for the contests whose look-up skips the counted-entity step.
    QString Yonder();

    // ---- keyboard side ----
    // (keys, call sender, counters, frequency take-over, out-of-band notice,
    // window keys and the band-window painter: src/entry/Entry{Keys,
    // CallSender,Band,Freq,WindowKeys}.cpp and BandPainter.cpp)
    // The band of a frequency in kHz (number, text or log field); "" when
    // it lies in no band.
    QString WhatBandx(const QVariant& kHz);
    // Counts one contact ("BACK" takes one back) on the band, which first
    // becomes the current band when given.
    void WhatBand(const QString& request, const QString& band);
    // The entry in hand has been counted on its band: by Enter in the first
    // exchange column or Tab out of column 7. A contact saved without
    // either (the Save button after the mouse or Tab) is counted at its
    // save; a save or a wipe starts the next entry uncounted.
    bool CountedOnBand = false;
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
protected:
    // The main window's View > Entry Screen tick follows the window on the screen.
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    // Without a stored place the window opens under the main window's top
    // part, from where the main window is once it is on the screen.
    void setVisible(bool visible) override;

private:
    // No stored place: placed from the main window as it is shown.
    bool underMainWindow_ = false;
    void placeUnderMainWindow();
    // Waits a second with the field disabled, for the spoken echo of a right click.
    void speakField(QLineEdit* field, const QString& text);
    // Places every control of the normal layout (EntryLayout.cpp).
    void buildControls();
    void wireEvents();
    void wireHover();
    // The sequencer's controls: buttons, boxes and the timer.
    void wireSequencer();
};
