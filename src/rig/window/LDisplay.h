#pragma once
// "Large Display": the rig's dial frequency (Screen), mode (Text1), general
// coverage (Text2, "GEN") and message line (Text3) in very large type on
// black, one half of the rig window's large-display mode. The rig window
// writes the four boxes while the window is visible; its unload ends the
// mode (RIGformLook.cpp). Position file LDisplay.Pos.
#include "ui/Controls.h"
#include "ui/Form.h"

#include <QLineEdit>

class LDisplay : public ui::Form
{
    Q_OBJECT
public:
    LDisplay();
    ~LDisplay() override;

    void Form_Load() override;
    // Closing it clears LargeDisplayOn and gives the rig panel its normal
    // look back.
    void Form_Unload(int& cancel) override;
    void UnloadMe();
    void Front_Click();

    QLineEdit* Screen;
    QLineEdit* Text1;
    QLineEdit* Text2;
    // The band-plan text of the dial, copied from the rig panel.
    QLineEdit* Text3;
    ui::CheckBox* Front;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
