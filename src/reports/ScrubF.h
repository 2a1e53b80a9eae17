#pragma once
// "Scrub Data": ten boxes choose the repairs that Go applies to every record
// of the log in one pass (one transaction: a failure leaves the log as it
// was), after which the log is reloaded and rescored.
#include "ui/Controls.h"
#include "ui/Form.h"

#include <QLabel>
#include <QPushButton>
#include <array>

class ScrubF : public ui::Form
{
    Q_OBJECT
public:
    ScrubF();
    void Form_Load() override;

    void Command1_Click(); // Close
    void Command2_Click(); // Go
    void Command3_Click(); // Uncheck All
    // The pass over the log.
    void GetPref();

    QLabel* Label1;
    std::array<ui::CheckBox*, 11> Check{}; // Check[1] to Check[10]
    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* Command3;
};
