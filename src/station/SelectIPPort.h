#pragma once
// "Select IP/Port": the list of remote servers (address:port) the rig
// window's remote link and the relay link connect to. Retrieve makes the
// chosen server the rig window's server and puts the rig window in client
// mode; with "Connecting to FT2000RC" ticked it also sets the log-in call,
// password and chat port. The list is kept in SelectIPPort.txt.
#include "ui/Controls.h"
#include "ui/Form.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

class SelectIPPort : public ui::Form
{
    Q_OBJECT
public:
    SelectIPPort();

    void Form_Load() override;
    void Form_Unload(int& cancel) override;
    void Check1_Click();
    void Command1_Click(); // Add to List
    void Command2_Click(); // Retreive IP:Port
    void Command3_Click(); // Close
    void Command4_Click(); // Delete from List
    void List1_DblClick();

    QLabel* Label1;
    QLineEdit* Text1; // address
    QLabel* Label2;
    QLineEdit* Text2; // port
    ui::ListBox* List1;
    QLabel* Label3;
    QPushButton* Command1;
    QPushButton* Command4;
    QPushButton* Command2;
    QPushButton* Command3;
    ui::CheckBox* Check1;
    QLabel* Label4;
    QLineEdit* Text3; // log-in call
    QLabel* Label5;
    QLineEdit* Text4; // log-in password, masked
    QLabel* Label6;
    QLineEdit* Text5; // chat port

private:
    void showLogin(bool on);
};
