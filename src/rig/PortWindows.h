#pragma once
// The port and keyer set-up window and the port traffic monitor. Built by the
// port set-up work; for now they hold what the senders read: the role of
// each serial port 1 to 9 (ComPort elements 0 to 8: "WINKEY", "KY" ...), and
// the monitor's transmit view and PTT lamp.
#include "core/PlaceholderForm.h"
#include "ui/Controls.h"

#include <QFrame>
#include <array>

class RigSpeedF : public PlaceholderForm
{
    Q_OBJECT
public:
    RigSpeedF();
    std::array<ui::ComboBox*, 9> ComPort{};
};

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
