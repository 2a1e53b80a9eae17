#pragma once
// The help window: shows the text put into its box.
#include "core/PlaceholderForm.h"

#include <QPlainTextEdit>
#include <QPushButton>

class HelpForm : public PlaceholderForm
{
    Q_OBJECT
public:
    HelpForm() : PlaceholderForm(QStringLiteral("HelpForm"), QStringLiteral("Help"))
    {
        HelpText = new QPlainTextEdit(this);
        HelpText->setObjectName(QStringLiteral("HelpText"));
        HelpText->setAccessibleName(QStringLiteral("Help"));
        HelpText->setReadOnly(true);
        PendingNote->hide();
        Body->addWidget(HelpText, 1);
    }
    QPlainTextEdit* HelpText;
};

// The help videos.
class VideoHelp : public PlaceholderForm
{
    Q_OBJECT
public:
    VideoHelp() : PlaceholderForm(QStringLiteral("VideoHelp"), QStringLiteral("Help")) {}
};

// The CW help window of the spectrum window's decoder: only a close button
// until its text arrives with the operator dialogs.
class CWHelpF : public PlaceholderForm
{
    Q_OBJECT
public:
    CWHelpF() : PlaceholderForm(QStringLiteral("CWHelpF"), QStringLiteral("CW Help"))
    {
        Command1 = new QPushButton(QStringLiteral("Close"), this);
        Command1->setObjectName(QStringLiteral("Command1"));
        Command1->setAccessibleName(QStringLiteral("Close"));
        Body->addWidget(Command1);
        connect(Command1, &QPushButton::clicked, this, [this] { ui::unload(this); });
    }
    QPushButton* Command1;
};
