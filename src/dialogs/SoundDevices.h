#pragma once
// The sound device window. Built by the dialogs work; for now it holds the two
// captions of its device lists, which the main window's Setup menu sets, and
// the two lists, which SoundMeter fills: the capture devices (cmbDevices,
// "Receive Devices") and the playback devices (Cmb1Devices, "Transmit
// Devices").
#include "core/PlaceholderForm.h"
#include "ui/Controls.h"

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
        cmbDevices = new ui::ComboBox(this);
        cmbDevices->setObjectName(QStringLiteral("cmbDevices"));
        cmbDevices->setAccessibleName(QStringLiteral("Receive Devices"));
        Cmb1Devices = new ui::ComboBox(this);
        Cmb1Devices->setObjectName(QStringLiteral("Cmb1Devices"));
        Cmb1Devices->setAccessibleName(QStringLiteral("Transmit Devices"));
        Body->addWidget(Label1);
        Body->addWidget(cmbDevices);
        Body->addWidget(Label2);
        Body->addWidget(Cmb1Devices);
    }
    QLabel* Label1;
    QLabel* Label2;
    ui::ComboBox* cmbDevices;
    ui::ComboBox* Cmb1Devices;
};
