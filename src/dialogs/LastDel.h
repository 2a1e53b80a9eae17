#pragma once
// "Last Deleted": the call and frequency of the spot a band window deleted
// last, shown above that window. Its own click (putting them back into the
// entry screen and the rig) comes with the operator dialogs.
#include "core/PlaceholderForm.h"

class LastDel : public PlaceholderForm
{
    Q_OBJECT
public:
    LastDel() : PlaceholderForm(QStringLiteral("LastDel"), QStringLiteral("Last Deleted"))
    {
        Label1 = new QLabel(this);
        Label1->setObjectName(QStringLiteral("Label1"));
        Label2 = new QLabel(this);
        Label2->setObjectName(QStringLiteral("Label2"));
        Body->addWidget(Label1);
        Body->addWidget(Label2);
    }
    QLabel* Label1; // the call
    QLabel* Label2; // the frequency
};
