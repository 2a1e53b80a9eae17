#pragma once
// The QTC window of the WAE contests: the operator offers, sends, receives,
// practises and saves QTC series. Its mode lives only in the face colours of
// the "Send Mode" and "Rcv Mode" buttons. Rules in station/QtcRules.h.
#include "controls/ColorMath.h"
#include "entry/EntryButton.h"
#include "station/QtcRules.h"
#include "ui/Controls.h"
#include "ui/Form.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <array>

class QTCForm : public ui::Form
{
    Q_OBJECT
public:
    static constexpr ColorMath::OleColor Lit = 0x80FF80;
    static constexpr ColorMath::OleColor Unlit = 0xE0E0E0;

    QTCForm();
    ~QTCForm() override;
    void Form_Load() override;
    void Form_Unload(int& cancel) override;

    // Earlier QTC traffic with a station: "YES" or "No".
    QString CheckLog(const QString& station);
    // Fills the lines and the header of a sending series to Label1's station.
    void GetCalls();
    // Sends a text by the QTC route; in practice the text becomes "R" and is sent too.
    void SendPart(QString& text);
    // Marks and stores the lit lines and rescores; false when nothing was stored.
    bool UpdateLog();
    // Stores the lit lines; false when the log refused them (the window keeps them).
    bool SaveIt();
    void RcvQTC();
    void RcvQTCCW(const QString& part);
    void SendStuff(int index);
    void SendStuff1(int index);

    void Send_Click(int index);
    void Sendx_Click(int index);
    void Command1_Click(); // Tx/Rx QTC
    void Command2_Click(); // R U QRV
    void Command3_Click(); // I AM QRV
    void Command4_Click(); // Send HDR
    void Command5_Click(); // Save
    void Command6_Click(); // Clear
    void Command7_Click(); // NO
    void xx_Click();
    void Hlp_Click();

    void Text1_Change(int i);
    void Text1_KeyPress(int i, int& keyAscii);
    void Text2_KeyPress(int i, int& keyAscii);
    void Text3_Change(int i);
    void Text3_KeyPress(int i, int& keyAscii);
    void Text4_GotFocus();
    void Text4_Change();
    void Text4_KeyPress(int& keyAscii);
    void Text4_LostFocus();
    void resend(QLineEdit* field);

    bool lit(int index) const { return Send[static_cast<size_t>(index)]->BackColor() == Lit; }
    // A series is open and not saved: Send Mode or Rcv Mode is lit.
    bool seriesOpen() const { return lit(13) || lit(14); }

    // "5 QTC's available to send", written by the main clock.
    ui::Label* Label4;
    // The station the QTCs are exchanged with.
    ui::Label* Label1;
    ui::Label* Label2;
    std::array<QLineEdit*, 10> Text1{};
    std::array<QLineEdit*, 10> Text2{};
    std::array<QLineEdit*, 10> Text3{};
    QLineEdit* Text4;
    // 0 to 9 the lines, 10 Cancel, 13 Send Mode, 14 Rcv Mode, 15 ALL (11 and 12 unused).
    std::array<EntryButton*, 16> Send{};
    // Three to a line: time, call, number.
    std::array<EntryButton*, 30> Sendx{};
    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* Command3;
    QPushButton* Command4;
    QPushButton* Command5;
    QPushButton* Command6;
    QPushButton* Command7;
    QAction* xx;
    QAction* Hlp;

    // The contacts behind the lines of the series.
    std::array<QString, 10> QtcListCall, QtcListNr, QtcListTime, QtcListFreq, QtcListBand;
    bool HeaderSent = false;
    bool HeaderRejected = false;
    bool RepeatAsked = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void light(int index, bool on) { Send[static_cast<size_t>(index)]->setBackColor(on ? Lit : Unlit); }
    // The ten lines emptied and unlit, their buttons "Xmt1" to "Xmt10" again.
    void clearLines();
    void emptyLines();
    QString logOpenContact(bool practiceMark);
    void mute();
    void restore();
    void sendDigital(const QString& text, bool shown = true);
    void keyCw(const QString& text);
    void sendByRoute(const QString& text, bool wide = false);
    void sendR();
    void sendReceived();
    QString gridColumn(int column) const;
    // Which way the station may pass QTCs now, and the mode buttons offered
    // by it.
    qtc::Sides sidesNow() const;
    void offerSides();
    // Where and how the station works now: the rig's dial (else the band
    // set), the rig's mode (else the keyer boxes').
    QString presentFrequency() const;
    QString presentMode() const;
    void rcvModeSwitch();
    QString practiceCall();
    void practiceStart();
    bool shownOnce_ = false;
    bool inChange_ = false;
};
