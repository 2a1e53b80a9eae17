#pragma once
// The partial-call window and the address window.
#include "core/PlaceholderForm.h"

#include <QPlainTextEdit>
#include <QPushButton>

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

// The country table window. Built by the look-up work; for now it holds its
// lock button, whose caption says whether the table is locked ("Unlock Data")
// or not ("Lock Data"), and its Import button. Neither imports anything yet.
class CountryF : public PlaceholderForm
{
    Q_OBJECT
public:
    CountryF() : PlaceholderForm(QStringLiteral("CountryF"), QStringLiteral("Country"))
    {
        Command7 = new QPushButton(QStringLiteral("Lock Data"), this);
        Command7->setObjectName(QStringLiteral("Command7"));
        Body->addWidget(Command7);
    }
    void Command7_Click() {}
    void Command4_Click() {}
    QPushButton* Command7;
};

// The master call list window. Built by the look-up work; its Import button
// imports nothing yet.
class MasterF : public PlaceholderForm
{
    Q_OBJECT
public:
    MasterF() : PlaceholderForm(QStringLiteral("MasterF"), QStringLiteral("Master Call List")) {}
    void Command1_Click() {}
};

// The zip-code table.
class ZipCode : public PlaceholderForm
{
    Q_OBJECT
public:
    ZipCode() : PlaceholderForm(QStringLiteral("ZipCode"), QStringLiteral("Zip Code Table")) {}
};
