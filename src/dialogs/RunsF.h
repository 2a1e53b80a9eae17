#pragma once
// "Runs": the runs of activity in the log, per operator, with their hourly
// rates and the operators' totals (rules in RunsReport.h). Opened and closed
// by the main window's "Runs" item, which is ticked while it is open.
// Position file RUNSF.POS, shared by every profile.
#include "ui/Controls.h"
#include "ui/Form.h"

#include <QAction>
#include <QPlainTextEdit>
#include <QPushButton>

class RunsF : public ui::Form
{
    Q_OBJECT
public:
    RunsF();

    void Form_Load() override;
    void Form_Unload(int& cancel) override;
    void GetStats();
    void UnloadMe();

    void Command1_Click(); // Close
    void Command2_Click(); // Refresh
    void Command3_Click(); // Quick Help
    void FF_Click();       // Fonts

    QPlainTextEdit* Text1;
    ui::CheckBox* Check1;
    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* Command3;
    QAction* FF;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Form_Resize();
    int menuHeight_ = 0;
    bool walking_ = false;
};
