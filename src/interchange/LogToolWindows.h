#pragma once
// The log tools' windows that the main menu opens: Cabrillo file, dupe
// sheet, new log, "save as" of the send text, CSV and automatic ADIF
// export. The Cabrillo, dupe sheet, CSV and automatic ADIF export windows
// have their own files.
#include "dialogs/CreateCSV.h"
#include "interchange/AutoADIFOutput.h"
#include "interchange/cabrillo/CabrilloF.h"
#include "interchange/DupeShF.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// "New Log": names a general log and hands the name to the main window,
// which opens the log, or creates it when no file has that name.
class NewLogF : public ui::Form
{
    Q_OBJECT
public:
    NewLogF();
    ~NewLogF() override;
    void Form_Load() override;
    void UnloadMe();
    void Command1_Click(); // Close
    void Command2_Click(); // Create Log
    void Command3_Click(); // File:
    void Control_MouseDown(QWidget* control, int button);

    // The name of the new log (no extension).
    QLineEdit* Text1;
    QLabel* Label1;
    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* Command3;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// "Save File": stores the CW send text as a text file "<name>.txt".
class SaveAS : public ui::Form
{
    Q_OBJECT
public:
    SaveAS();
    ~SaveAS() override;
    void UnloadMe();
    void Command1_Click(); // Store File
    void Command2_Click(); // Close
    void Control_MouseDown(QWidget* control, int button);

    QLineEdit* Save_File;
    QPushButton* Command1;
    QPushButton* Command2;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

