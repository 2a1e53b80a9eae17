#pragma once
// "6 Meter Beacons": the beacons of 50MeterBeacons.csv as a fixed-width list,
// in file order or by call. It shares its table with the world map and reads
// the file only while the table is empty.
#include "ui/Form.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

class BeaconInfo : public ui::Form
{
    Q_OBJECT
public:
    BeaconInfo();

    void Form_Load() override;
    void Command1_Click(); // Close
    void Command2_Click(); // Sort by Call
    void Command3_Click(); // Sort by Freq

    // One row of the list: frequency in 10, call in 10, description in 20
    // characters, padded or cut, then CR LF.
    static QString row(int index);

    QPlainTextEdit* Text1;
    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* Command3;
    // How many beacons of the file the list could not hold (hidden when none).
    QLabel* Label1;
};
