#pragma once
// The out-of-band notice the entry screen opens when the transmitter is put
// on where the operator's class has no privilege. Built by the main window
// work; for now it is the window under its name.
#include "core/PlaceholderForm.h"

class OutOfBandF : public PlaceholderForm
{
    Q_OBJECT
public:
    OutOfBandF() : PlaceholderForm(QStringLiteral("OutOfBandF"), QStringLiteral("Out of Band")) {}
};
