#pragma once
// The entry screen. Built by the entry-screen work; for now it holds what
// start-up, the main clock and the settings reader touch.
#include "core/CandyButton.h"
#include "core/PlaceholderForm.h"
#include "ui/Controls.h"

#include <QLineEdit>
#include <QPlainTextEdit>

class InpScreen : public PlaceholderForm
{
    Q_OBJECT
public:
    InpScreen();

    // Hands the call of the log grid's row to the look-ups (not built yet).
    void FindCl(QString& text);

    // The notice box "Local CW and PTT is turned on", hidden by the main clock.
    QPlainTextEdit* Text1;
    // The entry screen's volume bar.
    ui::ScrollBar* HScroll4;
    // Seconds between CQs of the CQ loop.
    QLineEdit* LoopValue;
    // Switch buttons "VOICE" and "ZOOM"; on while ColorButtonUp equals ButtonOnColor.
    CandyButton* TalkOnOff;
    CandyButton* Command2;
};
