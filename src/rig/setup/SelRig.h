#pragma once
// The rig chooser "Select Rig": lists the name of every rig definition in
// name order; a double click makes that rig the one in use (the rig window
// stores the name, rewrites its settings and loads the definition) and
// closes the chooser. Opened from the rig window's menu item "Select Rig".
#include "ui/Controls.h"
#include "ui/Form.h"

#include <QLabel>
#include <QPushButton>

class SelRig : public ui::Form
{
    Q_OBJECT
public:
    SelRig();
    ~SelRig() override;

    void Form_Load() override;
    void UnloadMe();
    // The list offers the rig definitions as they are now.
    void refreshList();

    // Handlers; button 2 is the right mouse button.
    void List1_DblClick();
    void List1_MouseDown(int button);
    void CC_Click();
    void CC_MouseDown(int button);

    ui::ListBox* List1;
    QPushButton* CC;
    QLabel* Label1; // "Double click on selection", or why the list is empty
    QLabel* Label2; // heading

private:
    class Events;
    Events* events_ = nullptr;
};
