#pragma once
// The log tools' windows that the main menu opens: Cabrillo file, dupe
// sheet, new log, "save as" of the practice text, CSV and automatic ADIF
// export. The Cabrillo and dupe sheet windows have their own files; the
// others exist under their names until the log tools build them.
#include "core/PlaceholderForm.h"
#include "interchange/CabrilloF.h"
#include "interchange/DupeShF.h"

#include <QLineEdit>

class NewLogF : public PlaceholderForm
{
    Q_OBJECT
public:
    NewLogF() : PlaceholderForm(QStringLiteral("NewLogF"), QStringLiteral("New Log"))
    {
        Text1 = new QLineEdit(this);
        Text1->setObjectName(QStringLiteral("Text1"));
        Text1->setAccessibleName(QStringLiteral("Log name"));
        Body->addWidget(Text1);
    }
    // The name of the new log.
    QLineEdit* Text1;
};

class SaveAS : public PlaceholderForm
{
    Q_OBJECT
public:
    SaveAS() : PlaceholderForm(QStringLiteral("SaveAS"), QStringLiteral("Save File")) {}
};

class CreateCSV : public PlaceholderForm
{
    Q_OBJECT
public:
    CreateCSV() : PlaceholderForm(QStringLiteral("CreateCSV"), QStringLiteral("Export CSV file")) {}
};

class AutoADIFOutput : public PlaceholderForm
{
    Q_OBJECT
public:
    AutoADIFOutput() : PlaceholderForm(QStringLiteral("AutoADIFOutput"), QStringLiteral("Auto Export ADIF")) {}
};
