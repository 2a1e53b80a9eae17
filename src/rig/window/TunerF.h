#pragma once
// "Antenna Tuner": the operator's tuner and station settings per segment of
// the band, kept in table Tuner of TunerSUB.MDB (made from the template
// Tuner.MDB, or from the schema here when that is missing). Opening shows
// the record of the dial's segment; "Update" stores the boxes and closes.
#include "platform/db/Database.h"
#include "ui/Form.h"

#include <QLineEdit>
#include <QPushButton>
#include <array>

class TunerF : public ui::Form
{
    Q_OBJECT
public:
    TunerF();
    void Form_Load() override;
    void Form_Unload(int& cancel) override;
    void UnloadMe();
    void FindIt();
    // Stores the boxes under the segment whose record they were filled
    // for; false (and a message) when the record could not be written.
    bool SaveIt();
    void Command1_Click(); // Update
    void Command2_Click(); // Close

    // The segment key of a dial frequency in kHz ("1" for none).
    static QString SegmentKey(double kHz);
    // Table Tuner with its index Freq.
    static platform::TableDef tunerTable();
    // Creates a new, empty tuner database at path.
    static void createTunerDatabase(const QString& path);

    std::array<QLineEdit*, 3> Desc{};
    std::array<QLineEdit*, 3> Xmtr{};
    std::array<QLineEdit*, 3> Ind{};
    std::array<QLineEdit*, 3> Ant{};
    QPushButton* Command1;
    QPushButton* Command2;
    // The key of the segment shown (set by FindIt).
    QString shownKey;
};
