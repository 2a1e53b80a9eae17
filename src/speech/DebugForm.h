#pragma once
// The speech recognition set-up window. For now it holds only the spoken
// phrases and switches of the voice commands, which the speech window keeps
// in VIC.INI; the recogniser itself arrives with voice recognition.
#include "ui/Controls.h"
#include "ui/Form.h"

#include <QLineEdit>
#include <QPushButton>

class DebugForm : public ui::Form
{
    Q_OBJECT
public:
    DebugForm();

    // Start/Stop switch; its caption tells whether recognition listens.
    QPushButton* Recognition;
    ui::CheckBox* ConfirmationCB;
    ui::CheckBox* ExecutingCB;
    ui::CheckBox* NotFoundCB;
    QLineEdit* Executing;
    QLineEdit* SayText;
    QLineEdit* SayAgain;
    QLineEdit* DidYouSay;
};
