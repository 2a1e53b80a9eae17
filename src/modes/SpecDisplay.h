#pragma once
// The audio spectrum window "Audio Spectrum Analyzer ": the receiver's audio
// as a spectrum in the scope Picture1 (0 to 1000 across the frequency range,
// 0 at the top to 1000 at the bottom, eight divisions), with Normal, Max Hold
// and Average traces, a stored trace 2 and the difference of the two; the set-up
// panel to the right (shown by widening the window); the CW decoder
// ("Quenodel") with its keying strip Picture2, decoded text RichTextBox1 and
// its buttons; a click on a decoded word puts it into the entry field or QTC
// field named by DigiTarget. In rig-panel mode (PanelSpectrumOn) the scope
// and strip are drawn on the rig panel's RIGform.Picture9 too. Its settings
// live in SpecDisplay.pos (30 lines, one file for every profile).
//
// The chain runs one pass per block the capture delivers (Module3, in
// order, each block once): GetAudio, DrawSpectrum (levels, traces, the
// decoder's detector per bin), WaterFall; nothing runs between blocks, and
// nothing is analysed while the rig's transmit lamp is lit.
//
// Members by file: SpecDisplay.cpp the life cycle, passes, layouts and the
// settings file; SpecDisplayControls.cpp the controls and the display and
// sampling handlers; SpecDisplayScope.cpp transform, traces, scope and strip;
// SpecDisplayDecoder.cpp the decoder switch, buttons, the decoder's view of
// the window and the decoded-text click.
#include "modes/CwDecoder.h"
#include "ui/Controls.h"
#include "ui/Form.h"
#include "ui/PictureBox.h"

#include <QAction>
#include <QFrame>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <array>
#include <vector>

class SpecDisplay : public ui::Form, public cw::Host
{
    Q_OBJECT
public:
    SpecDisplay();
    ~SpecDisplay() override;

    // ---- life cycle, passes, layouts, settings file (SpecDisplay.cpp) ----
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(int& cancel) override;
    void LoadItVV();
    void SS_Click();
    void CR_Click();
    void CmdSwitch_Click();
    void Timer1_Timer();
    // Starts the passes: from now on every block delivered is analysed.
    void RunLoop();
    // One pass of the chain on the oldest waiting block; SpectrumStop ends
    // the passes and unloads the window.
    void RunPass();
    // The capture's call for each block it delivers.
    void BlockArrived();
    // Writes SpecDisplay.pos.
    void WriteSettings();
    void Command1_Click(); // "Close"

    // ---- display and sampling controls (SpecDisplayControls.cpp) ----
    void cboSRate_Click();
    void cboBins_Click();
    void Combo1_Click();
    void FreqInc_Change();
    void scrReflvl_Change();
    void scrdBdiv_Change();
    void scrT2Offset_Change();
    void scrAVG_Change();
    void Crossit_Change();
    void Thresh_Change();
    // x and y in scope units.
    void Picture1_MouseDown(int button, double x, double y);
    void cmdStore_Click();
    void cmdDisplaytrace_Click();
    void cmdTracemath_Click();
    void scrBckBrightness_Change();
    void scrGridBrightness_Change();
    void chkBW_Click();
    void chkSmall_Click();
    void Command12_Click(); // "Restore Narrow Setup"
    void Command14_Click(); // "Restore Wide Setup"
    void Check1_Click();
    void ABT_Click();
    void HP_Click();
    void lbldBdiv_MouseDown(int button);

    // ---- transform, traces, scope and strip (SpecDisplayScope.cpp) ----
    void GetAudio();
    void DrawSpectrum();
    void ScanBins(int32_t lastBin);
    void DrawTraces(uint32_t colour);
    void WaterFall(int16_t& level);
    void DrawScope();
    void txtFMax_Change();
    void txtFMin_Change();

    // ---- decoder (SpecDisplayDecoder.cpp) ----
    void QND_Click();
    void DECode(int unused);
    void MakeChar();
    void CHECKIT(int unused);
    void CheckStuff();
    void Command2_Click();  // "Sync"
    void Command4_Click();  // "Lock Speed"
    void Command3_Click();  // ">" faster
    void Command7_Click();  // "<" slower
    void Command5_Click();  // "Filter"
    void Command11_Click(); // "AGC"
    void Command8_MouseDown(int button); // "Lock Freq"
    void Command9_Click();  // "<" release the held peak
    void Command10_Click(); // ">" release the held peak
    void Command6_Click();  // "Clear"
    void Command13_Click(); // "Enter"
    void RichTextBox1_Click();

    // ---- controls ----
    QMenuBar* Menu;
    QAction* SS;  // "Setup" / "Close Setup"
    QAction* CR;  // "Hide Scope" / "View Scope"
    QAction* QND; // "Quenodel" / "Stop Decode"
    QAction* ABT; // "About"
    QAction* HP;  // "Help"
    // The window's inside below the menu bar; every control is placed on it
    // in twips.
    QWidget* Client;

    ui::PictureBox* Picture1; // the scope
    ui::PictureBox* Picture2; // the keying strip
    ui::PictureBox* Picture3; // hidden: the strip's copy
    ui::PictureBox* Picture4; // the narrow filter's marks
    ui::PictureBox* Picture5;
    std::array<ui::Label*, 11> Label9{}; // frequency axis

    QPushButton* CmdSwitch; // "Freeze" / "Start"
    QPushButton* Command1;  // "Close"
    QPushButton* Command13; // "Enter"
    ui::CheckBox* Check1;   // "F": stay on top

