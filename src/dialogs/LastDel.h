#pragma once
// "Last Deleted": the call and frequency of the spot a band window deleted
// last, shown just above that window. A click on either value brings the
// spot back for operating: the entry screen is cleared, the rig tuned to
// the frequency and the call put into the call field. The spot itself stays
// deleted.
#include "ui/Form.h"

#include <QLabel>

class LastDel : public ui::Form
{
    Q_OBJECT
public:
    LastDel();
    ~LastDel() override;

    void Form_Load() override;
    void Label1_Click();
    void Label2_Click();

    QLabel* Label3; // "Last Del:"
    QLabel* Label1; // the call
    QLabel* Label2; // the frequency in kHz, as the band window showed it

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void bringBack();
};
