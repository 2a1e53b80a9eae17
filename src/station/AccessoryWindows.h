#pragma once
// Station windows that the main window's menus and pages open: the large CW
// practice window and the automatic copy window. Built by the station work.
#include "core/PlaceholderForm.h"

#include <QLineEdit>

class BigCw : public PlaceholderForm
{
    Q_OBJECT
public:
    BigCw() : PlaceholderForm(QStringLiteral("BigCw"), QStringLiteral("CW Practice"))
    {
        CWspeed2 = new QLineEdit(this);
        CWspeed2->setObjectName(QStringLiteral("CWspeed2"));
        CWspeed2->setAccessibleName(QStringLiteral("Speed"));
        Gap = new QLineEdit(this);
        Gap->setObjectName(QStringLiteral("Gap"));
        Gap->setAccessibleName(QStringLiteral("Separation"));
        Body->addWidget(CWspeed2);
        Body->addWidget(Gap);
    }
    // The speed and separation boxes, which the main window's twins fill.
    QLineEdit* CWspeed2;
    QLineEdit* Gap;
};

class AutoCopy : public PlaceholderForm
{
    Q_OBJECT
public:
    AutoCopy() : PlaceholderForm(QStringLiteral("AutoCopy"), QStringLiteral("Auto Copy")) {}
};
