#pragma once
// The large display of the rig frequency.
#include "core/PlaceholderForm.h"

class LDisplay : public PlaceholderForm
{
    Q_OBJECT
public:
    LDisplay() : PlaceholderForm(QStringLiteral("LDisplay"), QStringLiteral("Large Display")) {}
    // Closing it clears LargeDisplayOn and gives the rig panel its normal
    // look back (RIGformLook.cpp).
    void Form_Unload(int& cancel) override;
};
