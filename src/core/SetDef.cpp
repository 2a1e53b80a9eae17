#include "core/SetDef.h"

#include "core/Module.h"
#include "core/StartupState.h"

#include <QFormLayout>

SetDef::SetDef() : PlaceholderForm(QStringLiteral("SetDef"), QStringLiteral("Station Defaults"))
{
    auto* form = new QFormLayout;
    auto box = [this, form](const char* name, const QString& caption) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->setAccessibleName(caption);
        form->addRow(caption, e);
        return e;
    };
    DHisRST = box("DHisRST", QStringLiteral("His RST"));
    MCall = box("MCall", QStringLiteral("My Call"));
    DPower = box("DPower", QStringLiteral("Power"));
    Body->addLayout(form);
}

void SetDef::Form_Load()
{
    if (ShuttingDown)
        return;
    Module1::SetTopMost(this, kTrue);
}
