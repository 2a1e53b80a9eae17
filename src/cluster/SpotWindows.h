#pragma once
// The spot table and the spot overview.
#include "cluster/ShowSpotsF.h"
#include "core/PlaceholderForm.h"

class SpotF : public PlaceholderForm
{
    Q_OBJECT
public:
    SpotF() : PlaceholderForm(QStringLiteral("SpotF"), QStringLiteral("Spot Log")) {}
};
