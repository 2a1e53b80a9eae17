#pragma once
// The shared file chooser. The log tools build its other purposes; for now it
// lists the logs of the program's folder and, while start-up waits for
// another log (LogChoiceAtStart), puts the chosen name into the main
// window's log field. With a purpose "CBR0" to "CBR9" it lists the Cabrillo
// files (*.CBR) and puts the full path of the one chosen into that box of
// the Cabrillo merger. With the purpose "SAVESET" it lists the rig set-up
// files (*.SSU) and replays the one chosen onto the rig window.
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
    // "Go" (F2) and a double click on a file.
    void Command2_Click();
    // Replays the rig set-up file chosen in File1 onto the rig window.
    void GetSetup();

    QListWidget* File1;
    QPushButton* Command2;
    // The purpose box ("SAVESET" rig set-ups, "CBR0"-"CBR9" the merger's
    // input boxes, "xtx" phrase sets, "wav" voice messages) that the windows opening the chooser set; the list
    // follows it. The other purposes come with the log tools.
    QLineEdit* FSource;

private:
    void fillList();
    // A purpose word of the Cabrillo merger's input boxes ("CBR" first).
    bool isMergeInput() const;
};
