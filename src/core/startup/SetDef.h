#pragma once
// The station defaults window "Setup": the station's own data, the default
// report, power, band and mode, the nine programs of the main window's
// Applications menu, the interface to outside digital-mode programs, and the
// network, spot, keying, entry and speech options.
//
// The window fills its boxes from the settings file only when it was opened
// for editing (SetupEditing; a window loaded only to read a box sees the
// design-time texts) and writes them back through the settings rewrite.
// Check boxes and most boxes change their program-wide value at once; Save
// only makes the change permanent. Setting a box from code runs its handler
// just as the operator's change does; the fill relies on this.
//
// Handlers keep the controls' names (MCall_LostFocus, SO2VCheck_Click ...).
// The right-click speech echo and the mouse-over tool tips of all controls
// go through Control_MouseDown and Control_MouseMove, which look the control
// up in one table each (SetDefSpeech.cpp).
#include "ui/Controls.h"
#include "ui/Form.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QTabWidget>
#include <array>
#include <functional>
#include <map>
#include <optional>

class SetDef : public ui::Form
{
    Q_OBJECT
public:
    SetDef();

    // Tabs of SSTab1, numbered from 0.
    enum Tab { StationInfoTab = 0, ApplicationsTab = 1, DigitalTab = 2, DefaultsTab = 3, DdeTab = 4 };

    // ---- Public operations ----
    void UnloadMe();
    // Fills the window from the settings file (only while SetupEditing is
    // set); found receives the name the file was found under, "" for none.
    void GetInit(QString& found);
    // The text boxes kept in the settings file, each with the most
    // characters its key is read back with.
    std::vector<std::pair<QLineEdit*, int>> keptWidths();
    // Rewrites the window's keys in the settings file; found as above.
    // Returns false when the settings file could not be rewritten.
    bool SaveInit(QString& found);
    // Writes the station record of STATION.MDB; `settingsSaved` says
    // whether the settings file took the window's values, for the message
    // of a record that cannot be written. Touches no window: the save runs it
    // after this one is closed.
    static void UpdateOp(const QString& call, const QString& name, const QString& address1, const QString& address2,
                         const QString& address3, const QString& address4, bool settingsSaved);
    // The main window's Defaults sequence: unload, set SetupEditing, load
    // (which fills) and show. Returns the new window.
    static SetDef* OpenForEditing();

    // ---- Window events ----
    void Form_Load() override;
    void Form_Unload(int& cancel) override;
    void setVisible(bool visible) override;
    // Esc (27) closes without saving, F2 (113) saves and closes.
    void Form_KeyDown(int& keyCode, int shift);
    void EndIt_Click();
    void SSTab1_Click(int previousTab);
    // Help labels: a right click speaks the whole label.
    void Label62_MouseDown(int button);
    void Label63_MouseDown(int button);

    // ---- Buttons ----
    void Command1_Click();  // Save
    void Command2_Click();  // Quick Help, Station Info
    void Command7_Click();  // Quick Help, Applications
    void Command8_Click();  // Quick Help, Digital Interface
    void Command12_Click(); // Quick Help, Defaults
    void Command18_Click(); // Network Setup
    void Command3_Click();  // presets of the outside digital-mode programs
    void Command4_Click();
    void Command5_Click();
    void Command6_Click();
    void Command9_Click();
    void Command10_Click();
    void Command11_Click();
    void Command13_Click();
    void Command14_Click();
    void Command15_Click(); // Restore Previous Version
    void Command16_Click(); // Save Setup before upgrade
    void Command17_Click(); // Create Initial ADIF File
    // Creates a new log or chooses an existing one as the log in use.
    void NewLog_Click();

    // ---- Check boxes (run also when code sets the box) ----
    void AutoDSpots_Click();
    void AutoRef_Click();
    void AutoSw_Click();
    void Check1_Click();
    void Check2_Click();
    void CheckBrenlo_Click();
    void ChgSkim_Click();
    void DDECheck_Click();
    void DelayKeyOff_Click();
    void DisplayP_Click();
    void FNPolling_Click();
    void FT2_Click();
    void FT8LookupChk_Click();
    void MasterCheck_Click();
    void NoSpAdv_Click();
    void OneKey1_Click();
    void OneKey2_Click();
    void TwoKey1_Click();
    void TwoKey2_Click();
    void OOB_Click();
    void RevC_Click();
    void RTTYCRx_Click();
    void SFromS_Click();
    void SO2RCheck_Click();
    void SO2VCheck_Click();
    void SpotDelCB_Click();
    void Stutter_Click();
    void UpdateCWS_Click();
    void UseADIF_Click();
    void VRCB_Click();
    // Speech support, when a mouse button is released over the box.
    void VImpared_MouseUp(int button);

