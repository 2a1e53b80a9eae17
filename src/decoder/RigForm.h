#pragma once
// The decoder program's hidden rig panel and the two hidden holder windows.
// None of them is ever shown: their text boxes carry the rig port's, the
// packet port's and the antenna port's settings for the whole run, filled by
// the settings file and the configuration window, read by the keyer, the main
// window and the configuration window's save. The rig panel also owns two
// serial ports that stay closed: the decoder sends no command to a rig.
#include "platform/comms/CommPort.h"
#include "ui/Controls.h"
#include "ui/Form.h"

#include <QLineEdit>
#include <array>

namespace quenodel {

class RigForm : public ui::Form
{
    Q_OBJECT
public:
    RigForm();
    void Form_Unload(int& cancel) override;

    // Opens the rig port; returns at once while the panel is hidden, which
    // it always is, so the rig port stays closed.
    void InitComm();
    // Loads the rig named by CurrentRig from the rig database into the panel.
    void SetRig();

    // The rig port: its COM number ("1" to "8", "0" none), speed, start and
    // stop bits.
    QLineEdit* Rport;
    QLineEdit* Rspeed;
    QLineEdit* Rstart;
    QLineEdit* RStop;
    // The rig labels 1 to 7 (element 0 unused); RIGNUMBER= turns one red.
    std::array<ui::Label*, 8> RigLabel{};
    ui::Label* Rig1() const { return RigLabel[1]; }
    ui::Label* Rig7() const { return RigLabel[7]; }
    // Turns rig label n (1 to 7) red; other numbers change nothing.
    void markRig(int n);
    bool rigMarked(int n) const;

    platform::CommPort* MSComm1;
    platform::CommPort* MSComm2;
};

// The packet (TNC) port: COM number and speed.
class CommForm : public ui::Form
{
    Q_OBJECT
public:
    CommForm();
    QLineEdit* Cport;
    QLineEdit* Cspeed;
};

// The antenna controller's port and the beverage antenna's parallel port.
class AntContF : public ui::Form
{
    Q_OBJECT
public:
    AntContF();
    QLineEdit* Rport;
    QLineEdit* Rspeed;
    QLineEdit* Rstart;
    QLineEdit* RStop;
    QLineEdit* PPort;
};

} // namespace quenodel
