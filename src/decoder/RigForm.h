#pragma once
// The decoder program's hidden rig form and its port set-up window, as the
// main window reads them: the rig port's speed (empty when no port is set
// up) and slot number, and the device chosen for each serial port. The
// settings reader fills the values; the windows themselves join with the
// port set-up.
#include "decoder/DecoderState.h"
#include "ui/Form.h"

namespace quenodel {

class RigForm : public ui::Form
{
    Q_OBJECT
public:
    RigForm() { setObjectName(QStringLiteral("RigForm")); }
    QString Rspeed() const { return Setup.Rspeed; }
    QString Rport() const { return Setup.Rport; }
};

class RigSpeedF : public ui::Form
{
    Q_OBJECT
public:
    RigSpeedF() { setObjectName(QStringLiteral("RigSpeedF")); }
    // The device of serial port index + 1; empty outside 0 to 8.
    QString ComPort(int index) const
    {
        return index >= 0 && index <= 8 ? Setup.ComPort[static_cast<size_t>(index)] : QString();
    }
};

} // namespace quenodel
