#pragma once
// "New Contest": the operator picks a contest, the window proposes a log name
// made from the contest's name, and Continue reopens that log when it exists,
// or has the main window create it, sets the message sets for CW or phone and
// opens the contest editor on the new contest.
#include "contest/definitions/ContestNameChoice.h"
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

    // Before Continue makes a log: the contest the list's text names (its
    // whole name in any case, or the beginning of one contest's name) is
    // taken as the list spells it, with the log name proposed for it unless
    // the operator typed one; false, and nothing taken, when the text names
    // no contest or begins the names of several (the operator is told by
    // Continue).
    bool TakeListedContest();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // What the list's text names among the list's contests.
    contestname::Choice listedChoice() const;
    // The operator is told what the list's text names instead of a
    // contest, and goes on in the list.
    void refuseListedText();
    // The contest the log name was last proposed for.
    QString proposedFor_;
    // The operator typed into the log-name box since the last proposal.
    bool logNameTyped_ = false;
};
