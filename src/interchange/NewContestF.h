#pragma once
// "New Contest": the operator picks a contest, the window proposes a log name
// made from the contest's name, and Continue reopens that log when it exists,
// or has the main window create it, sets the message sets for CW or phone and
// opens the contest editor on the new contest.
#include "ui/Controls.h"
#include "ui/Form.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

class NewContestF : public ui::Form
{
    Q_OBJECT
public:
    NewContestF();
    ~NewContestF() override;
    void Form_Load() override;
    void Form_Unload(int& cancel) override;
    void UnloadMe();

    // The log name proposed for the contest shown in the list.
    void FillIt(const QString& text);
    void Command1_Click(); // Continue
    void Command2_Click(); // Quit
    void Command3_Click(); // Log Name:
    void ContestCombo_Click();
    void ContestCombo_GotFocus();
    void Text1_LostFocus();
    void Control_MouseDown(QWidget* control, int button);

    QLineEdit* Text1;
    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* Command3;
    ui::ComboBox* ContestCombo;
    QLabel* Label2;
    QLabel* Label3;

    // The log went to the main window, which loads its message set itself.
    bool HandedOver = false;

    // Enter in the contest list: the contest its text names (as the list
    // spells it, a typed part completed) is taken, with the log name
    // proposed for it, before Continue; false when it names no contest.
    bool TakeListedContest();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The contest the log name was last proposed for.
    QString proposedFor_;
};
