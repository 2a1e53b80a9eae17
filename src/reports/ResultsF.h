#pragma once
// The results window "Results": the main window's multiplier matrix in a
// large scrolling box, with "Refresh" (the whole matrix) and "Show Needed"
// (only what is still needed). The main window copies its matrix text into
// Text1 whenever it changes while this window is shown; until the text
// arrives the red "Getting Results" shows. Place, size and the stay-on-top
// box are kept in the position file Resultsf.Pos (with the profile prefix).
#include "ui/Controls.h"
#include "ui/Form.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

class ResultsF : public ui::Form
{
    Q_OBJECT
public:
    ResultsF();

    void Form_Load() override;
    void Form_Unload(int& cancel) override;
    void UnloadMe();

    void Text1_Change();
    void Command1_Click(); // Close
    void Command2_Click(); // Refresh
    void Command3_Click(); // Show Needed
    void Front_Click();
    // Lays the controls out for the window's size (normal state, text shown).
    void Form_Resize();

    // True from the start of the load to the start of the unload.
    bool Loaded = false;

    QPlainTextEdit* Text1;
    QLabel* Label1;
    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* Command3;
    ui::CheckBox* Front;

protected:
    void resizeEvent(QResizeEvent* event) override;
};
