#pragma once
// The antenna control window, the QTC window and the automatic ADIF import.
#include "core/PlaceholderForm.h"
#include "ui/Controls.h"

class AntContF : public PlaceholderForm
{
    Q_OBJECT
public:
    AntContF() : PlaceholderForm(QStringLiteral("AntContF"), QStringLiteral("Antenna Control")) {}
};

class QTCForm : public PlaceholderForm
{
    Q_OBJECT
public:
    QTCForm();
    // "5 QTC's available to send".
    ui::Label* Label4;
};

class AutoADIFImport : public PlaceholderForm
{
    Q_OBJECT
public:
    AutoADIFImport() : PlaceholderForm(QStringLiteral("AutoADIFImport"), QStringLiteral("Auto ADIF Import")) {}
};
