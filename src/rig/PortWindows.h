#pragma once
// The port and keyer set-up window (RigSpeedF.h) and the port traffic
// monitor, which for now holds the transmit view and PTT lamp its callers use.
#include "core/PlaceholderForm.h"
#include "rig/RigSpeedF.h"
#include "ui/Controls.h"

#include <QFrame>
#include <array>

class DebugFormF : public PlaceholderForm
{
    Q_OBJECT
public:
    DebugFormF();
    // Text sent on a port, for the monitor's views (not built yet).
    void DisplayTX(const QString& text) { (void)text; }
    // Text received on a port, for the same views (not built yet).
    void DisplayRCV(const QString& text) { (void)text; }
    // The PTT lamp: red (255) while PTT is on, green (0xC000) otherwise.
    QFrame* PTTx;
    void setPttLamp(bool on);
    int PttLampColor = 0xC000;
};
