#pragma once
// The antenna port settings window: the rotator's serial speed, port, start
// and stop bits, the parallel port of the beverage relays and whether the
// rotator goes over the rig's CAT port, and the device behind the chosen
// port. Every choice goes at once into the antenna window's hidden holders;
// closing stores the seven keys ANTPORT= ... ANTLPT2= and has the antenna
// window reopen its port.
#include "ui/Controls.h"
#include "ui/Form.h"

namespace serialdevices {
class DeviceBox;
}

#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <array>

class AntSpeedF : public ui::Form
{
    Q_OBJECT
public:
    AntSpeedF();
    ~AntSpeedF() override;

    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(int& cancel) override;
    void UnloadMe();

    void Command1_Click(); // Go F2
    void UseRig_Click();
    // The click of the option of that number (1 to 17).
    void Option_Click(int n);

    // By option number 1 .. 17: 1-6 speeds, 7-10 and 12-15 ports 1-8,
    // 11 "None", 16 and 17 the parallel ports.
    std::array<QRadioButton*, 18> Option{};
    QComboBox* StartBit;
    QComboBox* StopBits;
    ui::CheckBox* UseRig;
    QPushButton* Command1;
    // The device behind the port chosen, listed or typed (disabled for
    // "None"); a new one reopens the rotator's port at once.
    serialdevices::DeviceBox* PortDevice;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void choose(int n);
    std::vector<QWidget*> watched_;
};
