#pragma once
// The decoder program's small "Send CW" window (not the station program's
// entry screen of the same name): every key typed into its send box is
// keyed at once through the decoder's keyer; without a keyer output the first
// key says so.
#include "ui/Form.h"

class QLineEdit;

namespace quenodel {

class InpScreen : public ui::Form
{
    Q_OBJECT
public:
    InpScreen();
    ~InpScreen() override;
    void Form_Load() override;
    // A key typed into the send box; the character to put into the box.
    int SendBox_KeyPress(int keyAscii);
    void SendBox_GotFocus();
    // Taken over from the station program's screen; they do nothing here.
    void ClearIt(const QString&) {}
    void whatband(const QString&) {}

    QLineEdit* SendBox = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The operator was told that no keyer output is set.
    bool toldNoOutput_ = false;
};

} // namespace quenodel
