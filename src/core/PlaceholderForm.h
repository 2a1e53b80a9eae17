#pragma once
// A window of the program that a later part of the work builds. It exists
// under its given name so that start-up and shutdown can load, show, reopen
// and unload it, and holds only the members that they touch; it says in its
// body that it is not built yet and does nothing it cannot do.
#include "ui/Form.h"

#include <QLabel>
#include <QVBoxLayout>

class PlaceholderForm : public ui::Form
{
    Q_OBJECT
public:
    PlaceholderForm(const QString& name, const QString& caption);
    // While the program shuts down a window's load does nothing.
    void Form_Load() override;

protected:
    // Where a window puts the members start-up and shutdown touch.
    QVBoxLayout* Body;
    QLabel* PendingNote;
};
