#pragma once
// The decoder program's Setup window: which view modes the switch offers and
// the display options that go with them. Every box acts on the main window
// at once; there is no Apply.
#include "ui/Controls.h"
#include "ui/Form.h"

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

namespace quenodel {

class SetupF : public ui::Form
{
    Q_OBJECT
public:
    SetupF();
    void Form_Load() override;
    void Mode5Speed_Change();
    void ViewM_Click(int mode); // 1 to 5
    void Check1_Click();
    void Check2_Click();
    void AutoHold_Click();
    void Check3_Click();
    void Check4_Click();
    void Command1_Click(); // Restore Defaults
    void Command2_Click(); // Close

    QLabel* Label1 = nullptr;
    QLineEdit* Mode5Speed = nullptr;
    std::array<ui::CheckBox*, 6> ViewM{}; // 1 to 5
    ui::CheckBox* Check1 = nullptr;
    ui::CheckBox* Check2 = nullptr;
    ui::CheckBox* AutoHold = nullptr;
    ui::CheckBox* Check3 = nullptr;
    ui::CheckBox* Check4 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QLabel* Picture1 = nullptr;

private:
    bool loading_ = false;
};

} // namespace quenodel
