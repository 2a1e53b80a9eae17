#pragma once
// The shared file chooser. The log tools build its other purposes; for now it
// lists the logs of the program's folder and, while start-up waits for
// another log (LogChoiceAtStart), puts the chosen name into the main
// window's log field.
#include "core/PlaceholderForm.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

class Directory : public PlaceholderForm
{
    Q_OBJECT
public:
    Directory();
    void Form_Load() override;
    // Closing the chooser ends its copy, repair or delete mode.
    void Form_Unload(int& cancel) override;
    // "Go" and a double click on a file.
    void Command2_Click();

    QListWidget* File1;
    QPushButton* Command2;
    // The file-type box ("xtx" phrase sets, "wav" voice messages) that the
    // windows opening the chooser set; the choosing by type comes with the
    // log tools.
    QLineEdit* FSource;
};
