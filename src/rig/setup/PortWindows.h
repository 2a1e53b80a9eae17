#pragma once
// The port and keyer set-up window (RigSpeedF.h) and the port traffic
// monitor "Debug Window" (DebugFormF.cpp).
#include "rig/setup/RigSpeedF.h"
#include "ui/Controls.h"
#include "ui/Form.h"

#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <array>

class QPlainTextEdit;

// The port traffic monitor: every byte sent to and received from the rig's
// CAT port, and on request the emulated rig port's traffic, each shown as two
// hex digits and as the character itself; lamps for the emulated port's
// lines and for PTT; a raw command typed here goes to the rig. The window
// collects nothing itself: the senders hand it their bytes while it is shown.
class DebugFormF : public ui::Form
{
    Q_OBJECT
public:
    DebugFormF();
    ~DebugFormF() override;
    // Stays above other windows; the PTT lamp shows the PTT port's RTS line.
    void Form_Load() override;

    // Text received on the rig port (one character a byte): row 2.
    void DisplayRCV(const QString& text);
    // Text received on the emulated port: row 4, while MSkimmer is ticked.
    void DisplayRCVx(const QString& text);
    // Text sent on the rig port: row 1.
    void DisplayTX(const QString& text);
    // Text sent on the emulated port: row 3, while MSkimmer is ticked.
    void DisplayTXx(const QString& text);
    void UnloadMe();

    // "Close", "Clear Screen" (all eight views), "Send" (the send box as a
    // command template of the rig in use; the slider box names the slider
    // whose value the rig's answer is).
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    // Right clicks (button 2) speak while speech support is on.
    void Command1_MouseDown(int button);
    void Command2_MouseDown(int button);
    void View_MouseDown(QPlainTextEdit* view, int button);

    // Rows 1 to 4: sent and received on the rig port, sent and received on
    // the emulated port; hex views on the left, ASCII views on the right.
    QPlainTextEdit* PacketSend;
    QPlainTextEdit* AscSend;
    QPlainTextEdit* PacketRCV;
    QPlainTextEdit* AscText;
    QPlainTextEdit* Text3;
    QPlainTextEdit* Text4;
    QPlainTextEdit* Text5;
    QPlainTextEdit* Text6;
    QLineEdit* Text1; // the command to send
    QLineEdit* Text2; // the slider box
    ui::CheckBox* MSkimmer; // "Monitor Virtual Port"
    QPushButton* Command1; // "Close"
    QPushButton* Command2; // "Clear Screen"
    QPushButton* Command3; // "Send"

    // Lamps: the emulated port's lines, the port being open, and PTT. Their
    // fill colours are colour values (0xBBGGRR) that other windows set.
    QFrame* RTS;
    QFrame* DTR;
    QFrame* CTS;
    QFrame* DSR;
    QFrame* TD;
    QFrame* RD;
    QFrame* CD;
    QFrame* Shape2; // "Virtual Port Open"
    QFrame* PTTx;   // "PTT"
    static void setLampColor(QFrame* lamp, double color);
    static int lampColor(const QFrame* lamp);
    // The PTT lamp: red (255) while PTT is on, green (0xC000) otherwise.
    void setPttLamp(bool on);
    int PttLampColor = 0xC000;

private:
    // A row's two views, their emptying limits and their texts as shown.
    struct Row
    {
        QPlainTextEdit* hex = nullptr;
        QPlainTextEdit* ascii = nullptr;
        int hexLimit = 0;
        int asciiLimit = 0;
        QString hexText;
        QString asciiText;
    };
    void show(Row& row, const QString& text, bool received);
    std::array<Row, 4> rows_{};
    class Events;
    Events* events_ = nullptr;
};
