#pragma once
// The phrase window.
#include "core/PlaceholderForm.h"

class Phrases : public PlaceholderForm
{
    Q_OBJECT
public:
    Phrases() : PlaceholderForm(QStringLiteral("Phrases"), QStringLiteral("Phrases")) {}
    // With an empty text loads the last phrase set (not built yet).
    void RetIt(QString& text) { (void)text; }
};
