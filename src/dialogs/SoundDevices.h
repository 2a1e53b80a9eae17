#pragma once
// The sound device window. Built by the dialogs work; for now it holds the two
// captions of its device lists, which the main window's Setup menu sets.
#include "core/PlaceholderForm.h"

#include <QLabel>

class SoundDevices : public PlaceholderForm
{
    Q_OBJECT
public:
    SoundDevices() : PlaceholderForm(QStringLiteral("SoundDevices"), QStringLiteral("Sound Devices"))
    {
        Label1 = new QLabel(QStringLiteral("Receive Devices"), this);
        Label1->setObjectName(QStringLiteral("Label1"));
        Label2 = new QLabel(QStringLiteral("Transmit Devices"), this);
        Label2->setObjectName(QStringLiteral("Label2"));
        Body->addWidget(Label1);
        Body->addWidget(Label2);
    }
    QLabel* Label1;
    QLabel* Label2;
};
