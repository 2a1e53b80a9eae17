#pragma once
// The decoder program's main window: its start-up, the main loop that runs
// one pass per block of sound, the level meter and the live views feeding
// the Morse engine, the received text, the tuning controls, the view modes,
// and the copy panel with its sending.
#include "decoder/CwEngine.h"
#include "decoder/LiveSpec.h"
#include "decoder/MorseTable.h"
#include "decoder/ReceivedText.h"
#include "ui/Controls.h"
#include "ui/Form.h"

#include <QImage>
#include <array>
#include <memory>

class QAction;
class QFrame;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;
class QSlider;
class QTextEdit;

namespace quenodel {

class MtrForm : public ui::Form, public EngineHost, public ViewHost
{
    Q_OBJECT
public:
    MtrForm();
    ~MtrForm() override;

    // Start-up, the loop and the end (MtrForm.cpp).
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(int& cancel) override;
    // Closing from the window's close box stops the loop first; the loop's
    // end then unloads the window.
    void Form_QueryUnload(int& cancel, int unloadMode);
    void Timer1_Timer();
    void EX_Click();

    // The main loop; returns when it has ended and the window is unloaded.
    void LetsRunIt();
    // One pass of the loop on one block of sound: false when the loop ends.
    bool RunPass();
    // The work of a pass on the block the capture handed over.
    void PassWork();
    // The level-meter view's part of a pass: the block's tone, key edges,
    // characters and threshold.
    void levelMeterStep();
    // Where the level meter looks for the tone (Hz): the receiver's audio.
    static constexpr double kToneSearchLow = 200;
    static constexpr double kToneSearchHigh = 2800;

    void InitXXX();
    void SaveStuff();
    void MakeChar();
    void CHECKIT(int32_t level);
    void WaterFall(int32_t level);
    void CheckStuff();

    // Views, clicks and the input menu (MtrFormViews.cpp).
    // Starts the live views' capture (view modes 1 to 4); false, after the
    // message, when it cannot start.
    bool StartBass();
    void StopBass();
    // "Open Sound File": the chosen recording is the input of the view from
    // now on, for this run of the program.
    void OSF_Click();
    // The step to the next offered view mode (a right-button release, the
    // Mode button).
    void NextViewMode();
    // Goes straight to a view mode (0 to 4) by the same steps.
    void SetViewMode(int16_t mode);
    // Releases of a mouse button, x and y in twips: on the window, and on
    // the two level pictures of the level-meter view.
    void Form_MouseUp(int button, int shift, double x, double y);
    void Picture4_MouseUp(int button, int shift, double x, double y);
    void Picture5_MouseUp(int button, int shift, double x, double y);
    // A device menu item: -1 the default input, else input 0 to 20.
    void DeviceClick(int device);

    // The tuning rows and the bottom row (MtrFormControls.cpp).
    void Command17_Click();
    void Command18_Click();
    void Slider1_MouseDown();
    void Command13_Click();
    void Command12_MouseDown();
    void Command12_MouseUp();
    void Slider3_Change();
    void Command21_Click();
    void Command22_Click();
    void Command19_Click();
    void Command19_MouseDown(int button);
    void Command20_Click();
    void Label13_MouseDown();
    void Label13_MouseUp();
    void Slider2_MouseUp();
    void Command15_Click();
    void Command16_Click();
    void Command4_Click();
    void Command3_MouseDown();
    void Command3_MouseUp();
    void Command5_MouseDown(int button);
    void Command14_Click();
    void Label3_Change();
    void Text2_Click();
    void Command10_Click();
    void Command9_Click();
    void Timer2_Timer();
    // The speed slider's value as the dash and dot lengths and the labels.
    void SpeedRecompute();
    // Lays the rows out for the window's height.
    void ResizeMe();
    void HA_Click();
    void ABT_Click();
    // The configuration window: shown as it stands, or loaded anew on its
    // tab "Adjust CW Speed".
    void ShowConfig();
    void ReopenConfig();
    // Opens the rig command editor "Command Setup" (CmdSetupF.cpp).
    void ShowCmdSetup();

    // The copy panel and sending (MtrFormCopy.cpp).
    void Command6_Click();
    void CPY_Click();
    void LDF_Click();
    void SCT_Click();
    void Command5_Click();
    void Text1_KeyDown(int keyCode);
    // A typed character; 0 when it is swallowed, else the character to put
    // into the box.
    int Text1_KeyPress(int keyAscii);
    // Escape in the received text, or at the window with no control focused.
    void EscapeAtWindow();
    void CWsP_Change();
    void VScroll1_Change();
    void Label7_Change();
    void Command8_Click();
    void Label5_Click();
    void Label6_Click();
    void Command7_Click();

    // Drawing of the picture and the strip; off for measuring the engine.
    void setDrawing(bool on) { drawing_ = on; }

    // EngineHost and ViewHost.
    QString speedCaption() const override;
    void setSpeedCaption(const QString& text) override;
    void setSpeedSlider(int value) override;
    void setMarkLength(const QString& text) override;
    bool speedHeld() const override;
    bool separateWords() const override;
    bool gatherWords() const override;
    int wordSpace() const override;
    ReceivedText& received() override { return *received_; }
    const MorseTable& morse() const override { return table_; }
    int threshold() const override;
    void setThreshold(int value) override;
    bool thresholdHeld() const override;
    void sample(int32_t level) override { CHECKIT(level); }
    void showPicture() override;

