#pragma once
// "QVK Link": feeds a separate map and rate client over one TCP connection.
// While the link is up it sends a batch of fifteen records every so many
// seconds (the QSO list, the contest's multiplier switches and lists, the
// station position, a waiting look-up record and the worked grids); the
// main window's SendIP sends single records over the same connection. The
// three lamps are state that others read: connected, sending, stopped.
#include "platform/comms/Socket.h"
#include "ui/Controls.h"
#include "ui/Form.h"

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

class LinkForm : public ui::Form
{
    Q_OBJECT
public:
    LinkForm();

    void Form_Load() override;
    void Form_Unload(int& cancel) override;

    void Command2_Click(); // Connect
    void Command3_Click(); // Send
    void Command4_Click(); // Stop
    void Command1_Click(); // Close
    void SECS_LostFocus();
    void Timer1_Timer();
    void txtstatus_Change();
    void Winsock1_DataArrival();
    void HP_Click();

    // The QSO list and the grid list of the current log.
    QString DrawIt();
    QString GetGridStuff();
    // One batch of records; the timer and Send run it.
    void SendBatch();
    // Sends one record in pieces of 512 without pauses (SendIP's part); false
    // with the reason when the connection failed.
    bool sendRecord(const QString& record, QString& error);
    void setStatus(const QString& text);

    // The connection lamp: lit while the link to the map client is up.
    bool Shape1Lit() const { return !Shape1->isHidden(); }
    bool Shape2Lit() const { return !Shape2->isHidden(); }
    bool Shape3Lit() const { return !Shape3->isHidden(); }

    QLabel* Label1;
    QLineEdit* IPAdd;
    QLabel* labx;
    QLineEdit* IPPort;
    QLabel* Label3;
    QLineEdit* SECS;
    QLabel* Label4;
    QLabel* Label2;
    QLineEdit* txtstatus;
    QPushButton* Command2;
    QPushButton* Command3;
    QPushButton* Command4;
    QPushButton* Command1;
    QFrame* Shape1;
    QFrame* Shape2;
    QFrame* Shape3;
    ui::Timer* Timer1;
    platform::Socket* Winsock1;
    QAction* FL;
    QAction* HP;

    // The timer may send batches (Connect sets it, Stop clears it).
    bool FeedOn = false;
    // A connection was made (the first send after Connect went through); a
    // lost connection clears it.
    bool LinkUp = false;

    // The most characters the status box keeps: the client's answers are
    // appended to it.
    static constexpr int StatusCap = 32000;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Sends the text in pieces of `size`, pausing `pause` seconds before
    // each; false with the reason when the connection failed or the window
    // went away.
    bool sendPieces(const QString& text, int size, double pause, QString& error);
    void allLampsOff();
};
