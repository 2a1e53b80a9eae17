#pragma once
// "Memory": the editor of the rig memory store, locations 1 to 100. A click
// selects a location, "VFO to Memory" stores the dial and mode there with a
// note, "Delete" clears its frequency and mode, and a double click tunes the
// rig to it through the rig window's frequency box, mode label and CAT
// commands, then closes. Opened from the rig window's "Memories" item.
#include "ui/Form.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

// The list entry of location n: number, note, frequency and mode columns.
QString MemListLine(int n);

class MemForm : public ui::Form
{
    Q_OBJECT
public:
    MemForm();
    void Form_Load() override;
    void UnloadMe();
    void SetMem(const QString& entry);
    void UpdateRig(const QString& entry);

    void List1_Click();
    void List1_DblClick();
    void Command1_Click(); // Close
    void Command2_Click(); // VFO to Memory
    void Command3_Click(); // Delete

    QLabel* Label1;
    QLabel* Label2;
    QListWidget* List1;
    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* Command3;

private:
    void reload();
};
