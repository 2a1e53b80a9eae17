#pragma once
// The wait window: a small always-on-top window with one line of large red
// text, shown while the operator has to wait.
#include "ui/Controls.h"
#include "ui/Form.h"

class PLWaitx : public ui::Form
{
    Q_OBJECT
public:
    PLWaitx();
    void Form_Load() override;
    void UnloadMe();

    ui::Label* PlWait;
};

// Shows the wait window with the caption and lets it paint before the work.
void WaitWindow(const QString& caption);
// Closes the wait window; nothing happens when it is not loaded.
void CloseWaitWindow();
// While the large display is open, shows the caption of the control under
// the mouse in the wait window, large.
void LargeCaption(const QString& text);
