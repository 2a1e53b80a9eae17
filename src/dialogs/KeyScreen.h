#pragma once
// The keyer window "CW/Rtty Keyer": a typing box whose characters go out as
// they are typed, twelve function buttons with programmable texts (KeyerTexts
// 0 to 11, titled by their first three characters), the CW speed bar, and a
// receive box that is only a notepad. How the texts go out is the sending's
// (KeyScreenRules.h); this window binds it to the other windows.
//
// Keys in the typing box: F1 to F13 send texts 0 to 12, PageUp and PageDown
// change the main speed, Escape stops the text being sent, Enter closes the
// window and gives the focus back to the entry field that had it. Tab walks
// every control in order; Ctrl+Tab in either box moves to the other box.
#include "ui/Controls.h"
#include "ui/Form.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <array>
#include <functional>
#include <memory>

namespace keyscreen {
class KeyerHost;
}

class KeyScreen : public ui::Form
{
    Q_OBJECT
public:
    KeyScreen();
    ~KeyScreen() override;

    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(int& cancel) override;

    // Sends keyer text n (0 to 12); returns when it has gone out.
    void Sendx(int n);
    // Ends a transmission of the "Digi/RY" route (also at the unload).
    void ShutIt();

    // The typing box's keys: any key down (code, shift state), a character
    // typed (a code set to 0 is not typed), the focus, a change.
    void CWText_KeyDown(int& keyCode, int shift);
    void CWText_KeyPress(int& keyAscii);
    void CWText_GotFocus();
    void CWText_Change();
    void Text1_KeyPress(int& keyAscii);
    // Function button i: the right button edits its text, another sends it.
    void Command2_MouseDown(int index, int button);
    void Command2_KeyDown(int index);
    void Command1_Click();
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();
    void Command6_Click();
    void VScroll1_Change();
    // A button that got the focus while the section switch is pending.
    void Command1_GotFocus();
    void Command4_GotFocus();
    void Command5_GotFocus();

    QPlainTextEdit* CWText; // the typing box
    QLabel* Label4;
    std::array<QPushButton*, 12> Command2{};
    QLabel* Label1;
    ui::ScrollBar* VScroll1; // CW speed, 5 to 50 with 50 at the top
    ui::Label* Label3;       // the main window's speed text
    QPushButton* Command3;   // "Functions"
    QPushButton* Command4;   // "Clear" (typing box)
    QPushButton* Command1;   // "Close"
    QPlainTextEdit* Text1;   // the receive box
    QLabel* RECV;
    QPushButton* Command5; // "Clear" (receive box)
    QPushButton* Command6; // "Close"

    // A function text is being put into the typing box and sent.
    bool FKeyPending = false;
    int FKeyIndex = 0;

    // Where the sending goes; tests install a recorder (null: the windows).
    static inline std::function<std::unique_ptr<keyscreen::KeyerHost>()> HostFactory;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::unique_ptr<keyscreen::KeyerHost> host();
    void sendFunction(int n);
    void applyServerRule();
    void readPositionFile();
    void writePositionFile();
    bool noDisplayTold_ = false;
    friend class KeyScreenBinding;
};
