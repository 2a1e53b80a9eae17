#pragma once
// "Merge Cabrillo Files" (MergeC): the operator names two to ten Cabrillo
// files, the output file and the columns of the date and the time in their
// QSO lines, and "Go" merges them into one file (cabmerge::mergeFiles).
// "Display Position" shows a QSO line of the first file under a ruler of
// column numbers in the small window PosForm, to read the columns off.
#include "ui/Form.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <array>
#include <vector>

class MergeC : public ui::Form
{
    Q_OBJECT
public:
    MergeC();
    ~MergeC() override;

    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(int& cancel) override;

    void UnloadMe();
    // Merges the files of the filled boxes (up to the first empty one) into
    // the output file and tells the operator how it went.
    void CopyAll();

    void Command1_Click(); // Go
    void Command2_Click(); // Close
    void Command5_Click(); // Display Position
    void Command14_Click(); // Help
    // An "Input File Name:" button: the file chooser for box `index` (0-9).
    void InputButton_Click(int index);
    // A press of a mouse button (1 left, 2 right) on a control: its spoken echo.
    void Control_MouseDown(const QString& control, int button);
    // The mouse over a control: its tool tip.
    void Control_MouseMove(const QString& control);

    // The "Input File Name:" buttons: Command3 for box 0, Command4 for box 1,
    // Command6 to Command13 for boxes 2 to 9.
    std::array<QPushButton*, 10> InputButton{};
    std::array<QLineEdit*, 10> InputFile{};
    QLineEdit* OutputFile;
    QLineEdit* DateCol;
    QLineEdit* TimeCol;
    QLineEdit* DateCol1;
    QLineEdit* TimeCol1;
    QPushButton* Command1;
    QPushButton* Command5;
    QPushButton* Command14;
    QPushButton* Command2;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::vector<QWidget*> watched_;
};

// "Cabrillo Position": one QSO line under a ruler of the columns 1 to 100.
class PosForm : public ui::Form
{
    Q_OBJECT
public:
    PosForm();
    void Form_Load() override;
    void UnloadMe();
    void Command1_Click(); // Close

    QLabel* Label2; // tens
    QLabel* Label1; // units
    QLabel* Label3; // the line shown
    QPushButton* Command1;
};
