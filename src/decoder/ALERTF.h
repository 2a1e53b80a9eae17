#pragma once
// The decoder program's advice window on running it in an older
// compatibility mode. Nothing on this system shows it by itself.
#include "ui/Form.h"

class QAction;
class QLabel;
class QMenuBar;
class QPushButton;

namespace quenodel {

class ALERTF : public ui::Form
{
    Q_OBJECT
public:
    ALERTF();
    void Form_Load() override;
    void Command1_Click();
    void HLP_Click();

    QMenuBar* menuBar = nullptr;
    QAction* HLP = nullptr;
    QLabel* Label1 = nullptr;
    QPushButton* Command1 = nullptr;
};

} // namespace quenodel
