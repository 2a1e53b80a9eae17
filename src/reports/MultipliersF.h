#pragma once
// The multiplier window "Multipliers": the contest's multiplier matrix on
// seven tabs (one per continent and "All"), fifteen band columns under the
// header line, a band / mode filter, "Refresh", "Show Needed" and "Close".
// A choice in the filter asks for a rebuild, which the 100 ms timer runs
// once however many choices fell into one tick. Size, place, tab, filter,
// stay-on-top box and the font of the matrix are kept in MultipliersF.pos,
// one file for every settings profile.
#include "ui/Controls.h"
#include "ui/Form.h"

#include <QAction>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

#include <array>

class MultipliersF : public ui::Form
{
    Q_OBJECT
public:
    MultipliersF();
    ~MultipliersF() override;

    void Form_Load() override;
    void Form_Unload(int& cancel) override;
    void UnloadMe();

    // Rebuilds the matrix; "YES" keeps only what is not worked at all.
    void DisplayResults(QString& text);

    void Combo2_Click();
    void Command1_Click(); // Refresh
    void Command2_Click(); // Close
    void Command3_Click(); // Show Needed
    void Front_Click();
    void FT_Click();
    void Timer1_Timer();
    void Form_Resize();

    // A filter choice waits for the next timer tick.
    bool RefreshPending = false;

    QLabel* Label1;
    QLabel* Label2;
    ui::CheckBox* Front;
    QTabWidget* SSTab1;
    // The matrix of each tab: AF, AS, EU, NA, OC, SA, All.
    std::array<QPlainTextEdit*, 7> AFText{};
    ui::ComboBox* Combo2;
    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* Command3;
    ui::Timer* Timer1;
    QAction* FT;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void build(const QString& argument);
    int menuHeight_ = 0;
};
