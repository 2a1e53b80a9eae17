#pragma once
// The configuration window: which serial and parallel ports the station's
// devices use (the port slot grid of COM1 to COM8 with each row's speed,
// framing, keyer and PTT ports), the CW keyer and WinKey settings, the entry
// mode and look-up switches, and the callbook service log-in. Its controls
// act at once on program-wide values and on the port boxes of the rig,
// packet and antenna windows; only its Save buttons write the settings file,
// load the rig definition again and reopen the rig and keyer ports.
//
// Files: RigSpeedF.cpp (controls), RigSpeedFKeys.cpp (settings keys read and
// rewritten), RigSpeedFGrid.cpp (the port slot grid), RigSpeedFWindow.cpp
// (load, close, buttons, keyer and switch handlers, speech and help),
// RigSpeedFLogin.cpp (callbook log-in).
#include "rig/setup/SerialDevices.h"
#include "ui/Controls.h"
#include "ui/Form.h"

#include <QLineEdit>
#include <array>
#include <functional>
#include <vector>

class QButtonGroup;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace settings {
struct LineRule;
struct AppendLine;
} // namespace settings

class QGroupBox;

class RigSpeedF : public ui::Form
{
    Q_OBJECT
public:
    RigSpeedF();
    ~RigSpeedF() override;

    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(int& cancel) override;
    // Esc (27) and F2 (113) close the window as "Close" does.
    void Form_KeyDown(int keyCode);

    // ---- public operations ----
    // Asks the callbook service for a new key (silent while the window is hidden).
    void GetQRZS();
    // Closes the window as "Close" does.
    void UnloadMe();
    // Fills the port rows' lists and resets slots 1 to 8 (the text is not used).
    void InitCombo(const QString& text);

    // ---- the port slot grid ----
    void ComPort_GotFocus(int index);
    void ComPort_Click(int index);
    void Speed_Click(int option); // Option1..6, 19..21, 26..28
    void StartBit_Click();
    void StopBits_Click();
    void StartBit_GotFocus();
    void StopBits_GotFocus();
    void Option50_Click(int index);
    void InvertPTT_Click();
    void DTRON_Click();
    void RTSON_Click();
    void Default_Click(int option); // Option7..15
    void Option16_Click();
    void Option17_Click();
    void Option24_Click(int index);
    void Option24_MouseUp(int index);
    // Right-button speech of the speed, default-port and beverage options.
    void Option_MouseDown(int option, int button);

    // ---- keyer, switches and buttons ----
    void Option40_Click(int index);
    void Option22_Click();
    void Option23_Click();
    void Option18_Click(int index);
    void Option41_Click(int index);
    void Option25_Click(int index);
    void USEQRZ_Click();
    void ADJCW_Click();
    void XPser_Click();
    void TwoLeads_Click();
    void UpCWS_Click();
    void UpCWS1_Click();
    void UpCWS_MouseMove();
    void UpCWS1_MouseMove();
    void Speed_AdjX_Change();
    void Paddle_AdjX_Change();
    void PracSpeed_Change();
    void SSTab1_Click(int tab);
    void Command1_Click();  // Save (Com Port)
    void Command2_Click();  // Quick Help
    void Command3_Click();  // Close
    void Command4_Click();  // Save (CW Speed)
    void Command5_Click();  // Save (Winkey 2)
    void Command6_Click();  // Save and Initialize Winkey
    void Command7_Click();  // CW Skimmer, WSJTX, or N1MM
    void Command8_Click();  // Get New Key
    void Command9_Click();  // Save (QRZ Setup)
    void Command10_Click(); // Init Com Port
    void Command14_Click(); // Save Setup (Mode)
    void Label_Click(QLabel* label);
    // Right-button speech of the other controls that have it.
    void Control_MouseDown(QWidget* control, int button);

    // The rows' lists offer the rig definitions as they are now; each row
    // keeps its text and the window its slots.
    void refreshRigLists();

