#pragma once
// "Enter VFO": the frequency box for a rig without CAT (the TS-520). The
// entry screen's apostrophe key shows it with the focus in Text1; Enter hands
// the typed text, as typed, to the rig window's VFO box and hides the window.
#include "ui/Form.h"

#include <QLineEdit>

class GetVFO : public ui::Form
{
    Q_OBJECT
public:
    GetVFO();
    ~GetVFO() override;
    void Form_Load() override;
    void UnloadMe();
    // Enter in Text1.
    void Text1_Enter();
    QLineEdit* Text1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
