#pragma once
// "Streaming Audio Setup": the list of audio streams, one per frequency
// (table Stream of STREAM.MDB), edited in a bound grid; a double click on a
// row tunes the rig to its frequency. The rig window's "Streaming Audio "
// item opens it.
#include "ui/Form.h"

#include <QLabel>
#include <QPushButton>
#include <QTableView>

class QSqlTableModel;

class StreamForm : public ui::Form
{
    Q_OBJECT
public:
    StreamForm();
    ~StreamForm() override;
    void Form_Load() override;
    void UnloadMe();
    void DBGrid1_DblClick();
    void Command1_Click();

    QTableView* DBGrid1;
    QLabel* Label1;
    QPushButton* Command1;
    QSqlTableModel* Data1 = nullptr;
};