    // Decoder.
    QPushButton* Command2;
    QPushButton* Command4;
    QPushButton* Command3;
    QPushButton* Command7;
    QPushButton* Command5;
    QPushButton* Command11;
    QPushButton* Command8;
    QPushButton* Command9;
    QPushButton* Command10;
    QPushButton* Command6;
    QFrame* Shape1; // speed lock
    QFrame* Shape2; // filter
    QFrame* Shape3; // frequency lock (red) or peak hold (green)
    QFrame* Shape4; // AGC
    ui::Label* CWSp;    // speed, words per minute
    ui::Label* Label12; // hidden: the mark that last set the speed, ms
    ui::Label* Label13; // "CW Speed"
    ui::Label* Label14; // "S p a c e"
    ui::ScrollBar* VScroll2; // word-space factor
    QTextEdit* RichTextBox1; // decoded text

    // Set-up panel.
    QGroupBox* FrameSampling;
    ui::ComboBox* cboSRate;
    ui::ComboBox* cboBins;
    ui::ComboBox* Combo1; // input device
    QLineEdit* txtFMax;
    QLineEdit* txtFMin;
    QLineEdit* FreqInc;
    ui::ScrollBar* scrReflvl;
    ui::Label* lblReflvl;
    ui::ScrollBar* scrdBdiv;
    ui::Label* lbldBdiv;
    ui::ScrollBar* scrT2Offset;
    ui::Label* lblT2Offset;
    QGroupBox* FrameTrace;
    QRadioButton* optNormal;
    QRadioButton* optAverage;
    QRadioButton* optMaxhold;
    ui::ScrollBar* scrAVG;
    ui::Label* lblAV;
    ui::CheckBox* chkOverWrite;
    ui::ScrollBar* Crossit; // centre line
    QGroupBox* FrameMemory;
    QPushButton* cmdStore;
    QPushButton* cmdDisplaytrace;
    QPushButton* cmdTracemath;
    QGroupBox* FrameBrightness;
    ui::ScrollBar* scrBckBrightness;
    ui::ScrollBar* scrGridBrightness;
    QGroupBox* FrameSpecial;
    ui::CheckBox* chkBW;
    ui::CheckBox* chkSmall;
    QPushButton* Command12;
    QPushButton* Command14;
    ui::CheckBox* AltSetup;
    ui::CheckBox* SlowCPU;
    ui::CheckBox* SeperateCB;
    ui::CheckBox* CompoundCB;
    ui::ScrollBar* Thresh;        // hidden: the decoder's threshold
    ui::ScrollBar* scrUpdateTime; // hidden, kept in the settings file only
    ui::Label* lblTime;           // hidden

    ui::Timer* Timer1; // the start-up tick

    // ---- window state ----
    double Bins = 0;
    int16_t Running = 0;
    int16_t Trace2On = 0;
    int16_t TraceMathOn = 0;
    uint32_t GridColour = 0;
    uint32_t BackColour = 0;
    float RefLevel = 0;
    float T2Offset = 0;
    float DbPerDiv = 10;
    uint32_t TraceColour = 0;
    double SampleValue = 0;
    std::vector<double> FftRe;
    std::vector<double> FftIm;
    std::vector<double> TraceDb;
    std::vector<double> Trace2Db;
    std::vector<double> TraceX;
    std::vector<double> TraceY;
    std::vector<double> Trace2X;
    std::vector<double> Trace2Y;
    float StripX = 0;
    int16_t StripStarted = 0;

    // The input list's last entry: a sound file in place of the sound input.
    static inline const QString SoundFileEntry = QStringLiteral("Sound File...");

    // Sets a sampling list's text from a program step, which raises nothing;
    // a text that is not in the list leaves it as it was.
    static void setListText(ui::ComboBox* box, const QString& text);

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void connectHandlers();
    // The layouts: the decoded text under the scope, or in its place.
    void textBelowScope();
    void textInScopePlace();
    void showAxisLabels(bool on);
    void schedulePass();
    // The input list's choices handled, and as many when its list opened
    // last: an entry chosen from the list without a change leaves them equal.
    int inputChoices_ = 0;
    int inputChoicesAtOpen_ = -1;
    bool transmitLampLit() const;
    // Redraws the last spectrum at a new scale or colour.
    void redrawTrace();
    // A line in scope units on the scope, and on the rig panel's copy.
    void scopeLine(double x1, double y1, double x2, double y2, uint32_t colour, bool onPanel);
    void applySettingsLine(int line, const QString& field);
    // The change of either frequency box: limits, axis labels, background.
    void frequencyBoxChanged(QLineEdit* box);
    void setDecoderButtonsVisible(bool on);
    // The two ready-made set-ups differ in these values.
    void restoreSetup(const QString& freqInc, const QString& fMax, bool gridFirst, int centre);

    // cw::Host
    double fMin() const override;
    double fMax() const override;
    void showLevels(double thresholdDb, double signalDb, double noiseDb) override;
    QString speedText() const override;
    void setSpeedText(const QString& text) override;
    bool speedLocked() const override;
    void hideSpeedLock() override;
    void setMarkText(const QString& text) override;
    QString text() const override;
    void insertText(int position, const QString& text, uint32_t colour) override;
    void removeText(int position, int count) override;
    bool separate() const override;
    bool gather() const override;
    int wordSpace() const override;

    bool looping_ = false;
    bool activating_ = false;
    // The keying strip's pen, in the strip's units.
    double stripPenX_ = 0;
    double stripPenY_ = 0;
    bool passPosted_ = false;
    // The scale of the scope pictures (the scope's units) and of the strip.
    double scopeScale_ = 1200;
    mutable QString textCache_;
    mutable bool textStale_ = true;
};
