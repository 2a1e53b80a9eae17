#pragma once
// The memo editor: the memo of the contact chosen in the log browser,
// written back through the browser's grid, or, while MemoForEntry is set,
// the memo of the contact being entered on the entry screen. Ctrl+K takes
// the cursor to the entry screen's send box; Enter there brings it back.
#include "ui/Form.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

class MemoF : public ui::Form
{
    Q_OBJECT
public:
    MemoF();
    ~MemoF() override;

    void Form_Load() override;
    void Form_Unload(int& cancel) override;
    void UnloadMe();
    // Writes the memo into the browser's current contact (an empty memo is
    // not written).
    void UpIt(const QString& text);

    void Command1_Click(); // Close
    void Command2_Click(); // Update F2
    // A key going down in the memo text (Qt key code, Ctrl held); true when
    // the key is used up and must not reach the text.
    bool MemoText_KeyDown(int key, bool control);
    void Control_MouseDown(QWidget* control, int button);

    QPlainTextEdit* MemoText;
    QPushButton* Command2;
    QPushButton* Command1;
    QLabel* Label1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool controlPending_ = false;
};
