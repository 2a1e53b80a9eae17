#pragma once
// "Chat and WI-FI Net": the station's end of the relay link that networked
// stations share their log and their chat through, and the receiver of the
// contacts other programs log (UDP datagrams of ADIF text). The rig window
// loads it hidden, so both sockets live from then on; the rig window's Chat
// command shows it and connects. Its settings are kept in ChatFrm.ini.
#include "platform/comms/Socket.h"
#include "station/RelayLink.h"
#include "ui/Controls.h"
#include "ui/Form.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

class QTimer;

class Chatfrm : public ui::Form
{
    Q_OBJECT
public:
    Chatfrm();
    ~Chatfrm() override;

    void Form_Load() override;
    void Form_Unload(int& cancel) override;

    // Opens the relay link and logs in; every failure ends in a message.
    void ConnectChat();

    void Command1_Click(); // Close
    void Command2_Click(); // Send
    void Command3_Click(); // Clear (received side)
    void Command4_Click(); // Clear (send side)
    void Command5_Click(); // Log
    void Command6_Click(); // Update
    void Command7_Click(); // Stop
    void Command8_Click(); // Help
    void Winsock3_DataArrival();
    void Winsock3_Close();
    void Winsock1_DataArrival(const QByteArray& datagram);

    QPlainTextEdit* Text1; // received messages
    QLineEdit* Text2;      // chat text to send
    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* Command3;
    QPushButton* Command4;
    QPushButton* Command5;
    QPushButton* Command6;
    QPushButton* Command7;
    QPushButton* Command8;
    ui::CheckBox* ClearAS;  // "Clear after send"
    ui::CheckBox* EnterKey; // "Send on Enter Key"
    // The lamps: Connected, Networked, Updateing. Lit means shown.
    QFrame* Shape1;
    QFrame* Shape2;
    QFrame* Shape3;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;

    // The relay link (state 7 is connected) and the datagram receiver.
    platform::Socket Winsock3;
    platform::DatagramSocket Winsock1;

    // The station's name on the link: the log-in call, else the own call.
    static QString stationName();

    // Opens the receiver of logged contacts on the port of the station
    // defaults (FT8PORT=, 2333 when none); a port that cannot be had is said
    // once, with what it means. Setup's save opens it again on a new port.
    bool setUpDatagrams();
    // The port setting the receiver was last opened on (empty before it
    // ever opened): a port Setup cannot have is not kept over this one.
    const QString& listeningSetting() const { return listeningSetting_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString listeningSetting_;
    // A contact that WSJT-X (or another program) logged goes into the log
    // (asking first when the log holds it already). True once it is dealt
    // with: stored, or declined by the operator.
    bool logReceived(const QString& adifText);
    // Contacts logged elsewhere while the operator types a contact on the
    // entry screen, or while an import runs, wait until it holds none:
    // taking one in opens the log again and would clear the contact being
    // typed. They wait on the disk (HeldLogged.h), in memory only when the
    // file cannot take them. Then they go into the log in the order they
    // came; at the end of the program (`ending`) whatever is being typed.
    QStringList heldLogged_;
    QTimer* heldTimer_ = nullptr;
    void startHeldTimer();
    void takeHeldLogged(bool ending);
    void handle(const relaylink::Message& m, int& malformed);
    void showLine(const QString& text);
    relaylink::Reader reader_;
};
