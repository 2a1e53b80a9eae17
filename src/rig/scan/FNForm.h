#pragma once
// The Function Definitions window: the editor of the function memories (table
// rigfn of RIGSETUP.MDB, one row per stored frequency of a rig). Its grid
// shows every row of every rig; a double click recalls a row on the rig
// (frequency, mode, function values and keys, sliders). It scans the rows
// marked "Y" one after the other, holding each for the dwell in seconds,
// from the start row to the end row and round again, until a signal above
// the threshold of the level meter or Stop ends it. It exports and imports
// the table as RigFunctions.csv (the full layout, FunctionTableCsv.h).
//
// The scan state lives as long as the program (closing the window does not
// stop a scan; a window opened while ScanOn is on carries on with it):
// ScanTicks counts the 1 s ticks since the last move, ScanRestart sends the
// next move back to the start row, ScanHold keeps the window's own level
// check off while Continue waits.
//
// FNFORM.TXT keeps the scan boxes, the dwell, the sound-source menu, the
// window's position and the two sliders: 17 lines, read at load and
// written at the unload of a shown window.
#include "ui/Controls.h"
#include "ui/Form.h"

#include <QAction>
#include <QLineEdit>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QTableView>
#include <array>
#include <cstdint>
#include <memory>

class FunctionGrid;
class RIGform;

class FNForm : public ui::Form
{
    Q_OBJECT
public:
    FNForm();
    ~FNForm() override;

    void Form_Load() override;
    void Form_Unload(int& cancel) override;

    // ---- operations ----
    // Asks, then deletes the selected row and reads the table again.
    void DELREC();
    // The scan step, called by Timer1 each second; nothing while ScanOn is
    // off. A failure inside ends the step and sends the next one back to the
    // start row; nothing is shown.
    void SetFrq();
    // Recalls the current row's function values, keys and sliders on the rig
    // window. Raises platform::RuntimeError on a failure (a slider value the
    // control refuses, no current row, the rig window gone).
    void SetOtherStuff();
    // CaptureDeviceId from the sound-source menu's checks (-1 for none).
    void SetSound();

    // ---- handlers ----
    void Command1_Click();  // Close
    void Command2_Click();  // Delete
    void Command3_Click();  // Help
    void Command4_Click();  // Scan
    void Command5_Click();  // Scan Start Freq
    void Command6_Click();  // Scan End Freq
    void Command7_Click();  // Stop
    void Command8_Click();  // Export
    void Command9_Click();  // Import
    void Command10_Click(); // Continue
    void Command11_Click(); // Start VU / Stop VU
    void Command12_Click(); // Functions
    void DF_Click();
    void S_Click(int device); // S0 .. S8
    void DBGrid1_DblClick();
    void DBGrid1_AfterColEdit(int column);
    void Timer1_Timer();
    void Timer2_Timer();

    // The Delete key on the grid deletes the selected row as the Delete
    // button does (a cell being edited keeps the key).
    bool eventFilter(QObject* watched, QEvent* event) override;

    // ---- the grid and its rows ----
    // Reads the table again into the grid (the data control's refresh).
    void Data1_Refresh();
    // The grid's current row (-1 for none), and making a row current.
    int currentRow() const;
    void setCurrentRow(int row);
    int rowCount() const;
    // A field of a row by its rigfn name.
    QVariant rowValue(int row, const QString& field) const;

    // ---- controls ----
    FunctionGrid* Data1 = nullptr;
    QTableView* DBGrid1;
    ui::Label* Label1;
    ui::Label* Label2;
    ui::Label* Label3;
    ui::Label* Label4;
    QLineEdit* ScanStartF;
    QLineEdit* ScanEndF;
    QLineEdit* Text1;
    QSlider* Slider1;
    QSlider* Slider2;
    QProgressBar* ProgressBar1;
    ui::Timer* Timer1;
    ui::Timer* Timer2;
    std::array<QPushButton*, 13> Command{}; // 1..12
    QPushButton *Command1, *Command2, *Command3, *Command4, *Command5, *Command6, *Command7, *Command8, *Command9,
        *Command10, *Command11, *Command12;
    QMenuBar* MenuBar;
    QMenu* SS;
    QAction* DF;
    std::array<QAction*, 9> S{}; // S0 .. S8

    // The scan state, kept while the window is closed (see above).
    static inline int16_t ScanTicks = 0;
    static inline bool ScanRestart = false;
    static inline bool ScanHold = false;

private:
    void openData();
    void readSettings();
    void writeSettings();
    // The first row, in table order, whose Freq text is `freq`; -1 for none.
    int findFreq(const QString& freq) const;
    // The next row after `from` marked for the scan; -1 for none.
    int nextMarked(int from) const;
    void applyMode(RIGform& rig, const QString& mode);
    void applyFreq(const QString& freq);
    // Scan Start Freq and Scan End Freq: the current row's frequency into
    // the box; the scan stops. With no current row only the scan stops.
    void takeScanBound(QLineEdit* box, const QString& told);
    bool guarding_ = false;
    std::pair<int, int> editedCell_{-1, -1}; // row and column of the cell being stored
};

// The small window of the rig panel's function button: export and import of
// RigFunctions.csv in the short layout.
class ImpExp : public ui::Form
{
    Q_OBJECT
public:
    ImpExp();
    void Command1_Click(); // Export
    void Command2_Click(); // Import
    void Command3_Click(); // Close
    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* Command3;
};
