#pragma once
// The runs window (not built yet).
#include "core/PlaceholderForm.h"

class RunsF : public PlaceholderForm
{
    Q_OBJECT
public:
    RunsF() : PlaceholderForm(QStringLiteral("RunsF"), QStringLiteral("Runs")) {}
};
