#pragma once
// The ADIF export window. Built by the ADIF work; for now it holds the
// real-time export that a save calls, and the file-name box and stay-on-top
// box that the station defaults window fills.
#include "core/PlaceholderForm.h"
#include "ui/Controls.h"

#include <QLineEdit>

class ADIF : public PlaceholderForm
{
    Q_OBJECT
public:
    ADIF();
    // Takes the file name handed over in PendingAdifFileName.
    void Form_Load() override;
    // With "REAL" appends the contact just saved (NR = the contact count) to
    // the real-time ADIF file. The export arrives with the ADIF work.
    void CreateFile(const QString& mode) { (void)mode; }

    // The file to write.
    QLineEdit* FlName;
    // Keeps the window on top.
    ui::CheckBox* Check4;
};
