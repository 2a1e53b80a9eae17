#pragma once
// The contest set-up wizard: walks the operator through defining a new
// contest in the contest editor, one instruction per step, switching the
// editor's page and moving itself off the fields concerned. The second-to-last
// step saves the editor's record and closes the editor.
#include "ui/Form.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <cstdint>

class Wizard : public ui::Form
{
    Q_OBJECT
public:
    Wizard();
    void Form_Load() override;
    void GetText();
    void UnloadMe();
    void Command1_Click(); // Continue
    void Command2_Click(); // Back
    void Command3_Click(); // Cancel
    void Text2_Change();

    // The instruction of a step (1 to 17), empty for any other.
    static QString StepText(int step);

    QPlainTextEdit* Text1;
    QLineEdit* Text2;
    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* Command3;
    int16_t Step = 0;
};
