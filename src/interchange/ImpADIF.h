#pragma once
// The ADIF import window. Built by the import work; for now the main window's
// File menu shows and closes it, and the file chooser fills in its file box.
#include "core/PlaceholderForm.h"

#include <QLineEdit>

class ImpADIF : public PlaceholderForm
{
    Q_OBJECT
public:
    ImpADIF() : PlaceholderForm(QStringLiteral("ImpADIF"), QStringLiteral("Import ADIF File"))
    {
        FlName = new QLineEdit(this);
        FlName->setObjectName(QStringLiteral("FlName"));
        FlName->setAccessibleName(QStringLiteral("File"));
        Body->addWidget(FlName);
    }
    // The path of the ADIF file to import.
    QLineEdit* FlName;
};
