#pragma once
// The reports window. Its report list arrives with the reports work; for now
// it holds the button that repairs the log's report data.
#include "core/PlaceholderForm.h"

#include <QPushButton>

class ReportsF : public PlaceholderForm
{
    Q_OBJECT
public:
    ReportsF();
    // "Fix Report Data": the main window's whole-log recount, once at a time.
    void Command2_Click();

    QPushButton* Command2;
};
