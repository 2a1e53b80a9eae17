#pragma once
// The short-wave station list. Built by the dialogs work; for now it holds the
// list grid and the "Update Rig Freq" box that the main clock's scan steps.
#include "core/PlaceholderForm.h"

#include <QLineEdit>
#include "ui/Controls.h"

#include <QTableWidget>

class SWDataF : public PlaceholderForm
{
    Q_OBJECT
public:
    SWDataF();
    // The grid's column "Freq" of the current row ("" when there is none).
    QString CurrentFreq() const;

    // The station list; its column "Freq" holds each row's frequency.
    QTableWidget* TDBgrids1;
    // "Update Rig Freq".
    ui::CheckBox* URig;
};
