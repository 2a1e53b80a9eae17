#pragma once
// The rig window. Built by the rig work; for now it holds what start-up,
// the main clock and shutdown touch.
#include "core/PlaceholderForm.h"
#include "ui/Controls.h"

#include <QFrame>
#include <QLineEdit>

class RIGform : public PlaceholderForm
{
    Q_OBJECT
public:
    RIGform();

    // The rig poll tick, run by every change of the clock label RIGGMT.
    void RIGGMT_Change();
    // With " " reopens the large display beside the rig window.
    void DispLarge(const QString& text);

    // The 100 ms timer (start-up strings, link upkeep, scanning, meters).
    ui::Timer* Timer1;
    // The rig window's UTC clock, written by the main clock.
    ui::Label* RIGGMT;
    // The transmit lamp.
    QFrame* XmitDot1;
    // The number of the active rig port.
    QLineEdit* Rport;
};
