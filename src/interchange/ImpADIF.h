#pragma once
// The ADIF import window. Built by the import work; for now the main window's
// File menu shows and closes it.
#include "core/PlaceholderForm.h"

class ImpADIF : public PlaceholderForm
{
    Q_OBJECT
public:
    ImpADIF() : PlaceholderForm(QStringLiteral("ImpADIF"), QStringLiteral("Import ADIF File")) {}
};
