#pragma once
// The phrases window: 21 stored phrases, each with a Send button, kept as a
// named phrase set file and sent by CW, a recorded voice file, the
// synthesiser or RTTY. The rules live in sending/PhraseRules.h; the window
// binds them to its controls.
#include "sending/PhraseRules.h"
#include "ui/Controls.h"
#include "ui/Form.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <array>

class Phrases : public ui::Form
{
    Q_OBJECT
public:
    Phrases();
    void Form_Load() override;
    void Form_Unload(int& cancel) override;

    // Loads a phrase set; with an empty text the set last shown (PHRASENAME.TXT).
    void RetIt(QString& text);
    // Sends the phrase by the window's route; the phrase comes back with its
    // "@" replaced.
    void SendStuff(QString& text);
    void UnloadMe();

    void Command1_Click();  // Close
    void Command23_Click(); // Retrieve
    void Command24_Click(); // Save
    void Command25_Click(); // Stop
    void Command26_Click(); // File:
    void Command27_Click(); // Help
    void Front_Click();
    void CW_Click();
    void Voice_Click();
    void Synth_Click();
    void RTTY_Click();
    void Command22_MouseDown(int index, int button);
    void Text1_MouseDown(int index, int button);
    void FileName1_Change();
    void FileName1_DblClick();
    void Form_KeyDown(int& keyCode, int shift);

    // The route of the ticked box.
    phrases::Route route() const;

    std::array<QLineEdit*, phrases::kLines> Text1{};
    std::array<QPushButton*, phrases::kLines> Command22{};
    QLineEdit* FileName1;
    QPushButton* Command26;
    QLabel* Modex;
    ui::CheckBox* Front;
    QPushButton* Command24;
    QPushButton* Command23;
    QPushButton* Command1;
    QPushButton* Command27;
    QPushButton* Command25;
    ui::CheckBox* CW;
    ui::CheckBox* Voice;
    ui::CheckBox* Synth;
    ui::CheckBox* RTTY;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void routeTicked(ui::CheckBox* box, phrases::Route route);
    void showChooser();
    bool loading_ = false;
};
