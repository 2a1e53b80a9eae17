#pragma once
// "Big CW Practice": the main window's CW practice panel again in 24-point
// type. It keeps no practice state: its buttons and bars act on the main
// window's practice controls, and the main window mirrors the text being
// sent, the speed and the gap into it. Only the copy box Rcv_Box, where the
// operator types what they hear, is its own. Position file BigCw.Pos.
#include "ui/Controls.h"
#include "ui/Form.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

class BigCw : public ui::Form
{
    Q_OBJECT
public:
    BigCw();
    ~BigCw() override;

    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(int& cancel) override;
    void UnloadMe();

    void Command1_Click(); // Stop
    void Command2_Click(); // Send Rnd
    void Command3_Click(); // Close
    void Command4_Click(); // Visible
    void Command5_Click(); // Clear
    void Command6_Click(); // Send Text
    void Command7_Click(); // Load File
    void VScroll2_Change();
    void VScroll4_Change();

    // The practice text, a copy of the main window's practice box.
    QPlainTextEdit* Send_Box;
    // The operator's copy.
    QPlainTextEdit* Rcv_Box;
    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* Command3;
    QPushButton* Command4;
    QPushButton* Command5;
    QPushButton* Command6;
    QPushButton* Command7;
    QLabel* Label1;
    // The speed and separation boxes, which the main window's twins fill.
    QLineEdit* CWspeed2;
    QLineEdit* Gap;
    ui::ScrollBar* VScroll2;
    ui::ScrollBar* VScroll4;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void practiceStop();
    std::vector<QWidget*> watched_;
};
