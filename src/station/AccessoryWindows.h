#pragma once
// Station windows that the main window's menus and pages open: the large CW
// practice window and the automatic copy window. Built by the station work.
#include "core/PlaceholderForm.h"

class BigCw : public PlaceholderForm
{
    Q_OBJECT
public:
    BigCw() : PlaceholderForm(QStringLiteral("BigCw"), QStringLiteral("CW Practice")) {}
};

class AutoCopy : public PlaceholderForm
{
    Q_OBJECT
public:
    AutoCopy() : PlaceholderForm(QStringLiteral("AutoCopy"), QStringLiteral("Auto Copy")) {}
};
