#include "reports/ReportsF.h"

#include "contest/ContestState.h"
#include "contest/ScoringState.h"
#include "core/Kestrion.h"
#include "ui/Form.h"

namespace {
const QString kFixCaption = QStringLiteral("Fix Report Data");
const QString kWaitCaption = QStringLiteral("Please Wait");
}  // namespace

ReportsF::ReportsF() : PlaceholderForm(QStringLiteral("ReportsF"), QStringLiteral("Reports"))
{
    Command2 = new QPushButton(kFixCaption, this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setAccessibleName(kFixCaption);
    Body->addWidget(Command2);
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
}

void ReportsF::Command2_Click()
{
    RescanRunning = -1;
    // A pass of this button is running already.
    if (Command2->text() == kWaitCaption)
        return;
    Command2->setText(kWaitCaption);
    // The caption and the whole-log flag are put back however the pass ends.
    struct Restore
    {
        QPushButton* button;
        ~Restore()
        {
            button->setText(kFixCaption);
            RescanRunning = 0;
        }
    } restore{Command2};
    // The pass walks the whole log, whatever mode the look-up left behind.
    PrefixOnly = 0;
    ui::form<Kestrion>()->GetPref(QString());
}
