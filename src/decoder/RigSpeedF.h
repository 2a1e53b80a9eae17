#pragma once
// The decoder program's configuration window "Configuration": which device
// stands on each serial port COM1 to COM8 (the port grid, each row with its
// speed, start and stop bits and keyer port), the rig port, the paddle and
// beverage-antenna parallel ports, the WinKey outputs and settings, the CW
// timing calibrations and two choices mirrored to the keyer form. Its
// controls act at once on the program-wide port values and the holder boxes;
// only a save command makes its close write Quenodel.ini.
//
// Files: RigSpeedF.cpp (controls, commands, keys and help), RigSpeedFGrid.cpp
// (the port grid and the option controls), RigSpeedFKeys.cpp (the load from
// the settings file and the saving close).
#include "ui/Controls.h"
#include "ui/Form.h"

#include <QDateTime>
#include <QLineEdit>
#include <array>

class QButtonGroup;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace settings {
struct LineRule;
struct AppendLine;
} // namespace settings

namespace quenodel {

class RigSpeedF : public ui::Form
{
    Q_OBJECT
public:
    RigSpeedF();
    ~RigSpeedF() override;

    void Form_Load() override;
    void Form_Activate() override;
    // UnloadMode 0 is the window's own close box; Cancel keeps it open.
    void Form_QueryUnload(int& cancel, int unloadMode);
    void Form_Unload(int& cancel) override;
    // Esc (27) and F2 (113) close the window; nothing is written.
    void Form_KeyDown(int keyCode);

    // Operations, in slot order.
    void UnloadMe();
    // Local time plus the time zone's standard bias: UTC outside summer time.
    QDateTime NowPlusTZBias() const;
    // Fills the port rows' lists and resets slots 1 to 8 (the text is not used).
    void InitCombo(const QString& text);

    // The port grid.
    void ComPort_GotFocus(int index);
    void ComPort_Click(int index);
    // The device box of port index + 1 (0 to 8), as the keyer reads it.
    QString deviceText(int index) const;
    std::array<QString, 9> deviceTexts() const;

    // Option controls. Speed options by their number (1 to 6, 19 to 21),
    // rig-port options by theirs (7 to 15).
    void Speed_Click(int option);
    void RigPort_Click(int option);
    void Option40_Click(int index);
    void Option22_Click();
    void Option23_Click();
    void Option18_Click(int index);
    void StartBit_Click();
    void StopBits_Click();
    void Option16_Click();
    void Option17_Click();
    void Option41_Click(int index);
    void USEQRZ_Click();
    void ADJCW_Click();
    void Speed_Adj_Change();
    void Paddle_Adj_Change();
    void SSTab1_Click(int tab);

    // Command buttons.
    void Command1_Click();  // Save (Com Port Assignment)
    void Command2_Click();  // Quick Help
    void Command3_Click();  // Close
    void Command4_Click();  // Save (Adjust CW Speed)
    void Command5_Click();  // Save (Winkey 2)
    void Command6_Click();  // Save and Initialize Winkey
    void Command7_Click();  // CW Skimmer (never shown)
    void Command14_Click(); // Save Setup (Mode)

    // Chooses an option from code: its click rule runs unless it was chosen.
    static void choose(QRadioButton* option);

    // The two keys of the key table that act on the grid itself: XRIG= (the
    // rig name for the rig port's row) and PADDLECOM= (the paddle's row).
    // False when the port names no row.
    bool loadRigName(const QString& name);
    bool loadPaddleCom(int16_t port);

    // The save's line rules and appended lines, in their order.
    void rewriteRules(std::vector<settings::LineRule>& rules, std::vector<settings::AppendLine>& appends);

    // Window values.
    int16_t CurrentPort = 0;
    bool DiscardOnClose = false;
    bool InitWinKeyOnSave = false;

    // ---- controls ----
    QTabWidget* SSTab1;
    // COM1 to COM8 (0 to 7); element 8 (COM9) exists for the keyer's ninth
    // device box and is never shown.
    std::array<ui::ComboBox*, 9> ComPort{};
    QLabel* Label3;
    ui::ComboBox* StartBit;
    ui::ComboBox* StopBits;
    // Single options by number: speeds 1-6 and 19-21, rig ports 7-15 (11 the
    // hidden "None"), beverage ports 16 and 17, KEY1 22, KEY2 23.
    std::array<QRadioButton*, 24> Option{};
    std::array<QRadioButton*, 12> Option40{}; // keyer port
    std::array<QRadioButton*, 3> Option18{};  // paddle input: None, Lpt1, Lpt2
    std::array<QRadioButton*, 11> Option24{}; // CW Skimmer port (hidden): Com 9 .. Com 18, None
    ui::CheckBox* XPser;
    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* Command3;
    QPushButton* Command7;
    // Mode
    std::array<QRadioButton*, 3> Option41{};
    ui::CheckBox* USEQRZ;
    ui::CheckBox* UseP;
    QLabel* Label14;
    QLabel* Label16;
    QLabel* Label17;
    QPushButton* Command14;
    // Adjust CW Speed
    QLineEdit* Speed_Adj;
    QLineEdit* Paddle_Adj;
    ui::CheckBox* ADJCW;
    QLabel* Label15;
    QLabel* Label18;
    QPushButton* Command4;
    // Winkey 2
    ui::ComboBox* KEYMODEx;
    ui::ComboBox* SideToneF;
    ui::ComboBox* HangTimex;
    ui::ComboBox* PIN5x;
    QLineEdit* KeyingCompx;
    QLineEdit* PTTLead;
    QLineEdit* PTTtail;
    QLineEdit* LeadTimex;
    QLineEdit* TailTimex;
    QLineEdit* FirstCharz;
    ui::CheckBox* Sidetone2x;
    ui::CheckBox* PaddleOnly;
    ui::CheckBox* RevPaddlex;
    ui::CheckBox* IgnoreSpeedPot;
    ui::CheckBox* SecOutput;
    ui::CheckBox* TwoLeads;
    QPushButton* Command5;
    QPushButton* Command6;

    // The quick help and the CW Skimmer texts.
    static QString quickHelp();
    static QString skimmerHelp();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildPortTab();
    QWidget* buildModeTab();
    QWidget* buildSpeedTab();
    QWidget* buildWinkeyTab();
    QRadioButton* option(const QString& name, const QString& caption, QWidget* parent);

    // Shows port p's speed, keyer port and bits (in the order given).
    void showSpeed(int p);
    void showKeyer(int p);
    void showBits(int p);
    // The row of port p (1 to 8) shows the text; its slot follows when asked.
    void setRow(int p, const QString& text, bool slotToo);
    QString rowText(int p) const;
    // The focus walk of a tab; each box's focus rule runs as it is reached.
    void walkFocus(const std::vector<QWidget*>& controls);
    // Clears DiscardOnClose and closes.
    void closeBySave();
    // The saving close (steps 2 to 18).
    void saveOnClose();
    void calibrationChanged(QLineEdit* box, bool paddle);

    QButtonGroup* speedGroup_ = nullptr;
    QButtonGroup* rigGroup_ = nullptr;
    QButtonGroup* keyerGroup_ = nullptr;
    QButtonGroup* winkeyGroup_ = nullptr;
    QButtonGroup* paddleGroup_ = nullptr;
    QButtonGroup* beverageGroup_ = nullptr;
    bool walking_ = false;
    // The rig name read under XRIG= in this load ("" when none).
    QString xrigHeld_;
};

} // namespace quenodel
