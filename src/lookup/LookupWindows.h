#pragma once
// The partial-call window and the address window.
#include "core/PlaceholderForm.h"

class PartialF : public PlaceholderForm
{
    Q_OBJECT
public:
    PartialF() : PlaceholderForm(QStringLiteral("PartialF"), QStringLiteral("Partial Call")) {}
};

class AddressF : public PlaceholderForm
{
    Q_OBJECT
public:
    AddressF() : PlaceholderForm(QStringLiteral("AddressF"), QStringLiteral("Address")) {}
};
