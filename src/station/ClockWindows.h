#pragma once
// The two clock windows. "Time" (TimeF) shows UTC and local time on two
// seven-segment clocks, stays on top and keeps its place in TimeF.Pos (Top,
// Left, Height); the main window's "LCD Clock" opens and closes it. "UTC
// Time" (UTCForm) holds a UTC date and time for the world map's gray line:
// it opens with the main window's clock, and while it is shown the map takes
// its date and time from the five lists instead.
#include "ui/Controls.h"
#include "ui/Form.h"

#include <QLabel>
#include <QPushButton>

namespace Segdial {
class SegdialAX;
}

class TimeF : public ui::Form
{
    Q_OBJECT
public:
    TimeF();
    ~TimeF() override;

    void Form_Load() override;
    void Form_Unload(int& cancel) override;
    void UnloadMe();
    // The clocks taking the focus (spoken while speech support is on).
    void SegdialAX1_GotFocus();
    void SegdialAX2_GotFocus();

    QLabel* Label2;
    Segdial::SegdialAX* SegdialAX2; // UTC
    QLabel* Label1;
    Segdial::SegdialAX* SegdialAX1; // local time

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

class UTCForm : public ui::Form
{
    Q_OBJECT
public:
    UTCForm();
    ~UTCForm() override;

    void Form_Load() override;
    void UnloadMe();
    void Command1_Click(); // Close
    void Command2_Click(); // Gray Line
    // A click on a list, or the focus arriving at it, speaks its value.
    void List_Click(ui::ComboBox* list);
    void List_GotFocus(ui::ComboBox* list);
    void Command_MouseDown(QPushButton* button, int button_);

    // The chosen moment as the gray line reads it: month "/" day "/" year
    // and hour ":" minute.
    QString DateText() const;
    QString TimeText() const;

    QLabel* Label1;
    ui::ComboBox* UTCMonth;
    ui::ComboBox* UTCDay;
    ui::ComboBox* UTCYear;
    QLabel* Label2;
    ui::ComboBox* UTCHour;
    ui::ComboBox* UTCMin;
    QPushButton* Command2;
    QPushButton* Command1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
