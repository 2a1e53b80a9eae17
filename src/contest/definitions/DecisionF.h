#pragma once
// The contest set-up chooser: open the contest editor on the main window's
// contest, or the editor with the step-by-step wizard, or cancel.
#include "ui/Form.h"

#include <QPushButton>

class DecisionF : public ui::Form
{
    Q_OBJECT
public:
    DecisionF();
    void Form_Load() override;
    void UnloadMe();
    void Command1_Click(); // edit
    void Command3_Click(); // cancel
    void Command4_Click(); // wizard

    QPushButton* Command1;
    QPushButton* Command3;
    QPushButton* Command4;
};
