#pragma once
// The sound device window "Sound Devices": two lists of the machine's sound
// devices, the capture devices (cmbDevices) and the playback devices
// (Cmb1Devices), filled by SoundMeter. In modem mode (SoundDevicesMode 1,
// opened from the digital-mode window) it chooses the modem's receive and
// transmit devices and hands the pair to the modem at load, Apply and close;
// otherwise (opened from the main window's menu) it chooses the playback
// device of the program's own sounds, and the left list is not used.
#include "ui/Controls.h"
#include "ui/Form.h"

#include <QLabel>
#include <QPushButton>

class SoundDevices : public ui::Form
{
    Q_OBJECT
public:
    SoundDevices();
    ~SoundDevices() override;
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(int& cancel) override;
    void cmbDevices_Click();
    void Cmb1Devices_Click();
    void Cmb1Devices_GotFocus();
    void Cmb1Devices_LostFocus();
    void Command1_Click();
    void Command2_Click();

    QLabel* Label1;            // "Receive Devices" ("Not Used" in program mode)
    ui::ComboBox* cmbDevices;  // capture devices
    QLabel* Label2;            // "Transmit Devices" ("Receive Devices" in program mode)
    ui::ComboBox* Cmb1Devices; // playback devices
    QPushButton* Command2;     // "Apply"
    QPushButton* Command1;     // "Close"

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void sendPair();
    void nameLists();
};
