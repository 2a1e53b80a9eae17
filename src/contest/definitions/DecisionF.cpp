#include "contest/definitions/DecisionF.h"

#include "contest/definitions/ContestS.h"
#include "contest/definitions/Wizard.h"
#include "core/Kestrion.h"
#include "core/Module.h"

#include <QVBoxLayout>

DecisionF::DecisionF()
{
    setObjectName(QStringLiteral("DecisionF"));
    setWindowTitle(QStringLiteral("Contest set-up"));
    setAccessibleName(QStringLiteral("Contest set-up"));
    setWidth(6300);
    setHeight(1800);
    auto place = [this](const QString& name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        b->setAccessibleName(caption);
        return b;
    };
    Command1 = place(QStringLiteral("Command1"),
                     QStringLiteral("Edit and existing contest or set Up A Contest  that is not already listed"));
    Command4 = place(QStringLiteral("Command4"), QStringLiteral("Use the Wizard to set up a contest that is not already listed"));
    Command3 = place(QStringLiteral("Command3"), QStringLiteral("Cancel"));
    // The two choices one over the other, each as wide as its caption, and
    // Cancel below them; the Tab key goes down the window in that order.
    auto* column = new QVBoxLayout(this);
    column->addWidget(Command1);
    column->addWidget(Command4);
    column->addWidget(Command3, 0, Qt::AlignHCenter);
    Command3->setMinimumWidth(ui::toPixels(1095));
    setTabOrder(Command1, Command4);
    setTabOrder(Command4, Command3);
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
}

void DecisionF::Form_Load()
{
    if (ShuttingDown)
        return;
    Module1::SetTopMost(this, -1);
    if (Kestrion* main = ui::ifLoaded<Kestrion>())
        Move(main->Left() + 1000, main->Top() + 100);
}

void DecisionF::UnloadMe() { ui::unload(this); }

void DecisionF::Command1_Click()
{
    ContestS* editor = ui::form<ContestS>();
    editor->SRC->setText(QStringLiteral("LOOKUP"));
    editor->Show();
    // The editor shows the active contest whether or not the desktop makes
    // it the active window.
    editor->activate();
    UnloadMe();
}

void DecisionF::Command4_Click()
{
    ui::form<ContestS>()->Show();
    ui::form<Wizard>()->Show();
    UnloadMe();
}

void DecisionF::Command3_Click() { UnloadMe(); }