    // ---- Boxes ----
    void Antenna_Change();
    void AntennaHeight_Change();
    void CHPort_Change();
    void DelaySecs_Change();
    void FT2000RCCall_Change();
    void FT2000RCPass_Change();
    void FT8PortTxt_Change();
    void LagTimex_Change();
    void License_Change();
    void RunCombo_Change();
    void SPCombo_Change();
    void SpotP_Change();
    void AppName_LostFocus();
    void Ltitude_LostFocus();
    void Lgitude_LostFocus();
    void MCall_LostFocus();
    void MState_LostFocus();
    void MSection_LostFocus();
    void SerialPathBox_KeyPress(int& keyAscii);
    void SerialPathBox_LostFocus();
    void SpotP_LostFocus();
    void DPower_MouseDown(int button);
    void AlphaBravo_MouseDown(int button);

    // ---- Speech echo and tool tips of every control ----
    // Mouse button pressed on a control (button 2: the right one).
    void Control_MouseDown(QWidget* control, int button);
    // The mouse moved over a control.
    void Control_MouseMove(QWidget* control);
    // The sentence a right click on the control speaks ("" for none).
    QString SpokenText(QWidget* control) const;
    // The control's tool tip and whether it is set only while DisplayPrompts is.
    struct Tip
    {
        QString text;
        bool onlyWithPrompts = true;
    };
    std::optional<Tip> ToolTipOf(QWidget* control) const;

    // The control of a name ("MCall", "Text12"), nullptr when none.
    QWidget* control(const QString& name) const;

    // ---- Controls ----
    QTabWidget* SSTab1;
    QPushButton* EndIt;
    QPushButton* Command1;

    // Station Info.
    QLineEdit* MCall;
    QLineEdit* FName;
    QLineEdit* LName;
    QLineEdit* Addr1;
    QLineEdit* Addr2;
    QLineEdit* Addr3;
    QLineEdit* Addr4;
    QLineEdit* CTY;
    QLineEdit* MState;
    QLineEdit* MSection;
    QLineEdit* ZP;
    QLineEdit* Cnty;
    QLineEdit* MyCountry;
    QLineEdit* MGrid;
    QLineEdit* Ltitude;
    QLineEdit* Lgitude;
    QLineEdit* ITUZone;
    QLineEdit* CQZone;
    QLineEdit* MyCont;
    ui::ComboBox* License;
    QLineEdit* Antenna;
    QLineEdit* AntennaHeight;
    QLineEdit* DmyRST;
    QLineEdit* DHisRST;
    QLineEdit* DFreq;
    QLineEdit* DPower;
    QLineEdit* DGMT;
    QLineEdit* Dmode;
    QPushButton* Command2;
    QPushButton* Command15;
    QPushButton* Command16;
    // The log in use, and the button that creates or chooses one.
    QLineEdit* LogName;
    QPushButton* NewLog;

    // Applications: Text1 to Text9 are the paths, Text10 to Text18 the titles.
    std::array<QLineEdit*, 19> Text{};
    QPushButton* Command7;

    // Digital Interface.
    QLineEdit* AppName;
    QLineEdit* PrefixChar;
    QLineEdit* StartXmt;
    QLineEdit* EndXmt;
    QLineEdit* SufixStr;
    QLineEdit* RTime;
    QLineEdit* SPause;
    ui::CheckBox* DDECheck;
    ui::CheckBox* SendLower;
    ui::CheckBox* AlphaBravo;
    ui::CheckBox* DelayKeyOff;
    QLineEdit* DelaySecs;
    ui::CheckBox* RTTYCRx;
    QPushButton* Command3;
    QPushButton* Command4;
    QPushButton* Command5;
    QPushButton* Command6;
    QPushButton* Command9;
    QPushButton* Command10;
    QPushButton* Command11;
    QPushButton* Command13;
    QPushButton* Command14;
    QPushButton* Command8;
    QLabel* Label62;

