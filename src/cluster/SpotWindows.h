#pragma once
// The spot table and the spot overview.
#include "core/PlaceholderForm.h"

class SpotF : public PlaceholderForm
{
    Q_OBJECT
public:
    SpotF() : PlaceholderForm(QStringLiteral("SpotF"), QStringLiteral("Spot Log")) {}
};

class ShowSpotsF : public PlaceholderForm
{
    Q_OBJECT
public:
    ShowSpotsF() : PlaceholderForm(QStringLiteral("ShowSpotsF"), QStringLiteral("Spots")) {}
};
