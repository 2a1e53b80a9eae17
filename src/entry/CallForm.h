#pragma once
// "Add Spot": a small box, kept on top, that takes the call of a station
// heard on the rig's dial; Enter stores it as a spot added by hand
// (RIGform.UpDateCall) and closes the box. Placed beside the rig window when
// it loads; the entry screen's "&Add" moves it beside the entry screen.
#include "ui/Form.h"

#include <QLabel>
#include <QLineEdit>

class CallForm : public ui::Form
{
    Q_OBJECT
public:
    CallForm();
    ~CallForm() override;

    // 5000 twips right of and 2200 below the rig window's corner (loading
    // the rig window when needed), on top of other windows.
    void Form_Load() override;
    void UnloadMe();

    // Enter in the call box: the spot is stored at the dial (RIGform.UpDateCall).
    void Text1_Enter();
    void Text1_KeyDown(int keyCode, int shift);
    // With prompts on, the box explains that the call may stay empty.
    void Text1_MouseMove();

    QLabel* Label1;
    QLineEdit* Text1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
