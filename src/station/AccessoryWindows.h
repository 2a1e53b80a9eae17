#pragma once
// Station windows that the main window's menus and pages open: the large CW
// practice window and the automatic copy window. Built by the station work.
#include "core/PlaceholderForm.h"
#include "station/DirectPF.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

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
        Send_Box = new QPlainTextEdit(this);
        Send_Box->setObjectName(QStringLiteral("Send_Box"));
        Send_Box->setAccessibleName(QStringLiteral("Practice text"));
        Send_Box->setReadOnly(true);
        Body->addWidget(Send_Box);
    }
    // The speed and separation boxes, which the main window's twins fill.
    QLineEdit* CWspeed2;
    QLineEdit* Gap;
    // The practice text, a copy of the main window's practice box.
    QPlainTextEdit* Send_Box;
};

class AutoCopy : public PlaceholderForm
{
    Q_OBJECT
public:
    AutoCopy() : PlaceholderForm(QStringLiteral("AutoCopy"), QStringLiteral("Auto Copy")) {}
};

class TimeF : public PlaceholderForm
{
    Q_OBJECT
public:
    TimeF() : PlaceholderForm(QStringLiteral("TimeF"), QStringLiteral("LCD Clock")) {}
};