    // ---- controls ----
    QTabWidget* SSTab1;
    // COM1..COM8 rows (0..7); element 8 (COM9) is kept for the senders that
    // ask the role of port 9 and is not shown.
    std::array<ui::ComboBox*, 9> ComPort{};
    // The device behind each of COM1 to COM8 (elements 0 to 7).
    std::array<serialdevices::DeviceBox*, 8> ComDevice{};
    // The device behind the virtual port chosen (Com 8 to Com 18); disabled
    // while "None" is chosen.
    serialdevices::DeviceBox* VirtualDevice = nullptr;
    QLabel* Label3;
    ui::ComboBox* StartBit;
    ui::ComboBox* StopBits;
    // Single option buttons by their number: speeds 1-6, 19-21, 26-28;
    // "Default" 7-15; beverage 16, 17; KEY1 22, KEY2 23.
    std::array<QRadioButton*, 29> Option{};
    std::array<QRadioButton*, 9> Option50{}; // PTT port: None, Com 1..8
    std::array<QRadioButton*, 12> Option24{}; // virtual port: Com 9..18, None, Com 8
    std::array<QRadioButton*, 12> Option40{}; // keyer port
    // The frame of KEY1 and KEY2: it names the row whose WinKey output they
    // show ("Winkey output of Com 2"), so that picking a row is not taken
    // for a change of the WinKey's outputs.
    QGroupBox* WinkeyFrame = nullptr;
    std::array<QRadioButton*, 3> Option18{}; // parallel paddle: None, Lpt1, Lpt2
    std::array<QRadioButton*, 3> Option41{}; // mode: CW/Synth, Phone, RTTY
    std::array<QRadioButton*, 2> Option25{}; // local data, XML service
    ui::CheckBox* InvertPTT;
    ui::CheckBox* DTRON;
    ui::CheckBox* RTSON;
    ui::CheckBox* XPser;
    ui::CheckBox* UpCWS;
    ui::CheckBox* UpCWS1;
    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* Command3;
    QPushButton* Command7;
    // Mode tab
    ui::CheckBox* USEQRZ;
    ui::CheckBox* UseP;
    QPushButton* Command14;
    QLabel* Label14;
    QLabel* Label16;
    QLabel* Label17;
    // CW Speed tab
    QLineEdit* Speed_AdjX;
    QLineEdit* Paddle_AdjX;
    QLineEdit* PracSpeed;
    ui::CheckBox* ADJCW;
    QLabel* Label15;
    QLabel* Label18;
    QPushButton* Command4;
    // Winkey 2 tab
    ui::ComboBox* KEYMODEx;
    ui::ComboBox* SideToneF;
    ui::ComboBox* HangTimex;
    QLineEdit* KeyingCompx;
    QLineEdit* LeadTimex;
    QLineEdit* TailTimex;
    QLineEdit* FirstCharz;
    QLineEdit* PTTLead;
    QLineEdit* PTTtail;
    ui::CheckBox* RevPaddlex;
    ui::CheckBox* IgnoreSpeedPot;
    ui::CheckBox* TwoLeads;
    ui::ComboBox* PIN5x;
    ui::CheckBox* Sidetone2x;
    ui::CheckBox* SecOutput;
    ui::CheckBox* PaddleOnly;
    QPushButton* Command5;
    QPushButton* Command6;
    QPushButton* Command10;
    // QRZ Setup tab
    QLineEdit* QRZNameY;
    QLineEdit* QRZPass;
    QLineEdit* QRZKey1;
    QLineEdit* QRZSub;
    QPushButton* Command8;
    QPushButton* Command9;

    // The settings rewrite's line rules and appended lines, in their order.
    void rewriteRules(std::vector<settings::LineRule>& rules, std::vector<settings::AppendLine>& appends);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildPortTab();
    QWidget* buildModeTab();
    QWidget* buildSpeedTab();
    QWidget* buildWinkeyTab();
    QWidget* buildQrzTab();
    QRadioButton* option(const QString& name, const QString& caption, QWidget* parent);

    // Reading the window's keys from the settings file (load step 6).
    void readKeys();
    // Writing them through the settings rewrite (a saving close).
    void writeKeys();
    // Shows slot n's values on the setting controls.
    void showSlot(int n, bool fromClick);
    void showDtrRts(int n);
    // Start or stop bits chosen: into the slot, spoken, and to the rotator's box on its row.
    void bitsChosen(const ui::ComboBox* box, std::array<QString, 9>& values, QLineEdit* rotatorBox);
    // A row's device text, upper-cased.
    QString rowText(int n) const;
    void setRow(int n, const QString& text);
    // The focus walk of a tab; handlers run as the focus reaches each control.
    void walkFocus(const std::vector<QWidget*>& controls);
    void speak(const QString& text) const;
    void closeBySave(bool initKeyer, bool fromPortTab);
    // Chooses an option from code; choosing runs its handler.
    static void choose(QRadioButton* option);

    QButtonGroup* speedGroup_ = nullptr;
    QButtonGroup* keyerGroup_ = nullptr;
    QButtonGroup* winkeyGroup_ = nullptr;
    QButtonGroup* pttGroup_ = nullptr;
    std::vector<QWidget*> watched_;
    bool walking_ = false;
    // The rig name the settings file holds under XRIG= ("" when none).
    QString xrigRead_;
};

namespace portconfig {
// The callbook service's log-in request: the service's address, then
// "/xml/current/?username=" name ";password=" password ";agent=QVK32", each
// value percent-encoded.
QString loginAddress(const QString& service, const QString& name, const QString& password);
} // namespace portconfig
