#pragma once
// The new-contest window (arrives with the log tools).
#include "core/PlaceholderForm.h"

class NewContestF : public PlaceholderForm
{
    Q_OBJECT
public:
    NewContestF() : PlaceholderForm(QStringLiteral("NewContestF"), QStringLiteral("New Contest")) {}
};
