#pragma once
// The Cabrillo merge window (built by the log tools work; until then it
// says so in its body).
#include "core/PlaceholderForm.h"

class MergeC : public PlaceholderForm
{
    Q_OBJECT
public:
    MergeC() : PlaceholderForm(QStringLiteral("MergeC"), QStringLiteral("Merge Cabrillo Files")) {}
};