    // Defaults.
    QLineEdit* LagTimex;
    QLineEdit* RLYPort;
    QPushButton* Command18;
    ui::CheckBox* FNPolling;
    ui::CheckBox* FT8LookupChk;
    QLineEdit* FT8PortTxt;
    QLineEdit* CHPort;
    ui::CheckBox* Check2;
    ui::CheckBox* RevC;
    ui::CheckBox* FT2;
    QLineEdit* FT2000RCCall;
    QLineEdit* FT2000RCPass;
    QLineEdit* CWSHeaderbox;
    ui::CheckBox* UpdateCWS;
    ui::CheckBox* ChgSkim;
    ui::CheckBox* AutoDSpots;
    ui::CheckBox* SpotDelCB;
    QLineEdit* SpotP;
    ui::CheckBox* OOB;
    ui::CheckBox* CheckBrenlo;
    ui::CheckBox* AutoRef;
    QLineEdit* RefreshTime;
    QPushButton* Command17;
    ui::CheckBox* UseADIF;
    QLineEdit* SerialPathBox;
    ui::CheckBox* Check1;
    ui::CheckBox* NoSpAdv;
    ui::CheckBox* SO2RCheck;
    ui::CheckBox* SO2VCheck;
    ui::ComboBox* RunCombo;
    ui::ComboBox* SPCombo;
    ui::CheckBox* OneKey1;
    ui::CheckBox* OneKey2;
    ui::CheckBox* TwoKey1;
    ui::CheckBox* TwoKey2;
    ui::ComboBox* LPTPort;
    ui::ComboBox* LPTRun;
    ui::ComboBox* LPTS_P;
    ui::CheckBox* AutoSw;
    ui::CheckBox* Stutter;
    ui::CheckBox* VRCB;
    ui::CheckBox* MQuery;
    ui::CheckBox* ScreenScrape;
    ui::CheckBox* MasterCheck;
    ui::CheckBox* SFromS;
    ui::CheckBox* VImpared;
    ui::CheckBox* DisplayP;
    ui::CheckBox* AUTORST;
    QPushButton* Command12;

    // DDE Interface.
    QLabel* Label63;

    // Key preview: the window sees keys before its controls.
    bool KeyPreview = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildStationInfo(QWidget* page);
    void buildApplications(QWidget* page);
    void buildDigital(QWidget* page);
    void buildDefaults(QWidget* page);
    // The window's width at load: that of the widest page, and at least its
    // design width.
    int pagesWidth(const std::array<QWidget*, 5>& pages) const;
    void connectHandlers();
    // Registers a control under its name, with its accessible name, and
    // watches its mouse, focus and key events.
    template <class W> W* named(W* widget, const QString& name, const QString& accessible);
    // Applies one row of the preset table and saves.
    void ApplyPreset(int row);
    // The spot folder's form and its spot database.
    void CheckSpotFolder();
    // Shows a help text (spoken first while speech support is on).
    void ShowHelp(const QString& text);
    // "DX Entity" takes an entity code of the country list (K for the U.S.A.).
    // True when the box is empty or holds one (then in capitals); otherwise
    // says what the box takes and puts the cursor there.
    bool CheckEntityCode();
    // The zones are numbers in their ranges and the station record's values
    // fit its fields; otherwise the operator is told which box is wrong and
    // why, the cursor goes there and false is returned.
    bool CheckZones();
    // A position far from the station's grid square is asked about before the
    // save (a west longitude typed without its minus sign).
    bool CheckPositionAgainstGrid();
    bool CheckStationRecord();
    bool CheckSettingsText();
    // Every text box fits the width its key is read back with from the
    // settings file; otherwise the operator is told which box and its limit.
    bool CheckSettingsLengths();

    // After a refusal: the window in front, the cursor in the box to mend.
    void BackToBox(QLineEdit* box);

    std::map<QString, QWidget*> controls_;
    // The window was filled from the settings file.
    bool filled_ = false;
    // The default band as the settings file gave it (or the last save).
    QString bandShown_;
    // Whether the last Save wrote the settings file.
    // The call the window was filled with (the station's until Save).
    QString callFilled_;
    bool settingsSaved_ = false;
};
