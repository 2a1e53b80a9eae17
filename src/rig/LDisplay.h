#pragma once
// The large display of the rig frequency.
#include "core/PlaceholderForm.h"

class LDisplay : public PlaceholderForm
{
    Q_OBJECT
public:
    LDisplay() : PlaceholderForm(QStringLiteral("LDisplay"), QStringLiteral("Large Display")) {}
};
