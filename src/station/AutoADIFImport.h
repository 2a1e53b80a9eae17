#pragma once
// "Auto Process Control": every so many minutes takes the ADIF files that
// other stations drop into a folder, adds the contacts the log lacks, can
// take each file out of the folder, refreshes the windows that show the log
// and can back the log up. "Refresh only" skips the folder and rescans the
// log instead. The marker 77qwaz48.uu keeps a run from overlapping the
// remote-control program's work on the same log. Settings: AutoADIFImport.POS.
#include "ui/Controls.h"
#include "ui/Form.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <cstdint>

namespace autoimport {

// The bare names of the folder's *.ADI files (no regard to case), in the
// listing's order, at most 100.
QStringList adifFiles(const QString& folder);

// A name for a file that failed to import: a whole number from 1 to 25000
// followed by ".ADI", not yet in the folder.
QString freeFailedName(const QString& folder);

} // namespace autoimport

class AutoADIFImport : public ui::Form
{
    Q_OBJECT
public:
    AutoADIFImport();

    // One run.
    void ImportAll();
    // Deletes the busy marker.
    void ClearBusy();
    void UnloadMe();

    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(int& cancel) override;
    void Timer1_Timer();
    void Check1_Click();
    void Command4_Click(); // Start / Running
    void Command1_Click(); // Close
    void Command3_Click(); // Clear All AIDF Files in Path
    void Command5_Click(); // Clear Handshake
    void Command2_Click(); // Quick Help
    void Text1_LostFocus();
    void Text4_LostFocus();
    void Check3_Click();
    void Check5_Click();

    QLabel* Label1;
    QLineEdit* Text1; // the drop folder
    QLabel* Label2;
    QLineEdit* Text2; // minutes
    QLabel* Label3;
    QLabel* Label4;
    QLineEdit* Text3; // status line
    QLabel* Label5;
    QLineEdit* Text4; // the backup file
    ui::CheckBox* Check1;
    ui::CheckBox* Check2;
    ui::CheckBox* Check3;
    ui::CheckBox* Check4;
    ui::CheckBox* AutoS;
    ui::CheckBox* HandShake;
    ui::CheckBox* Check5;
    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* Command3;
    QPushButton* Command4;
    QPushButton* Command5;
    QLabel* Shape1;
    ui::Timer* Timer1;

    int16_t ImportTicks = 0;
    bool AutoStartDone = false;
    QStringList AdifFileList;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void importListed();
    void refreshWindows();
    void backUp();
    bool running_ = false;
    // The refusal of a backup over a log in use was shown since the start.
    bool backupRefusalShown_ = false;
};
