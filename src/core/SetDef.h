#pragma once
// The station defaults window. Built by the station-defaults work; for now it
// holds the three boxes start-up copies. Its hidden load at start-up does not
// fill its boxes: they are filled only when it is opened for editing.
#include "core/PlaceholderForm.h"

#include <QLineEdit>

class SetDef : public PlaceholderForm
{
    Q_OBJECT
public:
    SetDef();
    void Form_Load() override;

    QLineEdit* DHisRST; // report given
    QLineEdit* MCall;   // own call sign
    QLineEdit* DPower;  // power
};
