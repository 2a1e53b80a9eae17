#pragma once
// The large display of the rig frequency.
#include "core/PlaceholderForm.h"

#include <QLineEdit>

class LDisplay : public PlaceholderForm
{
    Q_OBJECT
public:
    LDisplay() : PlaceholderForm(QStringLiteral("LDisplay"), QStringLiteral("Large Display"))
    {
        Text3 = new QLineEdit(this);
        Text3->setObjectName(QStringLiteral("Text3"));
        Text3->setAccessibleName(QStringLiteral("Band plan"));
        Text3->setReadOnly(true);
        Body->addWidget(Text3);
    }
    // The band-plan text of the dial, copied from the rig panel.
    QLineEdit* Text3;
    // Closing it clears LargeDisplayOn and gives the rig panel its normal
    // look back (RIGformLook.cpp).
    void Form_Unload(int& cancel) override;
};
