#pragma once
// The out-of-band notice: the entry screen's licence check shows it when the
// rig's frequency lies outside the operator's licence privileges, and a
// frequency change of the rig window hides it again. It stands above every
// other window and is centred on the screen each time it is loaded.
#include "ui/Form.h"

#include <QLabel>
#include <QPushButton>

class OutOfBandF : public ui::Form
{
    Q_OBJECT
public:
    OutOfBandF();
    void Form_Load() override;
    void Command1_Click(); // "Close"
    void UnloadMe();

    QLabel* Label1;
    QLabel* Label2;
    QPushButton* Command1;
};
