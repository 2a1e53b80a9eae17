#pragma once
// The mixer window "QVK Mixer": a device kind, a device of that kind and one
// slider for its level, which shows the device's level when it is chosen. "Local" works on this machine's mixers
// through clsWinMixer; "Remote", as a client of a remote rig server, sends
// the same choices over the rig link ("//^name,value@@") and takes its
// device list from the server's "MIX//" reply (the rig window's reader
// fills cboDev). The slider sets the chosen device's own level: the capture
// level of a "WaveIn" device, the playback level of a "WaveOut" or "Mixer"
// device; the MIDI kinds have no level.
#include "modes/WinMixer.h"
#include "ui/Controls.h"
#include "ui/Form.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <array>
#include <memory>

class MixerWin : public ui::Form
{
    Q_OBJECT
public:
    MixerWin();
    void Form_Load() override;
    void Form_Unload(int& cancel) override;
    void cboDevMode_Click();
    void cboDev_Click();
    void HScroll1_Change();
    void Option1_Click(int index);
    void Command1_Click();
    void Command2_Click();
    // The serving side of a device-list request for the kind position:
    // lists that kind and returns the reply ("MIX//" and each 32-character
    // name followed by ","). The rig window serves no clients, so nothing
    // sends it.
    QString GetCombo(int position);

    ui::ComboBox* cboDevMode; // "WaveIn", "WaveOut", "MidiIn", "MidiOut", "Mixer"
    ui::ComboBox* cboDev;     // the devices of the kind
    ui::ScrollBar* HScroll1;  // level in percent
    QGroupBox* Frame1;        // holds the two option buttons
    std::array<QRadioButton*, 2> Option1{}; // "Local", "Remote"
    QPushButton* Command1;    // "Close"
    QPushButton* Command2;    // "Help"

    std::unique_ptr<clsWinMixer> Mixer;
    int32_t DeviceKind = clsWinMixer::kMixer;

    // The kind selector of each position of cboDevMode.
    static int32_t kindOfPosition(int position);

private:
    bool remote() const;
    // The destination whose level the slider is: 1 the capture side of a
    // "WaveIn" device, 0 the playback side of a "WaveOut" or "Mixer" device,
    // -1 none (the MIDI kinds).
    int32_t levelLine() const;
    void request(const QString& name, int value);
    void listKind();
};
