#pragma once
// The ADIF export window. Built by the ADIF work; for now it holds the
// real-time export that a save calls.
#include "core/PlaceholderForm.h"

class ADIF : public PlaceholderForm
{
    Q_OBJECT
public:
    ADIF() : PlaceholderForm(QStringLiteral("ADIF"), QStringLiteral("ADIF")) {}
    // With "REAL" appends the contact just saved (NR = the contact count) to
    // the real-time ADIF file. The export arrives with the ADIF work.
    void CreateFile(const QString& mode) { (void)mode; }
};
