#pragma once
// The port settings dialogs of the two cluster terminals (SetSpeed for
// terminal 1, setspeedx for terminal 2): the TNC port and speed, the telnet
// host list (typed or imported from Clusters.csv), the connect time-out and
// the CR-only line end. Every way of closing saves the keys and reopens the
// terminal's TNC port; there is no cancel.
#include "rig/setup/SerialDevices.h"
#include "ui/Controls.h"
#include "ui/Form.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <array>

class QRadioButton;
class QPushButton;
class QLabel;
class ClusterTerminal;

class PortSettingsForm : public ui::Form
{
    Q_OBJECT
public:
    PortSettingsForm(const QString& name, const QString& speedKey, const QString& portKey, const QString& timeoutLabel);
    ~PortSettingsForm() override;

    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(int& cancel) override;
    void Form_KeyDown(int keyCode);
    void Command1_Click(); // "Save and Close F2"
    void Command2_Click(); // import from Clusters.csv
    void SendLF_Click();
    void Text1_Change();
    void UseRig_Click();
    // Right-button speech echo: options 1 to 14, and 0 for "Save and Close F2".
    void Option_MouseDown(int index);
    void UnloadMe();

    std::array<QRadioButton*, 15> Option{}; // 1-6 speeds, 7-14 ports 1-8
    ui::CheckBox* SendLF;
    QLabel* Label3;
    QLineEdit* Text1;
    QLabel* Label1;
    QPlainTextEdit* TelHostName;
    QLabel* Label2;
    QPushButton* Command2;
    QPushButton* Command1;
    ui::CheckBox* UseRig;
    // The device behind the port chosen.
    serialdevices::DeviceBox* PortDevice = nullptr;

protected:
    virtual ClusterTerminal& terminal() = 0;
    virtual bool terminalVisible() = 0;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const QString speedKey_;
    const QString portKey_;
};

class SetSpeed : public PortSettingsForm
{
    Q_OBJECT
public:
    SetSpeed();

protected:
    ClusterTerminal& terminal() override;
    bool terminalVisible() override;
};

class setspeedx : public PortSettingsForm
{
    Q_OBJECT
public:
    setspeedx();

protected:
    ClusterTerminal& terminal() override;
    bool terminalVisible() override;
};
