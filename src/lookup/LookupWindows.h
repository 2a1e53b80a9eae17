#pragma once
// The partial-call window and the address window.
#include "core/PlaceholderForm.h"

#include <QPlainTextEdit>

class PartialF : public PlaceholderForm
{
    Q_OBJECT
public:
    PartialF() : PlaceholderForm(QStringLiteral("PartialF"), QStringLiteral("Partial Call")) {}
    // The partial-call search of the typed call (arrives with the partial
    // call window; until then it finds nothing).
    void Find1(const QString& text) { (void)text; }
};

class AddressF : public PlaceholderForm
{
    Q_OBJECT
public:
    AddressF() : PlaceholderForm(QStringLiteral("AddressF"), QStringLiteral("Address"))
    {
        AllText = new QPlainTextEdit(this);
        AllText->setObjectName(QStringLiteral("AllText"));
        AllText->setAccessibleName(QStringLiteral("Address"));
        Body->addWidget(AllText);
    }
    // The callbook address of the call looked up.
    QPlainTextEdit* AllText;
};
