#pragma once
// The antenna control window, the QTC window and the automatic ADIF import.
#include "core/PlaceholderForm.h"
#include "station/AntContF.h"
#include "station/QTCForm.h"
#include "ui/Controls.h"

#include <QLineEdit>
#include <array>


class AutoADIFImport : public PlaceholderForm
{
    Q_OBJECT
public:
    AutoADIFImport() : PlaceholderForm(QStringLiteral("AutoADIFImport"), QStringLiteral("Auto ADIF Import")) {}
};
