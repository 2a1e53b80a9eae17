#pragma once
// The audio spectrum window. Built by the spectrum work; the WinKey route
// only asks whether it is shown.
#include "core/PlaceholderForm.h"

class SpecDisplay : public PlaceholderForm
{
    Q_OBJECT
public:
    SpecDisplay() : PlaceholderForm(QStringLiteral("SpecDisplay"), QStringLiteral("Spectrum")) {}
};