    // Menus.
    QMenuBar* menuBar = nullptr;
    QMenu* FileMenu = nullptr;   // "File"
    QAction* LDF = nullptr;
    QAction* OSF = nullptr; // "Open Sound File": a recording in place of the sound input
    QAction* SCT = nullptr;
    QAction* EX = nullptr;
    QAction* CPY = nullptr;
    QAction* HA = nullptr;
    QAction* ABT = nullptr;
    QAction* ConfigItem = nullptr;   // "Configuration"
    QAction* SpeedItem = nullptr;    // "Adjust CW Speed"
    QMenu* DV = nullptr;
    QAction* DF = nullptr;
    QAction* CMS = nullptr; // "Command Setup"
    std::array<QAction*, 21> S{};
    // The picture area: the live views' drawing, the level pictures of the
    // level-meter view, the two click markers and the mode number.
    QLabel* LiveView = nullptr;
    QLabel* Picture1 = nullptr;   // horizontal marker
    QLabel* Picture2 = nullptr;   // vertical marker
    QLabel* Picture4 = nullptr;   // the level strip
    QLabel* Picture5 = nullptr;   // the level-meter view's frame
    QFrame* Picture6 = nullptr;
    ui::Label* Label3 = nullptr;
    // Tuning rows.
    ui::CheckBox* SeperateCB = nullptr;
    ui::CheckBox* CompoundCB = nullptr;
    QPushButton* Command19 = nullptr; // AGC
    ui::Label* Label9 = nullptr;
    QPushButton* Command17 = nullptr;
    QPushButton* Command18 = nullptr;
    QSlider* Slider1 = nullptr;
    QPushButton* Command13 = nullptr; // Hold
    QFrame* Shape4 = nullptr;
    QPushButton* Command14 = nullptr; // Mode
    QPushButton* Command10 = nullptr; // Zoom
    QPushButton* Command21 = nullptr;
    QPushButton* Command22 = nullptr;
    ui::Label* Label11 = nullptr;
    QSlider* Slider3 = nullptr;
    QPushButton* Command9 = nullptr;  // Clear
    QPushButton* Command20 = nullptr; // gain preset
    QPushButton* Command12 = nullptr; // S
    // Received text.
    QTextEdit* RichTextBox1 = nullptr;
    ui::ScrollBar* VScroll2 = nullptr;
    QLabel* Label8 = nullptr;
    QLineEdit* Text2 = nullptr;       // hint box
    QFrame* Picture7 = nullptr;
    QLabel* Label13 = nullptr;        // pause spot
    // Bottom row.
    QPushButton* Command15 = nullptr;
    QPushButton* Command16 = nullptr;
    QLabel* Label1 = nullptr;
    ui::Label* CWsP = nullptr;
    QSlider* Slider2 = nullptr;
    QPushButton* Command4 = nullptr;  // speed Hold
    QFrame* Shape1 = nullptr;
    QPushButton* Command6 = nullptr;  // Copy CW
    QPushButton* Command3 = nullptr;  // Sync
    QPushButton* Command2 = nullptr;  // Close
    ui::Label* Label12 = nullptr;
    // Copy panel and the keyer's controls beside it.
    QPlainTextEdit* Text1 = nullptr;
    QPushButton* Command5 = nullptr;  // Clear
    QFrame* Shape3 = nullptr;         // stop mark
    QPushButton* Command8 = nullptr;  // Tune
    QFrame* TuneLamp = nullptr;
    QPushButton* Label6 = nullptr;    // "<": send the copy box
    QPushButton* Label5 = nullptr;    // ">": open the WinKey port
    QPushButton* Command7 = nullptr;  // Update F2
    // Never shown: the sending speed and the relay of the keyer's speed.
    ui::ScrollBar* VScroll1 = nullptr;
    ui::Label* Label7 = nullptr;
    ui::Timer* Timer1 = nullptr;
    ui::Timer* Timer2 = nullptr;

    // The Ctrl key went down in the copy box and no other key since.
    bool CtrlDown = false;
    // Hint state of the one-second timer.
    bool HintPending = false;
    double HintUntil = 0;

    QImage strip() const { return strip_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void buildMenus();
    void setToolTips();
    void checkDevice(int device);
    // The view's capture opened afresh on the input in use (the device
    // chosen, or the sound file in its place).
    void reopenInput();
    // A sound file played to its end gives the input back to the device
    // chosen.
    void backFromFile();
    void applyPositions();
    int inputCount() const;
    // Steps 4 to 9 of the view switch into `mode` from `previous`.
    void enterViewMode(int16_t previous, int16_t mode);
    void showThresholdControls(bool on);
    static bool viewOffered(int16_t mode);
    void clickAt(int button, double x, double y, bool onWindow);
    // Twips of the window's inside (below its menu bar) and pixels.
    void place(QWidget* w, int left, int top, int width, int height);
    void setTopTwips(QWidget* w, int top);
    void setHeightTwips(QWidget* w, int height);
    int menuHeight() const;
    bool keyerIsWinKey(int* port) const;
    // A key in the copy box or the received text; true when it is used up.
    bool copyKey(QObject* watched, QKeyEvent* event);

    MorseTable table_;
    std::unique_ptr<ReceivedText> received_;
    QImage strip_;
    int stripPen_ = 0;
    bool drawing_ = true;
    bool inLoop_ = false;
    bool command12Held_ = false;
    std::vector<int16_t> block_;
};

} // namespace quenodel
