#pragma once
// The log browser "CALL Browse".
#include "core/PlaceholderForm.h"

class LCALL : public PlaceholderForm
{
    Q_OBJECT
public:
    LCALL() : PlaceholderForm(QStringLiteral("LCALL"), QStringLiteral("CALL Browse")) {}
    // Runs the browser's current search again (arrives with the log tools).
    void SearchStuff(const QString& text) { (void)text; }
};
