#pragma once
// The modem set-up window: the modem's PTT port and its three options, kept
// in the port lines of MMVARI.POS. Built by the dialogs work; for now the
// digital-mode window only opens and closes it.
#include "core/PlaceholderForm.h"

class MMVariSet : public PlaceholderForm
{
    Q_OBJECT
public:
    MMVariSet() : PlaceholderForm(QStringLiteral("MMVariSet"), QStringLiteral("Modem Setup")) {}
};
