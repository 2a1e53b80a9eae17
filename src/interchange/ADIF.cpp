#include "interchange/ADIF.h"

#include "core/Module.h"
#include "core/StartupState.h"
#include "core/StationSettings.h"

ADIF::ADIF() : PlaceholderForm(QStringLiteral("ADIF"), QStringLiteral("ADIF"))
{
    FlName = new QLineEdit(this);
    FlName->setObjectName(QStringLiteral("FlName"));
    FlName->setAccessibleName(QStringLiteral("File name"));
    Body->addWidget(FlName);
    Check4 = new ui::CheckBox(QStringLiteral("Keep on top"), this);
    Check4->setObjectName(QStringLiteral("Check4"));
    Body->addWidget(Check4);
    connect(Check4, &ui::CheckBox::Click, this, [this] { Module1::SetTopMost(this, Check4->Value() == 1 ? kTrue : kFalse); });
}

void ADIF::Form_Load()
{
    if (ShuttingDown)
        return;
    if (!PendingAdifFileName.isEmpty()) {
        FlName->setText(PendingAdifFileName);
        PendingAdifFileName.clear();
    }
}
