#pragma once
// The large digital display "Large Digital Display": the digital-mode
// window's traffic in big letters (Text1, with a time mark at each switch
// between receiving and transmitting) and the call in work (Text2), readable
// from a distance. The digital-mode window opens, fills and closes it; the
// display itself has its layout, its position file LDD.POS (with the profile
// prefix) and three buttons: "Close", "Call" (no action) and "Dupe?", which
// asks the entry screen whether the call in Text2 is a dupe.
#include "ui/Controls.h"
#include "ui/Form.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

class LDigitalDisplay : public ui::Form
{
    Q_OBJECT
public:
    LDigitalDisplay();
    ~LDigitalDisplay() override;

    void Form_Load() override;
    void Form_Unload(int& cancel) override;
    void UnloadMe();

    void Command1_Click(); // Close
    void Command2_Click(); // Call
    void Command3_Click(); // Dupe?
    void Front_Click();
    void Form_Resize();

    QPlainTextEdit* Text1;
    QLineEdit* Text2;
    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* Command3;
    ui::CheckBox* Front;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};
