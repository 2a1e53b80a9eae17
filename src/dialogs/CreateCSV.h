#pragma once
// "Export CSV file": writes the log in use into a comma-separated file with
// the columns the operator ticks (rules in CsvExport.h). It keeps nothing:
// every opening starts with no box ticked and the station's call + ".CSV".
#include "ui/Controls.h"
#include "ui/Form.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <array>

class CreateCSV : public ui::Form
{
    Q_OBJECT
public:
    CreateCSV();

    void Form_Load() override;
    void Command1_Click(); // Close
    void Command2_Click(); // Write File
    void Command3_Click(); // Check All
    // Writes the file named in FlName from the log in use; true when it was written.
    bool CreateFile();

    QLabel* PWait;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLineEdit* FlName;
    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* Command3;
    // The field boxes by position; position 18 has none.
    std::array<ui::CheckBox*, 44> Check1{};

private:
    std::vector<int> ticked() const;
};
