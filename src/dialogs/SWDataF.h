#pragma once
// The short-wave station list ("Short Wave"): table ShortW of ShortW.MDB in
// an editable grid, with sorts, Add, Delete Rec, Delete All and the three
// list files (ShortWaveFiles.h); tuning the rig to a row through the rig
// window; a scan down the list, optionally looping over a block of rows,
// that the main clock steps each second while the window is visible and
// that stops by itself on the received audio level (Start VU); the sound
// source of that level; SWDataF.Pos (15 lines: Top, Left, Front, the DF and
// S0 .. S3 marks, the two sliders, the S4 .. S8 marks).
//
// The scan state is program-wide (ScanOn in RigState.h, SwScanPeriod,
// ScanCount, SwScanStartFreq and SwScanEndFreq in DialogsState.h): closing
// the window leaves it as it is.
#include "ui/Controls.h"
#include "ui/Form.h"

#include <QAction>
#include <QFrame>
#include <QLineEdit>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QTableView>
#include <array>
#include <optional>

namespace platform {
class Database;
}
class ShortWaveModel;

class SWDataF : public ui::Form
{
    Q_OBJECT
public:
    SWDataF();
    ~SWDataF() override;

    void Form_Load() override;
    void Form_Unload(int& cancel) override;

    // The grid's column "Freq" of the current row ("" when there is none).
    QString CurrentFreq() const;
    // A cell of the current row by column (0 Country .. 4 Mode).
    QString currentCell(int column) const;
    int rowCount() const;

    // ---- operations ----
    // Deletes every row of the list, after asking.
    void DeleteAll(const QString& unused = QString());
    // Puts the mode on the rig by the mode command of its text (exact case);
    // any other text sends nothing.
    void ChangeMode(const QString& mode);
    // The capture device from the sound-source menu, the capture restarted;
    // nothing while the window is not visible.
    void SetSound();
    void UnloadMe();
    // Presses a key in the grid, as the system's key sending would, and lets
    // the grid act on it (the scan steps and walks the list so).
    void pressGridKey(Qt::Key key);

    // ---- handlers ----
    void Command1_Click();  // Convert
    void Command2_Click();  // Import
    void Command3_Click();  // Close
    void Command4_Click();  // Delete All
    void Command5_Click();  // Delete Rec
    void Command6_Click();  // Scan
    void Command6_MouseUp();
    void Command7_Click();  // Sort by Freq
    void Command8_Click();  // Sort by Country
    void Command9_Click();  // Sort by Station
    void Command10_Click(); // Sort by Notes
    void Command11_Click(); // Add
    void Command12_Click(); // Set Start Scan
    void Command13_Click(); // Set End Scan
    void Command14_Click(); // Export
    void Command15_Click(); // Stop
    void Command16_Click(); // Start VU
    void Command17_Click(); // Continue Scan
    void DF_Click();
    void S_Click(int device); // S0 .. S8
    void Front_Click();
    void Hlp_Click();
    void Text1_Change();
    void Timer1_Timer();
    void TDBgrids1_RowColChange();
    void TDBgrids1_DblClick();
    // A right-button press on a control speaks it (while speech is on).
    void Control_MouseDown(QObject* control, int button);

    // The record source of the grid ("" for the table in stored order).
    QString recordSource() const;

    // ---- controls ----
    QMenuBar* MenuBar;
    QMenu* SDF;
    QAction* DF;
    std::array<QAction*, 9> S{}; // S0 .. S8
    QAction* Hlp;
    QTableView* TDBgrids1;
    ui::Label* Label1; // "Sec"
    ui::Label* Label2; // "Click on Starting Station"
    ui::Label* Label4;
    ui::Label* Label5; // "VU Sensitivity"
    QLineEdit* Text1;  // scan seconds
    ui::CheckBox* URig;
    ui::CheckBox* Front;
    QFrame* ScanDot;
    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* Command3;
    QPushButton* Command4;
    QPushButton* Command5;
    QPushButton* Command6;
    QPushButton* Command7;
    QPushButton* Command8;
    QPushButton* Command9;
    QPushButton* Command10;
    QPushButton* Command11;
    QPushButton* Command12;
    QPushButton* Command13;
    QPushButton* Command14;
    QPushButton* Command15;
    QPushButton* Command16;
    QPushButton* Command17;
    QSlider* Slider1; // level threshold
    QSlider* Slider2; // level gain
    QProgressBar* ProgressBar1;
    ui::Timer* Timer1;

    // Set by the Scan click that starts a loop scan; the release consumes it.
    bool ScanStepBack = false;
    // Set while Continue Scan pauses: the level stop waits.
    bool ContinueWait = false;
    // The grid column of the last row change or double click.
    int SavedCol = 0;

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void openList();
    void closeList();
    void setRecordSource(const QString& orderBy);
    void requery();
    void tuneToRow(bool always, const QString& modeMessage);
    void readPosition();
    void writePosition();
    void setCurrentColumn(int column);
    void setTip(QWidget* control);
    void setMark(int item, bool on); // -1 DF, 0 .. 8 S0 .. S8
    std::unique_ptr<platform::Database> db_;
    ShortWaveModel* model_ = nullptr;
    QString orderBy_;
    bool inRelease_ = false;
    bool inModeTest_ = false;
    // The operator has been told that no rig follows the tuning (once per
    // opening of the window, so that a scan is not stopped at every step).
    bool toldNoRig_ = false;
};
