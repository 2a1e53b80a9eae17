#pragma once
// The frequency box for a rig without CAT: the operator types the dial
// frequency into Text1. Built by the station windows work; for now it holds
// the box the entry screen's quote key focuses.
#include "core/PlaceholderForm.h"

#include <QLineEdit>

class GetVFO : public PlaceholderForm
{
    Q_OBJECT
public:
    GetVFO() : PlaceholderForm(QStringLiteral("GetVFO"), QStringLiteral("Frequency"))
    {
        Text1 = new QLineEdit(this);
        Text1->setObjectName(QStringLiteral("Text1"));
        Text1->setAccessibleName(QStringLiteral("Frequency"));
        Body->addWidget(Text1);
    }
    QLineEdit* Text1;
};
